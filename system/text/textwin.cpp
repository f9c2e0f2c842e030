// Text windows and formatted output (see textwin.h).
//
// The word wrapper works on the text it is given, with no fixed work buffer:
// a held part-word is put in front of the caller's text in a growable
// string, so a long plain text printed under hold cannot overrun anything.
// print_text formats with the program's own formatter over typed arguments
// and hands its output to the window in chunks of at most 79 characters, so
// that a held part-word plus one chunk is measured as the original did.
//
// The character 11 ends a turn: with an overflow box it releases the turn's
// collected text; without one it ends the word before it (which is then not
// held back) and draws nothing.
#include "system/text/textwin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/input/listbox.h"
#include "system/base/memmgr.h"
#include "system/input/region.h"
#include "system/graphics/video.h"
#include "system/sound/voice.h"

int win_left[MAX_WINDOWS], win_top[MAX_WINDOWS], win_right[MAX_WINDOWS], win_bottom[MAX_WINDOWS];
int win_text_colour[MAX_WINDOWS], win_background[MAX_WINDOWS], win_font[MAX_WINDOWS];
int win_cursor_x[MAX_WINDOWS], win_cursor_y[MAX_WINDOWS];
int win_left_margin[MAX_WINDOWS], win_right_margin[MAX_WINDOWS];
int win_more_budget[MAX_WINDOWS];
int win_hold[MAX_WINDOWS];
char win_held_word[MAX_WINDOWS][HELD_WORD_SIZE];
overflow_box* win_overflow[MAX_WINDOWS];

int window_count = 0;
int current_window = -1;
const char* page_stop = nullptr;
const char PAGE_STOP_ARMED[] = "";
int wrap_saved_cursor = 0;

static const char MORE_PROMPT[] = "- MORE -";

// ---- the transcript --------------------------------------------------------------------------

// The host writes the transcript (TVEIL_TRANSCRIPT); the windows give it
// every character they print.
static void transcript_write(const char* text, int length) { plat_transcript(text, length); }
static void transcript_text(const char* s) { transcript_write(s, int(std::strlen(s))); }

// ---- helpers -------------------------------------------------------------------------------------

static bool valid(int i) { return i >= 0 && i < MAX_WINDOWS && win_right[i] != 0; }

static int resolve(int i) { return i == -1 ? current_window : i; }

// Every window operation works in the window's font and colours.
static void use_window(int i) {
    select_font(win_font[i]);
    set_text_colours(win_text_colour[i], win_background[i]);
}

static int char_advance(char c) { return char_width(static_cast<unsigned char>(c)); }

int text_span_width(const char* start, const char* end) {
    if (!start || !end || end <= start) return 0;
    int w = 0;
    for (const char* p = start; p < end; ++p) w += char_advance(*p);
    return w;
}

void draw_text_span(const char* start, const char* end) {
    if (!start || !end || end <= start) return;
    char piece[128];
    while (start < end) {
        size_t n = size_t(end - start);
        if (n > sizeof piece - 1) n = sizeof piece - 1;
        std::memcpy(piece, start, n);
        piece[n] = 0;
        draw_text(piece);
        start += n;
    }
}

static void fill_box(int x1, int y1, int x2, int y2, int colour) {
    set_fill(0, colour < 0 ? 0 : colour);
    plot_rect(x1, y1, x2, y2, 2);
}

// ---- windows ------------------------------------------------------------------------------------

static void free_overflow(int i) {
    overflow_box* box = win_overflow[i];
    if (!box) return;
    if (box->text) mem_free(box->text);
    free_image(&box->box);
    free_image(&box->under);
    mem_free(box);
    win_overflow[i] = nullptr;
}

static void forget_window(int i) {
    free_overflow(i);
    win_right[i] = 0;
    destroy_list(i);
    delete_regions(i, 0);
    win_hold[i] = 0;
    win_held_word[i][0] = 0;
}

void reset_windows() {
    for (int i = 0; i < MAX_WINDOWS; ++i) {
        free_overflow(i);
        win_right[i] = 0;
        win_hold[i] = 0;
        win_held_word[i][0] = 0;
    }
    window_count = 0;
    current_window = -1;
    init_regions();
}

