// New game, the pictures of the rooms and the grey view of animal mode.
#include "engine/newgame.h"

#include "engine/content.h"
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

namespace {

constexpr int EVENT_ROOM_178 = 6;

}  // namespace

void new_game() {
    if (first_start && newgame_hooks.offer_restore) {
        first_start = 0;
        newgame_hooks.offer_restore();   // a restore jumps to the restart point
    }
    first_start = 0;
    light_source = current_room;
    const world_content& world = game_content();
    for (const removed_verb_row& r : world.removed_verbs) obj_remove_verb(r.obj, r.verb);
    if (newgame_hooks.watch_book_page)
        for (const book_page_row& w : world.watched_pages) newgame_hooks.watch_book_page(w.book, w.page);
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
    for (const room_picture_row& r : game_content().room_pictures)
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
