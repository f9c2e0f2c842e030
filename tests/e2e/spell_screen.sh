#!/usr/bin/env bash
# The spell screen played through the main screen on the stand-in data: the
# magic button and the player as target open it, two runes are laid by
# clicks on their tiles (Heat), the Cast button casts it and the main screen
# comes back with the spell's answer; then the screen is left with Esc.
#   spell_screen.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
# click X Y: a press held for a moment, then its release.
click() { printf 'press %s %s\nwait 30\nrelease %s %s\nwait %s\n' "$1" "$2" "$1" "$2" "${3:-300}"; }

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

{
    echo "key Space"        # skips the introduction
    echo "wait 500"
    echo "shot $work/before.png"
    click 133 387          # the magic button
    click 133 387 1500     # the player, now offered as the target
    echo "shot $work/open.png"
    click 76 12 1000       # tile 3: rune 27
    click 19 12 3000       # tile 1: rune 14, Heat
    echo "shot $work/heat.png"
    click 158 167 2000     # Cast
    echo "sync"
    echo "shot $work/after.png"
    click 133 387
    click 133 387 1500
    echo "key Esc"
    echo "wait 1000"
    echo "sync"
    echo "quit"
} >"$work/spell.script"
run_script spell
check "scripted spell run" 0 "$rc"
check "main screen before" "00000280000001e0" "$(png_size "$work/before.png")"
check "the spell screen in 320 x 200" "00000140000000c8" "$(png_size "$work/open.png")"
check "the spell laid" "00000140000000c8" "$(png_size "$work/heat.png")"
check "main screen after" "00000280000001e0" "$(png_size "$work/after.png")"
# The player's own answer to Heat, then the text of a spell screen left.
check "Heat cast, then the screen left" "[04:0005] [05:0008]" "$(grep -o '\[0[45]:00..\]' "$work/spell.log" | tr '\n' ' ' | sed 's/ $//')"
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err")"
exit $fail
