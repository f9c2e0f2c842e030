// The state of the command being built and performed: the sentence that
// the player builds on the main screen, the completed sentence that the
// command road runs, and the command being performed.  The main screen
// highlights the sentence, the sentence builder and the command road write
// it, the movement and the default verbs read it; so it sits below them all.
#pragma once

#include <cstdint>

// ---- the sentence being built ------------------------------------------------------------------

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

// ---- the command ---------------------------------------------------------------------------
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
