// The player's handler and that of object 84, the way out of four rooms.
#include "engine/player.h"

#include "engine/command_state.h"
#include "engine/dialogs.h"
#include "engine/movement.h"
#include "engine/objects.h"
#include "engine/phrases.h"
#include "system/text/textwin.h"

void (*game_over_hook)() = nullptr;

void end_in_game_over() {
    if (game_over_hook) game_over_hook();
    // The game-over menu never returns; without one the game simply ends.
    quit_game();
}

namespace {

constexpr int MIRROR_ROOM = 426;

// Spells and verbs aimed at the player that have a text of their own.
struct player_text {
    int verb;
    uint32_t text;
};
constexpr player_text player_texts[] = {
    {3, 0xF0040004},    // Look at
    {6, 0xF0040003},    // Talk to
    {31, 0xF0040007},   // Cast Identify on
    {32, 0xF0040005},   // Cast Heat on
    {33, 0xF0040006},   // Cast Cold on
    {36, 0xF0040008},   // Cast Create Shroud of Darkness on
    {42, 0xF0040009},   // Cast Hunger on
    {44, 0xF004000A},   // Cast Resurrection on
};

constexpr int VERB_SWAP = 37;
constexpr int VERB_SELF_IMMOLATION = 45;

// Object 84's rooms: the text of Look at, the direction that Open and Enter
// walk out through, the text of Close.
struct way_out_room {
    int room;
    uint32_t look;
    int direction;
    uint32_t close;
};
constexpr way_out_room way_out_rooms[] = {
    {77, 0xF0040011, DIR_E, 0xF004000C},
    {87, 0xF004000F, DIR_DOWN, 0xF004000C},
    {143, 0xF0040012, DIR_S, 0xF004000D},
    {202, 0xF0040010, DIR_W, 0xF004000C},
};

const way_out_room* way_out_here() {
    for (const way_out_room& r : way_out_rooms)
        if (r.room == current_room) return &r;
    return nullptr;
}

}  // namespace

int player_handler(int message) {
    if (message != MSG_IOBJ && message != MSG_DOBJ) return 0;
    for (const player_text& t : player_texts)
        if (t.verb == current_verb) {
            print_text(text_ref(t.text));
            return 1;
        }
    if (current_verb == VERB_SWAP) {
        print_text(0xF0040000);
        if (current_room == MIRROR_ROOM && !double_spell_done) print_text(0xF0040001);
        return 1;
    }
    if (current_verb == VERB_SELF_IMMOLATION) {
        text_box(0xF0040002);
        end_in_game_over();
    }
    return 0;
}

int object84_handler(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != 2) return 0;   // Put
        print_text(0xF004000B, print_obj(PHRASE_NAME, direct_object));
        return 1;
    }
    if (message != MSG_DOBJ) return 0;
    const way_out_room* here = way_out_here();
    switch (current_verb) {
    case 1:   // Take
        print_text(0xF004000E);
        return 1;
    case 3:   // Look at
        if (here) print_text(text_ref(here->look));
        return 1;
    case 4:   // Open
    case 9:   // Enter
        if (here) go_dir(here->direction);
        return 1;
    case 5:   // Close
        if (here) print_text(text_ref(here->close));
        return 1;
    default:
        return 0;
    }
}

void install_player_handlers() {
    install_engine_handler(PLAYER_HANDLER, player_handler);
    install_engine_handler(OBJECT84_HANDLER, object84_handler);
}