int open_window(int left, int top, int right, int bottom) {
    if (window_count >= MAX_WINDOWS) return -1;
    int i = window_count++;
    font_slot* f = current_font();
    win_font[i] = (!f || f->number == FONT_BUILTIN || f->number == FONT_EMPTY) ? -1 : f->number;
    get_text_colours(&win_text_colour[i], &win_background[i]);
    win_left[i] = left;
    win_top[i] = top;
    win_right[i] = right;
    win_bottom[i] = bottom;
    win_left_margin[i] = left;
    win_right_margin[i] = right;
    win_cursor_x[i] = half_em_width;
    win_cursor_y[i] = half_line_height;
    win_more_budget[i] = -1;
    win_hold[i] = 0;
    win_held_word[i][0] = 0;
    win_overflow[i] = nullptr;
    add_region(i, left, top, right, bottom, REGION_WINDOW, 0, 0);
    if (current_window < 0) current_window = i;
    return i;
}

void close_window(int index) {
    if (!valid(index)) return;
    forget_window(index);
    window_count = 0;
    for (int i = MAX_WINDOWS - 1; i >= 0; --i)
        if (win_right[i] != 0) {
            window_count = i + 1;
            break;
        }
    if (current_window == index) current_window = -1;
}

void close_all_windows(int clear_screen_first) {
    if (clear_screen_first) clear_page(PAGE_SCREEN, 0);
    for (int i = 0; i < MAX_WINDOWS; ++i) forget_window(i);
    window_count = 0;
    current_window = -1;
}

int window_open(int index) { return valid(index) ? 1 : 0; }

void set_window_style(int index, int font, int colour, int background) {
    if (!valid(index)) return;
    win_font[index] = font;
    win_text_colour[index] = colour;
    win_background[index] = background;
    use_window(index);
}

void draw_window_border(int index, int style) {
    if (!valid(index)) return;
    hide_cursor_push();
    draw_bevel(win_left[index], win_top[index], win_right[index], win_bottom[index], style);
    restore_cursor();
}

static void home_cursor(int i) {
    use_window(i);
    win_cursor_x[i] = half_em_width;
    win_cursor_y[i] = half_line_height;
    win_more_budget[i] = -1;
    set_text_pos(win_left_margin[i] + win_cursor_x[i], win_top[i] + win_cursor_y[i]);
}

// Clearing fills with the window's background through its region 0, which
// leaves the button colour at that background (the overflow box relies on
// it being 0 for the main text window).  A transparent window is not filled.
static void clear_window_area(int i, bool whole) {
    home_cursor(i);
    if (win_background[i] >= 0) {
        hide_cursor_push();
        set_button_colour(win_background[i]);
        if (whole) fill_region(i, 0);
        else fill_region_inset(i, 0);
        restore_cursor();
    }
    transcript_text("\f\n");
}

void clear_window(int index) {
    index = resolve(index);
    if (valid(index)) clear_window_area(index, false);
}

void wipe_window(int index) {
    index = resolve(index);
    if (valid(index)) clear_window_area(index, true);
}

void window_position(int index, int* left, int* top) {
    bool ok = valid(index);
    if (left) *left = ok ? win_left[index] : 0;
    if (top) *top = ok ? win_top[index] : 0;
}

void get_window_cursor(int index, int* x, int* y) {
    bool ok = valid(index);
    if (x) *x = ok ? win_cursor_x[index] : 0;
    if (y) *y = ok ? win_cursor_y[index] : 0;
}

void set_window_cursor(int index, int x, int y) {
    index = resolve(index);
    if (!valid(index)) return;
    win_cursor_x[index] = x;
    win_cursor_y[index] = y;
    set_text_pos(win_left_margin[index] + x, win_top[index] + y);
}

// -1 is accepted too: it is what a caller saved when no window was current.
int select_window(int index) {
    int previous = current_window;
    if (index == -1) {
        current_window = -1;
    } else if (valid(index)) {
        current_window = index;
        select_font(win_font[index]);
    }
    return previous;
}

// ---- line feed and paging ------------------------------------------------------------------

static bool on_last_line(int i) { return win_cursor_y[i] > (win_bottom[i] - win_top[i]) - 2 * line_height; }

