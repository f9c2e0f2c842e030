// The chime_clock module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start chime_clock_objects[] = {
    room_row(280).with_exits({go(DIR_W, 304), go(DIR_N, 319), go(DIR_E, 290)}),  // room below the clock [handler number to come]
    fixed_row(281),  // way north, default 9 Enter [handler number to come]
    fixed_row(282),  // way west (290) / east (417), default 86 Go thru [handler number to come]
    fixed_row(283),  // scenery answering Open and Close, plural [handler number to come]
    fixed_row(284),  // scenery [handler number to come]
    fixed_row(285),  // scenery [handler number to come]
    fixed_row(286),  // way east, default 9 Enter [handler number to come]
    fixed_row(287),  // the clock face seen from below [handler number to come]
    container_row(288),  // the striker (magical, container) [handler number to come]
    fixed_row(289),  // scenery, magical [handler number to come]
    room_row(290).with_exits({via(DIR_UP, 26), go(DIR_W, 280)}),  // room below the mechanism [handler number to come]
    item_row(291),  // item, magical, verb Climb [handler number to come]
    container_row(292),  // the support on which 306 is hung (surface) [handler number to come]
    room_row(293).with_exits({via(DIR_DOWN, 27)}),  // mechanism room [handler number to come]
    item_row(294),  // the clock face seen from the mechanism [handler number to come]
    item_row(295),  // the hand, default 29 Turn [handler number to come]
    item_row(296),  // item (an) [handler number to come]
    item_row(297),  // the release, default 27 Pull [handler number to come]
    item_row(298),  // item; turning it turns 300 [handler number to come]
    item_row(299),  // the climbing way between 290 and 293 [handler number to come]
    item_row(300),  // the winder, default 29 Turn [handler number to come]
    container_row(301),  // container in 288 (second list), holds 302 [handler number to come]
    item_row(302),  // the piece that can be freed, attached [handler number to come]
};
