// The stand-in pictures of the pipe, arrows and rune-focus puzzles (see
// standin_puzzles.h).
#include "tools/standin_puzzles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "screens/focus.h"
#include "screens/pipes.h"

namespace {

constexpr int SCREEN_W = 320, SCREEN_H = 200;
constexpr uint8_t KEY = 254;

// Colours of the stand-in palette: 0..15 the grey ramp, then ramps of red,
// green, blue, yellow, cyan and magenta, 40 entries each, bright to dark.
constexpr uint8_t GREY_DARK = 2, GREY_LINE = 4, PLATE = 8, PLATE_EDGE = 5, FLANGE = 11;
constexpr uint8_t PIPE_BRIGHT = 140, PIPE_DARK = 152;
constexpr uint8_t FLOOR = 88, STONE = 156, STONE_EDGE = 168, ARROW = 1;
constexpr uint8_t PAPER = 12, INK = 116, BRASS = 142, BRASS_DARK = 162;

// ---- the pipe puzzle ---------------------------------------------------------------------

constexpr int PIPE_BOARD = 0x3E00;                // 15872
constexpr int PIPE_LEFT = 0x3E01, PIPE_RIGHT = 0x3E02;
constexpr int PIPE_FIRST_SHAPE = 0x3E03;          // 15875 .. 15888
constexpr int PIPE_LAST_PICTURE = 16273;          // the last turning picture
constexpr int CELL_W = PIPE_CELL_WIDTH, CELL_H = PIPE_CELL_HEIGHT;
constexpr int BAND_HALF_H = 3, BAND_HALF_W = 3;   // half the pipe's thickness

pic_picture low_res(uint16_t w, uint16_t h, uint8_t colour) {
    pic_picture p = solid_picture(w, h, colour);
    p.flags = PICW_LOW_RES;
    p.delay = 1;
    return p;
}

// The board: the grid of cells the sections lie on, in faint lines.
pic_picture pipe_board() {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, GREY_DARK);
    p.flags = PICW_LOW_RES | PICW_PALETTE;
    p.palette = standin_palette();
    pic_canvas c{p};
    for (int col = 1; col <= PIPE_COLUMNS + 1; ++col) c.fill(col * CELL_W, CELL_H, col * CELL_W, (PIPE_ROWS + 1) * CELL_H, GREY_LINE);
    for (int row = 1; row <= PIPE_ROWS + 1; ++row) c.fill(CELL_W, row * CELL_H, (PIPE_COLUMNS + 1) * CELL_W, row * CELL_H, GREY_LINE);
    c.text(4, 4, pic_id_text(PIPE_BOARD), 15);
    return p;
}

// A stretch of pipe across a cell-high band, with a flange at `flange_x`.
void pipe_band(pic_canvas& c, int x1, int x2, int flange_x) {
    int mid = CELL_H / 2;
    c.fill(x1, mid - BAND_HALF_H - 1, x2, mid + BAND_HALF_H, PIPE_DARK);
    c.fill(x1, mid - BAND_HALF_H, x2, mid + BAND_HALF_H - 1, PIPE_BRIGHT);
    c.fill(flange_x, 1, flange_x + 3, CELL_H - 2, FLANGE);
}

// The left end lies left of column 1; the right end's first cell-width is
// clear, so that column 14 stays free for a section.
pic_picture pipe_end(bool right) {
    pic_picture p = low_res(right ? 54 : 19, CELL_H, KEY);
    pic_canvas c{p};
    if (right) pipe_band(c, CELL_W, 53, CELL_W);
    else pipe_band(c, 0, 18, 15);
    return p;
}

