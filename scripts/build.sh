#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    werror=OFF
    if [ "${CI:-}" = true ]; then werror=ON; fi # a new warning fails CI
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALIS_WERROR="$werror" "$@"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
