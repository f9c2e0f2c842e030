// The pipe puzzle: the connection walk over laid boards, and the screen
// played by scripted clicks and keys on the stand-in pictures.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "host/host.h"
#include "screens/pipes.h"
#include "screens/screens_fixture.h"
#include "support/test_support.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"

namespace {

constexpr int PLAYER = 1;

struct laid {
    int section, shape, column, row;
};

int orientation_of(int section, int shape) {
    for (int o = 0; o < PIPE_ORIENTATIONS; ++o)
        if (pipe_section_starts[section].shapes[o] == shape) return o;
    return -1;
}

// Only the listed sections lie on the board.
void lay(const std::vector<laid>& board) {
    for (pipe_section& p : pipe_sections) p.region = -1;
    for (const laid& l : board) {
        pipe_section& p = pipe_sections[l.section];
        p.column = l.column;
        p.row = l.row;
        p.orientation = orientation_of(l.section, l.shape);
        ASSERT_GE(p.orientation, 0) << "section " << l.section << " has no shape " << l.shape;
        p.region = 0;
    }
}

// Straight along row 6, an L down at column 7, along row 9 into the T, up
// its right column and along row 6 to the goal.
const std::vector<laid> solution = {{3, 12, 1, 6}, {0, 3, 5, 6}, {1, 1, 7, 8}, {4, 11, 10, 8}, {2, 0, 12, 6}};

std::vector<laid> with(std::vector<laid> board, const laid& change) {
    for (laid& l : board)
        if (l.section == change.section) l = change;
    return board;
}

std::vector<laid> without(std::vector<laid> board, int section) {
    std::erase_if(board, [&](const laid& l) { return l.section == section; });
    return board;
}

}  // namespace

TEST(pipe_walk, a_solving_layout_connects_and_near_misses_do_not) {
    struct board_case {
        const char* what;
        std::vector<laid> board;
        int connected;
    };
    // The run turns upwards over row 3, where the T's stem is a dead end the
    // walk tries first: it must come back to the T and go down.
    const std::vector<laid> upper_loop = {{3, 12, 1, 6}, {0, 2, 5, 5}, {1, 0, 7, 3}, {4, 11, 10, 2}, {2, 1, 12, 5}};
    const board_case cases[] = {
        {"the solution", solution, 1},
        {"a dead end tried first", upper_loop, 1},
        {"one section off the board", without(solution, 2), 0},
        {"the last L turned over", with(solution, {2, 2, 12, 6}), 0},
        {"the straight a row low", with(solution, {3, 12, 1, 7}), 0},
        {"a cell's gap under the first L", with(solution, {1, 1, 6, 8}), 0},
        {"the T turned the other way", with(solution, {4, 10, 10, 8}), 0},
    };
    for (const board_case& c : cases) {
        lay(c.board);
        EXPECT_EQ(pipes_connected(), c.connected) << c.what;
    }
    for (pipe_section& p : pipe_sections) p.region = -1;
}

namespace {

class pipe_world : public full_screen_world {
protected:
    pipe_world() {
        pipe_fixed = 0;
        for (const pipe_section_start& s : pipe_section_starts) EXPECT_EQ(move_obj(s.object, PLAYER, 0), 1) << s.object;
        // The panel shows the sections carried, as the puzzle's return draws it.
        redraw_screen(EV_REDRAW_ALL);
        world.handler_calls.clear();
    }
    int run(const std::string& script) {
        host_headless_set_script_text("wait 500\n" + script);
        int result = -1;
        EXPECT_EQ(run_to_exit([&] { result = run_pipe_puzzle(); }), -1) << platform.err;
        return result;
    }
    // Takes hold of a section at (x, y), then carries it by (dx, dy) and puts
    // it down there: the corner follows the pointer.
    static std::string carry(int x, int y, int dx, int dy, const std::string& between = "") {
        return script_click(x, y) + between + move(x + dx, y + dy) + script_click(x + dx, y + dy);
    }
    static std::string move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\n"; }
    // A screenshot with the pointer out of the way.
    std::string shot(const std::string& name) const { return move(300, 4) + "shot " + dir.file(name) + "\n"; }
    screenshot taken(const std::string& name) const { return read_screenshot(dir.file(name)); }
};

// The pick-up points: the middle of each section's first covered cell at
// its start.
constexpr int T_X = 142, T_Y = 72;          // section 4 at (7,4)
constexpr int STRAIGHT_X = 47, STRAIGHT_Y = 72;   // section 3 at (2,4)
constexpr int L0_X = 47, L0_Y = 24;         // section 0 at (2,1)
constexpr int L1_X = 123, L1_Y = 24;        // section 1 at (6,1)
constexpr int L2_X = 199, L2_Y = 24;        // section 2 at (10,1)

// The solution laid move by move; the T must go first, its start cells
// cover (7,6).
std::string first_four() {
    return script_click(T_X, T_Y) + "key Up\nwait 1500\n" + "move 199 136\nwait 100\n" + script_click(199, 136) +
           // straight: (2,4) -> (1,6); L0: (2,1) -> (5,6); L1: (6,1) -> (7,8)
           script_click(STRAIGHT_X, STRAIGHT_Y) + "move 28 104\nwait 100\n" + script_click(28, 104) +
           script_click(L0_X, L0_Y) + "move 104 104\nwait 100\n" + script_click(104, 104) +
           script_click(L1_X, L1_Y) + "move 142 136\nwait 100\n" + script_click(142, 136);
}
// L2: (10,1) -> (12,6), which connects.
std::string last_one() { return script_click(L2_X, L2_Y) + "move 237 104\nwait 100\n" + script_click(237, 104); }

}  // namespace

