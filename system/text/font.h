// Bitmap fonts ("FNT" files) and text drawing.
//
// Text is drawn with numbered fonts: 1-bit glyphs (set bits in the text
// colour, with an optional one-pixel outline and an optional background
// cell) or 8-bit glyphs (colour 254 transparent), proportional through
// optional width and spacing tables.  Two fonts are cached, keyed by number
// and display mode; a font is loaded in a version for each mode (the
// 640 x 480 version is file number + 100).  A missing file gives the
// built-in font: text then goes to the error stream, every character is 8
// wide and lines are 16 high, so layout still works.
//
// Everything a font file says is checked before it is used: the character
// range, the tables and the glyph block must lie inside the file, and a
// glyph row is never read past its bytes, so a corrupt font is refused (the
// built-in font serves) instead of being read out of bounds.  Drawing is cut
// to the target page.
#pragma once

#include <cstdint>

#include "system/base/memmgr.h"
#include "system/text/textfile.h"

constexpr int FONT_SLOTS = 2;
constexpr int FONT_HEADER_BYTES = 10;
constexpr int FONT_HIRES_OFFSET = 100;   // file number of the 640 x 480 version: n + 100
constexpr uint8_t FONT_EMPTY = 254;      // a slot's font number when it holds nothing
constexpr uint8_t FONT_BUILTIN = 255;    // the built-in font
constexpr uint8_t FONT_TABLE_FLAG = 0x80;   // advance / spacing byte: a table follows
constexpr uint8_t FONT_TRANSPARENT = 254;   // skipped pixel value of 8-bit glyphs

// The 10 header bytes of an FNT file.
struct font_header {
    uint8_t unused0;
    uint8_t bits_per_pixel;   // 1 = 1-bit glyphs, anything else 8-bit
    uint8_t row_bytes;        // bytes per glyph row
    uint8_t first, last;      // character codes with glyphs
    uint8_t extra_spacing;    // added to the height for the line height
    uint8_t height;           // glyph rows
    uint8_t advance;          // bit 7: a width table follows
    uint8_t spacing;          // bit 7: a spacing table follows
    uint8_t unused9;
};
static_assert(sizeof(font_header) == FONT_HEADER_BYTES);

struct font_slot {
    uint16_t age;          // 0 = most recently selected
    uint8_t mode;          // display mode it was loaded for
    uint8_t number;        // FONT_EMPTY, FONT_BUILTIN or the font number
    font_header header;
    mem_handle widths;     // last + 1 signed bytes, or null
    mem_handle spacings;   // last + 1 bytes (high nibble before, low after), or null
    mem_handle glyphs;     // (last - first + 1) x height x row_bytes, or null
};

extern font_slot font_slots[FONT_SLOTS];
extern font_slot* active_font;

// Text state.
extern int text_colour;       // 15 at start
extern int text_background;   // 0 at start; -1 transparent
extern int outline_colour;    // -1 none
extern int text_x, text_y;    // the text position, screen pixels
extern int tab_width;         // 24
extern int caret_on;
// Metrics of the active font.
extern int line_height, half_line_height, em_width, half_em_width;

// Both slots empty, caret off, position (0, 0), colour 15 on 0, no outline,
// tab width 24, then select_font(0).
void init_fonts();
// Selects font n (-1: the built-in font) for the current display mode,
// loading it into the older slot when it is not cached; returns the slot.
font_slot* select_font(int n);
font_slot* current_font();
void free_fonts();
void free_font_slot(font_slot* slot);
// The older slot (the greater age, slot 0 on a tie), freed.
font_slot* take_font_slot();

// Glyph height + extra spacing of the active font; 8 when the height is below 2.
int font_line_height();
// Advance of character c (0..255) in the active font: a tab gives tab_width,
// a newline 0; plus the spacing (byte or both nibbles); plus 1 with an outline.
int char_width(int c);
int text_width(text_ref text);

void get_text_colours(int* colour, int* background);
void set_text_colours(int colour, int background);
int set_outline_colour(int colour);   // -> the old one
void set_text_pos(int x, int y);
int set_tab_width(int width);         // only values > 0 are taken; -> the old one

// Draws each character with draw_char; with the built-in font the text goes
// to the error stream instead.
void draw_text(text_ref text);
// Draws one character (0..255) at the text position and advances it.
void draw_char(int c);

// XORs 15 into an em_width x line_height box at the text position.
void toggle_caret();
int set_caret(int on);   // -> the old state
