// The rune-focus puzzle: the nearest rune, and the screen played by scripted
// clicks and keys on the stand-in pictures (moving the lens, carrying it,
// undo and reset, the magnified view).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "screens/focus.h"
#include "screens/screens_fixture.h"
#include "support/test_support.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "tools/pic_writer.h"
#include "tools/standin_puzzles.h"

TEST(focus_runes, the_nearest_rune_weighs_vertical_distance_six_fifths) {
    for (int n = 0; n < RUNE_POSITION_COUNT; ++n)
        EXPECT_EQ(find_nearest_rune(rune_positions[n].x, rune_positions[n].y), n) << n;
    struct point_case {
        const char* what;
        int x, y, rune;
    };
    const point_case cases[] = {
        {"halfway between 17 and 18: the lower number", 148, 71, 17},
        // 26 is nearer in pixels (10 up against 10 across and 5 down).
        {"a vertical step counts 6/5", 147, 76, 17},
        // dy -9 counts -10 (-54 / 5 cut towards 0), not -10.8.
        {"the integer division", 145, 77, 26},
        {"off the sheet", 0, 0, 0},
        {"far below the last row", 319, 199, 68},
    };
    for (const point_case& c : cases) EXPECT_EQ(find_nearest_rune(c.x, c.y), c.rune) << c.what;
}

namespace {

class focus_world : public full_screen_world {
protected:
    focus_world() { focus_position = FOCUS_FIRST_POSITION; }
    int run(int start, const std::string& script) {
        host_headless_set_script_text("wait 500\n" + script);
        int result = -1;
        EXPECT_EQ(run_to_exit([&] { result = run_focus_puzzle(start); }), -1) << platform.err;
        return result;
    }
};

std::string click(int x, int y) { return script_click(x, y); }
std::string click_rune(int n) { return click(rune_positions[n].x, rune_positions[n].y); }
std::string move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\n"; }
// The middle of the lens resting on rune n (its corner lies at the rune's
// point less (35, 29)).
int lens_middle_x(int n) { return rune_positions[n].x - 35 + 33; }
int lens_middle_y(int n) { return rune_positions[n].y - 29 + 31; }

}  // namespace

TEST_F(focus_world, the_lens_moved_onto_each_rune_answers_that_rune) {
    for (int n = 0; n < RUNE_POSITION_COUNT; ++n) {
        // From a start whose lens covers no rune of that half of the sheet.
        int start = n < 34 ? 68 : 0;
        EXPECT_EQ(run(start, click_rune(n) + "key Esc\n"), n);
        EXPECT_EQ(focus_position, n);
    }
    ASSERT_FALSE(room_messages().empty());
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);
}

TEST_F(focus_world, leaving_at_once_answers_the_start_and_the_main_screen_comes_back_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    EXPECT_EQ(run(28, "key Esc\n"), 28);
    EXPECT_EQ(screen_mode, MODE_640X480);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
    EXPECT_EQ(run(17, "key e\n"), 17);
    EXPECT_EQ(run(40, click(60, 189)), 40) << "the Exit button";
    // A start from a saved game outside the sheet.
    EXPECT_EQ(run(-5, "key Esc\n"), 0);
    EXPECT_EQ(run(500, "key Esc\n"), 68);
}

TEST_F(focus_world, the_lens_carried_settles_on_the_rune_nearest_its_middle) {
    struct carry_case {
        const char* what;
        int start;
        std::string script;
        int rune;
    };
    const int x = lens_middle_x(28), y = lens_middle_y(28);
    const carry_case cases[] = {
        {"carried left by two runes", 28, click(x, y) + move(x - 43, y) + click(x - 43, y), 26},
        {"put down between runes", 28, click(x, y) + move(x - 32, y - 6) + click(x - 32, y - 6), 26},
        {"put down by Enter on the lens", 28, click(x, y) + move(x + 20, y + 15) + "key Enter\nwait 300\n", 36},
        // The pointer is kept where the whole lens stays on the screen.
        {"carried into the corner", 28, click(x, y) + move(319, 199) + click(319, 199), 62},
        {"carried over the buttons and put down there", 28, click(x, y) + move(x + 60, y + 60) + click(x + 60, y + 60),
         62},
        // Exit and Help wait while the lens is carried.
        {"Esc and Help ignored while carried", 28, click(x, y) + "key Esc\nkey h\nwait 100\n" + move(x - 43, y) +
                                                        click(x - 43, y),
         26},
    };
    for (const carry_case& c : cases) EXPECT_EQ(run(c.start, c.script + "key Esc\n"), c.rune) << c.what;
}

