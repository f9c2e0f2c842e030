// The mouse and the software cursor.
#include "system/input/cursor.h"

#include <gtest/gtest.h>

#include "picture_fixture.h"
#include "platform/audio_lib.h"
#include "host/host.h"
#include "platform/dpmi.h"
#include "system/base/dosserv.h"

namespace {

// Every pixel of the shape is drawn in colour 15: where the cursor is drawn
// shows exactly.
constexpr cursor_shape solid_shape = {
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
     0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
     0xFFFF, 0xFFFF},
};

constexpr uint8_t BACK = 40;

struct cursor_fixture : picture_fixture {
    explicit cursor_fixture(int mode = MODE_640X480) : picture_fixture(mode) { fill_page(BACK, PAGE_SCREEN); }
    // A mouse with handler and tick, the solid shape at (x, y), shown.
    void start(int x, int y) {
        init_mouse(1);
        set_cursor_shape(&solid_shape, 0, 0);
        set_mouse_pos(x, y);
        show_cursor(1);
    }
    bool shown() const { return pointer_state & POINTER_SHOWN; }
    // The host moves the pointer: the driver's handler records it.
    static void host_move(int x, int y) { mouse_host_report(x, y, 0); }
};

struct cursor_low_fixture : cursor_fixture {
    cursor_low_fixture() : cursor_fixture(MODE_320X200) {}
};

TEST_F(cursor_fixture, NoDriverEndsTheProgramWith18) {
    mouse_test_no_driver(true);
    EXPECT_EQ(run_to_exit([] { init_mouse(1); }), 18);
    EXPECT_EQ(platform.out, "ERROR: No mouse driver found.\n");
    EXPECT_EQ(screen_mode, MODE_TEXT);
    EXPECT_EQ(pointer_state, 0);
}

