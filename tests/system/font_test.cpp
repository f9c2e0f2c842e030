// Fonts and text drawing.
#include "system/text/font.h"

#include <gtest/gtest.h>

#include "picture_fixture.h"
#include "system/graphics/draw.h"
#include "tools/font_writer.h"
#include "tools/standin.h"

namespace {

// Differs from the colours 1, 3, 9 and 15 that the tests draw with, so a pixel that still holds it
// was not drawn on.
constexpr uint8_t BACK = 40;

// The base is constructed with the mode first, because the mode decides which file a font comes
// from: in 640 x 480 font n is read from file 100 + n, in 320 x 200 from file n. Tests write their
// files, then call init_fonts, which selects font 0 and sets the shared metrics such as
// line_height.
struct font_fixture : picture_fixture {
    explicit font_fixture(int mode = MODE_640X480) : picture_fixture(mode) {
        set_data_path(DATA_FNT, nullptr);
        fill_page(BACK, PAGE_SCREEN);
    }
    // Pads the number to three digits, so font 4 becomes TVEIL004.FNT and its 640 x 480 version
    // TVEIL104.FNT.
    static std::string fnt_name(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "TVEIL%03d.FNT", n);
        return name;
    }
    // A failed ASSERT_TRUE returns from this helper only. The test goes on, and its later checks
    // then see the built-in font.
    void write_font(int n, const fnt_font& f) { ASSERT_TRUE(write_fnt_file(fnt_name(n), f)); }
    void write_raw_font(int n, const std::string& bytes) { write_file(fnt_name(n), bytes); }
    // Pixels of screen row y from x, n wide, as a string: '#' text colour,
    // 'o' outline, '.' untouched background, '?' anything else.
    static std::string row(int x, int y, int n, int ink = 15, int ring = 1) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            uint8_t p = screen_pixel(x + i, y);
            // The text colour is tested first, then the ring. Tests that fill the cell with
            // background colour 3 pass ring = 3, so that the cell shows as 'o'.
            s += p == ink ? '#' : p == ring ? 'o' : p == BACK ? '.' : '?';
        }
        return s;
    }
};

struct font_low_fixture : font_fixture {
    font_low_fixture() : font_fixture(MODE_320X200) {}
};

// A 1-bit font of 'A' and 'B', 3 rows of 4 pixels:
//   A: #..#   B: ####
//      .##.      #...
//      #..#      ####
fnt_font two_glyph_font() {
    fnt_font f;
    f.first = 'A';
    f.last = 'B';
    f.row_bytes = 1;
    f.height = 3;
    // Without tables a character advances 4 + 1 = 5 pixels, and a line is 3 + 2 = 5 pixels high.
    // Many expected positions below rest on these sums.
    f.advance = 4;
    f.spacing = 1;
    f.extra_spacing = 2;
    // One byte per row with the leftmost pixel in the top bit: 0x90 is 1001 0000, whose first four
    // bits give #..#.
    f.glyphs = {0x90, 0x60, 0x90, 0xF0, 0x80, 0xF0};
    return f;
}

