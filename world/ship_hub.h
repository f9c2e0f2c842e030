// The ship and the hub: the flying ship that carries the player between the
// hub and the four realms (room 466 with its travel-map device 468, its
// surface 469 and the realm-runes object 470, the ship seen from outside
// 467), the rune transfers that attune the realms, the flights, and the
// three hub rooms around the ship's landing place (471, 472 where the game
// begins, 479) with the hub's character 474 and the end of the game.
#pragma once

#include "world/common.h"

extern const area_module ship_hub_area;

// The ship's landing places and the realm (1..4, the hub 5) each lies in.
struct landing_row {
    int16_t room;
    int8_t realm;
};
inline constexpr landing_row landing_rooms[] = {
    {43, 1}, {93, 1}, {201, 2}, {251, 2}, {303, 3}, {338, 3}, {357, 3}, {394, 4}, {471, 5},
};
// The realm of a landing room; 0 for a room that is none (a saved game can
// hold any ship_landing_room).
int landing_realm(int room);

// 1 and 5, 2 and 6, 3 and 7, 4 and 8, 9 and 10 are opposites; 0 otherwise.
int opposite_direction(int direction);

// The flight of the ship from where it stands: from a realm back to the
// hub, or from the hub on to the next realm.  Handled (1) on every path.
// "Use 470" runs it, and "Use 413" in the ship once 470 has left it.
int ship_flight();

// The realm-travel scene of realm 1..5: the realm's still picture and its
// FLI file full-screen, then the main screen again.
void play_realm_travel(int realm);
// Copies a 320 x 200 frame store to the screen, the cursor kept off it.
void blit_travel_frame(const struct flic_screen* store);
