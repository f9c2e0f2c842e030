// The game world's content that the engine's rules read, and the one call
// that installs the world at start-up.
#include "world/world.h"

#include <iterator>

#include "engine/content.h"
#include "engine/conversation.h"
#include "engine/music.h"
#include "world/areas.h"
#include "world/common.h"
#include "world/books.h"
#include "world/conversation_db.h"
#include "world/conversation_scripts.h"
#include "world/lava_maze_cells.h"
#include "world/object_data.h"
#include "world/ship_hub.h"

namespace {

// What a click on a pair of objects means.
constexpr verb_pair_row verb_pairs[] = {
    // Put
    {2, 14, 24}, {2, 54, 51}, {2, 137, 134}, {2, 23, 30}, {2, 23, 13}, {2, 23, 86}, {2, 23, 55}, {2, 23, 28},
    {2, 23, 34}, {2, 13, 55}, {2, 13, 28}, {2, 13, 34}, {2, 86, 13}, {2, 86, 55}, {2, 86, 28}, {2, 86, 34},
    {2, 55, 28}, {2, 55, 34}, {2, 28, 34}, {2, 354, 453}, {2, 56, 88}, {2, 57, 88}, {2, 85, 172}, {2, 186, 159},
    {2, 186, 131}, {2, 186, 132}, {2, 186, 160}, {2, 137, 145}, {2, 29, 8}, {2, 29, 6}, {2, 196, 260},
    {2, 278, 263}, {2, 259, 231}, {2, 306, 292}, {2, 315, 306}, {2, 365, 301}, {2, 483, 453}, {2, 302, 367},
    {2, 354, 83}, {2, 453, 83}, {2, 458, 455}, {2, 104, 433}, {2, 397, 388}, {2, 399, 407}, {2, 23, 22},
    {2, 56, 22}, {2, 57, 22}, {2, 259, 187}, {2, 259, 109}, {2, 259, 147}, {2, 259, 169}, {2, 259, 227},
    {2, 259, 165}, {2, 259, 146}, {2, 412, 423}, {2, 61, 423}, {2, 363, 423}, {2, 412, 424}, {2, 61, 424},
    {2, 363, 424}, {2, 412, 425}, {2, 61, 425}, {2, 363, 425}, {2, 473, 425}, {2, 473, 423}, {2, 473, 424},
    {2, 473, 422}, {2, 363, 422}, {2, 61, 422}, {2, 412, 422},
    // Fix
    {19, 30, 86}, {19, 30, 13}, {19, 30, 55}, {19, 30, 34}, {19, 30, 28},
    // Give
    {10, 51, 17}, {10, 167, 174}, {10, 206, 219}, {10, 232, 219}, {10, 165, 219}, {10, 192, 219}, {10, 179, 211},
    {10, 260, 256}, {10, 366, 369}, {10, 373, 374}, {10, 388, 374}, {10, 387, 374}, {10, 392, 374},
    {10, 391, 374}, {10, 389, 374}, {10, 390, 374}, {10, 89, 113}, {10, 74, 95}, {10, 85, 173}, {10, 176, 173},
    {10, 176, 181}, {10, 232, 235}, {10, 192, 235}, {10, 146, 235}, {10, 261, 235}, {10, 224, 235},
    {10, 273, 235}, {10, 252, 235}, {10, 261, 256},
    // Lift
    {48, 103, 104},
    // Break
    {52, 81, 185}, {52, 337, 185}, {52, 160, 185}, {52, 132, 185}, {52, 131, 185}, {52, 159, 185}, {52, 80, 185},
    {52, 81, 104}, {52, 81, 13},
    // Show
    {61, 15, 27}, {61, 483, 369},
    // Throw into, Tie, Take with
    {63, 239, 220}, {64, 206, 207}, {69, 243, 259},
    // Cut
    {70, 230, 104}, {70, 229, 104}, {70, 299, 104}, {70, 271, 104}, {70, 227, 104}, {70, 430, 104},
    {70, 430, 433}, {70, 430, 434}, {70, 438, 104}, {70, 314, 104}, {70, 228, 104}, {70, 446, 104},
    {70, 464, 104}, {70, 174, 104}, {70, 436, 104}, {70, 151, 104}, {70, 180, 104}, {70, 266, 104},
    {70, 321, 104}, {70, 322, 104}, {70, 205, 104},
    // Throw at, Unlock, Apply, Shoot
    {68, 54, 228}, {68, 83, 464}, {59, 384, 373}, {59, 383, 373}, {58, 118, 444}, {78, 226, 438},
};

// Open and Close apply to these whatever their flags.
constexpr int16_t openable[] = {8,   22,  32,  33,  62,  80,  81,  84,  99,  101, 102, 130,
                                131, 139, 140, 159, 180, 229, 230, 247, 323, 359, 365, 480};
// The parts of the pipe that Put applies to on the pipe (30).
constexpr int16_t pipe_parts[] = {55, 28, 34, 86, 13};
// Second objects that Put reads "in" for.
constexpr int16_t put_in[] = {260, 220, 397, 282, 447};
// The pipe's parts that "Put 23" reads "in" for.
constexpr int16_t pipe_ends[] = {55, 28, 34, 30};

// One row for every room but room 2, which has no picture; searched front
// to back.  Picture ids are file number x 256 + index.
constexpr room_picture_row room_pictures[] = {
    {3, 0x20C},    {4, 0x220},    {11, 0x206},   {35, 0x219},   {25, 0x20D},   {43, 0x200},   {44, 0x201},
    {58, 0x214},   {66, 0x300},   {71, 0x30B},   {77, 0x30D},   {87, 0x305},   {93, 0x400},   {94, 0x401},
    {100, 0x402},  {105, 0x406},  {111, 0x438},  {152, 0x50B},  {158, 0x500},  {162, 0x504},  {178, 0x511},
    {182, 0x516},  {171, 0x510},  {116, 0x600},  {133, 0x61C},  {138, 0x61F},  {143, 0x627},  {201, 0x700},
    {202, 0x702},  {217, 0x70C},  {233, 0x71C},  {221, 0x711},  {208, 0x707},  {191, 0x800},  {198, 0x804},
    {251, 0x900},  {253, 0x908},  {246, 0x905},  {262, 0x90C},  {267, 0x911},  {268, 0x911},  {269, 0x911},
    {274, 0x919},  {244, 0x903},  {303, 0xB00},  {280, 0xA00},  {290, 0xA42},  {293, 0xA11},  {304, 0xB02},
    {312, 0xB05},  {316, 0xB0E},  {319, 0xC00},  {325, 0xC04},  {332, 0xC08},  {338, 0xD00},  {339, 0xD01},
    {352, 0xD04},  {357, 0xE00},  {358, 0xE27},  {482, 0x4600}, {361, 0xE37},  {368, 0xE01},  {385, 0xE30},
    {394, 0xF00},  {398, 0xF01},  {401, 0xF03},  {411, 0xF0C},  {417, 0xF1A},  {418, 0x1000}, {426, 0x1001},
    {429, 0x1004}, {431, 0x100C}, {432, 0x100D}, {435, 0x1100}, {437, 0x1103}, {440, 0x1106}, {445, 0x1200},
    {452, 0x1203}, {460, 0x1205}, {461, 0x1216}, {471, 0x1300}, {472, 0x1311}, {479, 0x1317}, {466, 0x1303},
};

// The song of every room with music of its own; -1 lets the row's chooser
// pick it.  The first row of a room decides.
constexpr room_music_row room_music_rows[] = {
    {466, -1, music_by_room},   {471, 13, nullptr},         {472, 13, nullptr},         {479, 13, nullptr},
    {43, 28, nullptr},          {44, 28, nullptr},          {11, 37, nullptr},          {3, 37, nullptr},
    {4, 27, nullptr},           {25, 25, nullptr},          {58, 43, nullptr},          {35, 40, nullptr},
    {66, -1, music_by_state},   {87, -1, music_by_state},   {71, -1, music_by_state},   {77, -1, music_by_state},
    {93, 11, nullptr},          {94, 11, nullptr},          {100, 11, nullptr},         {105, 33, nullptr},
    {111, 33, nullptr},         {152, 5, nullptr},          {158, 5, nullptr},          {162, 6, nullptr},
    {171, 31, nullptr},         {178, 5, nullptr},          {182, 4, nullptr},          {116, 0, nullptr},
    {138, 0, nullptr},          {133, 0, nullptr},          {143, 47, nullptr},         {201, -1, music_by_room},
    {202, -1, music_by_room},   {208, -1, music_by_room},   {217, -1, music_by_room},   {233, -1, music_by_room},
    {221, -1, music_by_room},   {198, 50, nullptr},         {191, 34, nullptr},         {251, -1, music_by_room},
    {246, -1, music_by_room},   {253, -1, music_by_room},   {262, -1, music_by_room},   {267, -1, music_by_room},
    {268, -1, music_by_room},   {269, -1, music_by_room},   {274, -1, music_by_room},   {244, -1, music_by_room},
    {303, 14, nullptr},         {304, 14, nullptr},         {312, 41, nullptr},         {316, 41, nullptr},
    {280, 12, nullptr},         {290, 12, nullptr},         {293, 12, nullptr},         {319, 22, nullptr},
    {332, 22, nullptr},         {325, 49, nullptr},         {357, 10, nullptr},         {368, 10, nullptr},
    {358, 10, nullptr},         {482, 13, nullptr},         {338, 3, nullptr},          {339, 3, nullptr},
    {352, 3, nullptr},          {361, 43, nullptr},         {394, 38, nullptr},         {398, 38, nullptr},
    {401, -1, music_by_events}, {411, 43, nullptr},         {417, 13, nullptr},         {461, 30, nullptr},
    {460, 30, nullptr},         {445, 30, nullptr},         {452, 30, nullptr},         {440, 44, nullptr},
    {437, 7, nullptr},          {435, 7, nullptr},          {418, 32, nullptr},         {429, 32, nullptr},
    {426, 32, nullptr},         {431, 23, nullptr},         {432, 23, nullptr},
};
static_assert(std::size(room_music_rows) == 83);
// The songs of the rooms whose row names music_by_room.
constexpr room_song_row room_songs[] = {
    {466, 39}, {251, 1},  {246, 1},  {253, 35}, {262, 1},  {267, 1},  {268, 48}, {269, 48},
    {274, 48}, {244, 43}, {201, 26}, {202, 26}, {208, 45}, {217, 26}, {233, 26}, {221, 42},
};

// Verbs that the objects' lists offer in the data but that the game takes
// away at the start: {object, verb}.
constexpr removed_verb_row removed_verbs[] = {
    {206, 65}, {239, 62}, {373, 62}, {387, 62}, {388, 62}, {389, 62}, {390, 62},
    {391, 62}, {392, 62}, {263, 9},  {264, 27}, {264, 23},
};
// The book pages whose first showing a new game waits for.
constexpr book_page_row watched_pages_at_start[] = {{7, 12}, {7, 14}, {6, 4}};

// Things an animal can take like anyone else.
constexpr int16_t animal_takes[] = {321, 373, 375, 379, 380, 386, 387, 388, 389, 390, 391, 392, 393, 436};
// Rune Transfer on these objects takes no turn.
constexpr int16_t quick_transfers[] = {61, 146, 278, 348, 349, 351, 363, 375, 412, 413, 470, 473, 475};

// The timed events that Wait waits out: {event, room (0 any room)}.
constexpr wait_event_row wait_events[] = {
    {1, 35}, {7, 182}, {13, 233}, {12, 233}, {11, 233}, {10, 208}, {16, 262}, {18, 262}, {23, 368},
};

}  // namespace

void install_world() {
    world_content c;
    c.objects.objects = &world_object_table;
    c.objects.first_records = &world_first_records;
    c.objects.exits = &world_exit_table;
    c.objects.blocked_exit_texts = world_blocked_exit_texts;
    c.objects.names_highest = object_names_highest;
    c.saved.verb_pool = &world_first_verb_pool;
    c.saved.option_flags = game_conversation_db().option_flags;
    c.saved.maze_cells = lava_maze_cells.data();
    c.verb_pairs = verb_pairs;
    c.openable = openable;
    c.pipe_parts = pipe_parts;
    c.put_in = put_in;
    c.pipe_ends = pipe_ends;
    c.room_pictures = room_pictures;
    c.removed_verbs = removed_verbs;
    c.watched_pages = watched_pages_at_start;
    c.room_music = room_music_rows;
    c.room_songs = room_songs;
    c.animal_takes = animal_takes;
    c.quick_transfers = quick_transfers;
    c.wait_events = wait_events;
    install_world_content(c);
    install_conversation_db(game_conversation_db());
    install_book_table(world_book_table);
    install_world_conversation_scripts();
    install_areas();
    install_world_screens();
    world_screens.play_realm_travel = play_realm_travel;
}
