// Background animations on the virtual clock.
#include "system/anim/anim.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "picture_fixture.h"
#include "platform/keyboard.h"
#include "platform/core.h"
#include "system/base/dosserv.h"

namespace {

// The frames each step drew, in order (the callback's argument), with the
// clock at the step and slot 0's due time it set (the clock is read without
// a poll, so it is the step's own time).
std::vector<int> drawn;
std::vector<uint32_t> drawn_at;
std::vector<int32_t> due_after;
// The due time comes from slot 0 whichever slot calls back, so a test that checks due_after must
// set this callback on slot 0 alone.
void record_frame(int frame) {
    drawn.push_back(frame);
    drawn_at.push_back(ms_clock);
    due_after.push_back(anim_due[0]);
}

constexpr int FRAMES = 3;

// The logs and the animation slots are globals that outlive a test, so the constructor empties the
// logs and the destructor clears the slots. Without that, the next test's first animation would
// not land in slot 0.
struct anim_fixture : picture_fixture {
    anim_fixture() {
        drawn.clear();
        drawn_at.clear();
        due_after.clear();
        // File 1: three copy frames of delay 2 (100 ms) at (0, 0), three XOR
        // deltas at (10, 0), and two more copy runs to fill five slots.
        std::vector<pic_picture> pics;
        for (int k = 0; k < FRAMES; ++k) {
            pic_picture p = solid_picture(4, 4, uint8_t(100 + k));
            p.delay = 2;
            pics.push_back(p);
        }
        for (int k = 0; k < FRAMES; ++k) {
            // The deltas are 1, 2 and 4, one bit each, so the pixel value tells which frames are
            // applied at the moment: 1, then 3, then 7 on a page filled with 0.
            pic_picture p = xor_delta(solid_picture(4, 4, 0), solid_picture(4, 4, uint8_t(1 << k)));
            // Placed clear of the 4 x 4 copy frames at (0, 0), so both kinds can run together
            // without touching each other's pixels.
            p.items = {{10, 0}};
            p.delay = uint8_t(k + 1);
            pics.push_back(p);
        }
        write_pic(1, pics);
        fill_page(0, PAGE_SCREEN);
    }
    ~anim_fixture() override { clear_anims(); }
    static constexpr int COPY = 256;       // pictures 256 .. 258
    static constexpr int XOR = 256 + 3;    // pictures 259 .. 261
    // Lets `ms` of virtual time pass, stepping every 10 ms as the main loop would.
    static int run_for(uint32_t ms, int loop = 1) {
        uint32_t end = get_time() + ms;
        // With ms of 0 no step is made and 1 is returned; otherwise the result is that of the last
        // step only.
        int result = 1;
        while (get_time() < end) {
            result = step_anims(loop);
            delay(10);
        }
        return result;
    }
    // The 400 ms after each step is longer than any frame delay in the file (at most 150 ms), so
    // the next frame is due at every step. Only drawn is emptied here; drawn_at and due_after keep
    // their older entries and no longer line up with it.
    static std::vector<int> frames_after(int steps, int loop = 1) {
        drawn.clear();
        for (int k = 0; k < steps; ++k) {
            step_anims(loop);
            delay(400);
        }
        return drawn;
    }
};

// A table of stepping runs: what each animation shows, frame by frame.
TEST_F(anim_fixture, FrameSequencesByStepAndLoop) {
    struct run {
        const char* what;
        int first, step, loop, steps;
        std::vector<int> frames;
    };
    // Copy frames turn round without repeating the end frame (0, 1, 2, 1, 0). An XOR frame has to
    // be drawn a second time to undo it, so the ends come twice (0, 1, 2, 2, 1, 0, 0). The rows
    // that run once ask for more steps than there are frames, to show that nothing is drawn after
    // the last.
    const run runs[] = {
        {"cyclic", COPY, 0, 1, 7, {0, 1, 2, 0, 1, 2, 0}},
        {"cyclic, once", COPY, 0, 0, 5, {0, 1, 2}},
        {"back and forth, copy frames", COPY, 1, 1, 9, {0, 1, 2, 1, 0, 1, 2, 1, 0}},
        {"back and forth, XOR frames", XOR, 1, 1, 9, {0, 1, 2, 2, 1, 0, 0, 1, 2}},
        {"back and forth, once", COPY, 1, 0, 5, {0, 1, 2}},
        {"backwards first", COPY, -1, 1, 5, {2, 1, 0, 1, 2}},
    };
    for (const run& r : runs) {
        SCOPED_TRACE(r.what);
        clear_anims();
        int slot = add_anim(r.first, FRAMES, r.step, 0);
        ASSERT_EQ(slot, 0);
        set_anim_callback(slot, record_frame);
        start_anims();
        EXPECT_EQ(frames_after(r.steps, r.loop), r.frames);
    }
}

// Traced from a pixel of 0: XOR with 1, 2 and 4 gives 1, 3, 7, and the same deltas in reverse give
// 3, 1, 0. A delta skipped or applied twice at a turn would leave the screen changed.
TEST_F(anim_fixture, XorSweepsReturnTheScreenToItsStart) {
    add_anim(XOR, FRAMES, 1, 0);
    start_anims();
    const uint8_t start = screen_pixel(10, 0);
    std::vector<uint8_t> seen;
    for (int k = 0; k < 6; ++k) {
        step_anims(1);
        seen.push_back(screen_pixel(10, 0));
        delay(400);
    }
    EXPECT_EQ(seen, (std::vector<uint8_t>{1, 3, 7, 3, 1, 0}));
    EXPECT_EQ(seen.back(), start);
}

TEST_F(anim_fixture, StepsWaitForEachFramesDelay) {
    add_anim(COPY, FRAMES, 0, 50);
    set_anim_callback(0, record_frame);
    start_anims();
    const int32_t first_due = anim_due[0];
    EXPECT_EQ(first_due, int32_t(ms_clock) + 50) << "the first delay counts from the start";
    step_anims(1);
    EXPECT_TRUE(drawn.empty());
    // The poll lets the virtual clock advance; stepping alone would not bring the next due time
    // nearer.
    while (drawn.size() < 3) {
        step_anims(1);
        plat_poll(POLL_IDLE);
    }
    EXPECT_GE(int32_t(drawn_at[0]), first_due);
    EXPECT_LT(int32_t(drawn_at[0]), first_due + 20) << "drawn as soon as it is due";
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(due_after[k], int32_t(drawn_at[k]) + 100) << "each frame waits 2 x 50 ms";
        if (k > 0) {
            EXPECT_GE(int32_t(drawn_at[k]), due_after[k - 1]) << "never before it is due";
        }
    }
    EXPECT_EQ(screen_pixel(0, 0), 102);
}

