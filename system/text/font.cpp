// Bitmap fonts and text drawing.  See system/font.h.
//
// Glyph pixels are written row by row through the page walker, so drawing
// works on the screen (bank by bank in 640 x 480) and on the off-screen page
// alike; every row is cut to the page first, so text that runs off an edge
// loses the pixels beyond it and nothing else.
#include "system/text/font.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/base/files.h"
#include "system/graphics/video.h"

font_slot font_slots[FONT_SLOTS];
font_slot* active_font = &font_slots[0];

int text_colour = 15;
int text_background = 0;
int outline_colour = -1;
int text_x = 0, text_y = 0;
int tab_width = 24;
int caret_on = 0;
int line_height = 16, half_line_height = 8, em_width = 8, half_em_width = 4;

namespace {

constexpr font_header builtin_header = {0, 0, 0, 0, 255, 0, 16, 8, 0, 0};

void empty_slot(font_slot* s) {
    s->age = 0;
    s->mode = 0;
    s->number = FONT_EMPTY;
    std::memset(&s->header, 0, sizeof s->header);
    s->widths = s->spacings = s->glyphs = nullptr;
}

void make_builtin(font_slot* s) {
    s->number = FONT_BUILTIN;
    s->header = builtin_header;
    s->widths = s->spacings = s->glyphs = nullptr;
}

const uint8_t* block(mem_handle h) { return h ? static_cast<const uint8_t*>(handle_ptr(h)) : nullptr; }

bool has_spacing_table(const font_slot* s) { return (s->header.spacing & FONT_TABLE_FLAG) && s->spacings; }

// The glyph advance of c without spacing.  A code beyond the width table has
// no width; a negative table entry counts as 0.
int glyph_advance(const font_slot* s, int c) {
    if (s->header.advance & FONT_TABLE_FLAG) {
        if (!s->widths || c > s->header.last) return 0;
        int w = int8_t(block(s->widths)[c]);
        return std::max(w, 0);
    }
    return s->header.advance;
}

// Spacing-table entry of c (0 beyond the table).
int spacing_entry(const font_slot* s, int c) {
    if (!has_spacing_table(s) || c > s->header.last) return 0;
    return block(s->spacings)[c];
}

int spacing_total(const font_slot* s, int c) {
    if (s->header.spacing & FONT_TABLE_FLAG) {
        int e = spacing_entry(s, c);
        return (e >> 4) + (e & 15);
    }
    return s->header.spacing;
}

enum load_result { LOAD_OK, LOAD_NO_FONT, LOAD_NO_MEMORY };

// Reads `bytes` of the open file into a new MEM_FONT block; a null handle
// for 0 bytes.  Sets *no_memory or *short_read on failure.
mem_handle read_table(int file, uint32_t bytes, bool* no_memory, bool* short_read) {
    if (bytes == 0) return nullptr;
    mem_handle h = alloc_handle(bytes);
    if (!h) {
        *no_memory = true;
        return nullptr;
    }
    set_handle_type(h, MEM_FONT);
    lock_handle(h);
    size_t got = read_data(file, handle_ptr(h), bytes);
    unlock_handle(h);
    if (got != bytes) *short_read = true;
    return h;
}

// Loads font file `number` into the slot (already freed).  The header, the
// tables and the glyph block must all lie inside the file and the character
// range must be in order; otherwise the font counts as missing.
load_result load_font(font_slot* s, int n, int file_number) {
    int file = open_data_file(DATA_FNT, file_number);
    if (!file) return LOAD_NO_FONT;
    font_header h;
    if (read_data(file, &h, sizeof h) != sizeof h || h.first > h.last) {
        close_data_file(file);
        return LOAD_NO_FONT;
    }
    uint32_t table = uint32_t(h.last) + 1;
    uint32_t widths = (h.advance & FONT_TABLE_FLAG) ? table : 0;
    uint32_t spacings = (h.spacing & FONT_TABLE_FLAG) ? table : 0;
    uint32_t glyphs = uint32_t(h.last - h.first + 1) * h.row_bytes * h.height;
    long length = data_file_length(file);
    if (length < long(FONT_HEADER_BYTES + widths + spacings + glyphs)) {
        close_data_file(file);
        return LOAD_NO_FONT;
    }
    s->number = uint8_t(n);
    s->header = h;
    bool no_memory = false, short_read = false;
    s->widths = read_table(file, widths, &no_memory, &short_read);
    if (!no_memory) s->spacings = read_table(file, spacings, &no_memory, &short_read);
    if (!no_memory) s->glyphs = read_table(file, glyphs, &no_memory, &short_read);
    close_data_file(file);
    if (no_memory || short_read) {
        free_font_slot(s);
        return no_memory ? LOAD_NO_MEMORY : LOAD_NO_FONT;
    }
    return LOAD_OK;
}

void set_metrics() {
    em_width = char_width('M');
    line_height = font_line_height();
    half_em_width = em_width / 2;
    half_line_height = line_height / 2;
}

int text_background_probe() { return text_background; }

// ---- pixel rows ----

// Calls fn(address, i) for each pixel i of the row span x .. x + n - 1 at y
// that lies on the target page.
template <class F>
void for_row_pixels(int x, int y, int n, F&& fn) {
    if (y < 0 || y > max_y || n <= 0) return;
    int skip = 0;
    if (x < 0) {
        skip = -x;
        n -= skip;
        x = 0;
    }
    if (x + n - 1 > max_x) n = max_x - x + 1;
    if (n <= 0) return;
    walk_page(target_page(), long(y) * bytes_per_line + x, n, [&](uint8_t* p, long len, long done) {
        for (long i = 0; i < len; ++i) fn(p + i, int(skip + done + i));
    });
}

void fill_cell(int x, int y, int width, int height, int colour) {
    uint8_t c = uint8_t(colour);
    for (int row = 0; row < height; ++row) for_row_pixels(x, y + row, width, [c](uint8_t* p, int) { *p = c; });
}

// Bit `col` of a 1-bit glyph row (most significant bit first).
bool glyph_bit(const uint8_t* row, int col) { return (row[col >> 3] >> (7 - (col & 7))) & 1; }

// Marks the outline box of the first `width` columns of a 1-bit glyph, one
// pixel larger on every side ((width + 2) x (height + 2), cleared): 2 under
// a glyph pixel, 1 on a neighbour of one, 0 elsewhere.  Each pixel of the
// box is then looked at once, and each glyph pixel marks its 3 x 3.  Kept
// out of line, so that the fuzz build can leave this pixel loop out of its
// coverage tracing (tests/fuzz/coverage_ignore.txt).
[[gnu::noinline]] void mark_outline_box(const uint8_t* g, int row_bytes, int width, int height, uint8_t* box) {
    const size_t box_w = size_t(width) + 2;
    for (int gy = 0; gy < height; ++gy) {
        const uint8_t* bits = g + size_t(gy) * size_t(row_bytes);
        for (int gx = 0; gx < width; ++gx) {
            if (!glyph_bit(bits, gx)) continue;
            for (size_t dy = 0; dy <= 2; ++dy) {
                uint8_t* m = box + (size_t(gy) + dy) * box_w + size_t(gx);
                m[0] |= 1, m[1] |= 1, m[2] |= 1;
            }
            box[(size_t(gy) + 1) * box_w + size_t(gx) + 1] = 2;
        }
    }
}

void draw_glyph(const font_slot* s, int c, int x, int y, int advance) {
    const uint8_t* glyphs = block(s->glyphs);
    const font_header& h = s->header;
    if (!glyphs || h.row_bytes == 0 || h.height == 0) return;
    const uint8_t* g = glyphs + size_t(c - h.first) * h.row_bytes * h.height;
    uint8_t colour = uint8_t(text_colour);
    if (h.bits_per_pixel == 1) {
        // The first (advance + 7) / 8 bytes of each row, never more than it has.
        int width = std::min(advance, int(h.row_bytes) * 8);
        if (width <= 0) return;
        if (outline_colour < 0) {
            for (int row = 0; row < h.height; ++row) {
                const uint8_t* bits = g + size_t(row) * h.row_bytes;
                for_row_pixels(x, y + row, width, [&](uint8_t* p, int i) {
                    if (glyph_bit(bits, i)) *p = colour;
                });
            }
            return;
        }
        // Outline: the box one pixel larger on every side; glyph pixels one
        // right and down in the text colour, their neighbours in the outline.
        const int box_w = width + 2, box_h = h.height + 2;
        static std::vector<uint8_t> box;
        box.assign(size_t(box_w) * size_t(box_h), 0);
        mark_outline_box(g, h.row_bytes, width, h.height, box.data());
        uint8_t ring = uint8_t(outline_colour);
        for (int row = 0; row < box_h; ++row) {
            const uint8_t* marks = box.data() + size_t(row) * size_t(box_w);
            for_row_pixels(x, y + row, box_w, [&](uint8_t* p, int i) {
                if (marks[i]) *p = marks[i] & 2 ? colour : ring;
            });
        }
        return;
    }
    // 8-bit glyphs: every pixel but the transparent value, at most the row.
    int width = std::min(advance, int(h.row_bytes));
    if (width <= 0) return;
    for (int row = 0; row < h.height; ++row) {
        const uint8_t* px = g + size_t(row) * h.row_bytes;
        for_row_pixels(x, y + row, width, [&](uint8_t* p, int i) {
            if (px[i] != FONT_TRANSPARENT) *p = px[i];
        });
    }
}

}  // namespace

