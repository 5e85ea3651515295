#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, configure, build.
# Usage: setup.sh [extra cmake args...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BUILD_DIR:-$root/build}

packages=(cmake g++ make qt6-base-dev qt6-multimedia-dev libgl-dev fonts-lato)
if [ "${OSTRAVEL_WITH_TEST_TOOLS:-0}" = 1 ]; then
  packages+=(icoutils xvfb xauth)
fi
# Fuzzing (scripts/fuzz.sh): clang and its fuzzer runtime.
if [ "${OSTRAVEL_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# scripts/fuzz.sh builds in a folder of its own: packages only.
[ "${OSTRAVEL_PACKAGES_ONLY:-0}" = 1 ] && exit 0

cmake -S "$root" -B "$build" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
