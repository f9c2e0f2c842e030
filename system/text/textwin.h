// Text windows and formatted output.
//
// All text the game shows goes through up to 8 text windows: rectangles of
// the screen with their own font, colours and text cursor.  print_text is the
// printf-like call with which the whole game prints: its format and "%s"
// arguments are text references, its arguments are typed (see
// system/textfmt.h) and the formatting is the program's own.  Output is
// word-wrapped, scrolled line by line, optionally paged with a "- MORE -"
// prompt, optionally held back a part-word at a time so that words split
// across calls are measured whole, and, in the main text window, optionally
// collected for a whole turn and shown in an overflow box that grows down
// over the screen when the turn's text is too long for the window.
//
// With TVEIL_TRANSCRIPT=FILE every character printed to a window also goes
// to FILE as plain text, written by the host (see the .cpp for the exact
// rules).
#pragma once

#include <cstdint>

#include "system/graphics/picture.h"
#include "system/text/textfile.h"
#include "system/text/textfmt.h"

constexpr int MAX_WINDOWS = 8;
constexpr int HELD_WORD_SIZE = 16;      // at most 15 characters and a NUL
constexpr int PRINT_CHUNK = 79;         // print_text hands out at most this many characters at once
constexpr int END_OF_TURN = 11;         // the character that ends a turn's collected text
constexpr int OVERFLOW_BOX_COLOUR = 21;

// The windows, as parallel arrays.
extern int win_left[MAX_WINDOWS], win_top[MAX_WINDOWS], win_right[MAX_WINDOWS], win_bottom[MAX_WINDOWS];
extern int win_text_colour[MAX_WINDOWS], win_background[MAX_WINDOWS], win_font[MAX_WINDOWS];
extern int win_cursor_x[MAX_WINDOWS], win_cursor_y[MAX_WINDOWS];
extern int win_left_margin[MAX_WINDOWS], win_right_margin[MAX_WINDOWS];
extern int win_more_budget[MAX_WINDOWS];
extern int win_hold[MAX_WINDOWS];
extern char win_held_word[MAX_WINDOWS][HELD_WORD_SIZE];

struct overflow_box {
    char* text;             // the collected text (MEM_WINDOW block) or null
    uint32_t text_length;
    image_record box;       // the box as last shown
    image_record under;     // the screen under the box
    int32_t state;          // 0 nothing shown, 1 box shown, 2 screen under it shown
};
extern overflow_box* win_overflow[MAX_WINDOWS];

extern int window_count;      // one past the highest open window
extern int current_window;    // -1 = none
// Paged output: set it to PAGE_STOP_ARMED (or any non-null pointer) before a
// page is printed with print_to_window / write_wrapped; output then stops
// when the cursor would reach the window's last line and page_stop holds the
// address of the first character of that call's text not printed (its end
// when everything was printed).  Null: off.
extern const char* page_stop;
extern const char PAGE_STOP_ARMED[];
extern int wrap_saved_cursor;

// ---- windows ------------------------------------------------------------------------------

void reset_windows();
int open_window(int left, int top, int right, int bottom);   // index, or -1 when 8 are open
void close_window(int index);
void close_all_windows(int clear_screen);
void set_window_style(int index, int font, int colour, int background);
void draw_window_border(int index, int style);
void clear_window(int index);   // -1 = current
void wipe_window(int index);    // -1 = current
void window_position(int index, int* left, int* top);
void get_window_cursor(int index, int* x, int* y);
void set_window_cursor(int index, int x, int y);   // index -1 = current
int select_window(int index);   // -> the previous current window
// 1 when the index names an open window.
int window_open(int index);

// ---- output -----------------------------------------------------------------------------------

// Formatted output to the current window (nothing when none is current).
void print_text_list(text_ref format, fmt_args args);
template <class... A>
void print_text(text_ref format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        print_text_list(format, fmt_args{});
    } else {
        const fmt_arg list[] = {fmt_arg(args)...};
        print_text_list(format, fmt_args{list, int(sizeof...(A)), 0});
    }
}
void print_char(int c);
int print_to_window(int index, const char* text);
int write_wrapped(int index, const char* text);
int new_line(int index);
int wrapped_text_bottom(text_ref text, int left, int top, int right);

void set_word_hold(int flag);
int flush_word_hold();
void print_held_word();
void arm_more();
void disarm_more();

void set_overflow_box(int on);
void set_overflow_state(int state);
int overflow_box_shown();
int overflow_text_pending();

void draw_text_span(const char* start, const char* end);
int text_span_width(const char* start, const char* end);

