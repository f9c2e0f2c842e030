// The text box (its place, what ends it, what plays while it waits, what it
// leaves behind), the yes/no question, the orderly end and the blanking of
// the text window.
#include "engine/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/defaults.h"
#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/responses_fixture.h"
#include "engine/test_audio.h"
#include "system/sound/audio.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/base/files.h"
#include "system/text/font.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/sound/voice.h"

namespace {

struct rect {
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    bool operator==(const rect&) const = default;
};

// The pixels of the room view's rows that differ from the test screen's
// background (the pointer is parked below them).
rect changed_area() {
    rect r;
    for (int y = 0; y < 309; ++y)
        for (int x = 0; x < 640; ++x)
            if (text_fixture::screen_pixel(x, y) != SCREEN_BACK) {
                r.x1 = std::min(r.x1, x), r.y1 = std::min(r.y1, y);
                r.x2 = std::max(r.x2, x), r.y2 = std::max(r.y2, y);
            }
    return r;
}

// A scripted input source: the events in order, each given only to a
// caller whose mask takes it.
std::vector<input_event> script;
size_t script_next = 0;
int script_source(int mask, input_event* ev) {
    if (script_next >= script.size() || !(script[script_next].type & mask)) return 0;
    *ev = script[script_next++];
    return 1;
}

struct dialogs : responses_world {
    dialogs() {
        set_window_corner_source([](int w, int* x, int* y) {
            window_position(w, x, y);
            return window_open(w) != 0;
        });
        script.clear();
        script_next = 0;
        set_mouse_pos(639, 479);
    }
    ~dialogs() override {
        set_input_hook(nullptr, nullptr, 0, 0);
        set_window_corner_source(nullptr);
    }
    static void play_script(std::vector<input_event> events) {
        script = std::move(events);
        script_next = 0;
        set_input_hook([] { return 1; }, script_source, 0, 0);
    }
};

rect seen_in_box;
std::vector<int> box_corners;   // the text area's four corner pixels
std::string text_while_open;

}  // namespace

