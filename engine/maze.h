// The grid maze of room 482: one room that stands for a 10 x 10 grid of
// cells, each with archways to some of its four neighbours (the cells
// themselves, which cells the player has visited and the player's own cell
// are saved blocks, engine/saved_state.h).
//
// The automap cannot draw the maze from the exit table, so this unit keeps a
// cursor over the grid of its own, apart from the player's cell: the map
// sets it to where the player stands or to an entrance, asks where a step
// leads and which map picture shows a cell, and steps it.  Every call does
// nothing (or answers 0) unless the cursor was set for room 482.
//
// Rows count from the south edge (row 0) to the north edge (row 9).  Every
// cell the cursor or a caller names is kept inside the grid: a cell number
// or a player's cell outside it (from a damaged saved game, say) is never
// used to read the cells, and a step that would leave the grid does not move
// the cursor.
#pragma once

#include <cstdint>

constexpr int MAZE_ROOM = 482;
constexpr int MAZE_SOUTH_ROOM = 358;   // the way in from the south: cell (1, 4)
constexpr int MAZE_NORTH_ROOM = 361;   // the way out to the north: cell (8, 1)
constexpr int MAZE_ENTRANCE_ROW = 1, MAZE_ENTRANCE_COLUMN = 4;
constexpr int MAZE_EXIT_ROW = 8, MAZE_EXIT_COLUMN = 1;

// A cell's archway bits (the other bits choose its decorations).
constexpr int32_t MAZE_WEST = 1, MAZE_EAST = 2, MAZE_SOUTH = 4, MAZE_NORTH = 8;

// The cursor.
extern int16_t maze_cursor_room;
extern int32_t maze_cursor_row, maze_cursor_column;

// What maze_exit tells of the neighbouring cell when it lies inside the grid.
struct maze_neighbour {
    int32_t cell = -1;     // row * 10 + column
    int32_t visited = 0;   // the player has stood there
};

// Sets the cursor for `room`; from 358 it goes to the entrance cell, from
// 361 to the exit cell, from 0 to the player's cell (cut to the grid), from
// anywhere else it stays.  The cursor's cell number, or 0 when room is not
// the maze.
int maze_enter(int room, int from);
// The cursor's cell number (row * 10 + column).
int maze_cell();
// The automap's picture of the cursor's cell: by its north, east and west
// archways (the exit cell has a picture of its own); 0 when none fits.
int maze_cell_picture();
// Where a step from the cursor's cell in `direction` (north 1, east 3,
// south 5, west 7) leads: 358 south from the entrance cell, 361 north from
// the exit cell, 482 through an archway, else 0.  When the neighbouring cell
// lies inside the grid, *result (may be null) receives it.
int maze_exit(int direction, maze_neighbour* result);
// Moves the cursor one cell in `direction` (not off the grid).
void maze_step(int direction);
// Puts the cursor on `cell` (row * 10 + column); a number outside 0..99 is
// ignored.
void set_maze_cell(int cell);

// Bounded reads of the saved maze: a cell's bits and whether the player has
// visited it, 0 for any place outside the grid.
int32_t maze_cell_bits(int row, int column);
int maze_cell_visited(int row, int column);

// ---- the player's own cell ------------------------------------------------------------------
//
// What the lava maze's room and exit function read and do with the player's
// cell (maze_row, maze_column), kept inside the grid like the cursor: a
// player's cell outside it (a damaged saved game) has no archways and is
// never written through.

// Puts the player on the cell a way in leads to: from 358 the entrance cell,
// from 361 the exit cell; 0 (nothing changed) from anywhere else.
int maze_player_enter(int from);
// The bits of the player's cell (0 outside the grid).
int32_t maze_player_bits();
// The player stands on the entrance cell (1, 4), or on the exit cell (8, 1).
int maze_player_at_entrance();
int maze_player_at_exit();
// Flags the player's cell visited (nothing outside the grid).
void maze_mark_visited();
// Moves the player one cell in `direction` (north 1, east 3, south 5,
// west 7) through an archway of the cell to a neighbour inside the grid and
// flags that cell visited: 1 then, else 0 with nothing changed (no archway,
// an archway off the grid, another direction).
int maze_player_step(int direction);
