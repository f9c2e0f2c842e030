// The travel map: the ship carries the player between landing places.
//
// Each of the first three realms has a map, shown full-screen in 640 x 480,
// on which the landing places the player has discovered are click targets.
// The discovered destinations are the saved route_flags; the ship stands at
// ship_landing_room (the ship's handler keeps it).  One call serves four
// purposes by mode:
//   TRAVEL_CHOOSE         the player picks a destination; the ship's route
//                         there plays and the landing room is the answer
//   TRAVEL_OPEN_ROUTE     route flag `argument` is set and, for two of them,
//                         an animation draws the new route
//   TRAVEL_FIRST_ARRIVAL  the realm's narrations and its arrival animation;
//                         the realm's first destinations open
//   TRAVEL_SCENE          scripted scenes by `argument` (0, 2 and 7)
#pragma once

#include "system/text/textfile.h"

constexpr int TRAVEL_MAP_COUNT = 5;   // maps 1..5; map 5 has no picture

enum travel_mode { TRAVEL_CHOOSE = 1, TRAVEL_OPEN_ROUTE = 2, TRAVEL_FIRST_ARRIVAL = 3, TRAVEL_SCENE = 4 };

// Shows map 1..5 in the mode (above): in TRAVEL_CHOOSE the landing room
// chosen, -1 when nothing was chosen; -1 in every other mode.  Sends message
// 24 to the current room first and ends with the main screen redrawn.  A map
// or a mode out of range shows nothing; a route flag out of range is not set.
int run_travel_map(int map, int mode, int argument);

// A narration box centred on the open map: the text in a framed box until
// the player presses a key or clicks.  Voice and music events that arrive
// meanwhile play (a voice posted just before plays while the box is open);
// every other queued event stays queued.
void show_map_narration(text_ref text);
