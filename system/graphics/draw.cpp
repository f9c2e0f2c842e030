// Rectangles, bevels, lines and pixel filters over the current drawing target.
//
// Drawing is cut to the clip rectangle, and the clip rectangle itself to the
// page, so a rectangle set beyond the screen still writes only on it.  Rows
// go through walk_page, which splits them at the bank ends.
#include "system/graphics/draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "system/graphics/video.h"

// Draws into the current target page from settings kept in globals: colours, fill style, clip
// rectangle, current position and XOR flag. Callers set these first, and a setting stays in force
// for later calls until something overwrites it. Lines, fills and single pixels are cut to the
// clip rectangle, then written by fill_span or plot, which both honour the XOR flag. The bevels
// are built from these rectangles and lines, or from colour maps when shaded. The closing filters
// rewrite existing pixels row by row and are cut to the page instead of the clip rectangle.
int draw_colour = 15;

int16_t line_colour = 15;
int16_t fill_colour = 15;
int16_t fill_style = 0;
int16_t clipping_on = 1;
// Until reset_drawing or set_clip runs, this lets through at most the pixel at 0,0.
int16_t clip_x1 = 0, clip_y1 = 0, clip_x2 = 0, clip_y2 = 0;
int16_t current_x = 0, current_y = 0;
int16_t xor_mode = 0;

int bevel_fill = 10, bevel_light = 4, bevel_dark = 3, bevel_first = 17, bevel_last = 31;

namespace {

// Copied into fill_style by each draw_rect call, so a nonzero mode suppresses the fills of
// draw_rect but not its frames.
int plot_mode = 0;
int (*text_background_probe)() = nullptr;

struct rect {
    int x1, y1, x2, y2;
    bool empty() const { return x1 > x2 || y1 > y2; }
};

// The clip rectangle as it applies: within the page.
rect clip_rect() {
    // The stored corners may lie off the page or be reversed; reversed corners give an empty
    // rectangle, which callers must expect.
    return {std::max<int>(clip_x1, 0), std::max<int>(clip_y1, 0), std::min<int>(clip_x2, max_x),
            std::min<int>(clip_y2, max_y)};
}

rect page_rect() { return {0, 0, max_x, max_y}; }

rect intersect(rect a, const rect& b) {
    a.x1 = std::max(a.x1, b.x1);
    a.y1 = std::max(a.y1, b.y1);
    a.x2 = std::min(a.x2, b.x2);
    a.y2 = std::min(a.y2, b.y2);
    return a;
}

bool inside(int x, int y, const rect& r) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// Runs fn(address, length) over each row of a rectangle that lies on the page.
template <class F>
void for_rows(const rect& r, F&& fn) {
    // The rectangle must already be cut to the page, because the offsets below are not checked. A
    // row that crosses a bank end reaches fn in several pieces, so fn must not assume that one
    // call is one whole row.
    if (r.empty()) return;
    int page = target_page();
    long width = r.x2 - r.x1 + 1;
    for (int y = r.y1; y <= r.y2; ++y)
        walk_page(page, long(y) * bytes_per_line + r.x1, width, [&](uint8_t* p, long n, long) { fn(p, size_t(n)); });
}

void fill_span(const rect& r, int colour) {
    uint8_t c = uint8_t(colour);
    if (xor_mode)
        for_rows(r, [c](uint8_t* p, size_t n) {
            for (size_t i = 0; i < n; ++i) p[i] ^= c;
        });
    else
        for_rows(r, [c](uint8_t* p, size_t n) { std::memset(p, c, n); });
}

// Does no bounds check: the caller has to establish that x, y lies inside the clip rectangle.
void plot(int x, int y, int c) {
    uint8_t* p = pixel_address(x, y);
    if (xor_mode) *p ^= uint8_t(c);
    else *p = uint8_t(c);
}

// Applies a colour map to the pixels of a rectangle cut to the clip rectangle.
void map_rect(rect r, const uint8_t* map) {
    for_rows(intersect(r, clip_rect()), [map](uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) p[i] = map[p[i]];
    });
}

void draw_frame_line(int x1, int y1, int x2, int y2, int colour) {
    set_colour(colour);
    draw_line(x1, y1, x2, y2);
}

}  // namespace

// ---- rectangles ----

int set_colour(int c) {
    // Returns the old draw_colour alone. Passing that value back later also sets line_colour to
    // it, even if set_line_colour had given the lines a different colour.
    int old = draw_colour;
    draw_colour = c;
    line_colour = int16_t(c);
    return old;
}

// Overwrites whatever set_fill stored, so code that mixes the two must call set_fill again before
// its next plot_rect.
void draw_rect(int style, int x1, int y1, int x2, int y2) {
    fill_colour = int16_t(draw_colour);
    fill_style = int16_t(plot_mode);
    plot_rect(x1, y1, x2, y2, style);
}

void set_plot_mode(int mode) { plot_mode = mode; }

