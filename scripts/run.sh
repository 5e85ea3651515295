#!/usr/bin/env bash
# Installs what is missing, builds, makes the assets and starts the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
# Player files live in the folder the game starts in.
mkdir -p "${OSTRAVEL_PLAYERS_DIR:-$build/ostravel}"
cd "${OSTRAVEL_PLAYERS_DIR:-$build/ostravel}"
exec "$build/ostravel/ostravel" "$@"
