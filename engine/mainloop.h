// The main loop of the game: the restart point that restore, restart and undo
// come back to, the endless event loop, and the dispatch of events.
#pragma once

#include <cstdint>

#include "engine/saved_state.h"
#include "system/input/events.h"

// The restart point's codes.
enum restart_code { RESTART_FIRST = 0, RESTART_RESTART = 1, RESTART_RESTORE = 2, RESTART_UNDO = 3 };

// Thrown to come back to the restart point in main(); every nested loop on
// the way unwinds.  Only the state transfer (save, restore, restart, undo,
// the tutorial's start and end) throws it.
struct restart_jump {
    int code;
};
[[noreturn]] void jump_to_restart(int code);

// Engine state this unit resets or tests.
extern int perform_depth;
extern int animation_off;
extern int view_mode;

// What each event type does.  The main screen, the command road and the
// menus install their handlers here at start-up; a type with no handler is
// ignored.  Tests install their own.
struct dispatch_handlers {
    void (*key)(int key) = nullptr;                          // EV_KEY
    void (*mouse_move)(const input_event& ev) = nullptr;     // EV_MOVE, EV_UP
    void (*click)(const input_event& ev) = nullptr;          // EV_PRESS
    void (*redraw)(int type) = nullptr;                      // EV_REDRAW_ALL / EV_REDRAW / EV_REDRAW_VIEW
    void (*view_mode)(int mode) = nullptr;                   // EV_VIEW_MODE
    void (*button)(int code) = nullptr;                      // EV_BUTTON
    void (*execute)() = nullptr;                             // EV_EXECUTE
    void (*idle)() = nullptr;                                // the loop found nothing to do
};
extern dispatch_handlers dispatch;

// The steps of coming back to the restart point that belong to other parts
// of the game (new game, undo buffer, verb list, redraw, room music, the
// text window); each is installed by its part and skipped while null.
struct restart_handlers {
    void (*new_game)() = nullptr;
    void (*free_undo)() = nullptr;
    void (*alloc_undo)() = nullptr;
    void (*rebuild_verbs)() = nullptr;
    void (*redraw_screen)(int type) = nullptr;
    void (*clear_text_window)() = nullptr;
    void (*room_music)(int room) = nullptr;
    void (*free_view_image)() = nullptr;
};
extern restart_handlers restart_steps;

void dispatch_event(const input_event& ev);

// Seeds the random generator from the time of day in seconds (1 becomes 2).
void seed_random();

// The path of a file in the VOCDATA folder (valid until the next call).
const char* vocdata_path(const char* name);

// Plays the FLI or FLC file `name` from the VOCDATA folder once, each frame
// shown for speed * 1000 / 70 ms.  1 when played, 0 when it would not open or
// the playing failed.
int play_flic_file(const char* name, int speed);

// Runs the passes through the restart point and the loop; returns only by
// the program's exit (program_exit).  `first_code` is 0 for a normal start.
[[noreturn]] void run_game(int first_code = RESTART_FIRST);

// One pass of the loop (the body of run_game's loop; tests call it).
void main_loop_pass();

// The steps of the restart point for one code, before the loop starts.
void enter_restart_point(int code);