// A shape: each covered cell a plate with the pipe running from its middle
// to every open side.
pic_picture pipe_shape_picture(int shape) {
    const pipe_shape& s = pipe_shapes[shape];
    pic_picture p = low_res(uint16_t(s.width * CELL_W), uint16_t(s.height * CELL_H), KEY);
    pic_canvas c{p};
    for (int cy = 0; cy < s.height; ++cy)
        for (int cx = 0; cx < s.width; ++cx) {
            uint8_t walls = s.walls[cy * s.width + cx];
            if (!walls) continue;
            int x1 = cx * CELL_W, y1 = cy * CELL_H, x2 = x1 + CELL_W - 1, y2 = y1 + CELL_H - 1;
            int mx = x1 + CELL_W / 2, my = y1 + CELL_H / 2;
            c.fill(x1, y1, x2, y2, PLATE);
            c.frame(x1, y1, x2, y2, PLATE_EDGE);
            c.fill(mx - BAND_HALF_W, my - BAND_HALF_H, mx + BAND_HALF_W, my + BAND_HALF_H, PIPE_BRIGHT);
            if (!(walls & PIPE_WALL_UP)) c.fill(mx - BAND_HALF_W, y1, mx + BAND_HALF_W, my, PIPE_BRIGHT);
            if (!(walls & PIPE_WALL_DOWN)) c.fill(mx - BAND_HALF_W, my, mx + BAND_HALF_W, y2, PIPE_BRIGHT);
            if (!(walls & PIPE_WALL_LEFT)) c.fill(x1, my - BAND_HALF_H, mx, my + BAND_HALF_H, PIPE_BRIGHT);
            if (!(walls & PIPE_WALL_RIGHT)) c.fill(mx, my - BAND_HALF_H, x2, my + BAND_HALF_H, PIPE_BRIGHT);
        }
    return p;
}

// The shape and frame (0-based) a turning picture belongs to; false for an
// id that is none.
bool turning_picture(int id, int* shape, int* frame, bool* flip) {
    for (int k = 0; k < PIPE_SHAPE_COUNT; ++k) {
        const pipe_shape& s = pipe_shapes[k];
        if (s.flip_first >= 0 && id >= s.flip_first && id < s.flip_first + s.flip_count) {
            *shape = k, *frame = id - s.flip_first, *flip = true;
            return true;
        }
        if (id >= s.turn_first && id < s.turn_first + s.turn_count) {
            *shape = k, *frame = id - s.turn_first, *flip = false;
            return true;
        }
    }
    return false;
}

// Turning over: the shape squeezed about its middle and mirrored halfway.
pic_picture flip_frame(int shape, int frame, int count) {
    pic_picture from = pipe_shape_picture(shape);
    pic_picture p = low_res(from.width, from.height, KEY);
    pic_canvas src{from}, c{p};
    double scale = std::cos(std::numbers::pi * (frame + 1) / (count + 1));
    double mid = (from.width - 1) / 2.0;
    if (std::fabs(scale) > 0.05)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                double sx = mid + (x - mid) / scale;
                if (sx >= 0 && sx <= from.width - 1) c.put(x, y, src.at(int(std::lround(sx)), y));
            }
    return p;
}

// A quarter turn: a wheel with the pipe as its spoke, which turns clockwise
// from picture to picture (and back when they are played backwards).
pic_picture turn_frame(int shape, int frame, int count, int id) {
    const pipe_shape& s = pipe_shapes[shape];
    int d = std::max(s.width * CELL_W, s.height * CELL_H);
    pic_picture p = low_res(uint16_t(d), uint16_t(d), KEY);
    pic_canvas c{p};
    double r = (d - 1) / 2.0, a = std::numbers::pi / 2 * (frame + 1) / (count + 1);
    double ux = std::cos(a), uy = std::sin(a);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            double dx = x - r, dy = y - r;
            if (dx * dx + dy * dy > r * r) continue;
            double across = std::fabs(-dx * uy + dy * ux);
            c.put(x, y, across <= BAND_HALF_H ? PIPE_BRIGHT : dx * dx + dy * dy > (r - 2) * (r - 2) ? PLATE_EDGE : PLATE);
        }
    c.text(d / 2 - 9, d - 9, pic_id_text(id), 0);
    return p;
}

