#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, configure,
# build. Prints one line per stage; the full output of a stage goes to a log
# file in the build folder, named when the stage fails.
# Usage: OSTRAVEL_BUILD_DIR=dir setup.sh [extra cmake args...]
#   OSTRAVEL_BUILD_TARGETS  targets to build (default: everything configured)
#   OSTRAVEL_WITH_TEST_TOOLS=1  also the packages the tests need
#   OSTRAVEL_WITH_FUZZ=1        also those of the fuzzers
#   OSTRAVEL_PACKAGES_ONLY=1    install and stop
#   OSTRAVEL_VERBOSE=1  show the full output instead of the stage lines
set -euo pipefail
# Under env -i, PATH is only bash's own default, unexported: cmake, which
# finds its modules through PATH, would not start. That default ends in ".",
# and an empty or relative entry would run whatever the current folder holds:
# only absolute entries are kept.
clean_path=
IFS=: read -r -a path_entries <<<"${PATH:-}"
for entry in "${path_entries[@]}"; do
  case $entry in /*) clean_path=${clean_path:+$clean_path:}$entry ;; esac
done
export PATH=${clean_path:-/usr/local/bin:/usr/bin:/bin}
unset clean_path path_entries entry
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BUILD_DIR:-$root/build}
jobs=${OSTRAVEL_JOBS:-$(nproc)}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libgl-dev libxcb-render0-dev fonts-lato)
if [ "${OSTRAVEL_WITH_TEST_TOOLS:-0}" = 1 ]; then
  packages+=(icoutils xvfb xauth xdotool imagemagick)
fi
# Fuzzing (scripts/fuzz.sh): clang and its fuzzer runtime.
if [ "${OSTRAVEL_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

say() { printf '%s\n' "$*"; }

# Runs one stage with its output in $build/logs/<name>.log.
stage() {
  local name=$1 title=$2
  shift 2
  mkdir -p "$build/logs"
  local log="$build/logs/$name.log"
  say "==> $title"
  if [ "${OSTRAVEL_VERBOSE:-0}" = 1 ]; then
    "$@" 2>&1 | tee "$log"
    return "${PIPESTATUS[0]}"
  fi
  if ! "$@" >"$log" 2>&1; then
    say "    failed; the last lines of $log:"
    tail -n 25 "$log" | sed 's/^/    | /'
    say "    full log: $log"
    return 1
  fi
}

install_missing() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "==> not a Debian system: make sure these are installed: ${packages[*]}"
    return 0
  fi
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      say "Missing packages: ${missing[*]}"
      say "There is no sudo here. As root, run:"
      say "    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
      say "then run this script again."
      exit 1
    fi
    # sudo resets the environment: the setting goes through env.
    apt=(sudo "${apt[@]}")
  fi
  mkdir -p "$build"
  stage packages "installing ${missing[*]}" \
    bash -c '"$@" update -qq && "$@" install -y -qq --no-install-recommends '"${missing[*]}" _ "${apt[@]}"
}

install_missing
# scripts/fuzz.sh builds in a folder of its own: packages only.
[ "${OSTRAVEL_PACKAGES_ONLY:-0}" = 1 ] && exit 0

stage configure "configuring $build" cmake -S "$root" -B "$build" "$@"
targets=()
for t in ${OSTRAVEL_BUILD_TARGETS:-}; do
  targets+=(--target "$t")
done
stage build "building${OSTRAVEL_BUILD_TARGETS:+ $OSTRAVEL_BUILD_TARGETS}" \
  cmake --build "$build" --parallel "$jobs" "${targets[@]}"
