#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, no tests, in build/)
# and starts it in the per-user folder of the player files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BUILD_DIR:-$root/build}

# Without HOME (a service, root under env -i) the home folder is the
# account's, as the XDG rules take it; asked for before the long build.
if [ -z "${OSTRAVEL_PLAYERS_DIR:-}" ] && [ -z "${XDG_DATA_HOME:-}" ] && [ -z "${HOME:-}" ]; then
  HOME=$(getent passwd "$(id -u)" 2>/dev/null | cut -d: -f6 || true)
  if [ -z "$HOME" ] || [ ! -d "$HOME" ]; then
    echo "HOME is not set and this account has no home folder:" \
      "set HOME, XDG_DATA_HOME or OSTRAVEL_PLAYERS_DIR to say where the player files go" >&2
    exit 1
  fi
  export HOME
  echo "==> HOME was not set: using $HOME, this account's home folder"
fi

OSTRAVEL_BUILD_DIR=$build OSTRAVEL_BUILD_TARGETS=ostravel bash "$root/scripts/setup.sh" \
  -DCMAKE_BUILD_TYPE=Release -DOSTRAVEL_SANITIZE=OFF -DOSTRAVEL_TESTS=OFF

# Player files live outside the build folder, so deleting build/ keeps them.
players=${OSTRAVEL_PLAYERS_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/ostravel}
if [ ! -d "$players" ]; then
  mkdir -p "$(dirname "$players")"
  mkdir -m 700 "$players"
  # Earlier versions kept them in the program folder: bring them along.
  shopt -s nullglob
  old=("$build"/ostravel/*.vnt)
  if [ -z "${OSTRAVEL_PLAYERS_DIR:-}" ] && [ ${#old[@]} -gt 0 ]; then
    cp -p "${old[@]}" "$players"/
    echo "==> copied ${#old[@]} player file(s) from $build/ostravel to $players"
  fi
fi
echo "==> starting the game (player files in $players)"
cd "$players"
exec "$build/ostravel/ostravel" "$@"
