// The ship_hub module's objects: kind and handler number of each, their
// starting places, flags, default verbs, verb lists and icons, the rooms'
// exits, the points objects carry.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start ship_hub_objects[] = {
    // a way onward in the mirror rooms (its handler lives with the hub's)
    fixed_row(421, 470).with_flags({OF_PLURAL, OF_MAGICAL}).with_default_verb(3).with_verbs({51}),
    // the ship (name function ship_name; automap icon 461)
    room_row(466, 455)
        .with_flags({OF_LIGHT})
        .with_icon(461)
        .with_exits({via(DIR_N, 53), via(DIR_NE, 53), via(DIR_E, 53), via(DIR_SE, 53), via(DIR_S, 53), via(DIR_SW, 53),
                     via(DIR_NW, 53), via(DIR_UP, 53), via(DIR_DOWN, 53), via(DIR_W, 54)}),
    // the ship seen from a landing place
    fixed_row(467, 456).with_flags({OF_PROPER, OF_MAGICAL}).with_default_verb(9).with_verbs({9}),
    // the travel-map device
    item_row(468, 457).with_flags({OF_MAGICAL}).with_default_verb(55).with_verbs({55}).at(466),
    // the surface on which the pocket container 414 rests aboard
    container_row(469, 458).with_flags({OF_SURFACE}).with_default_verb(3).with_capacity(1000).at(466),
    // the realm-runes object
    item_row(470, 459).with_flags({OF_MAGICAL}).with_default_verb(55).with_verbs({55}).at(466),
    // the hub's landing place
    room_row(471, 460).with_flags({OF_LIGHT}).with_icon(459).with_exits({go(DIR_NE, 479), go(DIR_E, 472), go(DIR_W, 466)}),
    // the room where the game begins
    room_row(472, 461).with_flags({OF_LIGHT}).with_icon(458).with_exits({go(DIR_NW, 479), go(DIR_W, 471)}),
    // the item that ends the game
    item_row(473, 462).with_flags({OF_MAGICAL, OF_ATTACHED}).with_icon(358).with_default_verb(3).at(472),
    // the hub's character
    actor_row(474, 463)
        .with_flags({OF_PROPER, OF_MAGICAL, OF_PERSON, OF_TALKABLE})
        .with_default_verb(6)
        .with_verbs({6})
        .with_capacity(1000, 50)
        .at(472),
    // 475 stands for the first realm; 476 is its second copy (one handler)
    item_row(475, 464).with_flags({OF_MAGICAL, OF_PORTABLE}).with_icon(360).with_default_verb(3),
    item_row(476, 464).with_flags({OF_MAGICAL, OF_PORTABLE}).with_icon(360).with_default_verb(3),
    // the item to set down in the ship
    item_row(477, 465).with_flags({OF_MAGICAL, OF_PORTABLE}).with_icon(361).with_default_verb(3).with_points(5).at(472),
    // the picture and click target of 477 until it is taken
    item_row(478, 466).with_flags({OF_MAGICAL, OF_ATTACHED}).with_icon(361).with_default_verb(1).at(472),
    // the room north-east of 471; its way north opens with 480
    room_row(479, 467).with_flags({OF_LIGHT}).with_icon(460).with_exits({go(DIR_SW, 471), go(DIR_SE, 472), via(DIR_N, 55)}),
    // closes the way north of room 479 (Go to is added in room 471)
    fixed_row(480, 468).with_default_verb(3).with_verbs({}, 1),
    // answers in rooms 43, 66, 417, 460, 471 and 479
    fixed_row(481, 469).with_flags({OF_PLURAL}).with_default_verb(3).with_verbs({8}),
};
