// Input events: the queue, masks, device polling and the scripted-input hook.
#include "system/input/events.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "text_fixture.h"

namespace {

struct events_fixture : text_fixture {
    events_fixture() {
        init_mouse(0);
        clear_events();
        last_buttons = 0;
        input_event ev;
        get_event(EV_MOVE, &ev);   // forget the movement of the start-up
    }
    ~events_fixture() override { set_input_hook(nullptr, nullptr, 0, 0); }
    static input_event next(int mask) {
        input_event ev = {-1, -1, -1, -1};
        get_event(mask, &ev);
        return ev;
    }
};

TEST_F(events_fixture, QueuedEventsComeOutInOrderBeforeKeys) {
    key('k');
    post_event(EV_REDRAW, 1);
    post_event(EV_BUTTON, 2);
    input_event ev = next(EV_ALL);
    EXPECT_EQ(ev.type, EV_REDRAW);
    EXPECT_EQ(ev.code, 1);
    EXPECT_EQ(ev.x, 0);
    EXPECT_EQ(next(EV_ALL).type, EV_BUTTON);
    ev = next(EV_ALL);
    EXPECT_EQ(ev.type, EV_KEY);
    EXPECT_EQ(ev.code, 'k');
    EXPECT_EQ(next(EV_ALL).type, EV_UP);   // nothing else: no button is down
}

TEST_F(events_fixture, AKeyMaskNeverTakesQueuedEvents) {
    post_event(EV_EXECUTE, 0);
    key('a');
    input_event ev = next(EV_KEY);
    EXPECT_EQ(ev.type, EV_KEY);
    EXPECT_EQ(next(EV_KEY).type, EV_NONE);
    EXPECT_EQ(pending_events(), 1);
}

// The end of a command drains only the voice and music events; the others
// wait for the main loop in their order.
TEST_F(events_fixture, AMaskTakesTheOldestMatchingRecordAndKeepsTheRest) {
    post_event(EV_BUTTON, 1);
    post_event(EV_VOICE, 2);
    post_event(EV_EXECUTE, 3);
    post_event(EV_MUSIC, 4);
    post_event(EV_REDRAW, 5);
    input_event ev = next(EV_MUSIC | EV_VOICE);
    EXPECT_EQ(ev.code, 2);
    EXPECT_EQ(next(EV_MUSIC | EV_VOICE).code, 4);
    EXPECT_EQ(next(EV_MUSIC | EV_VOICE).type, EV_NONE);
    EXPECT_EQ(next(EV_ALL).code, 1);
    EXPECT_EQ(next(EV_ALL).code, 3);
    EXPECT_EQ(next(EV_ALL).code, 5);
    EXPECT_EQ(pending_events(), 0);
}

TEST_F(events_fixture, AFullQueueRefusesTheEighthEventAndKeepsTheSeven) {
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(post_event(EV_REDRAW, i), 1);
    EXPECT_EQ(post_event(EV_REDRAW, 8), 0);
    EXPECT_NE(platform.err.find("[ERROR: Event queue overflow]"), std::string::npos);
    EXPECT_EQ(pending_events(), 7);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(next(EV_ALL).code, i);
    EXPECT_EQ(pending_events(), 0);
    EXPECT_EQ(post_event(EV_REDRAW, 9), 1);   // room again
    // A record of no type any mask takes is refused, so it cannot hold a place for good.
    EXPECT_EQ(post_event(0, 1), 0);
    EXPECT_EQ(post_event(0x1000, 1), 0);
    EXPECT_EQ(pending_events(), 1);
}

TEST_F(events_fixture, AHeldButtonGivesOnePressThenUpOnEveryCall) {
    mouse_host_report(50, 60, BUTTON_LEFT);
    input_event ev = next(EV_PRESS | EV_UP);
    EXPECT_EQ(ev.type, EV_PRESS);
    EXPECT_EQ(ev.code, BUTTON_LEFT);
    EXPECT_EQ(ev.x, 50);
    EXPECT_EQ(ev.y, 60);
    EXPECT_EQ(next(EV_PRESS | EV_UP).type, EV_NONE);
    mouse_host_report(50, 60, 0);
    EXPECT_EQ(next(EV_UP).type, EV_UP);
    EXPECT_EQ(next(EV_UP).type, EV_UP);
    mouse_host_report(70, 60, 0);
    ev = next(EV_MOVE);
    EXPECT_EQ(ev.type, EV_MOVE);
    EXPECT_EQ(ev.x, 70);
}

TEST_F(events_fixture, TheFirstPointerReportOfARunIsAMovement) {
    mouse_host_report(70, 60, 0);
    input_event ev = next(EV_MOVE);
    EXPECT_EQ(ev.type, EV_MOVE);
    EXPECT_EQ(ev.x, 70);
    EXPECT_EQ(ev.y, 60);
    EXPECT_EQ(next(EV_MOVE).type, EV_NONE);
}

// Each poll takes one pointer report, and a key check polls too: a movement
// must carry the position the pointer moved to, never the one from the
// report before.  With moves alone every move comes out; with keys asked
// for as well, moves taken by the key check's poll join the next movement.
TEST_F(events_fixture, EveryMovementCarriesThePositionItMovedTo) {
    for (int mask : {int(EV_MOVE), EV_KEY | EV_MOVE}) {
        SCOPED_TRACE(mask);
        host_headless_set_script_text("move 10 20\nmove 30 40\nmove 50 60\n");
        std::vector<std::pair<int, int>> seen;
        for (input_event ev = next(mask); ev.type == EV_MOVE; ev = next(mask)) {
            rm_regs r = {};
            r.eax = MOUSE_GET_POSITION;
            real_mode_int(MOUSE_INT, &r);   // the driver's position, no poll
            EXPECT_EQ(ev.x, int16_t(r.ecx));
            EXPECT_EQ(ev.y, int16_t(r.edx));
            seen.push_back({ev.x, ev.y});
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), std::make_pair(50, 60));
        if (mask == EV_MOVE) {
            EXPECT_EQ(seen.size(), 3u);
        }
    }
}

