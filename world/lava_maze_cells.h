// The lava maze's cells as a new game starts: the program's own maze (the
// original's cells are not known), the first value of the saved block
// maze_cells that the world installs.
#pragma once

#include <array>
#include <cstdint>

#include "engine/saved_state.h"

extern const std::array<int32_t, MAZE_SIZE * MAZE_SIZE> lava_maze_cells;
