// The pipe_works module's objects: kind, handler number, starting place and
// slot, flags, icons, default verbs and verb lists of each, the rooms' exits,
// the points objects carry.
#pragma once

#include "world/object_rows.h"

inline constexpr object_start pipe_works_objects[] = {
    // the crossing (NW 25, E 4, N 35, S 11)
    room_row(3, 2).with_flags({OF_LIGHT}).with_exits({go(DIR_NW, 25), go(DIR_E, 4), go(DIR_N, 35), go(DIR_S, 11)}),
    // items 5, 6 and container 8; the east passage (exit function 0)
    room_row(4, 3).with_flags({OF_LIGHT}).with_exits({go(DIR_W, 3), via(DIR_E, 0)}),
    item_row(5, 4).with_flags({OF_ATTACHED}).at(4),                   // blocks the passage east
    item_row(6, 5).with_flags({OF_PLURAL, OF_ATTACHED, OF_MAGICAL}).at(4),  // scenery that answers heat and cold
    fixed_row(7, 6),                                                  // scenery of room 4
    container_row(8, 7).with_flags({OF_CONTAINER, OF_OPENABLE}).with_default_verb(4).at(4),  // opens once captured_ship is set
    fixed_row(9, 8),                                                  // scenery of room 4 (click region 4)
    fixed_row(10, 9),                                                 // a way through in rooms 4 and 43
    room_row(11, 10).with_flags({OF_LIGHT}).with_exits({go(DIR_N, 3), go(DIR_W, 44)}),  // the room of actor 17
    container_row(12, 11).with_flags({OF_SURFACE, OF_PROPER, OF_MAGICAL}).at(11),
    container_row(13, 12).with_flags({OF_CONTAINER, OF_ATTACHED, OF_MAGICAL}).with_icon(277).at(12),  // pipe section
    item_row(14, 13).with_flags({OF_ATTACHED, OF_MAGICAL}).with_verbs({25}).at(13, 1),
    item_row(15, 14).with_flags({OF_ATTACHED, OF_MAGICAL}).with_icon(280).with_default_verb(1).with_verbs({14}).at(12),
    item_row(16, 15).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(280).with_verbs({14}),  // nowhere
    actor_row(17, 16).with_flags({OF_PROPER, OF_TALKABLE, OF_PERSON, OF_MAGICAL}).at(11),
    fixed_row(18, 17).with_flags({OF_PLURAL}).with_verbs({14}),
    fixed_row(19, 18).with_default_verb(9),                           // ways through (shared)
    fixed_row(20, 18).with_default_verb(9),
    fixed_row(21, 18).with_default_verb(9),
    container_row(22, 19).with_flags({OF_CONTAINER, OF_MAGICAL}).with_default_verb(1).with_verbs({23}).at(11),
    item_row(23, 20).with_flags({OF_PORTABLE}).with_icon(278).at(22, 1),
    container_row(24, 21).with_flags({OF_CONTAINER, OF_PORTABLE, OF_MAGICAL}).with_icon(281).at(105),
    room_row(25, 22).with_flags({OF_LIGHT}).with_exits({go(DIR_SE, 3)}),  // the broken pipe
    container_row(26, 23).with_flags({OF_SURFACE, OF_MAGICAL}).with_verbs({21, 22}).at(25),
    actor_row(27, 24).with_flags({OF_TALKABLE, OF_PERSON, OF_MAGICAL}).with_verbs({6, 20}).at(26),
    item_row(28, 25).with_points(5).with_flags({OF_ATTACHED, OF_MAGICAL}).with_icon(275).at(27),  // pipe section
    item_row(29, 26).with_flags({OF_MAGICAL}).with_icon(265).at(25),  // put into 8 it opens the passage
    item_row(30, 27).with_verbs({19}).at(25),                          // the pipe (named by state)
    fixed_row(31, 28).with_flags({OF_PLURAL, OF_MAGICAL}),
    item_row(32, 29).with_default_verb(29).at(25),                     // the valve
    container_row(33, 30).with_flags({OF_CONTAINER}).at(25),
    item_row(34, 31).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(276).at(33, 1),  // pipe section
    room_row(35, 32).with_flags({OF_LIGHT}).with_exits({go(DIR_S, 3), via(DIR_N, 1)}),  // the guard's room
    actor_row(36, 33).with_flags({OF_TALKABLE, OF_PERSON, OF_MAGICAL}).with_verbs({50}).at(35),  // named by state
    actor_row(37, 34).with_flags({OF_PERSON, OF_MAGICAL}),             // nowhere
    fixed_row(38, 35).with_flags({OF_MAGICAL}).with_verbs({}, 1),      // room 35 adds Go to
    container_row(39, 36).with_flags({OF_SURFACE, OF_MAGICAL}).at(35),
    item_row(40, 37).with_flags({OF_MAGICAL}).at(39),
    item_row(41, 38).with_flags({OF_MAGICAL}).at(39),                  // heating it puts the guard down
    item_row(42, 39).with_flags({OF_MAGICAL}).with_verbs({}, 1).at(39),  // heating 41 adds Listen
    room_row(43, 40).with_flags({OF_LIGHT}).with_exits({go(DIR_NE, 44), go(DIR_SW, 466)}),  // the ship's landing
    room_row(44, 41).with_flags({OF_LIGHT}).with_exits({go(DIR_E, 11), go(DIR_SW, 43)}),  // the room of 49
    container_row(45, 42).with_flags({OF_CONTAINER, OF_MAGICAL}).at(44),
    fixed_row(46, 43).with_flags({OF_PLURAL, OF_MAGICAL}),
    fixed_row(47, 44).with_verbs({21, 85}),
    fixed_row(48, 45).with_flags({OF_MAGICAL}).with_verbs({21, 22}),
    actor_row(49, 46).with_flags({OF_FEMALE, OF_TALKABLE, OF_PERSON, OF_MAGICAL}).at(44),
    item_row(50, 47).with_flags({OF_ATTACHED, OF_MAGICAL}).at(53, 1),
    item_row(51, 48).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(267).with_verbs({28}).at(53),  // fill level 0..3
    container_row(52, 49).with_flags({OF_CONTAINER, OF_OPENABLE}).at(44),
    container_row(53, 50).with_flags({OF_SURFACE, OF_MAGICAL}).at(44),
    container_row(54, 51).with_flags({OF_CONTAINER, OF_PORTABLE, OF_MAGICAL}).with_icon(266).at(53, 1),
    item_row(55, 52).with_points(5).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(274),  // pipe section (nowhere)
    item_row(56, 53).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(271).with_verbs({18}).at(44),  // wearable; taking it brings 55
    item_row(57, 54).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(271).with_verbs({18}),  // wearable (nowhere); the vault scene
    room_row(58, 55).with_flags({OF_LIGHT}).with_exits({go(DIR_W, 4)}),   // the room of 59 and 60
    item_row(59, 56).with_flags({OF_SURFACE, OF_ATTACHED, OF_MAGICAL}).at(58),  // holder of 60
    item_row(61, 58).with_points(25).with_flags({OF_PORTABLE, OF_MAGICAL}).with_icon(282),  // nowhere
    fixed_row(62, 59).with_flags({OF_MAGICAL}),
    fixed_row(63, 60).with_flags({OF_MAGICAL}),
    fixed_row(64, 61).with_flags({OF_PLURAL, OF_MAGICAL}),
    fixed_row(65, 62).with_flags({OF_PLURAL, OF_MAGICAL}),
};
