// Help and the tutorial: the script's reader (formats, records, caption
// lines), the playback with its clock, masks and keys, the put-aside game
// in HELP.DAT and what happens when it or the script fails, the captions and
// the help menu's items.
#include "engine/tutorial.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/responses_fixture.h"
#include "engine/save.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/tutorial_script.h"
#include "host/host.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "tools/font_writer.h"
#include "tools/textfile_writer.h"
#include "tools/tutorial_writer.h"

namespace {

// A script reader over a text.
struct text_source {
    std::string text;
    size_t at = 0;
    script_reader reader;
    explicit text_source(std::string t) : text(std::move(t)) {
        reader.next = [](void* c) -> int {
            text_source& s = *static_cast<text_source*>(c);
            return s.at < s.text.size() ? uint8_t(s.text[s.at++]) : -1;
        };
        reader.context = this;
    }
};

}  // namespace

// ---- the reader ---------------------------------------------------------------------------------

TEST(tutorial_script, RecordFormatsAreIntegerFieldsOnly) {
    record_format f;
    for (const char* good : {"%d %d %d %d %d", "%ld,%x,%d,%d,%d", "%i %i %i %i %i\n", "%*c%d %d %d %d %d",
                             "%5d%hd%u%o%X", "%d %*s %d %d %d %d", "%d%%%d %d %d %d"})
        EXPECT_TRUE(compile_record_format(good, &f)) << good;
    for (const char* bad : {"%d %d %d %d", "%d %d %d %d %d %d", "%s %d %d %d %d", "%n%d%d%d%d%d",
                            "%d %d %d %d %f", "", "%c%d%d%d%d%d", "%d %d %d %d %", "%99999d %d %d %d %d"}) {
        EXPECT_FALSE(compile_record_format(bad, &f)) << bad;
        EXPECT_EQ(f.count, 0);
    }
    EXPECT_FALSE(compile_record_format(nullptr, &f));
    EXPECT_EQ(default_record_format().count, 9);
}

TEST(tutorial_script, RecordsAndTheirLines) {
    text_source s(
        "500 16384 0 0 0 0,0,200, Hello there  \r\n"
        "  100\t2 -10 20 0\n"
        "99999999999 -99999999999 +7 0 1\n"
        "12 ab 1 2 3\n");
    tutorial_record r;
    const record_format& f = default_record_format();
    ASSERT_EQ(read_tutorial_record(s.reader, f, &r), 1);
    EXPECT_EQ(r.delay, 500);
    EXPECT_EQ(r.type, TUTORIAL_CAPTION);
    char line[TUTORIAL_LINE_MAX + 1];
    ASSERT_EQ(read_script_line(s.reader, line, sizeof line), 1);
    EXPECT_STREQ(line, " 0,0,200, Hello there  \r\n");
    trim_line(line);
    EXPECT_STREQ(line, " 0,0,200, Hello there");
    ASSERT_EQ(read_tutorial_record(s.reader, f, &r), 1);
    EXPECT_EQ(r.delay, 100);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.x, -10);
    EXPECT_EQ(r.y, 20);
    // Numbers beyond the 32-bit range saturate.
    ASSERT_EQ(read_tutorial_record(s.reader, f, &r), 1);
    EXPECT_EQ(r.delay, INT32_MAX);
    EXPECT_EQ(r.type, INT32_MIN);
    EXPECT_EQ(r.x, 7);
    // A record that does not match, and the end of the file.
    EXPECT_EQ(read_tutorial_record(s.reader, f, &r), 0);
    text_source empty("  \r\n");
    EXPECT_EQ(read_tutorial_record(empty.reader, f, &r), 0);
    EXPECT_EQ(read_script_line(empty.reader, line, sizeof line), 0);

    // Another layout: hex type with its prefix, commas, a dropped field.
    record_format g;
    ASSERT_TRUE(compile_record_format("%d,%x,%i,%d,%d;%*d", &g));
    text_source h("10,0x4000,0x1F,-3,4;99 text\n");
    ASSERT_EQ(read_tutorial_record(h.reader, g, &r), 1);
    EXPECT_EQ(r.type, 0x4000);
    EXPECT_EQ(r.x, 31);
    EXPECT_EQ(r.y, -3);
    ASSERT_EQ(read_script_line(h.reader, line, sizeof line), 1);
    EXPECT_STREQ(line, " text\n");

    // A caption line longer than the buffer: the rest of it is passed over.
    text_source longer("1 16384 0 0 0 " + std::string(3000, 'x') + "\n2 1 0 0 65\n");
    ASSERT_EQ(read_tutorial_record(longer.reader, f, &r), 1);
    ASSERT_EQ(read_script_line(longer.reader, line, sizeof line), 1);
    EXPECT_EQ(std::strlen(line), size_t(TUTORIAL_LINE_MAX));
    ASSERT_EQ(read_tutorial_record(longer.reader, f, &r), 1);
    EXPECT_EQ(r.code, 65);
}

