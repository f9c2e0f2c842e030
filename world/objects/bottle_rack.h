// The bottle_rack module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start bottle_rack_objects[] = {
    // room (357 landing; 358 crossroads, without light flag) [handler number to come]
    room_row(357).with_exits({go(DIR_SW, 466), via(DIR_NE, 31), via(DIR_E, 32)}),
    // room (357 landing; 358 crossroads, without light flag) [handler number to come]
    room_row(358).with_exits({via(DIR_N, 33), go(DIR_S, 368), via(DIR_W, 34), via(DIR_UP, 35)}),
    item_row(359),  // the way north (surface) [handler number to come]
    item_row(360),  // item, surface (room 368) [handler number to come]
    room_row(361).with_exits({via(DIR_S, 36)}),  // the offering room [handler number to come]
    item_row(362),  // item, magical (room 361) [handler number to come]
    item_row(363).with_points(25),  // item, portable, 25 points, icon 321 [handler number to come]
    item_row(364),  // the place of the offering [handler number to come]
    item_row(365).with_points(5),  // the piece that frees 302; portable, 5 points [handler number to come]
    item_row(366),  // food handed to the player at the capture [handler number to come]
    container_row(367),  // container revealed by Unravel Illusion on 364 [handler number to come]
    room_row(368).with_exits({go(DIR_N, 358)}),  // captive room [handler number to come]
    actor_row(370),  // the player's human form (proper) [handler number to come]
    container_row(371),  // container, surface (room 368) [handler number to come]
    container_row(372),  // container (room 361) [handler number to come]
    item_row(373),  // the key, portable [handler number to come]
    actor_row(374),  // the prince (proper, talkable) [handler number to come]
    item_row(375),  // the prince's worn item, attached [handler number to come]
    item_row(376),  // second object of the same handler as 375 [handler number to come]
    fixed_row(377),  // scenery of rooms 71 and 368, plural [handler number to come]
    container_row(378),  // container, entering it is fatal [handler number to come]
    fixed_row(379),  // scenery, plural [handler number to come]
    container_row(380),  // container, surface, Sit on [handler number to come]
    fixed_row(381),  // the eastern way, default 9 Enter [handler number to come]
    fixed_row(382),  // the north-eastern way, default 11 Go to [handler number to come]
    item_row(383),  // the prince's lock, plural [handler number to come]
    item_row(384),  // the player's lock, plural [handler number to come]
    room_row(385).with_exits({go(DIR_DOWN, 358)}),  // the bottle room [handler number to come]
    container_row(386),  // the rack (open, container) [handler number to come]
    item_row(387),  // "blue bottle" (name function) [handler number to come]
    // "clear bottle" (name function); the special bottle; an item that holds things (OF_CONTAINER) [handler number to come]
    item_row(388).with_flags({OF_CONTAINER}),
    item_row(389),  // "orange bottle" (name function) [handler number to come]
    item_row(390),  // "red bottle" (name function) [handler number to come]
    item_row(391),  // "purple bottle" (name function) [handler number to come]
    item_row(392),  // "green bottle" (name function) [handler number to come]
    item_row(393),  // item (room 385) [handler number to come]
};
