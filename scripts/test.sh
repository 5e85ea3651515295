#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and the tests in
# build/test/ (apart from the game's own build/) and runs every test.
# Extra arguments go to ctest (for example -R data_).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_TEST_BUILD_DIR:-$root/build/test}
OSTRAVEL_BUILD_DIR=$build OSTRAVEL_WITH_TEST_TOOLS=1 bash "$root/scripts/setup.sh" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRAVEL_SANITIZE=ON -DOSTRAVEL_TESTS=ON

# LeakSanitizer stops the threads through ptrace at exit. Where that is not
# allowed (some containers, a tracer) it fails every program, so the leak
# checks are left out there and the tests still run.
probe=$(find "$build/tests" -maxdepth 1 -type f -executable -name 'data_*' -print -quit 2>/dev/null || true)
said=
[ -z "$probe" ] || said=$(ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen "$probe" -functions 2>&1 >/dev/null || true)
if [[ $said == *'LeakSanitizer has encountered a fatal error'* ]]; then
  echo "==> leak checks off: LeakSanitizer cannot stop threads here"
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
else
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1
fi

log=$build/logs/tests.log
echo "==> running the tests (log: $log)"
cd "$build"
status=0
if [ "${OSTRAVEL_VERBOSE:-0}" = 1 ]; then
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${OSTRAVEL_JOBS:-$(nproc)}" "$@" 2>&1 | tee "$log" || status=$?
else
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${OSTRAVEL_JOBS:-$(nproc)}" "$@" >"$log" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
  # The failing tests' own output, then the summary.
  sed -n '/^[0-9]*\/[0-9]* Test *#[0-9]*: .*\*\*\*/,/^ *[0-9]*\/[0-9]* Test *#/p' "$log" | head -n 400 | sed 's/^/    | /'
  sed -n '/tests passed/,$p' "$log" | sed 's/^/    /'
  echo "    full log: $log"
  exit "$status"
fi
grep -E 'tests passed' "$log" | sed 's/^/    /'
