// Magic: the spell table, the teaching of spells and the spell screen.
//
// "Use Magic on" opens the spell screen, a full screen in 320 x 200 on which
// the player lays up to five of the runes he knows into the centre of a magic
// circle.  Runes that equal a spell's rune list (in order) make that spell:
// it is learned at once, its animation plays in the centre and it becomes
// the verb of the command.  Casting hands the spell verb back to the command
// road, which performs it on the command's object.
//
// The known runes, the known spells and the current spell are saved with the
// game; everything else here lives only while the screen is open.
#pragma once

#include <cstdint>

#include "engine/saved_state.h"
#include "system/text/textfile.h"

// SPELL_COUNT and RUNE_COUNT come with the saved state that holds the known
// spells and runes.
constexpr int SPELL_RUNES_MAX = 5;      // runes of one spell, and places in the circle
constexpr int SPELL_FIRST_VERB = 31;
constexpr int SPELL_LAST_VERB = 47;
constexpr int SPELL_FRAMES = 28;
constexpr int VERB_USE_MAGIC_ON = 47;   // the last spell: never offered by Choose

struct spell_record {
    int32_t verb;
    text_ref name;
    int32_t rune_count;                  // 1..5
    int32_t runes[SPELL_RUNES_MAX];      // in laying order; 0 past the count
    int32_t first_picture;               // of the animation's consecutive pictures, -1 none
    int32_t frame_count;                 // 28, -1 none
};

extern const spell_record spell_table[SPELL_COUNT];

// The table index (0..16) of the spell with that verb, or -1 (verb 0 or no
// such spell).  A spell not yet known becomes known, and so does every rune
// of its list; a known one is left as it is.
int learn_spell(int verb);

// The verb of the first spell whose runes are exactly these, in this order;
// 0 when none.
int find_spell_by_runes(const int32_t* runes, int count);
// The same for the runes laid on the open spell screen.
int find_spell_by_runes();

// The spell chosen from the list of known spells (the first 16 entries), or
// -1 when the list is empty, short of memory or cancelled.  For the open
// spell screen.
int choose_known_spell();

// The spell screen: the verb of the spell cast (31..47), 0 for runes that
// make no spell, -1 when left without casting.  The answer is left in
// current_spell too.  While open, current_verb follows the runes laid (the
// spell's verb, else 30).
int run_spell_screen();

// The command road opens the spell screen for "Use Magic on" (start-up).
void install_spell_screen();
