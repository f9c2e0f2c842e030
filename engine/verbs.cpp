// The verb table, the default-verb table's installation and the general
// verb list of the verb column.
#include "engine/verbs.h"

#include "engine/mainloop.h"

// Ordinary verbs alphabetically by name, then the magic entry, the spells,
// the second magic entry and Transfer; lookups go by number.
const verb_entry verb_table[VERB_TABLE_ROWS] = {
    {"Activate", nullptr, 1, 49},
    {"Apply", "to", 2, 58},
    {"Attack", nullptr, 1, 81},
    {"Bark", nullptr, 0, 73},
    {"Break", "with", 2, 52},
    {"Climb", nullptr, 1, 8},
    {"Close", nullptr, 1, 5},
    {"Crush", nullptr, 1, 66},
    {"Cut", "with", 2, 70},
    {"Drink", nullptr, 1, 74},
    {"Drink", nullptr, 1, 87},
    {"Drop", nullptr, 1, 62},
    {"Eat", nullptr, 1, 28},
    {"Enter", nullptr, 1, 9},
    {"Exit", nullptr, 1, 26},
    {"Fix", "with", 2, 19},
    {"Follow", nullptr, 1, 51},
    {"Get on", nullptr, 1, 60},
    {"Give", "to", 2, 10},
    {"Go thru", nullptr, 1, 86},
    {"Go to", nullptr, 1, 11},
    {"Jiggle", nullptr, 1, 53},
    {"Jump", nullptr, 1, 71},
    {"Kick", nullptr, 1, 22},
    {"Knead", nullptr, 1, 84},
    {"Lift", "with", 2, 48},
    {"Light", nullptr, 1, 24},
    {"Listen", nullptr, 1, 20},
    {"Look", nullptr, 0, 7},
    {"Look at", nullptr, 1, 3},
    {"Loosen", nullptr, 1, 76},
    {"Make", nullptr, 1, 85},
    {"Move", nullptr, 1, 80},
    {"Open", nullptr, 1, 4},
    {"Pet", nullptr, 1, 83},
    {"Pull", nullptr, 1, 27},
    {"Push", nullptr, 1, 23},
    {"Put", "on", 2, 2},
    {"Put out", nullptr, 1, 25},
    {"Read", nullptr, 1, 14},
    {"Remove", nullptr, 1, 15},
    {"Search", nullptr, 1, 79},
    {"Shake", nullptr, 1, 56},
    {"Shoot", "at", 2, 78},
    {"Show", "to", 2, 61},
    {"Sit on", nullptr, 1, 21},
    {"Smell", nullptr, 1, 67},
    {"Strip", nullptr, 1, 82},
    {"Swing", nullptr, 1, 65},
    {"Take", nullptr, 1, 1},
    {"Take", "with", 2, 69},
    {"Talk to", nullptr, 1, 6},
    {"Throw", "into", 2, 63},
    {"Throw", "at", 2, 68},
    {"Tie", "to", 2, 64},
    {"Tighten", nullptr, 1, 75},
    {"Tilt", nullptr, 1, 57},
    {"Touch", nullptr, 1, 72},
    {"Turn", nullptr, 1, 29},
    {"Twist", nullptr, 1, 54},
    {"Unlock", "with", 2, 59},
    {"Use", nullptr, 1, 55},
    {"Wait", nullptr, 0, 16},
    {"Wake", nullptr, 1, 50},
    {"Wear", nullptr, 1, 18},
    {"Use Magic on", nullptr, 1, 30},
    {"Cast Identify on", nullptr, 1, 31},
    {"Cast Heat on", nullptr, 1, 32},
    {"Cast Cold on", nullptr, 1, 33},
    {"Cast Rune Transfer on", nullptr, 1, 34},
    {"Cast Create Reality Pocket on", nullptr, 1, 35},
    {"Cast Create Shroud of Darkness on", nullptr, 1, 36},
    {"Cast Motion on", nullptr, 1, 38},
    {"Cast Swap on", nullptr, 1, 37},
    {"Cast Transportation on", nullptr, 1, 39},
    {"Cast Possession on", nullptr, 1, 40},
    {"Cast Hunger on", nullptr, 1, 42},
    {"Cast Unravel Illusion on", nullptr, 1, 43},
    {"Cast Resurrection on", nullptr, 1, 44},
    {"Cast Self-Immolation on", nullptr, 1, 45},
    {"Cast Null Water on", nullptr, 1, 46},
    {"Cast Ward on", nullptr, 1, 41},
    {"Use Magic on", nullptr, 1, 47},
    {"Transfer", "onto", 2, 77},
};

// The extra place holds the closing 0 when all 31 verbs are in use.
int32_t verb_stack[VERB_STACK_SIZE + 1] = {};
int32_t verb_count = 0;
int32_t verbs_dirty = 0;
// The order here is the order of the list, and the 0 is what stops add_verbs.
const int32_t normal_verbs[8] = {1, 2, 10, 3, 4, 5, 7, 0};
const int32_t animal_verbs[7] = {1, 2, 3, 67, 73, 7, 0};

namespace {

// Only the pointer is kept, so an installed table must outlive its use by call_default_verb.
const default_verb_entry* default_rows = nullptr;
int default_row_count = 0;

}  // namespace

// The rows are not in number order (the first is verb 49), so a number cannot serve as an index
// and the table is scanned. Names do not identify a verb either: 74 and 87 are both "Drink".
const verb_entry* find_verb(int verb) {
    for (const verb_entry& row : verb_table)
        if (row.verb == verb) return &row;
    return nullptr;
}

text_ref verb_name(int verb) {
    const verb_entry* row = find_verb(verb);
    return row ? row->name : text_ref("<NULL>");
}

void install_default_verbs(const default_verb_entry* rows, int count) {
    default_rows = rows;
    // A null table or a negative count becomes 0 rows, so the scan in call_default_verb never
    // touches a null pointer.
    default_row_count = rows && count > 0 ? count : 0;
}

int call_default_verb(int verb) {
    for (int i = 0; i < default_row_count; ++i) {
        if (default_rows[i].verb != verb) continue;
        // The first row with the number decides: if its handler is null the answer is 0, and later
        // rows for the same verb are not tried.
        return default_rows[i].handler ? default_rows[i].handler() : 0;
    }
    return 0;
}

// Old numbers stay in the array beyond the first place, but the zero count keeps verb_list from
// showing them.
void clear_verbs() {
    verb_count = 0;
    verb_stack[0] = 0;
    verbs_dirty = 1;
}

// Appends without looking for duplicates, and marks the list changed even when nothing is added.
// No closing 0 is written here, so after an append the list must be read through verb_list, not
// from verb_stack directly.
void add_verbs(const int32_t* list) {
    verbs_dirty = 1;
    if (!list) return;
    for (; *list && verb_count < VERB_STACK_SIZE; ++list) verb_stack[verb_count++] = *list;
}

const int32_t* verb_list() {
    // add_verbs stops at 31, so this index stays inside the 32 places. The caller gets the shared
    // array itself, and a later clear or append changes what it sees.
    verb_stack[verb_count] = 0;
    return verb_stack;
}

// Asking uses up the mark: a second call answers 0 until the list is touched again, so whoever
// gets the 1 must act on it.
int verbs_changed() {
    int dirty = verbs_dirty;
    verbs_dirty = 0;
    return dirty;
}

// The clearing must come first, since add_verbs would otherwise append to the old list. The result
// is seven verbs normally and six for the animal. A change of animal_mode shows in the list only
// after this call.
void rebuild_general_verbs() {
    clear_verbs();
    add_verbs(animal_mode ? animal_verbs : normal_verbs);
}