TEST(tutorial_script, TrimmedLinesAndCaptionPlaces) {
    struct trim_case {
        const char *in, *out;
    };
    for (const trim_case& c : {trim_case{"abc  \r\n", "abc"}, trim_case{"a b\t \n rest", "a b"}, trim_case{"", ""},
                               trim_case{"   ", ""}, trim_case{"\r\nx", ""}}) {
        char text[32];
        std::strcpy(text, c.in);
        trim_line(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
    struct place_case {
        const char* text;
        int ok, x, y, w;
        const char* body;
    };
    const place_case places[] = {
        {"0,0,200, Hello", 1, 0, 0, 200, "Hello"},
        {"-10,-20,100,xText", 1, -10, -20, 100, "Text"},
        {" 3 , 4 ,5,  two", 1, 3, 4, 5, " two"},
        {"5,6,7,", 1, 5, 6, 7, ""},
        {"a,b,c,dtext", 1, 0, 0, 0, "text"},
        {"99999999999,0,0, x", 1, INT32_MAX, 0, 0, "x"},
        {"1,2", 0, 0, 0, 0, ""},
        {"no commas", 0, 0, 0, 0, ""},
    };
    for (const place_case& p : places) {
        caption_place c;
        EXPECT_EQ(parse_caption(p.text, &c), p.ok) << p.text;
        EXPECT_EQ(c.x, p.x) << p.text;
        EXPECT_EQ(c.y, p.y) << p.text;
        EXPECT_EQ(c.width, p.w) << p.text;
        EXPECT_STREQ(c.text, p.body) << p.text;
    }
}

// ---- playing ----------------------------------------------------------------------------------

namespace {

using namespace tw;

// The test world with a SAVEDATA folder, the restart image written, the
// stand-in text file (the record format, the help captions) and fonts for
// the captions and the "Click".
struct tutorial_world : responses_world {
    tutorial_world() {
        std::filesystem::create_directory("SAVES");
        std::strcpy(save_data_path, "SAVES");
        set_data_path(DATA_SAV_IN, save_data_path);
        set_data_path(DATA_SAV_OUT, save_data_path);
        for (int n : {CAPTION_FONT, CAPTION_FONT + 100}) {
            char name[32];
            std::snprintf(name, sizeof name, "TVEIL%03d.FNT", n);
            EXPECT_TRUE(write_fnt_file(name, builtin_fnt_font(1, LINE, 0, false)));
        }
        close_text_file();
        EXPECT_TRUE(write_text_file("TVEILSTR.DAT", standin_text_contents()));
        open_text_file();
        alloc_undo();
        EXPECT_EQ(save_game(SAVE_RESTART), 0);
        install_tutorial_hook();
    }
    ~tutorial_world() override {
        free_undo();
        dos_test_disk_space(-1);
        set_input_hook(nullptr, nullptr, 0, 0);
    }
    static void press(int key) { bios_key_push(uint8_t(key < 256 ? key : 0), uint8_t(key < 256 ? 0 : key - 256)); }
    static void write_script(const std::vector<tutorial_line>& lines) {
        write_file("TVEIL000.HLP", build_tutorial_script(lines));
    }
    // Starts the tutorial; the restart code it jumped with (-1: none).
    static int start() {
        try {
            start_tutorial(TUTORIAL_SCRIPT, 1);
        } catch (const restart_jump& j) {
            return j.code;
        }
        return -1;
    }
    // Polls the hook with `mask` as a waiting loop does, until it delivers
    // an event (its type), it jumps (-code) or `ms` pass (0).
    static int next(int mask, input_event* ev, uint32_t ms = 5000) {
        const uint32_t start_time = get_time();
        try {
            while (get_time() - start_time < ms) {
                if (tutorial_next_event(mask, ev)) return ev->type;
                delay(10);
            }
        } catch (const restart_jump& j) {
            return -j.code;
        }
        return 0;
    }
};

}  // namespace

TEST_F(tutorial_world, TheTutorialReplaysItsRecordsAndBringsThePutAsideGameBack) {
    write_script({
        {100, EV_MOVE, 40, 60, 0},
        {100, EV_PRESS, 320, 240, 1},
        {100, EV_UP, 320, 240, 0},
        {100, EV_KEY, 0, 0, 'A'},
        {100, EV_MOVE, 5, 5, 0},     // no button: the button-up a wait for it asks for
        {100, EV_KEY, 0, 0, 'B'},    // not what the wait asks for: taken and dropped
        {100, EV_VOICE, 0, 0, 1313},
        {100, TUTORIAL_CAPTION, 0, 0, 0, "0,0,100, Hello"},
        {100, TUTORIAL_END},
    });
    // The player's game: in the yard, with the key.
    current_room = YARD;
    move_obj(KEY, player, 0);
    ASSERT_EQ(start(), RESTART_RESTART);
    EXPECT_EQ(tutorial_mode, 1);
    EXPECT_EQ(tutorial_playing(), 1);
    EXPECT_TRUE(std::filesystem::exists("SAVES/HELP.DAT"));
    // The tutorial plays the game from its start.
    EXPECT_EQ(current_room, HALL);
    EXPECT_EQ(obj_loc(KEY), BAG);

    input_event ev{};
    EXPECT_EQ(next(EV_ALL, &ev), EV_MOVE);
    EXPECT_EQ(pointer_x, 40);
    EXPECT_EQ(pointer_y, 60);
    // Nothing comes before its time: the record's delay is the wait after it.
    EXPECT_EQ(next(EV_ALL, &ev, 50), 0);
    EXPECT_EQ(next(EV_ALL, &ev), EV_PRESS);
    EXPECT_EQ(ev.x, 320);
    EXPECT_EQ(ev.code, 1);
    EXPECT_EQ(next(EV_ALL, &ev), EV_UP);
    EXPECT_EQ(next(EV_ALL, &ev), EV_KEY);
    EXPECT_EQ(ev.code, 'A');
    EXPECT_EQ(next(EV_UP, &ev), EV_UP);
    EXPECT_EQ(ev.x, 5);
    // The key is taken by the wait for the buttons, then the voice.
    EXPECT_EQ(next(EV_UP, &ev, 150), 0);
    EXPECT_EQ(next(EV_ALL, &ev), EV_VOICE);
    EXPECT_EQ(ev.code, 1313);
    // The caption is shown while the hook is polled; then the end record
    // restores the put-aside game.
    EXPECT_EQ(next(EV_ALL, &ev, 20000), -RESTART_RESTORE);
    EXPECT_NE(out().find("Hello"), std::string::npos);
    EXPECT_EQ(tutorial_mode, 0);
    EXPECT_EQ(tutorial_file, 0);
    EXPECT_EQ(current_room, YARD);
    EXPECT_EQ(obj_loc(KEY), player);
}

TEST(tutorial_clock, LongStretchesCountAsShortPauses) {
    tutorial_elapsed = 0;
    tutorial_last_clock = 1000;
    EXPECT_EQ(tutorial_clock_at(1010), 10u);
    EXPECT_EQ(tutorial_clock_at(1260), 260u);
    EXPECT_EQ(tutorial_clock_at(1511), 310u);    // 251 ms: a pause of 50
    EXPECT_EQ(tutorial_clock_at(5511), 360u);    // a long load: 50 as well
    EXPECT_EQ(tutorial_clock_at(5511), 360u);
    EXPECT_EQ(tutorial_last_clock, 5511u);
}

TEST_F(tutorial_world, KeysDuringPlayback) {
    write_script({{100, EV_KEY, 0, 0, 'Z'}, {100, EV_KEY, 0, 0, 'Y'}, {5000, EV_KEY, 0, 0, 'X'}});
    ASSERT_EQ(start(), RESTART_RESTART);
    input_event ev{};
    // Any key but Esc and Ctrl-C is taken and has no effect.
    press('q');
    EXPECT_EQ(next(EV_ALL, &ev), EV_KEY);
    EXPECT_EQ(ev.code, 'Z');
    EXPECT_FALSE(key_pending());
    EXPECT_EQ(tutorial_mode, 1);
    // Esc ends the tutorial with its caption, and the put-aside game comes back.
    press(KEY_ESC);
    EXPECT_EQ(next(EV_ALL, &ev), -RESTART_RESTORE);
    EXPECT_NE(out().find("[02:0003]"), std::string::npos);
    EXPECT_EQ(tutorial_mode, 0);

    ASSERT_EQ(start(), RESTART_RESTART);
    press(KEY_BREAK);
    EXPECT_EQ(next(EV_ALL, &ev), -RESTART_RESTORE);
    EXPECT_EQ(tutorial_mode, 0);
}

TEST_F(tutorial_world, In320x200TheRecordedPlacesAreConverted) {
    write_script({{100, EV_MOVE, 640, 480, 0}, {100, EV_PRESS, 101, 100, 1}, {100, TUTORIAL_END}});
    ASSERT_EQ(start(), RESTART_RESTART);
    graphics_mode(MODE_320X200);
    input_event ev{};
    EXPECT_EQ(next(EV_ALL, &ev), EV_MOVE);
    EXPECT_EQ(ev.x, 320);
    EXPECT_EQ(ev.y, 200);
    EXPECT_EQ(next(EV_ALL, &ev), EV_PRESS);
    EXPECT_EQ(ev.x, 50);
    EXPECT_EQ(ev.y, 41);
    // The put-aside game comes back on the 640 x 480 screen.
    EXPECT_EQ(next(EV_ALL, &ev), -RESTART_RESTORE);
    EXPECT_EQ(screen_mode, MODE_640X480);
}

TEST_F(tutorial_world, PressesFarOffTheScreenFlashTheirClickAtItsEdge) {
    // Records' numbers saturate at the 32-bit range; the "Click" beside such
    // a press is placed without overflowing and taken away again.
    write_script({{100, EV_PRESS, INT32_MAX, INT32_MIN, 1},
                  {100, EV_PRESS, INT32_MIN, INT32_MAX, 1},
                  {100, TUTORIAL_END}});
    ASSERT_EQ(start(), RESTART_RESTART);
    std::vector<uint8_t> before(video_memory(), video_memory() + 640 * 480);
    input_event ev{};
    EXPECT_EQ(next(EV_ALL, &ev), EV_PRESS);
    EXPECT_EQ(next(EV_ALL, &ev), EV_PRESS);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), video_memory()));
    EXPECT_EQ(next(EV_ALL, &ev), -RESTART_RESTORE);
}

