// Help and the on-line tutorial.
//
// The help menu offers four kinds of help: three are sequences of captions
// (short framed texts placed on the screen), the fourth is the tutorial,
// which plays the recorded input of the script "TVEIL000.HLP" (read by
// engine/tutorial_script.h) through the input events' scripted-input hook.
// The tutorial runs the real game from its initial state: the player's game
// is first put aside in "HELP.DAT" and comes back, as a restore, when the
// tutorial ends (at its end record, at the end of the script, at a record
// that cannot be read, or when the player presses Esc or Ctrl-C).  A put-aside
// game that cannot be written keeps the tutorial from starting; a HELP.DAT
// that cannot be read back is refused with the Read error, and the game that
// runs goes on.
#pragma once

#include <cstdint>

#include "system/input/events.h"
#include "system/text/textfile.h"

constexpr const char* TUTORIAL_SCRIPT = "TVEIL000.HLP";
constexpr int CAPTION_FONT = 13;
constexpr int CLICK_FONT = 10;
constexpr uint32_t CAPTION_BASE_MS = 1500, CAPTION_MS_PER_CHARACTER = 50;
constexpr uint32_t CLICK_MS = 350;
// The playback clock counts a stretch longer than this as a short pause.
constexpr uint32_t TUTORIAL_LONGEST_STEP = 250, TUTORIAL_PAUSE_STEP = 50;

extern int32_t tutorial_mode;          // 1 while the tutorial plays
extern int tutorial_file;              // the open script (file number), 0 none
extern uint32_t tutorial_due;          // the playback time the next record is due at
extern uint32_t tutorial_elapsed, tutorial_last_clock;

// Runs the help menu until its last item (or Esc) is chosen.
void help_menu();
// Mode 1 plays the script `file`; does not return when it starts (the game
// restarts from "RESTART.DAT").
void start_tutorial(const char* file, int mode);
// Closes the script and brings the put-aside game back (does not return when
// "HELP.DAT" is read).
void stop_tutorial();
// The input hook's test and source.
int tutorial_playing();
int tutorial_next_event(int mask, input_event* event);
// The playback time in ms; the _at form takes the millisecond clock's
// reading.
uint32_t tutorial_clock();
uint32_t tutorial_clock_at(uint32_t now);
// Shows one caption ("x,y,w," and the text) and waits; nothing while a key
// is pending.  1 when a key ended it (or was pending), else 0.
int show_caption(text_ref text);
// Flashes the word "Click" beside a point.
void show_click(int x, int y);

// The scripted-input hook (start-up) and the help keys and menu item.
void install_tutorial_hook();
void install_help_handlers();
