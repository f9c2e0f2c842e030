// Rectangles, lines, bevels and the pixel filters, pixel by pixel.
#include "system/graphics/draw.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/video.h"
#include "support/test_support.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

namespace {

using point = std::pair<int, int>;

// Every test starts in 640 x 480, where video memory can be read as one flat array even though
// drawing goes through 64 KB banks. Tests compare the pixels in that array with a set built by
// hand, so a stray pixel fails as surely as a missing one.
struct drawing : ::testing::Test {
    platform_fixture plat;
    drawing() {
        init_memory();
        video_platform_start();
        graphics_mode(MODE_640X480);
    }
    const uint8_t* fb() { return video_memory(); }
    // The row length is fixed at 640, so this holds only in the 640 x 480 mode; a test that
    // changes mode has to index the memory itself. Coordinates are not checked.
    uint8_t at(int x, int y) { return fb()[y * 640 + x]; }
    // The set of pixels that are not 0.
    std::set<point> lit() {
        // Scans the 640 * 480 = 307200 bytes of the page. Pixels drawn in colour 0 cannot be told
        // from the background, so tests using this draw in other colours.
        std::set<point> s;
        const uint8_t* p = fb();
        for (int i = 0; i < 307200; ++i)
            if (p[i]) s.insert({i % 640, i / 640});
        return s;
    }
    // Both corners are included and must be given in order; a reversed pair yields an empty set.
    std::set<point> box(int x1, int y1, int x2, int y2) {
        std::set<point> s;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) s.insert({x, y});
        return s;
    }
};

}  // namespace

TEST_F(drawing, FramesAndFills) {
    set_colour(9);
    // The first argument selects the kind: 1 draws a frame, 2 a filled rectangle.
    draw_rect(1, 10, 10, 10, 10);
    EXPECT_EQ(lit(), (std::set<point>{{10, 10}})) << "a one-pixel frame";
    clear_screen();
    draw_rect(1, 10, 10, 20, 11);
    std::set<point> want = box(10, 10, 20, 10);
    want.merge(box(10, 11, 20, 11));
    EXPECT_EQ(lit(), want) << "two rows: top and bottom only";
    clear_screen();
    draw_rect(1, 10, 10, 20, 15);
    // The frame is 11 wide and 6 high: two full rows of 11, and two sides of 4 between them,
    // without counting a corner twice.
    EXPECT_EQ(lit().size(), size_t(11 * 2 + 4 * 2));
    clear_screen();
    draw_rect(2, 30, 5, 10, 1);
    EXPECT_EQ(lit(), box(10, 1, 30, 5)) << "corners in any order";
    EXPECT_EQ(at(10, 1), 9);
}

TEST_F(drawing, FillsAreCutToTheClipRectangle) {
    set_colour(4);
    set_clip(100, 100, 200, 200);
    // The rows overlap the clip rectangle and only the columns miss it, since x ends at 99 and the
    // clip starts at 100.
    draw_rect(2, 10, 150, 99, 160);
    EXPECT_TRUE(lit().empty()) << "wholly left of the clip rectangle";
    // Columns 50..150 are cut to 100..150 and rows 190..250 to 190..200; the clip edges themselves
    // are drawn on.
    draw_rect(2, 50, 190, 150, 250);
    EXPECT_EQ(lit(), box(100, 190, 150, 200));
    // A clip rectangle beyond the screen still keeps drawing on it.
    clear_screen();
    set_clip(-50, -50, 900, 900);
    draw_rect(2, -10, 470, 700, 500);
    EXPECT_EQ(lit(), box(0, 470, 639, 479));
    set_plot_mode(1);
    clear_screen();
    draw_rect(2, 0, 0, 10, 10);
    EXPECT_TRUE(lit().empty()) << "a nonzero plot mode fills nothing";
}

