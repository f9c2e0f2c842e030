// The song_rooms module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start song_rooms_objects[] = {
    room_row(319, 312).with_exits({go(DIR_UP, 325), go(DIR_S, 280), via(DIR_E, 29)}),  // room guarded by actor 320
    actor_row(320, 313),  // the guard, talkable
    item_row(321, 314),  // item (room 319)
    item_row(322, 315),  // item (room 319)
    item_row(323, 316),  // item (room 319)
    item_row(324, 317),  // a lock, verb Unlock
    room_row(325, 318).with_exits({go(DIR_DOWN, 319)}),  // the singer's room
    actor_row(326, 319),  // the singer, female, talkable, icon 376
    item_row(327, 320),  // the song book (book 5), portable, default Read
    container_row(328, 321),  // her seat, surface, verb Sit on
    container_row(329, 322),  // surface holding 330
    item_row(330, 323),  // a gift for the guard, portable
    container_row(331, 324),  // container (room 325)
    room_row(332, 325).with_exits({go(DIR_W, 319)}),  // the study
    container_row(333, 326),  // the stand of book 7, surface
    container_row(334, 327),  // surface, verb Search
    item_row(335, 328),  // book 7 of the reader, portable (one handler)
    item_row(336, 328),  // book 7 of the reader, portable (one handler)
    fixed_row(337, 329),  // fixed
};
