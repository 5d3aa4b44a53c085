#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it in a window.
# Arguments go to the game (e.g. --window 720x1280).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/kovaluna "$@"
