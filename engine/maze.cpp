// The grid maze's cursor (see maze.h).
#include "engine/maze.h"

#include <algorithm>

#include "engine/objects.h"
#include "engine/saved_state.h"

// Keeps two positions on one grid: the map's cursor in the globals below and the player's cell in
// the saved maze_row and maze_column. Both take their steps from maze_moves, their bounds from
// inside() and their archways from maze_cell_bits. maze_enter has to run before the other cursor
// calls, which do nothing or answer 0 until it has stored MAZE_ROOM. Cursor moves leave the
// player's cell and the visited flags alone.
int16_t maze_cursor_room = 0;
int32_t maze_cursor_row = 0, maze_cursor_column = 0;

namespace {

// The automap's pictures by a cell's north, east and west archways (the
// south archway is not part of the key).
struct maze_map_picture {
    int32_t archways;
    int32_t picture;
};
// The rows cover all eight combinations of the three bits, so a masked key always finds one. Bits
// 13 (north, south and west) masked with 11 give 9, which picks picture 449.
constexpr maze_map_picture maze_map_pictures[] = {
    {MAZE_NORTH | MAZE_EAST | MAZE_WEST, 446}, {MAZE_EAST | MAZE_WEST, 447}, {MAZE_NORTH | MAZE_EAST, 448},
    {MAZE_NORTH | MAZE_WEST, 449},             {MAZE_WEST, 450},             {MAZE_EAST, 451},
    {MAZE_NORTH, 452},                         {0, 445},
};
// The exit cell always shows the archway north.
struct maze_map_cell {
    int32_t row, column, picture;
};
constexpr maze_map_cell maze_map_special = {MAZE_EXIT_ROW, MAZE_EXIT_COLUMN, 452};

// A step: the archway bit and the move of each direction the grid has.
struct maze_move {
    int direction;
    int32_t archway;
    int rows, columns;
};
constexpr maze_move maze_moves[] = {
    {DIR_N, MAZE_NORTH, 1, 0},
    {DIR_E, MAZE_EAST, 0, 1},
    {DIR_S, MAZE_SOUTH, -1, 0},
    {DIR_W, MAZE_WEST, 0, -1},
};

const maze_move* move_of(int direction) {
    for (const maze_move& m : maze_moves)
        if (m.direction == direction) return &m;
    return nullptr;
}

bool inside(int row, int column) { return row >= 0 && row < MAZE_SIZE && column >= 0 && column < MAZE_SIZE; }

bool active() { return maze_cursor_room == MAZE_ROOM; }

// The cell a way in from `from` leads to; false for any other room.
bool way_in(int from, int32_t& row, int32_t& column) {
    if (from == MAZE_SOUTH_ROOM) {
        row = MAZE_ENTRANCE_ROW;
        column = MAZE_ENTRANCE_COLUMN;
    } else if (from == MAZE_NORTH_ROOM) {
        row = MAZE_EXIT_ROW;
        column = MAZE_EXIT_COLUMN;
    } else {
        return false;
    }
    return true;
}

bool at(int row, int column) { return maze_cursor_row == row && maze_cursor_column == column; }

}  // namespace

int32_t maze_cell_bits(int row, int column) {
    return inside(row, column) ? maze_cells[row * MAZE_SIZE + column] : 0;
}

int maze_cell_visited(int row, int column) {
    // Each row is one word of flags, with bit n for column n. The bounds test comes first so that
    // neither the index nor the shift leaves its range.
    return inside(row, column) && (maze_visited[row] >> column & 1) ? 1 : 0;
}

int maze_enter(int room, int from) {
    // Any other room is stored too: that switches the cursor off but keeps its row and column.
    maze_cursor_room = int16_t(room);
    if (room != MAZE_ROOM) return 0;
    if (!way_in(from, maze_cursor_row, maze_cursor_column) && from == 0) {
        maze_cursor_row = std::clamp<int32_t>(maze_row, 0, MAZE_SIZE - 1);
        maze_cursor_column = std::clamp<int32_t>(maze_column, 0, MAZE_SIZE - 1);
    }
    return maze_cell();
}

int maze_cell() { return active() ? maze_cursor_row * MAZE_SIZE + maze_cursor_column : 0; }

int maze_cell_picture() {
    if (!active()) return 0;
    if (at(maze_map_special.row, maze_map_special.column)) return maze_map_special.picture;
    const int32_t key = maze_cell_bits(maze_cursor_row, maze_cursor_column) & (MAZE_NORTH | MAZE_EAST | MAZE_WEST);
    for (const maze_map_picture& p : maze_map_pictures)
        if (p.archways == key) return p.picture;
    return 0;
}

int maze_exit(int direction, maze_neighbour* result) {
    if (!active()) return 0;
    const maze_move* m = move_of(direction);
    if (!m) return 0;
    const int row = maze_cursor_row + m->rows, column = maze_cursor_column + m->columns;
    // The neighbour is reported even when a wall lies between, so only the return value tells
    // whether the way is open. Outside the grid *result keeps what the caller put there.
    if (result && inside(row, column)) {
        result->cell = row * MAZE_SIZE + column;
        result->visited = maze_cell_visited(row, column);
    }
    // The two ways out win over the archway bits: south from (1, 4) answers 358, although cell 4
    // lies inside the grid and has gone into *result.
    if (direction == DIR_S && at(MAZE_ENTRANCE_ROW, MAZE_ENTRANCE_COLUMN)) return MAZE_SOUTH_ROOM;
    if (direction == DIR_N && at(MAZE_EXIT_ROW, MAZE_EXIT_COLUMN)) return MAZE_NORTH_ROOM;
    return maze_cell_bits(maze_cursor_row, maze_cursor_column) & m->archway ? MAZE_ROOM : 0;
}

// Only the grid's edge stops the cursor. Archways are not tested, so a caller that must respect
// walls asks maze_exit first.
void maze_step(int direction) {
    if (!active()) return;
    const maze_move* m = move_of(direction);
    if (!m || !inside(maze_cursor_row + m->rows, maze_cursor_column + m->columns)) return;
    maze_cursor_row += m->rows;
    maze_cursor_column += m->columns;
}

void set_maze_cell(int cell) {
    if (!active() || cell < 0 || cell >= MAZE_SIZE * MAZE_SIZE) return;
    maze_cursor_row = cell / MAZE_SIZE;
    maze_cursor_column = cell % MAZE_SIZE;
}

int maze_player_enter(int from) { return way_in(from, maze_row, maze_column) ? 1 : 0; }

int32_t maze_player_bits() { return maze_cell_bits(maze_row, maze_column); }

int maze_player_at_entrance() { return maze_row == MAZE_ENTRANCE_ROW && maze_column == MAZE_ENTRANCE_COLUMN ? 1 : 0; }

int maze_player_at_exit() { return maze_row == MAZE_EXIT_ROW && maze_column == MAZE_EXIT_COLUMN ? 1 : 0; }

void maze_mark_visited() {
    if (inside(maze_row, maze_column)) maze_visited[maze_row] |= int32_t(1u << maze_column);
}

// All tests come before the first write. Flagging comes last because maze_mark_visited works on
// the player's current cell: north from (1, 4) through an archway gives (2, 4) and sets bit 4,
// value 16, in maze_visited[2].
int maze_player_step(int direction) {
    const maze_move* m = move_of(direction);
    if (!m || !(maze_player_bits() & m->archway)) return 0;
    const int row = maze_row + m->rows, column = maze_column + m->columns;
    if (!inside(row, column)) return 0;
    maze_row = row;
    maze_column = column;
    maze_mark_visited();
    return 1;
}