TEST_F(pipe_world, the_solution_laid_by_clicks_connects_and_the_main_screen_comes_back_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    EXPECT_EQ(run(first_four() + last_one()), 1);
    for (const laid& l : solution) {
        const pipe_section& p = pipe_sections[l.section];
        EXPECT_EQ(pipe_section_shape(l.section), l.shape) << l.section;
        EXPECT_EQ(p.column, l.column) << l.section;
        EXPECT_EQ(p.row, l.row) << l.section;
    }
    EXPECT_EQ(pipe_sections[4].handedness, -2);
    EXPECT_EQ(pipe_fixed, 0) << "the caller keeps the result";
    ASSERT_FALSE(room_messages().empty());
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(background_number, 36);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
}

TEST_F(pipe_world, leaving_answers_the_fixed_pipe_or_nothing) {
    EXPECT_EQ(run(first_four() + "key Esc\n"), 0) << "four of five laid";
    EXPECT_EQ(run("key e\n"), 0);
    pipe_fixed = 1;
    EXPECT_EQ(run("key Esc\n"), 1) << "fixed before: 1 whatever happens";
    pipe_fixed = 0;
    EXPECT_EQ(run(script_click(160, 189)), 0) << "the Exit button";
}

TEST_F(pipe_world, a_section_not_carried_is_not_shown_and_the_pipes_never_connect) {
    move_obj(pipe_section_starts[2].object, 0, 0);
    // The other four laid; then a click where section 2 would start.
    EXPECT_EQ(run(first_four() + script_click(L2_X, L2_Y) + "move 237 104\nwait 100\n" + script_click(237, 104) +
                  "key Esc\n"),
              0);
    EXPECT_EQ(pipe_sections[2].column, 0);
    EXPECT_EQ(pipe_sections[2].row, 0);
}

TEST_F(pipe_world, turns_and_turning_over_follow_the_handedness) {
    struct turn_case {
        const char* what;
        int section, x, y;
        std::string turns;
        int orientation, handedness;
    };
    const turn_case cases[] = {
        {"right button: an L clockwise", 0, L0_X, L0_Y, script_click(L0_X, L0_Y, 800, "right"), 1, 1},
        {"Right arrow", 0, L0_X, L0_Y, "key Right\nwait 800\n", 1, 1},
        {"Left arrow: the other way", 0, L0_X, L0_Y, "key Left\nwait 800\n", 3, 1},
        {"a turned-over L: clockwise is -1", 2, L2_X, L2_Y, "key Right\nwait 800\n", 7, -1},
        {"both buttons turn over", 0, L0_X, L0_Y, script_click(L0_X, L0_Y, 1500, "both"), 4, -1},
        {"Up arrow turns over", 1, L1_X, L1_Y, "key Up\nwait 1500\n", 6, -1},
        {"the T: clockwise is -1", 4, T_X, T_Y, "key Right\nwait 800\n", 3, 2},
        {"the T turned over: clockwise is +1", 4, T_X, T_Y, "key Up\nwait 1500\nkey Right\nwait 800\n", 5, -2},
        {"the straight", 3, STRAIGHT_X, STRAIGHT_Y, "key Right\nwait 800\n", 3, 0},
        {"Enter while turning is refused", 0, L0_X, L0_Y, "key Right\nkey Enter\nwait 800\n", 1, 1},
        {"other keys while carried do nothing", 0, L0_X, L0_Y, "key u\nkey r\nkey Esc\nkey h\nwait 100\n", 0, 1},
    };
    // Carried from its start (turns keep a section's middle where it was)
    // to the free cells right of the T and put down there.
    const int carry_x[] = {162, 95, 10, 161, 76}, carry_y[] = {72, 72, 72, 40, 16};
    for (const turn_case& c : cases) {
        int x = c.x + carry_x[c.section], y = c.y + carry_y[c.section];
        EXPECT_EQ(run(script_click(c.x, c.y) + c.turns + move(x, y) + script_click(x, y) + "key Esc\n"), 0) << c.what;
        const pipe_section& p = pipe_sections[c.section];
        EXPECT_EQ(p.orientation, c.orientation) << c.what;
        EXPECT_EQ(p.handedness, c.handedness) << c.what;
        EXPECT_GE(p.column, 11) << c.what << ": put down where it was carried";
        EXPECT_GE(p.row, 5) << c.what;
    }
}

