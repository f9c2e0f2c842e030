// The millisecond clock, the keyboard calls and the shared utilities.
#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/keyboard.h"
#include "support/test_support.h"
#include "system/base/dosserv.h"

namespace {

// The clock runs on a timer of the audio library, so the library is opened before a test reads the
// time. Tests create this as a local object, which keeps the platform alive until the test body
// ends.
struct clock_fixture : platform_fixture {
    clock_fixture() { audio_lib_open(); }
};

}  // namespace

TEST(Clock, AdvancesTenPerTickAndOnlyThroughPolls) {
    clock_fixture f;
    uint32_t t0 = get_time();
    // Calling the timer routine directly leaves the virtual clock out of it: 100 calls of 10 ms
    // each make 1000.
    for (int i = 0; i < 100; ++i) update_timer();
    EXPECT_EQ(ms_clock, t0 + 1000);
    uint64_t before = plat_now_us();
    uint32_t m = ms_clock;
    EXPECT_EQ(ms_clock, m) << "no read of the variable moves it";
    EXPECT_EQ(plat_now_us(), before);
    EXPECT_EQ(get_time(), m + 10) << "a clock read is a poll point";
}

TEST(Clock, DelayRoundsUpToTheTick) {
    clock_fixture f;
    // In the headless host every clock read that finds nothing due moves the
    // virtual clock to the next tick, so delay's own first reading is one
    // tick after the previous reading here.
    uint32_t t0 = get_time();
    // Even a wait of 0 takes one clock reading, which accounts for the 10.
    EXPECT_EQ(delay(0), t0 + 10);
    uint32_t t1 = get_time() + 10;
    // 25 ms needs three ticks of 10 and ends at 30. The wait of 30 below fits three ticks exactly
    // and gets no fourth.
    EXPECT_EQ(delay(25), t1 + 30);
    uint32_t t2 = get_time() + 10;
    EXPECT_EQ(delay(30), t2 + 30);
}

TEST(Clock, DelayGivesUpOnAStoppedClock) {
    clock_fixture f;
    // The first get_time registers the clock's timer, so it has to come before the pause;
    // otherwise there would be no timer 0 to stop.
    uint32_t t0 = get_time();
    audio_lib_pause_timer(0);  // the clock's timer is the first one
    // The clock never moves; delay must still return.
    EXPECT_EQ(delay(100), t0);
}

TEST(Clock, Timeout) {
    clock_fixture f;
    set_timeout(50);
    int polls = 0;
    while (!timeout_expired()) ++polls;
    // With 10 ms between checks, five checks find the 50 ms still running and the sixth ends the
    // loop.
    EXPECT_EQ(polls, 5);
}

TEST(Clock, NoTimerGivesExit20) {
    clock_fixture f;
    // Set before the first clock read, because the registration that should fail happens in that
    // read.
    audio_lib_test_fail_timers(true);
    EXPECT_EQ(run_to_exit([] { get_time(); }), 20);
    EXPECT_EQ(f.out, "ERROR: Unable to register update_timer()\n");
}

TEST(Keys, CodesPushBackAndBreaks) {
    clock_fixture f;
    install_break_handlers();
    // Keys without a character come back as 256 plus the scan code: F1 is 256 + 59 = 315 and Alt+D
    // is 256 + 32 = 288. Escape has a character, so its code is simply 27.
    bios_key_push(0, SCAN_HOME);
    bios_key_push(0, SCAN_F1);
    bios_key_push(27, SCAN_ESC);
    bios_key_push(0, letter_scan_code('d'));  // Alt+D
    EXPECT_EQ(get_key(), KEY_HOME);
    EXPECT_EQ(get_key(), 315);
    EXPECT_EQ(get_key(), 27);
    EXPECT_EQ(get_key(), 288);
    push_key(65);
    // Pushing -1 does not displace the 65 pushed before it.
    push_key(-1);
    EXPECT_EQ(get_key(), 65);
    // Two breaks: two KEY_BREAKs, and what was typed before is gone.
    bios_key_push('x', 0x2D);
    plat_raise_break();
    plat_raise_break();
    EXPECT_EQ(get_key(), KEY_BREAK);
    EXPECT_EQ(get_key(), KEY_BREAK);
    EXPECT_EQ(key_pending(), 0);
}

TEST(Keys, ABreakArrivingAtTheCheckIsPendingAtOnce) {
    clock_fixture f;
    install_break_handlers();
    // A scripted Ctrl-Break reaches the handler during key_pending's own poll
    // point; that same call reports it, and so does poll_key.
    host_headless_set_script_text("key Ctrl+Break\nkey Ctrl+Break\n");
    EXPECT_EQ(key_pending(), 1);
    EXPECT_EQ(get_key(), KEY_BREAK);
    EXPECT_EQ(poll_key(), KEY_BREAK);
}

