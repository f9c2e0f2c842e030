// Icons, the icon cache and grid, and the cursor shapes.
#include "system/graphics/icons.h"

#include <gtest/gtest.h>

#include <cstring>

#include "picture_fixture.h"

namespace {

struct added_region {
    int x1, y1, x2, y2, id;
};
// Kept outside the fixture because record_region is a free function with no access to it. The
// fixture constructor must therefore clear what an earlier test recorded.
std::vector<added_region> regions;

// Returns the index of the new region, which draw_icon passes on as its own result.
int record_region(int x1, int y1, int x2, int y2, int id) {
    regions.push_back({x1, y1, x2, y2, id});
    return int(regions.size()) - 1;
}

struct icons_fixture : picture_fixture {
    explicit icons_fixture(int mode = MODE_640X480) : picture_fixture(mode) {
        // File 1: the icons picture (with a palette) and 40 icons, icon k in
        // colour k.
        std::vector<pic_picture> pics;
        // Colour 200 is used by none of the 40 icons, so it identifies the icons picture, which
        // also serves as the empty icon.
        pic_picture icons = solid_picture(ICON_SIZE, ICON_SIZE, 200);
        icons.flags = PICW_PALETTE;
        icons.palette = standin_palette();
        pics.push_back(icons);
        // The icons follow the icons picture in file 1, whose ids start at 256. Icon 256 + k thus
        // has colour k, and one pixel tells which icon was drawn.
        for (int k = 1; k <= 40; ++k) pics.push_back(solid_picture(ICON_SIZE, ICON_SIZE, uint8_t(k)));
        write_pic(1, pics);
        regions.clear();
        set_icon_region_adder(record_region);
    }
};

struct icons_low_fixture : icons_fixture {
    icons_low_fixture() : icons_fixture(MODE_320X200) {}
};

TEST_F(icons_fixture, InitLoadsTheIconsPictureAndItsColours) {
    init_icons(256);
    EXPECT_EQ(icons_picture.loaded, 1);
    // The icon colours are copied from palette entry 32 on. An entry has three bytes, so they
    // start at byte 96.
    EXPECT_EQ(0, std::memcmp(icon_colours, standin_palette().data() + 32 * 3, sizeof icon_colours));
    for (const icon_slot& s : icon_slots) EXPECT_EQ(s.icon, -1);
    init_icons(256);   // a second set-up starts again cleanly
    EXPECT_EQ(icons_picture.loaded, 1);
    free_icons();
    EXPECT_EQ(icons_picture.loaded, 0);
}

TEST_F(icons_fixture, MissingIconsPictureEndsTheProgramWith19) {
    EXPECT_EQ(run_to_exit([] { init_icons(0x900); }), 19);
    EXPECT_EQ(platform.out,
              "ERROR: Unable to initialize the icons.  Verify that the CD-ROM\n"
              "       is in the drive (shiney side down).  You might also check the\n"
              "       PICDATA path in the CORVAN.INI file.\n");
    // The program has left graphics mode by the time it ends.
    EXPECT_EQ(screen_mode, MODE_TEXT);
}

// The cache evicts the icon loaded longest ago, even one drawn just before.
TEST_F(icons_fixture, TwentySecondIconReplacesTheFirstLoaded) {
    init_icons(256);
    // Fills every slot. ICON_SLOTS is 21, so the next new icon, 256 + 22, must push one out.
    for (int k = 1; k <= ICON_SLOTS; ++k) ASSERT_EQ(get_icon(256 + k)->loaded, 1);
    image_record* first = get_icon(257);   // a hit: its age stays
    EXPECT_EQ(get_icon(257), first);
    get_icon(256 + 22);
    bool still_there = false;
    for (const icon_slot& s : icon_slots) still_there |= s.icon == 257;
    EXPECT_FALSE(still_there);
    // Icons 2 to 22 are exactly 21, so all slots are accounted for and only the first icon was
    // lost.
    for (int k = 2; k <= 22; ++k) {
        bool cached = false;
        for (const icon_slot& s : icon_slots) cached |= s.icon == 256 + k;
        EXPECT_TRUE(cached) << k;
    }
    // A missing icon leaves an empty image that draws nothing.
    image_record* missing = get_icon(0x1F00);
    EXPECT_EQ(missing->loaded, 0);
    // Passes if the call returns; there is no pixel to check.
    draw_image(missing);
}

TEST_F(icons_fixture, DrawIconSetsTheOriginAndAddsItsRegion) {
    init_icons(256);
    fill_page(0, PAGE_SCREEN);
    EXPECT_EQ(draw_icon(260, 77, 100, 200), 0);
    EXPECT_EQ(origin_x, 100);
    EXPECT_EQ(origin_y, 200);
    EXPECT_EQ(screen_pixel(100, 200), 4);
    // An icon is 48 pixels wide and high, so it ends at 100 + 47 = 147 and 200 + 47 = 247. Region
    // corners are inclusive too.
    EXPECT_EQ(screen_pixel(147, 247), 4);
    EXPECT_EQ(screen_pixel(148, 247), 0);
    // Must be an ASSERT: the lines below index the vector, which is undefined if it is empty.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].x1, 100);
    EXPECT_EQ(regions[0].y2, 247);
    EXPECT_EQ(regions[0].id, 77);
    // Icon 0 draws the icons picture and adds no region.
    EXPECT_EQ(draw_icon(0, 5, 300, 300), -1);
    EXPECT_EQ(screen_pixel(300, 300), 200);
    EXPECT_EQ(regions.size(), 1u);
}

// A 232-pixel-wide grid has four columns (x1 + 8, 64, 120, 176); cells
// beyond the list get the empty icon.
TEST_F(icons_fixture, GridPlacesColumnsAndRows) {
    init_icons(256);
    icon_entry list[5] = {{257, 1}, {258, 2}, {259, 3}, {260, 4}, {261, 5}};
    // Columns are 56 pixels apart and rows 52. A fifth column would start at 242, past the right
    // edge at 241, while the third row spans 124 to 171 and still fits.
    draw_icon_grid(list, 5, 10, 20, 10 + 231, 20 + 2 * 52 + 48);
    // Empty cells add no region, so the count equals the length of the list although more cells
    // are drawn.
    ASSERT_EQ(regions.size(), 5u);
    const int xs[4] = {18, 74, 130, 186};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(regions[size_t(k)].x1, xs[k]);
        EXPECT_EQ(regions[size_t(k)].y1, 20);
    }
    EXPECT_EQ(regions[4].x1, 18);
    EXPECT_EQ(regions[4].y1, 72);
    EXPECT_EQ(screen_pixel(186 + 56, 20), 0) << "no fifth column";
    EXPECT_EQ(screen_pixel(74, 124), 200) << "an empty cell of the third row";
}

// The same three calls choose other shapes in 320 x 200, as the next test shows. Addresses are
// compared, so the shapes must be shared objects and not copies.
TEST_F(icons_fixture, LargeShapesIn640x480) {
    init_mouse(1);
    set_arrow_cursor();
    EXPECT_EQ(cursor_shape_ptr, &arrow_large);
    EXPECT_EQ(cursor_hot_x, 0);
    EXPECT_TRUE(pointer_state & POINTER_SHOWN);
    set_wait_cursor();
    EXPECT_EQ(cursor_shape_ptr, &hourglass_large);
    set_check_cursor();
    EXPECT_EQ(cursor_shape_ptr, &tick_large);
}

TEST_F(icons_low_fixture, SmallShapesIn320x200) {
    init_mouse(1);
    set_arrow_cursor();
    EXPECT_EQ(cursor_shape_ptr, &arrow_small);
    set_wait_cursor();
    EXPECT_EQ(cursor_shape_ptr, &hourglass_small);
    set_check_cursor();
    EXPECT_EQ(cursor_shape_ptr, &tick_small);
}

}  // namespace
