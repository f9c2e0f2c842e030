// The lava_maze module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start lava_maze_objects[] = {
    actor_row(369),  // the creature (starts in room 368) [handler number to come]
    // the maze (one room of 10 x 10 cells) [handler number to come]
    room_row(482).with_exits({via(DIR_N, 56), via(DIR_S, 56), via(DIR_E, 56), via(DIR_W, 56)}),
    item_row(483),  // guidance object, icon 347 [handler number to come]
    item_row(484),  // guidance object, icon 347 [handler number to come]
    item_row(485),  // archway (485 east, 486 north, 487 west) [handler number to come]
    item_row(486),  // archway (485 east, 486 north, 487 west) [handler number to come]
    item_row(487),  // archway (485 east, 486 north, 487 west) [handler number to come]
};
