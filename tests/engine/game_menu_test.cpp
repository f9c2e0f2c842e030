// The game menu, the options and score dialogs, the game-over menu and the
// screen mode switch.
#include "engine/game_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/responses_fixture.h"
#include "engine/save.h"
#include "engine/saved_state.h"
#include "platform/core.h"
#include "platform/keyboard.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/text_fixture.h"

using screen_mode_test = text_fixture;

TEST_F(screen_mode_test, ASwitchKeepsThePointerAndReloadsWhatTheFlagsAskFor) {
    init_mouse(0);
    set_mouse_pos(320, 240);
    set_origin(40, 30);
    palette_blacked = 0;

    set_screen_mode(MODE_320X200, SCREEN_RELOAD_FONTS);
    EXPECT_EQ(screen_mode, MODE_320X200);
    EXPECT_EQ(max_x, 319);
    EXPECT_EQ(pointer_x, 160);
    EXPECT_EQ(pointer_y, 100);
    EXPECT_EQ(origin_x, 0);
    EXPECT_EQ(origin_y, 0);
    EXPECT_EQ(palette_blacked, 1);
    EXPECT_NE(current_font(), nullptr);

    set_screen_mode(MODE_640X480, 0);
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(pointer_x, 320);
    EXPECT_EQ(pointer_y, 240);
}

TEST_F(screen_mode_test, TheSameModeOnlyBlacksThePaletteOut) {
    init_mouse(0);
    set_mouse_pos(100, 50);
    set_origin(40, 30);
    screen_palette[3] = 63;
    set_wait_cursor();
    const cursor_shape* wait_shape = cursor_shape_ptr;
    set_screen_mode(MODE_640X480, 0);
    EXPECT_EQ(screen_palette[3], 0);
    EXPECT_EQ(origin_x, 40);   // nothing else happened
    EXPECT_EQ(pointer_x, 100);
    EXPECT_EQ(cursor_shape_ptr, wait_shape);
    set_screen_mode(MODE_640X480, SCREEN_RELOAD_BACKGROUND);   // nonzero flags: the arrow
    EXPECT_NE(cursor_shape_ptr, wait_shape);
}

namespace {

// The menus on the test world, with a SAVEDATA folder and a text file
// whose texts name themselves ("[01:0001]").
struct menu_world : responses_world {
    std::vector<int> credits;
    static menu_world* current;
    menu_world() {
        current = this;
        std::filesystem::create_directory("SAVES");
        std::strcpy(save_data_path, "SAVES");
        set_data_path(DATA_SAV_IN, save_data_path);
        set_data_path(DATA_SAV_OUT, save_data_path);
        alloc_undo();
        game_menu_hooks.play_credits = [](int quitting) { current->credits.push_back(quitting); };
    }
    ~menu_world() override {
        free_undo();
        game_menu_hooks = game_menu_services{};
        // The devices that audio_present made up are gone again.
        music_installed = sound_installed = voice_ready = 0;
        music_on = sound_on = voice_on = 0;
        voice_buffers[0] = nullptr;
    }
    static void press(int key) { bios_key_push(uint8_t(key < 256 ? key : 0), uint8_t(key < 256 ? 0 : key - 256)); }
    static void press(const std::string& keys) {
        for (char c : keys) press(int(uint8_t(c)));
    }
    // What game_over ended with: a restart code, or -1 for the end of the program.
    static int game_over_ends() {
        try {
            game_over();
        } catch (const restart_jump& j) {
            return j.code;
        } catch (const program_exit&) {
            return -1;
        }
    }
};
menu_world* menu_world::current = nullptr;

// Pretends the audio devices are there, so the switches can change.
void audio_present() {
    static uint8_t buffer[16];
    music_installed = sound_installed = voice_ready = 1;
    music_on = sound_on = voice_on = 1;
    music_level = 100;
    voice_buffers[0] = buffer;
}

}  // namespace

using game_over_menu = menu_world;
using options = menu_world;

