// The platform's one-thread interrupt model, exit list and keyboard buffer.
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

namespace {

// Records handler calls by number, so the exit test can check both their sequence and that none
// runs twice.
std::vector<int> order;
void first() { order.push_back(1); }
void second() { order.push_back(2); }
void third_exits_again() {
    order.push_back(3);
    // Exits from inside an exit handler; the test expects this 7 to replace the code of the exit
    // already under way.
    dos_exit(7);
}

// The timer tests compare this with absolute totals and none sets it back, so the counts assume no
// earlier test in the process has ticked.
int ticks = 0;
void tick() { ++ticks; }
int other_ticks = 0;
void other_tick() { ++other_ticks; }

}  // namespace

TEST(ExitList, RunsLastRegisteredFirstAndOnlyOnce) {
    platform_fixture pf;
    order.clear();
    dos_atexit(first);
    dos_atexit(third_exits_again);
    // Registered as 1, 3, 2, the handlers run as 2, 3, 1. The nested exit happens in the middle
    // one, so the final 1 shows that the list continued.
    dos_atexit(second);
    // The handler that exits again neither runs twice nor stops the rest.
    EXPECT_EQ(run_to_exit([] { dos_exit(0); }), 7);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // The list is now empty, so code 5 comes back unchanged and the order keeps its three entries.
    EXPECT_EQ(run_to_exit([] { dos_exit(5); }), 5);
    EXPECT_EQ(order.size(), 3u);
}

TEST(Timers, RunOnlyAtPollPointsAndClockJumpsWhenIdle) {
    platform_fixture pf;
    audio_lib_open();
    int h = audio_lib_add_timer(tick);
    ASSERT_GE(h, 0);
    // A rate of 100 per second gives a period of 10000 microseconds, the clock step checked after
    // the first poll.
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    uint64_t t0 = plat_now_us();
    EXPECT_EQ(ticks, 0);
    // Nothing moves the virtual clock but polls; each empty poll jumps to the
    // next due tick and runs it.
    EXPECT_EQ(plat_now_us(), t0);
    plat_poll();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(plat_now_us(), t0 + 10000);
    for (int i = 0; i < 9; ++i) plat_poll();
    EXPECT_EQ(ticks, 10);
    audio_lib_pause_timer(h);
    plat_poll();
    EXPECT_EQ(ticks, 10);
}

TEST(Timers, DueOrderAndPeriodInMicroseconds) {
    platform_fixture pf;
    audio_lib_open();
    int a = audio_lib_add_timer(tick);
    int b = audio_lib_add_timer(other_tick);
    audio_lib_timer_period(a, 20000);  // 50 Hz
    audio_lib_timer_rate(b, 100);
    audio_lib_run_timer(a);
    audio_lib_run_timer(b);
    while (plat_now_us() < 100000) plat_poll();
    // Ticks due exactly at the end count: 5 x 20000 and 10 x 10000 both reach 100000.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(other_ticks, 10);
}

// A sleep until input passes by the timers that need not wake it; their
// ticks still run, caught up, at the next poll.
TEST(Timers, OnlyWakingTimersEndASleep) {
    platform_fixture pf;
    audio_lib_open();
    int clock = audio_lib_add_timer(tick), waking = audio_lib_add_timer(other_tick);
    audio_lib_timer_rate(clock, 100);
    audio_lib_timer_wakes(clock, false);
    audio_lib_timer_period(waking, 50000);
    audio_lib_run_timer(clock);
    audio_lib_run_timer(waking);
    uint64_t next_due = 0, next_wake = 0;
    // Nothing is due yet, so this call only reports the two deadlines: the nearest of any running
    // timer, and the nearest that may end a sleep.
    audio_lib_run_due_timers(plat_now_us(), &next_due, &next_wake);
    EXPECT_EQ(next_due, plat_now_us() + 10000);
    EXPECT_EQ(next_wake, plat_now_us() + 50000);
    // The later time is passed in by hand, without a poll. The 10000 period fits five times into
    // 50000, the waking period once.
    audio_lib_run_due_timers(plat_now_us() + 50000, &next_due, &next_wake);
    EXPECT_EQ(ticks, 5) << "the late clock ticks are caught up";
    EXPECT_EQ(other_ticks, 1);
    audio_lib_pause_timer(waking);
    audio_lib_run_due_timers(plat_now_us(), &next_due, &next_wake);
    EXPECT_EQ(next_wake, UINT64_MAX) << "nothing but input ends the sleep";
    // The non-waking clock timer still runs, so a due time remains although no wake time does.
    EXPECT_NE(next_due, UINT64_MAX);
}

