#!/usr/bin/env bash
# The main screen played as a player would, through scripted headless runs
# of the whole program on the generated stand-in data: the room's music at
# the start.
#   main_screen.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"

# run NAME: runs the script $work/NAME.script in the data folder, with its
# transcript in $work/NAME.log and its error stream in $work/NAME.err;
# sets rc.
run() {
    (cd "$work/data" && TVEIL_SCRIPT="$work/$1.script" TVEIL_TRANSCRIPT="$work/$1.log" \
        "$tveil" >/dev/null 2>"$work/$1.err" "${@:2}"); rc=$?
}
# The largest sample of a WAV file (16-bit, after its 44-byte header).
wav_peak() {
    od -An -td2 -v -j44 "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

# The first room's music starts with the game.
if [ "${TVEIL_E2E_SYNTH:-0}" = 1 ]; then
    printf 'key Space\nwait 2000\nquit\n' >"$work/music.script"
    (cd "$work/data" && TVEIL_SCRIPT="$work/music.script" TVEIL_AUDIO_OUT="$work/music.wav" "$tveil" >/dev/null 2>&1); rc=$?
    check "music run" 0 "$rc"
    peak=$(wav_peak "$work/music.wav")
    check "the first room's music plays" 1 "$([ "$peak" -gt 1000 ] && echo 1 || echo 0)"
fi

exit $fail
