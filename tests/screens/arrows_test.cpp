// The arrows puzzle: the turning rule, the solution, and the screen played by
// scripted clicks and keys on the stand-in pictures (undo, reset, the hint
// offered after five tries and its steps).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/host.h"
#include "screens/arrows.h"
#include "screens/screens_fixture.h"
#include "support/test_support.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"

namespace {

using stones = std::vector<int>;

stones current() { return stones(std::begin(stone_orientations), std::end(stone_orientations)); }

void start_position() { std::fill(std::begin(stone_orientations), std::end(stone_orientations), 0); }

// The orientations the moves leave from the start position (the stones
// shown are left as they are).
stones after(const std::vector<int>& moves) {
    stones shown = current();
    start_position();
    for (int m : moves) rotate_stones(m, 1);
    stones s = current();
    std::copy(shown.begin(), shown.end(), stone_orientations);
    return s;
}

std::vector<int> solution_moves(int count) { return std::vector<int>(arrows_solution, arrows_solution + count); }

}  // namespace

TEST(arrows_rule, a_stone_turns_with_its_orthogonal_neighbours_and_back) {
    struct turn_case {
        int stone;
        stones turned;
    };
    const turn_case cases[] = {
        {0, {1, 1, 0, 1, 0, 0, 0, 0, 0}}, {1, {1, 1, 1, 0, 1, 0, 0, 0, 0}}, {2, {0, 1, 1, 0, 0, 1, 0, 0, 0}},
        {4, {0, 1, 0, 1, 1, 1, 0, 1, 0}}, {6, {0, 0, 0, 1, 0, 0, 1, 1, 0}}, {8, {0, 0, 0, 0, 0, 1, 0, 1, 1}},
    };
    for (const turn_case& c : cases) {
        start_position();
        EXPECT_EQ(rotate_stones(c.stone, 1), 0);
        EXPECT_EQ(current(), c.turned) << c.stone;
        rotate_stones(c.stone, -1);
        EXPECT_EQ(current(), stones(9, 0)) << c.stone << " turned back";
    }
    // Four quarter turns come round again; turning back from 0 gives 3.
    start_position();
    rotate_stones(4, -1);
    EXPECT_EQ(current(), (stones{0, 3, 0, 3, 3, 3, 0, 3, 0}));
    for (int k = 0; k < 3; ++k) rotate_stones(4, -1);
    EXPECT_EQ(current(), stones(9, 0));
}

TEST(arrows_rule, the_thirteen_solution_moves_solve_it_and_no_fewer) {
    EXPECT_EQ(after(solution_moves(ARROWS_SOLUTION_MOVES)), stones(9, STONE_GOAL));
    for (int n = 0; n < ARROWS_SOLUTION_MOVES; ++n) EXPECT_NE(after(solution_moves(n)), stones(9, STONE_GOAL)) << n;
    start_position();
    for (int k = 0; k < ARROWS_SOLUTION_MOVES - 1; ++k) EXPECT_EQ(rotate_stones(arrows_solution[k], 1), 0);
    EXPECT_EQ(rotate_stones(arrows_solution[ARROWS_SOLUTION_MOVES - 1], 1), 1);
}

namespace {

// The middle of each stone.
constexpr int stone_x[STONE_COUNT] = {110, 163, 217, 107, 163, 221, 102, 165, 223};
constexpr int stone_y[STONE_COUNT] = {81, 78, 81, 122, 120, 123, 164, 164, 164};

// A click on a stone, after which its turn is over.
std::string stone(int k) { return script_click(stone_x[k], stone_y[k], 700); }
std::string stones_clicked(const std::vector<int>& list) {
    std::string s;
    for (int k : list) s += stone(k);
    return s;
}
// A key whose turns (a hint step replays up to 13) are over when the next
// line comes.
std::string key(const std::string& k, int then_ms = 800) { return "key " + k + "\nwait " + std::to_string(then_ms) + "\n"; }

class arrows_world : public full_screen_world {
protected:
    arrows_world() {
        frustration_count = 0;
        hint_step = 0;
    }
    int run(const std::string& script) {
        host_headless_set_script_text("wait 500\n" + script);
        int result = -1;
        EXPECT_EQ(run_to_exit([&] { result = run_arrows_puzzle(); }), -1) << platform.err;
        return result;
    }
};

}  // namespace

TEST_F(arrows_world, the_solution_clicked_solves_it_and_the_main_screen_comes_back_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    EXPECT_EQ(run(stones_clicked(solution_moves(ARROWS_SOLUTION_MOVES))), 1);
    EXPECT_EQ(current(), stones(9, STONE_GOAL));
    EXPECT_EQ(frustration_count, 0);
    ASSERT_FALSE(room_messages().empty());
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);
    EXPECT_EQ(screen_mode, MODE_640X480);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
}

