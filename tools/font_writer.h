// The writer of FNT font files, the inverse of the font loader: ten header
// bytes, an optional width table and an optional spacing table of last + 1
// bytes each, then the glyphs of the characters first..last, each `height`
// rows of `row_bytes` bytes (1-bit rows most significant bit first).
//
// The stand-in fonts are made from a small built-in 5 x 9 bitmap font that
// covers the printable ASCII range, scaled for the 640 x 480 versions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct standin_file;

struct fnt_font {
    uint8_t bits_per_pixel = 1;     // 1 = 1-bit glyphs, anything else 8-bit
    uint8_t row_bytes = 1;
    uint8_t first = 32, last = 126;
    uint8_t extra_spacing = 0;
    uint8_t height = 0;
    uint8_t advance = 0;            // 0..127; the header byte gets bit 7 when `widths` is given
    uint8_t spacing = 0;            // 0..127; the header byte gets bit 7 when `spacings` is given
    std::vector<int8_t> widths;     // empty, or last + 1 entries (codes 0..last)
    std::vector<uint8_t> spacings;  // empty, or last + 1 entries: high nibble before, low after
    std::vector<uint8_t> glyphs;    // (last - first + 1) x height x row_bytes, written as given
    std::vector<uint8_t> trailer;   // bytes after the glyphs (the palette data of 8-bit fonts)
};

// The whole file.  Tables are written as given (a table of the wrong length
// makes a corrupt file, which the tests use).
std::string build_fnt_file(const fnt_font& font);
bool write_fnt_file(const std::string& path, const fnt_font& font);

// The built-in 5 x 9 glyph of an ASCII character (rows top to bottom, bit 4
// the leftmost column; rows 7 and 8 hold descenders); blank for characters
// outside 32..126.
void builtin_glyph_rows(int c, uint8_t rows[9]);

// A 1-bit font of the characters 32..126 from the built-in glyphs: each
// glyph pixel `scale_x` pixels wide, the 9 rows resampled to `height` rows.
// Fixed-width fonts advance 6 x scale_x; proportional ones get a width table
// (the glyph's inked width plus one blank column, scaled).
fnt_font builtin_fnt_font(int scale_x, int height, int extra_spacing, bool proportional);

// Appends the stand-in fonts (each font the game selects, in its 320 x 200
// and 640 x 480 versions), the stand-in region files and the compass
// pictures to the stand-in set's table.
void add_font_region_standin_files(std::vector<standin_file>& files);