TEST(Keys, SkipConfirmAndInputPending) {
    clock_fixture f;
    EXPECT_EQ(skip_confirm_key(), 0);
    bios_key_push(' ', 0x39);
    EXPECT_EQ(skip_confirm_key(), ' ');
    EXPECT_EQ(key_pending(), 0) << "space is used up";
    bios_key_push('x', 0x2D);
    EXPECT_EQ(skip_confirm_key(), 'x');
    EXPECT_EQ(poll_key(), 'x') << "other keys stay for the next reader";
    EXPECT_EQ(poll_key(), 0);
    // The key queue is empty here, so both the pending input and the space come from the probe
    // alone.
    set_button_probe([] { return 1; });
    EXPECT_EQ(input_pending(), 1);
    EXPECT_EQ(get_key(), ' ') << "a held button counts as a space";
    bios_key_push('q', 0x10);
    bios_key_push('w', 0x11);
    // The probe is removed before the flush, so a held button can no longer supply input to the
    // checks that follow.
    set_button_probe(nullptr);
    flush_keys();
    EXPECT_EQ(key_pending(), 0);
    bios_key_push('q', 0x10);
    EXPECT_EQ(get_key_upper(), 'Q');
}

TEST(Utilities, ParseHexAndPrefix) {
    // Leading spaces are skipped and reading stops at the first character that is no hexadecimal
    // digit: "1a" gives 26 and the G ends it. Text that starts with such a character gives 0.
    EXPECT_EQ(parse_hex("  1aG"), 26u);
    EXPECT_EQ(parse_hex("QUIET"), 0u);
    EXPECT_EQ(parse_hex("220"), 544u);
    EXPECT_EQ(parse_hex("\t5"), 0u) << "only blanks are skipped";
    EXPECT_EQ(parse_hex(""), 0u);
    // Letter case is ignored, a text shorter than the prefix fails, and an empty prefix matches.
    EXPECT_EQ(has_prefix("Quiet mode", "QUIET"), 1);
    EXPECT_EQ(has_prefix("QUI", "QUIET"), 0);
    EXPECT_EQ(has_prefix("anything", ""), 1);
}

TEST(Utilities, DirectionOctant) {
    struct row { int dx, dy, octant; };
    // With y growing downwards, 0 is down, 2 right, 4 up and 6 left, with the odd numbers as
    // diagonals between them. The pairs around the limits pin the slopes: 4/10 is still sideways
    // but 41/100 is diagonal, and 240/100 is diagonal but 241/100 is vertical. A zero vector gives
    // 0.
    const row rows[] = {
        {10, 4, 2},   {10, 5, 1},  {-10, -30, 4}, {0, -3, 4},  {-10, 10, 7}, {0, 0, 0},
        {0, 5, 0},    {-10, 4, 6}, {10, -10, 3},  {-10, -10, 5}, {100, 41, 1}, {100, 240, 1},
        {100, 241, 0}, {100, -241, 4},
    };
    for (const row& r : rows) EXPECT_EQ(direction_octant(r.dx, r.dy), r.octant) << r.dx << "," << r.dy;
}

TEST(Utilities, DateAndTimeFollowTheVirtualClock) {
    clock_fixture f;
    char d[9], t[9];
    date_string(d);
    time_string(t);
    EXPECT_STREQ(d, "06/15/95");
    EXPECT_STREQ(t, "12:00:00");
    // 61 seconds carry into both the minutes and the seconds. The few extra ticks spent on clock
    // reads are too short to reach the next second.
    delay(61000);
    time_string(t);
    EXPECT_STREQ(t, "12:01:01");
}

TEST(Quit, RunsItsStepsThenTheExitList) {
    clock_fixture f;
    // Static, so that the lambdas can use it without a capture and still convert to plain function
    // pointers. It is cleared first because it outlives a single run of the test.
    static std::string trace;
    trace.clear();
    dos_atexit([] { trace += "exit;"; });
    // Fonts are registered before icons but run after them, and the exit function, registered
    // first of all, runs last.
    set_quit_step(QUIT_FONTS, [] { trace += "fonts;"; });
    set_quit_step(QUIT_ICONS, [] { trace += "icons;"; });
    EXPECT_EQ(run_to_exit([] { quit_program(); }), 0);
    EXPECT_EQ(trace, "icons;fonts;exit;");
}
