// The grid maze's cursor: entering, the map pictures, the steps and where
// they lead, and the limits of the grid.
#include "engine/maze.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/objects.h"
#include "engine/saved_state.h"

namespace {

struct maze : ::testing::Test {
    maze() {
        std::fill(std::begin(maze_cells), std::end(maze_cells), 0);
        std::fill(std::begin(maze_visited), std::end(maze_visited), 0);
        maze_row = maze_column = 0;
        maze_cursor_room = 0;
        maze_cursor_row = maze_cursor_column = 0;
    }
    static void cell(int row, int column, int32_t bits) { maze_cells[row * MAZE_SIZE + column] = bits; }
};

}  // namespace

TEST_F(maze, WithTheCursorSetForAnotherRoomEveryCallAnswersZeroAndChangesNothing) {
    cell(3, 3, MAZE_NORTH | MAZE_EAST);
    maze_cursor_row = maze_cursor_column = 3;
    EXPECT_EQ(maze_enter(358, 358), 0);
    EXPECT_EQ(maze_cursor_room, 358);
    EXPECT_EQ(maze_cell(), 0);
    EXPECT_EQ(maze_cell_picture(), 0);
    maze_neighbour n;
    EXPECT_EQ(maze_exit(DIR_N, &n), 0);
    EXPECT_EQ(n.cell, -1);
    maze_step(DIR_N);
    set_maze_cell(55);
    EXPECT_EQ(maze_cursor_row, 3);
    EXPECT_EQ(maze_cursor_column, 3);
}

TEST_F(maze, TheEntrancesAndThePlayersCell) {
    EXPECT_EQ(maze_enter(MAZE_ROOM, 358), 14);
    EXPECT_EQ(maze_enter(MAZE_ROOM, 361), 81);
    EXPECT_EQ(maze_enter(MAZE_ROOM, 100), 81);   // any other room: the cursor stays
    maze_row = 6;
    maze_column = 2;
    EXPECT_EQ(maze_enter(MAZE_ROOM, 0), 62);
    EXPECT_EQ(maze_cell(), 62);
    set_maze_cell(37);
    EXPECT_EQ(maze_cell(), 37);
    // A player's cell outside the grid (a damaged saved game) is cut to it.
    maze_row = 40;
    maze_column = -3;
    EXPECT_EQ(maze_enter(MAZE_ROOM, 0), 90);
}

TEST_F(maze, MapPicturesByTheNorthEastAndWestArchways) {
    struct row {
        int32_t bits;
        int picture;
    };
    const row rows[] = {
        {MAZE_NORTH | MAZE_EAST | MAZE_WEST, 446}, {MAZE_EAST | MAZE_WEST, 447}, {MAZE_NORTH | MAZE_EAST, 448},
        {MAZE_NORTH | MAZE_WEST, 449},             {MAZE_WEST, 450},             {MAZE_EAST, 451},
        {MAZE_NORTH, 452},                         {0, 445},
        // The south archway is not part of the key, nor are the decorations.
        {MAZE_NORTH | MAZE_SOUTH | MAZE_WEST, 449}, {MAZE_SOUTH | 0x3F0, 445}, {MAZE_EAST | 0xC00, 451},
    };
    maze_enter(MAZE_ROOM, 358);
    set_maze_cell(55);
    for (const row& r : rows) {
        cell(5, 5, r.bits);
        EXPECT_EQ(maze_cell_picture(), r.picture) << r.bits;
    }
    // The exit cell shows its way north whatever its bits.
    maze_enter(MAZE_ROOM, 361);
    cell(8, 1, MAZE_EAST | MAZE_WEST);
    EXPECT_EQ(maze_cell_picture(), 452);
}

TEST_F(maze, StepsLeadThroughArchwaysAndOutAtTheTwoEnds) {
    maze_visited[2] = 1 << 4;
    cell(1, 4, MAZE_NORTH);
    maze_enter(MAZE_ROOM, 358);
    maze_neighbour n;
    // South from the entrance leads out whatever the cell says.
    EXPECT_EQ(maze_exit(DIR_S, &n), 358);
    EXPECT_EQ(n.cell, 4);
    EXPECT_EQ(n.visited, 0);
    n = {};
    EXPECT_EQ(maze_exit(DIR_N, &n), MAZE_ROOM);
    EXPECT_EQ(n.cell, 24);
    EXPECT_EQ(n.visited, 1);
    EXPECT_EQ(maze_exit(DIR_E, &n), 0);
    EXPECT_EQ(maze_exit(DIR_NE, &n), 0);   // only the four directions of the grid
    EXPECT_EQ(maze_exit(DIR_UP, nullptr), 0);
    maze_step(DIR_N);
    EXPECT_EQ(maze_cell(), 24);
    maze_step(DIR_W);
    maze_step(DIR_S);
    EXPECT_EQ(maze_cell(), 13);
    maze_step(DIR_E);
    EXPECT_EQ(maze_cell(), 14);

    // North from the exit cell leads out to 361.
    maze_enter(MAZE_ROOM, 361);
    EXPECT_EQ(maze_exit(DIR_N, &n), 361);
    EXPECT_EQ(n.cell, 91);
}