TEST_F(tutorial_world, TheEndOfTheScriptOrABrokenRecordEndsTheTutorial) {
    for (const char* script : {"100 1 0 0 65\r\n", "100 1 0 0 65\r\n12 abc 0 0 0\r\n"}) {
        write_file("TVEIL000.HLP", script);
        ASSERT_EQ(start(), RESTART_RESTART);
        input_event ev{};
        EXPECT_EQ(next(EV_ALL, &ev), EV_KEY);
        EXPECT_EQ(next(EV_ALL, &ev), -RESTART_RESTORE) << script;
        EXPECT_EQ(tutorial_mode, 0);
        EXPECT_EQ(tutorial_file, 0);
    }
}

TEST_F(tutorial_world, AMissingScriptLeavesTheGameGoing) {
    current_room = YARD;
    EXPECT_EQ(start(), -1);
    EXPECT_EQ(tutorial_mode, 0);
    EXPECT_NE(out().find("[02:0000]"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("SAVES/HELP.DAT"));
    EXPECT_EQ(current_room, YARD);
}

TEST_F(tutorial_world, APutAsideGameThatCannotBeWrittenKeepsTheTutorialFromStarting) {
    write_script({{100, TUTORIAL_END}});
    current_room = YARD;
    dos_test_disk_space(1000);
    press(KEY_ENTER);   // closes the Write error's box
    EXPECT_EQ(start(), -1);
    EXPECT_EQ(tutorial_mode, 0);
    EXPECT_EQ(tutorial_file, 0);
    EXPECT_EQ(current_room, YARD);
    EXPECT_FALSE(std::filesystem::exists("SAVES/HELP.DAT"));
}

TEST_F(tutorial_world, ADamagedPutAsideGameIsRefusedAndTheGameGoesOn) {
    write_script({{100, EV_KEY, 0, 0, 'A'}, {100, TUTORIAL_END}});
    current_room = YARD;
    ASSERT_EQ(start(), RESTART_RESTART);
    write_file("SAVES/HELP.DAT", std::string(100, 'x'));
    host_headless_set_script_text("wait 1500\nkey Enter\n");   // closes the Read error's box
    input_event ev{};
    EXPECT_EQ(next(EV_ALL, &ev), EV_KEY);
    current_room = CELLAR;   // where the tutorial's game went
    EXPECT_EQ(next(EV_ALL, &ev, 1000), 0);
    EXPECT_EQ(tutorial_mode, 0);
    EXPECT_EQ(current_room, CELLAR);
    EXPECT_EQ(tutorial_playing(), 0);
}

// ---- captions and the help menu ---------------------------------------------------------------

TEST_F(tutorial_world, CaptionsWaitForTimeAKeyOrAButton) {
    // A caption that shows its time and goes: the screen is as it was.
    std::vector<uint8_t> before(video_memory(), video_memory() + 640 * 480);
    const uint32_t start_time = get_time();
    EXPECT_EQ(show_caption("-10,-10,80, A caption of some length"), 0);
    EXPECT_GE(get_time() - start_time, CAPTION_BASE_MS + 25 * CAPTION_MS_PER_CHARACTER);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), video_memory()));
    EXPECT_NE(out().find("A caption of some length"), std::string::npos);

    // A pending key: nothing is shown.
    press('x');
    EXPECT_EQ(show_caption("0,0,80, Not shown"), 1);
    EXPECT_EQ(out().find("Not shown"), std::string::npos);
    EXPECT_EQ(get_key(), 'x');

    // A key while it shows ends it; Esc stays for whoever reads next.
    for (int key : {int('k'), int(KEY_ESC)}) {
        host_headless_set_script_text(key == KEY_ESC ? "wait 200\nkey Esc\n" : "wait 200\nkey k\n");
        EXPECT_EQ(show_caption("0,0,80, Cut short"), 1);
        EXPECT_EQ(key_pending() ? get_key() : 0, key == KEY_ESC ? KEY_ESC : 0);
    }
    // Without its three commas the caption is an error text.
    EXPECT_EQ(show_caption("no place"), 0);
    EXPECT_NE(out().find("[02:0002]"), std::string::npos);
}

TEST_F(tutorial_world, TheHelpMenusItems) {
    // A key pending when an item's captions begin skips them all.
    press('w');
    press('x');
    press(KEY_ESC);
    help_menu();
    EXPECT_EQ(out().find("[02:0008]"), std::string::npos);
    EXPECT_FALSE(key_pending());
    // Keyboard shortcuts: its four captions one after the other (Esc comes
    // once they have had their time).
    press('k');
    host_headless_set_script_text("wait 20000\nkey Esc\n");
    help_menu();
    const std::string shown = out();
    for (const char* id : {"[02:000A]", "[02:000B]", "[02:000C]", "[02:000D]"})
        EXPECT_NE(shown.find(id), std::string::npos) << id;
    EXPECT_EQ(shown.find("[02:000E]"), std::string::npos);
    // The tutorial's item starts it.
    write_script({{100, TUTORIAL_END}});
    press('o');
    try {
        help_menu();
        ADD_FAILURE() << "the tutorial did not start";
    } catch (const restart_jump& j) {
        EXPECT_EQ(j.code, RESTART_RESTART);
    }
    EXPECT_EQ(tutorial_mode, 1);
}
