// The swing_crossing module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start swing_crossing_objects[] = {
    room_row(191, 185).with_exits({via(DIR_S, 19), go(DIR_UP, 198)}),  // far end of the swing
    item_row(192, 186),  // item, portable, plural, verb Smell; second gift for 219
    fixed_row(193, 187),  // source of 192, plural, attached, default Take
    fixed_row(194, 188),  // source of 195, plural, attached, default Take
    item_row(195, 189),  // item, portable, plural, verbs Smell, Crush
    item_row(196, 190),  // what crushing 195 gives, portable, plural
    fixed_row(197, 191),  // scenery, plural
    room_row(198, 192).with_exits({go(DIR_DOWN, 191)}),  // room above 191
    actor_row(199, 193),  // a figure
    actor_row(200, 194),  // a figure, proper, talkable
    item_row(238, 232),  // the fixed transport marker, attached (room 233)
    item_row(239, 233).with_points(10),  // the movable transport marker, portable, 10 points, verb Drop
};
