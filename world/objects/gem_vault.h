// The gem_vault module's objects: kind and handler number, place, flags,
// icon, default verb, verb list and points of each, and the rooms' exits.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start gem_vault_objects[] = {
    // room north of 35 (S ef 2, down 71, up ef 3, N ef 4)
    room_row(66, 63).with_flags({OF_LIGHT}).with_exits({via(DIR_S, 2), go(DIR_DOWN, 71), via(DIR_UP, 3), via(DIR_N, 4)}),
    fixed_row(67, 64).with_default_verb(8),  // fixed, default 8 Climb
    fixed_row(68, 65).with_flags({OF_PLURAL}).with_default_verb(8),  // a ladder in rooms 66, 71, 191, 198, 319, 358, 479 (plural, default 8 Climb)
    fixed_row(69, 66).with_flags({OF_PLURAL, OF_MAGICAL}),  // fixed, plural
    fixed_row(70, 67).with_flags({OF_PLURAL, OF_MAGICAL}),  // fixed, plural
    room_row(71, 68).with_flags({OF_LIGHT}).with_exits({go(DIR_UP, 66), via(DIR_W, 5)}),  // room with characters 72 and 73
    actor_row(72, 69).with_flags({OF_PLURAL, OF_MAGICAL}).at(71),  // actor, plural
    actor_row(73, 70).with_flags({OF_TALKABLE, OF_PERSON, OF_MAGICAL}).at(71),  // actor, talkable, holds 74
    item_row(74, 71).with_points(5).with_icon(285).with_flags({OF_PORTABLE}).with_verbs({18}).at(73),  // item, 5 points, icon 285, wearable (held by 73)
    fixed_row(75, 72).with_flags({OF_PLURAL}).with_verbs({21}),  // fixed, plural, verb 21 Sit on
    fixed_row(76, 73),  // fixed
    room_row(77, 74).with_flags({OF_LIGHT}).with_exits({via(DIR_E, 6)}),  // the vault
    fixed_row(78, 75).with_flags({OF_PLURAL}),  // fixed, plural
    fixed_row(79, 76).with_flags({OF_PLURAL, OF_MAGICAL}),  // fixed, plural
    container_row(80, 77).with_flags({OF_CONTAINER, OF_MAGICAL}).with_default_verb(4).with_capacity(100).at(77),  // the strongbox, holds inside, default 4 Open
    item_row(81, 78).with_flags({OF_MAGICAL}).with_verbs({59}).at(77),  // its lock, verb 59 Unlock with
    container_row(82, 79).with_flags({OF_CONTAINER, OF_OPENABLE}).with_capacity(100).at(77),  // box, openable, holds 83
    container_row(83, 80).with_flags({OF_PORTABLE, OF_CONTAINER, OF_MAGICAL}).with_icon(289).with_capacity(100).with_verbs({49}, 1).at(82, 1),  // the device, portable, icon 289, verb 49 Activate
    container_row(85, 82).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(286).at(80, 1),  // "a sack of gems", portable, icon 286 (in 80 slot 1)
    container_row(86, 83).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(283).at(80, 1),  // fifth pipe section, portable, icon 283 (in 80 slot 1)
    room_row(87, 84).with_flags({OF_LIGHT}).with_exits({go(DIR_DOWN, 66)}),  // room with character 90
    item_row(88, 85).with_flags({OF_PLURAL, OF_ATTACHED, OF_MAGICAL}).at(87),  // item, plural, held in place
    container_row(89, 86).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(287).with_verbs({74}).at(87),  // drinkable container, portable, icon 287, verb 74 Drink
    actor_row(90, 87).with_flags({OF_TALKABLE, OF_MAGICAL}).with_verbs({50}).at(87),  // character, talkable, verb 50 Wake (waking it is fatal)
    fixed_row(91, 88),  // fixed
    fixed_row(92, 89),  // fixed
};