TEST_F(font_fixture, WrittenFontReadsBackWithItsTablesAndMetrics) {
    fnt_font f = two_glyph_font();
    f.last = 'M';
    // The glyph data must cover the whole range first..last: 'A' to 'M' is 13 glyphs of 3 bytes.
    // The added glyphs are blank.
    f.glyphs.resize(size_t('M' - 'A' + 1) * 3, 0);
    // Both tables are indexed by the character code itself, not by its distance from first, hence
    // last + 1 entries.
    f.widths.assign(f.last + 1, 0);
    f.widths['A'] = 3;
    f.widths['B'] = -2;   // a negative width counts as 0
    f.widths['M'] = 7;
    f.spacings.assign(f.last + 1, 0);
    // Each entry packs two spacings, one per hex digit. They replace the fixed spacing of 1: 'A'
    // is 3 + 1 + 2 = 6 wide, 'M' is 7 + 0 + 1 = 8.
    f.spacings['A'] = 0x12;
    f.spacings['M'] = 0x01;
    write_font(100, f);   // font 0 in 640 x 480
    init_fonts();
    font_slot* s = current_font();
    ASSERT_EQ(s->number, 0);
    EXPECT_EQ(s->mode, MODE_640X480);
    EXPECT_EQ(s->header.first, 'A');
    EXPECT_EQ(s->header.height, 3);
    // The loaded byte has its top bit set besides the 4 that was written, so the byte as a whole
    // is not a pixel count.
    EXPECT_EQ(s->header.advance, 0x80 | 4);
    EXPECT_NE(s->widths, nullptr);
    EXPECT_NE(s->spacings, nullptr);
    EXPECT_EQ(char_width('A'), 3 + 1 + 2);
    EXPECT_EQ(char_width('B'), 0);
    EXPECT_EQ(char_width('\t'), 24);
    EXPECT_EQ(char_width('\n'), 0);
    EXPECT_EQ(char_width(200), 0) << "codes beyond the tables have no width";
    // The em is the width of 'M', 7 + 1. The half line height rounds down, from 5 to 2.
    EXPECT_EQ(em_width, 8);
    EXPECT_EQ(half_em_width, 4);
    EXPECT_EQ(line_height, 5);
    EXPECT_EQ(half_line_height, 2);
    EXPECT_EQ(text_width(text_ref("AAM")), 6 + 6 + 8);
    set_outline_colour(1);
    EXPECT_EQ(char_width('A'), 7) << "an outline adds one";
}

TEST_F(font_fixture, FixedWidthFontWithoutTables) {
    write_font(100, two_glyph_font());
    init_fonts();
    EXPECT_EQ(char_width('A'), 5);
    EXPECT_EQ(char_width('Z'), 5) << "characters without a glyph still advance";
    EXPECT_EQ(current_font()->widths, nullptr);
    set_text_colours(15, -1);
    set_text_pos(10, 20);
    draw_text(text_ref("AB"));
    EXPECT_EQ(row(10, 20, 10), "#..#.####.");
    EXPECT_EQ(row(10, 21, 10), ".##..#....");
    EXPECT_EQ(row(10, 22, 10), "#..#.####.");
    // Two characters of 5 pixels each move the position from 10 to 20. 'B' therefore starts at x
    // 15, after one spacing column.
    EXPECT_EQ(text_x, 20);
}

TEST_F(font_fixture, BackgroundCellIsFilledUnlessTransparent) {
    write_font(100, two_glyph_font());
    init_fonts();
    set_text_colours(15, 3);
    set_text_pos(0, 0);
    draw_char('A');
    EXPECT_EQ(row(0, 0, 6, 15, 3), "#oo#o.") << "cell of advance + spacing in the background colour";
    // The glyph has rows 0 to 2 only; rows 3 and 4 belong to the extra line spacing and are filled
    // as well.
    EXPECT_EQ(row(0, 4, 6, 15, 3), "ooooo.") << "cell as high as the line";
    EXPECT_EQ(row(0, 5, 6, 15, 3), "......");
}

// A cached font is identified by number and mode together. The two files differ in extra_spacing,
// so line_height tells which one is in use: 3 + 2 = 5 or 3 + 9 = 12.
TEST_F(font_low_fixture, SameFontInBothModesLoadsBothFilesThenReuses) {
    fnt_font low = two_glyph_font();
    fnt_font high = two_glyph_font();
    high.height = 3;
    high.extra_spacing = 9;
    write_font(4, low);
    write_font(104, high);
    init_fonts();
    select_font(4);
    EXPECT_EQ(line_height, 5);
    graphics_mode(MODE_640X480);
    font_slot* s = select_font(4);
    EXPECT_EQ(line_height, 12) << "file 104 in 640 x 480";
    EXPECT_EQ(select_font(4), s) << "selected again in 640 x 480: the same slot";
    // Takes whichever of the two slots select_font did not return, so the test does not depend on
    // the order in which they are filled.
    font_slot* other = s == &font_slots[0] ? &font_slots[1] : &font_slots[0];
    EXPECT_EQ(other->number, 4) << "the 320 x 200 version stays cached";
    EXPECT_EQ(other->mode, MODE_320X200);
}

