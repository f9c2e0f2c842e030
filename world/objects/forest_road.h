// The forest_road module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start forest_road_objects[] = {
    room_row(445).with_exits({via(DIR_NW, 49), via(DIR_E, 50), go(DIR_SW, 460)}),  // room on the road [handler number to come]
    actor_row(446),  // the pursuer (plural) [handler number to come]
    fixed_row(447),  // Enter goes east [handler number to come]
    fixed_row(448),  // stands for 453 lying on 454, attached [handler number to come]
    fixed_row(449),  // fixed, plural (rooms 398 and 452) [handler number to come]
    fixed_row(450),  // fixed, plural, Sit on [handler number to come]
    fixed_row(451),  // fixed [handler number to come]
    room_row(452).with_exits({go(DIR_W, 445)}),  // room east of 445 [handler number to come]
    item_row(453),  // item, icon 362; goes into device 83 [handler number to come]
    container_row(454),  // container, plural, surface [handler number to come]
    item_row(455),  // item, icon 363 [handler number to come]
    item_row(456),  // item, icon 364 (456 needed by 78 Shoot) [handler number to come]
    item_row(457),  // item, icon 364 (456 needed by 78 Shoot) [handler number to come]
    item_row(458),  // item, icon 371 [handler number to come]
    item_row(459),  // item (room 452) [handler number to come]
    room_row(460).with_exits({via(DIR_S, 51), go(DIR_NE, 445)}),  // room (460 before the forest; 461 inside it) [handler number to come]
    room_row(461).with_exits({via(DIR_N, 52), go(DIR_S, 479)}),  // room (460 before the forest; 461 inside it) [handler number to come]
    fixed_row(462),  // parts of the forest that can be shot at [handler number to come]
    fixed_row(463),  // parts of the forest that can be shot at [handler number to come]
    item_row(464),  // the forest [handler number to come]
    container_row(465),  // holds what the forest has caught (attached, surface, container) [handler number to come]
};
