// The text box, the yes/no question, the orderly end and the blanking of the
// text window.
#include "engine/dialogs.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/screen.h"
#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/sound/voice.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

namespace {

constexpr int BOX_TEXT_COLOUR = 15;
constexpr int BOX_BACKGROUND = 21;
constexpr int BOX_TEXT_WIDTH = 480;
constexpr int BOX_LEFT = 115;         // the text box's frame over the room view
constexpr int BOX_SIDE_MARGIN = 10;   // frame left and right of the text
constexpr int BOX_MARGIN = 9;         // frame above and below the text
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
        if (!got || ev.type == EV_UP || ev.type == EV_MOVE) poll_for_input();
    }
}

}  // namespace

int text_box_height(text_ref text, int max_height) {
    select_font(TEXT_BOX_FONT);
    int old_tab = set_tab_width(TEXT_BOX_TAB);
    int h = std::min(wrapped_text_bottom(text, 0, 0, BOX_TEXT_WIDTH), max_height);
    set_tab_width(old_tab);
    return h;
}

void draw_text_box(text_ref text, int left, int top, int bottom, image_record* under) {
    hide_cursor_push();
    select_font(TEXT_BOX_FONT);
    set_text_colours(BOX_TEXT_COLOUR, BOX_BACKGROUND);
    int old_tab = set_tab_width(TEXT_BOX_TAB);
    // The text column is 481 pixels wide; the frame stands 10 pixels to
    // either side and 9 above and below, the inner bevel one pixel outside it.
    int x1 = left - BOX_SIDE_MARGIN, x2 = left + BOX_TEXT_WIDTH + BOX_SIDE_MARGIN;
    set_origin(0, 0);
    capture_image(under, x1, top - BOX_MARGIN, x2, bottom + BOX_MARGIN);

    restore_background(x1, top - BOX_MARGIN, x2, bottom + BOX_MARGIN);
    draw_bevel(x1, top - BOX_MARGIN, x2, bottom + BOX_MARGIN, BOX_OUTER_BEVEL);
    draw_bevel(left - 1, top - 1, left + BOX_TEXT_WIDTH + 1, bottom + 1, BOX_INNER_BEVEL);

    int w = open_window(left, top, left + BOX_TEXT_WIDTH, bottom);
    if (w >= 0) {
        set_window_style(w, TEXT_BOX_FONT, BOX_TEXT_COLOUR, BOX_BACKGROUND);
        // The whole text area takes the box's colour, up to the inner bevel.
        wipe_window(w);
        int was = select_window(w);
        print_text(text);
        close_window(w);
        select_window(was);
    }
    set_tab_width(old_tab);
    restore_cursor();
}

void text_box(text_ref text) {
    // The box is centred on the room view and never reaches the text window.
    int h = text_box_height(text, TEXT_BOX_MAX_HEIGHT);
    int top = (view_rect.y2 - h) / 2 + 4;
    image_record under;
    init_image(&under);
    draw_text_box(text, BOX_LEFT + BOX_SIDE_MARGIN, top, top + h, &under);
    select_window(WIN_TEXT);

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
    int old = set_colour(TEXT_FILL_COLOUR);
    draw_rect(2, text_fill.x1, text_fill.y1, text_fill.x2, text_fill.y2);
    set_colour(old);
    restore_cursor();
}

int menu_dialog(text_ref title, const text_ref* items) {
    // The labels are copies: the first letter of each is made upper case
    // (after a leading "~", which marks the hot key when the label is drawn).
    std::vector<std::string> labels;
    if (items) {
        for (int i = 0; !items[i].is_null() && i < 16; ++i) labels.push_back(text_string(items[i]));
    }
    if (labels.empty()) labels = {"Yes", "No"};
    std::vector<int> hot;
    for (std::string& l : labels) {
        size_t at = !l.empty() && l[0] == '~' ? 1 : 0;
        if (at < l.size()) l[at] = char(std::toupper(uint8_t(l[at])));
        hot.push_back(at < l.size() ? uint8_t(l[at]) : 0);
    }
    std::string title_text = text_string(title);
    int n = int(labels.size());
    int old_window = current_window;
    select_font(SCREEN_FONT);
    int items_width = 0;
    for (const std::string& l : labels) items_width = std::max(items_width, text_width(l.c_str()) + 16);
    items_width = std::max(items_width, 120);
    int width = std::max(title_text.empty() ? 0 : text_width(title_text.c_str()), items_width) + 20;
    int height = 38 * n + (title_text.empty() ? 9 : 43);
    int x = (DIALOG_AREA_WIDTH - width) / 2, y = (DIALOG_AREA_HEIGHT - height) / 2;

    image_record under;
    init_image(&under);
    push_origin(0, 0);
    hide_cursor_push();
    capture_image(&under, x, y, x + width - 1, y + height - 1);
    int win = open_window(x, y, x + width - 1, y + height - 1);
    set_colour(20);
    draw_rect(2, x, y, x + width - 1, y + height - 1);
    draw_bevel(x + 1, y + 1, x + width - 2, y + height - 2, BEVEL_SHADED | BEVEL_RAISED);
    draw_bevel(x + 4, y + 4, x + width - 5, y + height - 5, BEVEL_SHADED | BEVEL_SUNKEN);
    int top = y + 9;
    if (!title_text.empty()) {
        int old_outline = set_outline_colour(-1);
        set_text_colours(15, -1);
        set_text_pos(x + (width - text_width(title_text.c_str())) / 2, y + 4);
        draw_text(title_text.c_str());
        set_outline_colour(old_outline);
        top = y + 43;
    }
    std::vector<int> buttons;
    int button_x = x + (width - items_width) / 2;
    for (int i = 0; i < n; ++i) buttons.push_back(add_text_button(button_x, top + 38 * i, labels[size_t(i)].c_str(), items_width));
    restore_cursor();
    pop_origin();

    int chosen = -1;
    input_event ev{};
    while (chosen < 0) {
        if (!get_event(EV_KEY | EV_PRESS, &ev)) {
            poll_for_input();
            continue;
        }
        if (ev.type == EV_KEY) {
            int key = ev.code;
            if (key == KEY_ESC) {
                chosen = n - 1;
                break;
            }
            if (key > 0 && key < 256)
                for (int i = 0; i < n && chosen < 0; ++i)
                    if (hot[size_t(i)] && std::toupper(key) == hot[size_t(i)]) chosen = i;
        } else {
            int w = -1, index = -1, type = 0;
            find_region(ev.x, ev.y, &w, &index, &type);
            if (w == win && type == REGION_TEXT_BUTTON)
                for (int i = 0; i < n; ++i)
                    if (buttons[size_t(i)] == index) chosen = i;
        }
    }
    if (win >= 0 && buttons[size_t(chosen)] >= 0) press_region(win, buttons[size_t(chosen)]);
    close_screen_box(win, &under, old_window);
    return chosen + 1;
}

void close_screen_box(int window, image_record* under, int old_window) {
    if (window >= 0) close_window(window);
    push_origin(0, 0);
    hide_cursor_push();
    if (under->loaded) draw_image(under);
    restore_cursor();
    pop_origin();
    free_image(under);
    if (old_window >= 0) select_window(old_window);
}

int ask_quit() {
    if (menu_dialog("Quit?", nullptr) == 1) quit_game();
    return 1;
}

void install_dialog_handlers() {
    restart_steps.clear_text_window = clear_text_window;
}
