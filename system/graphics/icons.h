// Icons and cursor shapes.
//
// Objects appear on the main screen as 48 x 48 icons: pictures of the PIC
// files, kept in a cache of 21 images loaded on demand.  The icons picture
// itself is the empty icon (icon 0) and brings palette entries 32..79, which
// the default palette puts back.  Each drawn icon gets a click region that
// carries its identifier.  The three cursor shapes (arrow, hourglass, tick)
// come in a small version for 320 x 200 and a large one for 640 x 480.
#pragma once

#include <cstdint>

#include "system/input/cursor.h"
#include "system/graphics/picture.h"

constexpr int ICON_SLOTS = 21;
constexpr int ICON_SIZE = 48;
constexpr int ICON_COLUMN_STEP = 56;
constexpr int ICON_ROW_STEP = 52;

struct icon_slot {
    int16_t icon;          // picture id, -1 = empty
    image_record image;
    uint16_t age;
};

// An entry of an icon grid: icon picture id (0 = the empty icon) and the
// identifier its click region carries.
struct icon_entry {
    int32_t icon;
    int32_t region;
};

extern image_record icons_picture;
extern icon_slot icon_slots[ICON_SLOTS];

// The six shapes, hotspot (0, 0).
extern const cursor_shape arrow_small, arrow_large;
extern const cursor_shape hourglass_small, hourglass_large;
extern const cursor_shape tick_small, tick_large;

// Empties the slots and loads the icons picture; when it does not load:
// text mode, the CD-ROM message on standard output and exit code 19.  A
// second call frees what the first one loaded.
void init_icons(int picture);
// The image of an icon (the icons picture for icon 0), from the cache.
image_record* get_icon(int icon);
// Sets the origin to x, y (it stays set), draws the icon there and, for a
// nonzero icon, adds a 48 x 48 REGION_ICON click region with flags 0 and
// `id` to the window holding x, y.  The region index, -1 for none.
int draw_icon(int icon, int id, int x, int y);
// Icons of `list` on a grid inside the rectangle: columns from x1 + 8, 56
// apart, while x <= x2 - 48; rows from y1, 52 apart, while y <= y2 - 48; one
// entry per cell, row by row; cells beyond `count` get the empty icon.
void draw_icon_grid(const icon_entry* list, int count, int x1, int y1, int x2, int y2);
void free_icons();

void set_arrow_cursor();
void set_wait_cursor();
void set_check_cursor();

// The click-region unit adds icon regions through this: it finds the window
// holding (x1, y1) and adds a REGION_ICON region x1,y1..x2,y2 with flags 0
// and `id`, returning the region index or -1.  Without it no region is added.
using icon_region_fn = int (*)(int x1, int y1, int x2, int y2, int id);
void set_icon_region_adder(icon_region_fn fn);
