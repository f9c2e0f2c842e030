#!/usr/bin/env bash
# The first realm from the ship's landing through the pipe works to the
# device scene of the gem vault, played on the stand-in data through
# sentences, choices, clicks and keys: the hub's character gives the realm's
# item, the ship is attuned and flies; in the realm the shroud is made, the
# guard is put down, the vault scene sends the player down the ladder in
# time, the vault's box is opened by clicks and the device takes the ship.
# The points and the state bytes that the realm's later areas read are
# checked in the transcript and in a saved game.
#   realm_one_vault.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
state=${TVEIL_E2E_STATE:?the saved-game reader tveil-e2e-state}

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
# spaces N: N key presses, each once the program waits for one.
spaces() { for ((i = 0; i < $1; ++i)); do echo "key Space"; echo "sync"; done; }
{
    echo "key Space"              # skips the introduction
    echo "sync"
    # The hub's character (474): the realm's item through 0x8094/7.
    echo "sentence 6 474 0"; echo "sync"
    echo "key Space"; echo "choose 9"
    echo "key Space"; echo "choose 7"
    echo "key Space"; echo "choose 8"
    echo "key Space"; echo "choose 10"
    echo "key Space"; echo "sync"
    echo "sentence 17 7 0"; echo "sync"    # west to 471
    echo "sentence 17 7 0"; echo "sync"    # west into the ship
    echo "sentence 77 470 475"; echo "sync"  # the runes attuned to the first realm
    spaces 1
    echo "sentence 55 470 0"; echo "sync"  # the flight
    spaces 3
    echo "wait 5000"; echo "sync"
    spaces 1
    echo "sentence 17 2 0"; echo "sync"    # out of the ship: the realm's landing, 43
    echo "shot $work/landing.png"
    # The pipe works.
    echo "sentence 17 2 0"; echo "sync"    # north-east to 44: its talk
    echo "key Space"; echo "choose 4"; echo "key Space"; echo "sync"
    echo "sentence 1 56 0"; echo "sync"    # Take 56 (55 comes)
    echo "sentence 1 55 0"; echo "sync"
    echo "sentence 17 3 0"; echo "sync"    # east to 11: its talk
    echo "key Space"; echo "choose 0"; echo "key Space"; echo "sync"
    echo "sentence 1 23 0"; echo "sync"
    echo "sentence 2 56 22"; echo "sync"   # 56 becomes 57
    echo "key Enter"; echo "sync"
    echo "sentence 36 57 0"; echo "sync"   # Shroud 57
    echo "sentence 17 1 0"; echo "sync"
    echo "sentence 17 1 0"; echo "sync"    # north to the guard's room, 35
    echo "sentence 32 41 0"; echo "sync"   # Heat 41: the guard goes down
    echo "key Enter"; echo "sync"
    echo "key Enter"; echo "sync"
    # The gem vault.
    echo "sentence 17 1 0"; echo "sync"    # north past the guard: 66
    echo "shot $work/room66.png"
    echo "sentence 17 9 0"; echo "sync"    # up to the loft, 87
    echo "shot $work/loft.png"
    echo "sentence 2 57 88"; echo "sync"   # the vault scene
    spaces 5
    echo "shot $work/after_vault_scene.png"
    echo "sentence 17 10 0"; echo "sync"   # down at once: the ship flies while in 71
    echo "key Space"; echo "sync"
    echo "key Enter"; echo "sync"
    echo "key Enter"; echo "sync"
    echo "shot $work/hall.png"
    echo "sentence 17 7 0"; echo "sync"    # west into the vault: the guards come back
    echo "key Enter"; echo "sync"
    echo "shot $work/vault.png"
    echo "click 30 75"; echo "wait 200"    # Open (the verb column) ...
    echo "click 504 231"; echo "sync"      # ... the box (82): the device comes out
    echo "shot $work/box_open.png"
    echo "sentence 1 83 0"; echo "sync"
    echo "sentence 49 83 0"; echo "sync"   # Activate 83: the device scene
    echo "shot $work/scene.png"
    spaces 2
    echo "key Space"; echo "choose 5"      # its talk's farewell
    spaces 5                               # the travel map's flight of the ship
    echo "shot $work/city.png"
    keys F2; echo "wait 300"
    keys s; echo "wait 300"
    keys V a l t Enter; echo "wait 300"
    echo "sync"
    echo "quit"
} >"$work/route.script"
run_script route
check "scripted route" 0 "$rc"
log=$(tr -d '\f\n' <"$work/route.log")
# The vault's texts in the order they come: the guard's way north, the hall's
# first visit and the ship's flight, the way west and the guards' return, the
# box, the device and the two captions of its scene.
order=$(grep -o -e '\[0C:018E\]' -e '\[0D:0018\]' -e '\[0D:00BF\]' -e '\[0D:00BC\]' -e '\[0D:00C1\]' -e '\[0D:005D\]' \
    -e '\[0D:006E\]' -e '\[0D:0062\]' -e '\[0D:0063\]' <<<"$log" | tr -d '\n')
check "the route's texts in order" \
    "[0C:018E][0D:0018][0D:00BF][0D:00BC][0D:00C1][0D:005D][0D:006E][0D:0062][0D:0063]" "$order"
check "no death on the way" "" "$(grep -o -e '\[0D:00B[6-9]\]' -e '\[0D:00BE\]' -e '\[0D:00C[02]\]' -e '\[0D:0019\]' <<<"$log")"
check_shots $MAIN_SCREEN_SIZE landing room66 loft after_vault_scene hall vault box_open city
check "the box opened on the screen" differ "$(cmp -s "$work/vault.png" "$work/box_open.png" || echo differ)"
check "the city shows from 66" differ "$(cmp -s "$work/room66.png" "$work/city.png" || echo differ)"
save="$work/data/SAVES/TVEIL000.SAV"
# Points: the attunement 10, 55 5, 57 5 and its shroud 5, the guard 10, the
# vault scene 15, the guards' return 5, the device scene 10.
check "the saved state" "score=65 current_room=66 captured_ship=1 ship_in_pellomir=1 flown_elf_ship=1 \
gv_vault_scene_done=1 ready_to_kill=0 gv_deal_made=0 guard_down=1" \
    "$("$state" "$save" score current_room captured_ship ship_in_pellomir flown_elf_ship gv_vault_scene_done \
        ready_to_kill gv_deal_made guard_down | tr '\n' ' ' | sed 's/ $//')"
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err")"
exit $fail
