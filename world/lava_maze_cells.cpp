// The lava maze's cells (see lava_maze_cells.h).
//
// Index row * 10 + column, row 0 the southern edge.  Bits 0 to 3 are the
// archways (1 west, 2 east, 4 south, 8 north), bits 4 to 9 the decorations,
// bits 10 and 11 the picture set they are drawn from.
//
// The maze is a tree: every cell can be reached from the entrance (1, 4)
// along exactly one way, and the creature's hints (north, north, north,
// west, south, west, north, north, north, west, north, north, north) are the
// way to the exit cell (8, 1), whose archway north leads out to room 361.
// No other archway leads off the grid, and every archway has its partner in
// the neighbouring cell.  Every decoration appears with each picture set.
//
//     +-+-+-+-+-+-+-+-+-+-+
//  9  |. . .|. .|. . .|. .|
//     +-+ + +-+ + +-+-+ +-+
//  8  |. . .|. .|. .|. . .|      the exit: (8, 1) north
//     +-+ + + +-+ +-+ +-+-+
//  7  |. .|.|.|. . .|. . .|
//     +-+ +-+ + +-+-+ + +-+
//  6  |.|. .|. . . . .|. .|
//     + +-+ + +-+-+ +-+-+-+
//  5  |. . . .|.|. . . . .|
//     +-+-+ +-+ +-+ +-+ +-+
//  4  |. . .|. .|.|.|.|. .|
//     +-+ + + + + + + +-+ +
//  3  |. .|. .|. .|.|.|.|.|
//     +-+-+-+-+ +-+-+ + +-+
//  2  |.|.|. . .|. . . .|.|
//     + + +-+ + + + + +-+ +
//  1  |. . . .|. .|.|. . .|      the entrance: (1, 4) from room 358
//     +-+ +-+ +-+ + + + + +
//  0  |. .|. . .|.|.|.|.|.|
//     +-+-+-+-+-+-+-+-+-+-+
//      0 1 2 3 4 5 6 7 8 9
#include "world/lava_maze_cells.h"

const std::array<int32_t, MAZE_SIZE * MAZE_SIZE> lava_maze_cells = {
    0x602, 0x419, 0x822, 0x00B, 0x481, 0x908, 0x608, 0x498, 0xA28, 0x008,  // row 0
    0x48A, 0xB0F, 0x003, 0x41D, 0x82A, 0x44D, 0x48C, 0x90E, 0x007, 0x41D,  // row 1
    0x824, 0x004, 0x482, 0x907, 0x60D, 0x516, 0x837, 0x00F, 0x589, 0x914,  // row 2
    0x002, 0x419, 0x82A, 0x449, 0x48E, 0x909, 0x008, 0x41C, 0x824, 0x448,  // row 3
    0x482, 0x907, 0x60D, 0x616, 0x82D, 0x004, 0x68C, 0x924, 0x68A, 0x415,  // row 4
    0x82A, 0x443, 0x48F, 0x909, 0x004, 0x412, 0x82F, 0x443, 0x487, 0x901,  // row 5
    0x604, 0x41A, 0x865, 0x00E, 0x49B, 0x943, 0x707, 0x419, 0x82A, 0x001,  // row 6
    0x482, 0x90D, 0x008, 0x41C, 0x826, 0x44B, 0x481, 0x90E, 0x007, 0x431,  // row 7
    0x8A2, 0x00F, 0x4AD, 0x986, 0x609, 0x41E, 0x821, 0x006, 0x48B, 0x901,  // row 8
    0x002, 0x413, 0x825, 0x442, 0x485, 0x906, 0x003, 0x451, 0x926, 0x451,  // row 9
};
