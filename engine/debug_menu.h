// The debug menu: three keys of the main screen (Alt-F8, Alt-F9, Alt-F10)
// open dialogs that edit the game's named state flags, take any object and
// go to any room.  They work only after the debug mode has been switched on
// by typing the access word; the mode then lasts until the program ends (it
// is not saved).
//
// The access word is the setting DEBUGWORD of "CORVAN.INI" (or the command
// line): seven letters, QUINTAL when the key is absent.  A value that is not
// seven letters is refused with a message on the error stream, and the debug
// keys then stay locked.
#pragma once

#include <cstdint>

#include "system/text/textfile.h"

constexpr int DEBUG_WORD_LENGTH = 7;
constexpr const char* DEBUG_WORD_KEY = "DEBUGWORD";
constexpr const char* DEBUG_WORD_DEFAULT = "QUINTAL";
constexpr int DEBUG_FLAG_COUNT = 50;

extern int32_t debug_enabled;   // the debug keys are allowed

// One named state byte of the flags dialog: a saved block's byte (never a
// copy) and its label.
struct debug_flag {
    uint8_t* state;
    const char* label;
};
extern const debug_flag debug_flag_table[DEBUG_FLAG_COUNT];

// The access word of the setting (upper case), or "" when the setting is not
// seven letters.
const char* debug_access_word();
// Prints "Yes?" and reads up to seven keys without echo, each made upper
// case and compared with the next letter of the word: "Huh?" at the first
// that differs, "Ok." and debug mode on after all seven.  1 when debug mode
// is on afterwards.
int ask_debug_word();

// The three dialogs.
void debug_flags();
void debug_take();
void debug_teleport();
// What the take dialog offers: every item, container and actor but the
// actor, what the actor holds directly and what holds the actor (taking that
// would make the actor hold its own holder).
int debug_take_offers(int obj);
// What the teleport dialog offers: every room but the current one and room 2.
int debug_teleport_offers(int obj);

// A list of items to choose one from: the 0-based index chosen, or -1.
// items is null-terminated.  The windows are closed first and the whole
// screen is redrawn afterwards.
int debug_choose(text_ref title, const char* const* items);
// Two lists one above the other; choosing an entry moves it to the other
// list at its sorted place.  Both null-terminated lists are edited in place
// and must have room for every entry of both and the terminator.
void flag_dialog(text_ref title, const char** upper, const char** lower, text_ref upper_label, text_ref lower_label);
// Inserts text into the list of `count` entries (room for one more and the
// terminator) at its place in case-insensitive alphabetical order; the
// position it went to.
int debug_list_insert(const char** list, const char* text, int count);
// Draws text downwards, one character per line, from (x, y).
void draw_vertical_text(text_ref text, int x, int y);

// Puts the debug keys' checks and dialogs behind the main screen's keys
// (start-up).
void install_debug_handlers();