TEST_F(cursor_fixture, WithoutAMouseEveryCallIsHarmless) {
    int x = 5, y = 5;
    EXPECT_EQ(get_mouse(&x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(show_cursor(1), 0);
    hide_cursor_push();
    hide_cursor_rect(0, 0, 10, 10);
    restore_cursor();
    EXPECT_EQ(screen_pixel(0, 0), BACK);
    EXPECT_EQ(wait_double_click(BUTTON_LEFT), 0);
}

TEST_F(cursor_fixture, ShowAndHideDrawAndRestoreTheScreen) {
    init_mouse(1);
    set_mouse_pos(100, 100);
    EXPECT_EQ(show_cursor(1), 0);
    // The built-in arrow, hotspot (1, 0): AND row 0 clears columns 1 and 2
    // (colour 0 at x 100, 101); XOR row 1 sets column 2 (colour 15).
    EXPECT_EQ(screen_pixel(99, 100), BACK);
    EXPECT_EQ(screen_pixel(100, 100), 0);
    EXPECT_EQ(screen_pixel(101, 101), 15);
    EXPECT_EQ(show_cursor(1), 1);
    EXPECT_EQ(hide_cursor(), 1);
    for (int y = 100; y < 116; ++y)
        for (int x = 99; x < 115; ++x) ASSERT_EQ(screen_pixel(x, y), BACK);
    EXPECT_EQ(hide_cursor(), 0);
}

TEST_F(cursor_fixture, NestedHidesShowOnlyAfterTheLastRestore) {
    start(100, 100);
    hide_cursor_push();
    hide_cursor_push();
    EXPECT_FALSE(shown());
    restore_cursor();
    EXPECT_FALSE(shown());
    EXPECT_EQ(screen_pixel(100, 100), BACK);
    restore_cursor();
    EXPECT_TRUE(shown());
    EXPECT_EQ(screen_pixel(100, 100), 15);
    EXPECT_EQ(cursor_depth, 0);
    // A rectangle hide nested in a push: the state under both comes back.
    hide_cursor_push();
    hide_cursor_rect(0, 0, 639, 479);
    restore_cursor();
    EXPECT_FALSE(shown());
    restore_cursor();
    EXPECT_TRUE(shown());
}

// The stack keeps at most 15 runs above the first; a state of the other
// parity at depth 15 is not recorded.
TEST_F(cursor_fixture, StackHoldsFifteenRuns) {
    start(100, 100);
    for (int k = 1; k <= 16; ++k) {
        if (k & 1) show_cursor(1);   // odd pushes record "shown", even ones "hidden"
        hide_cursor_push();
        EXPECT_EQ(cursor_depth, std::min(k, 15)) << k;
    }
    EXPECT_EQ(cursor_counts[15], 1) << "the 16th push was not recorded";
    restore_cursor();
    EXPECT_TRUE(shown()) << "the top run is a shown one";
    EXPECT_EQ(cursor_depth, 14);
    // Equal states only count up within a run.
    hide_cursor_push();
    hide_cursor_push();
    EXPECT_EQ(cursor_depth, 15);
    EXPECT_EQ(cursor_counts[15], 1);
    EXPECT_EQ(cursor_counts[14], 1);
}

// A guard far from the cursor leaves it shown, and the tick neither moves it
// into the widened guard nor out of it.
TEST_F(cursor_fixture, GuardKeepsTheTickOffTheDrawnArea) {
    start(100, 100);
    hide_cursor_rect(400, 300, 500, 350);
    EXPECT_TRUE(shown());
    host_move(386, 290);   // 16 left and up of the guard: inside the widening
    cursor_tick();
    EXPECT_EQ(cursor_x, 100);
    EXPECT_EQ(screen_pixel(386, 290), BACK);
    host_move(383, 290);   // just outside it
    cursor_tick();
    EXPECT_EQ(cursor_x, 383);
    EXPECT_EQ(screen_pixel(383, 290), 15);
    restore_cursor();
    EXPECT_EQ(guard_x1, -1);
    // Over the cursor the rectangle hides it.
    hide_cursor_rect(390, 295, 391, 296);
    EXPECT_FALSE(shown());
    restore_cursor();
    EXPECT_TRUE(shown());
}

// A bracket nested in a guarded drawing does not lift the outer guard when
// it ends.
TEST_F(cursor_fixture, NestedGuardsStayUntilTheirOwnRestore) {
    start(100, 100);
    hide_cursor_rect(400, 300, 500, 350);
    hide_cursor_rect(200, 200, 210, 210);
    restore_cursor();
    host_move(450, 320);
    cursor_tick();
    EXPECT_EQ(cursor_x, 100) << "the outer drawing is still guarded";
    restore_cursor();
    cursor_tick();
    EXPECT_EQ(cursor_x, 450);
}

TEST_F(cursor_fixture, TickSkipsWhileBusyAndPutsBankAndTargetBack) {
    start(10, 10);
    ASSERT_EQ(alloc_offscreen(), 1);
    set_draw_offscreen(1);
    select_bank(3);
    host_move(600, 470);   // bank 4
    cursor_busy = 1;
    cursor_tick();
    EXPECT_EQ(cursor_x, 10);
    cursor_busy = 0;
    cursor_tick();
    EXPECT_EQ(cursor_x, 600);
    EXPECT_EQ(screen_pixel(600, 470), 15);
    EXPECT_EQ(screen_pixel(10, 10), BACK);
    EXPECT_EQ(drawing_offscreen(), 1);
    EXPECT_EQ(current_bank(), 3);
    EXPECT_EQ(video_window_offset(), 3u * 65536u);
    EXPECT_EQ(offscreen_buffer[470 * 640 + 600], 0) << "the off-screen page is not drawn on";
}

TEST_F(cursor_fixture, PollsDeliverTheTick) {
    start(10, 10);
    host_move(200, 150);
    EXPECT_EQ(pointer_x, 200) << "the handler records the position at once";
    for (int i = 0; i < 5 && cursor_x != 200; ++i) plat_poll(POLL_IDLE);
    EXPECT_EQ(cursor_x, 200);
    EXPECT_EQ(cursor_y, 150);
}

TEST_F(cursor_fixture, WithoutTheTickTheCursorMovesOnPolls) {
    audio_lib_test_fail_timers(true);
    start(10, 10);
    EXPECT_EQ(cursor_timer, -1);
    EXPECT_EQ(handler_installed, 1);
    host_move(300, 200);
    for (int i = 0; i < 5; ++i) plat_poll(POLL_IDLE);
    EXPECT_EQ(cursor_x, 10);
    int x, y;
    get_mouse(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(cursor_x, 300);
    EXPECT_EQ(screen_pixel(300, 200), 15);
}

TEST_F(cursor_fixture, WithoutTheHandlerThePositionComesFromPolls) {
    init_mouse(0);
    set_cursor_shape(&solid_shape, 0, 0);
    show_cursor(1);
    EXPECT_EQ(handler_installed, 0);
    EXPECT_EQ(cursor_timer, -1);
    host_move(50, 60);
    EXPECT_EQ(pointer_x, 320) << "no handler: the centre set at start stays";
    EXPECT_EQ(pointer_buttons(), 0);
    EXPECT_EQ(cursor_x, 50);
    EXPECT_EQ(cursor_y, 60);
}

// At the bottom-right corner the box stays on the screen and the shape moves
// inside it.
TEST_F(cursor_fixture, BoxIsClampedAtTheScreenEdge) {
    start(639, 479);
    EXPECT_EQ(cursor_box_x, 624);
    EXPECT_EQ(cursor_box_y, 464);
    EXPECT_EQ(screen_pixel(639, 479), 15);
    EXPECT_EQ(screen_pixel(638, 479), BACK);
    EXPECT_EQ(screen_pixel(639, 478), BACK);
    hide_cursor();
    EXPECT_EQ(screen_pixel(639, 479), BACK);
}

TEST_F(cursor_low_fixture, DriverXIsHalvedAndRangesDoubled) {
    init_mouse(1);
    rm_regs r = {};
    r.eax = MOUSE_SET_POSITION;
    r.ecx = 639;
    r.edx = 100;
    real_mode_int(MOUSE_INT, &r);
    int x, y;
    get_mouse(&x, &y);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 100);
    set_mouse_range(10, 0, 100, 199);   // the driver gets 20 .. 201
    EXPECT_EQ(pointer_x, 160) << "centred on the screen";
    r = {};
    r.eax = MOUSE_SET_POSITION;
    r.ecx = 1000;
    real_mode_int(MOUSE_INT, &r);
    r = {};
    r.eax = MOUSE_GET_POSITION;
    real_mode_int(MOUSE_INT, &r);
    EXPECT_EQ(uint16_t(r.ecx), 201);
    get_mouse(&x, &y);
    EXPECT_EQ(x, 100);
    set_mouse_pos(50, 20);
    r = {};
    r.eax = MOUSE_GET_POSITION;
    real_mode_int(MOUSE_INT, &r);
    EXPECT_EQ(uint16_t(r.ecx), 100) << "set_mouse_pos doubles x";
}

// The second press counts within 300 ms of the first, on the game's clock.
TEST_F(cursor_fixture, DoubleClicksOnTheClock) {
    init_mouse(1);
    mouse_host_report(5, 5, 1);   // the first press, counted by the driver
    mouse_host_report(5, 5, 0);
    start_double_click(BUTTON_LEFT);   // reads and clears its count
    uint32_t t0 = get_time();
    host_headless_set_script_text("wait 100\nclick 5 5\n");
    EXPECT_EQ(wait_double_click(BUTTON_LEFT), 1);
    uint32_t t1 = get_time();
    EXPECT_GE(t1 - t0, 100u);
    EXPECT_LT(t1 - t0, 300u);

    // The window opens at start_double_click: measured from before it.
    t0 = get_time();
    start_double_click(BUTTON_LEFT);
    host_headless_set_script_text("wait 400\nclick 5 5\n");
    EXPECT_EQ(wait_double_click(BUTTON_LEFT), 0);
    t1 = get_time();
    EXPECT_GE(t1 - t0, 300u);
    EXPECT_LT(t1 - t0, 400u);
}

TEST_F(cursor_fixture, ShapeChangesKeepTheCursorState) {
    start(100, 100);
    set_cursor_shape(nullptr, 5, 5);   // the built-in arrow with its own hotspot
    EXPECT_EQ(cursor_shape_ptr, &builtin_arrow);
    EXPECT_EQ(cursor_hot_x, 1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(screen_pixel(101, 101), 15);
    EXPECT_EQ(screen_pixel(115, 115), BACK);
    close_mouse();
    EXPECT_EQ(pointer_state, 0);
    EXPECT_EQ(screen_pixel(101, 101), BACK) << "closing hides the cursor";
}

// After a mode change the save-under of the old mode is not written over the
// new screen.
TEST_F(cursor_fixture, ModeChangeDropsTheOldSaveUnder) {
    start(100, 100);
    graphics_mode(MODE_320X200);
    fill_page(7, PAGE_SCREEN);
    reset_mouse();
    EXPECT_FALSE(shown());
    for (int y = 95; y < 120; ++y)
        for (int x = 95; x < 120; ++x) ASSERT_EQ(screen_pixel(x, y), 7);
    EXPECT_EQ(pointer_x, 160);
    show_cursor(1);
    EXPECT_EQ(screen_pixel(160, 100), 15);
}

}  // namespace
