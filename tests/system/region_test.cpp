// Click regions, region files, text buttons and the compass.
#include "system/input/region.h"

#include <gtest/gtest.h>

#include "picture_fixture.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/text/textwin.h"
#include "tools/font_writer.h"
#include "tools/region_writer.h"
#include "tools/standin.h"

namespace {

// The fixture fills the screen page with this colour, so a pixel that still reads 40 was not drawn
// on. It differs from the colours the tests expect from drawing, such as 0, 9 and 13.
constexpr uint8_t BACK = 40;

struct region_fixture : picture_fixture {
    region_fixture() {
        set_data_path(DATA_RGN, nullptr);
        set_data_path(DATA_FNT, nullptr);
        fill_page(BACK, PAGE_SCREEN);
        reset_windows();
    }
    // This body runs before the destructor of picture_fixture, so the region file is closed while
    // the base fixture still exists.
    ~region_fixture() override { close_rgn_file(); }
    // The number is padded to three digits, so 5 gives TVEIL005.RGN. It is also the high byte of
    // the number passed to load_regions: 0x503 means file 5, entry 3.
    static std::string rgn_name(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "TVEIL%03d.RGN", n);
        return name;
    }
    // ASSERT_TRUE returns from this helper only. A failed write is recorded as a failure, but the
    // calling test goes on.
    void write_rgn(int n, const std::vector<rgn_entry>& entries) { ASSERT_TRUE(write_rgn_file(rgn_name(n), entries)); }
    // Window and type are dropped, so a caller must know which window its point falls in. The
    // result is 0 for a window's bare area and -1 when the point is in no window.
    static int hit_index(int x, int y) {
        int w, i, t;
        find_region(x, y, &w, &i, &t);
        return i;
    }
};

