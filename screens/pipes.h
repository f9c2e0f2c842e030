// The pipe puzzle: the broken pipe of the first realm is mended by laying the
// five pipe sections the player has collected on a grid between two fixed
// pipe ends.  A full screen in 320 x 200: the player picks a section up,
// carries it, turns it a quarter turn either way or turns it over, and puts
// it down on free cells.  The pipes are connected when one unbroken run of
// openings leads from the left pipe end to the right one.
//
// The board: cells of 19 x 16 pixels, cell (column c, row r) at (19c, 16r);
// sections lie in columns 1..14 and rows 1..10.  The two pipe ends are drawn
// beside the board and take no cells, so the run's first and last cells stay
// free for the sections.
#pragma once

#include <cstdint>

#include "system/graphics/picture.h"
#include "system/input/region.h"

constexpr int PIPE_CELL_WIDTH = 19, PIPE_CELL_HEIGHT = 16;
constexpr int PIPE_COLUMNS = 14, PIPE_ROWS = 10;   // the board: columns 1..14, rows 1..10
constexpr int PIPE_SHAPE_COUNT = 14;
constexpr int PIPE_SECTION_COUNT = 5;
constexpr int PIPE_ORIENTATIONS = 8;   // 0..3 the quarter turns, 4..7 the same turned over

// The closed sides of a cell of a shape (0: the shape does not cover it).
constexpr uint8_t PIPE_WALL_UP = 1, PIPE_WALL_RIGHT = 2, PIPE_WALL_DOWN = 4, PIPE_WALL_LEFT = 8;

// One orientation of a piece.  Its picture is 15875 + the shape's number.
struct pipe_shape {
    int32_t width, height;          // in cells
    uint8_t walls[16];              // 4 x 4, row by row; only width x height used
    int32_t point_count;            // of the outline
    int32_t flip_first, flip_count; // the turning-over pictures (-1: none)
    int32_t turn_first, turn_count; // the quarter-turn pictures
    region_point outline[8];        // the click polygon, relative to the corner
};
extern const pipe_shape pipe_shapes[PIPE_SHAPE_COUNT];

// What a section starts from at every opening.
struct pipe_section_start {
    int object;                      // shown only while the player carries it
    int column, row;                 // the start cell
    int shapes[PIPE_ORIENTATIONS];   // shape of each orientation
    int orientation;
    int handedness;                  // 1, -1, 0 or 2; turning over reverses the sign
};
extern const pipe_section_start pipe_section_starts[PIPE_SECTION_COUNT];

// A section while the screen is open.
struct pipe_section {
    int32_t column, row;   // the cell of its top-left corner
    int32_t orientation;   // 0..7
    int32_t handedness;
    int32_t region;        // its click region; -1 while it is not on the board
    image_record under;    // the screen under it while it is carried
};
extern pipe_section pipe_sections[PIPE_SECTION_COUNT];

// The cells taken (by the buttons and by the sections on the board): bit
// c - 1 of entry r - 1 is cell (c, r).
extern uint16_t pipe_occupancy[PIPE_ROWS];

// The shape a section shows in its orientation.
int pipe_section_shape(int section);

// 1 when all five sections lie on the board and a walk from cell (2,6),
// entered from the left, reaches cell (14,6) through open sides.
int pipes_connected();

// The puzzle: 1 when the pipes were connected (at once 1 when pipe_fixed is
// set already, whatever happens on the screen), else 0.  The caller stores
// the result in pipe_fixed.
int run_pipe_puzzle();
