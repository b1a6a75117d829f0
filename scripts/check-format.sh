#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the repository's .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
files=$(git ls-files '*.cpp' '*.h')
if ! echo "$files" | xargs "$format" --dry-run --Werror 2>/tmp/format-check.log; then
    grep -m 20 'error:' /tmp/format-check.log || true
    echo "Some files are not formatted: run scripts/format.sh and commit the result." >&2
    exit 1
fi
echo "Formatting: all $(echo "$files" | wc -l) files as .clang-format wants them."
