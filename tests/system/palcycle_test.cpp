// Palette cycling: rotation both ways, the due schedule on the cycling clock,
// the tick on its 50 Hz timer, and the silent start without a free timer.
#include "system/graphics/palcycle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio_lib.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

namespace {

struct cycling : ::testing::Test {
    platform_fixture plat;
    cycling() {
        init_memory();
        video_platform_start();
        graphics_mode(MODE_640X480);
    }
    // Entries 40..43 hold the colours p q r s (red components 1 2 3 4).
    void load_pqrs() {
        std::memset(cycle_palette, 0, sizeof cycle_palette);
        for (int i = 0; i < 4; ++i) cycle_palette[(40 + i) * 3] = uint8_t(1 + i);
    }
    std::string reds(const uint8_t* palette) {
        std::string s;
        for (int i = 40; i <= 43; ++i) s += char('p' - 1 + palette[i * 3]);
        return s;
    }
    // Takes the pending range over, as applying a palette does.
    void activate(int first, int last, int period) {
        set_cycle_range(first, last, period, 0);
        palette_cycle& r = cycle_ranges[0];
        r.first = r.pending_first;
        r.last = r.pending_last;
        r.period = r.pending_period;
        r.due = 0;
        r.pending_period = 0;
        cycle_enabled = 1;
    }
};

}  // namespace

TEST_F(cycling, RotatesUpAndDownAndLoadsTheDac) {
    load_pqrs();
    activate(40, 43, 20);
    palette_cycle_tick();
    EXPECT_EQ(reds(cycle_palette), "spqr");
    EXPECT_EQ(reds(vga_dac()), "spqr") << "the changed range is loaded";
    cycle_clock += 20;  // make the next tick due at once
    cycle_ranges[0].due = 0;
    palette_cycle_tick();
    EXPECT_EQ(reds(cycle_palette), "rspq");
    load_pqrs();
    activate(43, 40, 20);
    palette_cycle_tick();
    EXPECT_EQ(reds(cycle_palette), "qrsp");
}

TEST_F(cycling, RangeStepsOnTheCyclingClock) {
    load_pqrs();
    cycle_clock = 0;
    activate(40, 43, 100);
    std::vector<uint32_t> rotations;
    for (int tick = 0; tick < 15; ++tick) {
        uint8_t before = cycle_palette[40 * 3];
        palette_cycle_tick();
        if (cycle_palette[40 * 3] != before) rotations.push_back(cycle_clock);
    }
    EXPECT_EQ(rotations, (std::vector<uint32_t>{20, 140, 260}));
}

TEST_F(cycling, OffTickChangesNothing) {
    load_pqrs();
    activate(40, 43, 20);
    cycle_enabled = 0;
    uint32_t clock = cycle_clock;
    palette_cycle_tick();
    EXPECT_EQ(cycle_clock, clock);
    EXPECT_EQ(reds(cycle_palette), "pqrs");
    clear_cycle_ranges();
    EXPECT_EQ(cycle_ranges[0].period, 0u);
    EXPECT_EQ(cycle_enabled, 0);
}

// Started for real, the tick runs from the timer at interrupt time, where its
// DAC load must not wait on the clock.
TEST_F(cycling, TimerDrivesTheTickAtFiftyHertz) {
    init_palette_cycling();
    ASSERT_GE(cycle_timer, 0);
    load_pqrs();
    activate(40, 43, 20);
    uint32_t clock = cycle_clock;
    delay(200);
    EXPECT_GE(cycle_clock - clock, 180u);
    EXPECT_LE(cycle_clock - clock, 220u);
    EXPECT_EQ(reds(vga_dac()), reds(cycle_palette)) << "each rotation was loaded";
    EXPECT_NE(vga_dac()[40 * 3], 0);
    int timer = cycle_timer;
    init_palette_cycling();
    EXPECT_EQ(cycle_timer, timer) << "once only";
    stop_palette_cycling();
    EXPECT_EQ(cycle_timer, -1);
    clock = cycle_clock;
    delay(100);
    EXPECT_EQ(cycle_clock, clock);
}

TEST_F(cycling, NoFreeTimerLeavesCyclingOffSilently) {
    audio_lib_test_fail_timers(true);
    init_palette_cycling();
    EXPECT_EQ(cycle_timer, -1);
    EXPECT_EQ(cycle_enabled, 0);
    EXPECT_EQ(plat.out, "");
    EXPECT_EQ(plat.err, "");
}

TEST_F(cycling, ModeChangeClearsTheRanges) {
    activate(40, 43, 20);
    graphics_mode(MODE_320X200);
    EXPECT_EQ(cycle_enabled, 0);
    EXPECT_EQ(cycle_ranges[0].period, 0u);
}
