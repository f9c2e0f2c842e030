#!/usr/bin/env bash
# The automap played on the stand-in data: F3 shows the map of the rooms
# around the first room, a click west of the centre walks west and the map
# follows, back east the room visited is on the map, F3 brings the room back; in the maze (reached through the debug
# teleport) the map shows the cell the player stands in.
#   automap.sh TVEIL TVEIL-STANDIN WORKDIR
. "$(dirname "$0")/e2e_lib.bash" "$@"
click() { printf 'press %s %s\nwait 30\nrelease %s %s\n' "$1" "$2" "$1" "$2"; }

"$standin" "$work/data" >/dev/null || { echo "FAIL: tveil-standin"; exit 1; }
{
    echo "key Space"        # skips the introduction
    echo "sync"
    echo "shot $work/room.png"
    keys F3; echo "sync"
    echo "shot $work/map.png"
    click 290 156; echo "sync"   # west of the centre
    echo "shot $work/map_west.png"
    keys Right; echo "sync"      # back east by the key
    echo "shot $work/map_back.png"
    keys F3; echo "sync"
    echo "shot $work/room_again.png"
    # The maze: the teleport list's eighth room from its end is room 482.
    keys Alt+F10 q u i n t a l; echo "wait 300"
    keys End Up Up Up Up Up Up Up Enter; echo "sync"
    keys F3; echo "sync"
    echo "shot $work/maze.png"
    echo "quit"
} >"$work/map.script"
run_script map
check "scripted automap run" 0 "$rc"
check_shots $MAIN_SCREEN_SIZE room map map_west map_back room_again maze
check "the map takes the view's place" differ "$(cmp -s "$work/room.png" "$work/map.png" || echo differ)"
check "a click on the map walks" differ "$(cmp -s "$work/map.png" "$work/map_west.png" || echo differ)"
check "the room walked to is on the map now" differ "$(cmp -s "$work/map.png" "$work/map_back.png" || echo differ)"
check "F3 takes the map away" differ "$(cmp -s "$work/map_back.png" "$work/room_again.png" || echo differ)"
check "the maze's map is a map of its own" differ "$(cmp -s "$work/map_back.png" "$work/maze.png" || echo differ)"
exit $fail
