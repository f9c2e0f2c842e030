// Line editing and message boxes (see lineedit.h).
//
// Both busy-poll the keyboard and the mouse buttons; unlike the "- MORE -"
// wait they run no animations and no idle hook.
#include "system/text/lineedit.h"

#include <cstring>

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

// Edits a line of text in place in a window, and shows a message box over whatever is on the
// screen. The four variables describe the one box that can be open: opening it saves the pixels it
// will cover and turns the caret off, and close_message_box undoes both. message_box_list opens,
// waits and closes; open_message_box_list leaves the box up until it is closed or replaced.
int box_depth = 0;
int box_window = -1;
image_record box_background = {};
int box_saved_caret = 0;

// ---- line editing ---------------------------------------------------------------------------

// Backspace moves back by one em width of font 0, which is of fixed width.
static void erase_last(int w) {
    int caret = set_caret(0);
    int x, y;
    get_window_cursor(w, &x, &y);
    x -= em_width;
    set_window_cursor(w, x, y);
    draw_text(" ");
    // The position is set a second time so that the next character lands in the erased cell, not
    // after the blank.
    set_window_cursor(w, x, y);
    set_caret(caret);
}

int edit_line(char* buffer, int size) {
    if (window_count <= 0 || !buffer || size <= 0) return 0;
    if (!window_open(current_window)) select_window(window_count - 1);
    const int w = current_window;
    set_window_style(w, 0, 0, 13);
    int hold = flush_word_hold();
    // The scan stops at size - 1, so text without a NUL is cut to fit: with size 4, "abcdef"
    // becomes "abc".
    int len = 0;
    while (len < size - 1 && buffer[len]) ++len;
    buffer[len] = 0;
    print_to_window(w, buffer);
    int caret = set_caret(1);
    int result = 0;
    for (;;) {
        // A button accepts only a non-empty line, while Enter accepts an empty one too.
        if (pointer_buttons()) {
            result = len > 0 ? 1 : 0;
            break;
        }
        if (!key_pending()) {
            poll_for_input();
            continue;
        }
        int k = get_key();
        set_window_style(w, 0, 0, 13);
        if (k == KEY_BACKSPACE) {
            if (len > 0) {
                buffer[--len] = 0;
                erase_last(w);
            }
        } else if (k == KEY_ENTER) {
            result = 1;
            break;
        } else if (k == KEY_BREAK || k == KEY_ESC) {
            // Cancelling empties both the buffer and the line on the screen; the text passed in is
            // not put back, so a caller that needs it must keep a copy.
            while (len > 0) {
                buffer[--len] = 0;
                erase_last(w);
            }
            result = 0;
            break;
        } else if (k >= 32 && k <= 126) {
            if (len < size - 1) {
                buffer[len++] = char(k);
                buffer[len] = 0;
                char s[2] = {char(k), 0};
                print_to_window(w, s);
            }
        }
    }
    set_caret(caret);
    if (hold) {
        int saved = select_window(w);
        set_word_hold(1);
        select_window(saved);
    }
    return result;
}

// ---- message boxes ----------------------------------------------------------------------------

int open_message_box_list(int column, int row, text_ref format, fmt_args args) {
    // There is room for one saved background, so an open box must go before another is captured.
    close_message_box();
    char text[MESSAGE_BOX_BUFFER];
    format_text(text, sizeof text, format, args);
    if (window_count >= MAX_WINDOWS) return -1;

    select_font(1);
    const bool picture = has_background() != 0;
    if (picture) {
        set_text_colours(15, -1);
        set_outline_colour(0);
    } else {
        set_text_colours(0, -1);
    }
    // The NUL ends a line just as a newline does, so the last line is measured too. "AB\nC" has
    // one newline and gets a height of three text lines plus 1, less 4 without a picture.
    int widest = 0, line = 0, newlines = 0;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == 0) {
            if (line > widest) widest = line;
            line = 0;
            if (*p == 0) break;
            ++newlines;
        } else {
            line += char_width(static_cast<unsigned char>(*p));
        }
    }
    int width = widest + em_width;
    int height = line_height * (newlines + 2) + 1 - (picture ? 0 : 4);
    int x = column < 0 ? (max_x - width) / 2 : column * em_width;
    int y = row < 0 ? (max_y - height) / 3 : row * line_height;
    int x2 = x + width, y2 = y + height;

    // The cursor is hidden before the capture, or its image would be saved and later drawn back as
    // background.
    hide_cursor_push();
    box_saved_caret = set_caret(0);
    free_image(&box_background);
    init_image(&box_background);
    // close_message_box redraws under the same 0, 0 origin, which puts the pixels back where they
    // were taken.
    push_origin(0, 0);
    capture_image(&box_background, x, y, x2, y2);
    pop_origin();
    const int before = current_window;
    int w = open_window(x, y, x2, y2);
    restore_background(x, y, x2, y2);
    if (picture) draw_bevel(x, y, x2, y2, BEVEL_SUNKEN + BEVEL_SHADED);
    current_window = w;
    print_to_window(w, text);
    current_window = before;
    box_depth = 1;
    box_window = w;
    restore_cursor();
    set_outline_colour(-1);
    return w;
}

void close_message_box() {
    if (!box_depth) return;
    box_depth = 0;
    hide_cursor_push();
    close_window(box_window);
    box_window = -1;
    push_origin(0, 0);
    draw_image(&box_background);
    pop_origin();
    free_image(&box_background);
    if (current_window >= 0) print_to_window(current_window, "");
    set_caret(box_saved_caret);
    restore_cursor();
}

int message_box_list(text_ref format, fmt_args args) {
    set_grey_ramp();
    open_message_box_list(-1, -1, format, args);
    for (;;) {
        if (pointer_buttons()) {
            close_message_box();
            return 0;
        }
        if (key_pending()) {
            int k = get_key();
            // A key code of 0 is ignored, since 0 is the result for a mouse button.
            if (k) {
                close_message_box();
                return k;
            }
        }
        poll_for_input();
    }
}
