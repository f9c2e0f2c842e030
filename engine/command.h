// The command road: one completed sentence becomes one turn of the game.
//
// execute_command wraps the turn (undo snapshot, sentence line and text
// window, after-messages, the passing of time, the redraw, the voice lines
// that handlers queued); perform sends a command through the fixed chain of
// handlers, with check_verb's built-in rules in the middle and the verb's
// default behaviour at the end.  Handlers of the game world call perform
// themselves to redirect an action.
#pragma once

#include <cstdint>

#include "engine/command_state.h"
#include "engine/saved_state.h"   // turn_count: commands executed
#include "system/text/textfile.h"

// ---- the turn ------------------------------------------------------------------------------

// Runs command_verb, command_first, command_second as one turn (EV_EXECUTE).
void execute_command();

// Runs the chain for (verb, direct, indirect) and answers the handler that
// ended it, the default handler's answer (0 when the verb has none), or 2
// when the recursion guard stopped it.  current_verb, direct_object and
// indirect_object are as before when it returns; direct_kind is not.
int perform(int verb, int direct, int indirect);

// The built-in rules between the actor and the objects; nonzero when a rule
// has dealt with the command.
int check_verb(int verb);

// ---- services of other parts of the game -----------------------------------------------------
//
// The turn calls into the sentence line, the main screen, the undo snapshot
// and the spell screen through this table, so that a test can watch the
// turn's steps.  install_command_handlers puts the sentence line's and the
// main screen's in, the undo and the spell screen come with their units; a
// null entry is skipped (the spell screen then answers -1, as if it was
// left).
struct command_services {
    void (*save_undo)() = nullptr;          // save_game(SAVE_UNDO)
    void (*reset_sentence)() = nullptr;     // clears the sentence line
    // show_sentence(0, verb, first, second, 0, 0): shows a sentence without running it.
    void (*show_sentence)(int verb, int first, int second) = nullptr;
    void (*redraw_screen)(int type) = nullptr;
    // The spell screen: a spell verb 31..47, 0 for runes that make no spell,
    // below 0 when left; it sets current_spell itself.
    int (*run_spell_screen)() = nullptr;
};
extern command_services command_hooks;

// Installs execute_command for EV_EXECUTE, the rebuilding of the general
// verb list in the restart steps and the turn's sentence-line and redraw
// services (start-up).
void install_command_handlers();
