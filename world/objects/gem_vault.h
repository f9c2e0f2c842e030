// The gem_vault module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start gem_vault_objects[] = {
    // room north of 35 (S ef 2, down 71, up ef 3, N ef 4)
    room_row(66, 63).with_exits({via(DIR_S, 2), go(DIR_DOWN, 71), via(DIR_UP, 3), via(DIR_N, 4)}),
    fixed_row(67, 64),  // fixed, default 8 Climb
    fixed_row(68, 65),  // a ladder in rooms 66, 71, 191, 198, 319, 358, 479 (plural, default 8 Climb)
    fixed_row(69, 66),  // fixed, plural
    fixed_row(70, 67),  // fixed, plural
    room_row(71, 68).with_exits({go(DIR_UP, 66), via(DIR_W, 5)}),  // room with characters 72 and 73
    actor_row(72, 69),  // actor, plural
    actor_row(73, 70),  // actor, talkable, holds 74
    item_row(74, 71).with_points(5),  // item, 5 points, icon 285, wearable (held by 73)
    fixed_row(75, 72),  // fixed, plural, verb 21 Sit on
    fixed_row(76, 73),  // fixed
    room_row(77, 74).with_exits({via(DIR_E, 6)}),  // the vault
    fixed_row(78, 75),  // fixed, plural
    fixed_row(79, 76),  // fixed, plural
    container_row(80, 77),  // the strongbox, holds inside, default 4 Open
    item_row(81, 78),  // its lock, verb 59 Unlock with
    container_row(82, 79),  // box, openable, holds 83
    container_row(83, 80),  // the device, portable, icon 289, verb 49 Activate
    container_row(85, 82),  // "a sack of gems", portable, icon 286 (in 80 slot 1)
    container_row(86, 83),  // fifth pipe section, portable, icon 283 (in 80 slot 1)
    room_row(87, 84).with_exits({go(DIR_DOWN, 66)}),  // room with character 90
    item_row(88, 85),  // item, plural, held in place
    container_row(89, 86),  // drinkable container, portable, icon 287, verb 74 Drink
    actor_row(90, 87),  // character, talkable, verb 50 Wake (waking it is fatal)
    fixed_row(91, 88),  // fixed
    fixed_row(92, 89),  // fixed
};