TEST_F(maze, TheGridsEdgeHoldsTheCursor) {
    // An archway toward the edge answers by its bit but tells no cell.
    cell(9, 9, MAZE_NORTH | MAZE_EAST);
    cell(0, 0, MAZE_SOUTH | MAZE_WEST);
    maze_enter(MAZE_ROOM, 0);
    set_maze_cell(99);
    maze_neighbour n;
    EXPECT_EQ(maze_exit(DIR_N, &n), MAZE_ROOM);
    EXPECT_EQ(maze_exit(DIR_E, &n), MAZE_ROOM);
    EXPECT_EQ(n.cell, -1);
    // A step off the grid does not move the cursor, and no cell outside
    // 0..99 is taken.
    maze_step(DIR_N);
    maze_step(DIR_E);
    EXPECT_EQ(maze_cell(), 99);
    set_maze_cell(0);
    maze_step(DIR_S);
    maze_step(DIR_W);
    EXPECT_EQ(maze_cell(), 0);
    set_maze_cell(100);
    set_maze_cell(-1);
    EXPECT_EQ(maze_cell(), 0);
    EXPECT_EQ(maze_cell_bits(10, 0), 0);
    EXPECT_EQ(maze_cell_bits(0, -1), 0);
    EXPECT_EQ(maze_cell_visited(-1, 0), 0);
}

// The player's own moves: through archways only, never off the grid, each
// cell reached flagged visited; a player's cell from a damaged saved game
// outside the grid has no archways and is never written through.
TEST_F(maze, ThePlayersMovesGoThroughArchwaysAndStayOnTheGrid) {
    EXPECT_EQ(maze_player_enter(100), 0);
    EXPECT_EQ(maze_player_enter(MAZE_NORTH_ROOM), 1);
    EXPECT_EQ(maze_player_at_exit(), 1);
    EXPECT_EQ(maze_player_enter(MAZE_SOUTH_ROOM), 1);
    EXPECT_EQ(maze_player_at_entrance(), 1);
    cell(1, 4, MAZE_NORTH | MAZE_SOUTH);
    cell(2, 4, MAZE_SOUTH | MAZE_EAST);
    maze_mark_visited();
    EXPECT_EQ(maze_cell_visited(1, 4), 1);
    struct move {
        int direction, moved, row, column;
    };
    const move moves[] = {
        {DIR_E, 0, 1, 4},    // no archway
        {DIR_NE, 0, 1, 4},   // no such step on the grid
        {DIR_N, 1, 2, 4},  {DIR_E, 1, 2, 5}, {DIR_W, 0, 2, 5},
    };
    for (const move& m : moves) {
        SCOPED_TRACE(m.direction);
        EXPECT_EQ(maze_player_step(m.direction), m.moved);
        EXPECT_EQ(maze_row, m.row);
        EXPECT_EQ(maze_column, m.column);
    }
    EXPECT_EQ(maze_visited[2], 1 << 4 | 1 << 5);
    EXPECT_EQ(maze_player_at_entrance(), 0);

    // An archway off the grid leads nowhere.
    maze_row = 9;
    maze_column = 9;
    cell(9, 9, MAZE_NORTH | MAZE_EAST);
    EXPECT_EQ(maze_player_step(DIR_N), 0);
    EXPECT_EQ(maze_player_step(DIR_E), 0);
    EXPECT_EQ(maze_row, 9);

    // A cell outside the grid: no bits, no step, no visited flag written.
    const int32_t visited_before[MAZE_SIZE] = {maze_visited[0], maze_visited[1], maze_visited[2]};
    maze_row = 12;
    maze_column = -1;
    EXPECT_EQ(maze_player_bits(), 0);
    EXPECT_EQ(maze_player_step(DIR_E), 0);
    maze_mark_visited();
    maze_row = 3;
    maze_column = 40;
    maze_mark_visited();
    EXPECT_TRUE(std::equal(std::begin(maze_visited), std::end(maze_visited), std::begin(visited_before)));
}
