#!/usr/bin/env bash
# The project's benchmarks, on a Release build of their own (build/bench):
# each figure beside its reference measured in the same run, with the load
# average, since the machine may be busy with other work.
#   start-up   exec to the mapped start screen and peak memory there, against
#              a bare Qt window (bench/floor.cpp)
#   idle       processor time of the start screen and of the table waiting
#              for the player's move (both styles), against the bare window
#              waking every 20 ms
#   saves      player-file saves with 1,000 other files in the folder, against
#              an atomic write of the same bytes
#   match      the match core, computer against computer, on one core
#   others     every tests/<folder>/<name>_bench program the tree has
# Usage: scripts/bench.sh [stage...]   (default: all of them)
#   OSTRAVEL_BENCH_DIR      build folder (default build/bench)
#   OSTRAVEL_BENCH_ROUNDS   rounds of the start-up and idle figures (default 10, 3)
#   OSTRAVEL_BENCH_SECONDS  length of one idle measure (default 10)
#   OSTRAVEL_BENCH_DISPLAY  X display number of the private Xvfb (default 95)
#   OSTRAVEL_BENCH_NO_BUILD=1  measure the build folder as it is
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BENCH_DIR:-$root/build/bench}
secs=${OSTRAVEL_BENCH_SECONDS:-10}
dnum=${OSTRAVEL_BENCH_DISPLAY:-95}
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(start-up idle saves match others)

if [ "${OSTRAVEL_BENCH_NO_BUILD:-0}" != 1 ]; then
  OSTRAVEL_BUILD_DIR=$build OSTRAVEL_WITH_TEST_TOOLS=1 OSTRAVEL_BUILD_TARGETS=ostravel_bench \
    bash "$root/scripts/setup.sh" -DCMAKE_BUILD_TYPE=Release -DOSTRAVEL_SANITIZE=OFF \
    -DOSTRAVEL_TESTS=ON -DOSTRAVEL_BENCH=ON
fi

game=$build/ostravel/ostravel
floor=$build/bench/bench_floor
tmp=$(mktemp -d)
xv=0
cleanup() {
  [ "$xv" = 0 ] || kill "$xv" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "nan"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "nan"}'; }
want() { local s; for s in "${stages[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }

xserver() {
  [ "$xv" = 0 ] || return 0
  Xvfb ":$dnum" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xv=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$dnum" ] && break
    sleep 0.1
  done
  sleep 0.3
}

# A fresh home, runtime and players folder for one run of a program.
fresh() {
  local h
  h=$(mktemp -d "$tmp/run.XXXXXX")
  mkdir -m 700 "$h/run"
  printf '%s\n' "$h"
}

# Processor time (user + system, ns) of every thread of a process so far.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'
}

# idle_ms READY COMMAND...: starts the command under the private X server in
# a fresh folder, waits until it is ready (READY "window": its window is on
# the screen; "waiting": it printed that line), lets it settle, and prints the
# processor time in ms it spent over $secs seconds.
idle_ms() {
  local ready=$1 h pid t0 t1
  shift
  h=$(fresh)
  (cd "$h" && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$h" XDG_RUNTIME_DIR="$h/run" DISPLAY=":$dnum" \
    "$@" >"$h/out.txt" 2>"$h/err.txt") &
  pid=$!
  if [ "$ready" = window ]; then
    DISPLAY=":$dnum" timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null || true
  else
    for _ in $(seq 400); do grep -q '^waiting' "$h/out.txt" 2>/dev/null && break; sleep 0.05; done
  fi
  sleep 3
  t0=$(cpu_ns "$pid"); sleep "$secs"; t1=$(cpu_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) / 1e6}'
}

if want start-up; then
  xserver
  rounds=${OSTRAVEL_BENCH_ROUNDS:-10}
  one() { # name command...
    local name=$1 h
    shift
    h=$(fresh)
    (cd "$h" && env -u DBUS_SESSION_BUS_ADDRESS HOME="$h" XDG_RUNTIME_DIR="$h/run" DISPLAY=":$dnum" FLOOR_MS=0 \
      "$build/bench/bench_mapwatch" 2 "$@" 2>"$h/err.txt") | sed "s/^/$name /" >>"$tmp/start-up"
  }
  for r in $(seq "$rounds"); do
    if [ $((r % 2)) = 1 ]; then one bare "$floor"; one game "$game"; else one game "$game"; one bare "$floor"; fi
  done
  col() { grep "^$1 " "$tmp/start-up" | sed -n "s/.*$2=\([0-9.-]*\).*/\1/p" | median; }
  bm=$(col bare map_ms) gm=$(col game map_ms) bh=$(col bare hwm_kib) gh=$(col game hwm_kib)
  echo "start-up (median of $rounds, load $(load)):"
  echo "  exec to mapped start screen: $gm ms against $bm ms for a bare Qt window: $(ratio "$gm" "$bm")x"
  echo "  peak memory at the start screen: $((${gh%.*} / 1024)) MiB against $((${bh%.*} / 1024)) MiB: $(ratio "$gh" "$bh")x"
  printf '%s\n' "$bh" >"$tmp/bare-peak"
