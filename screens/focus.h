// The rune-focus puzzle: the last spell of the game must begin on the right
// rune.  A sheet of 69 runes fills the screen (320 x 200) and a magnifying
// lens, the focus, lies on one of them.  The player moves the lens by
// clicking a rune, or picks it up, carries it and puts it down; it always
// settles on the rune nearest its centre.  Undo and Reset step back through
// the places it was put.
#pragma once

#include "system/input/region.h"

constexpr int RUNE_POSITION_COUNT = 69;
constexpr int FOCUS_FIRST_POSITION = 34;

// The runes' points on the sheet, numbered row by row from the top.
extern const region_point rune_positions[RUNE_POSITION_COUNT];

// The position the puzzle answered last (34 before the first opening); kept
// while the program runs, not saved.
extern int focus_position;

// The number of the rune nearest (x, y): the distance squared is dx * dx +
// e * e with e = dy * 6 / 5, so a vertical step counts 6/5 of a horizontal
// one; the first of equal distances wins.
int find_nearest_rune(int x, int y);

// The puzzle from rune position `start` (a value outside 0..68 counts as the
// nearest end): the position (0..68) where the lens rests when the player
// leaves, also left in focus_position.  The caller keeps it (focus_rune)
// and judges it (focus_correct).
int run_focus_puzzle(int start);
