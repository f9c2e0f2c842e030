// New game, the pictures of the rooms and the grey view of animal mode.
#include "engine/newgame.h"

#include "engine/mainloop.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/input/events.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

newgame_services newgame_hooks;
int first_start = 1;

// One row for every room but room 2, which has no picture; searched front
// to back.  Picture ids are file number x 256 + index.
const room_picture_row room_picture_table[ROOM_PICTURE_ROWS] = {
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

namespace {

// Verbs that the objects' lists offer in the data but that the game takes
// away at the start: {object, verb}.
struct removed_verb {
    int16_t obj;
    int16_t verb;
};
constexpr removed_verb removed_verbs[] = {
    {206, 65}, {239, 62}, {373, 62}, {387, 62}, {388, 62}, {389, 62}, {390, 62},
    {391, 62}, {392, 62}, {263, 9},  {264, 27}, {264, 23},
};

struct book_page {
    int8_t book, page;
};
constexpr book_page watched_pages_at_start[] = {{7, 12}, {7, 14}, {6, 4}};

constexpr int EVENT_ROOM_178 = 6;

}  // namespace

void new_game() {
    if (first_start && newgame_hooks.offer_restore) {
        first_start = 0;
        newgame_hooks.offer_restore();   // a restore jumps to the restart point
    }
    first_start = 0;
    light_source = current_room;
    for (const removed_verb& r : removed_verbs) obj_remove_verb(r.obj, r.verb);
    if (newgame_hooks.watch_book_page)
        for (const book_page& w : watched_pages_at_start) newgame_hooks.watch_book_page(w.book, w.page);
    party_layout(1, 0);
    redraw_screen(EV_REDRAW_ALL);
    if (newgame_hooks.room_music) newgame_hooks.room_music(current_room);
    set_word_hold(1);
    call_handler(current_room, MSG_RESUME);
    call_handler(current_room, MSG_DESCRIBE_FIRST);
    print_char(END_OF_TURN);
    set_obj_flag(current_room, OF_MENTIONED);
    set_obj_flag(current_room, OF_SEEN);
}

int room_picture(int room) {
    if (room == 66 && ship_in_pellomir) return 0x304;
    if (room == 466 && !hub_object_placed && !obj_in(477, 1)) return 0x1302;
    if (room == 178 && event_scheduled(EVENT_ROOM_178)) return 0x515;
    if (room == 368 && animal_mode) return 0xE16;
    for (const room_picture_row& r : room_picture_table)
        if (r.room == room) return r.picture;
    return -1;
}

void grey_palette() {
    if (!animal_mode) return;
    for (int i = 26; i <= 253; ++i) {
        uint8_t* c = screen_palette + i * 3;
        int level = (31 * c[0] + 52 * c[1] + 17 * c[2] + 50) / 100;
        c[0] = c[1] = c[2] = uint8_t(level);
    }
    palette_pending = 1;
}

void install_newgame_handlers() { restart_steps.new_game = new_game; }