fi

if want idle; then
  xserver
  rounds=${OSTRAVEL_BENCH_ROUNDS:-3}
  table=$build/ostravel/table_idle
  rows=(floor start)
  if [ -f "$root/scripts/bench-table.sh" ]; then
    echo "idle: the waiting table is scripts/bench-table.sh's (below)"
  elif [ -x "$table" ]; then
    rows+=(Q1 Q2)
  else
    echo "idle: this tree has no program of the waiting table (table_idle)"
  fi
  for r in $(seq "$rounds"); do
    for row in "${rows[@]}"; do
      case $row in
        floor) v=$(FLOOR_MS=20 idle_ms window "$floor") ;;
        start) v=$(idle_ms window "$game") ;;
        *) v=$(idle_ms waiting "$table" --table "$row") ;;
      esac
      echo "$v" >>"$tmp/idle-$row"
    done
  done
  f=$(median <"$tmp/idle-floor")
  echo "idle, ms of processor time in $secs s (median of $rounds, load $(load)):"
  echo "  floor (bare window waking every 20 ms): $f"
  for row in "${rows[@]:1}"; do
    v=$(median <"$tmp/idle-$row")
    case $row in start) what="start screen (title fade)" ;; *) what="table waiting for the player's move, $row" ;; esac
    echo "  $what: $v: $(ratio "$v" "$f")x the floor"
  done
  if [ ! -f "$root/scripts/bench-table.sh" ] && [ -x "$table" ]; then
    h=$(fresh)
    peak=$(cd "$h" && env -u DBUS_SESSION_BUS_ADDRESS HOME="$h" XDG_RUNTIME_DIR="$h/run" DISPLAY=":$dnum" \
      timeout 60 "$table" --session 2>/dev/null | sed -n 's/^peak \([0-9]*\) KiB.*/\1/p' || true)
    if [ -n "$peak" ] && [ -s "$tmp/bare-peak" ]; then
      echo "  peak memory over a session (menu, Q1 table, Q2 table): $((peak / 1024)) MiB:" \
        "$(ratio "$peak" "$(cat "$tmp/bare-peak")")x the bare window"
    elif [ -n "$peak" ]; then
      echo "  peak memory over a session (menu, Q1 table, Q2 table): $((peak / 1024)) MiB (run start-up too for its ratio)"
    fi
  fi
  if [ -f "$root/scripts/bench-table.sh" ]; then
    kill "$xv" 2>/dev/null || true
    wait "$xv" 2>/dev/null || true
    xv=0
    # In a process group of its own: whatever it signals on its way out
    # stays within it.
    setsid --wait bash "$root/scripts/bench-table.sh" "$build" "$rounds" "$secs" "$dnum" </dev/null || true
  fi
fi

if want saves; then
  # In memory where the machine has a memory file system: the figure is the
  # program's own work, not the disk's flush.
  where=$build/bench-saves
  if [ -d /dev/shm ] && [ -w /dev/shm ] && d=$(mktemp -d /dev/shm/ostravel-bench.XXXXXX 2>/dev/null); then
    where=$d
  fi
  echo "saves (folder $where, load $(load)):"
  XDG_RUNTIME_DIR="$tmp" "$build/bench/save_bench" --folder "$where" --files 1000 --saves 300 2>/dev/null | sed 's/^/  /'
  rm -rf "$where"
fi

if want match; then
  echo "match core, one core (load $(load)):"
  "$build/tests/match/match_bench" --matches 200000 --seed 1 | grep -E 'matches/s' | sed 's/^/  /'
  echo "  (no reference program: the goal is 250,000 matches/s)"
fi

if want others; then
  for b in "$build"/tests/*/*_bench "$build"/ostravel/*_bench; do
    [ -x "$b" ] || continue
    case $(basename "$b") in match_bench) continue ;; esac
    echo "$(basename "$b") (load $(load)):"
    if ! (cd "$build/ostravel" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp" OSTRAVEL_APP_DIR="$build/ostravel" \
      "$b" >"$tmp/out.txt" 2>"$tmp/err.txt"); then
      echo "  failed:"
      tail -n 5 "$tmp/err.txt" | sed 's/^/  | /'
    fi
    sed 's/^/  /' "$tmp/out.txt"
  done
fi