TEST_F(font_fixture, ThirdFontReplacesTheLessRecentlySelected) {
    for (int n : {101, 102, 103}) {
        fnt_font f = two_glyph_font();
        // Gives each font its own line height: font 3 has 3 + 3 = 6, which is checked at the end.
        f.extra_spacing = uint8_t(n - 100);
        write_font(n, f);
    }
    init_fonts();   // font 0 is missing: built in
    font_slot* one = select_font(1);
    font_slot* two = select_font(2);
    EXPECT_NE(one, two);
    // Selecting a cached font renews its age. Without this call font 1 would be the older one and
    // would be replaced.
    select_font(1);
    font_slot* three = select_font(3);
    EXPECT_EQ(three, two) << "font 2 was selected less recently than font 1";
    EXPECT_EQ(one->number, 1);
    EXPECT_EQ(line_height, 6);
}

TEST_F(font_fixture, SpacingTableMovesTheGlyphAndTheTextPosition) {
    fnt_font f = two_glyph_font();
    f.advance = 6;
    f.spacings.assign(f.last + 1, 0);
    // The high digit is the space before the glyph, the low digit the space after it. The position
    // moves by 2 + 6 + 1 = 9, and the fixed spacing of 1 is not added.
    f.spacings['A'] = 0x21;
    write_font(100, f);
    init_fonts();
    set_text_colours(15, -1);
    set_text_pos(100, 50);
    draw_char('A');
    EXPECT_EQ(row(100, 50, 8), "..#..#..") << "drawn 2 pixels right of the text position";
    EXPECT_EQ(text_x, 109);
}

TEST_F(font_fixture, TabsGoToTheNextMultipleAndWrapAtTheRightEdge) {
    write_font(100, two_glyph_font());
    init_fonts();
    set_text_pos(30, 10);
    draw_char('\t');
    EXPECT_EQ(text_x, 48);
    // A position already on a multiple still moves on by a full tab, from 48 to 72.
    draw_char('\t');
    EXPECT_EQ(text_x, 72);
    // The next multiple after 630 is 648, beyond the 640-pixel row, so the tab goes to the start
    // of the next line instead.
    set_text_pos(630, 10);
    draw_char('\t');
    EXPECT_EQ(text_x, 0);
    EXPECT_EQ(text_y, 10 + line_height);
    draw_char('\n');
    EXPECT_EQ(text_y, 10 + 2 * line_height);
    // The call returns the width in force, and a refused value leaves it unchanged.
    EXPECT_EQ(set_tab_width(0), 24);
    EXPECT_EQ(tab_width, 24) << "only positive widths are taken";
}

// A glyph of a single pixel makes the ring visible by itself. The box grows by one pixel on every
// side and its corner sits at the text position, so the glyph pixel lands at (201, 101).
TEST_F(font_fixture, OutlineRingsEachGlyphPixel) {
    fnt_font f;
    f.first = f.last = 'x';
    f.height = 1;
    f.advance = 1;
    f.glyphs = {0x80};
    write_font(100, f);
    init_fonts();
    set_text_colours(15, -1);
    set_outline_colour(1);
    set_text_pos(200, 100);
    draw_char('x');
    EXPECT_EQ(row(199, 100, 5), ".ooo.");
    EXPECT_EQ(row(199, 101, 5), ".o#o.");
    EXPECT_EQ(row(199, 102, 5), ".ooo.");
    EXPECT_EQ(row(199, 103, 5), ".....");
    EXPECT_EQ(text_x, 202) << "the advance is one more";
}

TEST_F(font_fixture, EightBitGlyphsSkipTheTransparentValue) {
    fnt_font f;
    f.bits_per_pixel = 8;
    f.first = f.last = 'q';
    f.row_bytes = 3;
    f.height = 1;
    f.advance = 3;
    // Each byte is a colour of its own, so the text colour 9 set below does not appear. Value 254
    // leaves the background showing.
    f.glyphs = {15, 254, 1};
    f.trailer.assign(32 + 3, 0);   // palette data behind the glyphs is not read
    write_font(100, f);
    init_fonts();
    set_text_colours(9, -1);
    set_text_pos(5, 5);
    draw_char('q');
    EXPECT_EQ(row(5, 5, 4), "#.o.");
}

