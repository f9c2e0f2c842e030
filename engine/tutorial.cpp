// Help and the on-line tutorial (see tutorial.h).
#include "engine/tutorial.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/dialogs.h"
#include "engine/game_menu.h"
#include "engine/save.h"
#include "engine/screen_input.h"
#include "engine/tutorial_script.h"
#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/graphics/draw.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

int32_t tutorial_mode = 0;
int tutorial_file = 0;
uint32_t tutorial_due = 0;
uint32_t tutorial_elapsed = 0, tutorial_last_clock = 0;

namespace {

constexpr text_ref NO_SCRIPT = 0xF0020000;      // the script would not open (%s: its name)
constexpr text_ref NO_COMMAS = 0xF0020002;      // a caption without its place
constexpr text_ref TUTORIAL_LEFT = 0xF0020003;  // the caption when the player ends the tutorial
constexpr text_ref RECORD_FORMAT = 0xF0020004;
constexpr int CAPTION_BEVEL = BEVEL_SUNKEN;

record_format script_format;
script_reader script;

int next_script_byte(void*) { return tutorial_file ? file_getc(tutorial_file) : -1; }

void close_script() {
    if (tutorial_file) file_close(tutorial_file);
    tutorial_file = 0;
    script = script_reader{};
}

// The captions of one help item, until a key cuts them short.
void show_captions(uint32_t first, uint32_t last) {
    for (uint32_t id = first; id <= last; ++id)
        if (show_caption(text_ref(id))) return;
}

}  // namespace

// ---- the help menu ---------------------------------------------------------------------------

void help_menu() {
    static const text_ref items[] = {"~What is an adventure game?", "~On-line tutorial", "~Keyboard shortcuts",
                                     "~Helpful hints", "~Ok. I've had enough help.", text_ref()};
    for (;;) {
        switch (menu_dialog("Help", items)) {
        case 1: show_captions(0xF0020008, 0xF0020009); break;
        case 2: start_tutorial(TUTORIAL_SCRIPT, 1); break;
        case 3: show_captions(0xF002000A, 0xF002000D); break;
        case 4: show_captions(0xF002000E, 0xF0020013); break;
        default: return;
        }
    }
}

// ---- playing the script -------------------------------------------------------------------------

void start_tutorial(const char* file, int mode) {
    if (mode != 1 || tutorial_mode == 1) return;
    // The player's game is put aside first; when it cannot be written, the
    // save's error has been shown and the tutorial does not start.
    if (save_game(SAVE_HELP) != 0) return;
    int f = file_open(file, "rb");
    if (!f) {
        print_text(NO_SCRIPT, file);
        print_char(END_OF_TURN);
        return;
    }
    // The records' layout comes from the text file; a text that is no
    // record format leaves the program's own.
    if (!compile_record_format(text_string(RECORD_FORMAT).c_str(), &script_format)) script_format = default_record_format();
    tutorial_file = f;
    script = script_reader{next_script_byte, nullptr};
    tutorial_mode = 1;
    tutorial_due = 0;
    tutorial_elapsed = 0;
    tutorial_last_clock = get_time();
    restore_game(SAVE_RESTART);
    // Only a restart image that cannot be read comes back here: the game
    // goes on as it was, without the script.
    tutorial_mode = 0;
    close_script();
}

void stop_tutorial() {
    close_script();
    if (tutorial_mode != 1) return;
    tutorial_mode = 0;
    // The put-aside game comes back on the main screen.
    if (screen_mode == MODE_320X200) set_screen_mode(MODE_640X480, 7);
    restore_game(SAVE_HELP);
}

int tutorial_playing() { return tutorial_mode == 1 ? 1 : 0; }

uint32_t tutorial_clock() { return tutorial_clock_at(get_time()); }

uint32_t tutorial_clock_at(uint32_t now) {
    const uint32_t d = now - tutorial_last_clock;
    tutorial_elapsed += d <= TUTORIAL_LONGEST_STEP ? d : TUTORIAL_PAUSE_STEP;
    tutorial_last_clock = now;
    return tutorial_elapsed;
}

int tutorial_next_event(int mask, input_event* event) {
    event->type = 0;
    const uint32_t t = tutorial_clock();
    // The player's own keys: Esc and Ctrl-C end the tutorial, any other is
    // taken and has no effect.
    if (key_pending()) {
        int key = get_key();
        if (key == KEY_BREAK || key == KEY_ESC) {
            show_caption(TUTORIAL_LEFT);
            stop_tutorial();
            return 0;
        }
    }
    if (t <= tutorial_due) return 0;
    tutorial_record r;
    if (!read_tutorial_record(script, script_format, &r)) {
        // The end of the script, or a record that cannot be read, ends the
        // tutorial as its end record would.
        stop_tutorial();
        return 0;
    }
    int x = r.x, y = r.y;
    if (screen_mode == MODE_320X200) {
        x /= 2;
        y = int(int64_t(y) * 20 / 48);
    }
    tutorial_due = uint32_t(std::max(r.delay, 0)) + t;
    int type = r.type;
    if (mask == EV_UP && type == EV_MOVE && r.code == 0) type = EV_UP;
    const int result = (type & mask) ? 1 : 0;
    *event = {type, x, y, r.code};
    if (type == TUTORIAL_CAPTION) {
        char line[TUTORIAL_LINE_MAX + 1];
        read_script_line(script, line, sizeof line);
        trim_line(line);
        show_caption(line);
    } else if (type == TUTORIAL_END) {
        stop_tutorial();
    } else if (type & (EV_MOVE | EV_PRESS | EV_UP)) {
        set_mouse_pos(x, y);
        if (type & EV_PRESS) show_click(x, y);
    }
    return result;
}

