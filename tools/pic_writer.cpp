// The PIC writer and the stand-in pictures.  See tools/pic_writer.h.
#include "tools/pic_writer.h"
#include "tools/le_bytes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "tools/standin.h"
#include "tools/standin_books.h"
#include "tools/standin_puzzles.h"
#include "tools/standin_spells.h"
#include "tools/standin_travel.h"
#include "world/conversation_db.h"

namespace {

constexpr size_t DIR_ENTRIES = 256;
constexpr size_t ENTRY_BYTES = 12;
constexpr size_t DIR_BYTES = DIR_ENTRIES * ENTRY_BYTES;
constexpr size_t PALETTE_BYTES = 768;

// The built-in font: 3 x 5 cells, one row per byte, bit 2 the leftmost pixel.
struct glyph {
    char c;
    uint8_t rows[5];
};
constexpr glyph font[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'M', {5, 7, 7, 5, 5}}, {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 7, 7, 5}},
    {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}},
};

const glyph* find_glyph(char c) {
    if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
    for (const glyph& g : font)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

pic_picture solid_picture(uint16_t width, uint16_t height, uint8_t colour) {
    pic_picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(size_t(width) * height, colour);
    return p;
}

pic_picture xor_delta(const pic_picture& from, const pic_picture& to) {
    pic_picture d = to;
    d.flags = uint8_t(to.flags | PICW_XOR);
    size_t n = std::min(from.pixels.size(), to.pixels.size());
    for (size_t i = 0; i < n; ++i) d.pixels[i] = uint8_t(from.pixels[i] ^ to.pixels[i]);
    return d;
}

std::string build_pic_file(const std::vector<pic_picture>& pictures) {
    std::string out(DIR_BYTES, '\0');
    size_t count = std::min(pictures.size(), DIR_ENTRIES);
    for (size_t k = 0; k < count; ++k) {
        const pic_picture& p = pictures[k];
        size_t e = k * ENTRY_BYTES;
        if (!p.present) continue;   // offset 0: no picture
        set_u32(out, e, uint32_t(out.size()));
        out[e + 4] = char(std::min<size_t>(p.items.size(), 255));
        out[e + 5] = char(p.flags);
        set_u16(out, e + 6, p.width);
        set_u16(out, e + 8, p.height);
        out[e + 10] = char(p.delay);
        out[e + 11] = char(p.random_delay);
        for (size_t i = 0; i < p.items.size() && i < 255; ++i) {
            put_u16(out, p.items[i].x);
            put_u16(out, p.items[i].y);
        }
        if (p.flags & PICW_PALETTE) {
            for (size_t i = 0; i < PALETTE_BYTES; ++i)
                out.push_back(char(i < p.palette.size() ? p.palette[i] : 0));
        }
        out.append(reinterpret_cast<const char*>(p.pixels.data()), p.pixels.size());
    }
    return out;
}

bool write_pic_file(const std::string& path, const std::vector<pic_picture>& pictures) {
    std::string bytes = build_pic_file(pictures);
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

void patch_pic_entry(std::string& file, int index, uint32_t offset, uint8_t items, uint8_t flags,
                     uint16_t width, uint16_t height, uint8_t delay, uint8_t random_delay) {
    if (index < 0 || index >= int(DIR_ENTRIES) || file.size() < DIR_BYTES) return;
    size_t e = size_t(index) * ENTRY_BYTES;
    set_u32(file, e, offset);
    file[e + 4] = char(items);
    file[e + 5] = char(flags);
    set_u16(file, e + 6, width);
    set_u16(file, e + 8, height);
    file[e + 10] = char(delay);
    file[e + 11] = char(random_delay);
}

void draw_pic_text(std::vector<uint8_t>& pixels, int width, int height, int x, int y, int scale,
                   const std::string& text, uint8_t colour) {
    if (scale < 1) scale = 1;
    for (char c : text) {
        const glyph* g = find_glyph(c);
        if (g) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (!(g->rows[row] & (4 >> col))) continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            int px = x + col * scale + dx, py = y + row * scale + dy;
                            if (px >= 0 && py >= 0 && px < width && py < height &&
                                size_t(py) * size_t(width) + size_t(px) < pixels.size())
                                pixels[size_t(py) * size_t(width) + size_t(px)] = colour;
                        }
                }
        }
        x += 4 * scale;
    }
}

