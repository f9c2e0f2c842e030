// The cell_block module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start cell_block_objects[] = {
    room_row(93, 90).with_exits({go(DIR_N, 94), go(DIR_SW, 466)}),  // realm one's second landing place
    room_row(94, 91).with_exits({via(DIR_N, 7), via(DIR_W, 8), go(DIR_S, 93)}),  // room guarded by actor 95
    actor_row(95, 92),  // guard, plural, talkable
    fixed_row(96, 93),  // scenery answering in many rooms, default 11 Go to
    fixed_row(97, 94),  // a way to follow, default 51 Follow
    fixed_row(98, 95),  // something to climb, plural, verb 8 Climb
    item_row(99, 96),  // item (room 94)
    room_row(100, 97).with_exits({via(DIR_N, 9), go(DIR_E, 94)}),  // room with the door 102
    item_row(101, 98),  // item, default 4 Open, verb 9 Enter
    item_row(102, 99),  // the door, default 4 Open, verb 86 Go thru
    item_row(103, 100),  // the bar, verbs 48 Lift with, 23 Push, 27 Pull
    item_row(104, 101),  // tool, portable, icon 290
    room_row(105, 102).with_exits({via(DIR_W, 10), go(DIR_S, 100)}),  // room with 106 and the book 109
    item_row(106, 103),  // object for the reality pocket, verb 9 Enter while open
    fixed_row(107, 104),  // fixed
    fixed_row(108, 105),  // the fixture, plural, held in place
    item_row(109, 106),  // book 0, portable, icon 292, default 14 Read
    item_row(110, 106),  // item like 109 (same handler), nowhere
    room_row(111, 107).with_exits({go(DIR_E, 105)}),  // the pocket's inside
    container_row(112, 108),  // bench, surface, verb 21 Sit on
    actor_row(113, 109),  // actor on 112, talkable
    item_row(114, 110),  // item, icon 361
    fixed_row(115, 111),  // fixed, plural
};
