// The hub_outskirts module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start hub_outskirts_objects[] = {
    room_row(435).with_exits({via(DIR_S, 45)}),  // room of the watcher [handler number to come]
    actor_row(436),  // the watcher (proper) [handler number to come]
    room_row(437).with_exits({via(DIR_N, 46), via(DIR_S, 47)}),  // room of the danger [handler number to come]
    item_row(438),  // the danger of room 437 [handler number to come]
    item_row(439),  // item (room 440) [handler number to come]
    room_row(440).with_exits({via(DIR_N, 48), go(DIR_SE, 445)}),  // room with three characters [handler number to come]
    fixed_row(441),  // fixed, plural, Enter [handler number to come]
    actor_row(442),  // character, talkable [handler number to come]
    actor_row(443),  // character, talkable [handler number to come]
    actor_row(444),  // character, talkable, icon 380; joins the party [handler number to come]
};