TEST_F(region_fixture, LaterRegionsAndWindowsWinTheHitTest) {
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    ASSERT_EQ(open_window(100, 100, 300, 300), 1);
    // Indexes start at 1 because index 0 is the region that stands for the window itself.
    EXPECT_EQ(add_region(0, 10, 10, 50, 50, REGION_BOX, 0, 0), 1);
    EXPECT_EQ(add_region(0, 30, 30, 70, 70, REGION_SCREEN_BUTTON, 0, 0), 2);
    EXPECT_EQ(add_region(1, 150, 150, 200, 200, REGION_HOTSPOT, 0, 42), 1);
    EXPECT_EQ(add_region(8, 0, 0, 1, 1, REGION_BOX, 0, 0), -1) << "a bad window adds nothing";
    struct probe {
        int x, y, window, index, type;
    };
    // Point (40,40) lies in both regions of window 0, and the later one, 2, wins. Point (160,160)
    // lies in both windows, and window 1 wins. Where only the window is hit, as at (120,120), the
    // index is 0 and the type REGION_WINDOW.
    const probe probes[] = {
        {40, 40, 0, 2, REGION_SCREEN_BUTTON}, {20, 20, 0, 1, REGION_BOX},    {160, 160, 1, 1, REGION_HOTSPOT},
        {120, 120, 1, 0, REGION_WINDOW},     {50, 50, 0, 2, REGION_SCREEN_BUTTON}, {600, 400, 0, 0, REGION_WINDOW},
    };
    for (const probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        int w, i, t;
        EXPECT_EQ(find_region(p.x, p.y, &w, &i, &t), 1);
        EXPECT_EQ(w, p.window);
        EXPECT_EQ(i, p.index);
        EXPECT_EQ(t, p.type);
    }
    EXPECT_EQ(region_id(1, 1), 42);
    EXPECT_EQ(region_id(0, 2), 0) << "only hot-spots and icons keep an id";
    // With region 2 out of the test, the point (40,40) falls through to region 1 below it, not to
    // the window.
    get_region(0, 2)->flags |= REGION_FLAG_DISABLED;
    EXPECT_EQ(hit_index(40, 40), 1) << "a disabled region is never reported";
    // The seed 7 tells an untouched output from a zeroed one. Both calls return 0, but disabled
    // region 2 leaves the 7 while index 9, which window 0 does not have, writes 0.
    int x = 7, y = 7;
    EXPECT_EQ(region_position(0, 2, &x, &y), 0);
    EXPECT_EQ(x, 7) << "a disabled region leaves the outputs alone";
    EXPECT_EQ(region_position(0, 9, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(region_position(1, 1, &x, &y), 1);
    EXPECT_EQ(x, 150);
    // A miss must overwrite all three seeds: window and index become -1, the type 0.
    int w = 5, i = 5, t = 5;
    EXPECT_EQ(find_region(-5, -5, &w, &i, &t), 0);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(t, 0);
    // The second argument is the first index to go, not the only one: regions 1 and 2 both vanish
    // and region 0 remains.
    delete_regions(0, 1);
    EXPECT_EQ(region_count(0), 1);
    // The region keeps its size of 50 and now lies outside window 1, which ends at x 300. Window 0
    // has only region 0 left, so an index of 1 can only come from window 1: a region is hit even
    // beyond its window's area.
    move_region(1, 1, 400, 10);
    EXPECT_EQ(hit_index(410, 20), 1);
}

// A U shape (the notch between x 10 and 20 is open at the bottom) and a
// shape whose vertex (20, 10) touches the line y = 10 from above.
TEST_F(region_fixture, PolygonContainmentCountsBoundaryAsInside) {
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    const region_point u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const region_point v[] = {{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 0}, {40, 20}, {0, 20}};
    // Points are offsets from the position given, so the notch of the U covers x 110 to 120 and y
    // 110 to 130 on the screen, and the touching vertex of the other shape lands on (220,110).
    int iu = add_polygon_region(0, 1, 100, 100, u, 8);
    int iv = add_polygon_region(0, 2, 200, 100, v, 7);
    const region* ru = get_region(0, iu);
    const region* rv = get_region(0, iv);
    EXPECT_EQ(ru->x1, 100);
    EXPECT_EQ(ru->y2, 130) << "bounds follow the points";
    struct point_case {
        const region* r;
        int x, y;
        int inside;
        const char* what;
    };
    // The line y = 110 is the hard one for the second shape. Going right from (205,110) it touches
    // the vertex at x 220 and then crosses the edge at x 240. Counting the vertex as one crossing
    // would give two and put the point outside; it has to count as none or two.
    const point_case cases[] = {
        {ru, 105, 105, 1, "inside"},
        {ru, 115, 105, 1, "inside, above the notch"},
        {ru, 115, 120, 0, "in the notch: inside the bounds, outside the shape"},
        {ru, 115, 130, 0, "on the bounds' bottom edge under the notch"},
        {ru, 100, 115, 1, "on the left edge"},
        {ru, 130, 130, 1, "on a vertex"},
        {ru, 120, 120, 1, "on the notch's side"},
        {ru, 115, 110, 1, "on the notch's top edge"},
        {ru, 125, 125, 1, "in the right leg"},
        {ru, 131, 115, 0, "outside the bounds"},
        {rv, 205, 110, 1, "left of a vertex touching the line from above"},
        {rv, 225, 110, 1, "right of it"},
        {rv, 220, 105, 0, "in the notch above the vertex"},
        {rv, 220, 110, 1, "on the vertex"},
    };
    for (const point_case& c : cases) EXPECT_EQ(region_contains(c.r, c.x, c.y), c.inside) << c.what;
}

TEST_F(region_fixture, FlatButtonsAreDrawnByStyle) {
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    // The colour must be set before the regions are added, because add_region draws a button at
    // once; no later call draws them before the pixels are read.
    set_button_colour(9);
    // Style 1 fills with the button colour inside a frame of colour 0; style 2 gives 13 inside.
    add_region(0, 10, 10, 20, 20, REGION_BOX, 1, 0);
    add_region(0, 30, 10, 40, 20, REGION_BOX, 2, 0);
    add_region(0, 50, 10, 60, 20, REGION_BOX, 1 | REGION_FLAG_DISABLED, 0);
    add_region(0, 70, 10, 80, 20, REGION_HOTSPOT, 1, 3);
    EXPECT_EQ(screen_pixel(15, 15), 9);
    EXPECT_EQ(screen_pixel(10, 15), 0) << "framed in colour 0";
    EXPECT_EQ(screen_pixel(35, 15), 13);
    EXPECT_EQ(screen_pixel(55, 15), BACK) << "disabled: not drawn";
    EXPECT_EQ(screen_pixel(75, 15), BACK) << "hot-spots are never drawn";
    // An explicit fill does paint a hot-spot, and without a frame: the corner (70,10) gets the
    // button colour 9.
    fill_region(0, 4);
    EXPECT_EQ(screen_pixel(70, 10), 9);
}

TEST_F(region_fixture, RegionFileRoundTripScalesAndPlacesHotSpots) {
    // Entries 0 to 2 stay absent; only 3 and 4 have data. The absent entry 0 is loaded further
    // down to show that nothing changes.
    std::vector<rgn_entry> entries(5);
    entries[3].present = true;
    entries[3].region0_id = 77;
    entries[3].shapes = {rgn_rect(5, 10, 10, 20, 20), rgn_polygon(6, {{100, 50}, {150, 50}, {125, 90}})};
    entries[4].present = true;
    entries[4].region0_id = 9;
    write_rgn(5, entries);
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    ASSERT_EQ(open_window(56, 9, 583, 301), 1);
    // This icon shares id 5 with the rectangle in the file, to show that disabling by id stays
    // within the chosen window.
    add_region(0, 300, 300, 310, 310, REGION_ICON, 0, 5);
    // These leave window 1 with five regions before the load, so a count of 3 afterwards proves
    // that the old ones were replaced, not added to.
    for (int k = 0; k < 4; ++k) add_region(1, 0, 0, 1, 1, REGION_HOTSPOT, 0, 1);
    // The target window and the origin must be set before load_regions, which places the new
    // regions by them.
    set_rgn_window(1);
    set_origin(56, 9);
    load_regions(0x503);
    ASSERT_EQ(region_count(1), 3) << "exactly count + 1 regions";
    const region* r0 = get_region(1, 0);
    EXPECT_EQ(r0->type, REGION_HOTSPOT);
    EXPECT_EQ(r0->id, 77);
    EXPECT_EQ(r0->x1, 56) << "region 0 keeps the window's area";
    const region* rect = get_region(1, 1);
    EXPECT_EQ(rect->id, 5);
    EXPECT_EQ(rect->points, nullptr);
    // File coordinates are in 320 x 200 units. In 640 x 480, x is multiplied by 2 and y by 2.4,
    // and then the origin is added: x 10 becomes 20 + 56 = 76, y 10 becomes 24 + 9 = 33.
    EXPECT_EQ(rect->x1, 20 + 56);
    EXPECT_EQ(rect->y1, 24 + 9);
    EXPECT_EQ(rect->x2, 40 + 56);
    EXPECT_EQ(rect->y2, 48 + 9);
    const region* poly = get_region(1, 2);
    EXPECT_EQ(poly->point_count, 3);
    EXPECT_EQ(poly->x1, 200 + 56);
    EXPECT_EQ(poly->x2, 300 + 56);
    EXPECT_EQ(poly->y1, 120 + 9);
    EXPECT_EQ(poly->y2, 216 + 9);
    int w, i, t;
    find_region(250 + 56, 150 + 9, &w, &i, &t);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(t, REGION_HOTSPOT);
    EXPECT_EQ(hit_index(205 + 56, 210 + 9), 0) << "inside the bounds, outside the triangle: region 0";

    // By id, in the RGN window only.
    disable_regions_by_id(5);
    EXPECT_EQ(hit_index(30 + 56, 30 + 9), 0);
    // Window 1 ends at y 301, so this point reaches window 0 and its icon.
    EXPECT_EQ(hit_index(305, 305), 1) << "window 0's region with the same id stays enabled";
    enable_regions_by_id(5);
    EXPECT_EQ(hit_index(30 + 56, 30 + 9), 1);
    // This call takes an index, not an id: index 2 is the polygon, whose id is 6.
    disable_region(2);
    EXPECT_EQ(hit_index(250 + 56, 150 + 9), 0);
    enable_region(2);

    // An entry of count 0 leaves only region 0, with the entry's id.
    load_regions(0x504);
    EXPECT_EQ(region_count(1), 1);
    EXPECT_EQ(get_region(1, 0)->id, 9);
    // An empty entry and a missing file change nothing.
    load_regions(0x503);
    load_regions(0x500);
    EXPECT_EQ(region_count(1), 3);
    load_regions(0x900);
    EXPECT_EQ(region_count(1), 3);
    EXPECT_EQ(get_region(1, 0)->id, 77);
    // Region 0 survives but loses the id 77 it got from the file.
    clear_rgn_regions();
    EXPECT_EQ(region_count(1), 1);
    EXPECT_EQ(get_region(1, 0)->id, 0);
}

TEST_F(region_fixture, RegionFileIn320x200IsNotScaled) {
    // In this mode file units are screen pixels, so the corner (20,20) stays as it is, where 640 x
    // 480 would give (40,48).
    graphics_mode(MODE_320X200);
    std::vector<rgn_entry> entries(1);
    entries[0].present = true;
    entries[0].shapes = {rgn_rect(5, 10, 10, 20, 20)};
    write_rgn(0, entries);
    ASSERT_EQ(open_window(0, 0, 319, 199), 0);
    set_rgn_window(0);
    set_origin(0, 0);
    load_regions(0);
    ASSERT_EQ(region_count(0), 2);
    EXPECT_EQ(get_region(0, 1)->x2, 20);
    EXPECT_EQ(get_region(0, 1)->y2, 20);
}

// Counts and coordinates come from the file: every record must lie wholly
// inside it, so a lying count or a cut file ends the loading at the last
// whole record and never invents shapes.
TEST_F(region_fixture, CorruptRegionFilesLoadOnlyWholeRecords) {
    std::vector<rgn_entry> base(1);
    base[0].present = true;
    base[0].region0_id = 3;
    base[0].shapes = {rgn_rect(1, 10, 10, 20, 20), rgn_polygon(2, {{0, 0}, {50, 0}, {0, 50}})};
    const std::string good = build_rgn_file(base);
    // The records of entry 0 follow the directory directly, so this is both their offset in the
    // file and the value an unpatched entry would hold.
    const size_t records = RGN_DIR_BYTES;

    // The ordinary rectangle comes last, so that its presence shows the two odd records before it
    // neither stop the loading nor shift later indexes.
    rgn_entry odd;
    odd.present = true;
    odd.shapes = {rgn_shape{7, 0, {}}, rgn_shape{8, 1, {30, 40}}, rgn_rect(9, 1, 1, 2, 2)};

    struct corruption {
        const char* what;
        std::string bytes;
        int regions;     // afterwards; -1: unchanged (the 2 regions before)
        int region0_id;  // afterwards
    };
    std::string more = good;
    // The entry now claims five shapes where the file holds two.
    patch_rgn_entry(more, 0, uint16_t(records), 3, 5);
    std::string beyond = good;
    patch_rgn_entry(beyond, 0, uint16_t(good.size() + 10), 3, 2);
    std::string huge = good;
    // The rectangle's record takes 12 bytes, so the polygon's begins at records + 12, with its
    // point count in the two bytes after the id.
    huge[records + 12 + 2] = char(0xFF);   // the polygon claims 65535 points
    huge[records + 12 + 3] = char(0xFF);
    // An expected count includes region 0, so two whole shapes give 3. A cut in the first shape
    // still leaves region 0 with the entry's id 3, while an unusable offset or directory leaves
    // everything as it was. The case with 0 and 1 points must stay last, because the checks after
    // the loop look at the regions it loaded.
    std::vector<corruption> cases = {
        {"intact", good, 3, 3},
        {"count larger than the records", more, 3, 3},
        {"file cut inside the polygon", good.substr(0, good.size() - 3), 2, 3},
        {"file cut inside the rectangle", good.substr(0, records + 8), 1, 3},
        {"offset beyond the end of the file", beyond, -1, 99},
        {"polygon claims more points than the file holds", huge, 2, 3},
        {"directory cut short", good.substr(0, 4), -1, 99},
        {"records of 0 and 1 points keep their places", build_rgn_file({odd}), 4, 0},
    };
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    set_rgn_window(0);
    for (size_t k = 0; k < cases.size(); ++k) {
        const corruption& c = cases[k];
        SCOPED_TRACE(c.what);
        write_file(rgn_name(int(k)), c.bytes);
        // Each case starts from region 0 with id 99 and one hot-spot. A count of 2 can then mean
        // "unchanged" or "one shape loaded", and the id, 99 or 3, tells which.
        delete_regions(0, 1);
        get_region(0, 0)->id = 99;
        add_region(0, 600, 0, 610, 10, REGION_HOTSPOT, 0, 55);
        set_origin(0, 0);
        load_regions(int(k) << 8);
        EXPECT_EQ(region_count(0), c.regions < 0 ? 2 : c.regions);
        EXPECT_EQ(get_region(0, 0)->id, c.region0_id);
    }
    // The records of 0 and 1 points: the first is never hit, the second is
    // the one pixel it names.
    EXPECT_EQ(get_region(0, 1)->id, 7);
    EXPECT_EQ(hit_index(0, 0), 0);
    // The single point (30,40) of the file becomes (60,96) on the screen.
    EXPECT_EQ(hit_index(60, 96), 2);
    EXPECT_EQ(hit_index(61, 96), 0);
}

// The font file has to be written before init_fonts is called. The write is checked with
// EXPECT_TRUE because googletest's ASSERT macros cannot be used in a constructor.
struct button_fixture : region_fixture {
    button_fixture() {
        EXPECT_TRUE(write_fnt_file("TVEIL101.FNT", builtin_fnt_font(2, 14, 1, true)));
        init_fonts();
        reset_windows();
        open_window(0, 0, 639, 479);
    }
    // The leftmost column with a colour-0 pixel inside the rectangle, or -1.
    static int first_black_column(int x1, int y1, int x2, int y2, int colour = 0) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (screen_pixel(x, y) == colour) return x;
        return -1;
    }
};

TEST_F(button_fixture, TextButtonsCentreOrIndentTheirLabels) {
    int ok = add_text_button(100, 100, text_ref("Ok"), 140);
    ASSERT_GE(ok, 0);
    const region* r = get_region(0, ok);
    EXPECT_EQ(r->type, REGION_TEXT_BUTTON);
    EXPECT_EQ(r->y2, 100 + scale_y(11));
    // The expected column below depends on the label's width in font 1, so that font is selected
    // before measuring.
    select_font(1);
    int width = text_width(text_ref("Ok"));
    // The button spans x 100 to 239. A label 20 wide would start at 100 + (139 - 20 + 1) / 2 =
    // 160. The searched area stays two pixels inside the button, so its edges are not taken for
    // text.
    EXPECT_EQ(first_black_column(102, 102, 237, r->y2 - 2), 100 + (139 - width + 1) / 2);

    int cancel = add_text_button(300, 100, text_ref("~Cancel"), 140);
    // The leading tilde is a mark, not text: it makes the label start one em_width from the left
    // edge instead of being centred.
    EXPECT_EQ(first_black_column(302, 102, 437, get_region(0, cancel)->y2 - 2), 300 + em_width);

    disable_text_button(0, ok);
    EXPECT_EQ(first_black_column(101, 101, 238, r->y2 - 1), -1) << "the label is greyed";
    EXPECT_NE(first_black_column(101, 101, 238, r->y2 - 1, 13), -1);
    EXPECT_EQ(hit_index(150, 105), 0) << "a disabled button is not hit";
    // Drawing the label also enables the button again, so it is hit once more and its text is back
    // in colour 0.
    draw_button_label(0, ok);
    EXPECT_EQ(hit_index(150, 105), ok);
    EXPECT_NE(first_black_column(101, 101, 238, r->y2 - 1), -1);

    int blank = add_text_button(100, 200, text_ref(""), 50);
    disable_text_button(0, blank);
    EXPECT_EQ(get_region(0, blank)->flags, 0) << "an empty label does nothing";
}

TEST_F(region_fixture, PressFeedbackEndsWithTheRaisedBevel) {
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    int b = add_region(0, 100, 100, 140, 130, REGION_SCREEN_BUTTON, 0, 0);
    // This odd pixel on the face is a marker: it survives only if pressing saves the face and puts
    // it back.
    put_pixel(110, 110, 33);
    press_region(0, b);
    EXPECT_EQ(screen_pixel(110, 110), 33) << "the face is put back";
    EXPECT_EQ(screen_pixel(100, 100), 15);
    EXPECT_EQ(screen_pixel(140, 130), 6);
    // The bevel is two pixels thick here, light in 15 at the top and left, dark in 6 at the bottom
    // and right.
    EXPECT_EQ(screen_pixel(101, 101), 15) << "the second light edge in 640 x 480";
    EXPECT_EQ(screen_pixel(120, 101), 15);
    EXPECT_EQ(screen_pixel(139, 129), 6);
}

struct compass_fixture : region_fixture {
    compass_fixture() {
        std::vector<standin_file> files;
        add_font_region_standin_files(files);
        for (const standin_file& f : files) {
            if (std::string(f.path) == "PIC/TVEIL096.PIC") {
                EXPECT_TRUE(f.write("TVEIL096.PIC"));
            }
        }
        open_window(0, 0, 639, 479);
    }
    static std::vector<uint8_t> screen() {
        // One byte per pixel is copied for the whole 640 x 480 screen, so comparing two snapshots
        // finds a change anywhere, and later drawing cannot alter an earlier one.
        const uint8_t* p = video_memory();
        return std::vector<uint8_t>(p, p + 640 * 480);
    }
};

TEST_F(compass_fixture, ButtonsLightUpAndPressAndRestoreThePanel) {
    ASSERT_EQ(load_compass(COMPASS_FIRST_PICTURE), 1);
    EXPECT_EQ(compass_width, 96);
    EXPECT_EQ(compass_height, 104);
    EXPECT_EQ(compass_buttons[COMPASS_N].x1, 36);
    EXPECT_EQ(compass_buttons[COMPASS_N].y2, 27);
    place_compass(2, 297);
    EXPECT_EQ(compass_window, 0);
    EXPECT_EQ(compass_region, 1);
    EXPECT_EQ(get_region(0, 1)->type, REGION_PANEL);
    EXPECT_EQ(screen_pixel(2, 297), BACK) << "the panel's corners are transparent";
    EXPECT_EQ(screen_pixel(4, 299), 7);
    const std::vector<uint8_t> dark = screen();
    // Button rectangles are relative to the panel, so the panel's position (2,297) is added to the
    // north button's corner (36,4), plus one pixel to get inside.
    const int nx = 2 + 36 + 1, ny = 297 + 4 + 1;   // inside the north button
    EXPECT_EQ(screen_pixel(nx, ny), 4);

    set_compass_buttons((1 << COMPASS_N) | (1 << COMPASS_UP));
    EXPECT_EQ(screen_pixel(nx, ny), 10);
    const std::vector<uint8_t> lit = screen();
    // Faces are drawn by XOR, so a second drawing would turn the lit 10 back into 4. Buttons whose
    // bit has not changed must therefore be left alone.
    set_compass_buttons((1 << COMPASS_N) | (1 << COMPASS_UP));
    EXPECT_EQ(screen(), lit) << "the same mask again draws nothing";

    EXPECT_EQ(click_compass(2 + 62 + 5, 297 + 4 + 5), -1) << "north-east is not enabled";
    EXPECT_EQ(click_compass(2 + 48, 297 + 42), -1) << "the rose is no button";
    EXPECT_EQ(click_compass(nx, ny), COMPASS_N);
    EXPECT_EQ(screen(), lit) << "the pressed face is taken away again";
    EXPECT_EQ(click_compass(2 + 20, 297 + 90), COMPASS_UP);

    set_compass_buttons(0);
    EXPECT_EQ(screen(), dark) << "XOR faces restore the panel";
}

}  // namespace