TEST_F(arrows_world, undo_takes_back_the_players_turns_and_reset_starts_again) {
    struct play {
        const char* what;
        std::string script;
        stones left;
        int frustration;   // after Reset and the unsolved exit
    };
    const play plays[] = {
        {"a turn undone", stone(4) + key("u"), stones(9, 0), 1},
        {"the last of two undone", stone(0) + stone(8) + key("u"), after({0}), 1},
        {"the Undo button", stone(0) + stone(8) + script_click(289, 141, 800), after({0}), 1},
        {"Undo with nothing to undo", stone(2) + key("u") + key("u") + key("u"), stones(9, 0), 1},
        {"Reset after turns counts", stone(0) + stone(5) + key("r"), stones(9, 0), 2},
        {"Reset with nothing turned does not count", key("r") + stone(3), after({3}), 1},
        {"Undo after Reset", stone(1) + key("r") + key("u"), stones(9, 0), 2},
        {"Esc", key("Esc", 0), stones(9, 0), 1},
    };
    for (const play& p : plays) {
        frustration_count = 0;
        EXPECT_EQ(run(p.script + "key Esc\n"), 0) << p.what;
        EXPECT_EQ(current(), p.left) << p.what;
        EXPECT_EQ(frustration_count, p.frustration) << p.what;
    }
}

TEST_F(arrows_world, five_unsolved_tries_offer_the_hint_whose_first_press_plays_the_first_move) {
    for (int k = 0; k < FRUSTRATION_FOR_HINT; ++k) EXPECT_EQ(run("key Esc\n"), 0);
    EXPECT_EQ(frustration_count, FRUSTRATION_FOR_HINT);
    // No text first: the first move at once; the Hint button (region 5)
    // clicked for the second.
    EXPECT_EQ(run(key("h") + "shot " + dir.file("hint.png") + "\n" + script_click(289, 125, 800) + "key Esc\n"), 0);
    EXPECT_EQ(current(), after(solution_moves(2)));
    EXPECT_EQ(hint_step, 3);
    // Each opening with the button starts the hints again from the first move.
    EXPECT_EQ(run(key("h") + "key Esc\n"), 0);
    EXPECT_EQ(current(), after(solution_moves(1)));
    // Hint moves are not the player's: Undo leaves them.
    EXPECT_EQ(run(key("h") + key("h") + key("u") + "key Esc\n"), 0);
    EXPECT_EQ(current(), after(solution_moves(2)));
    EXPECT_EQ(frustration_count, FRUSTRATION_FOR_HINT + 3);
}

TEST_F(arrows_world, a_hint_after_the_player_turned_a_stone_plays_the_solution_again_up_to_its_step) {
    frustration_count = FRUSTRATION_FOR_HINT;
    EXPECT_EQ(run(key("h") + key("h") + stone(8) + key("h", 2000) + "key Esc\n"), 0);
    EXPECT_EQ(current(), after(solution_moves(3)));
    EXPECT_EQ(run(key("h") + stone(8) + key("u") + key("h", 2000) + "key Esc\n"), 0) << "an undone turn counts too";
    EXPECT_EQ(current(), after(solution_moves(2)));
}

TEST_F(arrows_world, the_hint_offered_by_the_fifth_reset_gives_its_text_first_and_the_last_step_solves) {
    frustration_count = FRUSTRATION_FOR_HINT - 1;
    // The fifth count through Reset adds the button; its first press shows
    // the text hint and waits; the next replays move 1 after the Reset.
    std::string script = stone(4) + key("r") + key("h", 300) + "shot " + dir.file("text.png") + "\n" + key("Space") +
                         key("h") + "key Esc\n";
    EXPECT_EQ(run(script), 0);
    EXPECT_EQ(current(), after(solution_moves(1)));
    EXPECT_EQ(hint_step, 2);
    screenshot text = read_screenshot(dir.file("text.png"));
    ASSERT_EQ(text.width, 320);
    EXPECT_EQ(text.at(278, 155), 0xDBDBDBu) << "the box's inner colour 13";

    // Thirteen presses from an opening with the button: solved by the last.
    std::string presses;
    for (int k = 0; k < ARROWS_SOLUTION_MOVES; ++k) presses += key("h");
    EXPECT_EQ(run(presses), 1);
    EXPECT_EQ(current(), stones(9, STONE_GOAL));
    EXPECT_EQ(hint_step, ARROWS_SOLUTION_MOVES + 1);
}

TEST_F(arrows_world, help_shows_its_box_and_puts_the_screen_back) {
    EXPECT_EQ(run("shot " + dir.file("before.png") + "\n" + key("?", 300) + "shot " + dir.file("help.png") + "\n" +
                  key("Space", 300) + "shot " + dir.file("after.png") + "\nkey Esc\n"),
              0);
    screenshot before = read_screenshot(dir.file("before.png")), help = read_screenshot(dir.file("help.png"));
    ASSERT_EQ(before.width, 320);
    EXPECT_GT(help.differences(before), 1000);
    EXPECT_EQ(read_screenshot(dir.file("after.png")).differences(before), 0);
}
