// Text windows, the word wrapper, paging, the overflow box and print_text.
#include "system/text/textwin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/input/cursor.h"
#include "system/sound/voice.h"
#include "text_fixture.h"
#include "tools/textfile_writer.h"

namespace {

using textwin_fixture = text_fixture;

// Counts "- MORE -" prompts: the idle hook runs while a prompt waits, notes
// what had been printed and answers with the key chosen by the test.
struct prompt_log {
    std::vector<std::string> seen;
    std::string (*transcript)() = nullptr;
    int answer = ' ';
    bool click = false;
};
prompt_log* log_now = nullptr;
std::string transcript_now;

void on_prompt() {
    if (!log_now) return;
    log_now->seen.push_back(log_now->transcript ? log_now->transcript() : std::string());
    if (log_now->click) mouse_host_report(20, 20, BUTTON_LEFT);
    else bios_key_push(uint8_t(log_now->answer), 0);
}

// ---- windows --------------------------------------------------------------------------------

TEST_F(textwin_fixture, WindowIndicesAndTheCurrentWindow) {
    int a = open_window(0, 0, 99, 99);
    int b = open_window(100, 0, 199, 99);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(current_window, 0);   // the first window became current
    EXPECT_EQ(region_count(0), 1);  // with its region 0
    for (int i = 2; i < MAX_WINDOWS; ++i) EXPECT_EQ(open_window(0, 0, 10, 10), i);
    EXPECT_EQ(open_window(0, 0, 10, 10), -1);
    EXPECT_EQ(window_count, MAX_WINDOWS);

    close_window(1);   // not current: the current window stays
    EXPECT_EQ(current_window, 0);
    EXPECT_EQ(window_count, MAX_WINDOWS);
    close_window(0);   // current: none afterwards
    EXPECT_EQ(current_window, -1);
    for (int i = 7; i >= 2; --i) close_window(i);
    EXPECT_EQ(window_count, 0);   // an index below the highest is reused only now
    EXPECT_EQ(open_window(0, 0, 10, 10), 0);

    int x = 7, y = 7;
    window_position(5, &x, &y);   // a closed window
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(select_window(9), 0);   // a bad index changes nothing
    EXPECT_EQ(current_window, 0);
    close_window(42);
}

// ---- the word wrapper -------------------------------------------------------------------------

struct wrap_case {
    const char* what;
    int right;
    const char* text;
    const char* lines;   // the transcript
};

// Every character is 6 wide and a line starts at x 3 with W = right - 3:
// "aaaa bbbb" ends at x 57 exactly.
const wrap_case wrap_cases[] = {
    {"two words fill the line exactly", 60, "aaaa bbbb cccc", "aaaa bbbb\ncccc"},
    {"one pixel less moves the word down", 59, "aaaa bbbb cccc", "aaaa \nbbbb \ncccc"},
    {"a hyphen stays with its word", 66, "aaaa well-known", "aaaa well-\nknown"},
    {"a word wider than a line is cut", 60, "abcdefghijkl", "abcdefghi\njkl"},
    {"a newline breaks the line", 200, "ab\ncd", "ab\ncd"},
    {"a window narrower than a character still moves on", 5, "ab", "a\nb"},
    {"an empty text prints nothing", 60, "", ""},
};

TEST_F(textwin_fixture, WrappingAtExactLineWidths) {
    for (const wrap_case& c : wrap_cases) {
        restart_transcript();
        int w = window(0, 0, c.right, 400);
        write_wrapped(w, c.text);
        EXPECT_EQ(transcript(), c.lines) << c.what;
        close_window(w);
    }
}

TEST_F(textwin_fixture, TabsMoveToTheNextStopOnlyWithRoomLeft) {
    int w = window(0, 0, 200, 100);
    write_wrapped(w, "ab\t");
    int x, y;
    get_window_cursor(w, &x, &y);
    EXPECT_EQ(x, HALF_EM + 24);   // from 15 to the first stop right of it
    write_wrapped(w, "\t");
    get_window_cursor(w, &x, &y);
    EXPECT_EQ(x, HALF_EM + 48);
    // 200 - 3 = 197 is the line end; from 171 only 26 pixels are left: no tab
    // with 24 or fewer.
    set_window_cursor(w, 174, y);
    write_wrapped(w, "\t");
    get_window_cursor(w, &x, &y);
    EXPECT_EQ(x, 174);
}

TEST_F(textwin_fixture, TheHoldMeasuresWordsSplitAcrossCalls) {
    // "wo" fits after "aaaa b " but "world" does not.
    int w = window(0, 0, 60, 400);
    set_word_hold(1);
    print_to_window(w, "aaaa b wo");
    EXPECT_EQ(transcript(), "aaaa b ");
    EXPECT_STREQ(win_held_word[w], "wo");
    print_to_window(w, "rld");
    EXPECT_EQ(transcript(), "aaaa b ");   // still held: "world" may go on
    print_to_window(w, " x");
    EXPECT_EQ(transcript(), "aaaa b \nworld ");
    EXPECT_EQ(flush_word_hold(), 1);
    EXPECT_EQ(transcript(), "aaaa b \nworld x");
    EXPECT_EQ(win_hold[w], 0);
}

TEST_F(textwin_fixture, WithoutTheHoldASplitWordBreaksApart) {
    int w = window(0, 0, 60, 400);
    print_to_window(w, "aaaa b wo");
    print_to_window(w, "rld");
    EXPECT_EQ(transcript(), "aaaa b wo\nrld");
}

TEST_F(textwin_fixture, HeldWordLimitsHyphensAndTheEndOfTurnMark) {
    int w = window(0, 0, 600, 400);
    set_word_hold(1);
    print_to_window(w, "well-");   // ends in a hyphen: printed
    EXPECT_EQ(transcript(), "well-");
    print_to_window(w, " abcdefghijklmnop");   // 16 characters: too long to hold
    EXPECT_EQ(transcript(), "well- abcdefghijklmnop");
    print_to_window(w, " tail");
    EXPECT_EQ(transcript(), "well- abcdefghijklmnop ");
    print_char(END_OF_TURN);   // releases the held text and draws nothing
    EXPECT_EQ(transcript(), "well- abcdefghijklmnop tail");
    EXPECT_EQ(win_held_word[w][0], 0);
}

TEST_F(textwin_fixture, ALongPlainTextUnderHoldIsSafe) {
    int w = window(0, 0, 600, 470);
    set_word_hold(1);
    print_to_window(w, "start");
    std::string long_text(" ");
    for (int i = 0; i < 60; ++i) long_text += "word" + std::to_string(i) + " ";
    print_to_window(w, long_text.c_str());
    flush_word_hold();
    // Every character arrives once, in order; only the line breaks differ.
    auto squeeze = [](std::string t) {
        std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
        return t;
    };
    EXPECT_EQ(squeeze(transcript()), squeeze("start" + long_text));
    EXPECT_NE(transcript().find('\n'), std::string::npos);
}

// ---- paging -----------------------------------------------------------------------------------

// A window of five lines: the text lines lie at y 5, 15, 25, 35 and 45, the
// last one at 45 (45 > 60 - 2 x 10).
TEST_F(textwin_fixture, MorePromptsComeAtTheLastLineWithoutOverlapOrSkip) {
    int w = window(0, 0, 300, 60);
    prompt_log log;
    static std::string path;
    path = dir.file("transcript.txt");
    log.transcript = [] { return read_file(path); };
    log_now = &log;
    set_idle_hook(on_prompt);
    arm_more();
    print_to_window(w, "L01\nL02\nL03\nL04\nL05\nL06\nL07\nL08\nL09\nL10\nL11\nL12");
    set_idle_hook(nullptr);
    log_now = nullptr;
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0], "L01\nL02\nL03\nL04");             // first prompt on reaching the last line
    EXPECT_EQ(log.seen[1], "L01\nL02\nL03\nL04\nL05\nL06\nL07\nL08");   // then every 4 lines
    EXPECT_EQ(key_pending(), 0);   // the blank was consumed
}

