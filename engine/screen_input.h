// The main screen's input: the keys, the pointer's movement and clicks,
// the screen buttons' actions, and the script line that builds a sentence.
#pragma once

#include "system/input/events.h"

void handle_key(int key);
void handle_mouse_move(const input_event& ev);
void handle_click(const input_event& ev);
void do_button(int n);
void press_button(int window, int region);

// The script line "sentence VERB OBJ1 OBJ2": the sentence becomes the one
// being built, is judged and drawn as a click would leave it, and EV_EXECUTE
// is posted when it is complete (verb 17 takes the direction as its first
// object and always runs).  1 when EV_EXECUTE was posted, else 0.
int script_sentence(int verb, int first, int second);

// Calls into parts of the game that may not be there yet; null entries are
// skipped.
struct sentence_services {
    void (*game_menu)() = nullptr;
    void (*undo)() = nullptr;
    void (*save_game)() = nullptr;
    void (*restore_game)() = nullptr;   // a game restored does not come back
    void (*help_menu)() = nullptr;
    // The debug keys: 1 when debug mode is on (asking for the access word
    // when it is off); the three dialogs.
    int (*debug_allowed)() = nullptr;
    void (*debug_flags)() = nullptr;
    void (*debug_take)() = nullptr;
    void (*debug_teleport)() = nullptr;
    int (*map_click)(int x, int y) = nullptr;   // a compass index, or -1
};
extern sentence_services sentence_hooks;

// Fills the main loop's key, pointer, click and button entries (start-up).
void install_sentence_handlers();
