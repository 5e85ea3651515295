#!/usr/bin/env bash
# The game table waiting for the player's move, in both styles, against a bare
# Qt window waking every 20 ms (the floor), measured side by side in one run
# under a private Xvfb: processor time (all threads, from /proc schedstat) and
# context switches over SECONDS of quiet. Then the peak memory of a session
# (start screen, main menu, a "Q1" table, a "Q2" table) against a bare window.
# Prints medians, each figure as a ratio to its reference, and the load
# average. A benchmark, not a test: nothing here passes or fails.
# Usage: bench-table.sh [BUILD_DIR=build/rel] [ROUNDS=5] [SECONDS=10] [DISPLAY_NUMBER=13]
# The build folder needs -DOSTRAVEL_TESTS=ON (table_idle, idle_floor); build
# it Release for figures worth comparing. Needs xvfb and python3.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build/rel}")
rounds=${2:-5}; secs=${3:-10}; dnum=${4:-13}
settle=2
# A build folder builds them first; any other folder laid out the same way
# (a kept copy of an older build) is measured as it is.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target table_idle idle_floor >/dev/null
fi
table=$build/ostravel/table_idle
floor=$build/tests/match/idle_floor
[ -x "$table" ] && [ -x "$floor" ] || { echo "table_idle or idle_floor missing in $build"; exit 1; }

tmp=$(mktemp -d)
Xvfb ":$dnum" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 & xv=$!
pid=0
trap 'kill $pid $xv 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 0.5
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

cpu_ns() { # all threads of a process
  local s=0 t
  for t in /proc/"$1"/task/*/schedstat; do s=$((s + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0))); done
  echo "$s"
}
switches() {
  local s=0 t
  for t in /proc/"$1"/task/*/status; do
    s=$((s + $(awk '/ctxt_switches/ {n += $2} END {print n + 0}' "$t" 2>/dev/null || echo 0)))
  done
  echo "$s"
}
# start NAME ENV... -- COMMAND...: runs it with a fresh home and runtime
# folder and waits for its "waiting" line.
start() {
  local name=$1; shift
  local h; h=$(mktemp -d "$tmp/$name.XXXXXX"); mkdir -m 700 "$h/run"
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  (cd "$h" && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$h" XDG_RUNTIME_DIR="$h/run" DISPLAY=":$dnum" \
     "${envs[@]}" "$@" >"$h/out" 2>"$h/err") & pid=$!
  out=$h/out
  local i
  for i in $(seq 1 600); do
    grep -q '^waiting\|^peak' "$out" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "$name did not come up; its errors:" >&2; cat "$h/err" >&2; return 1
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=0; }

idle() { # NAME ENV... -- COMMAND...
  local name=$1
  start "$@"
  sleep "$settle"
  local c0 s0 c1 s1
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
  sleep "$secs"
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid")
  stop
  echo "idle $name $(( (c1 - c0) / 1000 )) $((s1 - s0))" >>"$tmp/results"
}

for r in $(seq 1 "$rounds"); do
  case $((r % 3)) in
    1) order="floor Q1 Q2" ;;
    2) order="Q1 Q2 floor" ;;
    0) order="Q2 floor Q1" ;;
  esac
  for o in $order; do
    if [ "$o" = floor ]; then idle floor FLOOR_MS=20 -- "$floor"
    else idle "$o" -- "$table" --table "$o"; fi
  done
done

peak_of() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
for r in $(seq 1 "$rounds"); do
  start bare FLOOR_MS=0 -- "$floor"; sleep "$settle"
  echo "peak bare $(peak_of "$pid")" >>"$tmp/results"; stop
  start session -- "$table" --session
  for i in $(seq 1 600); do grep -q '^peak' "$out" && break; sleep 0.05; done
  echo "peak session $(awk '/^peak/ {print $2}' "$out")" >>"$tmp/results"; stop
done

echo "load average at end:   $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$tmp/results" "$secs" <<'PY'
import sys, statistics as st
secs = sys.argv[2]
idle, peak = {}, {}
for line in open(sys.argv[1]):
    kind, name, *v = line.split()
    if kind == "idle":
        idle.setdefault(name, []).append((int(v[0]) / 1000.0, int(v[1])))
    elif v and v[0]:
        peak.setdefault(name, []).append(int(v[0]))
f_ms = st.median(c for c, _ in idle["floor"]); f_sw = st.median(s for _, s in idle["floor"])
print(f"waiting table, per {secs} s (median of {len(idle['floor'])}):")
print(f"  floor (bare window, 20 ms timer): {f_ms:6.1f} ms processor, {f_sw:6.0f} context switches")
for name in ("Q1", "Q2"):
    if name in idle:
        ms = st.median(c for c, _ in idle[name]); sw = st.median(s for _, s in idle[name])
        print(f"  table {name}:                         {ms:6.1f} ms processor, {sw:6.0f} context switches"
              f"  = {ms / f_ms:.2f}x the floor ({sw / f_sw:.2f}x its switches)")
if "bare" in peak and "session" in peak:
    b = st.median(peak["bare"]); s = st.median(peak["session"])
    print(f"peak memory (median of {len(peak['session'])}): bare window {b / 1024:.1f} MiB,"
          f" session (menu, Q1 and Q2 tables) {s / 1024:.1f} MiB = {s / b:.2f}x")
PY
