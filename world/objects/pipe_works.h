// The pipe_works module's objects: kind and handler number of each, the rooms'
// exits, the points objects carry.  Starting places, flags, default verbs,
// verb lists and icons come with the module itself.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start pipe_works_objects[] = {
    room_row(3, 2).with_exits({go(DIR_NW, 25), go(DIR_E, 4), go(DIR_N, 35), go(DIR_S, 11)}),  // crossing room (NW 25, E 4, N 35, S 11)
    room_row(4, 3).with_exits({go(DIR_W, 3), via(DIR_E, 0)}),  // room with items 5, 6 and container 8; east passage (exit function 0)
    item_row(5, 4),  // blocks the passage east; removed when it opens
    item_row(6, 5),  // scenery that answers heat and cold (plural)
    fixed_row(7, 6),  // scenery of room 4
    container_row(8, 7),  // container, holds inside; opens and closes only once captured_ship is set
    fixed_row(9, 8),  // scenery of room 4 (click region 4)
    fixed_row(10, 9),  // a way through between rooms 4 and 43
    room_row(11, 10).with_exits({go(DIR_N, 3), go(DIR_W, 44)}),  // room of actor 17
    container_row(12, 11),  // container, surface, proper
    container_row(13, 12),  // pipe section, held in place, icon 277
    item_row(14, 13),  // item held in place, verb 25 Put out (in 13)
    item_row(15, 14),  // item held in place, icon 280, default Take, verb 14 Read
    item_row(16, 15),  // item, icon 280, verb 14 Read (nowhere)
    actor_row(17, 16),  // character of room 11 (proper, talkable)
    fixed_row(18, 17),  // fixed, plural, verb 14 Read
    fixed_row(19, 18),  // way through (default 9 Enter), shared scenery
    fixed_row(20, 18),  // way through (default 9 Enter), shared scenery
    fixed_row(21, 18),  // way through (default 9 Enter), shared scenery
    container_row(22, 19),  // container, holds inside, default Take, verb 23 Push
    item_row(23, 20),  // item, portable, icon 278 (in 22)
    container_row(24, 21),  // container, portable, icon 281 (starts in room 105)
    room_row(25, 22).with_exits({go(DIR_SE, 3)}),  // the broken pipe room
    container_row(26, 23),  // container, surface, verbs 21 Sit on, 22 Kick
    actor_row(27, 24),  // actor on 26, talkable, verbs 6 Talk to, 20 Listen
    item_row(28, 25).with_points(5),  // pipe section, held in place, 5 points, icon 275 (held by 27)
    item_row(29, 26),  // item (portable by its handler); put into 8 it opens the passage
    item_row(30, 27),  // the pipe; name function: "fixed pipe" / "broken pipe"; verb 19 Fix with
    fixed_row(31, 28),  // fixed, plural
    item_row(32, 29),  // the valve, default 29 Turn
    container_row(33, 30),  // container, holds inside
    item_row(34, 31),  // pipe section, portable, icon 276 (in 33)
    room_row(35, 32).with_exits({go(DIR_S, 3), via(DIR_N, 1)}),  // the guard's room
    actor_row(36, 33),  // the guard; name function: "frantic dwarf" / "sleeping dwarf"; talkable, verb 50 Wake
    actor_row(37, 34),  // actor (nowhere)
    fixed_row(38, 35),  // fixed scenery
    container_row(39, 36),  // container, surface (holds 40, 41, 42)
    item_row(40, 37),  // item on 39 (41: heating it puts the guard down)
    item_row(41, 38),  // item on 39 (41: heating it puts the guard down)
    item_row(42, 39),  // item on 39 (41: heating it puts the guard down)
    room_row(43, 40).with_exits({go(DIR_NE, 44), go(DIR_SW, 466)}),  // landing place of the ship in realm one
    room_row(44, 41).with_exits({go(DIR_E, 11), go(DIR_SW, 43)}),  // room of character 49
    container_row(45, 42),  // container, scenery
    fixed_row(46, 43),  // scenery of room 44 with voiced answers (plural)
    fixed_row(47, 44),  // scenery of rooms 44 and 87, verbs 21 Sit on, 85 Make
    fixed_row(48, 45),  // scenery of rooms 44 and 35, verbs 21 Sit on, 22 Kick
    actor_row(49, 46),  // the character of room 44 (female, talkable)
    item_row(50, 47),  // item held in place (53 slot 1)
    item_row(51, 48),  // item, verb 28 Eat; fill level 0 to 3 (icons 267-270)
    container_row(52, 49),  // container, openable, scenery
    container_row(53, 50),  // container, surface; holds 51, 54 and 50
    container_row(54, 51),  // container, portable; poured into 51
    item_row(55, 52).with_points(5),  // pipe section, 5 points (nowhere)
    item_row(56, 53),  // item, wearable; taking it brings 55
    item_row(57, 54),  // item, wearable (nowhere); starts the vault scene
    room_row(58, 55).with_exits({go(DIR_W, 4)}),  // room with 59 and 60
    item_row(59, 56),  // item, surface; holder of 60
    item_row(61, 58).with_points(25),  // item, 25 points (nowhere)
    fixed_row(62, 59),  // scenery of room 58
    fixed_row(63, 60),  // scenery of room 58
    fixed_row(64, 61),  // fixed, plural, shared scenery
    fixed_row(65, 62),  // fixed, plural, shared scenery
};