static void more_prompt(int i) {
    int x = win_left_margin[i] + half_em_width;
    int y = win_top[i] + win_cursor_y[i];
    set_text_pos(x, y);
    draw_text(MORE_PROMPT);
    int w = text_span_width(MORE_PROMPT, MORE_PROMPT + sizeof MORE_PROMPT - 1);
    if (wrap_saved_cursor) show_cursor(1);
    // The game stays alive while it waits: animations and the idle hook run
    // on every poll.
    while (!input_pending()) {
        step_anims(1);
        run_idle_hook();
        use_window(i);
        poll_for_input(anims_active() != 0);
    }
    skip_confirm_key();
    hide_cursor();
    use_window(i);
    fill_box(x, y, x + w - 1, y + line_height - 1, win_background[i]);
}

int new_line(int index) {
    if (!valid(index)) return 0;
    int i = index;
    use_window(i);
    if (on_last_line(i)) {
        scroll_rect_up(line_height, win_left[i] + half_em_width, win_top[i] + half_line_height, win_right[i] - 1,
                       win_bottom[i] - half_line_height);
    } else {
        win_cursor_y[i] += line_height;
    }
    win_cursor_x[i] = half_em_width;
    if (on_last_line(i)) {
        if (page_stop) return 1;
        int& budget = win_more_budget[i];
        if (budget >= line_height) {
            budget -= line_height;
        } else if (budget != -1 && budget >= 0) {
            budget = win_cursor_y[i] - half_line_height - line_height;
            more_prompt(i);
        }
    }
    transcript_text("\n");
    set_text_pos(win_left_margin[i] + half_em_width, win_top[i] + win_cursor_y[i]);
    return 0;
}

void arm_more() {
    if (!valid(current_window)) return;
    use_window(current_window);
    win_more_budget[current_window] = win_cursor_y[current_window] - half_line_height;
}

void disarm_more() {
    if (valid(current_window)) win_more_budget[current_window] = -1;
}

// ---- the word wrapper ------------------------------------------------------------------------

static bool word_break(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '-' || c == END_OF_TURN; }

// The layout of one text, shared by the wrapper and the measurement: `ops`
// draws (draw(start, end, x)) and breaks lines (newline() -> true to stop).
// cx is the cursor x relative to the line start; w_end the x at which lines
// end.  Returns the first character not laid out when a line break stopped
// the output, else null; *held gets the final part-word when `hold` keeps it.
struct wrap_result {
    const char* stop = nullptr;
    const char* held = nullptr;
    int count = 0;
};

template <class Ops>
static wrap_result wrap_layout(const char* s, const char* e, int w_end, int& cx, bool hold, Ops& ops) {
    wrap_result res;
    const int em = em_width > 0 ? em_width : 1;
    const char* p = s;
    while (p < e) {
        const char* q = p;
        while (q < e && !word_break(*q)) ++q;
        const char* we = q;
        bool hyphen = q < e && *q == '-';
        if (hyphen) we = ++q;
        char delim = (!hyphen && q < e) ? *q : 0;
        if (!hyphen && q == e && hold) {
            if (we - p < HELD_WORD_SIZE) {
                res.held = p;
                return res;
            }
        }
        int w = text_span_width(p, we);
        if (w > w_end - half_em_width) {
            // Wider than a whole line: cut it where the line ends; the rest is
            // the next word.
            const char* r = p;
            int ww = 0;
            while (r < we && cx + ww + char_advance(*r) <= w_end) ww += char_advance(*r++);
            if (r == p) {
                if (cx > half_em_width) {
                    if (ops.newline()) {
                        res.stop = p;
                        return res;
                    }
                    continue;
                }
                // Not even one character fits an empty line: print it anyway,
                // so that the output always moves on.
                ww = char_advance(*r++);
            }
            ops.draw(p, r, cx);
            cx += ww;
            res.count += int(r - p);
            p = r;
            continue;
        }
        if (cx + w > w_end) {
            res.count += (w_end - cx) / em;
            if (ops.newline()) {
                res.stop = p;
                return res;
            }
        }
        if (we > p) {
            ops.draw(p, we, cx);
            cx += w;
            res.count += int(we - p);
        }
        p = q;
        if (!delim) continue;
        ++p;
        if (delim == '\t') {
            if (w_end - cx > tab_width && tab_width > 0) {
                int stop = half_em_width;
                while (stop <= cx) stop += tab_width;
                cx = stop;
                res.count += cx / em;
                ops.tab();
            }
        } else if (delim == '\n') {
            if (ops.newline()) {
                res.stop = p;
                return res;
            }
        } else if (delim == ' ') {
            int bw = char_advance(' ');
            if (cx + bw <= w_end) {
                ops.draw(p - 1, p, cx);
                cx += bw;
                ++res.count;
            } else if (ops.newline()) {
                res.stop = p;
                return res;
            }
        }
        // END_OF_TURN: nothing to draw.
    }
    return res;
}