namespace {

// The stand-in set's region files read back: every room view and travel map
// entry loads its hot-spots, and the compass run loads whole.
TEST_F(region_fixture, StandInRegionFilesLoadForEveryEntry) {
    std::vector<standin_file> files;
    add_font_region_standin_files(files);
    int written = 0;
    for (const standin_file& f : files) {
        std::string path = f.path;
        // Other paths are skipped, and the prefix is stripped before writing: PIC/TVEIL096.PIC
        // becomes TVEIL096.PIC.
        if (path.rfind("PIC/", 0) != 0) continue;
        ASSERT_TRUE(f.write(path.substr(4))) << path;
        ++written;
    }
    EXPECT_EQ(written, int(standin_rgn_files().size()) + 1) << "every file number has its writer, and the compass";
    ASSERT_EQ(open_window(0, 0, 639, 479), 0);
    ASSERT_EQ(open_window(56, 9, 583, 301), 1);
    set_rgn_window(1);
    set_origin(56, 9);
    int entries = 0;
    for (int file : standin_rgn_files()) {
        std::vector<rgn_entry> list = standin_rgn_entries(file);
        for (size_t e = 0; e < list.size(); ++e) {
            // Loading an absent entry changes nothing, so there would be no result to compare.
            if (!list[e].present) continue;
            SCOPED_TRACE(testing::Message() << "region number " << (file * 256 + int(e)));
            // Clearing first keeps the regions of the previous entry from passing for a successful
            // load.
            clear_rgn_regions();
            load_regions(file * 256 + int(e));
            EXPECT_EQ(region_count(1), int(list[e].shapes.size()) + 1);
            ++entries;
        }
    }
    // The lower bound keeps the test from passing when the lists are empty and the loops check
    // nothing.
    EXPECT_GE(entries, 88);
    set_origin(0, 0);
    EXPECT_EQ(load_compass(COMPASS_FIRST_PICTURE), 1);
}

}  // namespace
