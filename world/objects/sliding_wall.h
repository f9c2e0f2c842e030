// The sliding_wall module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start sliding_wall_objects[] = {
    // item, 5 points, icon 279 (starts in room 58).  Set "into 59 slot 1": 59 is an item with a single
    // child list, so it goes into 59's slot 0 (move_obj takes slot 1 of an item as its slot 0).
    item_row(60, 57).with_points(5).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(279).at(58),
    room_row(116, 112).with_exits({via(DIR_N, 11), via(DIR_S, 12), via(DIR_NE, 13), go(DIR_NW, 138)}),  // room with the wall 117 and the slides
    item_row(117, 113),  // the wall; name "wall" / "door" by state; verb 86 Go thru
    item_row(118, 114),  // item, portable, icon 304, default 55 Use, verb 58 Apply to
    item_row(119, 115),  // slide, default 23 Push
    item_row(120, 116),  // slide, default 23 Push
    item_row(121, 117),  // slide, default 23 Push
    item_row(122, 118),  // slide, default 23 Push
    item_row(123, 119),  // slide, default 23 Push
    item_row(124, 120),  // slide, default 23 Push
    item_row(125, 121),  // slide, default 23 Push
    item_row(126, 122),  // slide, default 23 Push
    item_row(127, 123),  // slide, default 23 Push
    item_row(128, 124),  // slide, default 23 Push
    item_row(129, 125),  // slide, default 23 Push
    item_row(130, 126),  // item (room 116)
    item_row(131, 127),  // the door
    container_row(132, 128),  // the lock, holds inside, verb 59 Unlock with
    room_row(133, 129).with_exits({go(DIR_SW, 116)}),  // room with the box 134
    container_row(134, 130),  // box, holds 137 in slot 1
    item_row(135, 131),  // item (room 133)
    item_row(136, 132),  // item, verb 9 Enter
    // The one container of the world that might be an item instead (worn like one, nothing put
    // into it); the kind totals leave one of 137 and 388 an item, and 388 is taken.
    container_row(137, 133),  // container, held in place, icon 301, default 1 Take, verbs 18 Wear, 15 Remove
    room_row(138, 134).with_exits({go(DIR_SE, 116)}),  // room with the panel 140
    item_row(139, 135),  // item, verb 86 Go thru
    item_row(140, 136),  // the panel, default 4 Open
    container_row(141, 137),  // lever-like container, verbs 23 Push, 60 Get on
    fixed_row(142, 138),  // scenery showing the combination's name
    room_row(143, 139).with_exits({via(DIR_S, 14)}),  // room with containers 144 and 145
    container_row(144, 140),  // container (room 143)
    container_row(145, 141),  // container (room 143)
    item_row(146, 142).with_points(5),  // book 3, 5 points, icon 302, default 14 Read
    item_row(147, 143).with_points(5),  // book 4, 5 points, icon 303, default 14 Read
    item_row(148, 143),  // like 147, no points; the mirror double's copy of 147
    fixed_row(149, 144),  // fixed, held in place
    item_row(150, 145),  // item, icon 305 (nowhere)
    actor_row(151, 146),  // actor, talkable, verb 81 Attack (nowhere)
};
