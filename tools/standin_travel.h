// The stand-in pictures of the travel map and of the clock puzzle.
//
// Travel map (PIC files 75 to 78): the four maps, each a sea with an island
// and a landing mark beside every destination's label; the route overlays,
// the ship where it stands and the first-arrival pictures, placed on the
// map; and the pictures of every route, opening, arrival and scene sequence,
// small pictures that follow the way from one place to the next, each showing
// its own id.  Clock (PIC file 68): the face with its five ticks and their
// key letters, then the two sets of 50 hand pictures: the hand at each
// position, and a hub over the face's centre in a colour of its own per
// position (CLOCK_HUB_COLOUR + position), so a test can tell the position
// shown from one pixel.
#pragma once

#include "tools/pic_writer.h"

constexpr int TRAVEL_PIC_FIRST_FILE = 0x4B;   // 75: maps 19200..19203
constexpr int TRAVEL_PIC_LAST_FILE = 0x4E;    // 78: up to 20060
constexpr int CLOCK_PIC_FILE = 0x44;          // 68: 17408..17508

constexpr int CLOCK_HUB_COLOUR = 120;
constexpr int CLOCK_HUB_X = 310, CLOCK_HUB_Y = 178;   // the hub's top-left

// A destination of the stand-in maps: its map, its click region (numbered
// from 1), its landing room and its label's top-left in 640 x 480 pixels.
struct standin_map_destination {
    int map, region, room, x, y;
};
extern const standin_map_destination standin_map_destinations[7];

// The entries the files hold (0 for other files) and the picture of an id.
int standin_travel_entries(int file);
pic_picture standin_travel_picture(int id);
