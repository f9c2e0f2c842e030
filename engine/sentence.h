// Sentence building and the main screen's input.
//
// The player commands by building a sentence of a verb and up to two
// objects: from the verb column, the object icons of the panels, the
// hot-spots of the room picture, or the keyboard.  This unit handles the
// main screen's keys, pointer movement and clicks, keeps the sentence being
// built, chooses a verb when only objects were clicked, asks the objects
// whether the sentence suits them, draws the sentence line and posts
// EV_EXECUTE when the sentence is complete.  It also owns the screen
// buttons' actions and the centred menu dialog of the engine's menus.
#pragma once

#include <cstdint>
#include <string>

#include "system/input/events.h"
#include "system/text/textfile.h"

// The sentence being built.
extern int32_t sentence_verb;
extern int32_t sentence_first;
extern int32_t sentence_second;
extern int32_t hover_verb;
extern int32_t hover_object;
extern int32_t right_verb;
extern int32_t magic_pending;
extern int32_t preset_verb;
extern int16_t preset_first;
extern int16_t preset_second;
// The verb list of the object whose verbs are drawn under the general verbs.
extern const int32_t* object_verb_list;

constexpr int SENTENCE_WIDTH = 526;     // fitting the object names
constexpr int SENTENCE_LINE_WIDTH = 528;
constexpr int SENTENCE_COLOUR = 15;
constexpr int SENTENCE_REFUSED_COLOUR = 6;

// 0 incomplete, 1 complete and applicable, 2 complete but not applicable.
// Writes command_verb, command_first, command_second; with text given, the
// sentence's words (fitted to the sentence line).
int build_sentence(int verb, int first, int second, std::string* text);
// The sentence's words as build_sentence words them, unfitted, without
// asking the objects or touching the command: for showing a command
// elsewhere (the spell screen's command line).
std::string sentence_text(int verb, int first, int second);
// 1 when it posted EV_EXECUTE.
int show_sentence(int post, int verb, int first, int second, int hover_verb, int hover_object);
void reset_sentence(int highlight);
void preset_sentence(int verb, int first, int second);

void handle_key(int key);
void handle_mouse_move(const input_event& ev);
void handle_click(const input_event& ev);
void do_button(int n);
void press_button(int window, int region);
void draw_view_toggle();
// items: null-terminated; null gives "Yes" and "No".  The 1-based item chosen.
int menu_dialog(text_ref title, const text_ref* items);
void swap_words(int16_t* a, int16_t* b);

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
    void (*debug_flags)() = nullptr;
    void (*debug_take)() = nullptr;
    void (*debug_teleport)() = nullptr;
    int (*map_click)(int x, int y) = nullptr;   // a compass index, or -1
};
extern sentence_services sentence_hooks;

// Fills the main loop's key, pointer, click and button entries and the
// command road's sentence-line services (start-up).
void install_sentence_handlers();
