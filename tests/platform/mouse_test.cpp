// The mouse driver: reset and presence, positions in the driver's space (x
// doubled in mode 13h), ranges, press counts, motion counters and the event
// handler called from the poll point that took the host's report.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "platform/core.h"
#include "platform/dpmi.h"
#include "platform/video.h"
#include "support/test_support.h"

namespace {

struct mouse_driver : ::testing::Test {
    platform_fixture plat;
    mouse_driver() {
        video_platform_start();
        mouse_platform_start();
    }
    rm_regs call(uint16_t ax, uint16_t bx = 0, int cx = 0, int dx = 0, uint32_t edx = 0) {
        rm_regs r = {};
        r.eax = ax;
        r.ebx = bx;
        r.ecx = uint16_t(cx);
        r.edx = edx ? edx : uint16_t(dx);
        dpmi_real_int(MOUSE_INT, &r);
        return r;
    }
    void set_mode(uint16_t ax) {
        rm_regs r = {};
        r.eax = ax;
        r.ebx = VBE_MODE_101H;
        dpmi_real_int(VIDEO_BIOS_INT, &r);
    }
    int x() { return int16_t(call(MOUSE_GET_POSITION).ecx); }
    int y() { return int16_t(call(MOUSE_GET_POSITION).edx); }
};

struct handler_call {
    uint16_t events, buttons, x, y;
    bool at_interrupt_time;
};
std::vector<handler_call> calls;
void record(const rm_regs& r) {
    calls.push_back({uint16_t(r.eax), uint16_t(r.ebx), uint16_t(r.ecx), uint16_t(r.edx), plat_in_interrupt()});
}

}  // namespace

TEST_F(mouse_driver, ResetReportsTwoButtonsAndCentres) {
    set_mode(BIOS_MODE_13H);
    rm_regs r = call(MOUSE_RESET);
    EXPECT_EQ(uint16_t(r.eax), MOUSE_PRESENT);
    EXPECT_EQ(uint16_t(r.ebx), 2);
    EXPECT_EQ(x(), 320);
    EXPECT_EQ(y(), 100);
    set_mode(VBE_SET_MODE);
    call(MOUSE_RESET);
    EXPECT_EQ(y(), 240);
}

TEST_F(mouse_driver, WithoutADriverResetAnswersNothing) {
    mouse_test_no_driver(true);
    EXPECT_EQ(uint16_t(call(MOUSE_RESET).eax), 0);
}

TEST_F(mouse_driver, XIsDoubledIn320x200) {
    set_mode(BIOS_MODE_13H);
    call(MOUSE_RESET);
    mouse_host_report(100, 50, 0);
    EXPECT_EQ(x(), 200) << "the host's pixel 100 is the driver's 200";
    EXPECT_EQ(y(), 50);
    mouse_host_report(319, 199, 0);
    EXPECT_EQ(x(), 638);
    set_mode(VBE_SET_MODE);
    mouse_host_report(100, 50, 0);
    EXPECT_EQ(x(), 100) << "640 x 480: the screen's own pixels";
}

TEST_F(mouse_driver, RangesClampThePosition) {
    set_mode(VBE_SET_MODE);
    call(MOUSE_RESET);
    call(MOUSE_X_RANGE, 0, 300, 100);  // reversed: taken as 100..300
    call(MOUSE_Y_RANGE, 0, 10, 20);
    mouse_host_report(5, 400, 0);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(y(), 20);
    call(MOUSE_SET_POSITION, 0, 600, 15);
    EXPECT_EQ(x(), 300);
    EXPECT_EQ(y(), 15);
}

TEST_F(mouse_driver, PressCountsAndMotionCountersClearWhenRead) {
    set_mode(VBE_SET_MODE);
    call(MOUSE_RESET);
    mouse_host_report(10, 10, 0);
    call(MOUSE_MOTION);   // the travel from the centre
    mouse_host_report(10, 10, 1);
    mouse_host_report(10, 10, 0);
    mouse_host_report(30, 40, 3);  // both buttons at once
    rm_regs r = call(MOUSE_PRESS_COUNT, 0);
    EXPECT_EQ(uint16_t(r.eax), 3) << "buttons now";
    EXPECT_EQ(uint16_t(r.ebx), 2);
    EXPECT_EQ(uint16_t(r.ecx), 30) << "position of the last press";
    EXPECT_EQ(uint16_t(r.edx), 40);
    EXPECT_EQ(uint16_t(call(MOUSE_PRESS_COUNT, 0).ebx), 0);
    EXPECT_EQ(uint16_t(call(MOUSE_PRESS_COUNT, 1).ebx), 1);
    r = call(MOUSE_MOTION);
    EXPECT_EQ(int16_t(r.ecx), 20);
    EXPECT_EQ(int16_t(r.edx), 60) << "16 mickeys per 8 pixels down";
    r = call(MOUSE_MOTION);
    EXPECT_EQ(r.ecx & 0xFFFF, 0u);
    EXPECT_EQ(r.edx & 0xFFFF, 0u);
}

// The pointer stands where the driver put it until the host's first report,
// so that report counts its travel from there.
TEST_F(mouse_driver, TheFirstHostReportCountsTheTravelFromTheDriversPosition) {
    struct first_report {
        uint16_t mode;
        int x, y;
        int mickeys_x, mickeys_y;
    } cases[] = {
        {VBE_SET_MODE, 320, 240, 0, 0},        // arriving at the centre is no movement
        {VBE_SET_MODE, 10, 250, -310, 20},
        {BIOS_MODE_13H, 100, 100, -120, 0},   // centre 320,100 in the driver's space
    };
    for (const first_report& c : cases) {
        mouse_platform_start();
        set_mode(c.mode);
        call(MOUSE_RESET);
        mouse_host_report(c.x, c.y, 0);
        rm_regs r = call(MOUSE_MOTION);
        EXPECT_EQ(int16_t(r.ecx), c.mickeys_x) << c.x << "," << c.y;
        EXPECT_EQ(int16_t(r.edx), c.mickeys_y) << c.x << "," << c.y;
        mouse_host_report(c.x + 1, c.y, 0);
        EXPECT_EQ(int16_t(call(MOUSE_MOTION).ecx), c.mode == BIOS_MODE_13H ? 2 : 1) << "later reports: from the last one";
    }
}

// The headless host's script drives the pointer; the handler installed with
// mask 1 hears only movements, from inside the poll point.
TEST_F(mouse_driver, MovementHandlerRunsAtInterruptTime) {
    calls.clear();
    set_mode(BIOS_MODE_13H);
    call(MOUSE_RESET);
    call(MOUSE_SET_HANDLER, 0, MOUSE_EV_MOVE, 0, mouse_handler_ref(record));
    host_headless_set_script_text("move 10 20\npress 10 20 right\nmove 11 20\n");
    for (int i = 0; i < 10; ++i) plat_poll(POLL_IDLE | POLL_INPUT);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x, 20);
    EXPECT_EQ(calls[0].y, 20);
    EXPECT_EQ(calls[0].events, MOUSE_EV_MOVE);
    EXPECT_TRUE(calls[0].at_interrupt_time);
    EXPECT_EQ(calls[1].x, 22);
    EXPECT_EQ(calls[1].buttons, 2);
    // A reset removes the handler.
    call(MOUSE_RESET);
    mouse_host_report(50, 50, 0);
    EXPECT_EQ(calls.size(), 2u);
}
