#!/usr/bin/env bash
# Builds the tests of requests, transfers, background work and the writer (the programs named in
# SANITIZED_TESTS, utils_tests by default) with sanitizers and runs them on a virtual display: with the
# address and undefined-behaviour sanitizers in the fuzz build (scripts/sanitized-build.sh), whose objects
# they share, then with the thread sanitizer in build-tsan/ (or $TSAN_DIR). Any report fails: a memory error
# or undefined behaviour ends the test program where it happens, a leak or a data race fails it at its end.
# The thread sanitizer leaves out only the libraries we do not build named in
# cmake/thread-sanitizer-suppressions.txt, which ctest hands it.
set -euo pipefail
cd "$(dirname "$0")/.."
export FUZZ_DIR="${FUZZ_DIR:-build-fuzz}"
TSAN_DIR="${TSAN_DIR:-build-tsan}"
read -r -a programs <<< "${SANITIZED_TESTS:-utils_tests}"
labels="^($(IFS='|'; echo "${programs[*]}"))\$"
targets=()
for t in "${programs[@]}"; do
    targets+=(--target "$t")
done
run_tests() {
    (cd "$1" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" --timeout 300 -L "$labels")
}

scripts/sanitized-build.sh "${programs[@]}"
ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
    run_tests "$FUZZ_DIR"

cmake -S . -B "$TSAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKORVALIS_SANITIZE_THREAD=ON -DKORVALIS_BUILD_BENCH=OFF > /dev/null
cmake --build "$TSAN_DIR" -j "$(nproc)" "${targets[@]}"
run_tests "$TSAN_DIR"
