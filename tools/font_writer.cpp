// The FNT writer and the built-in bitmap font of the stand-in fonts.  See
// tools/font_writer.h.
#include "tools/font_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// The built-in glyphs: nine rows of five pixels per character, '#' ink and
// '.' blank, rows separated by blanks; missing rows are blank.  Capitals and
// digits use rows 0..6, lower case rows 2..6, descenders rows 7 and 8.
struct glyph_art {
    char c;
    // Rows are read left to right until the string ends, so a blank row that comes before an inked
    // one must be spelled out as five dots to keep later rows in place.
    const char* rows;
};

// Searched from the top by character, so the order of entries has no effect on the fonts. Each
// code from 32 to 126 has an entry; a code without one would give blank rows, which a proportional
// font makes 3 columns wide, just like the space.
constexpr glyph_art glyph_table[] = {
    {' ', ""},
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {'"', ".#.#. .#.#."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'\'', "..#.. ..#.. .#..."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {',', "..... ..... ..... ..... ..... .##.. ..#.. .#..."},
    {'-', "..... ..... ..... ##### ..... ..... ....."},
    {'.', "..... ..... ..... ..... ..... .##.. .##.."},
    {'/', "....# ....# ...#. ..#.. .#... #.... #...."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {':', "..... .##.. .##.. ..... .##.. .##.. ....."},
    {';', "..... .##.. .##.. ..... .##.. ..#.. .#..."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#."},
    {'=', "..... ..... ##### ..... ##### ..... ....."},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# #.### #.#.# #.### #.... .###."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# #...# .#.#. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', ".###. .#... .#... .#... .#... .#... .###."},
    {'\\', "#.... #.... .#... ..#.. ...#. ....# ....#"},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###."},
    {'^', "..#.. .#.#. #...#"},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', ".#... ..#.."},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####."},
    {'c', "..... ..... .###. #.... #.... #...# .###."},
    {'d', "....# ....# .##.# #..## #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    {'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {'s', "..... ..... .#### #.... .###. ....# ####."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#..."},
    {'~', "..... ..... .#... #.#.# ...#."},
};

// The masks 0x10 (leftmost column) and 0x1F (all five columns) used below are tied to GLYPH_W, so
// a change of width must change them too. GLYPH_H is also the size of the array that callers of
// builtin_glyph_rows pass in.
constexpr int GLYPH_W = 5, GLYPH_H = 9;

// Keeps only the low eight bits, so 300 would be written as 44.
void put_u8(std::string& out, int v) { out.push_back(char(uint8_t(v))); }

}  // namespace

// The fields are written in file order, and nothing checks the tables or glyph data against first,
// last, height or row_bytes; the caller has to keep them consistent.
std::string build_fnt_file(const fnt_font& f) {
    std::string out;
    put_u8(out, 0);
    put_u8(out, f.bits_per_pixel);
    put_u8(out, f.row_bytes);
    put_u8(out, f.first);
    put_u8(out, f.last);
    put_u8(out, f.extra_spacing);
    put_u8(out, f.height);
    // Bit 7 tells a reader that a width table follows the header. Masking with 0x7F keeps a large
    // advance from setting that flag by itself: an advance of 6 is written as 0x06 without a table
    // and as 0x86 with one.
    put_u8(out, f.widths.empty() ? (f.advance & 0x7F) : (0x80 | (f.advance & 0x7F)));
    put_u8(out, f.spacings.empty() ? (f.spacing & 0x7F) : (0x80 | (f.spacing & 0x7F)));
    put_u8(out, 0);
    // The tables must come in this order, widths before spacings, since only the two flag bits say
    // which of them are present.
    for (int8_t w : f.widths) put_u8(out, uint8_t(w));
    for (uint8_t s : f.spacings) put_u8(out, s);
    out.append(reinterpret_cast<const char*>(f.glyphs.data()), f.glyphs.size());
    out.append(reinterpret_cast<const char*>(f.trailer.data()), f.trailer.size());
    return out;
}

bool write_fnt_file(const std::string& path, const fnt_font& font) {
    // Binary mode keeps bytes equal to a newline from being translated on platforms that do so. If
    // the path cannot be opened, the stream is already in a failed state, the write does nothing
    // and the result is false.
    std::ofstream file(path, std::ios::binary);
    std::string bytes = build_fnt_file(font);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

void builtin_glyph_rows(int c, uint8_t rows[GLYPH_H]) {
    // Cleared first because ink is ORed in below, and because short strings and unknown characters
    // leave rows untouched.
    std::memset(rows, 0, GLYPH_H);
    for (const glyph_art& g : glyph_table) {
        if (g.c != c) continue;
        int row = 0, col = 0;
        // The row limit keeps an overlong string from writing past the caller's array.
        for (const char* p = g.rows; *p && row < GLYPH_H; ++p) {
            if (*p == ' ') {
                ++row;
                col = 0;
                continue;
            }
            // Column 0 is bit 4, so "#...#" becomes 0x11 and "..#.." becomes 0x04. Pixels beyond
            // the fifth column are dropped.
            if (*p == '#' && col < GLYPH_W) rows[row] |= uint8_t(0x10 >> col);
            ++col;
        }
        return;
    }
}

fnt_font builtin_fnt_font(int scale_x, int height, int extra_spacing, bool proportional) {
    // The limits keep the derived values small enough for their bytes: at scale 4 a glyph is 20
    // pixels wide, takes 3 bytes a row and advances 24, well below the 127 that the header can
    // hold. A height of at least 1 also keeps the row division below from dividing by zero.
    scale_x = std::clamp(scale_x, 1, 4);
    height = std::clamp(height, 1, 64);
    fnt_font f;
    f.bits_per_pixel = 1;
    f.first = 32;
    f.last = 126;
    f.height = uint8_t(height);
    f.extra_spacing = uint8_t(extra_spacing);
    const int pixel_width = GLYPH_W * scale_x;
    // Rounded up to whole bytes: 5 pixels take 1 byte, 10 take 2 and 20 take 3.
    f.row_bytes = uint8_t((pixel_width + 7) / 8);
    f.advance = uint8_t((GLYPH_W + 1) * scale_x);
    f.spacing = 0;
    // Indexed by character code, not by distance from `first`, hence 127 entries, of which codes 0
    // to 31 stay 0.
    if (proportional) f.widths.assign(size_t(f.last) + 1, 0);
    for (int c = f.first; c <= f.last; ++c) {
        uint8_t rows[GLYPH_H];
        builtin_glyph_rows(c, rows);
        int width = GLYPH_W + 1;
        if (proportional) {
            // Each glyph moves to column 0 and is as wide as its ink plus
            // one blank column; a blank glyph (the space) is 3 wide.
            uint8_t ink = 0;
            // ORing all nine rows shows which columns have ink anywhere, descenders included, so
            // that every row is shifted by the same amount and the glyph keeps its shape.
            for (uint8_t r : rows) ink |= r;
            int first_col = GLYPH_W, last_col = -1;
            for (int col = 0; col < GLYPH_W; ++col)
                if (ink & (0x10 >> col)) {
                    first_col = std::min(first_col, col);
                    last_col = std::max(last_col, col);
                }
            if (last_col < 0) {
                width = 3;
            } else {
                // No ink is lost, because the columns left of first_col are blank in every row.
                // For '!' the ink is 0x04, so first_col and last_col are both 2 and the stroke
                // moves to 0x10.
                for (uint8_t& r : rows) r = uint8_t((r << first_col) & 0x1F);
                // The inked columns number last_col - first_col + 1, and one more is the gap: 2
                // for '!', 6 for a glyph that fills all five columns.
                width = last_col - first_col + 2;
            }
            f.widths[size_t(c)] = int8_t(width * scale_x);
        }
        // Characters are the outer loop and rows the inner one, which is the glyph order of the
        // file. With a height of 14, rows 0 and 1 both take source row 0, row 2 takes row 1 and
        // row 13 takes row 8; a height of 9 copies one to one, and a smaller one skips source
        // rows.
        for (int r = 0; r < height; ++r) {
            // Nearest source row of the 9.
            const uint8_t src = rows[r * GLYPH_H / height];
            std::vector<uint8_t> bytes(f.row_bytes, 0);
            // Dividing by scale_x repeats each source column. At scale 2, x = 8 and 9 both read
            // column 4 and set the top two bits of the second byte; the unused bits at the end of
            // a row stay 0.
            for (int x = 0; x < pixel_width; ++x)
                if (src & (0x10 >> (x / scale_x))) bytes[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            f.glyphs.insert(f.glyphs.end(), bytes.begin(), bytes.end());
        }
    }
    return f;
}
