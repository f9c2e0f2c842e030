// The conversation engine on a small conversation of its own (see
// conversation_fixture.h), driven by scripts as a player would drive it:
// keys, clicks and the script's `choose`.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversation_fixture.h"
#include "engine/game_menu.h"
#include "engine/save.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "host/host.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"
#include "system/text/font.h"
#include "system/text/textwin.h"
#include "world/conversation_db.h"

using namespace cw;

namespace {

using conversation = conversation_world;

// Where each text first appears in the transcript (npos when it never does).
std::vector<size_t> positions(const std::string& t, std::initializer_list<const char*> texts) {
    std::vector<size_t> at;
    for (const char* s : texts) at.push_back(t.find(s));
    return at;
}

}  // namespace

TEST_F(conversation, AScriptWalksTheSayNodesAndMenusAndTheFlagsDecideWhatIsOffered) {
    // Say 0 waits for a key before say 1; say 1 opens the menu at once.
    // Option 1 is offered only once option 0 has been chosen.
    script("key Space\nchoose 0\nchoose 1\nchoose 2\nkey Space\n");
    EXPECT_EQ(run(0), -1) << platform.err;
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 0}, {MENU0, 1}, {MENU0, 2}}));
    EXPECT_EQ(host_headless_lines_taken(), 5);
    EXPECT_EQ(conv_flag(MENU0, 0), 0);
    EXPECT_EQ(conv_flag(MENU0, 1), 0);
    EXPECT_EQ(conv_flag(MENU0, 2), 1);
    std::vector<size_t> at = positions(transcript(), {"Wind moves", "Hi,", "The key is lost", "The door is shut", "Farewell"});
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << transcript();
}

// A run that ends the program ends its exit list too, so each case runs
// in a fixture of its own.
struct choose_case {
    const char* name;
    const char* script;
    int start;
    const char* message;
};
void PrintTo(const choose_case& c, std::ostream* os) { *os << c.name; }
class choose_refused : public conversation_world, public testing::WithParamInterface<choose_case> {};

TEST_P(choose_refused, EndsTheRunWithAMessageAndCode3) {
    const choose_case& c = GetParam();
    script(c.script);
    EXPECT_EQ(run(c.start), 3);
    EXPECT_EQ(platform.err, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    conversation, choose_refused,
    testing::Values(
        // Option 1 is withheld until option 0 has been chosen.
        choose_case{"AWithheldOption", "key Space\nchoose 1\n", 0,
                    "script line 2 (choose 1): menu 0x8000 does not offer option 1\n"},
        choose_case{"AnOptionTheMenuHasNot", "choose 0\nchoose 9\n", MENU0,
                    "script line 2 (choose 9): menu 0x8000 does not offer option 9\n"},
        // Say 0 waits for a key before the next line, not for a choice.
        choose_case{"AtALineThatWaitsForAKey", "choose 0\n", 0,
                    "script line 1 (choose 0): the conversation waits for a key or a click, not at a menu\n"}),
    [](const testing::TestParamInfo<choose_case>& info) { return std::string(info.param.name); });

TEST_F(conversation, AChoiceThatNoConversationTakesUpEndsTheRunWhenTheMainLoopIdles) {
    script_choose(2, "script line 7 (choose 2)");
    EXPECT_EQ(conversation_script_gate(), 0);   // the script waits for it
    EXPECT_EQ(run_to_exit(check_script_choice), 3);
    EXPECT_EQ(platform.err, "script line 7 (choose 2): no conversation menu on screen\n");
}

TEST_F(conversation, FlagsOfSayNodesOptionsAndMenus) {
    say_flags[3] = 0xFE;      // other bits are kept
    option_flags[5] = 0x03;
    menu_flags[1] = 0x81;
    struct row {
        int id, option;
        uint8_t* flag;   // null: out of range
    };
    const row rows[] = {
        {3, 0, &say_flags[3]}, {3, 99, &say_flags[3]},              // a say node ignores the option
        {MENU1, 1, &option_flags[5]}, {MENU1, 0, &option_flags[4]},   // an option of the menu
        {MENU1, 2, &menu_flags[1]}, {MENU1, -1, &menu_flags[1]},     // anything else: the menu's own
        {9, 0, nullptr}, {0x7FFF, 0, nullptr}, {0x8002, 0, nullptr}, {0xFFFF, 0, nullptr}, {-1, 0, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.id << "/" << std::dec << r.option);
        EXPECT_EQ(conv_flag_ptr(r.id, r.option), r.flag);
        if (!r.flag) {
            set_conv_flag(r.id, r.option, 1);   // changes nothing
            EXPECT_EQ(conv_flag(r.id, r.option), 0);
            continue;
        }
        uint8_t high = uint8_t(*r.flag & ~1);
        set_conv_flag(r.id, r.option, 1);
        EXPECT_EQ(conv_flag(r.id, r.option), 1);
        set_conv_flag(r.id, r.option, 0);
        EXPECT_EQ(conv_flag(r.id, r.option), 0);
        EXPECT_EQ(*r.flag, high);
    }
}

TEST_F(conversation, ADisabledSayNodeIsPassedOverSilently) {
    say_flags[0] = 0;
    // No key is needed before say 1: say 0 never showed.
    script("choose 2\nkey Space\n");
    EXPECT_EQ(run(0), -1) << platform.err;
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 2}}));
    EXPECT_EQ(transcript().find("Wind moves"), std::string::npos);
    EXPECT_NE(transcript().find("Hi,"), std::string::npos);
}

