#!/usr/bin/env bash
# The main screen played as a player would, through scripted headless runs
# of the whole program on the generated stand-in data: the room's music at
# the start, the engine's own object handlers, the keys that print, the
# map/room toggle with the dialogs, clicks on the dialogs' buttons, and the
# script's own rules (bad lines, the output files).
#   main_screen.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"

# run NAME LINE...: writes the lines as the script $work/NAME.script and
# runs it in the data folder, with its transcript in $work/NAME.log and its
# error stream in $work/NAME.err; sets rc.
run() {
    local name=$1
    shift
    # A pending key skips the introduction; Space does nothing on the main screen.
    printf '%s\n' 'key Space' "$@" >"$work/$name.script"
    (cd "$work/data" && TVEIL_SCRIPT="$work/$name.script" TVEIL_TRANSCRIPT="$work/$name.log" \
        "$tveil" >/dev/null 2>"$work/$name.err"); rc=$?
}
# The text of a transcript, without the marks of a cleared window (a form
# feed and a line break).
text_of() { tr -d '\f\n' <"$1"; }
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

# The player's own handler and object 84's answer in every run: Look at the
# player prints its text, Look at object 84 prints nothing outside its four
# rooms, and Self-Immolation ends the game after a text box (sync waits
# inside the box, a key ends it).
run handlers 'sentence 3 1 0' sync 'sentence 3 84 0' sync 'sentence 45 1 0' sync 'key x' sync quit
check "handlers run" 0 "$rc"
check "the player's and object 84's answers" "[1D:0058][1D:0059][04:0004][04:0002]" "$(text_of "$work/handlers.log")"

# The keys that print outside a command show their text at once, each in
# the cleared window (a transcript's form feed marks a clearing): the
# version, the date, the animation switch, the memory report, and an undo
# with nothing to undo.
run keys 'key v' sync 'key d' sync 'key F7' sync 'key m' sync 'key u' sync quit
check "keys run" 0 "$rc"
shown=$(tr -d '\n' <"$work/keys.log" | tr '\f' '|')
check "each key's text is shown at once" 1 \
    "$(case "$shown" in *"|Version: 1.2.0  02-14-1995|It is 12:00 pm on Thursday, the 15th of June, 1995.|Animation disabled|Free memory: "*"|[01:0001]") echo 1 ;; *) echo "$shown" ;; esac)"

# After the map/room toggle the save and restore keys (F5, S, F6, R), whose
# dialogs end with a whole redraw, bring back the same map, never a black
# screen (a command that prints nothing first clears the first room's text).
run toggle 'sentence 3 84 0' sync 'key F3' sync "shot $work/map.png" 'key F5' sync 'key Esc' sync "shot $work/after_f5.png" \
    'key s' sync 'key Esc' sync "shot $work/after_s.png" 'key F6' sync "shot $work/after_f6.png" \
    'key r' sync "shot $work/after_r.png" quit
check "toggle run" 0 "$rc"
for key in f5 s f6 r; do
    check "after F3 and $key the screen is whole" same "$(cmp -s "$work/map.png" "$work/after_$key.png" && echo same)"
done

# The buttons of "Quit?" take clicks: wherever the pointer was, a press and
# a release without a wait between them, a click after a move and a short
# wait, and two dialogs one after the other.  The runs end through Yes:
# without its click the script would run out (code 3).
Y=225 N=263
run quit_click 'key Esc' sync "click 310 $Y"
check "a click on Yes" 0 "$rc"
run quit_press 'key Esc' sync "press 310 $Y" "release 310 $Y"
check "a press and a release on Yes" 0 "$rc"
run quit_moved "move 300 $Y" 'wait 30' 'key Esc' sync "click 310 $Y"
check "a click after a move and a wait" 0 "$rc"
run quit_twice 'key Esc' sync "click 310 $N" 'key Esc' sync "click 310 $Y"
check "No, then Yes" 0 "$rc"

# A line that cannot be followed ends the run with its number and code 3.
while IFS='|' read -r line message; do
    run bad 'wait 10' "$line" quit
    check "bad line: $line" "3|script line 3 ($line): $message" "$rc|$(tail -n 1 "$work/bad.err")"
done <<'LINES'
sentence 3 1|sentence needs a verb and two objects (0 for none)
sentence 3 488 0|an object number is out of range
sentence 99 1 0|no such verb
sentence 17 11 0|a move takes a direction from 1 to 10 alone
sentence 3 0 0|the sentence is not complete
click 10 10 middle|button is left, right or both
choose two|choose needs an option number from 0 to 255
choose 2|no conversation menu on screen
LINES

# The transcript starts afresh; an output file that cannot be written stops
# the run at once.
echo "an older run" >"$work/fresh.log"
printf 'quit\n' >"$work/fresh.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/fresh.script" TVEIL_TRANSCRIPT="$work/fresh.log" "$tveil" >/dev/null 2>&1)
check "the transcript starts afresh" 0 "$(grep -c older "$work/fresh.log")"
for var in TVEIL_TRANSCRIPT TVEIL_AUDIO_OUT; do
    (cd "$work/data" && env "$var=$work/no/such/folder/out" TVEIL_SCRIPT="$work/fresh.script" "$tveil" \
        >/dev/null 2>"$work/unwritable.err"); rc=$?
    check "$var that cannot be written" "3|1" "$rc|$(grep -c "cannot write .* $work/no/such/folder/out" "$work/unwritable.err")"
done

exit $fail
