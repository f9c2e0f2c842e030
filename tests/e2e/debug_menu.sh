#!/usr/bin/env bash
# The debug menu played through its keys on the stand-in data: the access
# word (a wrong letter, then the word in lower case), the flags dialog with an
# entry moved, taking an object and going to another room; screenshots of
# every dialog.
#   debug_menu.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
{
    echo "key Space"        # skips the introduction
    echo "sync"
    echo "shot $work/room.png"
    keys Alt+F8; echo "wait 100"
    echo "shot $work/yes.png"
    keys q u i x            # a wrong letter
    echo "sync"
    echo "shot $work/huh.png"
    keys Alt+F8 q u i n t a l; echo "wait 300"
    echo "shot $work/flags.png"
    keys Enter; echo "wait 100"   # the first flag to "Set"
    echo "shot $work/flags_moved.png"
    keys Esc; echo "sync"
    keys Alt+F9; echo "wait 300"
    echo "shot $work/take.png"
    keys End Enter; echo "sync"
    keys Alt+F10; echo "wait 300"
    echo "shot $work/teleport.png"
    keys Home Enter; echo "sync"
    echo "shot $work/teleported.png"
    keys Alt+F10; echo "wait 300"
    keys Esc; echo "sync"
    echo "shot $work/cancelled.png"
    echo "quit"
} >"$work/debug.script"
run_script debug
check "scripted debug run" 0 "$rc"
check "the prompts after the first room's text" "[1D:0058][1D:0059]Yes?Huh?Yes?Ok." "$(tr -d '\f\n' <"$work/debug.log")"
check_shots $MAIN_SCREEN_SIZE room yes huh flags flags_moved take teleport teleported cancelled
check "an entry moved between the lists" differ "$(cmp -s "$work/flags.png" "$work/flags_moved.png" || echo differ)"
check "the teleport went to another room" differ "$(cmp -s "$work/room.png" "$work/teleported.png" || echo differ)"
check "a cancelled teleport stays" same "$(cmp -s "$work/teleported.png" "$work/cancelled.png" && echo same)"
exit $fail
