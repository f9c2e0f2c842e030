// The game menu with its options and score dialogs, the game-over menu that
// every fatal turn leads to, and the switch between the 640 x 480 main
// screen and the 320 x 200 mode of the full-screen puzzles and scenes.
#pragma once

#include <cstdint>

// set_screen_mode's flags.
constexpr int SCREEN_RELOAD_FONTS = 1;        // set the fonts up again for the new mode
constexpr int SCREEN_RELOAD_SCROLLBARS = 2;   // load the scroll-bar images again
constexpr int SCREEN_RELOAD_BACKGROUND = 4;   // load the background picture again

// The music volume slider's position, 1..10: the volume is 127 x level / 10.
extern int32_t volume_level;
// The player character's own lines in conversations are voiced (while
// voices are on).  Start-up sets it to the voices' switch.
extern int16_t hero_voice;

// Mode 3 (320 x 200) or 5 (640 x 480).  A change of mode keeps the pointer
// where it was (converted to the new mode) and reloads what the flags ask
// for; in any case the palette is blacked out, and nonzero flags set the
// arrow cursor.
void set_screen_mode(int mode, int flags);

// The game menu: Help, Save, Restore, Restart, Music/Voice, Status/Score,
// Quit, Cancel.
void game_menu();
// The game-over menu, again and again: it is left only by a restart, a
// restore or an undo that succeeds (each jumps to the restart point) or by
// quitting.
[[noreturn]] void game_over();
// Stops the sound effects and shows the game-over menu; the 1-based choice:
// 1 Start over, 2 Restore, 3 Undo, 4 Quit.
int ask_game_over();
// The Music/Voice dialog; Cancel puts every setting back.
void options_dialog();
// The score, until a key or a click.
void score_dialog();
// One button of the options dialog: 1 music, 2 sound, 3 voice, 4 the hero's
// voice (switching voices on with it when they are off).
void apply_option(int n);

// The calls the menus make into parts above the engine; each is skipped
// while null.
struct game_menu_services {
    void (*play_credits)(int mode) = nullptr;   // the credits roll (mode 1), before the game ends
};
extern game_menu_services game_menu_hooks;

// Puts the game menu behind the main screen's menu button and key, and the
// game-over menu behind every fatal turn (start-up); start-up's voice
// switches.
void install_game_menu_handlers();
void set_voice_switches();
