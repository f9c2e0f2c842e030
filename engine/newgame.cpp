// New game, the pictures of the rooms and the grey view of animal mode.
#include "engine/newgame.h"

#include "engine/content.h"
#include "engine/mainloop.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/events.h"
#include "system/text/textwin.h"

newgame_services newgame_hooks;
int first_start = 1;

void new_game() {
    // At the first start a saved game may be restored instead (which jumps
    // to the restart point); offer_restore clears first_start.
    if (first_start && newgame_hooks.offer_restore) newgame_hooks.offer_restore();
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

void install_newgame_handlers() { restart_steps.new_game = new_game; }
