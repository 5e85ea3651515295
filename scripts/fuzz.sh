#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang in a build folder of
# their own and runs each for SECONDS (default 60), several at once. Prints
# the executions of every harness and each crash with the input that
# reproduces it; exits non-zero when any harness crashed or broke a property.
#
#   scripts/fuzz.sh [SECONDS]
#
#   OSTRAVEL_FUZZ_JOBS       harnesses run at once (default: all, at most half the cores)
#   OSTRAVEL_FUZZ_BUILD_DIR  build folder (default: build/fuzz)
#   OSTRAVEL_BUILD_JOBS      compile jobs (default: all cores)
#
# Inputs that found new paths are kept in <build>/corpus/<harness> and reused
# by the next run; crashes go to <build>/artifacts/<harness>/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
secs=${1:-60}
build=${OSTRAVEL_FUZZ_BUILD_DIR:-$root/build/fuzz}
cores=$(nproc)

# clang and its fuzzer runtime come from the shared package step.
OSTRAVEL_WITH_FUZZ=1 OSTRAVEL_PACKAGES_ONLY=1 bash "$root/scripts/setup.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DOSTRAVEL_FUZZ=ON -DOSTRAVEL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
nice cmake --build "$build" --target fuzzers --parallel "${OSTRAVEL_BUILD_JOBS:-$cores}" >"$build/build.log" 2>&1 || {
  tail -40 "$build/build.log"
  echo "fuzz: the harnesses did not build (full log: $build/build.log)"
  exit 1
}

bin=$build/fuzzers
mapfile -t harnesses <"$bin/harnesses.txt"
jobs_max=${OSTRAVEL_FUZZ_JOBS:-$(((cores + 1) / 2))}
[ "$jobs_max" -ge 1 ] || jobs_max=1
mkdir -p "$build/logs"

run() { # name max_len dictionary
  local name=$1 maxlen=$2 dict=$3
  local corpus=$build/corpus/$name art=$build/artifacts/$name
  mkdir -p "$corpus" "$art"
  local extra=()
  [ "$dict" != - ] && extra+=(-dict="$dict")
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:malloc_context_size=8 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 "$bin/fuzz_$name" -max_total_time="$secs" -max_len="$maxlen" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -close_fd_mask=1 -artifact_prefix="$art/" "${extra[@]}" "$corpus" "$bin/seeds/$name" \
    >"$build/logs/$name.log" 2>&1
}

echo "fuzz: ${#harnesses[@]} harnesses, ${secs} s each, $jobs_max at once"
declare -A pid_of
for line in "${harnesses[@]}"; do
  read -r name maxlen dict <<<"$line"
  rm -f "$build/artifacts/$name"/{crash,leak,oom,timeout,slow-unit}-* 2>/dev/null || true
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run "$name" "$maxlen" "$dict" &
  pid_of[$name]=$!
done

failed=0
for line in "${harnesses[@]}"; do
  read -r name _ _ <<<"$line"
  rc=0
  wait "${pid_of[$name]}" || rc=$?
  log=$build/logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  printf '  %-20s %12s executions  %6s inputs in corpus\n' "$name" "${execs:-?}" "$corpus"
  found=$(find "$build/artifacts/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' -o -name 'timeout-*' \) 2>/dev/null)
  if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
    failed=1
    echo "  CRASH in $name (exit $rc); log: $log"
    grep -m3 -E 'ERROR: |property broken|runtime error' "$log" | sed 's/^/    /' || true
    for f in $found; do
      echo "    reproduce: $bin/fuzz_$name $f"
    done
  fi
done
[ "$failed" -eq 0 ] && echo "fuzz: no crash" || echo "fuzz: crashes found"
exit "$failed"
