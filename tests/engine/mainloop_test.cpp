// The restart point, the dispatch of events and the small helpers of the
// main loop, on the test world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/command_state.h"
#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/test_audio.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/input/events.h"
#include "system/picture_fixture.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"
#include "system/text_fixture.h"
#include "test_world.h"
#include "tools/flic_writer.h"

namespace {

// Names of the restart steps in the order they ran. It lives at namespace scope so that lambdas
// without captures can append to it, and the tests compare the whole vector, so a missing, extra
// or reordered step fails.
std::vector<std::string> steps;

// Empties the log and puts recorders in place of the restart steps. Call it again before each
// restart whose steps are to be compared, or the new names are appended to the old ones. Steps
// that take an argument log it too, as in "redraw 16".
void install_recording_steps() {
    steps.clear();
    restart_steps.new_game = [] { steps.push_back("new_game"); };
    restart_steps.free_undo = [] { steps.push_back("free_undo"); };
    restart_steps.alloc_undo = [] { steps.push_back("alloc_undo"); };
    restart_steps.rebuild_verbs = [] { steps.push_back("verbs"); };
    restart_steps.redraw_screen = [](int type) { steps.push_back("redraw " + std::to_string(type)); };
    restart_steps.clear_text_window = [] { steps.push_back("clear_text"); };
    restart_steps.room_music = [](int room) { steps.push_back("music " + std::to_string(room)); };
    restart_steps.free_view_image = [] { steps.push_back("free_view"); };
}

// Picks the messages sent to the hall's handler out of the world's call log, in call order. The
// log keeps growing, so a test that wants one restart's messages clears world.handler_calls first.
std::vector<int> room_messages() {
    std::vector<int> m;
    for (const handler_call& c : world.handler_calls)
        if (c.handler == obj_handler(tw::HALL)) m.push_back(c.message);
    return m;
}

}  // namespace

class main_loop : public test_world {};

// Both codes take the short path: new_game is the single recorded step, with no redraw, no music
// and no message to the room from the restart point itself.
TEST_F(main_loop, FirstStartAndRestartGoToNewGame) {
    for (int code : {RESTART_FIRST, RESTART_RESTART}) {
        install_recording_steps();
        // Stands for a jump out of nested commands. The exception skips whatever would have
        // counted the depth back down, so the restart point has to zero it.
        perform_depth = 3;
        turn_length = 0;   // the jump came from a command that takes no turn
        world.handler_calls.clear();
        enter_restart_point(code);
        EXPECT_EQ(perform_depth, 0);
        EXPECT_EQ(turn_length, 1);
        EXPECT_EQ(steps, std::vector<std::string>{"new_game"}) << code;
        EXPECT_TRUE(room_messages().empty());
    }
}

// Restore and undo share the steps up to alloc_undo and then part: a restore redraws with 16 and
// has the room described, while an undo redraws with 32, clears the text window and only resumes
// the room.
TEST_F(main_loop, RestoreAndUndoResumeTheRoomInOrder) {
    install_recording_steps();
    world.handler_calls.clear();
    turn_length = 0;
    enter_restart_point(RESTART_RESTORE);
    EXPECT_EQ(turn_length, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"free_view", "free_undo", "verbs", "alloc_undo",
                                               "redraw 16", "music " + std::to_string(tw::HALL)}));
    EXPECT_EQ(room_messages(), (std::vector<int>{MSG_RESUME, MSG_DESCRIBE}));

    install_recording_steps();
    world.handler_calls.clear();
    world.printed.clear();
    turn_length = 0;
    enter_restart_point(RESTART_UNDO);
    EXPECT_EQ(turn_length, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"free_view", "free_undo", "verbs", "alloc_undo",
                                               "redraw 32", "clear_text", "music " + std::to_string(tw::HALL)}));
    EXPECT_EQ(room_messages(), (std::vector<int>{MSG_RESUME}));
}

// The jump is a C++ exception, so one throw leaves both endless loops and carries the restart code
// to the catch. A plain break would leave the inner loop only.
TEST_F(main_loop, RestartJumpUnwindsNestedLoops) {
    int caught = -1;
    try {
        for (;;) {
            for (;;) jump_to_restart(RESTART_UNDO);
        }
    } catch (const restart_jump& j) {
        caught = j.code;
    }
    EXPECT_EQ(caught, RESTART_UNDO);
}