// Glyphs that run off the page lose only the pixels beyond its edges: no
// pixel wraps onto the next row or the other side.
TEST_F(font_fixture, GlyphsAreClippedAtEveryEdge) {
    write_font(100, two_glyph_font());
    init_fonts();
    set_text_colours(15, 3);
    // Only two columns of the 5-pixel cell fit. The check of row 11 at x 0 matters because, in a
    // page stored row after row, the pixel past the end of row 10 is the first pixel of row 11.
    set_text_pos(max_x - 1, 10);
    draw_char('B');
    EXPECT_EQ(row(max_x - 1, 10, 2, 15, 3), "##");
    EXPECT_EQ(row(max_x - 1, 11, 2, 15, 3), "#o");
    EXPECT_EQ(row(0, 11, 4, 15, 3), "....") << "nothing wrapped onto the next row";
    // Columns 0 and 1 of the cell are cut off. Columns 2 to 4 remain: two glyph pixels and the
    // spacing column in row 20, background only in row 21.
    set_text_pos(-2, 20);
    draw_char('B');
    EXPECT_EQ(row(0, 20, 4, 15, 3), "##o.");
    EXPECT_EQ(row(0, 21, 4, 15, 3), "ooo.");
    EXPECT_EQ(row(max_x - 3, 20, 4, 15, 3), "....") << "nothing wrapped onto the previous row";
    set_text_colours(15, -1);
    set_text_pos(300, max_y - 1);
    draw_char('A');
    EXPECT_EQ(row(300, max_y - 1, 4), "#..#");
    EXPECT_EQ(row(300, max_y, 4), ".##.");
    set_text_pos(300, -2);
    draw_char('A');
    EXPECT_EQ(row(300, 0, 4), "#..#") << "the last row of the glyph";
    EXPECT_EQ(row(300, 1, 4), "....");
    set_outline_colour(1);
    set_text_pos(max_x, max_y);
    draw_char('A');   // the outline box lies almost wholly off the page
    // Just the top left corner of the ring is on the page, at the text position itself.
    EXPECT_EQ(screen_pixel(max_x, max_y), 1);
    EXPECT_EQ(screen_pixel(0, 0), BACK);
}

// A font file that does not hold what its header says is refused: the
// built-in font serves instead.
TEST_F(font_fixture, CorruptFontsGiveTheBuiltInFont) {
    struct corruption {
        const char* what;
        std::string bytes;
    };
    // Has a width table, so that a file can also be cut inside that table. The bytes built from it
    // are the base of the three cut cases.
    fnt_font good = two_glyph_font();
    good.widths.assign(good.last + 1, 4);
    std::string file = build_fnt_file(good);
    fnt_font reversed = two_glyph_font();
    reversed.first = 'B';
    reversed.last = 'A';
    std::vector<corruption> cases = {
        {"glyphs cut short", file.substr(0, file.size() - 1)},
        {"width table cut short", file.substr(0, 10 + 20)},
        {"header cut short", file.substr(0, 7)},
        {"first above last", build_fnt_file(reversed)},
        {"empty file", ""},
    };
    for (const corruption& c : cases) {
        SCOPED_TRACE(c.what);
        write_raw_font(100, c.bytes);
        // Runs again for each case, so every damaged file is read afresh and must lead to the same
        // fallback.
        init_fonts();
        EXPECT_EQ(current_font()->number, FONT_BUILTIN);
        EXPECT_EQ(current_font()->glyphs, nullptr);
        EXPECT_EQ(line_height, 16);
        EXPECT_EQ(char_width('A'), 8);
    }
    // These are the same bytes the cut cases were taken from, so the refusals above came from the
    // damage and not from the font itself.
    write_raw_font(100, file);
    init_fonts();
    EXPECT_EQ(current_font()->number, 0) << "the intact file loads";
}

TEST_F(font_fixture, MissingFontWritesTextToTheErrorStream) {
    init_fonts();
    EXPECT_EQ(current_font()->number, FONT_BUILTIN);
    EXPECT_EQ(em_width, 8);
    EXPECT_EQ(line_height, 16);
    set_text_pos(0, 0);
    draw_text(text_ref("Hello"));
    EXPECT_NE(platform.err.find("Hello"), std::string::npos);
    // With the built-in font, which has no glyphs, the text goes to the error stream and the page
    // stays as it was.
    EXPECT_EQ(screen_pixel(0, 0), BACK);
    EXPECT_EQ(font_line_height(), 16);
}