namespace {
struct window_ops {
    int i;
    void draw(const char* a, const char* b, int x) {
        set_text_pos(win_left_margin[i] + x, win_top[i] + win_cursor_y[i]);
        draw_text_span(a, b);
        transcript_write(a, int(b - a));
    }
    void tab() { transcript_text("\t"); }
    bool newline() { return new_line(i) != 0; }
};

struct measure_ops {
    int* cx;
    int lines = 1;
    void draw(const char*, const char*, int) {}
    void tab() {}
    bool newline() {
        ++lines;
        *cx = half_em_width;
        return false;
    }
};
}  // namespace

int write_wrapped(int index, const char* text) {
    if (!valid(index) || !text) return 0;
    const int i = index;
    wrap_saved_cursor = (pointer_state & POINTER_SHOWN) ? 1 : 0;
    hide_cursor_push();
    int caret = set_caret(0);

    // The held part-word goes in front of the text.
    std::string work;
    size_t prefix = 0;
    const char* s = text;
    size_t length = std::strlen(text);
    if (win_hold[i] && !win_overflow[i] && win_held_word[i][0]) {
        work = win_held_word[i];
        prefix = work.size();
        work.append(text, length);
        win_held_word[i][0] = 0;
        s = work.c_str();
        length = work.size();
    }

    use_window(i);
    set_text_pos(win_left_margin[i] + win_cursor_x[i], win_top[i] + win_cursor_y[i]);
    const int w_end = win_right[i] - win_left_margin[i] - half_em_width;
    window_ops ops{i};
    wrap_result res =
        wrap_layout(s, s + length, w_end, win_cursor_x[i], win_hold[i] && !win_overflow[i], ops);
    if (res.held) {
        size_t n = size_t(s + length - res.held);
        std::memcpy(win_held_word[i], res.held, n);
        win_held_word[i][n] = 0;
    }
    if (caret && win_cursor_x[i] >= w_end) new_line(i);
    if (page_stop) {
        // The address is one of the caller's text; a stop inside the held
        // prefix counts as its start.
        size_t at = res.stop ? size_t(res.stop - s) : length;
        page_stop = text + (at > prefix ? at - prefix : 0);
    }
    set_text_pos(win_left_margin[i] + win_cursor_x[i], win_top[i] + win_cursor_y[i]);
    set_caret(caret);
    restore_cursor();
    return res.count;
}

int wrapped_text_bottom(text_ref text, int left, int top, int right) {
    const char* t = get_text(text);
    if (!t) t = "";
    int cx = half_em_width;
    measure_ops ops{&cx};
    wrap_layout(t, t + std::strlen(t), right - left - half_em_width, cx, false, ops);
    return top + ops.lines * line_height + half_line_height;
}

// ---- word hold -----------------------------------------------------------------------------------

void set_word_hold(int flag) {
    if (flag && valid(current_window)) win_hold[current_window] = 1;
}

static void print_held(int i) {
    char held[HELD_WORD_SIZE];
    std::memcpy(held, win_held_word[i], HELD_WORD_SIZE);
    held[HELD_WORD_SIZE - 1] = 0;
    win_held_word[i][0] = 0;
    if (!held[0]) return;
    int hold = win_hold[i];
    win_hold[i] = 0;
    write_wrapped(i, held);
    win_hold[i] = hold;
}

int flush_word_hold() {
    int i = current_window;
    if (!valid(i)) return 0;
    int old = win_hold[i];
    print_held(i);
    win_hold[i] = 0;
    return old;
}

void print_held_word() {
    if (valid(current_window)) print_held(current_window);
}

// ---- the overflow box ------------------------------------------------------------------------

