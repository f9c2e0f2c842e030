// Display start-up with and without "XMOUSE" and "NOCYCLE".
#include "system/graphics/display.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mouse.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/anim/anim.h"
#include "system/base/config.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/text/font.h"
#include "system/base/memmgr.h"
#include "system/graphics/palcycle.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"
#include "tools/font_writer.h"

namespace {

// The constructor makes the temporary folder the current one, so the font and CORVAN.INI can be
// written and read by bare name. The destructor's body runs before the members are destroyed, so
// the process has already left the folder when dir goes.
struct display_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = std::filesystem::current_path().string();
    display_fixture() {
        std::filesystem::current_path(dir.path);
        video_platform_start();
        mouse_platform_start();
        init_memory();
        set_file_prefix("TVEIL");
        EXPECT_TRUE(write_fnt_file("TVEIL100.FNT", builtin_fnt_font(2, 16, 0, false)));
    }
    ~display_fixture() override { std::filesystem::current_path(old_cwd); }
    // The configuration file's text and the command-line words.
    void configure(const std::string& ini, std::vector<const char*> args) {
        // The bare name lands in dir because the constructor changed the current folder. The file
        // has to exist before read_config looks for it there.
        write_file("CORVAN.INI", ini);
        // Index 0 holds the program's name, as in a real argv, so the words under test start at
        // index 1.
        args.insert(args.begin(), "tveil");
        read_config(int(args.size()), args.data(), "C:\\TVEIL\\");
    }
};

// handler and cycling are the expected results, 1 or 0. Each is compared both with the "wanted"
// flag and with the state init_video leaves behind.
struct setting {
    const char* what;
    const char* ini;
    std::vector<const char*> args;
    int handler, cycling;
};

// A key counts by being present: in the last row XMOUSE 0 and NOCYCLE=0 still switch both features
// off.
const setting settings[] = {
    {"neither key", "GAMEDATA DATA\r\n", {}, 1, 1},
    {"XMOUSE on the command line", "GAMEDATA DATA\r\n", {"xmouse"}, 0, 1},
    {"NOCYCLE in the file", "NOCYCLE\r\n", {}, 1, 0},
    {"both, with values that are not read", "XMOUSE 0\r\nNOCYCLE=0\r\n", {}, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of setting.
// Failures then show the row's description instead of its raw bytes.
void PrintTo(const setting& s, std::ostream* os) { *os << s.what; }

struct start_up : display_fixture, ::testing::WithParamInterface<setting> {};

TEST_P(start_up, StepsFollowTheTwoKeys) {
    const setting& s = GetParam();
    configure(s.ini, s.args);
    init_video();
    EXPECT_EQ(pointer_handler_wanted, s.handler);
    EXPECT_EQ(palette_cycling_wanted, s.cycling);
    EXPECT_EQ(handler_installed, s.handler);
    // A timer number below 0 means that none is registered. Comparing two truth values checks both
    // directions: the tick exists with the handler and is absent without it.
    EXPECT_EQ(cursor_timer >= 0, s.handler == 1) << "the 60 Hz cursor tick";
    EXPECT_EQ(cycle_timer >= 0, s.cycling == 1) << "the palette-cycling timer";
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(current_window, -1);
    EXPECT_EQ(current_font()->number, 0);
    EXPECT_EQ(em_width, 12);
    EXPECT_EQ(anim_count, 0);
    EXPECT_EQ(pic_file_number, -1);
    set_mouse_pos(639, 479);
    EXPECT_EQ(pointer_x, 639) << "the mouse started after the mode: its range is the 640 x 480 one";
    EXPECT_EQ(pointer_y, 479);
}

INSTANTIATE_TEST_SUITE_P(settings, start_up, ::testing::ValuesIn(settings));

TEST_F(display_fixture, WithXmouseTheCursorMovesOnlyWhenThePointerIsRead) {
    configure("GAMEDATA DATA\r\n", {"XMOUSE"});
    init_video();
    set_mouse_pos(320, 240);
    show_cursor(1);
    mouse_host_report(100, 100, 0);
    // At 60 Hz a tick would fall due about six times in 100 ms, so an unmoved cursor shows that
    // there is no tick and not that the wait was too short.
    delay(100);
    EXPECT_EQ(cursor_x, 320) << "no interrupt-time tick moves it";
    int x, y;
    // This read is what brings the drawn cursor to the reported position.
    get_mouse(&x, &y);
    EXPECT_EQ(cursor_x, 100);
}

TEST_F(display_fixture, WithTheHandlerTheTickMovesTheCursor) {
    configure("GAMEDATA DATA\r\n", {});
    init_video();
    set_mouse_pos(320, 240);
    show_cursor(1);
    mouse_host_report(100, 100, 0);
    delay(100);
    EXPECT_EQ(cursor_x, 100);
}

}  // namespace
