#!/usr/bin/env bash
# The game-over menu's Quit rolls the credits before the game ends: a fatal
# turn (the player's self-immolation, verb 45), its text box, the game-over
# menu, Quit; the credits roll with the first page's picture beside its
# lines, a key cuts them short and the program ends in order.  A second run
# lets the whole roll play out to the end.
#   game_over.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
differ() {  # differ WHAT FILE1 FILE2
    if [ -s "$2" ] && [ -s "$3" ] && ! cmp -s "$2" "$3"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi
}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

{
    echo "key Space"        # skips the introduction
    echo "sync"
    echo "sentence 45 1 0"
    echo "wait 1000"
    echo "key Enter"        # the text box
    echo "wait 1000"
    echo "shot $work/menu.png"
    echo "key q"            # the game-over menu's Quit
    echo "wait 8000"
    echo "shot $work/credits.png"
    echo "wait 60000"
    echo "shot $work/later.png"
    echo "key Space"        # ends the roll
    echo "wait 3000"
} >"$work/quit.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/quit.script" "$tveil" >/dev/null 2>"$work/err1"); rc=$?
check "Quit from the game-over menu ends the game" 0 "$rc"
differ "the credits replace the game-over menu" "$work/menu.png" "$work/credits.png"
differ "the roll goes on to a later page" "$work/credits.png" "$work/later.png"

# Untouched, the roll plays to its end and the game ends.
head -n 8 "$work/quit.script" >"$work/whole.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/whole.script" "$tveil" >/dev/null 2>"$work/err2"); rc=$?
check "the whole roll, then the end" 0 "$rc"
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err1" "$work/err2")"
exit $fail
