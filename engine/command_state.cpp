// The state of the command being built and performed.
#include "engine/command_state.h"

#include "engine/objects.h"

// Gives the command state its idle values, with zero for no verb, object or direction;
// object_verb_list starts at empty_verb_list rather than null, and turn_length at 1, the length of
// an ordinary turn.
int32_t sentence_verb = 0;
int32_t sentence_first = 0;
int32_t sentence_second = 0;
int32_t hover_verb = 0;
int32_t hover_object = 0;
int32_t right_verb = 0;
int32_t magic_pending = 0;
int32_t preset_verb = 0;
int16_t preset_first = 0;
int16_t preset_second = 0;
const int32_t* object_verb_list = empty_verb_list;

int32_t current_verb = 0;
int16_t direct_object = 0;
int16_t indirect_object = 0;
int32_t direct_kind = 0;
uint8_t current_direction = 0;
int32_t perform_repeats = 0;
int32_t turn_length = 1;
uint8_t spell_cancelled = 0;
int32_t last_spell = 0;
int32_t command_verb = 0;
int16_t command_first = 0;
int16_t command_second = 0;