TEST_F(focus_world, undo_and_reset_step_back_through_the_places_the_lens_was_put) {
    struct history_case {
        const char* what;
        std::string script;
        int rune;
    };
    const int x = lens_middle_x(20), y = lens_middle_y(20);
    const history_case cases[] = {
        {"two moves, one undone", click_rune(20) + click_rune(40) + "key u\nwait 300\n", 20},
        {"the Undo button", click_rune(20) + click_rune(40) + click(289, 157), 20},
        {"undone back to the start", click_rune(20) + click_rune(40) + "key u\nkey u\nkey u\nwait 300\n", 60},
        {"Reset", click_rune(20) + click_rune(40) + click_rune(10) + "key r\nwait 300\n", 60},
        {"Reset then a move", click_rune(20) + "key r\nwait 300\n" + click_rune(30), 30},
        // Put down where it lay: no move, so Undo goes back past it to the start.
        {"put back where it came from", click_rune(20) + click(x, y) + move(x + 3, y - 2) + click(x + 3, y - 2) +
                                            "key u\nwait 300\n",
         60},
        {"Undo while carried", click_rune(20) + click(x, y) + "key u\nwait 300\n" + click(x, y), 60},
    };
    for (const history_case& c : cases) EXPECT_EQ(run(60, c.script + "key Esc\n"), c.rune) << c.what;
}

namespace {

// The colour a stand-in palette entry shows on a screenshot.
uint32_t shown(uint8_t entry) {
    static const std::vector<uint8_t> palette = standin_palette();
    uint32_t c = 0;
    for (int k = 0; k < 3; ++k) {
        uint32_t v = palette[size_t(entry) * 3 + size_t(k)];
        c = c << 8 | (v << 2 | v >> 4);
    }
    return c;
}

constexpr int VIEW_X = 14, VIEW_Y = 14, VIEW_W = 38, VIEW_H = 36;

// The view of a lens with its corner at (x, y) compared with what it ought
// to show: the magnified sheet from (2x + 72, 2y + 44), the sheet itself
// where the magnified one is keyed or ends.  The count of pixels that differ.
int wrong_view_pixels(const screenshot& s, int x, int y, const pic_picture& magnified, const pic_picture& sheet) {
    int wrong = 0;
    for (int j = 0; j < VIEW_H; ++j)
        for (int i = 0; i < VIEW_W; ++i) {
            int mx = 2 * x + 72 + i, my = 2 * y + 44 + j;
            int sx = x + VIEW_X + i, sy = y + VIEW_Y + j;
            uint8_t entry = sheet.pixels[size_t(sy) * sheet.width + size_t(sx)];
            if (mx < magnified.width && my < magnified.height) {
                uint8_t m = magnified.pixels[size_t(my) * magnified.width + size_t(mx)];
                if (m != 254) entry = m;
            }
            wrong += s.at(sx, sy) != shown(entry);
        }
    return wrong;
}

}  // namespace

TEST_F(focus_world, the_lens_shows_the_magnified_sheet_cut_to_its_picture) {
    const pic_picture sheet = standin_puzzle_picture(16897), magnified = standin_puzzle_picture(16898);
    // Rune 26's lens, and rune 68's near the far corner.
    EXPECT_EQ(run(26, move(5, 5) + "shot " + dir.file("26.png") + "\n" + click_rune(68) + move(5, 5) + "shot " + dir.file("68.png") +
                          "\nkey Esc\n"),
              68);
    EXPECT_EQ(wrong_view_pixels(read_screenshot(dir.file("26.png")), 148 - 35, 86 - 29, magnified, sheet), 0);
    EXPECT_EQ(wrong_view_pixels(read_screenshot(dir.file("68.png")), 222 - 35, 162 - 29, magnified, sheet), 0);

}

TEST_F(focus_world, a_magnified_sheet_smaller_than_the_view_reaches_shows_the_sheet_past_its_edge) {
    const pic_picture sheet = standin_puzzle_picture(16897);
    // The lens on rune 68 looks at (446..483, 310..345) of it.
    pic_picture small = solid_picture(460, 330, 90);
    small.flags = PICW_LOW_RES;
    std::vector<pic_picture> file;
    for (int id = 0x4200; id <= 0x4202; ++id) file.push_back(id == 16898 ? small : standin_puzzle_picture(id));
    ASSERT_TRUE(write_pic_file(dir.file("PIC/TVEIL066.PIC"), file));
    EXPECT_EQ(run(68, move(5, 5) + "shot " + dir.file("small.png") + "\nkey Esc\n"), 68);
    screenshot s = read_screenshot(dir.file("small.png"));
    ASSERT_EQ(s.width, 320);
    EXPECT_EQ(wrong_view_pixels(s, 222 - 35, 162 - 29, small, sheet), 0);
    EXPECT_EQ(s.at(187 + VIEW_X, 133 + VIEW_Y), shown(90)) << "inside the small picture";
    EXPECT_EQ(s.at(187 + VIEW_X + VIEW_W - 1, 133 + VIEW_Y + VIEW_H - 1), shown(sheet.pixels[size_t(182) * 320 + 238]))
        << "past its edge";
}

TEST_F(focus_world, help_shows_its_box_and_puts_the_screen_back) {
    EXPECT_EQ(run(34, "shot " + dir.file("before.png") + "\nkey ?\nwait 300\nshot " + dir.file("help.png") +
                          "\nkey Space\nwait 300\nshot " + dir.file("after.png") + "\nkey Esc\n"),
              34);
    screenshot before = read_screenshot(dir.file("before.png")), help = read_screenshot(dir.file("help.png"));
    ASSERT_EQ(before.width, 320);
    EXPECT_GT(help.differences(before), 1000);
    // The Help button's pressed look leaves a pixel of its frame behind.
    EXPECT_EQ(read_screenshot(dir.file("after.png")).differences(before, {{263, 184, 314, 195}}), 0);
}
