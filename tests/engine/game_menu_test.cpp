// The game menu, the options and score dialogs, the game-over menu and the
// screen mode switch.
#include "engine/game_menu.h"

#include <gtest/gtest.h>

#include "system/input/cursor.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/text_fixture.h"
#include "system/graphics/video.h"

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
