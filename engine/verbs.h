// The verb table, the default-verb table and the general verb list.
//
// Every verb has a number (1..87; 12 and 13 do not exist; 17, movement in a
// direction, has no row of its own because it is never shown).  The verb
// table gives each verb its name, its preposition and how many objects its
// sentence takes; the default-verb table gives the behaviour a verb has when
// no handler of the game world dealt with it.
//
// The general verb list is the upper part of the verb column, the same in
// every room: the normal list, or the animal list while the player is an
// animal.  It is not saved; it is rebuilt from animal_mode.
#pragma once

#include <cstdint>

#include "system/text/textfile.h"

// ---- the verb table ----------------------------------------------------------------------

struct verb_entry {
    text_ref name;
    text_ref preposition;   // null: none
    uint8_t objects;        // 0..2
    int32_t verb;
};
constexpr int VERB_TABLE_ROWS = 84;
constexpr int VERB_HIGHEST = 87;
extern const verb_entry verb_table[VERB_TABLE_ROWS];

// The verb's first row, or null.
const verb_entry* find_verb(int verb);
// The verb's name text, "<NULL>" when it has no row.
text_ref verb_name(int verb);

// ---- the default-verb table ----------------------------------------------------------------

using default_verb_handler = int (*)();
struct default_verb_entry {
    int32_t verb;
    default_verb_handler handler;
};
constexpr int DEFAULT_VERB_ROWS = 86;

// The first matching default handler's answer; 0 when the verb has none.
int call_default_verb(int verb);

// The table call_default_verb scans.  The game's own table is installed at
// start-up (the default verbs' unit provides it); tests install their own.
// Null or count 0: no verb has a default.
void install_default_verbs(const default_verb_entry* rows, int count);

// ---- the general verb list -----------------------------------------------------------------

constexpr int VERB_STACK_SIZE = 31;
extern int32_t verb_stack[VERB_STACK_SIZE + 1];   // the list, then a 0 written when it is read
extern int32_t verb_count;
extern int32_t verbs_dirty;
extern const int32_t normal_verbs[8];   // Take, Put, Give, Look at, Open, Close, Look, 0
extern const int32_t animal_verbs[7];   // Take, Put, Look at, Smell, Bark, Look, 0

void clear_verbs();
// Appends a zero-terminated list; verbs beyond the list's 31 places are left out.
void add_verbs(const int32_t* list);
// The list, zero-terminated.
const int32_t* verb_list();
// verbs_dirty, which it clears.
int verbs_changed();
// clear_verbs and the list animal_mode asks for (restore and undo).
void rebuild_general_verbs();