TEST_F(main_loop, DispatchByType) {
    // Static, because the handlers below have no captures and could not name an ordinary local.
    static std::vector<std::string> seen;
    seen.clear();
    dispatch.key = [](int k) { seen.push_back("key " + std::to_string(k)); };
    dispatch.mouse_move = [](const input_event& e) { seen.push_back("move " + std::to_string(e.type)); };
    dispatch.click = [](const input_event& e) { seen.push_back("click " + std::to_string(e.x)); };
    dispatch.redraw = [](int t) { seen.push_back("redraw " + std::to_string(t)); };
    dispatch.view_mode = [](int m) { seen.push_back("view " + std::to_string(m)); };
    dispatch.button = [](int c) { seen.push_back("button " + std::to_string(c)); };
    dispatch.execute = [] { seen.push_back("execute"); };
    // Eleven events give ten entries: type 4096 has no handler and is dropped silently. A button
    // release (type 8) goes to mouse_move, not to click, and 'v' arrives as its character code,
    // 118.
    const input_event events[] = {
        {EV_KEY, 0, 0, 'v'}, {EV_MOVE, 1, 2, 0}, {EV_UP, 1, 2, 0}, {EV_PRESS, 7, 8, 1},
        {EV_REDRAW_ALL, 0, 0, 0}, {EV_REDRAW, 0, 0, 0}, {EV_REDRAW_VIEW, 0, 0, 0},
        {EV_VIEW_MODE, 0, 0, 1}, {EV_BUTTON, 0, 0, 5}, {EV_EXECUTE, 0, 0, 0}, {4096, 0, 0, 0},
    };
    for (const input_event& e : events) dispatch_event(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"key 118", "move 2", "move 8", "click 7", "redraw 16", "redraw 32",
                                              "redraw 64", "view 1", "button 5", "execute"}));
}

TEST_F(main_loop, VoiceEventTakesAwayTheKeyThatCutItShort) {
    // The key is queued before the event is dispatched. If it stayed there, the next reader of the
    // keyboard would take it as input of its own.
    push_key('x');
    dispatch_event(input_event{EV_VOICE, 0, 0, 2500});
    EXPECT_EQ(key_pending(), 0);
}

// Two events are queued up front, so a pass that drained the whole queue would already show 2
// after the first call.
TEST_F(main_loop, LoopPassDispatchesOneEventAndRunsTheIdleHook) {
    static int executes;
    executes = 0;
    dispatch.execute = [] { ++executes; };
    post_event(EV_EXECUTE, 0);
    post_event(EV_EXECUTE, 0);
    main_loop_pass();
    EXPECT_EQ(executes, 1);
    main_loop_pass();
    EXPECT_EQ(executes, 2);
}

TEST(main_loop_helpers, VocdataPath) {
    // With an empty folder the name comes back unchanged, without a leading backslash.
    voc_data_path[0] = 0;
    EXPECT_STREQ(vocdata_path("INTRO.FLI"), "INTRO.FLI");
    std::strcpy(voc_data_path, "D:\\VOC");
    EXPECT_STREQ(vocdata_path("INTRO.FLI"), "D:\\VOC\\INTRO.FLI");
    std::string long_name(300, 'A');
    EXPECT_STREQ(vocdata_path(long_name.c_str()), "") << "a path that does not fit opens nothing";
}

TEST(main_loop_helpers, SeedComesFromTheTimeOfDay) {
    platform_fixture pf;
    // The seed is the number of seconds since midnight, here 12 * 3600 = 43200.
    seed_random();
    // The headless clock starts at 12:00:00.
    EXPECT_EQ(rt_rand_seed(), 12u * 3600);
}

// ---- the restart point with sound and a text window ---------------------------------------

namespace {

// The test world with what the restart point resets around it: a song and a
// sound effect that can play (the project's MUS and VOC writers), and the
// current text window, whose output goes to the transcript.
struct restart_with_sound : text_fixture {
    // Audio comes up first, then the world, then the window that receives the printed text; the
    // destructor stops the audio before it leaves the world.
    restart_with_sound() {
        EXPECT_EQ(start_test_audio(2), -1) << platform.out << platform.err;
        build_test_world();
        window(0, 0, 639, 99);
    }
    ~restart_with_sound() override {
        stop_test_audio();
        leave_test_world();
    }
    // Song 1 and a sound effect that plays until it is stopped.
    static void start_song_and_sound() {
        // The two asserts prove that both are really playing. Without them, a song or sound that
        // never started would look like one the restart had stopped.
        play_music(1, nullptr);
        ASSERT_EQ(music_playing(1), 1);
        ASSERT_EQ(play_sound(0, 0, nullptr), 1);
    }
};

}  // namespace

TEST_F(restart_with_sound, EveryCodeStopsTheSoundsOnlyARestoreStopsTheSong) {
    // The song is started afresh for each code, so the restore in the second row cannot affect the
    // rows after it.
    const struct {
        int code;
        int song_plays_on;
    } cases[] = {{RESTART_UNDO, 1}, {RESTART_RESTORE, 0}, {RESTART_RESTART, 1}, {RESTART_FIRST, 1}};
    for (const auto& c : cases) {
        start_song_and_sound();
        enter_restart_point(c.code);
        EXPECT_EQ(sound_playing(-1), 0) << c.code;
        EXPECT_EQ(music_playing(1), c.song_plays_on) << c.code;
    }
}

