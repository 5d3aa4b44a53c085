#!/usr/bin/env bash
# Installs what is missing, builds the release game and makes its Debian package:
# build/release/kovaluna_<version>_<arch>.deb (install it with
# `sudo apt install ./build/release/kovaluna_<version>_<arch>.deb`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd build/release
cpack --config CPackConfig.cmake -G DEB
