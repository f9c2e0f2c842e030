// The mirror_double module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start mirror_double_objects[] = {
    room_row(418).with_exits({go(DIR_N, 426)}),  // room 418 [handler number to come]
    container_row(419),  // container, Get on [handler number to come]
    fixed_row(420),  // fixed [handler number to come]
    container_row(422),  // the focus lens [handler number to come]
    container_row(423),  // receptacle (room 432) [handler number to come]
    container_row(424),  // receptacle (room 432) [handler number to come]
    container_row(425),  // receptacle (room 432) [handler number to come]
    room_row(426).with_exits({via(DIR_N, 42), go(DIR_S, 418)}),  // the double's room [handler number to come]
    actor_row(427),  // the double (talkable; name function) [handler number to come]
    item_row(428),  // item (an, magical) [handler number to come]
    room_row(429).with_exits({via(DIR_N, 43), go(DIR_S, 426)}),  // room of the growth [handler number to come]
    item_row(430),  // the overgrown thing [handler number to come]
    room_row(431).with_exits({go(DIR_S, 429), go(DIR_N, 432), go(DIR_UP, 432)}),  // room of the voiced scene [handler number to come]
    room_row(432).with_exits({via(DIR_DOWN, 44)}),  // the elemental chamber [handler number to come]
    item_row(433),  // the double's copy of object 104, icon 290 [handler number to come]
    item_row(434),  // the tool that cuts the growth, icon 291 [handler number to come]
};
