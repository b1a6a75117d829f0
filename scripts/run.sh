#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
app="${BUILD_DIR:-build}/bin/KorvalisMapdeck"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display. To run the editor on a virtual one:"
    echo "  xvfb-run -a -s '-screen 0 1920x1080x24' $app"
    exit 0
fi
exec "$app"