TEST_F(textwin_fixture, AClickAtThePromptIsABlankAndAnyOtherKeyStaysPending) {
    init_mouse(0);
    int w = window(0, 0, 300, 60);
    prompt_log log;
    log.click = true;
    log_now = &log;
    set_idle_hook(on_prompt);
    arm_more();
    print_to_window(w, "1\n2\n3\n4\n5");
    EXPECT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(key_pending(), 0);
    mouse_host_report(20, 20, 0);

    clear_window(w);
    log.click = false;
    log.answer = 'x';
    arm_more();
    print_to_window(w, "1\n2\n3\n4\n5");
    EXPECT_EQ(log.seen.size(), 2u);
    ASSERT_EQ(key_pending(), 1);
    EXPECT_EQ(get_key(), 'x');
    set_idle_hook(nullptr);
    log_now = nullptr;
}

TEST_F(textwin_fixture, PageStopEndsBeforeTheLastLineAndTellsWhere) {
    int w = window(0, 0, 60, 60);
    const char* text = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";
    page_stop = PAGE_STOP_ARMED;
    write_wrapped(w, text);
    // Two words a line, four lines before the last one.
    EXPECT_EQ(transcript(), "aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh");
    EXPECT_EQ(page_stop, text + 40);   // "iiii"
    const char* rest = page_stop;
    page_stop = PAGE_STOP_ARMED;
    clear_window(w);
    write_wrapped(w, rest);
    EXPECT_EQ(page_stop, rest + std::strlen(rest));   // everything printed: the end of the text
    page_stop = nullptr;
}