TEST_F(conversation, TheHighlightComesBackOnTheOptionAfterTheOneChosen) {
    // Straight back to the same menu: Enter takes the option that followed
    // the chosen one (2 after 0).
    script("choose 0\nkey Enter\nkey Space\n");
    EXPECT_EQ(run(MENU0), -1) << platform.err;
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 0}, {MENU0, 2}}));

    // Another menu in between: the highlight starts on the first option.
    calls.clear();
    reset_flags();
    script("choose 3\nchoose 0\nkey Enter\nkey Enter\nkey Space\n");
    EXPECT_EQ(run(MENU0), -1) << platform.err;
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 3}, {MENU1, 0}, {MENU0, 0}, {MENU0, 2}}));
}

struct input_case {
    const char* name;
    std::string (*script)();   // made when the test runs (it reads the font)
    menu_call chosen;
};
void PrintTo(const input_case& c, std::ostream* os) { *os << c.name; }
class menu_input : public conversation_world, public testing::WithParamInterface<input_case> {};

TEST_P(menu_input, KeysAndClicksChooseEscDoesNothing) {
    script(GetParam().script());
    EXPECT_EQ(run(MENU0), -1) << platform.err;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), GetParam().chosen);
}

std::string click_at(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
// The talk starts at the menu, so the menu's top is the portrait's height
// (176) + 11; the third offered option's line lies 2 lines below the first.
std::string click_on_third_option() {
    select_font(10);
    return click_at(20, 176 + 11 + half_line_height + 2 * line_height + line_height / 2);
}

INSTANTIATE_TEST_SUITE_P(
    conversation, menu_input,
    testing::Values(
        // Down moves the highlight from option 0 to option 2 (1 is withheld);
        // a click away from the options takes the highlighted one.
        input_case{"EscThenDownThenAClickAway",
                   [] { return "key Esc\nkey Down\n" + click_at(630, 470) + "key Space\n"; }, {MENU0, 2}},
        input_case{"DownDownUpEnter", [] { return std::string("key Down\nkey Down\nkey Up\nkey Enter\nkey Space\n"); },
                   {MENU0, 2}},
        // A click on an option's line takes that option: the third offered is 3.
        input_case{"AClickOnTheThirdLine", [] { return click_on_third_option() + "choose 1\n"; }, {MENU0, 3}}),
    [](const testing::TestParamInfo<input_case>& info) { return std::string(info.param.name); });

TEST_F(conversation, AMenuWithNothingOfferedEndsTheConversation) {
    for (int o = 0; o < 4; ++o) set_conv_flag(MENU0, o, 0);
    script("");
    EXPECT_EQ(run(MENU0), -1) << platform.err;
    EXPECT_TRUE(calls.empty());
}

TEST_F(conversation, ACallbackBeyondTheInstalledTableEndsTheConversation) {
    static const menu_callback only_first[] = {[](int menu, int option) { calls.push_back({menu, option}); }};
    install_conversation_scripts(only_first, 1, nullptr, 0);
    // 0x8001 names callback 2, which is not there: the answer never shows.
    script("choose 0\n");
    EXPECT_EQ(run(MENU1), -1) << platform.err;
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(transcript().find("Back we go"), std::string::npos);
}

TEST_F(conversation, DynamicTextsFollowTheStateAndTheirVoiceReplacesTheNodes) {
    for (int state : {0, 1}) {
        dynamic_state = state;
        script("choose 1\n");   // 0x8001/1 ends the talk at once
        uint32_t start = get_time();
        EXPECT_EQ(run(7), -1) << platform.err;
        // Say 7 has no voice of its own; the dynamic text gives it one.
        EXPECT_GE(get_time() - start, 2000u);
    }
    EXPECT_EQ(dynamic_calls, 2);
    std::vector<size_t> at = positions(transcript(), {"The first line.", "The second line."});
    EXPECT_TRUE(at[0] < at[1] && at[1] != std::string::npos) << transcript();
}

TEST_F(conversation, VoicedLinesPlayOnlyWhileVoicesAreOn) {
    // Say 1 is voiced, and so is option 0 (the player's own line); each
    // voice lasts two seconds.  0x8001/1 ends the talk without a key.
    auto took = [&](int voices, int hero) {
        enable_voice(voices);
        hero_voice = int16_t(hero);
        reset_flags();
        calls.clear();
        script("choose 0\nchoose 3\nchoose 1\n");
        uint32_t start = get_time();
        EXPECT_EQ(run(1), -1) << platform.err;
        EXPECT_EQ(calls.size(), 3u);
        return int(get_time() - start);
    };
    const int silent = took(0, 0);
    EXPECT_NEAR(took(0, 1), silent, 300);   // the hero's lines need voices on
    int line = took(1, 0) - silent;
    EXPECT_GE(line, 2000);
    EXPECT_LT(line, 3000);
    int both = took(1, 1) - silent;
    EXPECT_GE(both, line + 2000);
    EXPECT_LT(both, line + 2500);
}

TEST_F(conversation, TheEndRedrawsTheMainScreenUnlessTheCallerClearedTheFlag) {
    for (int redraw : {0, 1}) {
        SCOPED_TRACE(redraw);
        conv_redraw = uint8_t(redraw);
        close_all_windows(0);
        script("key Space\n");
        EXPECT_EQ(run(4), -1) << platform.err;
        EXPECT_EQ(conv_redraw, 1);
        // Cleared: the screen stays black until the caller draws.
        EXPECT_EQ(palette_blacked, redraw ? 0 : 1);
        EXPECT_EQ(window_open(WIN_TEXT), redraw);
    }
}

namespace {

// What the balloon on screen shows, taken from the idle hook while the
// conversation waits: the pixels of the text colour and of the narration
// colour inside the balloon, its bottom and the window then current.
struct balloon_look {
    int quoted = 0, narration = 0;
    int bottom = -1;
    int window_top = -1;
};
std::vector<balloon_look> looks;

void look_at_balloon() {
    balloon_look l;
    const int x = portrait_image.width + 17;   // just inside the balloon's left edge
    int y = 8;
    while (y < 480 && screen_world::pixel(x, y) != 21) ++y;
    if (y >= 480) return;   // no balloon yet
    int top = y;
    while (y < 480 && screen_world::pixel(x, y) == 21) ++y;
    l.bottom = y - 1;
    int right = x;
    while (right < 640 && screen_world::pixel(right, top) == 21) ++right;
    for (int yy = top + 1; yy < l.bottom; ++yy)
        for (int xx = x; xx < right - 1; ++xx) {
            int c = screen_world::pixel(xx, yy);
            l.quoted += c == 15;
            l.narration += c == 31;
        }
    l.window_top = current_window >= 0 ? win_top[current_window] : -1;
    // One entry per balloon, as it was last seen (the lines here differ in
    // their size or their colours).
    auto same = [](const balloon_look& a, const balloon_look& b) {
        return a.bottom == b.bottom && (a.quoted > 0) == (b.quoted > 0) && (a.narration > 0) == (b.narration > 0);
    };
    if (!looks.empty() && same(looks.back(), l)) looks.back() = l;
    else looks.push_back(l);
}

}  // namespace

TEST_F(conversation, NarrationInItsColourQuotedSpeechInTheTextColourAndTheMenuBelowTheBalloon) {
    looks.clear();
    set_idle_hook(look_at_balloon);
    // The wait keeps the menu on screen for a moment.
    script("key Space\nwait 100\nchoose 2\nkey Space\n");
    EXPECT_EQ(run(0), -1) << platform.err;
    ASSERT_GE(looks.size(), 2u);
    // Say 0, while it waits for the key: narration only.
    EXPECT_EQ(looks[0].quoted, 0);
    EXPECT_GT(looks[0].narration, 0);
    // Say 1 above the menu: "Hi," in the text colour, the rest not.  A
    // balloon of one line leaves the menu under the portrait.
    const balloon_look& hi = looks[1];
    EXPECT_GT(hi.quoted, 0);
    EXPECT_GT(hi.narration, 0);
    EXPECT_EQ(hi.window_top, 176 + 11);

    // A balloon that reaches below the portrait pushes the menu down.
    looks.clear();
    script("wait 100\nchoose 2\nkey Space\n");
    EXPECT_EQ(run(8), -1) << platform.err;
    set_idle_hook(nullptr);
    ASSERT_FALSE(looks.empty());
    EXPECT_GT(looks[0].bottom + 15, 176 + 11);
    EXPECT_EQ(looks[0].window_top, looks[0].bottom + 15);
}

TEST(conversation_flags, GoWithTheSavedGame) {
    // The game's own tables, as the program installs them.
    install_conversation_db(game_conversation_db());
    reset_saved_state();
    set_conv_flag(7, 0, 0);             // a say node
    set_conv_flag(0x8049, 16, 1);       // an option that starts withheld
    set_conv_flag(0x809F, -1, 0);       // a menu's own flag
    std::vector<uint8_t> image(SAVE_FILE_BYTES);
    state_stream out{image.data(), image.size()};
    ASSERT_EQ(transfer_state(TRANSFER_WRITE_FILE, out), 0);
    // Rows 1 .. 11 of the blocks take 69 bytes; then say_flags, option_flags
    // and menu_flags.
    const size_t say_at = SAVE_BLOCKS_AT + 69, option_at = say_at + SAY_NODE_COUNT,
                 menu_at = option_at + CONV_OPTION_COUNT;
    EXPECT_EQ(image[say_at + 7], 0);
    EXPECT_EQ(image[option_at + game_conversation_db().menus[0x49].first_option + 16], 1);
    EXPECT_EQ(image[menu_at + 0x9F], 0);

    reset_saved_state();
    EXPECT_EQ(conv_flag(7, 0), 1);
    EXPECT_EQ(conv_flag(0x8049, 16), 0);
    ASSERT_EQ(check_state_image(image.data(), image.size(), true), nullptr);
    state_stream in{image.data(), image.size()};
    ASSERT_EQ(transfer_state(TRANSFER_READ_FILE, in), 0);
    EXPECT_EQ(conv_flag(7, 0), 0);
    EXPECT_EQ(conv_flag(0x8049, 16), 1);
    EXPECT_EQ(conv_flag(0x809F, -1), 0);
}

TEST_F(conversation, TextTheTurnCollectedIsShownAndReadBeforeTheTalkClearsTheScreen) {
    // A room's first words printed on arrival, then its talk at once: the
    // words are shown and wait for a key before the talk's screen comes.
    print_text("The room's first words.");
    ASSERT_TRUE(overflow_text_pending());
    // (A key typed ahead while the talk opens is dropped, so the script
    // waits for the talk's first line.)
    script("key Space\nwait 1000\nkey Space\nchoose 2\nkey Space\n");
    EXPECT_EQ(run(0), -1) << platform.err;
    EXPECT_FALSE(overflow_text_pending());
    EXPECT_EQ(host_headless_lines_taken(), 5);
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 2}}));
    std::vector<size_t> at = positions(transcript(), {"first words", "Wind moves", "Farewell"});
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << transcript();
}
