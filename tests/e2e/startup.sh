#!/usr/bin/env bash
# The whole program on the generated stand-in data: start-up with and without
# the configuration file, a scripted quit, and the SDL host on SDL's dummy
# drivers through start-up to an orderly end.
#   startup.sh TVEIL TVEIL-STANDIN WORKDIR
set -u
tveil=$1 standin=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]"; fail=1; else echo "ok: $1"; fi
}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
[ -f "$work/data/CORVAN.INI" ] || { echo "FAIL: no CORVAN.INI"; exit 1; }

# No configuration file: the message on the error stream and exit code 1.
mkdir -p "$work/empty"
(cd "$work/empty" && TVEIL_HOST=headless "$tveil" >"$work/out1" 2>"$work/err1"); rc=$?
check "missing CORVAN.INI exit code" 1 "$rc"
check "missing CORVAN.INI message" "Please run 'INSTALL.EXE' before playing the game." "$(cat "$work/err1")"

# The configuration file found through the C:\TVEIL\ fallback.
(cd "$work/empty" && TVEIL_HOST=headless TVEIL_DRIVE_C="$work" "$tveil" >/dev/null 2>&1); rc=$?
check "fallback C:\\TVEIL\\ without the folder" 1 "$rc"
# (its drivers and data would be relative to the empty folder, so it plays
# without sound)
mkdir -p "$work/TVEIL" && printf 'MUSIC QUIET\r\nSOUND QUIET\r\n' >"$work/TVEIL/CORVAN.INI"
(cd "$work/empty" && TVEIL_HOST=headless TVEIL_DRIVE_C="$work" "$tveil" >/dev/null 2>&1); rc=$?
check "fallback C:\\TVEIL\\CORVAN.INI" 0 "$rc"

# A scripted run through start-up, ended by the script.
printf 'wait 100\nquit\n' >"$work/quit.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit.script" "$tveil" >"$work/out2" 2>"$work/err2"); rc=$?
check "scripted quit" 0 "$rc"

# A screenshot of the screen as start-up leaves it: 640 x 480 through the DAC.
printf 'shot %s\nquit\n' "$work/start.png" >"$work/shot.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/shot.script" "$tveil" >/dev/null 2>&1); rc=$?
check "scripted screenshot run" 0 "$rc"
check "screenshot size" "00000280000001e0" "$(od -An -tx1 -j16 -N8 "$work/start.png" 2>/dev/null | tr -d ' \n')"

# A script that runs out while the game waits ends the run with code 3 only
# when the game blocks for input; start-up itself ends after its pause.
printf 'key x\n' >"$work/key.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/key.script" "$tveil" >/dev/null 2>&1); rc=$?
check "key ends the start-up pause" 0 "$rc"

# The SDL host on the dummy drivers.
(cd "$work/data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TVEIL_HOST=sdl timeout 60 "$tveil" >/dev/null 2>"$work/err3"); rc=$?
check "SDL host start-up and orderly end" 0 "$rc"

exit $fail
