#!/usr/bin/env bash
# Start-up on the stand-in data with the introduction: the clips, the
# credits and the title cards play on the virtual clock and the game then
# reaches its main screen; a key pending at start-up skips all of it.
#   intro.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"

differ() {  # differ WHAT FILE1 FILE2
    if [ -s "$2" ] && [ -s "$3" ] && ! cmp -s "$2" "$3"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi
}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

# The whole introduction: black before the first clip, a frame of the first
# clip after 3 seconds, a credits page after 170 and the first title card
# (shown from about 252 to 255 seconds: the stand-in voices are short) after
# 253.5 seconds of virtual time, then the main screen.
cat >"$work/intro.script" <<END
shot $work/black.png
wait 3000
shot $work/clip.png
wait 167000
shot $work/credits.png
wait 83500
shot $work/card.png
sync
shot $work/main.png
quit
END
(cd "$work/data" && TVEIL_SCRIPT="$work/intro.script" "$tveil" >/dev/null 2>"$work/err1"); rc=$?
check "introduction played to the main screen" 0 "$rc"
differ "a clip frame is shown" "$work/black.png" "$work/clip.png"
differ "the credits follow the clips" "$work/clip.png" "$work/credits.png"
differ "a title card follows the credits" "$work/credits.png" "$work/card.png"
differ "the title card is not black" "$work/black.png" "$work/card.png"
differ "the main screen follows the title cards" "$work/card.png" "$work/main.png"
check "nothing missing from the stand-in set" "" "$(grep 'missing from the data set' "$work/err1")"

# A key pending at start-up: the main screen at once, as after the whole
# introduction.
printf 'key Space\nsync\nshot %s\nquit\n' "$work/skipped.png" >"$work/skip.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/skip.script" "$tveil" >/dev/null 2>&1); rc=$?
check "skipped introduction" 0 "$rc"
check "skipped introduction shows the main screen" "$(md5sum <"$work/main.png")" "$(md5sum <"$work/skipped.png")"

exit $fail