// ---- slots ----

void init_fonts() {
    for (font_slot& s : font_slots) {
        if (s.widths || s.spacings || s.glyphs) free_font_slot(&s);
        empty_slot(&s);
    }
    active_font = &font_slots[0];
    caret_on = 0;
    text_x = text_y = 0;
    text_colour = 15;
    text_background = 0;
    outline_colour = -1;
    tab_width = 24;
    set_text_background_probe(text_background_probe);
    set_quit_step(QUIT_FONTS, free_fonts);
    select_font(0);
}

font_slot* select_font(int n) {
    for (font_slot& s : font_slots)
        if (s.age < 0xFFFF) ++s.age;
    uint8_t number = uint8_t(n);
    for (font_slot& s : font_slots) {
        if (s.number == number && s.mode == uint8_t(screen_mode)) {
            s.age = 0;
            active_font = &s;
            set_metrics();
            return &s;
        }
    }
    font_slot* s = take_font_slot();
    s->age = 0;
    s->mode = uint8_t(screen_mode);
    active_font = s;
    load_result r = LOAD_NO_FONT;
    if (n != -1) {
        int file_number = (n >= 0 && screen_mode == MODE_640X480) ? n + FONT_HIRES_OFFSET : n;
        r = load_font(s, n, file_number);
        if (r == LOAD_NO_MEMORY) {
            // Short memory: both cached fonts go, and the font is read once
            // more into slot 0.
            free_fonts();
            s = &font_slots[0];
            s->age = 0;
            s->mode = uint8_t(screen_mode);
            active_font = s;
            r = load_font(s, n, file_number);
        }
    }
    if (r != LOAD_OK) make_builtin(s);
    set_metrics();
    return s;
}

