// The rope_swing module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start rope_swing_objects[] = {
    room_row(201, 195).with_exits({go(DIR_NE, 202), go(DIR_SW, 466)}),  // room (201 realm two landing; 202 the rope)
    // room (201 realm two landing; 202 the rope)
    room_row(202, 196).with_exits({go(DIR_W, 208), go(DIR_SW, 201), via(DIR_E, 21), via(DIR_N, 20)}),
    fixed_row(203, 197),  // scenery
    fixed_row(204, 198),  // scenery
    fixed_row(205, 199),  // scenery, plural, also seen from room 100
    item_row(206, 200),  // the rope, portable, verbs Pull, Tie, Swing
    fixed_row(207, 201),  // the tie point of the rope
    room_row(208, 202).with_exits({go(DIR_E, 202)}),  // room of the three women (its exit inferred as the way back)
    actor_row(209, 203),  // one of the three women (female, talkable)
    actor_row(210, 204),  // one of the three women (female, talkable)
    actor_row(211, 205),  // one of the three women (female, talkable)
    fixed_row(212, 206),  // scenery
    fixed_row(213, 207),  // scenery
    item_row(214, 208),  // item, attached, verbs Knead, Eat
    item_row(215, 209),  // item (room 208)
    container_row(216, 210),  // container (room 208)
    room_row(217, 211).with_exits({go(DIR_W, 202), go(DIR_SE, 233)}),  // room of the group and the companion (exits inferred as the ways back)
    actor_row(218, 212),  // a group, plural
    actor_row(219, 213),  // the companion, icon 374
    container_row(220, 214),  // the hole above room 221, verb Jump
    room_row(221, 215).with_exits({blocked(DIR_UP, 0)}),  // room below the hole
    container_row(222, 216),  // container (room 221)
    item_row(223, 217),  // item, verb Push
    item_row(224, 218).with_points(5),  // item, portable, plural, 5 points, verb Eat
    fixed_row(225, 219),  // gives 224, default verb Take
    item_row(226, 220).with_points(5),  // item, portable, 5 points, verb Shoot at
    item_row(227, 221),  // item (room 221)
    item_row(228, 222),  // the creature, verb Attack
    fixed_row(229, 223),  // scenery of 221
    container_row(230, 224),  // container holding 232
    fixed_row(231, 225),  // scenery of 221
    item_row(232, 226),  // first gift for 219, attached
    room_row(233, 227).with_exits({go(DIR_NW, 217)}),  // the grove room
    item_row(234, 228),  // item (room 233)
    actor_row(235, 229),  // the second companion, female, talkable, icon 375
    item_row(236, 230),  // item held by 235
    item_row(237, 231),  // item held by 235
    fixed_row(240, 234),  // picture shown in the scene of room 233
    fixed_row(241, 235),  // picture shown in the scene of room 233
    fixed_row(242, 236),  // picture shown in the scene of room 233
    item_row(243, 237),  // item, attached (nowhere)
};
