#!/usr/bin/env bash
# Installs what is missing, builds the game, generates the stand-in data set
# and starts the game on it (in a window when a display is available).
# Arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")"

tools/install_packages.sh play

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
