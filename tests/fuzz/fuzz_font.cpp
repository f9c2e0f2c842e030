// Fonts: the font file loaded by select_font, then every character code drawn
// plain and with an outline on a background cell, at the screen's edges, and
// measured alone and in a text of all codes.  Inputs of odd length are
// the 320 x 200 version (TVEIL000.FNT), the others the 640 x 480 one
// (TVEIL100.FNT).
#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/graphics/video.h"
#include "system/text/font.h"

namespace {

void setup() {
    set_file_prefix("TVEIL");
    set_data_path(DATA_FNT, nullptr);
    graphics_mode(MODE_640X480);
    init_fonts();
}

void draw_all(int x, int y) {
    set_text_pos(x, y);
    for (int c = 0; c < 256; ++c) {
        if (text_x > max_x) set_text_pos(x, text_y + line_height);
        draw_char(c);
    }
}

void run(const uint8_t* data, size_t size) {
    const bool low = size & 1;
    graphics_mode(low ? MODE_320X200 : MODE_640X480);
    fuzz_write_file(data_file_name(DATA_FNT, low ? 0 : FONT_HIRES_OFFSET), data, size);
    free_fonts();
    select_font(0);

    // Every code plain and transparent, then with an outline on a background
    // cell from near the screen's bottom-right corner, where the glyphs are
    // cut to the screen.
    set_text_colours(15, -1);
    draw_all(-3, -3);
    set_outline_colour(1);
    set_text_colours(14, 3);
    draw_all(max_x - 20, max_y - 5);
    set_outline_colour(-1);
    toggle_caret();

    char all[256];
    for (int c = 1; c < 256; ++c) all[c - 1] = char(c);
    all[255] = 0;
    text_width(all);
    for (int c = 0; c < 256; ++c) char_width(c);
    font_line_height();
}

void cleanup() {
    free_fonts();
    set_text_colours(15, 0);
}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