// ---- captions ---------------------------------------------------------------------------------

int show_caption(text_ref text) {
    if (key_pending()) return 1;
    const std::string whole = text_string(text);
    caption_place place;
    if (!parse_caption(whole.c_str(), &place)) {
        print_text(NO_COMMAS);
        return 0;
    }
    const int old_window = select_window(0);
    const int old_font = current_font() ? current_font()->number : 0;
    int old_colour = 0, old_background = 0;
    get_text_colours(&old_colour, &old_background);
    const int ox = origin_x, oy = origin_y;
    set_origin(0, 0);
    select_font(CAPTION_FONT);
    set_text_colours(0, -1);

    // The place, in screen pixels, kept on the screen whatever the numbers.
    const int screen_w = max_x + 1, screen_h = max_y + 1;
    int w = std::clamp(scale_x(std::clamp(place.width, 1, 4000)), em_width, screen_w - 8);
    const int text_w = text_width(place.text);
    if (text_w < w) w = text_w + em_width;
    int x = scale_x(std::clamp(place.x, -4000, 4000)), y = scale_y(std::clamp(place.y, -4000, 4000));
    int left, right, top, bottom;
    if (x < 0) {
        right = screen_w - 1 + x;
        left = right - w;
    } else if (x == 0) {
        left = (screen_w - 1 - w) / 2;
    } else {
        left = x;
    }
    left = std::clamp(left, 3, std::max(3, screen_w - 4 - w));
    right = left + w;
    const int h = std::min(wrapped_text_bottom(place.text, left, 0, right) + 1, screen_h - 8 - line_height);
    if (y < 0) {
        bottom = screen_h - 1 + y;
        top = bottom - h;
    } else if (y == 0) {
        top = (screen_h - 1 - h) / 2;
    } else {
        top = y;
    }
    top = std::clamp(top, 3, std::max(3, screen_h - 4 - h - line_height));
    bottom = top + h;

    image_record under;
    init_image(&under);
    hide_cursor_push();
    capture_image(&under, left - 3, top - 3, right + 3, bottom + 3);
    int win = open_window(left, top, right, bottom + line_height);
    draw_bevel(left - 2, top - 2, right + 2, bottom + 2, CAPTION_BEVEL);
    draw_bevel(left - 1, top - 1, right + 1, bottom + 1, CAPTION_BEVEL);
    if (win >= 0) {
        set_window_style(win, CAPTION_FONT, 0, -1);
        select_window(win);
        print_text("%s", place.text);
    }
    restore_cursor();

    // The caption stays for a time that grows with its length, or until a
    // key or a button.
    const uint32_t start = get_time();
    const uint32_t show_ms = CAPTION_BASE_MS + CAPTION_MS_PER_CHARACTER * uint32_t(std::strlen(place.text));
    while (get_time() - start < show_ms && !key_pending() && !pointer_buttons()) plat_poll(POLL_IDLE | POLL_INPUT);
    while (pointer_buttons()) plat_poll(POLL_IDLE | POLL_INPUT);
    int ended_by_key = 0;
    if (key_pending()) {
        ended_by_key = 1;
        int key = get_key();
        // Esc and Ctrl-C stay for whoever reads the keys next: a playing
        // tutorial ends, the help menu leaves.
        if (key == KEY_ESC || key == KEY_BREAK) push_key(KEY_ESC);
    }

    if (win >= 0) close_window(win);
    hide_cursor_push();
    if (under.loaded) draw_image(&under);
    restore_cursor();
    free_image(&under);
    set_origin(ox, oy);
    select_font(old_font);
    set_text_colours(old_colour, old_background);
    select_window(old_window);
    return ended_by_key;
}

void show_click(int x, int y) {
    // A script's press may lie anywhere; the word goes beside the pointer,
    // which is on the screen.
    x = std::clamp(x, 0, std::max(max_x, 0));
    y = std::clamp(y, 0, std::max(max_y, 0));
    const int ox = origin_x, oy = origin_y;
    const int old_font = current_font() ? current_font()->number : 0;
    int old_colour = 0, old_background = 0;
    get_text_colours(&old_colour, &old_background);
    set_origin(0, 0);
    select_font(CLICK_FONT);
    set_text_colours(15, -1);
    const int old_outline = set_outline_colour(0);
    const char* word = "Click";
    const int w = text_width(word);
    int tx = x + w + 10 < max_x ? x + 5 : x - w - 2;
    int ty;
    if (y < 6) {
        tx += 2;
        ty = y;
    } else if (y + line_height > max_y) {
        ty = y - line_height;
    } else {
        ty = y - 4;
    }
    image_record under;
    init_image(&under);
    hide_cursor_push();
    capture_image(&under, tx - 1, ty - 1, tx + w + 1, ty + line_height + 1);
    set_text_pos(tx, ty);
    draw_text(word);
    restore_cursor();
    delay(CLICK_MS);
    hide_cursor_push();
    if (under.loaded) draw_image(&under);
    restore_cursor();
    free_image(&under);
    set_outline_colour(old_outline);
    set_text_colours(old_colour, old_background);
    select_font(old_font);
    set_origin(ox, oy);
}

void install_tutorial_hook() { set_input_hook(tutorial_playing, tutorial_next_event, 0, 0); }

void install_help_handlers() { sentence_hooks.help_menu = help_menu; }
