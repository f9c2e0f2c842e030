// Line editing, message boxes and the bounded formatter behind them.
#include "system/text/lineedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/input/cursor.h"
#include "system/graphics/picture.h"
#include "text_fixture.h"

namespace {

struct lineedit_fixture : text_fixture {
    int w = -1;
    lineedit_fixture() { w = window(100, 100, 400, 140); }
    static std::vector<uint8_t> area(int x1, int y1, int x2, int y2) {
        std::vector<uint8_t> v;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) v.push_back(screen_pixel(x, y));
        return v;
    }
    static void keys(const char* s) {
        for (; *s; ++s) key(*s);
    }
};

TEST_F(lineedit_fixture, TypingAndEnterAcceptTheLine) {
    char buffer[16] = "ab";
    keys("cd\r");
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(transcript(), "abcd");
    EXPECT_EQ(caret_on, 0);   // restored
}

TEST_F(lineedit_fixture, EnterWithAnEmptyTextAcceptsAndAClickDoesNot) {
    char buffer[8] = "";
    keys("\r");
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 1);
    init_mouse(0);
    mouse_host_report(5, 5, BUTTON_LEFT);
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 0);
    std::strcpy(buffer, "x");
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 1);   // a click with a text accepts it
}

TEST_F(lineedit_fixture, EscapeErasesTheWholeLineOnScreenAndInTheBuffer) {
    char buffer[16] = "";
    set_window_style(w, 0, 0, 13);
    clear_window(w);
    std::vector<uint8_t> before = area(100, 100, 400, 140);
    keys("hello\x1b");
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(area(100, 100, 400, 140), before);
}

TEST_F(lineedit_fixture, TheBufferLimitBackspaceAndOtherKeys) {
    char buffer[4] = "";
    keys("\b");        // nothing to remove
    keys("ab\tcdef");  // a tab is ignored; beyond 3 characters nothing is taken
    keys("\b\r");
    EXPECT_EQ(edit_line(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(lineedit_fixture, AMessageBoxOfThreeLinesIsPlacedAThirdDown) {
    close_window(w);
    // A line height per newline and two more (half a line above and below
    // the text); 4 pixels less without a background picture.
    int box = open_message_box(-1, -1, "one\ntwo\nthree\n");
    ASSERT_GE(box, 0);
    int height = win_bottom[box] - win_top[box];
    EXPECT_EQ(height, 5 * LINE + 1 - 4);
    EXPECT_EQ(win_top[box], (max_y - height) / 3);
    EXPECT_EQ(win_right[box] - win_left[box], 5 * EM + EM);   // the widest line and an em
    EXPECT_EQ(box_depth, 1);
    EXPECT_EQ(current_window, -1);   // the box was current only while it printed
    close_message_box();
    EXPECT_EQ(box_depth, 0);
    EXPECT_EQ(window_open(box), 0);
}

TEST_F(lineedit_fixture, ClosingTheBoxRestoresTheScreenExactly) {
    std::vector<uint8_t> before = area(0, 0, 639, 479);
    open_message_box(-1, -1, "a notice");
    EXPECT_NE(area(0, 0, 639, 479), before);
    close_message_box();
    EXPECT_EQ(area(0, 0, 639, 479), before);
}

TEST_F(lineedit_fixture, MessageBoxesReturnTheKeyAndFormatSafely) {
    key('y');
    EXPECT_EQ(message_box("%s error: %s", "Write", "50% of %s done"), 'y');
    EXPECT_EQ(transcript(), "Write error: 50% of %s done");   // a "%" in an argument stays as it is
    for (int i = window_count; i < MAX_WINDOWS; ++i) open_window(0, 0, 10, 10);
    key('n');
    EXPECT_EQ(message_box("no room"), 'n');   // no box, but it still waits
}

TEST_F(lineedit_fixture, TheBoundedFormatterCutsLongMessages) {
    std::string name(2000, 'n');
    char out[MESSAGE_BOX_BUFFER];
    EXPECT_EQ(format_text_to(out, sizeof out, "Can't open file %s", name.c_str()), MESSAGE_BOX_BUFFER - 1);
    EXPECT_EQ(std::strlen(out), size_t(MESSAGE_BOX_BUFFER - 1));
    char small[8];
    EXPECT_EQ(format_text_to(small, sizeof small, "%99999999d", 5), 7);
    EXPECT_STREQ(small, "       ");
    char pct[32];
    format_text_to(pct, sizeof pct, "%5.2s|%-4d|%d", "abc", 7);
    EXPECT_STREQ(pct, "   ab|7   |0");
}

}  // namespace
