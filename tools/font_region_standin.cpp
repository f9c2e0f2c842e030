// The stand-in fonts, region files and compass pictures.
//
// Fonts: every font the game selects, in its 320 x 200 version (file n) and
// its 640 x 480 version (file n + 100), made from the built-in 5 x 9 glyphs.
// Region files: the hot-spots of every room picture and the destinations of
// the travel maps.  Compass: the panel, ten button faces and ten pressed
// faces as one run of pictures from COMPASS_FIRST_PICTURE, the faces being
// XOR frames so that drawing one twice restores the panel.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "system/input/region.h"
#include "tools/font_writer.h"
#include "tools/pic_writer.h"
#include "tools/region_writer.h"
#include "tools/standin.h"

namespace {

// ---- fonts ----

struct font_recipe {
    int number;
    int scale_x, height, extra;
    bool proportional;
};

// 320 x 200: 5 x 9 glyphs on 10-pixel lines.  640 x 480: doubled across,
// 12 to 16 rows high.  Font 0 (list boxes, dialogs) and font 13 (help boxes)
// are fixed-width; the others proportional.
constexpr font_recipe font_recipes[] = {
    {0, 1, 9, 1, false},   {1, 1, 9, 1, true},    {10, 1, 9, 1, true},    {13, 1, 9, 1, false},
    {15, 1, 9, 1, true},   {16, 1, 9, 1, true},   {17, 1, 9, 1, true},    {100, 2, 16, 0, false},
    {101, 2, 14, 1, true}, {110, 2, 12, 1, true}, {113, 2, 14, 1, false}, {115, 2, 16, 0, true},
    {117, 2, 16, 0, true},
};

template <int Index>
bool write_font(const std::string& path) {
    const font_recipe& s = font_recipes[Index];
    return write_fnt_file(path, builtin_fnt_font(s.scale_x, s.height, s.extra, s.proportional));
}

template <size_t... I>
void add_fonts(std::vector<standin_file>& files, std::index_sequence<I...>) {
    static const std::string names[] = {[] {
        char name[32];
        std::snprintf(name, sizeof name, "TVEIL%03d.FNT", font_recipes[I].number);
        return std::string(name);
    }()...};
    ((files.push_back({names[I].c_str(), "font", write_font<int(I)>})), ...);
}

// ---- region files ----

template <int File>
bool write_rgn(const std::string& path) {
    return write_rgn_file(path, standin_rgn_entries(File));
}

template <int... Files>
void add_rgns(std::vector<standin_file>& files, std::integer_sequence<int, Files...>) {
    static const std::string names[] = {[] {
        char name[32];
        std::snprintf(name, sizeof name, "PIC/TVEIL%03d.RGN", Files);
        return std::string(name);
    }()...};
    size_t k = 0;
    ((files.push_back({names[k++].c_str(), "click regions", write_rgn<Files>})), ...);
}

// ---- compass ----

constexpr int COMPASS_STANDIN_FILE = COMPASS_FIRST_PICTURE >> 8;
constexpr int PANEL_W = 96, PANEL_H = 104;
constexpr uint8_t PANEL_BODY = 7, PANEL_EDGE = 0, CORNER = 254;
constexpr uint8_t OFF_FACE = 4, OFF_INK = 8, ON_FACE = 10, ON_INK = 15, PRESSED_FACE = 15, PRESSED_INK = 0;

struct button_box {
    int x, y, w, h;
    const char* label;
};
// N, NE, E, SE, S, SW, W, NW on a 3 x 3 grid around the rose, then Up and Down.
constexpr button_box button_boxes[10] = {
    {36, 4, 24, 24, "N"},  {62, 4, 24, 24, "NE"},  {62, 30, 24, 24, "E"},  {62, 56, 24, 24, "SE"},
    {36, 56, 24, 24, "S"}, {10, 56, 24, 24, "SW"}, {10, 30, 24, 24, "W"},  {10, 4, 24, 24, "NW"},
    {10, 82, 36, 18, "UP"}, {50, 82, 36, 18, "DN"},
};

using canvas = std::vector<uint8_t>;

void draw_label(canvas& c, int cw, int x0, int y0, int w, int h, const char* text, uint8_t ink) {
    int n = 0;
    while (text[n]) ++n;
    int tw = n * 6 - 1, th = 7;
    int x = x0 + (w - tw) / 2, y = y0 + (h - th) / 2;
    for (int k = 0; k < n; ++k, x += 6) {
        uint8_t rows[9];
        builtin_glyph_rows(text[k], rows);
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 5; ++col)
                if (rows[r] & (0x10 >> col)) c[size_t(y + r) * size_t(cw) + size_t(x + col)] = ink;
    }
}

