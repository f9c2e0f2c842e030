// The stand-in maze: the creature's hints lead from the entrance to the way
// out, every cell can be reached, the archways agree on both sides, and every
// decoration appears with each picture set.
#include "world/lava_maze_cells.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// One bit per direction, so a cell can hold several archways at once: 10 means north and east.
constexpr int N = 8, S = 4, E = 2, W = 1;
// Pairs an archway with the bit its neighbour must hold in return and the way there; north adds 1
// to the row.
struct step {
    int archway, back, rows, columns;
};
constexpr step steps[] = {{N, S, 1, 0}, {S, N, -1, 0}, {E, W, 0, 1}, {W, E, 0, -1}};

// Does no bounds check, so callers must pass a cell on the grid. Cells lie row by row: (1, 4) is
// index 14.
int32_t at(int row, int column) { return lava_maze_cells[size_t(row * MAZE_SIZE + column)]; }
bool inside(int row, int column) { return row >= 0 && row < MAZE_SIZE && column >= 0 && column < MAZE_SIZE; }

}  // namespace

TEST(lava_maze_cells, TheHintsLeadFromTheEntranceToTheWayOut) {
    struct hint {
        int row, column;
        char direction;
    };
    // Each entry is the cell expected before the move and the way out of it: (4, 4) west gives (4,
    // 3), the next entry.
    const hint path[] = {{1, 4, 'N'}, {2, 4, 'N'}, {3, 4, 'N'}, {4, 4, 'W'}, {4, 3, 'S'}, {3, 3, 'W'}, {3, 2, 'N'},
                         {4, 2, 'N'}, {5, 2, 'N'}, {6, 2, 'W'}, {6, 1, 'N'}, {7, 1, 'N'}, {8, 1, 'N'}};
    int row = 1, column = 4;
    for (const hint& h : path) {
        ASSERT_EQ(row, h.row);
        ASSERT_EQ(column, h.column);
        const int bit = h.direction == 'N' ? N : h.direction == 'S' ? S : h.direction == 'E' ? E : W;
        ASSERT_TRUE(at(row, column) & bit) << row << "," << column;
        row += bit == N ? 1 : bit == S ? -1 : 0;
        column += bit == E ? 1 : bit == W ? -1 : 0;
    }
    // The last step north leaves the exit cell (8, 1).
    EXPECT_EQ(row, 9);
    EXPECT_EQ(column, 1);
}

TEST(lava_maze_cells, EveryCellIsReachedAlongOneWayAndTheArchwaysAgree) {
    int links = 0;
    for (int r = 0; r < MAZE_SIZE; ++r)
        for (int c = 0; c < MAZE_SIZE; ++c)
            for (const step& s : steps) {
                if (!(at(r, c) & s.archway)) continue;
                const int nr = r + s.rows, nc = c + s.columns;
                // North of (8, 1) is (9, 1), still on the grid, so inside() would not stop it from
                // being counted as a link.
                if (r == 8 && c == 1 && s.archway == N) continue;   // the way out
                ASSERT_TRUE(inside(nr, nc)) << "an archway off the grid at " << r << "," << c;
                EXPECT_TRUE(at(nr, nc) & s.back) << r << "," << c << " has no partner";
                ++links;
            }
    // A cell enters seen when it is queued, so none is queued twice.
    std::set<int> seen = {14};
    std::vector<int> todo = {14};
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        for (const step& s : steps) {
            const int r = cell / MAZE_SIZE + s.rows, c = cell % MAZE_SIZE + s.columns;
            // insert comes last because it marks the cell: a neighbour behind no archway must stay
            // unseen.
            if ((at(cell / MAZE_SIZE, cell % MAZE_SIZE) & s.archway) && inside(r, c) && !(cell == 81 && s.archway == N) &&
                seen.insert(r * MAZE_SIZE + c).second)
                todo.push_back(r * MAZE_SIZE + c);
        }
    }
    EXPECT_EQ(seen.size(), 100u);
    // Each passage is counted from both ends; 100 connected cells with 99 passages leave no loop.
    EXPECT_EQ(links, 2 * 99);   // a tree: one way between any two cells
}

TEST(lava_maze_cells, EveryDecorationAppearsWithEachPictureSet) {
    for (int set : {10, 11})
        for (int decoration = 4; decoration <= 9; ++decoration) {
            bool found = false;
            // Both bits must be set in the same cell.
            for (int32_t cell : lava_maze_cells) found |= (cell >> set & 1) && (cell >> decoration & 1);
            EXPECT_TRUE(found) << decoration << " with " << set;
        }
    // Bits 0 to 3 are archways, 4 to 9 decorations, 10 and 11 picture sets; nothing may lie above
    // them.
    for (int32_t cell : lava_maze_cells) EXPECT_EQ(cell & ~0xFFF, 0);
}
