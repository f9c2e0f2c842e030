#!/usr/bin/env bash
# The pipe works played on the stand-in data from the ship's landing, reached
# by the debug menu's teleport: the first talk in room 44, the vessel filled
# three times and given for the note, the wrap turned into the amulet, the
# talk with the old dwarf that gets his section, the real pipe puzzle left
# unsolved, the valve of the broken pipe, the guard put down by the heating
# and the way north into the gem vault; then, from a saved game placed in
# room 4 after the vault took the ship, the passage scene and room 58;
# screenshots of every room.
#   pipe_works.sh TVEIL TVEIL-STANDIN WORKDIR  (TVEIL_E2E_SAVE, TVEIL_E2E_STATE: the saved-game tools)
. "$(dirname "$0")/e2e_lib.bash" "$@"

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
# The rooms the teleport offers, sorted by name: room 43 is the 62nd.
LANDING_DOWNS=61
shot() { echo "shot $work/$1.png"; }
say() { echo "sentence $*"; echo "sync"; }
{
    echo "key Space"        # skips the introduction
    echo "sync"
    keys Alt+F8; echo "wait 100"; keys q u i n t a l; echo "wait 300"; keys Esc; echo "sync"
    keys Alt+F10; echo "wait 300"; keys Home
    for _ in $(seq $LANDING_DOWNS); do keys Down; done
    keys Enter; echo "sync"
    shot landing
    # Room 44: its first talk, left by its farewell.
    echo "sentence 17 2 0"; echo "wait 500"; shot first_words
    keys Space; echo "wait 1500"   # its first words, then the talk
    shot talk38
    echo "choose 4"; echo "wait 500"; keys Space; echo "wait 500"; keys Space; echo "sync"
    say 1 56 0              # the wrap brings the pipe section
    say 1 55 0
    say 1 54 0
    say 1 50 0              # Take on 50 takes the vessel
    say 2 54 51; say 2 54 51; say 2 54 51
    shot room44
    # Room 11: its first talk; the full vessel frees the note; 23 out of 22
    # and the wrap into it.
    echo "sentence 17 3 0"; echo "wait 500"; keys Space; echo "wait 1500"   # its first words, then the talk
    echo "choose 0"; echo "wait 500"; keys Space; echo "wait 500"; keys Space; echo "sync"
    shot room11
    echo "sentence 10 51 17"; echo "wait 300"; keys Space; echo "wait 300"; keys Space; echo "sync"
    say 1 15 0
    say 1 23 0
    echo "sentence 2 56 22"; echo "wait 300"; keys Space; echo "sync"
    shot room11_amulet
    say 17 1 0
    shot room3
    say 17 3 0
    echo "wait 2000"
    shot room4
    say 17 7 0
    say 17 8 0
    shot room25
    # The old dwarf's talk: 0x8010/5 into 0x8012, 2 then 3 into 0x8013, the
    # two topics 1 and 3, then the promise (2), and back out.
    echo "sentence 6 27 0"; echo "wait 1500"
    shot talk79
    echo "choose 5"; echo "choose 2"; echo "wait 500"; keys Space
    echo "choose 3"; echo "choose 1"; echo "wait 500"; keys Space
    echo "choose 3"; echo "choose 2"; echo "wait 500"; keys Space
    echo "choose 4"; echo "choose 7"; echo "choose 7"; echo "wait 500"; keys Space; echo "wait 500"; echo "sync"
    shot room25_section
    say 1 34 0
    echo "sentence 19 30 55"; echo "wait 1500"
    shot pipe_puzzle
    keys Esc; echo "wait 1500"; echo "sync"
    echo "sentence 29 32 0"; echo "wait 4000"; echo "sync"
    shot room25_water
    say 17 4 0
    say 17 1 0
    shot room35
    echo "sentence 32 41 0"; echo "wait 2000"
    shot room35_heating
    keys Space; echo "sync"; echo "wait 1000"
    shot room35_guard_down
    say 3 36 0
    say 17 1 0
    shot room66
    echo "quit"
} >"$work/pipe_works.script"
run_script pipe_works
check "scripted pipe works run" 0 "$rc"
log=$(tr -d '\f\n' <"$work/pipe_works.log")
has() { case "$log" in *"$2"*) echo "ok: $1" ;; *) echo "FAIL: $1: [$2] not in the transcript"; fail=1 ;; esac; }
has "the landing described" "[0C:0000]"
has "the first talk in room 44" "[00:0026]"
has "the vessel filled three times" "[0C:0051][0C:0052][0C:0051][0C:0053][0C:0051][0C:0054]"
has "the third gift frees the note" "[0C:00E7][0C:00E1]"
has "the amulet made" "[0C:0108][0C:0067]"
has "the old dwarf's talk opens 0x8010 and reaches the promise" "[00:004F]"
has "the section handed over after the promise" "Goodbye.\"Farewell.\"[04:001F 5 points]"
has "the puzzle left unsolved, four sections held" "[0C:0136]"
has "the valve of the broken pipe" "[0C:0140]"
has "the guard put down" "[0C:0178]"
has "the frantic guard" "[0C:015F]"
has "the way north taken" "[0C:018E]"
check_shots $MAIN_SCREEN_SIZE landing room44 room11 room11_amulet room3 room4 room25 room25_section room25_water \
    room35 room35_heating room35_guard_down room66
check "the pipe puzzle in 320 x 200" 00000140000000c8 "$(png_size "$work/pipe_puzzle.png")"
check "room 35 changed with the guard" differ "$(cmp -s "$work/room35.png" "$work/room35_guard_down.png" || echo differ)"

# ---- the passage east, from a saved game ----
"${TVEIL_E2E_SAVE:?}" before_passage "$work/data/SAVES/TVEIL000.SAV" || { echo "FAIL: the saved game"; exit 1; }
{
    echo "key Space"
    echo "sync"
    keys y                  # Restore? at the first start
    echo "sync"
    keys Enter              # the one saved game
    echo "sync"
    echo "wait 1000"
    shot room4_vault_done
    say 4 8 0               # the box opens now
    shot room4_box_open
    echo "sentence 2 29 8"; echo "wait 500"
    shot passage_box
    keys Space; echo "wait 300"; keys Space; echo "wait 2000"
    shot passage_slides
    echo "wait 12000"; echo "sync"
    shot room4_open
    say 17 3 0
    shot room58
    say 3 59 0
    keys F2; echo "wait 300"
    keys s; echo "wait 300"
    keys P a s s a g e Enter; echo "wait 300"
    echo "sync"
    echo "quit"
} >"$work/passage.script"
run_script passage "$work/err_passage"
check "scripted passage run" 0 "$rc"
plog=$(tr -d '\f\n' <"$work/passage.log")
case "$plog" in *"[0C:00A3]"*"[0C:00AA]"*"[0C:00AB]"*"[04:001F10 points]"*"[0C:007B]"*"[0C:0084]"*) echo "ok: the passage's texts in order" ;;
    *) echo "FAIL: the passage's texts: $plog"; fail=1 ;; esac
check_shots $MAIN_SCREEN_SIZE room4_vault_done room4_box_open passage_box passage_slides room4_open room58
check "the passage opened on the screen" differ "$(cmp -s "$work/room4_box_open.png" "$work/room4_open.png" || echo differ)"
check "the state after the passage" "score=210 current_room=58 pw_passage_open=1 captured_ship=1" \
    "$("${TVEIL_E2E_STATE:?}" "$work/data/SAVES/TVEIL001.SAV" score current_room pw_passage_open captured_ship | tr '\n' ' ' | sed 's/ $//')"
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err" "$work/err_passage")"
exit $fail