pic_picture pipe_picture(int id) {
    if (id == PIPE_BOARD) return pipe_board();
    if (id == PIPE_LEFT) return pipe_end(false);
    if (id == PIPE_RIGHT) return pipe_end(true);
    if (id >= PIPE_FIRST_SHAPE && id < PIPE_FIRST_SHAPE + PIPE_SHAPE_COUNT) return pipe_shape_picture(id - PIPE_FIRST_SHAPE);
    int shape = 0, frame = 0;
    bool flip = false;
    if (turning_picture(id, &shape, &frame, &flip)) {
        const pipe_shape& s = pipe_shapes[shape];
        return flip ? flip_frame(shape, frame, s.flip_count) : turn_frame(shape, frame, s.turn_count, id);
    }
    return id_picture(id, 64, 32, PICW_LOW_RES);
}

// ---- the arrows puzzle -------------------------------------------------------------------

constexpr int ARROWS_FLOOR = 0x4000;   // 16384; + 1 + orientation x 10 + frame: the stones
constexpr int STONE_W = 44, STONE_H = 37;

pic_picture arrows_floor() {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, FLOOR);
    p.flags = PICW_LOW_RES | PICW_PALETTE;
    p.palette = standin_palette();
    pic_canvas c{p};
    c.frame(70, 50, 254, 190, FLOOR + 8);
    c.text(4, 4, pic_id_text(ARROWS_FLOOR), 15);
    return p;
}

// A stone with its arrow turned clockwise from straight up by `quarters`.
pic_picture stone(double quarters) {
    pic_picture p = low_res(STONE_W, STONE_H, KEY);
    pic_canvas c{p};
    const int cut = 9;   // the corners cut off
    for (int y = 0; y < STONE_H; ++y)
        for (int x = 0; x < STONE_W; ++x) {
            int dx = std::min(x, STONE_W - 1 - x), dy = std::min(y, STONE_H - 1 - y);
            if (dx + dy < cut) continue;
            c.put(x, y, dx + dy < cut + 2 || dx < 2 || dy < 2 ? STONE_EDGE : STONE);
        }
    double a = quarters * std::numbers::pi / 2;
    double fx = std::sin(a), fy = -std::cos(a);   // the way the arrow points
    double cx = (STONE_W - 1) / 2.0, cy = (STONE_H - 1) / 2.0;
    for (int y = 0; y < STONE_H; ++y)
        for (int x = 0; x < STONE_W; ++x) {
            double dx = x - cx, dy = y - cy;
            double along = dx * fx + dy * fy, across = std::fabs(-dx * fy + dy * fx);
            bool shaft = along >= -12 && along <= 5 && across <= 1.6;
            bool head = along > 5 && along <= 14 && across <= (14 - along) * 0.7;
            if (shaft || head) c.put(x, y, ARROW);
        }
    return p;
}

pic_picture arrows_picture(int id) {
    if (id == ARROWS_FLOOR) return arrows_floor();
    int k = id - ARROWS_FLOOR - 1;
    if (k >= 0 && k < 40) return stone(k / 10 + (k % 10) / 10.0);
    return id_picture(id, 64, 32, PICW_LOW_RES);
}

// ---- the rune-focus puzzle ---------------------------------------------------------------

constexpr int FOCUS_LENS = 0x4200, FOCUS_SHEET = 0x4201, FOCUS_MAGNIFIED = 0x4202;
constexpr int LENS_W = 66, LENS_H = 63;
constexpr int MAGNIFIED_W = 620, MAGNIFIED_H = 356;
// The magnified sheet shows sheet point (x, y) at (2x + 21, 2y + 4): the lens
// resting on a rune shows that rune in the middle of its view.
constexpr int MAGNIFIED_DX = 21, MAGNIFIED_DY = 4;

// A rune: a stem with strokes that the bits of its number choose.
void rune_glyph(pic_canvas& c, int x, int y, int n, uint8_t ink) {
    c.fill(x, y - 4, x, y + 4, ink);
    if (n & 1) c.fill(x - 3, y - 4, x, y - 4, ink);
    if (n & 2) c.fill(x, y - 2, x + 3, y - 2, ink);
    if (n & 4) c.fill(x - 3, y, x, y, ink);
    if (n & 8) c.fill(x, y + 2, x + 3, y + 2, ink);
    if (n & 16) c.fill(x - 3, y + 4, x, y + 4, ink);
    if (n & 32) c.fill(x + 3, y - 4, x + 3, y + 4, ink);
    if (n & 64) c.fill(x - 3, y - 4, x - 3, y + 4, ink);
}