TEST_F(anim_fixture, BackwardXorFramesWaitThePreviousFramesDelay) {
    // XOR frames have delays 1, 2, 3 (50, 100, 150 ms); on the way back the
    // wait after undoing frame k is frame k - 1's.
    add_anim(XOR, FRAMES, -1, 0);
    set_anim_callback(0, record_frame);
    start_anims();
    while (drawn.size() < 5) {
        step_anims(1);
        plat_poll(POLL_IDLE);
    }
    EXPECT_EQ(drawn, (std::vector<int>{2, 1, 0, 0, 1}));
    // The frames drawn are 2, 1, 0, 0, 1. Going back, undoing 2 waits frame 1's 100 ms and undoing
    // 1 waits frame 0's 50 ms. Frame 0 has none before it and waits its own 50 ms, and the forward
    // frames 0 and 1 wait their own 50 and 100 ms.
    const int32_t expected[] = {100, 50, 50, 50, 100};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(due_after[k] - int32_t(drawn_at[k]), expected[k]) << "step " << k;
}

// The first sweep runs backwards from frame 2, but a restart neither resumes at frame 0 of that
// sweep nor begins at 2 again: it plays 0, 1, 2 and then turns back to 1.
TEST_F(anim_fixture, StopAndStartRestartBackwardSlotsForwards) {
    add_anim(COPY, FRAMES, -1, 0);
    set_anim_callback(0, record_frame);
    start_anims();
    EXPECT_EQ(frames_after(2), (std::vector<int>{2, 1}));
    stop_anims();
    EXPECT_EQ(step_anims(1), 0) << "stopped: nothing steps";
    start_anims();
    EXPECT_EQ(frames_after(4), (std::vector<int>{0, 1, 2, 1}));
}

// Slot 0 draws at 0, 400 and 800 ms and finishes with its third frame. Slot 1 is first due at 300
// ms, so it draws at 400, 800 and 1200 ms. The result 0 is given once, by the step that finishes
// the last slot; a later step returns 1 again, so a caller has to act on the 0 when it comes.
TEST_F(anim_fixture, StepResultTellsWhenTheLastSlotFinishes) {
    add_anim(COPY, FRAMES, 0, 0);
    add_anim(XOR, FRAMES, 0, 300);
    start_anims();
    EXPECT_EQ(step_anims(0), 1);
    delay(400);
    EXPECT_EQ(step_anims(0), 1);
    delay(400);
    EXPECT_EQ(step_anims(0), 1) << "slot 0 finished, slot 1 still runs";
    EXPECT_EQ(anim_frame[0], -1);
    delay(400);
    EXPECT_EQ(step_anims(0), 0) << "the last unfinished slot finished in this call";
    EXPECT_EQ(step_anims(0), 1) << "no slot finished in this call";
}

