// The restart point, the dispatch of events and the small helpers of the
// main loop, on the test world.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/startup.h"
#include "system/dosserv.h"
#include "system/events.h"
#include "system/random.h"
#include "test_world.h"

namespace {

std::vector<std::string> steps;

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

std::vector<int> room_messages() {
    std::vector<int> m;
    for (const handler_call& c : world.handler_calls)
        if (c.handler == obj_handler(tw::HALL)) m.push_back(c.message);
    return m;
}

}  // namespace

class main_loop : public test_world {};

TEST_F(main_loop, FirstStartAndRestartGoToNewGame) {
    for (int code : {RESTART_FIRST, RESTART_RESTART}) {
        install_recording_steps();
        perform_depth = 3;
        world.handler_calls.clear();
        enter_restart_point(code);
        EXPECT_EQ(perform_depth, 0);
        EXPECT_EQ(steps, std::vector<std::string>{"new_game"}) << code;
        EXPECT_TRUE(room_messages().empty());
    }
}

TEST_F(main_loop, RestoreAndUndoResumeTheRoomInOrder) {
    install_recording_steps();
    world.handler_calls.clear();
    enter_restart_point(RESTART_RESTORE);
    EXPECT_EQ(steps, (std::vector<std::string>{"free_view", "free_undo", "verbs", "alloc_undo",
                                               "redraw 16", "music " + std::to_string(tw::HALL)}));
    EXPECT_EQ(room_messages(), (std::vector<int>{MSG_RESUME, MSG_DESCRIBE}));

    install_recording_steps();
    world.handler_calls.clear();
    world.printed.clear();
    enter_restart_point(RESTART_UNDO);
    EXPECT_EQ(steps, (std::vector<std::string>{"free_view", "free_undo", "verbs", "alloc_undo",
                                               "redraw 32", "clear_text", "music " + std::to_string(tw::HALL)}));
    EXPECT_EQ(room_messages(), (std::vector<int>{MSG_RESUME}));
}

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
    static std::vector<std::string> seen;
    seen.clear();
    dispatch.key = [](int k) { seen.push_back("key " + std::to_string(k)); };
    dispatch.mouse_move = [](const input_event& e) { seen.push_back("move " + std::to_string(e.type)); };
    dispatch.click = [](const input_event& e) { seen.push_back("click " + std::to_string(e.x)); };
    dispatch.redraw = [](int t) { seen.push_back("redraw " + std::to_string(t)); };
    dispatch.view_mode = [](int m) { seen.push_back("view " + std::to_string(m)); };
    dispatch.button = [](int c) { seen.push_back("button " + std::to_string(c)); };
    dispatch.execute = [] { seen.push_back("execute"); };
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
    push_key('x');
    dispatch_event(input_event{EV_VOICE, 0, 0, 2500});
    EXPECT_EQ(key_pending(), 0);
}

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
    voc_data_path[0] = 0;
    EXPECT_STREQ(vocdata_path("INTRO.FLI"), "INTRO.FLI");
    std::strcpy(voc_data_path, "D:\\VOC");
    EXPECT_STREQ(vocdata_path("INTRO.FLI"), "D:\\VOC\\INTRO.FLI");
    std::string long_name(300, 'A');
    EXPECT_STREQ(vocdata_path(long_name.c_str()), "") << "a path that does not fit opens nothing";
}

TEST(main_loop_helpers, SeedComesFromTheTimeOfDay) {
    platform_fixture pf;
    seed_random();
    // The headless clock starts at 12:00:00.
    EXPECT_EQ(rt_rand_seed(), 12u * 3600);
}
