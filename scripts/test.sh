#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests on a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TARGETS= scripts/build.sh # everything: the tests and the benchmarks too
cd "${BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