TEST_F(drawing, LinesByCase) {
    set_line_colour(5);
    // The slope is 3/10 and y is cut down, not rounded: x 3 gives 0.9 and stays on row 0, x 4
    // gives 1.2 and row 1, x 7 gives 2.1 and row 2.
    draw_line(0, 0, 10, 3);
    EXPECT_EQ(lit(), (std::set<point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2},
                                      {10, 3}}));
    clear_screen();
    draw_line(-5, -5, 5, 5);
    EXPECT_EQ(lit(), (std::set<point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}})) << "45 degrees, clipped";
    clear_screen();
    set_clip(10, 10, 20, 20);
    draw_line(25, 5, 5, 25);  // rising to the right once ordered
    std::set<point> rising;
    // On this line x + y is 30 throughout, so inside the clip it runs from (10, 20) to (20, 10).
    // Clipping must not shift the pixels that remain.
    for (int x = 10; x <= 20; ++x) rising.insert({x, 30 - x});
    EXPECT_EQ(lit(), rising);
    clear_screen();
    reset_clip();
    // A vertical line across the end of bank 0 (offset 65536 is x 256, y 102).
    draw_line(256, 100, 256, 105);
    EXPECT_EQ(lit(), box(256, 100, 256, 105));
    // The row starts at offset 102 * 640 + 250 = 65530, so its first six pixels lie in bank 0 and
    // the rest in bank 1.
    draw_line(250, 102, 300, 102);
    for (int x = 250; x <= 300; ++x) EXPECT_EQ(at(x, 102), 5) << x;
    clear_screen();
    move_to(1, 1);
    line_to(3, 1);
    // Starts where the previous line_to ended, so the two calls make a connected corner at (3, 1).
    line_to(3, 3);
    EXPECT_EQ(lit(), (std::set<point>{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}));
}

TEST_F(drawing, PixelsAndClippingSwitch) {
    set_clip(5, 5, 6, 6);
    put_pixel(4, 5, 3);
    put_pixel(5, 5, 3);
    EXPECT_EQ(lit(), (std::set<point>{{5, 5}}));
    EXPECT_EQ(get_pixel(5, 5), 3);
    EXPECT_EQ(get_pixel(700, 5), 0);
    set_clipping(0);
    EXPECT_EQ(clip_x2, 639);
    EXPECT_EQ(clip_y2, 479);
    // The pixel still holds 3 from above, and 3 xor 1 is 2.
    set_xor_mode(1);
    put_pixel(5, 5, 1);
    EXPECT_EQ(at(5, 5), 2);
}

TEST_F(drawing, ShadedBevelMapsTheRamp) {
    // Colours on the ramp 17..31 lighten by 4 and darken by 3, at most to its ends.
    struct { uint8_t colour, light, dark; } cases[] = {{29, 31, 26}, {17, 21, 17}, {31, 31, 31}, {5, 5, 5}};
    for (auto& c : cases) {
        fill_page(c.colour, PAGE_SCREEN);
        // Colour 29 would lighten to 33 and is held at 31, and 17 would darken to 14 and is held
        // at 17. Colour 5 lies outside the ramp and is left alone.
        draw_bevel_once(100, 100, 110, 110, BEVEL_SHADED | BEVEL_SUNKEN);
        EXPECT_EQ(at(105, 100), c.light) << int(c.colour) << " top";
        EXPECT_EQ(at(100, 105), c.light) << int(c.colour) << " left";
        EXPECT_EQ(at(105, 110), c.dark) << int(c.colour) << " bottom";
        EXPECT_EQ(at(110, 105), c.dark) << int(c.colour) << " right";
        EXPECT_EQ(at(105, 105), c.colour) << "the inside stays";
        // The row with 17 is the telling one: the corner must be 21, where lightening twice would
        // give 25 and lightening then darkening 18.
        EXPECT_EQ(at(110, 100), c.light) << "a corner is mapped once";
    }
    fill_page(29, PAGE_SCREEN);
    draw_bevel_once(100, 100, 110, 110, BEVEL_SHADED);
    EXPECT_EQ(at(105, 100), 26) << "raised: the top darkens";
}

TEST_F(drawing, SunkenBevelHasTwoRingsIn640x480) {
    draw_bevel(100, 100, 120, 120, BEVEL_SUNKEN);
    EXPECT_EQ(at(110, 110), 10) << "sunken fills with the bevel fill colour";
    EXPECT_EQ(at(100, 110), 15);
    EXPECT_EQ(at(101, 110), 15) << "the second ring lies inside";
    EXPECT_EQ(at(110, 120), 6);
    EXPECT_EQ(at(110, 119), 6);
    EXPECT_EQ(at(99, 110), 0);
    EXPECT_EQ(draw_colour, 6) << "left at the last colour used";
    clear_screen();
    draw_bevel(100, 100, 120, 120, BEVEL_RAISED);
    EXPECT_EQ(at(100, 110), 6);
    EXPECT_EQ(at(99, 110), 6) << "raised: the second ring lies outside";
    EXPECT_EQ(at(121, 110), 15);
    EXPECT_EQ(at(110, 110), 0) << "raised is not filled";
    graphics_mode(MODE_320X200);
    draw_bevel(10, 10, 20, 20, BEVEL_RAISED);
    // This is pixel (9, 15), where the outer second ring would be. The index uses 320 because at()
    // assumes rows of 640.
    EXPECT_EQ(video_memory()[15 * 320 + 9], 0) << "one ring in 320 x 200";
}