TEST_F(events_fixture, APressWhileAQueuedEventIsTakenIsLost) {
    post_event(EV_REDRAW, 0);
    mouse_host_report(10, 10, BUTTON_LEFT);
    EXPECT_EQ(next(EV_ALL).type, EV_REDRAW);
    EXPECT_EQ(next(EV_PRESS).type, EV_NONE);
}

int hook_active = 0;
int hook_calls = 0;
int scripted_test() { return hook_active; }
int scripted_source(int mask, input_event* ev) {
    ++hook_calls;
    if (!(mask & EV_PRESS)) return 0;
    *ev = {EV_PRESS, 1, 2, BUTTON_RIGHT};
    return 1;
}

TEST_F(events_fixture, TheInputHookReplacesTheDevices) {
    set_input_hook(scripted_test, scripted_source, 11, 22);
    EXPECT_EQ(input_hook_word1, 11);
    key('z');
    hook_active = 1;
    mouse_host_report(300, 200, BUTTON_LEFT);   // neither is looked at while the script runs
    input_event ev = next(EV_ALL);
    EXPECT_EQ(ev.type, EV_PRESS);
    EXPECT_EQ(ev.code, BUTTON_RIGHT);
    EXPECT_EQ(next(EV_KEY).type, EV_NONE);   // the script has nothing for keys
    EXPECT_EQ(key_pending(), 1);             // and the keyboard was not read
    EXPECT_EQ(hook_calls, 2);
    post_event(EV_VOICE, 7);                 // queued events still come first
    EXPECT_EQ(next(EV_ALL).type, EV_VOICE);
    EXPECT_EQ(last_buttons, 0);              // the mouse was not read
    hook_active = 0;
    EXPECT_EQ(next(EV_ALL).type, EV_KEY);    // inactive: the devices again
    EXPECT_EQ(last_buttons, BUTTON_LEFT);
    set_input_hook(nullptr, nullptr, 0, 0);
    EXPECT_EQ(input_hook_test, nullptr);
}

}  // namespace