pic_picture focus_sheet() {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, PAPER);
    p.flags = PICW_LOW_RES | PICW_PALETTE;
    p.palette = standin_palette();
    pic_canvas c{p};
    c.frame(60, 28, 256, 174, INK);
    for (int n = 0; n < RUNE_POSITION_COUNT; ++n) rune_glyph(c, rune_positions[n].x, rune_positions[n].y, n + 1, INK);
    c.text(4, 4, pic_id_text(FOCUS_SHEET), 0);
    return p;
}

// The sheet twice as large, each rune labelled with its position number.
pic_picture focus_magnified() {
    pic_picture sheet = focus_sheet();
    pic_picture p = low_res(MAGNIFIED_W, MAGNIFIED_H, PAPER);
    pic_canvas src{sheet}, c{p};
    for (int y = 0; y < MAGNIFIED_H; ++y)
        for (int x = 0; x < MAGNIFIED_W; ++x) {
            int sx = (x - MAGNIFIED_DX) / 2, sy = (y - MAGNIFIED_DY) / 2;
            if (x >= MAGNIFIED_DX && y >= MAGNIFIED_DY && sx < SCREEN_W && sy < SCREEN_H) c.put(x, y, src.at(sx, sy));
        }
    for (int n = 0; n < RUNE_POSITION_COUNT; ++n) {
        std::string t = std::to_string(n);
        int x = 2 * rune_positions[n].x + MAGNIFIED_DX, y = 2 * rune_positions[n].y + MAGNIFIED_DY;
        c.text(x - int(t.size()) * 2, y + 11, t, 0);
    }
    return p;
}

// The lens: a brass octagon ring around a clear view.
pic_picture focus_lens() {
    pic_picture p = low_res(LENS_W, LENS_H, KEY);
    pic_canvas c{p};
    auto inside = [](int x, int y, int inset) {
        int dx = std::min(x, LENS_W - 1 - x) - inset, dy = std::min(y, LENS_H - 1 - y) - inset;
        return dx >= 0 && dy >= 0 && dx * 2 + dy * 2 >= 26 - inset;
    };
    for (int y = 0; y < LENS_H; ++y)
        for (int x = 0; x < LENS_W; ++x) {
            if (!inside(x, y, 0)) continue;
            bool view = x >= 14 && x <= 51 && y >= 14 && y <= 49;
            if (view) continue;
            c.put(x, y, inside(x, y, 2) ? BRASS : BRASS_DARK);
        }
    c.frame(13, 13, 52, 50, BRASS_DARK);
    return p;
}

pic_picture focus_picture(int id) {
    if (id == FOCUS_LENS) return focus_lens();
    if (id == FOCUS_SHEET) return focus_sheet();
    if (id == FOCUS_MAGNIFIED) return focus_magnified();
    return id_picture(id, 64, 32, PICW_LOW_RES);
}

}  // namespace

int standin_puzzle_entries(int file) {
    switch (file) {
    case PIPE_PIC_FILE: return 256;
    case PIPE_TURN_PIC_FILE: return (PIPE_LAST_PICTURE & 0xFF) + 1;
    case ARROWS_PIC_FILE: return 41;
    case FOCUS_PIC_FILE: return 3;
    default: return 0;
    }
}

pic_picture standin_puzzle_picture(int id) {
    int file = id >> 8;
    if (file == PIPE_PIC_FILE || file == PIPE_TURN_PIC_FILE) return pipe_picture(id);
    if (file == ARROWS_PIC_FILE) return arrows_picture(id);
    if (file == FOCUS_PIC_FILE) return focus_picture(id);
    return id_picture(id, 64, 32, PICW_LOW_RES);
}
