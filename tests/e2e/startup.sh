#!/usr/bin/env bash
# The whole program on the generated stand-in data: start-up with and without
# the configuration file, a scripted quit, and the SDL host on SDL's dummy
# drivers through start-up to an orderly end.
#   startup.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
[ -f "$work/data/CORVAN.INI" ] || { echo "FAIL: no CORVAN.INI"; exit 1; }

# No configuration file: the message on the error stream and exit code 1.
mkdir -p "$work/empty"
(cd "$work/empty" && TVEIL_HOST=headless "$tveil" >"$work/out1" 2>"$work/err1"); rc=$?
check "missing CORVAN.INI exit code" 1 "$rc"
check "missing CORVAN.INI message" "Please run 'INSTALL.EXE' before playing the game." "$(cat "$work/err1")"

# The configuration file found through the C:\TVEIL\ fallback: the data
# folder without its CORVAN.INI, which lies in C:\TVEIL\ instead.
mkdir -p "$work/TVEIL"
mv "$work/data/CORVAN.INI" "$work/TVEIL/"
printf 'key Space\nquit\n' >"$work/quit0.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit0.script" TVEIL_DRIVE_C="$work" "$tveil" >/dev/null 2>&1); rc=$?
check "fallback C:\\TVEIL\\CORVAN.INI" 0 "$rc"
rm -rf "$work/TVEIL"
(cd "$work/data" && TVEIL_HOST=headless TVEIL_DRIVE_C="$work" "$tveil" >/dev/null 2>&1); rc=$?
check "neither here nor in C:\\TVEIL\\" 1 "$rc"
"$standin" "$work/data" >/dev/null

# A scripted run through start-up, ended by the script.
printf 'key Space\nwait 100\nquit\n' >"$work/quit.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit.script" "$tveil" >"$work/out2" 2>"$work/err2"); rc=$?
check "scripted quit" 0 "$rc"

# A screenshot of the screen as start-up leaves it: 640 x 480 through the DAC.
printf 'key Space\nshot %s\nquit\n' "$work/start.png" >"$work/shot.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/shot.script" "$tveil" >/dev/null 2>&1); rc=$?
check "scripted screenshot run" 0 "$rc"
check "screenshot size" "00000280000001e0" "$(od -An -tx1 -j16 -N8 "$work/start.png" 2>/dev/null | tr -d ' \n')"

# A script that runs out while the main loop waits for input ends the run
# with a message and code 3.
printf 'key x\nsync\n' >"$work/key.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/key.script" "$tveil" >/dev/null 2>"$work/err4"); rc=$?
check "spent script ends the run" 3 "$rc"
check "spent script message" "script: the script ran out while the game waits for input" "$(tail -n 1 "$work/err4")"

# Bytes after the names of OBJECT.DAT are not read: the game starts.
cp "$work/data/OBJECT.DAT" "$work/OBJECT.DAT.good"
printf 'padding' >>"$work/data/OBJECT.DAT"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit.script" "$tveil" >/dev/null 2>&1); rc=$?
check "OBJECT.DAT with padding" 0 "$rc"
mv "$work/OBJECT.DAT.good" "$work/data/OBJECT.DAT"

# Damaged data says so: a text file cut short ends the run with its own
# message; a damaged entry of a picture file (here the first room's
# picture) is named once on the error stream while the game goes on.
cp "$work/data/TVEILSTR.DAT" "$work/TVEILSTR.DAT.good"
head -c 10 "$work/TVEILSTR.DAT.good" >"$work/data/TVEILSTR.DAT"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit.script" "$tveil" >"$work/out5" 2>&1); rc=$?
check "a damaged TVEILSTR.DAT" "19|1" "$rc|$(grep -c 'ERROR: The file TVEILSTR.DAT is damaged' "$work/out5")"
mv "$work/TVEILSTR.DAT.good" "$work/data/TVEILSTR.DAT"
cp "$work/data/PIC/TVEIL019.PIC" "$work/TVEIL019.PIC.good"
printf '\377\377\377\177' | dd of="$work/data/PIC/TVEIL019.PIC" bs=1 seek=$((17 * 12)) conv=notrunc 2>/dev/null
printf 'key Space\nsentence 7 0 0\nsync\nsentence 7 0 0\nsync\nquit\n' >"$work/look.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/look.script" "$tveil" >/dev/null 2>"$work/err6"); rc=$?
check "a damaged picture entry" "0|1" "$rc|$(grep -c 'entry 17 of the picture file PIC.TVEIL019.PIC is damaged' "$work/err6")"
mv "$work/TVEIL019.PIC.good" "$work/data/PIC/TVEIL019.PIC"

# play.sh without a display and without a script says at once how to play,
# before it builds anything.
play=$(dirname "$0")/../../play.sh
env -u TVEIL_HOST -u TVEIL_SCRIPT -u DISPLAY -u WAYLAND_DISPLAY timeout 20 bash "$play" >/dev/null 2>"$work/play.err"; rc=$?
check "play.sh without a display" "1|1|1" "$rc|$(grep -c 'no display' "$work/play.err")|$(grep -c xvfb-run "$work/play.err")"

# Nothing the game asks for is missing from the stand-in set.
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err2" "$work/err4")"

# The SDL host on the dummy drivers, asked to end after start-up: the game
# quits in order.
(cd "$work/data" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TVEIL_HOST=sdl \
    timeout --preserve-status -s TERM 5 "$tveil" >/dev/null 2>"$work/err3"); rc=$?
check "SDL host start-up and orderly end" 0 "$rc"

exit $fail
