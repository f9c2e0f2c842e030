// The talk verb of the main screen reaches a conversation: a character of
// the test world answers Talk to with run_conversation, and a script plays
// the whole thing through the main loop as a player would, with the
// script's `choose`.
#include <gtest/gtest.h>

#include <filesystem>

#include "conversation_fixture.h"
#include "engine/command_state.h"
#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/startup.h"
#include "system/text/textwin.h"

using namespace cw;

namespace {

constexpr int TALK_TO = 6;
int talks = 0;

int man_talks(int handler, int message) {
    if (handler == obj_handler(tw::MAN) && message == MSG_DOBJ && current_verb == TALK_TO) {
        ++talks;
        run_conversation(0, PORTRAIT);
        return 1;
    }
    return 0;
}

}  // namespace

using talk_verb = conversation_world;

TEST_F(talk_verb, ReachesTheConversationThroughTheMainLoop) {
    install_game_handlers();   // as start-up installs them
    world.on_message = man_talks;
    talks = 0;

    const std::string menu_shot = dir.file("menu.png"), after_shot = dir.file("after.png");
    // Lines are taken while the command runs: `sync` waits until the
    // conversation waits for the player.
    script("sentence 6 17 0\n"
           "sync\n"
           "key Space\n"           // after the first line
           "choose 0\n"
           "shot " + menu_shot + "\n"
           "choose 3\n"
           "choose 1\n"            // 0x8001/1 ends the talk
           "sync\n"
           "shot " + after_shot + "\n"
           "quit\n");
    EXPECT_EQ(run_to_exit([] { run_game(RESTART_FIRST); }), 0) << platform.err;
    EXPECT_EQ(talks, 1);
    EXPECT_EQ(calls, (std::vector<menu_call>{{MENU0, 0}, {MENU0, 3}, {MENU1, 1}}));
    // The main screen is back, and both screenshots were taken.
    EXPECT_TRUE(window_open(WIN_TEXT));
    EXPECT_TRUE(std::filesystem::exists(menu_shot));
    EXPECT_TRUE(std::filesystem::exists(after_shot));
}