TEST(Timers, FixedNumberOfHandlesAndTestSwitch) {
    platform_fixture pf;
    EXPECT_EQ(audio_lib_add_timer(tick), -1) << "no timers before the library is open";
    audio_lib_open();
    for (int i = 0; i < AUDIO_LIB_TIMERS; ++i) EXPECT_EQ(audio_lib_add_timer(tick), i);
    EXPECT_EQ(audio_lib_add_timer(tick), -1);
    audio_lib_remove_timer(3);
    EXPECT_EQ(audio_lib_add_timer(tick), 3);
    // Frees a slot again, so the -1 below can come only from the test switch and not from a full
    // table.
    audio_lib_remove_timer(3);
    audio_lib_test_fail_timers(true);
    EXPECT_EQ(audio_lib_add_timer(tick), -1);
}

namespace {
int nested_polls_seen = 0;
void polling_callback() {
    // A callback that polls must not run callbacks inside itself.
    EXPECT_TRUE(plat_in_interrupt());
    // The callback adds its own tick only after the inner poll, so an unchanged count proves that
    // the poll ran no callback.
    int before = ticks;
    plat_poll();
    if (ticks == before) ++nested_polls_seen;
    ++ticks;
}
}  // namespace

TEST(Timers, CallbacksDoNotNest) {
    platform_fixture pf;
    audio_lib_open();
    int h = audio_lib_add_timer(polling_callback);
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    for (int i = 0; i < 5; ++i) plat_poll();
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(nested_polls_seen, 5);
    EXPECT_FALSE(plat_in_interrupt());
}

TEST(Keyboard, BiosBufferAndExtendedKeys) {
    platform_fixture pf;
    bios_key_push('a', 0x1E);
    bios_key_push(0, SCAN_F1);
    bios_key_push(0xE0, SCAN_HOME);  // grey Home key
    EXPECT_TRUE(bios_key_available());
    EXPECT_EQ(dos_direct_input(), 'a');
    // A key without a character takes two reads, first 0 and then the scan code. The 0xE0 prefix
    // of the grey key is also delivered as 0.
    EXPECT_EQ(dos_direct_input(), 0);
    EXPECT_EQ(dos_direct_input(), SCAN_F1);
    EXPECT_EQ(dos_direct_input(), 0);
    EXPECT_EQ(dos_direct_input(), SCAN_HOME);
    EXPECT_FALSE(bios_key_available());
    for (int i = 0; i < 20; ++i) bios_key_push('x', 0x2D);  // the buffer holds 15
    int n = 0;
    // Each 'x' has a character code and takes one read, so n counts keys; the five pushed beyond
    // the limit are dropped.
    while (bios_key_available()) {
        dos_direct_input();
        ++n;
    }
    EXPECT_EQ(n, BIOS_KEY_BUFFER);
    bios_key_push('q', 0x10);
    dos_flush_keyboard();
    EXPECT_FALSE(bios_key_available());
}

TEST(Keyboard, BreakReachesTheVectorAtTheNextPoll) {
    platform_fixture pf;
    // Static, so the lambda can reach it without a capture; it is set to zero separately because a
    // static keeps its value between runs.
    static int breaks;
    breaks = 0;
    dos_set_break_vector(0x1B, [] { ++breaks; });
    plat_raise_break();
    EXPECT_EQ(breaks, 0);
    plat_poll();
    EXPECT_EQ(breaks, 1);
    // A SIGINT to the process arrives at the same vector as a raised break, and the next poll has
    // delivered it.
    raise(SIGINT);
    plat_poll();
    EXPECT_EQ(breaks, 2);
}