void plot_rect(int x1, int y1, int x2, int y2, int style) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (style == 1) {
        // draw_line reads line_colour, so the frame borrows that variable for the fill colour and
        // puts it back afterwards.
        int16_t saved = line_colour;
        line_colour = fill_colour;
        draw_line(x1, y1, x2, y1);
        // A rectangle one row high has the same top and bottom line; drawing it again in XOR mode
        // would erase it.
        if (y1 < y2) draw_line(x1, y2, x2, y2);
        if (y2 - y1 > 1) {
            draw_line(x1, y1, x1, y2);
            draw_line(x2, y1, x2, y2);
        }
        line_colour = saved;
        return;
    }
    rect r = intersect({x1, y1, x2, y2}, clip_rect());
    // The fill style matters for fills alone; the frame branch above has returned before this
    // test.
    if (r.empty() || fill_style != 0) return;
    fill_span(r, fill_colour);
}

void set_fill(int style, int colour) {
    fill_style = int16_t(style);
    fill_colour = int16_t(colour);
}

void set_line_colour(int c) { line_colour = int16_t(c); }
void set_xor_mode(int on) { xor_mode = int16_t(on); }

// ---- clipping, lines, pixels ----

void set_clipping(int on) {
    int16_t flag = on ? 1 : 0;
    // Repeating the current setting changes nothing. Drawing never tests this flag: switching off
    // works by widening the rectangle to the page, and switching on keeps the rectangle as it is.
    if (flag == clipping_on) return;
    clipping_on = flag;
    if (!flag) set_clip(0, 0, max_x, max_y);
}

void set_clip(int x1, int y1, int x2, int y2) {
    clip_x1 = int16_t(x1);
    clip_y1 = int16_t(y1);
    clip_x2 = int16_t(x2);
    clip_y2 = int16_t(y2);
}

void move_to(int x, int y) {
    current_x = int16_t(x);
    current_y = int16_t(y);
}

// The current position moves to the requested end even when clipping hides part or all of the
// line, so a chain of calls stays connected.
void line_to(int x, int y) {
    draw_line(current_x, current_y, x, y);
    move_to(x, y);
}

void draw_line(int x1, int y1, int x2, int y2) {
    rect c = clip_rect();
    if (c.empty()) return;
    int colour = line_colour;
    if (x1 == x2) {
        if (x1 < c.x1 || x1 > c.x2) return;
        if (y1 > y2) std::swap(y1, y2);
        y1 = std::max(y1, c.y1);
        y2 = std::min(y2, c.y2);
        for (int y = y1; y <= y2; ++y) plot(x1, y, colour);
        return;
    }
    if (y1 == y2) {
        // A horizontal line goes through fill_span, which writes runs of bytes instead of finding
        // an address for each pixel.
        if (y1 < c.y1 || y1 > c.y2) return;
        if (x1 > x2) std::swap(x1, x2);
        rect r = intersect({x1, y1, x2, y1}, c);
        if (!r.empty()) fill_span(r, colour);
        return;
    }
    int dx = x2 - x1, dy = y2 - y1;
    if (std::abs(dx) == std::abs(dy)) {
        // Ordering by x makes t count rightwards from the left end; y then runs up or down
        // according to step.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        int step = y2 > y1 ? 1 : -1;
        int n = x2 - x1;
        // Slide both ends along the diagonal into the clip rectangle: the
        // points are (x1 + t, y1 + step * t) for t in [lo, hi].
        int lo = std::max(0, c.x1 - x1), hi = std::min(n, c.x2 - x1);
        if (step > 0) {
            lo = std::max(lo, c.y1 - y1);
            hi = std::min(hi, c.y2 - y1);
        } else {
            lo = std::max(lo, y1 - c.y2);
            hi = std::min(hi, y1 - c.y1);
        }
        for (int t = lo; t <= hi; ++t) plot(x1 + t, y1 + step * t, colour);
        return;
    }
    // The longer axis advances one pixel per step and the other is scaled by integer division: 0,0
    // to 4,2 gives y values 0, 0, 1, 1, 2. count cannot be zero, since equal coordinates were
    // handled above. Points are not clipped in advance here, hence put_pixel instead of plot.
    int count = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= count; ++i) put_pixel(x1 + i * dx / count, y1 + i * dy / count, colour);
}

void put_pixel(int x, int y, int c) {
    if (inside(x, y, clip_rect())) plot(x, y, c);
}

// The 0 returned outside the clip rectangle cannot be told from a pixel of colour 0.
int get_pixel(int x, int y) { return inside(x, y, clip_rect()) ? *pixel_address(x, y) : 0; }

// Needs max_x and max_y to describe the new mode already, because the clip rectangle is taken from
// them.
void reset_drawing() {
    draw_colour = 15;
    clipping_on = 1;
    set_clip(0, 0, max_x, max_y);
}

// ---- bevels ----

void set_bevel_colours(int fill, int light, int dark, int first, int last) {
    bevel_fill = fill;
    bevel_light = light;
    // The step is subtracted later, so a negative argument is accepted and its sign dropped.
    bevel_dark = std::abs(dark);
    bevel_first = first;
    bevel_last = last;
}

void default_bevel_colours() { set_bevel_colours(10, 4, 3, 17, 31); }

