// A scripted headless run of the whole program on the stand-in data: the
// player talks to a character twice and picks options with `choose`; the
// world's conversation scripts change the state bytes and a dynamic text
// speaks its line.  The character is a stand-in bound by the test the way
// an area binds its handlers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/startup.h"
#include "screens/sequences.h"
#include "screens/spells.h"
#include "support/test_support.h"
#include "tools/standin.h"
#include "world/common.h"
#include "world/world.h"

namespace {

constexpr int START_ROOM = 472;
constexpr int CHARACTER = 17;   // handler 16
constexpr int TALK_TO = 6;
constexpr int PORTRAIT = 0x5044;

int talks = 0;
int stand_in_character(int message) {
    if (message != MSG_DOBJ || current_verb != TALK_TO) return 0;
    // The first talk opens menu 0x800a, the second 0x8000.
    run_conversation(talks++ == 0 ? 48 : 0, PORTRAIT);
    return 1;
}
constexpr handler_binding handlers[] = {{16, stand_in_character}};
const area_module stand_in = {"stand-in", {}, handlers, {}, {}, {}, {}, {}};

}  // namespace

TEST(talk_run, TheScriptTalksToACharacterAndTheScriptsChangeTheWorld) {
    temp_dir dir;
    const std::string data = dir.file("data");
    ASSERT_TRUE(write_standin(data));
    const std::string script = dir.file("talk.script"), transcript = dir.file("talk.log");
    const std::string menu_shot = dir.file("menu.png"), after_shot = dir.file("after.png");
    write_file(script,
               "key Space\n"          // skips the introduction
               "sync\n"
               "sentence 6 17 0\n"    // Talk to the character: menu 0x800a
               "sync\n"
               "shot " + menu_shot + "\n"
               "choose 3\n"           // pw_talk_done = 1, kept
               "choose 4\n"           // farewell
               "key Space\n"
               "sync\n"
               "sentence 6 17 0\n"    // again: menu 0x8000
               "sync\n"
               "choose 1\n"           // the dynamic line; withdraws 0x8001/1
               "choose 0\n"           // farewell
               "key Space\n"
               "sync\n"
               "shot " + after_shot + "\n"
               "quit\n");
    setenv("TVEIL_SCRIPT", script.c_str(), 1);
    setenv("TVEIL_TRANSCRIPT", transcript.c_str(), 1);
    const std::string old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(data);

    // As the program's main does, with the stand-in character in the first room.
    install_world();
    install_spell_screen();
    install_sequences();
    install_area(stand_in);
    move_obj(CHARACTER, START_ROOM, 0);
    set_obj_flag(CHARACTER, OF_TALKABLE);
    set_obj_flag(START_ROOM, OF_LIGHT);
    const char* argv[] = {"TVEIL.EXE"};
    const int code = tveil_main(1, const_cast<char**>(argv));
    std::filesystem::current_path(old_cwd);
    unsetenv("TVEIL_SCRIPT");
    unsetenv("TVEIL_TRANSCRIPT");

    EXPECT_EQ(code, 0);
    EXPECT_EQ(talks, 2);
    EXPECT_EQ(pw_talk_done, 1);
    EXPECT_EQ(conv_flag(0x800A, 3), 1);   // kept
    EXPECT_EQ(conv_flag(0x8000, 1), 1);   // kept
    EXPECT_EQ(conv_flag(0x8001, 1), 0);   // withdrawn by 0x8000/1
    const std::string log = read_file(transcript);
    EXPECT_NE(log.find("[07:0000]"), std::string::npos);   // the dynamic line: object 34 is not held
    EXPECT_TRUE(std::filesystem::exists(menu_shot));
    EXPECT_TRUE(std::filesystem::exists(after_shot));
    if (const char* keep = std::getenv("TVEIL_KEEP_SHOTS")) {
        std::filesystem::copy_file(menu_shot, std::string(keep) + "/talk_menu.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(after_shot, std::string(keep) + "/talk_after.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}
