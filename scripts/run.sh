#!/usr/bin/env bash
# Installs what is missing, builds the editor (not the tests nor the benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TARGETS=KorvalisMapdeck scripts/build.sh
# Absolute, so that the line works from any folder.
app="$(cd "${BUILD_DIR:-build}/bin" && pwd)/KorvalisMapdeck"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display. To run the editor on a virtual one:"
    printf "  xvfb-run -a -s '-screen 0 1920x1080x24' %q\n" "$app"
    exit 0
fi
exec "$app"