TEST_F(dialogs, TheBoxSitsInTheRoomViewAndNeverGrowsOverTheTextWindow) {
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "line\n";
    const struct {
        std::string text;
        rect box;
    } cases[] = {
        // one line: 15 pixels high, top (301 - 15) / 2 + 4 = 147
        {"Hello there.", {115, 147 - 9, 615, 162 + 9}},
        // far taller than 273 pixels: the box runs from y 9 to y 300
        {tall, {115, 9, 615, 300}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> before(video_memory(), video_memory() + 640 * 309);
        set_idle_hook([] {
            seen_in_box = changed_area();
            const int x1 = seen_in_box.x1 + 10, y1 = seen_in_box.y1 + 9;
            const int x2 = seen_in_box.x2 - 10, y2 = seen_in_box.y2 - 9;
            box_corners = {text_fixture::screen_pixel(x1, y1), text_fixture::screen_pixel(x2, y1),
                           text_fixture::screen_pixel(x1, y2), text_fixture::screen_pixel(x2, y2)};
            text_fixture::key('x');
        });
        int old_tab = tab_width;
        text_box(c.text.c_str());
        set_idle_hook(nullptr);
        EXPECT_EQ(seen_in_box, c.box) << c.text.size();
        // The text area is filled to its edges, not only inside its margins.
        EXPECT_EQ(box_corners, std::vector<int>(4, 21)) << c.text.size();
        EXPECT_EQ(std::memcmp(before.data(), video_memory(), before.size()), 0) << "the screen under it is back";
        EXPECT_EQ(current_window, 2) << "the text window is current again";
        EXPECT_EQ(tab_width, old_tab);
        EXPECT_EQ(origin_x, 102);
        EXPECT_EQ(origin_y, 9) << "the origin is the room view's";
    }
    const std::string printed = out();
    EXPECT_EQ(printed.rfind("Hello there.", 0), 0u) << printed;
}

TEST_F(dialogs, AKeyEndsTheBoxAndAClickOnlyOnceItsButtonIsUp) {
    play_script({{EV_KEY, 0, 0, 'a'}, {EV_KEY, 0, 0, 'b'}});
    text_box("Press a key.");
    EXPECT_EQ(script_next, 1u);

    play_script({{EV_MOVE, 300, 150, 0}, {EV_PRESS, 300, 150, 1}, {EV_UP, 300, 150, 0}, {EV_KEY, 0, 0, 'k'}});
    text_box("Click.");
    EXPECT_EQ(script_next, 3u) << "the release was taken inside; the key is left for the main screen";
}

TEST_F(dialogs, QueuedEventsAreTakenWhileTheBoxWaits) {
    post_event(EV_BUTTON, 8);   // a preset sentence's button: lost
    post_event(EV_EXECUTE, 0);
    play_script({{EV_KEY, 0, 0, 'a'}});
    text_box("Wait.");
    EXPECT_EQ(pending_events(), 0);
}

TEST_F(dialogs, MusicPostedBeforeTheBoxPlaysWhileItIsShown) {
    ASSERT_EQ(start_test_audio(2), -1) << platform.out << platform.err;
    set_data_path(DATA_FNT, nullptr);

    post_event(EV_MUSIC, 1);
    set_idle_hook([] {
        static int polls = 0;
        if (music_playing(1) || ++polls > 50) text_fixture::key('x');
    });
    text_box("Listen.");
    set_idle_hook(nullptr);
    EXPECT_EQ(music_playing(1), 1);
    stop_test_audio();
}

TEST_F(dialogs, YesNoAsksTheMenuDialog) {
    const struct {
        int key;
        int answer;
    } cases[] = {{'y', 1}, {'n', 0}, {27, 0}};
    for (const auto& c : cases) {
        key(char(c.key));
        EXPECT_EQ(yes_no("Really?"), c.answer) << c.key;
    }
    // "Quit?" declined goes on; accepted ends the program with 0.
    key('n');
    EXPECT_EQ(ask_quit(), 1);
    key('y');
    EXPECT_EQ(run_to_exit([] { ask_quit(); }), 0);
}

// The dialog's title sits 4 pixels below its top edge: the first row of the
// title's colour (15) inside the frame, as the dialog waits for its key.
int title_row = -1;
int dialog_top = 0;
int snapshot_then_escape(int mask, input_event* ev) {
    if (!(mask & EV_KEY)) return 0;
    for (int y = dialog_top + 1; y < dialog_top + 40 && title_row < 0; ++y)
        for (int x = 200; x < 440; ++x)
            if (text_fixture::screen_pixel(x, y) == 15) {
                title_row = y;
                break;
            }
    *ev = {EV_KEY, 0, 0, 27};
    return 1;
}

TEST_F(dialogs, TheMenuTitleSitsFourPixelsBelowTheTop) {
    dialog_top = (DIALOG_AREA_HEIGHT - (38 * 2 + 43)) / 2;   // two answers and a title
    title_row = -1;
    set_input_hook([] { return 1; }, snapshot_then_escape, 0, 0);
    EXPECT_EQ(yes_no("Really?"), 0);
    EXPECT_GE(title_row, dialog_top + 4);
    EXPECT_LT(title_row, dialog_top + 8) << "the glyphs' own top rows start at most 3 rows down";
}

TEST_F(dialogs, QuitGameClosesTheTextFileAndExitsWithZero) {
    ASSERT_NE(text_file, 0);
    EXPECT_EQ(run_to_exit([] { quit_game(); }), 0);
    EXPECT_EQ(text_file, 0);
}

TEST_F(dialogs, ClearTextWindowFillsExactlyItsRectangle) {
    clear_text_window();
    EXPECT_EQ(changed_area(), rect{}) << "nothing above the text window";
    for (int y : {309, 330, 355})
        for (int x : {102, 400, 629}) EXPECT_EQ(screen_pixel(x, y), 21) << x << "," << y;
    for (int y : {308, 356}) EXPECT_EQ(screen_pixel(400, y), SCREEN_BACK) << y;
    for (int x : {101, 630}) EXPECT_EQ(screen_pixel(x, 330), SCREEN_BACK) << x;
}

TEST_F(dialogs, InstallingPutsTheServicesInPlace) {
    install_dialog_handlers();
    EXPECT_EQ(restart_steps.clear_text_window, clear_text_window);
    restart_steps = restart_handlers{};
}
