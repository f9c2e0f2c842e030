// The ship_hub module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start ship_hub_objects[] = {
    fixed_row(421),  // a way onward in the mirror rooms, plural (handler in ship_hub) [handler number to come]
    // the ship (name function ship_name; automap icon 461) [handler number to come]
    room_row(466).with_exits({via(DIR_N, 53), via(DIR_NE, 53), via(DIR_E, 53), via(DIR_SE, 53), via(DIR_S, 53), via(DIR_SW, 53), via(DIR_NW, 53), via(DIR_UP, 53), via(DIR_DOWN, 53), via(DIR_W, 54)}),
    fixed_row(467),  // the ship seen from a landing place [handler number to come]
    item_row(468),  // the travel-map device [handler number to come]
    container_row(469),  // surface on which 414 rests aboard [handler number to come]
    item_row(470),  // the realm-runes object [handler number to come]
    room_row(471).with_exits({go(DIR_NE, 479), go(DIR_E, 472), go(DIR_W, 466)}),  // the hub's landing place (icon 459) [handler number to come]
    room_row(472).with_exits({go(DIR_NW, 479), go(DIR_W, 471)}),  // room where the game begins (icon 458) [handler number to come]
    item_row(473),  // item that ends the game, icon 358 [handler number to come]
    actor_row(474),  // the hub's character (proper, person, talkable) [handler number to come]
    item_row(475),  // item, icon 360 (475 realm one; 476 its copy; one handler) [handler number to come]
    item_row(476),  // item, icon 360 (475 realm one; 476 its copy; one handler) [handler number to come]
    item_row(477).with_points(5),  // item to set down in the ship, icon 361, 5 points [handler number to come]
    item_row(478),  // picture and click target of 477, attached [handler number to come]
    room_row(479).with_exits({go(DIR_SW, 471), go(DIR_SE, 472), via(DIR_N, 55)}),  // room north-east of 471 (icon 460) [handler number to come]
    fixed_row(480),  // closes the way north of 479 [handler number to come]
    fixed_row(481),  // answers in rooms 43, 66, 417, 460, 471, 479, plural [handler number to come]
};