void set_overflow_box(int on) {
    int i = current_window;
    if (!valid(i)) return;
    if (on) {
        if (win_overflow[i]) return;
        print_held(i);
        win_hold[i] = 0;
        win_more_budget[i] = -1;
        clear_window(i);
        set_button_colour(0);
        auto* box = static_cast<overflow_box*>(alloc_fixed(sizeof(overflow_box)));
        if (!box) return;
        set_block_type(box, MEM_WINDOW);
        box->text = nullptr;
        box->text_length = 0;
        init_image(&box->box);
        init_image(&box->under);
        box->state = 0;
        win_overflow[i] = box;
    } else {
        free_overflow(i);
    }
}

static void draw_at_screen_origin(image_record* r) {
    push_origin(0, 0);
    hide_cursor_push();
    draw_image(r);
    restore_cursor();
    pop_origin();
}

void set_overflow_state(int state) {
    if (!valid(current_window)) return;
    overflow_box* box = win_overflow[current_window];
    if (!box || state == box->state) return;
    switch (state) {
    case 0:
        free_image(&box->box);
        free_image(&box->under);
        box->state = 0;
        break;
    case 1:
        if (box->box.loaded) {
            draw_at_screen_origin(&box->box);
            box->state = 1;
        }
        break;
    case 2:
        if (box->under.loaded) {
            draw_at_screen_origin(&box->under);
            box->state = 2;
        }
        break;
    case 3:
        if (box->state == 2 && box->under.loaded) {
            int x = box->under.x, y = box->under.y, w = box->under.width, h = box->under.height;
            free_image(&box->under);
            init_image(&box->under);
            push_origin(0, 0);
            hide_cursor_rect(x, y, x + w - 1, y + h - 1);
            capture_image(&box->under, x, y, x + w - 1, y + h - 1);
            restore_cursor();
            pop_origin();
        }
        break;
    default:
        break;
    }
}

int overflow_box_shown() {
    return valid(current_window) && win_overflow[current_window] && win_overflow[current_window]->state == 1;
}

int overflow_text_pending() {
    if (!valid(current_window)) return 0;
    overflow_box* box = win_overflow[current_window];
    return box && box->text && box->text_length > 0;
}

static void collect(overflow_box* box, const char* text, size_t n) {
    if (n == 0) return;
    uint32_t need = box->text_length + uint32_t(n) + 1;
    char* grown = box->text ? static_cast<char*>(mem_realloc(box->text, need))
                            : static_cast<char*>(alloc_fixed(need));
    if (!grown) return;   // no memory: nothing is collected for this call
    if (!box->text) set_block_type(grown, MEM_WINDOW);
    std::memcpy(grown + box->text_length, text, n);
    box->text = grown;
    box->text_length += uint32_t(n);
    box->text[box->text_length] = 0;
}

// The turn's text is complete: show it in the window, or in a box that grows
// down over the screen when it does not fit.
static void show_turn_text(int i) {
    overflow_box* box = win_overflow[i];
    std::string text = box->text ? std::string(box->text, box->text_length) : std::string();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    use_window(i);
    int outline = set_outline_colour(-1);
    int e = wrapped_text_bottom(text.c_str(), win_left[i], win_top[i], win_right[i]);
    set_overflow_state(2);
    set_overflow_state(0);
    clear_window(i);
    if (e <= win_bottom[i]) {
        write_wrapped(i, text.c_str());
    } else {
        int b = e;
        if (b > max_y - 2) {
            b = e + half_line_height;
            while (b > max_y - 2) b -= line_height;
            clear_window(i);
            arm_more();
        }
        // The captures are made at the screen's origin, but only they: a box
        // that pages waits at "- MORE -", and that wait steps the room's
        // animations and runs the idle hook, which draw at the game's origin.
        int x1 = win_left[i] - 2, y1 = win_top[i], x2 = win_right[i] + 2, y2 = max_y;
        hide_cursor_rect(x1, y1, x2, y2);
        push_origin(0, 0);
        init_image(&box->under);
        capture_image(&box->under, x1, y1, x2, y2);
        pop_origin();
        restore_background(x1, y1, x2, y2);
        fill_box(win_left[i], win_top[i] + 2, win_right[i], b, OVERFLOW_BOX_COLOUR);
        draw_bevel(win_left[i] - 1, win_top[i] + 1, win_right[i] + 1, b + 1, BEVEL_SHADED);
        if (win_more_budget[i] == -1) b += line_height;
        int saved_bottom = win_bottom[i];
        win_bottom[i] = b;
        write_wrapped(i, text.c_str());
        win_bottom[i] = saved_bottom;
        push_origin(0, 0);
        init_image(&box->box);
        capture_image(&box->box, x1, y1, x2, y2);
        pop_origin();
        restore_cursor();
        box->state = 1;
        win_more_budget[i] = -1;
    }
    set_outline_colour(outline);
    if (box->text) mem_free(box->text);
    box->text = nullptr;
    box->text_length = 0;
    set_button_colour(0);
}

