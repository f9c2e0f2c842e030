// The shell_cove module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start shell_cove_objects[] = {
    room_row(244, 238).with_exits({go(DIR_N, 246)}),  // room with object 245
    item_row(245, 239).with_points(25),  // item, portable, 25 points
    room_row(246, 240).with_exits({via(DIR_S, 22), go(DIR_N, 262), go(DIR_W, 253), go(DIR_E, 251)}),  // room with four containers
    container_row(247, 241),  // container, verb Enter
    container_row(248, 242),  // container (room 246)
    container_row(249, 243),  // container (room 246)
    container_row(250, 244),  // container (room 246)
    room_row(251, 245).with_exits({go(DIR_W, 246), go(DIR_S, 466)}),  // realm two's second landing room
    item_row(252, 246),  // item, portable, verb Eat
    room_row(253, 247).with_exits({go(DIR_E, 246)}),  // room of object 256
    fixed_row(254, 248),  // fixed, verb Climb
    fixed_row(255, 249),  // fixed seen from 244, 246, 251
    item_row(256, 250),  // takes gifts
    fixed_row(257, 251),  // source of 260 / of the shell, attached, default Take
    fixed_row(258, 252),  // source of 260 / of the shell, attached, default Take
    container_row(259, 253).with_points(5),  // the shell, portable, open, 5 points, verb Listen; name function
    item_row(260, 254).with_points(5),  // item, portable, 5 points
    item_row(261, 255),  // item, portable, verbs Smell, Eat
    room_row(262, 256).with_exits({via(DIR_S, 23), via(DIR_N, 24)}),  // room with the chest
    container_row(263, 257),  // the chest, openable
    item_row(264, 258),  // the lever, verbs Pull, Push
    fixed_row(265, 259),  // fixed
    fixed_row(266, 260),  // creatures seen in several rooms, plural, verb Attack
    room_row(267, 261).with_exits({via(DIR_N, 25), go(DIR_S, 262)}),  // path room north (room exits inferred as the ways back)
    room_row(268, 262).with_exits({go(DIR_N, 269), go(DIR_S, 267)}),  // path room north (room exits inferred as the ways back)
    room_row(269, 263).with_exits({go(DIR_N, 274), go(DIR_S, 268)}),  // path room north (room exits inferred as the ways back)
    item_row(270, 264),  // item, verb Climb
    item_row(271, 265),  // item, plural, verb Cut
    actor_row(272, 266),  // actor, talkable
    item_row(273, 267),  // a gift for actor 235, portable, plural
    room_row(274, 268).with_exits({go(DIR_S, 269)}),  // room with 275 and 278
    container_row(275, 269),  // container holding 278, verb Climb
    item_row(276, 270),  // item, verb Climb
    item_row(277, 271),  // item, verb Climb
    item_row(278, 272),  // item, portable (one handler)
    item_row(279, 272),  // item, portable (one handler)
};