font_slot* current_font() { return active_font; }

void free_font_slot(font_slot* s) {
    if (!s) return;
    if (s->widths) free_handle(s->widths);
    if (s->spacings) free_handle(s->spacings);
    if (s->glyphs) free_handle(s->glyphs);
    s->widths = s->spacings = s->glyphs = nullptr;
    s->number = FONT_EMPTY;
}

void free_fonts() {
    for (font_slot& s : font_slots) free_font_slot(&s);
    active_font = &font_slots[0];
}

font_slot* take_font_slot() {
    font_slot* s = font_slots[1].age > font_slots[0].age ? &font_slots[1] : &font_slots[0];
    free_font_slot(s);
    return s;
}

// ---- metrics ----

int font_line_height() {
    const font_header& h = active_font->header;
    if (h.height < 2) return 8;
    return h.height + h.extra_spacing;
}

int char_width(int c) {
    c &= 0xFF;
    if (c == '\t') return tab_width;
    if (c == '\n') return 0;
    const font_slot* s = active_font;
    int w = glyph_advance(s, c) + spacing_total(s, c);
    if (outline_colour >= 0) ++w;
    return w;
}

int text_width(text_ref text) {
    const char* s = get_text(text);
    if (!s) return 0;
    int w = 0;
    for (; *s; ++s) w += char_width(uint8_t(*s));
    return w;
}

// ---- text state ----

void get_text_colours(int* colour, int* background) {
    if (colour) *colour = text_colour;
    if (background) *background = text_background;
}

void set_text_colours(int colour, int background) {
    text_colour = colour;
    text_background = background;
}

int set_outline_colour(int colour) {
    int old = outline_colour;
    outline_colour = colour;
    return old;
}

void set_text_pos(int x, int y) {
    text_x = x;
    text_y = y;
}

int set_tab_width(int width) {
    int old = tab_width;
    if (width > 0) tab_width = width;
    return old;
}

// ---- drawing ----

void draw_text(text_ref text) {
    const char* s = get_text(text);
    if (!s) return;
    if (active_font->number == FONT_BUILTIN) {
        con_err(s);
        return;
    }
    for (; *s; ++s) draw_char(uint8_t(*s));
}

void draw_char(int c) {
    c &= 0xFF;
    if (caret_on) toggle_caret();
    const font_slot* s = active_font;
    if (c == '\t') {
        text_x = (text_x / tab_width + 1) * tab_width;
        if (text_x >= max_x) {
            text_x = 0;
            text_y += line_height;
        }
    } else if (c == '\n') {
        text_x = 0;
        text_y += line_height;
    } else {
        int advance = glyph_advance(s, c);
        int total = advance + spacing_total(s, c);
        bool drawable = s->number != FONT_BUILTIN && s->number != FONT_EMPTY;
        if (drawable && text_background >= 0 && outline_colour < 0)
            fill_cell(text_x, text_y, total, line_height, text_background);
        if (has_spacing_table(s)) {
            int before = spacing_entry(s, c) >> 4;
            text_x += before;
            total -= before;
        }
        if (drawable && c >= s->header.first && c <= s->header.last) draw_glyph(s, c, text_x, text_y, advance);
        text_x += total;
        if (outline_colour >= 0) ++text_x;
    }
    if (caret_on) toggle_caret();
}

void toggle_caret() { xor_rect(text_x, text_y, em_width, line_height, 15); }

int set_caret(int on) {
    int old = caret_on;
    on = on ? 1 : 0;
    if (on != caret_on) {
        toggle_caret();
        caret_on = on;
    }
    return old;
}
