#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $BUILD_DIR): every target, or only those named in $BUILD_TARGETS
# (and what they need). Arguments go to the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# A configure that stopped half-way (a package missing, say) leaves a cache but no build files: it runs again.
if [ ! -f "$BUILD_DIR/Makefile" ] && [ ! -f "$BUILD_DIR/build.ninja" ]; then
    werror=OFF
    if [ "${CI:-}" = true ]; then werror=ON; fi # a new warning fails CI
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALIS_WERROR="$werror" "$@"
fi
targets=()
for t in ${BUILD_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
