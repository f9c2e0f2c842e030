#!/usr/bin/env bash
# Installs what is missing, builds the game, generates the stand-in data set
# and starts the game on it (in a window when a display is available).
# Arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libfluidsynth-dev fluid-soundfont-gm xvfb)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tveil tveil-standin
build/tveil-standin build/standin

if [ -z "${TVEIL_HOST:-}" ]; then
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        export TVEIL_HOST=sdl
    else
        export TVEIL_HOST=headless
    fi
fi
cd build/standin
exec ../tveil "$@"