TEST_F(anim_fixture, SlotsAreRemovedDownwardsAndLimitedToFive) {
    for (int k = 0; k < ANIM_SLOTS; ++k) EXPECT_EQ(add_anim(k % 2 ? XOR : COPY, FRAMES, 0, k * 10), k);
    EXPECT_EQ(add_anim(COPY, FRAMES, 0, 0), -1) << "a sixth animation is refused";
    mem_handle third = anim_frames[2];
    remove_anim(1);
    EXPECT_EQ(anim_count, 4);
    EXPECT_EQ(anim_frames[1], third) << "the former slot 2 is slot 1";
    // Before the start a slot's due time holds just its delay, here the 2 * 10 given to the former
    // slot 2; start_anims turns it into a clock time.
    EXPECT_EQ(anim_due[1], 20);
    int x, y, w, h;
    ASSERT_EQ(get_anim_frame_rect(1, 2, &x, &y, &w, &h), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 4);
    ASSERT_EQ(get_anim_frame_rect(2, 0, &x, &y, &w, &h), 1);
    EXPECT_EQ(x, 10) << "the XOR frames' placement";
    // Frame 3 is one past the last of three, and slot 7 in the next check does not exist; both
    // give 0.
    EXPECT_EQ(get_anim_frame_rect(1, 3, &x, &y, &w, &h), 0);
    EXPECT_EQ(get_anim_frame_rect(7, 0, &x, &y, &w, &h), 0);
}

TEST_F(anim_fixture, AFrameThatFailsRefusesTheWholeAnimation) {
    add_anim(COPY, FRAMES, 0, 0);
    // Measured with one animation already in place, so the later comparison covers only what the
    // refused calls allocated, including frames loaded before the missing picture 262 was reached.
    uint32_t free_before = total_free(0);
    EXPECT_EQ(add_anim(COPY, 7, 0, 0), -1) << "pictures 256 .. 261 exist, 262 does not";
    EXPECT_EQ(add_anim(XOR, 4, 0, 0), -1);
    EXPECT_EQ(add_anim(COPY, 0, 0, 0), -1) << "no frames";
    EXPECT_EQ(anim_count, 1);
    EXPECT_EQ(total_free(0), free_before) << "nothing of the refused slots remains";
    EXPECT_EQ(add_anim(XOR, FRAMES, 0, 0), 1);
}

TEST_F(anim_fixture, DisabledSlotsStayQuietAndEnabledOnesAreDueAtOnce) {
    add_anim(COPY, FRAMES, 0, 0);
    add_anim(XOR, FRAMES, 0, 0);
    set_anim_callback(0, record_frame);
    // Disabling puts a marker in the due time, which start_anims must leave alone instead of
    // adding the clock to it.
    disable_anim(0);
    EXPECT_EQ(anim_due[0], ANIM_DISABLED_DUE);
    start_anims();
    run_for(1000);
    EXPECT_TRUE(drawn.empty()) << "a later start leaves it quiet";
    stop_anims();
    start_anims();
    run_for(1000);
    EXPECT_TRUE(drawn.empty()) << "stopping and starting again does not wake it";
    enable_anim(0);
    step_anims(1);
    EXPECT_EQ(drawn, std::vector<int>{0}) << "enabled: due at once";
}

TEST_F(anim_fixture, AddingWhileRunningIsDueAfterItsDelay) {
    // Started with no slots at all: the running state alone makes a slot added later enabled at
    // once, with its delay counted from the current clock.
    start_anims();
    add_anim(COPY, FRAMES, 0, 100);
    set_anim_callback(0, record_frame);
    EXPECT_EQ(anim_enabled[0], 1);
    // 90 ms stops short of the 100 ms delay, and the next 20 ms cross it, which leaves time for
    // just one frame.
    run_for(90);
    EXPECT_TRUE(drawn.empty());
    run_for(20);
    EXPECT_EQ(drawn.size(), 1u);
    // A second start while running keeps what is left of the wait instead
    // of pushing it hours away.
    start_anims();
    run_for(150);
    EXPECT_GE(drawn.size(), 2u);
}

TEST_F(anim_fixture, RunAnimsStopsAtAKeyAndStopSkipsAConfirmKey) {
    add_anim(COPY, FRAMES, 0, 0);
    set_anim_callback(0, record_frame);
    // The script has to be set before run_anims, which keeps control until a key arrives. At 100
    // ms a frame, the 400 ms wait leaves room for the two frames checked below.
    host_headless_set_script_text("wait 400\nkey x\n");
    run_anims(1);
    EXPECT_EQ(anims_running, 0);
    EXPECT_GE(drawn.size(), 2u);
    EXPECT_EQ(get_key(), 'x') << "a key other than blank or Enter stays pending";
    host_headless_set_script_text("wait 100\nkey Enter\n");
    run_anims(1);
    EXPECT_EQ(key_pending(), 0) << "the Enter that stopped the animations is consumed";
}

}  // namespace