TEST_F(drawing, OpenFrameLeavesTheCorners) {
    set_colour(1);
    // The frames are drawn in colour 0, so they show only on a filled ground. They lie one pixel
    // outside the given rectangle.
    draw_rect(2, 0, 0, 60, 60);
    draw_bevel_once(10, 10, 20, 20, BEVEL_OPEN_FRAME);
    EXPECT_EQ(at(15, 9), 0);
    EXPECT_EQ(at(9, 15), 0);
    EXPECT_EQ(at(21, 21), 1) << "corner kept";
    draw_bevel_once(30, 30, 40, 40, BEVEL_FRAME);
    EXPECT_EQ(at(29, 29), 0);
    EXPECT_EQ(at(35, 35), 1);
}

TEST_F(drawing, ScrollRectUpMovesAndClears) {
    for (int y = 0; y < 30; ++y) {
        // Each row gets its own colour, its number plus 1, so a colour found after the scroll
        // tells which row it came from: 29 on row 23 means row 28.
        set_colour(y + 1);
        draw_line(0, y, 50, y);
    }
    set_text_background_probe([] { return 7; });
    scroll_rect_up(5, 10, 0, 40, 29);
    EXPECT_EQ(at(20, 0), 6) << "row 5 moved to row 0";
    EXPECT_EQ(at(20, 23), 29);
    EXPECT_EQ(at(20, 24), 7) << "rows y2 - dy .. y2 are filled";
    EXPECT_EQ(at(20, 29), 7);
    EXPECT_EQ(at(5, 0), 1) << "outside the columns nothing moves";
    set_text_background_probe([] { return -1; });
    // The probe is asked again on each scroll, so the new answer of -1 takes effect here.
    scroll_rect_up(1, 10, 0, 40, 29);
    EXPECT_EQ(at(20, 29), 0) << "a transparent background fills with 0";
}

TEST_F(drawing, FiltersAreCutToThePage) {
    set_colour(3);
    draw_rect(2, 0, 0, 639, 479);
    // The arguments are position and size. 20 pixels from -5 end at 14, so 0..14 is what remains
    // on the page.
    xor_rect(-5, -5, 20, 20, 15);
    EXPECT_EQ(at(0, 0), 3 ^ 15);
    EXPECT_EQ(at(14, 14), 3 ^ 15);
    EXPECT_EQ(at(15, 14), 3);
    xor_rect(-5, -5, 20, 20, 15);
    EXPECT_EQ(at(0, 0), 3) << "twice restores";
    // 50 pixels from 630 would reach 679; the part past the right and bottom edges must be dropped
    // and not run on into the next row.
    recolour_rect(630, 470, 50, 50, 3, 8);
    EXPECT_EQ(at(639, 479), 8);
    EXPECT_EQ(at(629, 479), 3);
    // A row across the end of bank 0.
    recolour_rect(200, 102, 100, 1, 3, 9);
    for (int x = 200; x < 300; ++x) EXPECT_EQ(at(x, 102), 9) << x;
    set_colour(25);
    draw_rect(2, 0, 0, 1, 0);
    set_colour(5);
    draw_rect(2, 2, 0, 3, 0);
    // 25 darkens by 3 to 22. Colour 5 lies below the ramp and is raised to 17, unlike in the
    // shaded bevel, which leaves it as it is.
    darken_rect(0, 0, 4, 1);
    EXPECT_EQ(at(0, 0), 22);
    EXPECT_EQ(at(2, 0), 17) << "not below the ramp's first colour";
    // The memory behind the visible page must still be 0, which shows that none of the cut filters
    // wrote past its end.
    for (uint32_t i = 307200; i < VIDEO_MEMORY_SIZE; ++i) ASSERT_EQ(video_memory()[i], 0) << i;
}
