// The text box, the yes/no question, the orderly end and the blanking of the
// text window.
#include "engine/dialogs.h"

#include <algorithm>

#include "engine/mainloop.h"
#include "engine/screen.h"
#include "engine/sentence.h"
#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/input/events.h"
#include "system/text/font.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/sound/voice.h"

namespace {

constexpr int BOX_TEXT_COLOUR = 15;
constexpr int BOX_BACKGROUND = 21;
constexpr int BOX_TEXT_WIDTH = 480;
constexpr int BOX_LEFT = 115, BOX_RIGHT = 615;   // the captured and framed area
constexpr int BOX_MARGIN = 9;                     // frame above and below the text
constexpr int BOX_OUTER_BEVEL = 20, BOX_INNER_BEVEL = 24;

// Waits for a key or a click.  A click ends only once its button is up, so
// the main screen never sees the release.  Music and voice lines posted by
// a script play while the box waits; everything else is taken and dropped.
void wait_for_player() {
    for (;;) {
        run_idle_hook();
        input_event ev{};
        int got = get_event(EV_ALL, &ev);
        if (got) {
            switch (ev.type) {
            case EV_PRESS:
                wait_buttons_up();
                return;
            case EV_KEY:
                return;
            case EV_MUSIC:
            case EV_VOICE:
                dispatch_event(ev);
                break;
            default:
                break;
            }
        }
        // With no button down the devices report EV_UP at every poll: nothing
        // new, so wait for the next tick or input (and let a script go on).
        if (!got || ev.type == EV_UP || ev.type == EV_MOVE) plat_poll(POLL_IDLE | POLL_INPUT);
    }
}

}  // namespace

void text_box(text_ref text) {
    hide_cursor_push();
    select_font(TEXT_BOX_FONT);
    set_text_colours(BOX_TEXT_COLOUR, BOX_BACKGROUND);
    int old_tab = set_tab_width(TEXT_BOX_TAB);

    // The box is centred on the room view and never reaches the text window.
    int h = std::min(wrapped_text_bottom(text, 0, 0, BOX_TEXT_WIDTH), TEXT_BOX_MAX_HEIGHT);
    int top = (301 - h) / 2 + 4;
    int bottom = top + h;

    set_origin(0, 0);
    image_record under;
    init_image(&under);
    capture_image(&under, BOX_LEFT, top - BOX_MARGIN, BOX_RIGHT, bottom + BOX_MARGIN);

    restore_background(BOX_LEFT, top - BOX_MARGIN, BOX_RIGHT, bottom + BOX_MARGIN);
    draw_bevel(BOX_LEFT, top - BOX_MARGIN, BOX_RIGHT, bottom + BOX_MARGIN, BOX_OUTER_BEVEL);
    draw_bevel(124, top - 1, 606, bottom + 1, BOX_INNER_BEVEL);

    int w = open_window(125, top, 605, bottom);
    if (w >= 0) {
        set_window_style(w, TEXT_BOX_FONT, BOX_TEXT_COLOUR, BOX_BACKGROUND);
        clear_window(w);
        select_window(w);
        print_text(text);
        close_window(w);
    }
    select_window(WIN_TEXT);
    set_tab_width(old_tab);
    restore_cursor();

    set_check_cursor();
    wait_for_player();

    set_wait_cursor();
    if (under.loaded) {
        hide_cursor_push();
        draw_image(&under);
        restore_cursor();
        free_image(&under);
    } else {
        // Too little memory to keep the screen under the box: draw the view anew.
        redraw_screen(EV_REDRAW_VIEW);
    }
    origin_to_window(WIN_VIEW);
}

int yes_no(text_ref question) { return menu_dialog(question, nullptr) == 1 ? 1 : 0; }

void quit_game() {
    fade_out();
    close_text_file();
    quit_program();
}

void clear_text_window() {
    hide_cursor_push();
    int old = set_colour(BOX_BACKGROUND);
    draw_rect(2, 102, 309, 629, 355);
    set_colour(old);
    restore_cursor();
}

void install_dialog_handlers() {
    restart_steps.clear_text_window = clear_text_window;
}
