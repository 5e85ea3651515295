#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OSTRAVEL_BUILD_DIR:-$root/build}
OSTRAVEL_WITH_TEST_TOOLS=1 bash "$root/scripts/setup.sh" -DOSTRAVEL_SANITIZE=ON -DOSTRAVEL_TESTS=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
