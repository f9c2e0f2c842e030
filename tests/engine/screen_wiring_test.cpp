// The main screen's units installed into the main loop as start-up installs
// them: a first start lays the screen out and describes the room, and the
// main loop's events reach the sentence builder.
#include <gtest/gtest.h>

#include "engine/command.h"
#include "engine/mainloop.h"
#include "engine/newgame.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "engine/sentence.h"
#include "screen_fixture.h"
#include "system/input/region.h"
#include "system/text/textwin.h"

using screen_wiring = screen_world;

TEST_F(screen_wiring, FirstStartThroughTheRestartPointAndEventsThroughDispatch) {
    install_screen_handlers();
    install_sentence_handlers();
    install_newgame_handlers();
    install_command_handlers();
    int executed = 0;
    static int* counter = &executed;
    dispatch.execute = [] { ++*counter; };
    world.handler_calls.clear();
    enter_restart_point(RESTART_FIRST);
    EXPECT_EQ(party_count, 1);
    EXPECT_TRUE(window_open(WIN_SCROLL));
    EXPECT_EQ(region_count(WIN_SCREEN), 7);
    bool described = false;
    for (const handler_call& c : world.handler_calls)
        described |= c.handler == obj_handler(tw::HALL) && c.message == MSG_DESCRIBE_FIRST;
    EXPECT_TRUE(described);

    // A click on Look runs it (Look takes no object) on the next pass.
    drain_events();
    dispatch_event(pointer(EV_PRESS, 20, general_row_y(6) + 2));
    input_event ev{};
    ASSERT_TRUE(get_event(EV_EXECUTE, &ev));
    dispatch_event(ev);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(command_verb, 7);

    // The command road's sentence-line services are the sentence unit's.
    ASSERT_TRUE(command_hooks.reset_sentence);
    sentence_verb = 2;
    command_hooks.reset_sentence();
    EXPECT_EQ(sentence_verb, 0);
    ASSERT_TRUE(command_hooks.redraw_screen);
    dispatch_event(input_event{EV_BUTTON, 0, 0, 4});   // the map/room toggle
    EXPECT_EQ(view_mode, 1);
}
