// The arrows puzzle: nine stones, each carrying an arrow, lie in a 3 x 3
// square.  Clicking a stone turns it and its horizontal and vertical
// neighbours a quarter turn clockwise; the puzzle is solved when every arrow
// points the goal way.  A full screen in 320 x 200 with Undo, Reset, Help
// and Exit buttons.  After five restarts or unsolved exits a Hint button is
// offered, which first gives a text hint and then solves the puzzle one
// move per press.
#pragma once

constexpr int STONE_COUNT = 9;           // row by row: stone = row x 3 + column
constexpr int ARROWS_SOLUTION_MOVES = 13;
constexpr int STONE_GOAL = 1;            // the orientation every stone must show
constexpr int FRUSTRATION_FOR_HINT = 5;

// The orientation (0..3) each stone shows.
extern int stone_orientations[STONE_COUNT];
// The stones to click, in order, from the start position.
extern const int arrows_solution[ARROWS_SOLUTION_MOVES];

// Kept while the program runs (not saved with the game): how often the
// player restarted a tried puzzle or left it unsolved, and the next hint.
extern int frustration_count;
extern int hint_step;

// Turns the stone and its orthogonal neighbours: direction 1 a quarter turn
// clockwise (on the open screen a move of the player, recorded for Undo and
// animated), -1 back again at once.  1 when all nine stones then show the
// goal orientation.
int rotate_stones(int stone, int direction);

// The puzzle: 1 when it was solved, by the player or by the last hint step,
// else 0.  The caller stores the result.
int run_arrows_puzzle();
