// The pail_well module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start pail_well_objects[] = {
    room_row(303, 296).with_exits({go(DIR_NE, 304), go(DIR_SW, 466)}),  // room (303 realm three landing; 304 the well)
    room_row(304, 297).with_exits({go(DIR_N, 312), go(DIR_E, 280), go(DIR_SW, 303)}),  // room (303 realm three landing; 304 the well)
    actor_row(305, 298),  // the wanderer, talkable, icon 378
    container_row(306, 299).with_points(5),  // the pail, portable, 5 points; name function
    fixed_row(307, 300),  // fixed, plural
    fixed_row(308, 301),  // fixed, default verb Go to
    fixed_row(309, 302),  // the well
    item_row(310, 303),  // item (room 304)
    item_row(311, 304),  // item, default verb Enter
    room_row(312, 305).with_exits({go(DIR_S, 304), via(DIR_N, 28)}),  // room of the snake
    item_row(313, 306),  // the way north with its symbols
    item_row(314, 307),  // the snake, verbs Attack, Pet
    item_row(315, 308),  // the rocks, portable, plural
    room_row(316, 309).with_exits({go(DIR_S, 312)}),  // room of actor 317
    actor_row(317, 310),  // actor, talkable, icon 377; joins the party
};
