// The game menu, the options and score dialogs, the game-over menu and the
// screen mode switch.
#include "engine/game_menu.h"

#include "system/input/cursor.h"
#include "system/text/font.h"
#include "system/graphics/icons.h"
#include "system/input/listbox.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"

namespace {
constexpr int SCROLLBAR_PICTURE = 31;
}  // namespace

void set_screen_mode(int mode, int flags) {
    if (mode != screen_mode) {
        hide_cursor();
        int old_width = max_x + 1, old_height = max_y + 1;
        int x = pointer_x, y = pointer_y;
        if (flags & SCREEN_RELOAD_SCROLLBARS) free_scrollbar_images();
        if (flags & SCREEN_RELOAD_FONTS) free_fonts();
        graphics_mode(mode);
        if (flags & SCREEN_RELOAD_SCROLLBARS) load_scrollbar_images(SCROLLBAR_PICTURE);
        if (flags & SCREEN_RELOAD_FONTS) init_fonts();
        if ((flags & SCREEN_RELOAD_BACKGROUND) && background_number >= 0) set_background(background_number);
        reset_mouse();
        if (old_width > 0 && old_height > 0) set_mouse_pos(x * (max_x + 1) / old_width, y * (max_y + 1) / old_height);
        set_origin(0, 0);
    }
    blacken_palette();
    if (flags) set_arrow_cursor();
}
