#!/usr/bin/env bash
# Saving, restoring, restarting and undoing played through the main screen
# on the stand-in data, by keys and clicks: a command and its undo, a save
# from the game menu with a typed description, a restore of it, a restart
# and the options and score dialogs, and the menu's Quit; a sync after each
# jump back to the main loop.
#   save_restore.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
size() { od -An -tx1 -j16 -N8 "$1" 2>/dev/null | tr -d ' \n'; }
# click X Y: a press held for a moment, then its release.
click() { printf 'press %s %s\nwait 30\nrelease %s %s\nwait %s\n' "$1" "$2" "$1" "$2" "${3:-300}"; }
keys() { for k in "$@"; do echo "key $k"; done; }

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }

# The game menu's items, centred: button n (1 Help .. 8 Cancel) at y 86 + 38 (n - 1).
menu_item() { click 310 $((92 + 38 * ($1 - 1))); }
{
    echo "key Space"        # skips the introduction
    echo "sync"
    echo "sentence 3 1 0"
    echo "sync"
    keys u
    echo "sync"
    keys F2; echo "wait 300"
    keys s; echo "wait 300"
    keys H a l l Space s a v e Enter
    echo "wait 300"
    echo "sync"
    echo "sentence 3 1 0"
    echo "sync"
    keys F2; echo "wait 300"
    keys r; echo "wait 300"
    echo "shot $work/restore.png"
    keys Enter
    echo "sync"
    echo "shot $work/restored.png"
    keys F2; echo "wait 300"
    menu_item 4              # Restart
    echo "shot $work/restart.png"
    keys y
    echo "sync"
    keys F2; echo "wait 300"
    menu_item 5              # Music/Voice
    echo "shot $work/options.png"
    keys c; echo "wait 300"
    keys F2; echo "wait 300"
    menu_item 6              # Status/Score
    echo "shot $work/score.png"
    keys Enter
    echo "sync"
    keys F2; echo "wait 300"
    keys q; echo "wait 300"   # Quit?  Yes: the orderly end
    keys y
    echo "wait 1000"
} >"$work/save.script"
(cd "$work/data" && TVEIL_SCRIPT="$work/save.script" TVEIL_TRANSCRIPT="$work/save.log" "$tveil" >/dev/null 2>"$work/err"); rc=$?
check "scripted save and restore run" 0 "$rc"
check "RESTART.DAT at start-up" 23260 "$(stat -c %s "$work/data/SAVES/RESTART.DAT" 2>/dev/null)"
check "the saved game" 23260 "$(stat -c %s "$work/data/SAVES/TVEIL000.SAV" 2>/dev/null)"
check "its description" "Hall save" "$(head -c 32 "$work/data/SAVES/TVEIL000.SAV" 2>/dev/null | tr -d '\0')"
check "no temporary file left" "" "$(ls "$work/data/SAVES" | grep -v -e '^RESTART.DAT$' -e '^TVEIL000.SAV$')"
check "the undo" 1 "$(grep -c '\[Undone.\]' "$work/save.log")"
for shot in restore restored restart options score; do
    check "screenshot $shot" "00000280000001e0" "$(size "$work/$shot.png")"
done
check "stand-in set complete" "" "$(grep 'missing from the data set' "$work/err")"
exit $fail
