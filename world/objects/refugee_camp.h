// The refugee_camp module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start refugee_camp_objects[] = {
    fixed_row(318),  // shelter answered in rooms 316 and 339, plural [handler number to come]
    room_row(338).with_exits({go(DIR_E, 339), go(DIR_SW, 466)}),  // room (338 landing; 339 the camp) [handler number to come]
    room_row(339).with_exits({go(DIR_W, 338), via(DIR_E, 30)}),  // room (338 landing; 339 the camp) [handler number to come]
    actor_row(340),  // the refugee group (plural, magical) [handler number to come]
    actor_row(341),  // the group's speaker (proper, magical, talkable) [handler number to come]
    item_row(342).at(472),  // book 8 (starts in room 472), magical, attached [handler number to come]
    item_row(343),  // second copy of book 8 (nowhere) [handler number to come]
    fixed_row(344),  // way east, default 9 Enter [handler number to come]
    fixed_row(345),  // scenery [handler number to come]
    fixed_row(346),  // scenery that points to 347 [handler number to come]
    item_row(347),  // way east that comes into 339 with the reward [handler number to come]
    item_row(348),  // gift of the group (icons 333-336) [handler number to come]
    item_row(349),  // gift of the group (icons 333-336) [handler number to come]
    item_row(350),  // gift of the group (icons 333-336) [handler number to come]
    item_row(351),  // gift of the group (icons 333-336) [handler number to come]
    room_row(352).with_exits({go(DIR_W, 339)}),  // the back room [handler number to come]
    item_row(353),  // item (some, plural, magical) [handler number to come]
    item_row(354),  // the wearable item, icon 330 [handler number to come]
    item_row(355),  // book 6, icon 331 [handler number to come]
    item_row(356),  // second copy of book 6 (nowhere) [handler number to come]
};
