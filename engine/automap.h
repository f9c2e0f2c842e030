// The automap: in view mode 1 the room view shows a map of the rooms around
// the player instead of the room picture.  The current room sits in the
// middle, framed in yellow; every visited room that can be reached from it
// through exits is drawn as its panel icon, with corridors between
// neighbours and small wedges for the ways up and down; rooms not yet
// visited are left out, but the corridor toward them is drawn.  Inside the
// maze (room 482) the cells take the place of rooms, through the maze's own
// cursor (engine/maze.h).
//
// The map is drawn again from its background only when the player's room (or
// maze cell) or the exits of the current room change; a click on the map
// walks in the direction of the click.
#pragma once

#include <cstdint>

// The map's geometry: the current room's box is centred in the view, each
// box is 48 x 48 pixels and one step of a direction moves the centre 60
// pixels.
constexpr int MAP_CENTRE_X = 366, MAP_CENTRE_Y = 156;
constexpr int MAP_STEP = 60;
constexpr int MAP_BOX_HALF = 24;
constexpr int MAP_STACK_SIZE = 64;
// The walk enters at most this many rooms for one drawing: the walk follows
// every path through the visited rooms, and a map with many loops (or a
// damaged saved maze with every archway open) would otherwise take for ever.
constexpr int MAP_WALK_LIMIT = 4096;
constexpr int MAP_BACKGROUND_PALETTE = 382;   // the picture whose palette the map shows

struct map_frame {
    int16_t room;
    int16_t maze_cell;
    int16_t x, y;          // the room's centre
    int16_t exits_left;
    int16_t exit_index;    // the next exit of the room to look at
};

extern int32_t map_room;                 // the room drawn; -1 draws at the next chance
extern int32_t map_maze_cell;            // the maze cell drawn
extern int32_t map_exit_rooms[10];       // the current room's exits, one per direction
extern map_frame map_stack[MAP_STACK_SIZE];
extern int32_t map_stack_count;
extern int32_t map_depth;
extern int32_t map_rooms_entered;        // rooms the last walk entered

// Called by the screen redraw in view mode 1.
void draw_map();
// The next draw_map draws the map afresh.
void invalidate_map();
// The index of the direction of a click at (x, y) on the map (index i stands
// for direction i + 1), or -1 for a click on the centre box with no way up
// or down there.
int map_click(int x, int y);

// Redraws the view from the background picture into the off-screen page
// (allocated when absent; on the screen when it cannot be) and takes the
// map's palette.
void load_map_background();
// The link between two rooms in steps: x in the low byte, y in the high byte.
int map_link_length(int a, int b);
// The corridor from the box centred at (x, y) toward its neighbour one step
// (dx, dy) away, over lx and ly steps.
void draw_map_link(int x, int y, int dx, int dy, int lx, int ly);
// The walk from `room` with its box centred at (x, y).
void draw_map_rooms(int room, int x, int y);

// Puts the map behind the screen redraw and the view's clicks (start-up).
void install_automap_handlers();