int print_to_window(int index, const char* text) {
    if (!valid(index) || !text) return 0;
    if (!win_overflow[index]) return write_wrapped(index, text);
    int saved = current_window;
    current_window = index;
    const char* mark = std::strchr(text, END_OF_TURN);
    size_t n = mark ? size_t(mark - text) : std::strlen(text);
    collect(win_overflow[index], text, n);
    if (mark) show_turn_text(index);
    current_window = saved;
    return 0;
}

void print_char(int c) {
    char s[2] = {char(c), 0};
    if (valid(current_window)) print_to_window(current_window, s);
}

// ---- formatted output -----------------------------------------------------------------------

namespace {
// Literal characters are collected and handed out in chunks of at most 79.
struct chunker {
    char buf[PRINT_CHUNK + 1];
    int len = 0;
    void emit(int n) {
        char piece[PRINT_CHUNK + 1];
        std::memcpy(piece, buf, size_t(n));
        piece[n] = 0;
        std::memmove(buf, buf + n, size_t(len - n));
        len -= n;
        print_to_window(current_window, piece);
    }
    void flush() {
        if (len > 0) emit(len);
    }
    void add(char c) {
        if (len == PRINT_CHUNK) {
            int cut = -1;
            for (int k = len - 1; k >= 0; --k)
                if (buf[k] == ' ' || buf[k] == '-' || buf[k] == '\n') {
                    cut = k;
                    break;
                }
            emit(cut >= 0 ? cut + 1 : len);
        }
        buf[len++] = c;
    }
};
}  // namespace

// A "%s" text goes out in pieces, each ending just before a blank or a
// newline, or after 79 characters.
static void print_pieces(const std::string& t) {
    size_t start = 0;
    while (start < t.size() && valid(current_window)) {
        size_t end = start + 1;
        while (end < t.size() && end - start < size_t(PRINT_CHUNK) && t[end] != ' ' && t[end] != '\n') ++end;
        print_to_window(current_window, t.substr(start, end - start).c_str());
        start = end;
    }
}

void print_text_list(text_ref format, fmt_args args) {
    if (!valid(current_window)) return;
    const char* f0 = get_text(format);
    if (!f0) {
        print_to_window(current_window, "<NULL>\n");
        return;
    }
    // A copy: resolving a "%s" argument may move the cached format.
    const std::string f(f0);
    chunker chunk;
    for (size_t i = 0; i < f.size();) {
        if (!valid(current_window)) return;
        char c = f[i];
        if (c != '%') {
            chunk.add(c);
            ++i;
            continue;
        }
        chunk.flush();
        fmt_directive directive;
        i += 1 + size_t(parse_conversion(f.c_str() + i + 1, &directive));
        if (!directive.conversion) return;   // a "%" at the very end ends the output
        if (is_number_conversion(directive.conversion)) {
            const fmt_arg* a = args.take();
            char out[FMT_NUMBER_BUFFER];
            if (format_number(out, sizeof out, directive, a ? a->as_number() : 0) > 0)
                print_to_window(current_window, out);
        } else if (directive.conversion == 's') {
            const fmt_arg* a = args.take();
            const char* t = a ? get_text(a->as_text()) : nullptr;
            if (!t) continue;
            const std::string text(t);
            int pad = directive.width > int(text.size()) ? directive.width - int(text.size()) : 0;
            if (!directive.left)
                for (int k = 0; k < pad; ++k) print_char(' ');
            print_pieces(text);
            if (directive.left)
                for (int k = 0; k < pad; ++k) print_char(' ');
        } else {
            chunk.add(directive.conversion);
        }
    }
    chunk.flush();
}
