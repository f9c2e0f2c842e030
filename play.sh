#!/usr/bin/env bash
# Installs what is missing, builds the game, generates the stand-in data set
# and starts the game on it: in a window, or from a script of input lines
# (TVEIL_SCRIPT) in the headless host.  Arguments are passed on to the game.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"

# A window needs a display; without one (and without a script to play from)
# there is nothing to play with, so say so before building anything.
if [ -z "${TVEIL_HOST:-}" ] && [ -z "${TVEIL_SCRIPT:-}" ] &&
   [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'TEXT'
play.sh: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set),
so the game has no window to open.  To play:
  - run ./play.sh in a desktop session, or over ssh with X forwarding (ssh -X);
  - or run it on a virtual display: xvfb-run -s '-screen 0 640x480x24' ./play.sh
    (the game runs there unseen; a VNC server on that display shows it);
  - or play from a script of input lines without any window:
      TVEIL_SCRIPT=moves.txt TVEIL_TRANSCRIPT=moves.log ./play.sh
    (README.md, "Scripts", says what the lines are; shot lines take pictures).
TEXT
    exit 1
fi

tools/install_packages.sh play

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tveil tveil-standin
build/tveil-standin build/standin

if [ -z "${TVEIL_HOST:-}" ]; then
    if [ -n "${TVEIL_SCRIPT:-}" ]; then export TVEIL_HOST=headless; else export TVEIL_HOST=sdl; fi
fi
# The run's files are named from the caller's folder, not the data folder.
for var in TVEIL_SCRIPT TVEIL_TRANSCRIPT TVEIL_AUDIO_OUT; do
    value=${!var:-}
    if [ -n "$value" ] && [ "${value#/}" = "$value" ]; then export "$var=$caller/$value"; fi
done
cd build/standin
exec ../tveil "$@"