// ---- the overflow box ------------------------------------------------------------------------

struct overflow_fixture : textwin_fixture {
    int w = -1;
    overflow_fixture() {
        // Three lines at y 5, 15, 25 of a window at 300..340.
        w = window(100, 300, 400, 340);
        set_overflow_box(1);
    }
    static std::string lines(int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += "line" + std::to_string(i) + "\n";
        return s;
    }
};

TEST_F(overflow_fixture, ATurnThatFitsIsShownInTheWindow) {
    print_text("short %s", "turn");
    EXPECT_EQ(transcript(), "\f\n");   // only the clearing so far: the text is collected
    EXPECT_TRUE(overflow_text_pending());
    print_char(END_OF_TURN);
    EXPECT_NE(transcript().find("short turn"), std::string::npos);
    EXPECT_FALSE(overflow_box_shown());
    EXPECT_FALSE(overflow_text_pending());
    EXPECT_EQ(screen_pixel(150, 400), SCREEN_BACK);   // nothing below the window
}

TEST_F(overflow_fixture, ALongTurnGrowsABoxAndItsStatesSwapTheScreen) {
    print_to_window(w, lines(8).c_str());
    print_char(END_OF_TURN);
    EXPECT_TRUE(overflow_box_shown());
    EXPECT_EQ(screen_pixel(101, 380), OVERFLOW_BOX_COLOUR);   // the box reaches below the window
    EXPECT_NE(screen_pixel(101, 470), OVERFLOW_BOX_COLOUR);   // but only as far as the text needs
    std::string t = transcript();
    EXPECT_NE(t.find("line1\nline2\nline3\nline4\nline5\nline6\nline7\nline8"), std::string::npos);

    set_overflow_state(2);   // uncover the screen
    EXPECT_EQ(screen_pixel(101, 380), SCREEN_BACK);
    EXPECT_EQ(screen_pixel(101, 470), SCREEN_BACK);
    EXPECT_FALSE(overflow_box_shown());
    set_overflow_state(3);   // capture afresh after a redraw
    set_overflow_state(1);
    EXPECT_EQ(screen_pixel(101, 380), OVERFLOW_BOX_COLOUR);
    set_overflow_state(1);   // the same state: nothing
    set_overflow_box(0);     // off: the screen is not touched
    EXPECT_EQ(screen_pixel(101, 380), OVERFLOW_BOX_COLOUR);
    EXPECT_EQ(win_overflow[w], nullptr);
}

TEST_F(overflow_fixture, ABoxCutAtTheScreenBottomPages) {
    prompt_log log;
    log_now = &log;
    set_idle_hook(on_prompt);
    print_to_window(w, lines(30).c_str());
    print_char(END_OF_TURN);
    set_idle_hook(nullptr);
    log_now = nullptr;
    EXPECT_GE(log.seen.size(), 1u);
    EXPECT_TRUE(overflow_box_shown());
    EXPECT_EQ(screen_pixel(101, 465), OVERFLOW_BOX_COLOUR);   // the box is cut at a whole line above max_y - 2
    EXPECT_EQ(win_bottom[w], 340);   // restored after the box's writing
    EXPECT_NE(transcript().find("line30"), std::string::npos);
}