std::vector<uint8_t> standin_palette() {
    std::vector<uint8_t> pal(PALETTE_BYTES);
    for (int i = 0; i < 256; ++i) {
        uint8_t r, g, b;
        if (i < 16) {
            r = g = b = uint8_t(i * 63 / 15);
        } else {
            // Six hue ramps of 40 entries each, bright to dark.
            int k = (i - 16) % 40, hue = (i - 16) / 40;
            uint8_t hi = uint8_t(63 - k), lo = uint8_t(k / 3);
            static constexpr uint8_t mix[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
            r = mix[hue][0] ? hi : lo;
            g = mix[hue][1] ? hi : lo;
            b = mix[hue][2] ? hi : lo;
        }
        pal[size_t(i) * 3] = r;
        pal[size_t(i) * 3 + 1] = g;
        pal[size_t(i) * 3 + 2] = b;
    }
    // The interface colours the game relies on: yellow highlight and the
    // shadow and white of the default palette; 17 .. 31, the bevels' ramp
    // and the boxes' colours, a slate ramp from light to dark, so that
    // white text and the dark narration colour 31 both read on the fill 21.
    pal[16 * 3] = 63, pal[16 * 3 + 1] = 63, pal[16 * 3 + 2] = 0;
    for (int i = 17; i <= 31; ++i) {
        uint8_t v = uint8_t(56 - (i - 17) * 4);
        pal[size_t(i) * 3] = pal[size_t(i) * 3 + 1] = v;
        pal[size_t(i) * 3 + 2] = uint8_t(std::min(63, v + 6));
    }
    pal[254 * 3] = pal[254 * 3 + 1] = pal[254 * 3 + 2] = 16;
    pal[255 * 3] = pal[255 * 3 + 1] = pal[255 * 3 + 2] = 63;
    return pal;
}

std::string pic_id_text(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X.%02X", (id >> 8) & 0xFF, id & 0xFF);
    return text;
}

pic_picture id_picture(int id, uint16_t width, uint16_t height, uint8_t flags) {
    // Background colours from the middle of the hue ramps, never 0 or 254.
    uint8_t back = uint8_t(20 + (id * 7) % 220);
    pic_picture p = solid_picture(width, height, back);
    p.flags = flags;
    if (flags & PICW_PALETTE) p.palette = standin_palette();
    int w = width, h = height;
    // A one-pixel frame in white.
    for (int x = 0; x < w; ++x) {
        p.pixels[size_t(x)] = 15;
        p.pixels[size_t(h - 1) * size_t(w) + size_t(x)] = 15;
    }
    for (int y = 0; y < h; ++y) {
        p.pixels[size_t(y) * size_t(w)] = 15;
        p.pixels[size_t(y) * size_t(w) + size_t(w - 1)] = 15;
    }
    std::string t = pic_id_text(id);
    int text_w = int(t.size()) * 4 - 1;
    int scale = std::max(1, std::min((w - 2) / text_w, (h - 2) / 5));
    scale = std::min(scale, 8);
    int tx = (w - text_w * scale) / 2, ty = (h - 5 * scale) / 2;
    draw_pic_text(p.pixels, w, h, tx, ty, scale, t, 0);
    return p;
}

// ---- the stand-in set -------------------------------------------------------------------

namespace {

// One picture of a stand-in file: its entry index, size and flags.
struct standin_pic {
    int index;
    uint16_t width, height;
    uint8_t flags;
    bool placed = false;      // has placement item 1 at (x, y)
    uint16_t x = 0, y = 0;
    uint8_t delay = 0;        // 50 ms units
};

// Sizes: full screens are 640 x 480; icons and the panel faces 48 x 48; the
// scroll-bar images are low-resolution art 8 x 14 (16 x 33 on screen); room
// pictures are low-resolution art 264 x 122, which fills the 528 x 293 room
// view; pictures the game names without a size are 64 x 32.
constexpr uint16_t ROOM_W = 264, ROOM_H = 122;

// Room pictures (the room table and its state-dependent exceptions).
constexpr int room_pictures[] = {
    0x20C, 0x220, 0x206, 0x219, 0x20D, 0x200, 0x201, 0x214, 0x300, 0x30B, 0x30D, 0x305, 0x400, 0x401,
    0x402, 0x406, 0x438, 0x50B, 0x500, 0x504, 0x511, 0x516, 0x510, 0x600, 0x61C, 0x61F, 0x627, 0x700,
    0x702, 0x70C, 0x71C, 0x711, 0x707, 0x800, 0x804, 0x900, 0x908, 0x905, 0x90C, 0x911, 0x919, 0x903,
    0xB00, 0xA00, 0xA42, 0xA11, 0xB02, 0xB05, 0xB0E, 0xC00, 0xC04, 0xC08, 0xD00, 0xD01, 0xD04, 0xE00,
    0xE27, 0x4600, 0xE37, 0xE01, 0xE30, 0xF00, 0xF01, 0xF03, 0xF0C, 0xF1A, 0x1000, 0x1001, 0x1004,
    0x100C, 0x100D, 0x1100, 0x1103, 0x1106, 0x1200, 0x1203, 0x1205, 0x1216, 0x1300, 0x1311, 0x1317,
    0x1303, 0x304, 0x1302, 0x515, 0xE16,
};

// Pictures drawn over a room view (overlays and animation frames): low-
// resolution art placed by their first placement item, in 320 x 200 units
// of the view.  {first id, count, width, height, x, y, frame delay}.
struct placed_run {
    int first, count;
    uint16_t width, height, x, y;
    uint8_t delay;
};
constexpr placed_run placed_runs[] = {
    // The ship and the hub rooms' overlays.
    {4865, 1, 60, 40, 190, 20, 0},     // 471: the way north open
    {4868, 5, 36, 20, 20, 80, 0},      // 466: the realm runes, bare and attuned
    {4873, 8, 40, 24, 110, 60, 0},     // 466: the pocket, the stone, the rest aboard
    {4882, 2, 40, 70, 120, 30, 0},     // 472: the hub's character still and moving
    {4884, 1, 32, 20, 20, 90, 0},      // 472: 477's picture
    {4885, 1, 32, 20, 60, 90, 0},      // 472: the book
    {4886, 1, 32, 20, 100, 90, 0},     // 472: 473
    {4888, 1, 60, 40, 190, 20, 0},     // 479: the way north open
    // Animation runs: room 479's way north (closed, open) and the hub's character.
    {14394, 56, 40, 30, 200, 50, 2},
    {14450, 31, 40, 30, 200, 50, 2},
    {14769, 29, 40, 70, 120, 30, 2},
    // The gem vault's overlays: room 66's three states, the sleeper, the
    // flask and the heap of room 87, the guards of room 71, and in the vault
    // the open strongbox, the broken lock, the open box, the device and the gems.
    {0x301, 3, 60, 40, 20, 20, 0},
    {0x306, 2, 60, 30, 150, 70, 0},
    {0x308, 1, 20, 20, 60, 90, 0},
    {0x309, 2, 50, 24, 200, 90, 0},
    {0x30C, 1, 80, 40, 100, 50, 0},
    {0x30E, 1, 60, 30, 30, 70, 0},
    {0x30F, 1, 16, 12, 55, 75, 0},
    {0x310, 1, 40, 24, 180, 80, 0},
    {0x311, 1, 20, 16, 190, 84, 0},
    {0x312, 1, 24, 14, 40, 78, 0},
    // Animation runs: room 71's table and the guards' long and short moves.
    {0x33D6, 10, 40, 20, 140, 80, 2},
    {0x3367, 18, 60, 40, 60, 40, 2},
    {0x32EE, 6, 60, 40, 60, 40, 2},
    // The pipe works' overlays.  Room 44: the woman, the wrap, the flask on
    // the table and the pipe section.
    {0x202, 1, 40, 60, 150, 40, 0},
    {0x203, 1, 24, 14, 220, 100, 0},
    {0x204, 1, 16, 20, 90, 70, 0},
    {0x205, 1, 30, 10, 30, 104, 0},
    // Room 11: the character, the item in 22, the section on 12, the bucket and the note.
    {0x207, 1, 40, 60, 170, 50, 0},
    {0x208, 1, 16, 12, 40, 96, 0},
    {0x209, 1, 60, 12, 90, 60, 0},
    {0x20A, 1, 24, 20, 130, 56, 0},
    {0x20B, 1, 20, 14, 110, 100, 0},
    // Room 25: the old dwarf with the section, without it and glad; the
    // mended pipe with and without the stopper; the section in the crate.
    {0x20E, 3, 40, 50, 30, 50, 0},
    {0x211, 2, 100, 20, 120, 20, 0},
    {0x213, 1, 30, 10, 210, 96, 0},
    // Room 58: 61, the holder's light, 60 on the holder, the opened wall.
    {0x215, 1, 20, 16, 180, 60, 0},
    {0x216, 1, 60, 40, 100, 10, 0},
    {0x217, 1, 16, 16, 132, 70, 0},
    {0x218, 1, 40, 60, 210, 30, 0},
    // Room 35: the guard up, the ways north by state.
    {0x21A, 6, 60, 40, 110, 10, 0},
    // Room 4: the passage shut and open, the blocker, the open box and 29 in it.
    {0x221, 2, 60, 50, 190, 40, 0},
    {0x223, 1, 60, 50, 190, 40, 0},
    {0x224, 1, 40, 30, 40, 70, 0},
    {0x225, 1, 16, 12, 52, 74, 0},
    {0x226, 1, 60, 30, 190, 10, 0},
    // Animation runs.  Room 11: its loop and the character's ten kinds.
    {0x3200, 20, 40, 20, 20, 20, 2},
    {0x3214, 17, 40, 60, 170, 50, 2},
    {0x3225, 34, 40, 60, 170, 50, 2},
    {0x3247, 21, 40, 60, 170, 50, 2},
    {0x35C5, 12, 40, 60, 170, 50, 2},
    {0x35D1, 6, 40, 60, 170, 50, 2},
    {0x35D7, 9, 40, 60, 170, 50, 2},
    {0x35E0, 27, 40, 60, 170, 50, 2},
    {0x32E8, 6, 40, 60, 170, 50, 2},
    {0x36E0, 19, 40, 60, 170, 50, 2},
    {0x3736, 78, 40, 60, 170, 50, 2},
    // Room 25: the water slides, the drip, the gush, the dwarf and the pipe
    // before and after the valve is opened.
    {0x325C, 34, 128, 64, 70, 30, 2},
    {0x327E, 12, 16, 30, 140, 40, 2},
    {0x328A, 37, 40, 60, 130, 30, 2},
    {0x3A82, 6, 40, 20, 30, 20, 2},
    {0x3A88, 20, 40, 20, 30, 20, 2},
    {0x3A9C, 2, 30, 16, 200, 20, 2},
    {0x3A9E, 5, 30, 16, 200, 20, 2},
    // Room 35: the guard asleep (4 frames, the heating's 15) and frantic.
    {0x32D9, 15, 50, 40, 110, 60, 2},
    {0x32AF, 42, 50, 40, 110, 60, 2},
    // Room 4: the passage slides, its loop and the ambient table's rows.
    {0x3300, 103, 128, 64, 70, 30, 1},
    {0x3600, 11, 40, 20, 20, 10, 2},
    {0x360B, 8, 30, 20, 130, 10, 2},
    {0x3613, 2, 30, 20, 20, 100, 2},
    {0x3615, 8, 30, 20, 60, 100, 2},
    {0x361D, 8, 30, 20, 100, 100, 2},
    {0x3625, 8, 30, 20, 140, 100, 2},
    {0x362D, 74, 30, 20, 170, 10, 2},
    {0x3677, 11, 30, 20, 180, 100, 2},
    {0x3682, 6, 30, 20, 220, 100, 2},
    {0x3688, 40, 30, 20, 20, 40, 2},
    {0x36B0, 7, 30, 20, 100, 40, 2},
    {0x36B7, 13, 30, 20, 140, 40, 2},
    {0x36C4, 12, 30, 20, 60, 10, 2},
    {0x36D0, 6, 30, 20, 100, 10, 2},
    {0x36D6, 4, 30, 20, 220, 10, 2},
    {0x36DA, 6, 30, 20, 60, 70, 2},
    {0x33E0, 28, 30, 20, 100, 70, 2},
    // Room 44's three loops.
    {0x38E3, 2, 30, 20, 20, 10, 2},
    {0x38E5, 4, 30, 20, 60, 10, 2},
    {0x38E9, 4, 30, 20, 100, 10, 2},
};

void add_placed_pictures(int file, std::vector<standin_pic>& list) {
    for (const placed_run& r : placed_runs)
        for (int id = r.first; id < r.first + r.count; ++id)
            if ((id >> 8) == file) list.push_back({id & 0xFF, r.width, r.height, PICW_LOW_RES, true, r.x, r.y, r.delay});
}

// The realm-travel scene's still pictures 17664..17668, one per realm.
constexpr int REALM_TRAVEL_PICTURES = 17664;

// The portraits of the conversations and their animation frames.  The
// portraits come in a few sizes; the intro, the outro and the poses are
// whole portraits, the talk loop a mouth and the idle animations the eyes,
// each placed on the portrait by its first placement item.
void add_portrait_pictures(int file, std::vector<standin_pic>& list) {
    const conversation_db& db = game_conversation_db();
    for (int p = 0; p < db.portrait_count; ++p) {
        const portrait& r = db.portraits[p];
        if ((r.picture >> 8) != file) continue;
        const uint16_t w = uint16_t(160 + 16 * (p % 3)), h = uint16_t(176 + 8 * (p % 4));
        list.push_back({r.picture & 0xFF, w, h, PICW_PALETTE});
        auto frames = [&](const portrait_anim& a, uint16_t fw, uint16_t fh, uint16_t x, uint16_t y, uint8_t delay) {
            for (int k = 0; k < a.frames; ++k) list.push_back({(a.first & 0xFF) + k, fw, fh, 0, true, x, y, delay});
        };
        frames(r.intro, w, h, 0, 0, 2);
        frames(r.outro, w, h, 0, 0, 2);
        for (const portrait_anim& a : r.idle) frames(a, uint16_t(w / 2), uint16_t(h / 10), uint16_t(w / 4), uint16_t(h / 4), 3);
        for (const talk_set& t : r.talk) {
            frames(t.loop, uint16_t(w / 3), uint16_t(h / 8), uint16_t(w / 3), uint16_t(h * 5 / 8), 2);
            frames(t.lead_in, w, h, 0, 0, 2);
            frames(t.lead_out, w, h, 0, 0, 2);
        }
    }
    // The picture a script lays over portrait 0x5581.
    if (file == 0x55) list.push_back({0x82, 48, 32, 0, true, 64, 80, 0});
}

// The pictures of one file number.
std::vector<standin_pic> file_pictures(int file) {
    std::vector<standin_pic> list;
    auto add = [&](int index, uint16_t w, uint16_t h, uint8_t flags) { list.push_back({index, w, h, flags}); };
    if (file == 0) {
        // Scroll-bar images from 31 (up, down, thumb, up pressed, down
        // pressed), the main screen's background picture 36 and the options
        // dialog's on and off marks 37 and 38.
        // The screen buttons' faces: the map/room toggle 23 and 24, and the
        // pressed faces 26..30, each the size of its button.
        for (int i : {23, 24, 26, 27, 28, 29, 30}) add(i, 38, 31, 0);
        for (int i = 31; i <= 35; ++i) add(i, 8, 14, PICW_LOW_RES);
        add(36, 640, 480, PICW_PALETTE);
        add(37, 36, 24, 0);
        add(38, 36, 24, 0);
    } else if (file == 1) {
        // The icons picture (the empty icon, with the palette whose entries
        // 32..79 the icons bring), the panel pictures 257..264 and icons up
        // to the rooms' (458 ..) and the automap's maze cells (445..452);
        // the automap takes the icon colours of 382's palette.
        // The panel pictures fill their panels: the party panel and the
        // object panel for a party of up to two (257, 258) and of three or
        // more (259, 260), and the scroll buttons' faces (261..264).
        add(0, 48, 48, PICW_PALETTE);
        const uint16_t panel_widths[] = {64, 400, 120, 344, 44, 44, 44, 44};
        for (int i = 1; i <= 8; ++i) add(i, panel_widths[i - 1], 106, 0);
        for (int i = 9; i < 224; ++i) add(i, 48, 48, i == 382 - 256 ? PICW_PALETTE : 0);
    } else if (file == 0x28) {
        // The framed scenes' frame 10240 and the introduction's title cards
        // 10241..10243.
        add(0, 320, 200, PICW_LOW_RES | PICW_PALETTE);
        for (int i = 1; i <= 3; ++i) add(i, 640, 480, PICW_PALETTE);
    } else if (file == 0x47) {
        // Credit page pictures 18176..18186.
        for (int i = 0; i <= 10; ++i) add(i, 200, 300, PICW_PALETTE);
    } else if (file == 0x51) {
        add(0x6A, 200, 300, PICW_PALETTE);   // the first credit page, 20842
    }
    for (int id : room_pictures)
        if ((id >> 8) == file) add(id & 0xFF, ROOM_W, ROOM_H, PICW_LOW_RES | PICW_PALETTE);
    for (int id = REALM_TRAVEL_PICTURES; id < REALM_TRAVEL_PICTURES + 5; ++id)
        if ((id >> 8) == file) add(id & 0xFF, 320, 200, PICW_PALETTE);
    add_placed_pictures(file, list);
    add_portrait_pictures(file, list);
    // Where two uses name one picture, the first listed keeps it.
    std::stable_sort(list.begin(), list.end(), [](const standin_pic& a, const standin_pic& b) { return a.index < b.index; });
    list.erase(std::unique(list.begin(), list.end(), [](const standin_pic& a, const standin_pic& b) { return a.index == b.index; }),
               list.end());
    return list;
}

// The loader derives each entry's data size from the next entry's offset, so
// the entries are dense from 0: gaps get small id pictures of their own.
std::vector<pic_picture> build_standin_file(int file) {
    std::vector<pic_picture> pics;
    if (int entries = standin_spell_entries(file)) {
        for (int index = 0; index < entries; ++index) pics.push_back(standin_spell_picture(file * 256 + index));
        return pics;
    }
    if (int entries = standin_puzzle_entries(file)) {
        for (int index = 0; index < entries; ++index) pics.push_back(standin_puzzle_picture(file * 256 + index));
        return pics;
    }
    if (int entries = standin_travel_entries(file)) {
        for (int index = 0; index < entries; ++index) pics.push_back(standin_travel_picture(file * 256 + index));
        return pics;
    }
    if (int entries = standin_book_entries(file)) {
        for (int index = 0; index < entries; ++index) pics.push_back(standin_book_picture(file * 256 + index));
        return pics;
    }
    std::vector<standin_pic> list = file_pictures(file);
    if (list.empty()) return pics;
    int last = list.back().index;
    size_t next = 0;
    for (int index = 0; index <= last; ++index) {
        int id = file * 256 + index;
        if (id == SCENE_FRAME_ID) {
            pics.push_back(standin_book_picture(id));
            if (next < list.size() && list[next].index == index) ++next;
        } else if (next < list.size() && list[next].index == index) {
            const standin_pic& s = list[next++];
            pics.push_back(id_picture(id, s.width, s.height, s.flags));
            if (s.placed) pics.back().items.push_back({s.x, s.y});
            pics.back().delay = s.delay;
        } else {
            pics.push_back(id_picture(id, 64, 32, 0));
        }
    }
    return pics;
}

template <int File>
bool write_standin_pic(const std::string& path) {
    return write_pic_file(path, build_standin_file(File));
}

template <int... Files>
void add_files(std::vector<standin_file>& files, std::integer_sequence<int, Files...>) {
    static const std::string names[] = {[] {
        char name[32];
        std::snprintf(name, sizeof name, "PIC/TVEIL%03d.PIC", Files);
        return std::string(name);
    }()...};
    size_t k = 0;
    ((files.push_back({names[k++].c_str(), "pictures", write_standin_pic<Files>})), ...);
}

}  // namespace

void add_picture_standin_files(std::vector<standin_file>& files) {
    // Every file number that holds a picture of the stand-in set.
    add_files(files, std::integer_sequence<int, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                            17, 18, 19, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
                                            0x1C, 0x28, 0x32, 0x33, 0x35, 0x36, 0x37, 0x3A, SPELL_PIC_FILE, SPELL_ANIM_FILE, PIPE_PIC_FILE,
                                            PIPE_TURN_PIC_FILE, ARROWS_PIC_FILE, FOCUS_PIC_FILE, BOOK_READER_PIC_FILE,
                                            CLOCK_PIC_FILE, 0x38, 0x39, 0x45, 0x46, 0x47, TRAVEL_PIC_FIRST_FILE, 0x4C, 0x4D,
                                            TRAVEL_PIC_LAST_FILE, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56>{});
}
