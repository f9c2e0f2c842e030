// The clock puzzle: a clock face with five settings that must be set to the
// right three settings in turn.
//
// A full screen in 640 x 480: the player picks a setting by clicking its
// sector of the face or by its key letter (M, T, C, W, D for settings 0 to 4,
// clockwise from the top), and the hand walks there one setting at a time,
// clockwise on the first move, counter-clockwise on the second and clockwise
// again on the third.  After the third move the screen closes by itself.
// Undo takes the last move back, Reset starts again, Help explains.  Nothing
// survives between openings: every opening starts at setting 0 with no move.
#pragma once

constexpr int CLOCK_SETTINGS = 5;
constexpr int CLOCK_MOVES = 3;

enum hand_direction { HAND_AT_ONCE = 0, HAND_CLOCKWISE = 1, HAND_COUNTER_CLOCKWISE = 2 };

// Opens the puzzle and plays it until the player leaves or makes the third
// move: 1 when exactly three moves were made and they were settings 3, 1 and
// 4 in this order, else 0.  Sends message 24 to the current room first and
// ends with the main screen redrawn.
int run_clock_puzzle();

// Moves the hand of the open puzzle to setting `target` one setting at a
// time in `direction` (HAND_AT_ONCE: there at once).  0, with the refusal
// sound, when the hand already points there; 0 for a setting or direction
// out of range or with no puzzle open; else 1.
int move_clock_hand(int target, int direction);