// The captures of the box are made at the screen's origin, but the "- MORE -"
// wait of a paged box runs the room's animations and the idle hook, which
// draw relative to the room view: they must see the game's origin.
TEST_F(overflow_fixture, APagedBoxWaitsAtTheGamesDrawingOrigin) {
    set_origin(56, 9);
    static int seen_x, seen_y;
    seen_x = seen_y = -1;
    set_idle_hook([] {
        seen_x = origin_x;
        seen_y = origin_y;
        bios_key_push(' ', 0);
    });
    print_to_window(w, lines(30).c_str());
    print_char(END_OF_TURN);
    set_idle_hook(nullptr);
    EXPECT_EQ(seen_x, 56);
    EXPECT_EQ(seen_y, 9);
    EXPECT_EQ(origin_x, 56);
    EXPECT_EQ(origin_y, 9);
    // Both images still come from the screen itself.
    set_overflow_state(2);
    EXPECT_EQ(screen_pixel(101, 380), SCREEN_BACK);
    set_overflow_state(1);
    EXPECT_EQ(screen_pixel(101, 380), OVERFLOW_BOX_COLOUR);
}

// ---- formatted output ------------------------------------------------------------------------

struct format_case {
    const char* what;
    const char* expect;
    void (*print)();
};

const format_case format_cases[] = {
    {"decimal", "42", [] { print_text("%d", 42); }},
    {"width pads a short text before it", "  abc|", [] { print_text("%5s|", "abc"); }},
    {"'-' pads after it", "abc  |", [] { print_text("%-5s|", "abc"); }},
    {"a text as long as the width gets no blanks", "abcde|", [] { print_text("%5s|", "abcde"); }},
    {"%% prints %", "100%", [] { print_text("100%%"); }},
    {"an unknown letter prints itself", "q!", [] { print_text("%q!"); }},
    {"a % at the end ends the output", "ab", [] { print_text("ab%"); }},
    {"a missing number prints 0", "1 0", [] { print_text("%d %d", 1); }},
    {"a missing text prints nothing", "[]", [] { print_text("[%s]"); }},
    {"surplus arguments are ignored", "1", [] { print_text("%d", 1, 2, "three"); }},
    {"the integer conversions", "ff FF 10 4294967295 -7", [] { print_text("%x %X %o %u %i", 255, 255, 8, -1, -7); }},
    {"zero padding, sign and short", "007 +5 4464", [] { print_text("%03d %+d %hd", 7, 5, 70000); }},
    {"a character", "A", [] { print_text("%c", 65); }},
    {"modifiers are accepted", "5 6", [] { print_text("%ld %Fd", 5, 6); }},
    {"N takes a plain pointer", "plain", [] { print_text("%Ns", "plain"); }},
    {"a null format", "<NULL>\n", [] { print_text(text_ref()); }},
};

TEST_F(textwin_fixture, FormatDirectivesWithMissingAndSurplusArguments) {
    for (const format_case& c : format_cases) {
        restart_transcript();
        int w = window(0, 0, 639, 479);
        c.print();
        std::string t = transcript();
        EXPECT_EQ(t, c.expect) << c.what;
        close_window(w);
    }
}

TEST_F(textwin_fixture, FormatsAndArgumentsFromTheTextFile) {
    text_file_contents contents;
    contents.sections.push_back({"You see %s here.", "a lamp", "%d coins"});
    std::string bytes;
    ASSERT_TRUE(build_text_file(contents, &bytes));
    write_file(dir.file(TEXT_FILE_NAME), bytes);
    ASSERT_EQ(run_to_exit([] { open_text_file(); }), -1);
    window(0, 0, 639, 479);
    print_text(0xF0000000u, 0xF0000001u);
    print_text(" %s|", text_ref(0xF0990000u));   // no such text: nothing
    print_text(0xF0000002u, 3);
    EXPECT_EQ(transcript(), "You see a lamp here. |3 coins");
    close_text_file();
}

TEST_F(textwin_fixture, NothingIsPrintedWithoutACurrentWindow) {
    print_text("lost");
    print_char('x');
    EXPECT_EQ(transcript(), "");
}

TEST_F(textwin_fixture, ADiskReadErrorIsReportedInTheCurrentWindow) {
    window(0, 0, 639, 479);
    write_file(dir.file("EMPTY.DAT"), "");
    int f = file_open("EMPTY.DAT", "rb");
    ASSERT_NE(f, 0);
    char buffer[4];
    EXPECT_EQ(read_block(buffer, 4, 1, f), 0u);
    file_close(f);
    EXPECT_EQ(transcript(), "[Disk read error]");
}

TEST_F(textwin_fixture, WrappedTextBottomCountsTheLines) {
    select_font(0);
    EXPECT_EQ(wrapped_text_bottom("aaaa bbbb", 0, 100, 60), 100 + LINE + HALF_LINE);
    EXPECT_EQ(wrapped_text_bottom("aaaa bbbb cccc", 0, 100, 60), 100 + 2 * LINE + HALF_LINE);
}

}  // namespace
