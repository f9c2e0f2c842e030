// The stand-in pictures of the spell screen (see standin_spells.h).
#include "tools/standin_spells.h"

#include <cstdio>
#include <string>

namespace {

constexpr int BACKGROUND = 0x3C00;   // 15360; + rune 1..33: the rune pictures
constexpr int DIALOG = 0x3C22;       // 15394
constexpr int ANIM_FIRST = 0x3C23, ANIM_LAST = 0x3DFB;   // 15395 .. 15867
constexpr int SCREEN_W = 320, SCREEN_H = 200;
constexpr uint8_t KEY = 254;

using canvas = pic_canvas;

// The board: the tile strip at the top, the buttons (Cast under the circle,
// the others in a column on the right, each marked with its number) and the
// circle with its centre, where the runes are laid.
pic_picture background() {
    pic_picture p = solid_picture(SCREEN_W, SCREEN_H, 130);
    p.flags = PICW_LOW_RES | PICW_PALETTE;
    p.palette = standin_palette();
    canvas c{p};
    c.fill(3, 1, 316, 63, 125);
    c.frame(3, 1, 316, 63, 15);
    struct box { int x1, y1, x2, y2; };
    const box buttons[] = {{136, 161, 181, 174}, {260, 72, 305, 85}, {260, 89, 305, 102}, {260, 106, 305, 119},
                           {260, 123, 305, 136}, {260, 140, 305, 153}, {260, 157, 305, 170}};
    int n = 1;
    for (const box& b : buttons) {
        c.fill(b.x1, b.y1, b.x2, b.y2, 6);
        c.frame(b.x1, b.y1, b.x2, b.y2, 15);
        c.text((b.x1 + b.x2) / 2 - 1, b.y1 + 5, std::to_string(n++), 0);
    }
    // The circle: a ring around the centre area (126,86)-(193,129).
    for (int y = 70; y <= 146; ++y)
        for (int x = 120; x <= 200; ++x) {
            int dx = x - 160, dy = y - 108, d = dx * dx + dy * dy;
            if (d >= 36 * 36 && d <= 38 * 38) c.fill(x, y, x, y, 15);
        }
    c.fill(126, 86, 193, 129, 120);
    c.text(6, 190, pic_id_text(BACKGROUND), 15);
    return p;
}

// A rune: a hexagon in the shape of its tile's hot-spot, showing its number.
pic_picture rune(int id) {
    pic_picture p = solid_picture(26, 15, KEY);
    p.flags = PICW_LOW_RES;
    canvas c{p};
    for (int y = 0; y < 15; ++y) {
        int inset = y <= 7 ? 7 - y : y - 7;
        c.fill(inset, y, 25 - inset, y, uint8_t(18 + ((id & 0xFF) - 1) % 6 * 40 + (id & 0xFF) / 6 * 2));
        c.fill(inset, y, inset, y, 15);
        c.fill(25 - inset, y, 25 - inset, y, 15);
    }
    c.fill(7, 0, 18, 0, 15);
    c.fill(7, 14, 18, 14, 15);
    char t[8];
    std::snprintf(t, sizeof t, "%d", id & 0xFF);
    c.text(13 - int(std::string(t).size()) * 2, 5, t, 0);
    return p;
}

// The choose dialog: its placement and size give the dialog's rectangle.
pic_picture dialog() {
    pic_picture p = solid_picture(200, 170, 90);
    p.flags = PICW_LOW_RES | PICW_PALETTE;
    p.palette = standin_palette();
    p.items = {{60, 14}};
    canvas c{p};
    c.frame(0, 0, 199, 169, 15);
    c.frame(2, 2, 197, 167, KEY);
    c.text(4, 162, pic_id_text(DIALOG), 15);
    return p;
}

// An animation picture covers the centre and shows its own id.
pic_picture animation(int id) {
    pic_picture p = id_picture(id, 68, 44, PICW_LOW_RES);
    p.items = {{126, 86}};
    p.delay = 1;
    return p;
}

}  // namespace

int standin_spell_entries(int file) {
    if (file == SPELL_PIC_FILE) return 256;
    if (file == SPELL_ANIM_FILE) return (ANIM_LAST & 0xFF) + 1;
    return 0;
}

pic_picture standin_spell_picture(int id) {
    if (id == BACKGROUND) return background();
    if (id > BACKGROUND && id <= BACKGROUND + 33) return rune(id);
    if (id == DIALOG) return dialog();
    if (id >= ANIM_FIRST && id <= ANIM_LAST) return animation(id);
    return id_picture(id, 64, 32, PICW_LOW_RES);
}