TEST_F(game_over_menu, ComesBackUntilARestartRestoreUndoOrQuit) {
    // Restore with no saved game and Undo with nothing to undo both come
    // back to the menu; Start over restores the restart image.
    ASSERT_EQ(save_game(SAVE_RESTART), 0);
    undo_valid = 0;
    press("us");
    EXPECT_EQ(game_over_ends(), RESTART_RESTART);
    EXPECT_NE(out().find("[01:0001]"), std::string::npos);
    press("rs");
    EXPECT_EQ(game_over_ends(), RESTART_RESTART);
    EXPECT_TRUE(credits.empty());

    // Quit plays the credits and ends the program.
    press("q");
    EXPECT_EQ(game_over_ends(), -1);
    EXPECT_EQ(credits, std::vector<int>{1});

    // Undo with a snapshot goes back one command.
    ASSERT_EQ(save_game(SAVE_UNDO), 0);
    press("u");
    EXPECT_EQ(game_over_ends(), RESTART_UNDO);

    // Restore from the dialog.
    press("A");
    press(KEY_ENTER);
    ASSERT_EQ(save_game(SAVE_SLOT), 0);
    press("r");
    press(KEY_ENTER);
    EXPECT_EQ(game_over_ends(), RESTART_RESTORE);
}

TEST_F(game_over_menu, TheGameMenuByKeys) {
    ASSERT_EQ(save_game(SAVE_RESTART), 0);
    press(KEY_ESC);   // Esc is Cancel
    game_menu();
    press("c");
    game_menu();
    press("qn");   // Quit?  No.
    game_menu();
    press("r");   // no saved game: nothing to restore
    game_menu();
    EXPECT_EQ(pending_events(), 0);
    EXPECT_FALSE(key_pending());

    press("s");
    press(KEY_ESC);   // the save dialog, cancelled
    game_menu();
    EXPECT_FALSE(std::filesystem::exists("SAVES/TVEIL000.SAV"));

    // A saved game restored from the menu.
    press("A");
    press(KEY_ENTER);
    ASSERT_EQ(save_game(SAVE_SLOT), 0);
    press("r");
    press(KEY_ENTER);
    try {
        game_menu();
        ADD_FAILURE() << "the restore came back";
    } catch (const restart_jump& j) {
        EXPECT_EQ(j.code, RESTART_RESTORE);
    }
}

TEST_F(game_over_menu, TheScoreDialogShowsTheScore) {
    score = 25;
    press(KEY_ENTER);
    score_dialog();
    EXPECT_NE(out().find("   You have amassed 25 of 1500 points."), std::string::npos);
}

TEST_F(options, CancelPutsEverySettingBack) {
    audio_present();
    hero_voice = 1;
    press("msvh");
    press(KEY_LEFT);
    press(KEY_LEFT);
    press("c");
    options_dialog();
    EXPECT_EQ(music_enabled(), 1);
    EXPECT_EQ(sound_enabled(), 1);
    EXPECT_EQ(voice_enabled(), 1);
    EXPECT_EQ(hero_voice, 1);
    EXPECT_EQ(music_volume(), 100);

    // Ok keeps them: the level falls from 8 to 6, the music volume with it.
    press(KEY_LEFT);
    press(KEY_LEFT);
    press("so");
    options_dialog();
    EXPECT_EQ(volume_level, 6);
    EXPECT_EQ(music_volume(), 127 * 6 / 10);
    EXPECT_EQ(sound_enabled(), 0);
}

TEST_F(options, TheLevelStaysWithinItsCells) {
    audio_present();
    for (int i = 0; i < 12; ++i) press(KEY_RIGHT);
    press("o");
    options_dialog();
    EXPECT_EQ(volume_level, 10);
    for (int i = 0; i < 12; ++i) press(KEY_LEFT);
    press("o");
    options_dialog();
    EXPECT_EQ(volume_level, 1);
}

TEST_F(options, TheHeroButtonSwitchesVoicesOnAsWell) {
    audio_present();
    voice_on = 0;
    hero_voice = 0;
    apply_option(4);
    EXPECT_EQ(voice_enabled(), 1);
    EXPECT_EQ(hero_voice, 1);
    apply_option(4);   // voices on: only the hero's voice flips
    EXPECT_EQ(voice_enabled(), 1);
    EXPECT_EQ(hero_voice, 0);
    apply_option(3);
    EXPECT_EQ(voice_enabled(), 0);

    // Without voice buffers the voice buttons do nothing.
    voice_buffers[0] = nullptr;
    apply_option(3);
    apply_option(4);
    EXPECT_EQ(voice_enabled(), 0);
    EXPECT_EQ(hero_voice, 0);
}
