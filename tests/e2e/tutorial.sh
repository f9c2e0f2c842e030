#!/usr/bin/env bash
# Help and the tutorial played on the stand-in data: after a step west the
# game menu's Help opens the help menu, its second item plays the stand-in
# script "TVEIL000.HLP" (captions, keys, clicks on the compass and the map,
# the events the game posts to itself) in a fresh game, and at its end the
# put-aside game comes back from HELP.DAT exactly as it was: a game saved
# then holds the same state.  A second run ends the tutorial early by Esc.
#   tutorial.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
click() { printf 'press %s %s\nwait 30\nrelease %s %s\nwait 300\n' "$1" "$2" "$1" "$2"; }
# The tutorial's playback clock counts long waits as short pauses: time is
# let pass in small steps.
pass() { for _ in $(seq "$1"); do echo "wait 200"; done; }

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
{
    echo "key Space"        # skips the introduction
    echo "sync"
    keys Left; echo "sync"
    echo "shot $work/before.png"
    keys F2; echo "wait 300"
    click 310 92             # the game menu's Help
    echo "shot $work/help.png"
    keys o; echo "wait 200"  # On-line tutorial
    pass 20
    echo "shot $work/caption.png"
    pass 60
    echo "shot $work/playing.png"
    pass 200
    echo "sync"
    echo "shot $work/after.png"
    keys s; echo "wait 300"
    keys A f t e r Enter; echo "sync"
    echo "quit"
} >"$work/tutorial.script"
run_script tutorial
check "scripted tutorial run" 0 "$rc"
check "HELP.DAT" 23260 "$(stat -c %s "$work/data/SAVES/HELP.DAT" 2>/dev/null)"
shown=$(tr -d '\f\n' <"$work/tutorial.log")
for words in "This is the tutorial" "The verbs are on" "The arrow keys walk" "The map shows the rooms" "That is all"; do
    check "the caption \"$words\"" 1 "$(case "$shown" in *"$words"*) echo 1 ;; *) echo 0 ;; esac)"
done
check "the put-aside game came back as it was" same \
    "$(cmp -s -i 32 "$work/data/SAVES/HELP.DAT" "$work/data/SAVES/TVEIL000.SAV" && echo same)"
check_shots $MAIN_SCREEN_SIZE before help caption playing after

# Esc during the playback ends the tutorial with its caption.
rm -f "$work/data/SAVES/"*
{
    echo "key Space"
    echo "sync"
    keys h; echo "wait 300"
    keys o
    pass 10
    keys Esc
    pass 60
    echo "sync"
    echo "shot $work/left.png"
    echo "quit"
} >"$work/esc.script"
run_script esc "$work/esc.err"
check "tutorial left by Esc" 0 "$rc"
check "its caption" 1 "$(grep -c '\[02:0003\]' "$work/esc.log")"
check "no later caption" 0 "$(grep -c 'That is all' "$work/esc.log")"
exit $fail