TEST_F(restart_with_sound, AnUndoSaysSoAndARestoreDescribesTheRoomInstead) {
    // The restore has to come first: the transcript accumulates, and so does the message log,
    // where the undo would add a second MSG_RESUME.
    enter_restart_point(RESTART_RESTORE);
    EXPECT_EQ(transcript().find("[Undone.]"), std::string::npos);
    EXPECT_EQ(room_messages(), (std::vector<int>{MSG_RESUME, MSG_DESCRIBE}));
    enter_restart_point(RESTART_UNDO);
    // The end-of-turn character releases the held words: the text is out.
    EXPECT_NE(transcript().find(" [Undone.]"), std::string::npos) << transcript();
}

// ---- playing a FLIC file from the VOCDATA folder --------------------------------------------

namespace {

// A 320 x 200 FLC of `frames` black frames whose own speed is half a second.
std::string slow_flc(int frames) {
    // One byte per pixel, 320 * 200 = 64000, and three per palette entry, 256 * 3 = 768.
    std::vector<std::vector<uint8_t>> pictures(size_t(frames), std::vector<uint8_t>(64000, 0));
    std::vector<uint8_t> palette(768, 0);
    return build_flic_file(flic_animation(FLICW_FLC, 320, 200, 500, palette.data(), pictures));
}

}  // namespace

TEST_F(main_loop, PlayFlicFilePlaysFromTheVocFolderAtTheCallersSpeed) {
    std::filesystem::create_directories(dir.file("VOC"));
    write_file(dir.file("VOC/BOOK.FLC"), slow_flc(3));
    std::strcpy(voc_data_path, "VOC");
    // The caller's speed counts in 1/70 second. Speed 7 gives 100 ms a frame, so three frames must
    // take 300 to 380 ms; speed 5 gives 71 ms, so 213 to 293 ms. At the file's own 500 ms they
    // would take 1500 ms and fail both.
    for (int speed : {7, 5}) {
        uint32_t start = get_time();
        EXPECT_EQ(play_flic_file("BOOK.FLC", speed), 1) << speed;
        uint32_t elapsed = get_time() - start;
        uint32_t frame_ms = uint32_t(speed) * 1000 / 70;   // 100 and 71, not the file's 500
        EXPECT_GE(elapsed, 3 * frame_ms) << speed;
        EXPECT_LE(elapsed, 3 * (frame_ms + 20) + 20) << speed << ": each frame waits for its time, not much longer";
    }
    EXPECT_EQ(play_flic_file("NONE.FLC", 5), 0);
    // The path is now the bare file name, which does not lead into the VOC folder.
    voc_data_path[0] = 0;
    EXPECT_EQ(play_flic_file("BOOK.FLC", 5), 0) << "the file is in the VOCDATA folder only";
    std::strcpy(voc_data_path, "VOC");
    // A key already waiting ends the playback, and the result is the same 0 as for a file that
    // cannot be found; 1 means it played to the end.
    push_key('x');
    EXPECT_EQ(play_flic_file("BOOK.FLC", 5), 0) << "a key cut it short";
}

// ---- what a pass of the loop steps ------------------------------------------------------------

namespace {

// Counters at namespace scope, since the animation callback and the idle hook capture nothing. The
// test zeroes them before each case.
int anim_frames_drawn = 0, idle_runs = 0;

// The test world with one running background animation of a single frame
// that is due at every pass.
struct loop_with_anim : picture_fixture {
    // The picture is written before the animation that uses it is added, and the callback is set
    // before the animations start, so no drawn frame goes uncounted.
    loop_with_anim() {
        build_test_world();
        write_pic(1, {solid_picture(4, 4, 100)});
        int slot = add_anim(256, 1, 0, 0);
        EXPECT_EQ(slot, 0);
        set_anim_callback(slot, [](int) { ++anim_frames_drawn; });
        start_anims();
        set_idle_hook([] { ++idle_runs; });
    }
    ~loop_with_anim() override {
        set_idle_hook(nullptr);
        clear_anims();
        leave_test_world();
    }
};

}  // namespace

TEST_F(loop_with_anim, AnimationsStandStillInTheAutomapOrWhenOffButTheIdleHookRuns) {
    // Frames advance only with animation_off at 0 and a view mode other than 1; mode 2 lets them
    // run just as mode 0 does.
    const struct {
        int animation_off, view_mode, advances;
    } cases[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 2, 1}};
    for (const auto& c : cases) {
        animation_off = c.animation_off;
        view_mode = c.view_mode;
        anim_frames_drawn = idle_runs = 0;
        for (int pass = 0; pass < 3; ++pass) main_loop_pass();
        // Only whether frames were drawn is compared, not how many, while the idle hook must run
        // exactly once per pass, 3 in all, even when the animations stand still.
        EXPECT_EQ(anim_frames_drawn > 0, c.advances == 1) << c.animation_off << " " << c.view_mode;
        EXPECT_EQ(idle_runs, 3) << c.animation_off << " " << c.view_mode;
    }
}
