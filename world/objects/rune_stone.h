// The rune_stone module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start rune_stone_objects[] = {
    room_row(394).with_exits({via(DIR_N, 37), go(DIR_W, 401), go(DIR_SW, 466)}),  // realm four landing room [handler number to come]
    fixed_row(395),  // the way north [handler number to come]
    fixed_row(396),  // fixed, plural, Sit on [handler number to come]
    fixed_row(397),  // water that refills bottle 388 [handler number to come]
    room_row(398).with_exits({go(DIR_S, 394)}),  // guarded room where 399 lies [handler number to come]
    item_row(399),  // guarded item, plural, portable, icon 356 [handler number to come]
    item_row(400),  // item whose state follows 399, icon 320 [handler number to come]
    room_row(401).with_exits({via(DIR_E, 38), via(DIR_W, 39)}),  // the cave [handler number to come]
    fixed_row(402),  // fixed, magical [handler number to come]
    fixed_row(403),  // stalactites [handler number to come]
    fixed_row(404),  // stalagmites [handler number to come]
    fixed_row(405),  // way west [handler number to come]
    fixed_row(406),  // way east [handler number to come]
    container_row(407),  // the stand, surface, icon 326 [handler number to come]
    container_row(408),  // container, surface (room 411) [handler number to come]
    container_row(409),  // the wall [handler number to come]
    item_row(410),  // the wall's rune place [handler number to come]
    room_row(411).with_exits({go(DIR_E, 401), via(DIR_DOWN, 40)}),  // the stone's room [handler number to come]
    item_row(412),  // item, portable, icon 348 [handler number to come]
    item_row(413),  // the rune-covered stone, attached [handler number to come]
    container_row(414),  // the pocket container, surface, portable, icon 357 [handler number to come]
    actor_row(415),  // character (proper, talkable) [handler number to come]
    actor_row(416),  // character (plural, talkable) [handler number to come]
    room_row(417).with_exits({via(DIR_E, 41)}),  // the pocket room [handler number to come]
};
