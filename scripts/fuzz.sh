#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour sanitizers, the framework built
# with them too) into build-fuzz/ (or $FUZZ_DIR) and runs each for FUZZ_SECONDS (default 5) from its
# seeds. A crash fails, and so do any sanitizer report and a framework assertion (each ends the harness).
set -euo pipefail
cd "$(dirname "$0")/.."
export FUZZ_DIR="${FUZZ_DIR:-build-fuzz}"
# Configured on every run so that the target list below knows every harness.
scripts/sanitized-build.sh
mapfile -t targets < <(cmake --build "$FUZZ_DIR" --target help | sed -n 's/^\.\.\. \([a-z0-9_]*_fuzzer\)$/\1/p')
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets" >&2
    exit 1
fi
cmake --build "$FUZZ_DIR" -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"
for t in "${targets[@]}"; do
    corpus=$(mktemp -d)
    # Seeds in fuzz/seeds/<harness>/ start it off where there are any.
    seeds=()
    [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
    echo "fuzzing $t for ${FUZZ_SECONDS:-5} s"
    if ! "$FUZZ_DIR/bin/$t" -max_total_time="${FUZZ_SECONDS:-5}" -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$FUZZ_DIR/" "$corpus" "${seeds[@]}" 2> "$FUZZ_DIR/$t.log"; then
        tail -40 "$FUZZ_DIR/$t.log" >&2
        rm -rf "$corpus"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$FUZZ_DIR/$t.log" || true
    rm -rf "$corpus"
done
