// The game menu with its options and score dialogs, the game-over menu that
// every fatal turn leads to, and the switch between the 640 x 480 main
// screen and the 320 x 200 mode of the full-screen puzzles and scenes.
#pragma once

// set_screen_mode's flags.
constexpr int SCREEN_RELOAD_FONTS = 1;        // set the fonts up again for the new mode
constexpr int SCREEN_RELOAD_SCROLLBARS = 2;   // load the scroll-bar images again
constexpr int SCREEN_RELOAD_BACKGROUND = 4;   // load the background picture again

// Mode 3 (320 x 200) or 5 (640 x 480).  A change of mode keeps the pointer
// where it was (converted to the new mode) and reloads what the flags ask
// for; in any case the palette is blacked out, and nonzero flags set the
// arrow cursor.
void set_screen_mode(int mode, int flags);