void draw_bevel_once(int x1, int y1, int x2, int y2, int style) {
    // A sunken box without shading is filled even when BEVEL_FILLED is not given.
    if ((style & BEVEL_FILLED) || ((style & BEVEL_SUNKEN) && !(style & BEVEL_SHADED))) {
        draw_colour = bevel_fill;
        draw_rect(2, x1, y1, x2, y2);
    }
    if (style & BEVEL_SHADED) {
        uint8_t lighten[256], darken[256];
        for (int c = 0; c < 256; ++c) {
            lighten[c] = darken[c] = uint8_t(c);
            // Colours outside the ramp, and its last entry, map to themselves. With the default
            // values 30 lightens to 31 instead of 34, and 18 darkens to 17 instead of 15.
            if (c >= bevel_first && c < bevel_last) {
                lighten[c] = uint8_t(std::min(c + bevel_light, bevel_last));
                darken[c] = uint8_t(std::max(c - bevel_dark, bevel_first));
            }
        }
        const uint8_t* top_left = (style & BEVEL_SUNKEN) ? lighten : darken;
        const uint8_t* bottom_right = (style & BEVEL_SUNKEN) ? darken : lighten;
        // The rows take the corners; the columns run between them, so no
        // pixel is mapped twice.
        map_rect({x1, y1, x2, y1}, top_left);
        map_rect({x1, y1 + 1, x1, y2 - 1}, top_left);
        map_rect({x1, y2, x2, y2}, bottom_right);
        map_rect({x2, y1 + 1, x2, y2 - 1}, bottom_right);
        return;
    }
    set_colour(0);
    if (style & BEVEL_OPEN_FRAME) {
        draw_line(x1, y1 - 1, x2, y1 - 1);
        draw_line(x1, y2 + 1, x2, y2 + 1);
        draw_line(x1 - 1, y1, x1 - 1, y2);
        draw_line(x2 + 1, y1, x2 + 1, y2);
    } else if (style & BEVEL_FRAME) {
        draw_rect(1, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    }
    // -1 means that no edge lines are wanted, as for a plain frame.
    int light = -1, dark = -1;
    if (style & BEVEL_SUNKEN) {
        light = 15;
        dark = 6;
    } else if (style & BEVEL_RAISED) {
        light = 6;
        dark = 15;
    }
    if (light < 0) return;
    draw_frame_line(x1, y2, x1, y1, light);
    draw_frame_line(x1, y1, x2, y1, light);
    // Starting one pixel in leaves the bottom left corner to the light edge; the next line stops
    // at y1 + 1 to do the same at the top right.
    draw_frame_line(x1 + 1, y2, x2, y2, dark);
    draw_frame_line(x2, y2, x2, y1 + 1, dark);
    move_to(x2, y1 + 1);
}

// At 640 x 480 the edge is made two pixels thick by a second pass, one pixel further in for sunken
// boxes and one further out for the others.
void draw_bevel(int x1, int y1, int x2, int y2, int style) {
    draw_bevel_once(x1, y1, x2, y2, style);
    if (screen_mode != MODE_640X480) return;
    if (style & BEVEL_SUNKEN) draw_bevel_once(x1 + 1, y1 + 1, x2 - 1, y2 - 1, style);
    else draw_bevel_once(x1 - 1, y1 - 1, x2 + 1, y2 + 1, style);
}

// ---- filters and scrolling ----

void scroll_rect_up(int dy, int x1, int y1, int x2, int y2) {
    int page = target_page();
    // The move must come before the fill, which would otherwise overwrite rows still to be copied.
    move_screen_rect(x1, y1 + dy, x2, y2, page, x1, y1, page);
    int background = text_background_probe ? text_background_probe() : 0;
    set_fill(0, background < 0 ? 0 : background);
    plot_rect(x1, y2 - dy, x2, y2, 2);
}

void recolour_rect(int x, int y, int width, int height, int from, int to) {
    uint8_t f = uint8_t(from), t = uint8_t(to);
    // The far edges are inclusive, so a width or height of 0 gives an empty rectangle and nothing
    // is changed.
    for_rows(intersect({x, y, x + width - 1, y + height - 1}, page_rect()), [f, t](uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (p[i] == f) p[i] = t;
    });
}

void xor_rect(int x, int y, int width, int height, int value) {
    uint8_t v = uint8_t(value);
    for_rows(intersect({x, y, x + width - 1, y + height - 1}, page_rect()), [v](uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) p[i] ^= v;
    });
}

void darken_rect(int x, int y, int width, int height) {
    int dark = bevel_dark, first = bevel_first;
    for_rows(intersect({x, y, x + width - 1, y + height - 1}, page_rect()), [dark, first](uint8_t* p, size_t n) {
        // The subtraction is done in int, so small values do not wrap. Each result is at least
        // bevel_first: with the defaults 31 becomes 28, and 5 becomes 17.
        for (size_t i = 0; i < n; ++i) p[i] = uint8_t(std::max(p[i] - dark, first));
    });
}

void set_text_background_probe(int (*probe)()) { text_background_probe = probe; }
