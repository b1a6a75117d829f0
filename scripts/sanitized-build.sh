#!/usr/bin/env bash
# Configures build-fuzz/ (or $FUZZ_DIR) on every run: clang, the address and undefined-behaviour sanitizers
# (the framework and all our code built with them too), every report fatal. The fuzz harnesses and the
# sanitized tests share it, and with it the framework's and our objects. Then builds the targets named as
# arguments, if any.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_DIR="${FUZZ_DIR:-build-fuzz}"
cmake -S . -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKORVALIS_BUILD_FUZZ=ON -DKORVALIS_BUILD_TESTS=ON -DKORVALIS_BUILD_BENCH=OFF > /dev/null
targets=()
for t in "$@"; do
    targets+=(--target "$t")
done
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$FUZZ_DIR" -j "${FUZZ_JOBS:-$(nproc)}" "${targets[@]}"
fi
