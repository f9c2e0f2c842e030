// The back_alley module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start back_alley_objects[] = {
    room_row(152, 147).with_exits({go(DIR_S, 66), go(DIR_W, 178), go(DIR_E, 171), go(DIR_SE, 158)}),  // the street
    fixed_row(153, 148),  // scenery of 152
    fixed_row(154, 149),  // scenery of 152
    fixed_row(155, 150),  // scenery of 152
    item_row(156, 151),  // readable, default verb Read
    fixed_row(157, 152),  // scenery of 152 (plural)
    room_row(158, 153).with_exits({via(DIR_E, 15), go(DIR_NW, 152)}),  // before the merchant's door
    container_row(159, 154),  // the merchant's door, surface
    container_row(160, 155),  // the door's lock (159 slot 1), verb list Unlock
    fixed_row(161, 156),  // scenery of 158, default verb Enter
    room_row(162, 157).with_exits({go(DIR_W, 158), via(DIR_N, 16)}),  // the merchant's room
    container_row(163, 158),  // container (room 162)
    item_row(164, 159),  // the clock
    item_row(165, 160),  // book 2 of the book reader, portable
    item_row(166, 161),  // the place of the reality pocket
    item_row(167, 162),  // the amulet, portable, verbs Wear, Remove
    container_row(168, 163),  // compartment revealed by the clock
    item_row(169, 164),  // copy of book 1 of the book reader (one handler)
    item_row(170, 164),  // copy of book 1 of the book reader (one handler)
    room_row(171, 165).with_exits({go(DIR_W, 152)}),  // room with three characters
    fixed_row(172, 166),  // scenery of 171
    actor_row(173, 167),  // character, talkable; gives 176
    actor_row(174, 168),  // character, talkable, proper, verbs Talk to, Attack
    fixed_row(175, 169),  // scenery of 171 (plural)
    item_row(176, 170),  // a gift for the rat, portable
    actor_row(177, 171),  // character, talkable, plural
    room_row(178, 172).with_exits({go(DIR_E, 152), via(DIR_NW, 17), via(DIR_W, 18)}),  // the alley
    item_row(179, 173),  // object kept by the rat, attached
    container_row(180, 174),  // the trap, attached, verbs Pull, Push
    actor_row(181, 175),  // the street rat; name function "street rat" / "waif"
    room_row(182, 176).with_exits({go(DIR_SE, 178)}),  // the rat's room
    fixed_row(183, 177),  // scenery of 182
    fixed_row(184, 178),  // scenery of 182
    item_row(185, 179).with_points(5),  // item, portable, 5 points
    item_row(186, 180),  // the lock picks, portable
    item_row(187, 181),  // a readable picture, portable, default verb Read
    fixed_row(188, 182),  // scenery (188 proper, Go to; 189 Open)
    fixed_row(189, 183),  // scenery (188 proper, Go to; 189 Open)
    fixed_row(190, 184),  // scenery (188 proper, Go to; 189 Open)
};