TEST_F(pipe_world, refused_drops_keep_the_section_carried) {
    struct drop_case {
        const char* what;
        int dx, dy;   // where the straight is first put down, from its start
    };
    const drop_case cases[] = {
        {"on another section", 19, -48},
        {"on a button's cells", 209, 80},
        {"off the board's left", -STRAIGHT_X, 0},
        {"off the board's top", 0, -70},
        {"past the last row", 0, 110},
    };
    for (const drop_case& c : cases) {
        // Refused, then Esc (nothing while carried), then put down on free cells.
        std::string script = script_click(STRAIGHT_X, STRAIGHT_Y) + move(STRAIGHT_X + c.dx, STRAIGHT_Y + c.dy) +
                             script_click(STRAIGHT_X + c.dx, STRAIGHT_Y + c.dy) + "key Esc\nwait 100\n" +
                             move(STRAIGHT_X + 19, STRAIGHT_Y + 64) + script_click(STRAIGHT_X + 19, STRAIGHT_Y + 64) +
                             "key Esc\n";
        EXPECT_EQ(run(script), 0) << c.what;
        EXPECT_EQ(pipe_sections[3].column, 3) << c.what;
        EXPECT_EQ(pipe_sections[3].row, 8) << c.what;
    }
}

// The text buttons: a button's pressed look leaves a pixel of its frame
// behind, so board pictures are compared without them.
const std::vector<std::array<int, 4>> button_rects = {
    {134, 184, 185, 195}, {263, 184, 314, 195}, {263, 152, 314, 163}, {263, 168, 314, 179}};
const std::array<int, 4> undo_rect = button_rects[2];

// Black label pixels on the Undo button: none while it is greyed.
int undo_label_pixels(const screenshot& s) {
    int n = 0;
    for (int y = undo_rect[1]; y <= undo_rect[3]; ++y)
        for (int x = undo_rect[0]; x <= undo_rect[2]; ++x) n += s.at(x, y) == 0;
    return n;
}

TEST_F(pipe_world, undo_and_reset_put_the_board_back) {
    // A move and its undo; a section put back where it was, unturned, which
    // is no move; two moves and Reset; two moves undone one by one, the
    // first by the button; then Undo and Reset with nothing to take back.
    std::string script = shot("opened.png") + carry(STRAIGHT_X, STRAIGHT_Y, 19, 64) + shot("moved.png") +
                         "key u\nwait 300\n" + shot("undone.png") + carry(L0_X, L0_Y, 0, 0) + shot("put_back.png") +
                         carry(STRAIGHT_X, STRAIGHT_Y, 19, 64) + carry(L1_X, L1_Y, 57, 96) + "key r\nwait 300\n" +
                         shot("reset.png") + carry(STRAIGHT_X, STRAIGHT_Y, 19, 64) + carry(L1_X, L1_Y, 57, 96) +
                         script_click(289, 157) + "key u\nwait 300\n" + shot("undone_twice.png") +
                         "key u\nkey r\nwait 300\n" + shot("nothing_to_undo.png") + "key Esc\n";
    EXPECT_EQ(run(script), 0);
    screenshot opened = taken("opened.png"), moved = taken("moved.png");
    ASSERT_EQ(opened.width, 320);
    EXPECT_EQ(undo_label_pixels(opened), 0) << "nothing to undo yet";
    EXPECT_GT(undo_label_pixels(moved), 0);
    EXPECT_GT(opened.differences(moved, button_rects), 0);
    for (const char* name : {"undone.png", "put_back.png", "reset.png", "undone_twice.png", "nothing_to_undo.png"}) {
        screenshot s = taken(name);
        EXPECT_EQ(s.differences(opened, button_rects), 0) << name;
        EXPECT_EQ(undo_label_pixels(s), 0) << name << ": Undo greyed";
    }
    EXPECT_EQ(pipe_sections[3].column, 2);
    EXPECT_EQ(pipe_sections[3].row, 4);
}

TEST_F(pipe_world, help_shows_its_box_and_puts_the_screen_back) {
    EXPECT_EQ(run(shot("before.png") + "key h\nwait 300\n" + shot("help.png") + "key Space\nwait 300\n" +
                  script_click(289, 189) + shot("help_button.png") + "key Space\nwait 300\n" + shot("after.png") +
                  "key Esc\n"),
              0);
    screenshot before = taken("before.png"), help = taken("help.png");
    ASSERT_EQ(before.width, 320);
    EXPECT_GT(help.differences(before), 1000);
    // The box is filled with colour 6 inside its bevels.
    EXPECT_EQ(help.at(22, 100), 0x656565u);
    EXPECT_EQ(help.differences(taken("help_button.png"), button_rects), 0);
    EXPECT_EQ(taken("after.png").differences(before, button_rects), 0);
}