TEST_F(font_fixture, CaretFollowsTheTextAndToggles) {
    write_font(100, two_glyph_font());
    init_fonts();
    set_text_colours(15, -1);
    set_text_pos(50, 50);
    // set_caret returns the previous state. The caret is drawn by XOR with the text colour, 40 ^
    // 15 = 39, so applying it a second time restores the background.
    EXPECT_EQ(set_caret(1), 0);
    EXPECT_EQ(screen_pixel(50, 50), BACK ^ 15);
    EXPECT_EQ(set_caret(1), 1) << "the second call changes nothing";
    EXPECT_EQ(screen_pixel(50, 50), BACK ^ 15);
    // Drawing has to remove the caret before the glyph and put it back after the advance. A caret
    // left in place would be XORed into the wrong pixels.
    draw_char('A');
    EXPECT_EQ(screen_pixel(50, 50), 15) << "glyph pixel, caret gone";
    EXPECT_EQ(screen_pixel(51, 50), BACK);
    EXPECT_EQ(screen_pixel(55, 50), BACK ^ 15) << "caret at the new position";
    set_caret(0);
    EXPECT_EQ(screen_pixel(55, 50), BACK);
}

TEST_F(font_fixture, StandInFontsHaveEveryPrintableGlyph) {
    write_font(100, builtin_fnt_font(2, 16, 0, false));
    write_font(101, builtin_fnt_font(2, 14, 1, true));
    init_fonts();
    EXPECT_EQ(em_width, 12);
    EXPECT_EQ(line_height, 16);
    for (int c = 32; c <= 126; ++c) EXPECT_EQ(char_width(c), 12);
    select_font(1);
    // 14 rows plus 1 of extra spacing. This font is proportional, so 'i' and 'M' differ in width,
    // unlike in font 0.
    EXPECT_EQ(line_height, 15);
    EXPECT_EQ(char_width('i'), 2 * 4);
    EXPECT_EQ(char_width('M'), 2 * 6);
    set_text_colours(15, -1);
    set_text_pos(0, 0);
    draw_text(text_ref("Wg"));
    int ink = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 24; ++x) ink += screen_pixel(x, y) == 15;
    // A loose lower bound: it shows that glyphs were drawn without fixing their exact shapes.
    EXPECT_GT(ink, 30);
}

}  // namespace

namespace {

// Every stand-in font loads in its own mode.
TEST_F(font_low_fixture, StandInFontsLoadInBothModes) {
    std::vector<standin_file> files;
    add_font_region_standin_files(files);
    std::vector<int> numbers;
    for (const standin_file& f : files) {
        int n;
        // The result is 1 as soon as a number has been read, and %d reads 004 as decimal 4. Files
        // with other names are skipped.
        if (std::sscanf(f.path, "TVEIL%d.FNT", &n) != 1) continue;
        ASSERT_TRUE(f.write(f.path));
        numbers.push_back(n);
    }
    // Guards the loops below, which would pass without checking anything if no font file had been
    // found.
    EXPECT_EQ(numbers.size(), 13u);
    init_fonts();
    for (int mode : {MODE_320X200, MODE_640X480}) {
        graphics_mode(mode);
        for (int n : numbers) {
            // Each file belongs to one mode. Numbers from FONT_HIRES_OFFSET up are for 640 x 480,
            // and the remainder is the font number: file 104 is font 4.
            if ((n >= FONT_HIRES_OFFSET) != (mode == MODE_640X480)) continue;
            int font = n % FONT_HIRES_OFFSET;
            SCOPED_TRACE(n);
            // A file that failed to load would give FONT_BUILTIN here, so a matching number proves
            // that the file was used.
            EXPECT_EQ(select_font(font)->number, font);
            EXPECT_GT(char_width('a'), 0);
            EXPECT_GE(line_height, 10);
        }
    }
}

}  // namespace
