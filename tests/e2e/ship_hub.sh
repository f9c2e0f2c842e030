#!/usr/bin/env bash
# The hub and the ship on the stand-in data: a new game in the hub room,
# the talk with the hub's character that hands over 475 with two spells, the
# walk into the ship, the rune transfer that attunes the first realm with the
# realm-travel scene, the flight out with the departure scene and the first
# arrival on the travel map, and the way out of the ship at the landing
# room; then the winning move, from a saved game placed just before it,
# through the endgame to the end of the program with exit code 0.
#   ship_hub.sh TVEIL TVEIL-STANDIN WORKDIR  (TVEIL_E2E_SAVE: the tool that places the saved game)
. "$(dirname "$0")/e2e_lib.bash" "$@"
text_of() { tr -d '\f\n' <"$1"; }
has() {  # has WHAT TEXT FILE: the transcript holds TEXT
    check "$1" 1 "$(text_of "$3" | grep -cF -- "$2" | sed 's/^[1-9][0-9]*$/1/')"
}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

# ---- the journey's start ----
{
    echo "key Space"
    echo "sync"
    echo "shot $work/first_room.png"
    echo "sentence 6 474 0"        # Talk to the hub's character
    echo "sync"
    echo "choose 9"                # on to his second menu
    echo "choose 7"                # the option that marks 475 for handing over
    echo "choose 8"                # back
    echo "choose 10"               # farewell
    keys Space
    echo "sync"
    echo "sentence 17 7 0"         # west to the landing place
    echo "sync"
    echo "sentence 17 7 0"         # west into the ship
    echo "sync"
    echo "shot $work/ship.png"
    echo "sentence 77 470 475"     # Transfer 470 onto 475: the first realm attuned
    echo "wait 300"
    echo "shot $work/realm_travel.png"
    echo "sync"
    echo "shot $work/after_travel.png"
    echo "sentence 55 470 0"       # Use 470: the flight to the first realm
    echo "sync"
    keys Space                     # the text read, the departure scene starts
    echo "sync"
    echo "shot $work/first_arrival.png"
    keys Space                     # the first arrival's second narration
    echo "sync"
    keys Space                     # the arrival's animation on the map
    echo "wait 20000"
    echo "shot $work/arrived.png"
    keys Space                     # then the main screen
    echo "sync"
    echo "shot $work/landed.png"
    echo "sentence 17 2 0"         # out of the ship: north-east into the landing room 43
    echo "sync"
    echo "sentence 9 467 0"        # Enter the ship from 43: south-west, back aboard
    echo "sync"
    echo "quit"
} >"$work/start.script"
run_script start
check "the journey's start run" 0 "$rc"
check "the first room's texts come first" "[1D:0058][1D:0059]" "$(text_of "$work/start.log" | head -c 18)"
has "475 and the spells handed over" "[1D:0084]" "$work/start.log"
has "the transfer with its points" "[1D:0022][04:001F 10 points]" "$work/start.log"
has "the flight to the first realm" "[1D:0033]" "$work/start.log"
check "back aboard from the landing room" "[1D:0004]" "$(text_of "$work/start.log" | tail -c 9)"
check_shots $MAIN_SCREEN_SIZE first_room ship after_travel first_arrival arrived landed
check_shots 00000140000000c8 realm_travel
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err")"

# ---- the end of the game ----
"${TVEIL_E2E_SAVE:?}" before_win "$work/data/SAVES/TVEIL000.SAV" || { echo "FAIL: the saved game"; exit 1; }
{
    echo "key Space"
    echo "sync"
    keys y                         # Restore? at the first start
    echo "sync"
    keys Enter                     # the one saved game
    echo "sync"
    echo "shot $work/chamber.png"
    echo "sentence 2 473 422"      # Put 473 on the lens: the score becomes 1500
    echo "sync"
    echo "shot $work/won.png"
    keys Space
    echo "wait 5000"
    echo "shot $work/endgame.png"
    echo "wait 600000"             # the endgame runs to its end and the program ends
    echo "shot $work/never.png"
} >"$work/win.script"
run_script win "$work/err_win"
check "the winning move ends the program" 0 "$rc"
has "the score goes up to 1500" "[04:001F115 points]" "$work/win.log"
has "the closing texts" "Thank you for playing." "$work/win.log"
check_shots $MAIN_SCREEN_SIZE chamber won endgame
check "the program ended before the script did" "" "$(ls "$work/never.png" 2>/dev/null)"
check "nothing missing in the end" "" "$(grep 'missing from the data set' "$work/err_win")"
exit $fail
