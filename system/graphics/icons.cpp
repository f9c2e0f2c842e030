// Icons and cursor shapes.  See system/icons.h.
//
// The icon cache evicts the icon that was loaded longest ago: a hit does not
// make an icon younger, only a load does.
#include "system/graphics/icons.h"

#include <cstring>

#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

// Keeps one base picture and a small cache of icon images, draws icons singly or as a grid, and
// selects the mouse cursor shapes. init_icons must run first: it loads the base picture, which
// also serves as icon 0, and ends the program if that fails. Drawing asks get_icon for an image,
// which loads it into a slot on a miss, and then registers a screen region through an installed
// callback. free_icons releases the base picture and the slots, and is registered as a quit step.
image_record icons_picture;
icon_slot icon_slots[ICON_SLOTS];

// AND rows then XOR rows, top row first.
const cursor_shape arrow_small = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x00FF, 0x01FF, 0xE1FF, 0xFFFF, 0xFFFF, 0xFFFF,
     0xFFFF, 0xFFFF, 0xFFFF},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x5800, 0x0C00, 0x0000, 0x0000, 0x0000, 0x0000,
     0x0000, 0x0000, 0x0000},
};
const cursor_shape arrow_large = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x000F, 0x001F, 0x007F,
     0x183F, 0xFC3F, 0xFC3F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7FC0, 0x7FE0, 0x7F00, 0x6700,
     0x0380, 0x0180, 0x0000},
};
const cursor_shape hourglass_small = {
    {0x003F, 0x003F, 0x807F, 0xC0FF, 0xE1FF, 0xE1FF, 0xC0FF, 0x807F, 0x003F, 0x003F, 0xFFFF, 0xFFFF, 0xFFFF,
     0xFFFF, 0xFFFF, 0xFFFF},
    {0x0000, 0x7F80, 0x3F00, 0x1E00, 0x0C00, 0x0C00, 0x1E00, 0x3F00, 0x7F80, 0x0000, 0x0000, 0x0000, 0x0000,
     0x0000, 0x0000, 0x0000},
};
const cursor_shape hourglass_large = {
    {0x0001, 0x0001, 0x8003, 0xC007, 0xE00F, 0xF01F, 0xF83F, 0xF83F, 0xF01F, 0xE00F, 0xC007, 0x8003, 0x0001,
     0x0001, 0xFFFF, 0xFFFF},
    {0x0000, 0x7FFC, 0x3FF8, 0x1FF0, 0x0FE0, 0x07C0, 0x0380, 0x0380, 0x07C0, 0x0FE0, 0x1FF0, 0x3FF8, 0x7FFC,
     0x0000, 0x0000, 0x0000},
};
const cursor_shape tick_small = {
    {0xFF3F, 0xFE1F, 0xFC3F, 0x987F, 0x00FF, 0x81FF, 0xC3FF, 0xE7FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
     0xFFFF, 0xFFFF, 0xFFFF},
    {0x0000, 0x00C0, 0x0180, 0x0300, 0x6600, 0x3C00, 0x1800, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
     0x0000, 0x0000, 0x0000},
};
const cursor_shape tick_large = {
    {0xFFF9, 0xFFF0, 0xFFE0, 0xFFC1, 0xFF83, 0xFF07, 0x9E0F, 0x0C1F, 0x003F, 0x807F, 0xC0FF, 0xE1FF, 0xF3FF,
     0xFFFF, 0xFFFF, 0xFFFF},
    {0x0000, 0x0006, 0x000E, 0x001C, 0x0038, 0x0070, 0x00E0, 0x61C0, 0x7380, 0x3F00, 0x1E00, 0x0C00, 0x0000,
     0x0000, 0x0000, 0x0000},
};

namespace {

icon_region_fn region_adder = nullptr;

// A failed load leaves no block to mark, so both tests come before the handle is used.
void type_icon_pixels(image_record* r) {
    if (r->loaded && r->bits.pixels) set_handle_type(r->bits.pixels, MEM_PIC_ICON);
}

void empty_slots() {
    for (icon_slot& s : icon_slots) {
        s.icon = -1;
        init_image(&s.image);
        s.age = 0;
    }
}

// Also shows the cursor, so choosing a shape has a visible effect beyond the shape itself.
void select_shape(const cursor_shape& small, const cursor_shape& large) {
    set_cursor_shape(screen_mode == MODE_320X200 ? &small : &large, 0, 0);
    show_cursor(1);
}

}  // namespace