// A button as it looks in one state, over the panel.
void draw_button(canvas& c, int b, uint8_t face, uint8_t ink) {
    const button_box& bb = button_boxes[b];
    for (int y = 0; y < bb.h; ++y)
        for (int x = 0; x < bb.w; ++x) {
            bool edge = x == 0 || y == 0 || x == bb.w - 1 || y == bb.h - 1;
            c[size_t(bb.y + y) * PANEL_W + size_t(bb.x + x)] = edge ? PANEL_EDGE : face;
        }
    draw_label(c, PANEL_W, bb.x, bb.y, bb.w, bb.h, bb.label, ink);
}

canvas panel_canvas() {
    canvas c(size_t(PANEL_W) * PANEL_H, PANEL_BODY);
    for (int y = 0; y < PANEL_H; ++y)
        for (int x = 0; x < PANEL_W; ++x)
            if (x == 0 || y == 0 || x == PANEL_W - 1 || y == PANEL_H - 1) c[size_t(y) * PANEL_W + size_t(x)] = PANEL_EDGE;
    // Rounded corners show what lies under the panel.
    for (auto [x, y] : {std::pair{0, 0}, {PANEL_W - 1, 0}, {0, PANEL_H - 1}, {PANEL_W - 1, PANEL_H - 1}})
        c[size_t(y) * PANEL_W + size_t(x)] = CORNER;
    // The rose in the middle cell.
    for (int k = 0; k < 24; ++k) {
        c[size_t(30 + k) * PANEL_W + 48] = 12;
        c[size_t(42) * PANEL_W + size_t(36 + k)] = 12;
    }
    for (int b = 0; b < 10; ++b) draw_button(c, b, OFF_FACE, OFF_INK);
    return c;
}

// The XOR frame that turns button b from one look into another.
pic_picture face_delta(int b, const canvas& from, const canvas& to) {
    const button_box& bb = button_boxes[b];
    pic_picture p;
    p.flags = PICW_XOR;
    p.width = uint16_t(bb.w);
    p.height = uint16_t(bb.h);
    p.items.push_back({uint16_t(bb.x), uint16_t(bb.y)});
    for (int y = 0; y < bb.h; ++y)
        for (int x = 0; x < bb.w; ++x) {
            size_t i = size_t(bb.y + y) * PANEL_W + size_t(bb.x + x);
            p.pixels.push_back(uint8_t(from[i] ^ to[i]));
        }
    return p;
}

std::vector<pic_picture> compass_pictures() {
    std::vector<pic_picture> pics;
    canvas off = panel_canvas();
    pic_picture panel;
    panel.width = PANEL_W;
    panel.height = PANEL_H;
    panel.items.push_back({0, 0});
    panel.pixels = off;
    pics.push_back(panel);
    canvas on = off, pressed = off;
    for (int b = 0; b < 10; ++b) {
        draw_button(on, b, ON_FACE, ON_INK);
        draw_button(pressed, b, PRESSED_FACE, PRESSED_INK);
    }
    for (int b = 0; b < 10; ++b) pics.push_back(face_delta(b, off, on));
    for (int b = 0; b < 10; ++b) pics.push_back(face_delta(b, on, pressed));
    return pics;
}

bool write_compass(const std::string& path) { return write_pic_file(path, compass_pictures()); }

}  // namespace

void add_font_region_standin_files(std::vector<standin_file>& files) {
    add_fonts(files, std::make_index_sequence<sizeof font_recipes / sizeof font_recipes[0]>{});
    // Every file number standin_rgn_files() names (room picture groups and
    // the travel maps).
    add_rgns(files, std::integer_sequence<int, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                           0x46, 0x4B>{});
    static const std::string compass_name = [] {
        char name[32];
        std::snprintf(name, sizeof name, "PIC/TVEIL%03d.PIC", COMPASS_STANDIN_FILE);
        return std::string(name);
    }();
    files.push_back({compass_name.c_str(), "compass panel and button faces", write_compass});
}
