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

#include "engine/saved_state.h"   // turn_count: commands executed
#include "system/text/textfile.h"

// ---- command state -----------------------------------------------------------------------
//
// `actor` (engine/objects.h) and `perform_depth` (engine/mainloop.h) belong
// to the same state and live with the units that reset them.

extern int32_t current_verb;       // the command being performed
extern int16_t direct_object;      // the sentence's first object
extern int16_t indirect_object;    // the sentence's second object
// The object_kind of the direct object (0 for none); set by execute_command
// and by every perform and deliberately not restored afterwards: the
// default verbs read the kind of the innermost command's object.
extern int32_t direct_kind;
extern uint8_t current_direction;  // the direction of a movement command (verb 17)
extern int32_t perform_repeats;    // nested identical perform calls so far
// How many turns the command takes (1 between commands).  Only the Use
// Magic rule and the default Wait set it, both to 0.
extern int32_t turn_length;
extern uint8_t spell_cancelled;    // the last spell screen was left
extern int32_t last_spell;         // the last spell screen's answer

// The completed sentence, written by the sentence builder.
extern int32_t command_verb;
extern int16_t command_first;
extern int16_t command_second;

constexpr int VERB_GO = 17;          // movement in a direction; the first object is the direction
constexpr int VERB_USE_MAGIC = 30;   // the verb column's magic entry
constexpr int VERB_RUNE_TRANSFER = 34;
constexpr int VERB_TRANSFER = 77;
constexpr int PERFORM_REPEAT_LIMIT = 4;   // identical nested calls allowed; the next is cut
// Nested perform calls of any kind allowed; deeper ones are cut like a
// repeat, so two handlers that redirect to each other cannot exhaust the stack.
constexpr int PERFORM_DEPTH_LIMIT = 64;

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

// The object's short name, else its name; "<NULL>" outside 1..487.
text_ref obj_display_name(int obj);

// ---- services of other parts of the game -----------------------------------------------------
//
// The turn calls into the sentence line, the main screen, the undo snapshot
// and the spell screen.  They are installed at start-up; a null entry is
// skipped (the spell screen then answers -1, as if it was left).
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

// Installs execute_command for EV_EXECUTE and the rebuilding of the general
// verb list in the restart steps (start-up).
void install_command_handlers();