void init_icons(int picture) {
    // A second set-up gives back what the first one holds before it starts
    // again (its records would otherwise refuse to load).
    if (icons_picture.magic == IMAGE_MAGIC) free_icons();
    // This overwrites the slot records without freeing them, so it has to follow the release above
    // or their pixel blocks would be lost.
    empty_slots();
    init_image(&icons_picture);
    if (!load_image(&icons_picture, picture, 0)) {
        // Text mode comes first so that the message is printed on a text screen.
        text_mode();
        con_out("ERROR: Unable to initialize the icons.  Verify that the CD-ROM\n"
                "       is in the drive (shiney side down).  You might also check the\n"
                "       PICDATA path in the CORVAN.INI file.\n");
        dos_exit(19);
    }
    type_icon_pixels(&icons_picture);
    // Palette entries take three bytes, so the copy starts at entry 32, byte 96. It is made after
    // the picture has loaded.
    std::memcpy(icon_colours, screen_palette + 32 * 3, sizeof icon_colours);
    set_quit_step(QUIT_ICONS, free_icons);
}

// The returned record belongs to the cache: a later miss may reuse its slot, so callers should not
// keep the pointer across calls.
image_record* get_icon(int icon) {
    if (icon == 0) return &icons_picture;
    for (icon_slot& s : icon_slots)
        if (s.icon != -1 && s.icon == int16_t(icon)) return &s.image;
    for (icon_slot& s : icon_slots)
        if (s.age < 0xFFFF) ++s.age;
    icon_slot* victim = &icon_slots[0];
    for (icon_slot& s : icon_slots)
        if (s.age > victim->age) victim = &s;
    if (victim->image.magic == IMAGE_MAGIC) free_image(&victim->image);
    else init_image(&victim->image);
    if (load_image(&victim->image, icon, 0)) type_icon_pixels(&victim->image);
    // The number is stored even when the load failed, so asking again returns the same record
    // without another read until the slot is reused.
    victim->icon = int16_t(icon);
    victim->age = 0;
    return &victim->image;
}

int draw_icon(int icon, int id, int x, int y) {
    set_origin(x, y);
    draw_image(get_icon(icon));
    // Icon 0 is drawn but gets no region, and without a callback no icon does; -1 reports both
    // cases.
    if (icon == 0 || !region_adder) return -1;
    return region_adder(x, y, x + ICON_SIZE - 1, y + ICON_SIZE - 1, id);
}

void draw_icon_grid(const icon_entry* list, int count, int x1, int y1, int x2, int y2) {
    int k = 0;
    for (int y = y1; y <= y2 - ICON_SIZE; y += ICON_ROW_STEP)
        for (int x = x1 + 8; x <= x2 - ICON_SIZE; x += ICON_COLUMN_STEP, ++k) {
            // Cells past the end of the list, or all cells when the list is null, show icon 0.
            // Cells fill row by row, and entries that do not fit in the rectangle are not drawn.
            icon_entry e = (list && k < count) ? list[k] : icon_entry{0, 0};
            draw_icon(e.icon, e.region, x, y);
        }
}

void free_icons() {
    // The magic test skips records that were never set up, so this can run before any icon has
    // been loaded.
    if (icons_picture.magic == IMAGE_MAGIC) free_image(&icons_picture);
    for (icon_slot& s : icon_slots) {
        if (s.image.magic == IMAGE_MAGIC) free_image(&s.image);
        s.icon = -1;
        s.age = 0;
    }
}

void set_arrow_cursor() { select_shape(arrow_small, arrow_large); }
void set_wait_cursor() { select_shape(hourglass_small, hourglass_large); }
void set_check_cursor() { select_shape(tick_small, tick_large); }

void set_icon_region_adder(icon_region_fn fn) { region_adder = fn; }
