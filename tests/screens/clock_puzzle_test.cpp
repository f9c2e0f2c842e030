// The clock puzzle played by scripted keys and clicks on the stand-in face.
//
// The hand's way is followed through its pictures' delays: each position
// takes its picture's delay before it is drawn, and the stand-in hub over the
// centre has a colour of its own per position, so the hub's pixel at each
// delay tells the position the hand stood at just before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "screens/clock_puzzle.h"
#include "screens/screens_fixture.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "tools/standin_travel.h"

namespace {

// A key, then time for the hand to get anywhere.
std::string key(const std::string& k) { return "key " + k + "\nwait 2500\n"; }

std::vector<int> hand_way;

int note_hand() {
    hand_way.push_back(full_screen_world::pixel(CLOCK_HUB_X + 1, CLOCK_HUB_Y + 1) - CLOCK_HUB_COLOUR);
    return 0;
}

// The positions the hand stands at before each step from `from` to `to`
// (positions, 0..49) in the direction of travel.
std::vector<int> way(int from, int to, int step) {
    std::vector<int> w;
    for (int p = from; p != to; p = (p + step + 50) % 50) w.push_back(p);
    return w;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class clock_world : public full_screen_world {
protected:
    clock_world() {
        set_picture_random(note_hand);
        hand_way.clear();
    }
    ~clock_world() override { set_picture_random(nullptr); }
    static int run(const std::string& script) {
        hand_way.clear();
        while (key_pending()) get_key();
        host_headless_set_script_text("wait 1500\n" + script);
        return run_clock_puzzle();
    }
};

}  // namespace

TEST_F(clock_world, three_moves_3_1_4_open_the_clock_and_anything_else_does_not) {
    struct play {
        const char* what;
        std::string script;
        int result;
    };
    const play plays[] = {
        {"W T D", key("W") + key("T") + key("D"), 1},
        {"an undone move does not count", key("W") + key("C") + key("U") + key("T") + key("D"), 1},
        {"two right moves, then Exit", key("W") + key("T") + key("E"), 0},
        {"the screen closes after the third move", key("W") + key("T") + key("M"), 0},
        {"Esc", key("W") + key("Esc"), 0},
        {"Enter", key("Enter"), 0},
        {"the setting already shown counts no move", key("W") + key("W") + key("T") + key("D"), 1},
        {"Undo with no move does nothing", key("U") + key("W") + key("T") + key("D"), 1},
        {"Reset after moves starts again", key("W") + key("C") + key("R") + key("W") + key("T") + key("D"), 1},
        {"Reset with no move", key("R") + key("W") + key("T") + key("D"), 1},
        {"Help waits for a key that is not a move", "key H\nwait 500\nkey W\nwait 300\n" + key("W") + key("T") + key("D"), 1},
        // Points inside the sectors of settings 3, 1 and 4.
        {"clicks on the face", script_click(234, 234, 2500) + script_click(423, 198, 2500) + script_click(250, 114, 2500), 1},
        // The buttons: Exit (268,440), Undo (526,364), Reset (526,402), each 104 wide.
        {"the Exit button", key("W") + key("T") + script_click(320, 446), 0},
        {"three wrong moves", key("T") + key("C") + key("D"), 0},
        {"the Undo button", key("W") + key("C") + script_click(578, 370, 2500) + key("T") + key("D"), 1},
        {"the Reset button", key("C") + script_click(578, 408, 2500) + key("W") + key("T") + key("D"), 1},
    };
    for (const play& p : plays) {
        EXPECT_EQ(run(p.script), p.result) << p.what;
        EXPECT_EQ(screen_mode, MODE_640X480) << p.what;
        EXPECT_FALSE(key_pending()) << p.what << ": the screen closed before its last key";
    }
}

TEST_F(clock_world, the_hand_goes_clockwise_then_back_then_clockwise_one_setting_at_a_time) {
    run(key("W") + key("T") + key("D"));
    // 0 -> 3 clockwise through 1 and 2, 3 -> 1 back through 2, 1 -> 4 on through 2 and 3.
    EXPECT_EQ(hand_way, way(0, 30, 1) + way(30, 10, -1) + way(10, 40, 1));

    // Counter-clockwise from 1 to 4 passes 0 and wraps.
    run(key("T") + key("D") + key("Esc"));
    EXPECT_EQ(hand_way, way(0, 10, 1) + way(10, 40, -1));

    // Undo goes back the way the move came and the next move keeps the
    // undone move's direction; the refused T draws nothing.
    run(key("W") + key("T") + key("T") + key("U") + key("D") + key("Esc"));
    EXPECT_EQ(hand_way, way(0, 30, 1) + way(30, 10, -1) + way(10, 30, 1) + way(30, 40, -1));
}

TEST_F(clock_world, the_main_screen_comes_back_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    world.handler_calls.clear();
    EXPECT_EQ(run(key("W") + key("T") + key("D")), 1);
    ASSERT_FALSE(room_messages().empty());
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
}

TEST_F(clock_world, move_clock_hand_needs_an_open_puzzle_and_a_setting) {
    EXPECT_EQ(move_clock_hand(1, HAND_CLOCKWISE), 0);
}
