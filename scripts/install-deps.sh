#!/usr/bin/env bash
# Installs the Debian packages the build, the editor and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache git
    juce-modules-source libhidapi-dev libcurl4-openssl-dev
    libasound2-dev libfreetype-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev
    libgtk-3-dev libpng-dev libjpeg-dev
    fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    xvfb xauth x11-utils python3 clang clang-format libclang-rt-14-dev
    openbox xdotool
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
