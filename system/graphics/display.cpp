// Display start-up.  See system/display.h.
#include "system/graphics/display.h"

#include "system/anim/anim.h"
#include "system/base/config.h"
#include "system/input/cursor.h"
#include "system/text/font.h"
#include "system/graphics/palcycle.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"
#include "system/sound/voice.h"

namespace {

// Image positions relative to a window take its top-left corner.
bool window_corner(int window, int* x, int* y) {
    if (!window_open(window)) return false;
    window_position(window, x, y);
    return true;
}

// A slide show keeps the background animations and the idle hook going.
void slide_wait() {
    step_anims(1);
    run_idle_hook();
}

}  // namespace

int pointer_handler_wanted = 1;
int palette_cycling_wanted = 1;

void init_graphics() {
    graphics_mode(MODE_640X480);
    reset_anims();
    pic_file_number = -1;
    pic_missing = 0;
}

void init_video() {
    // Presence is all that counts: the keys' values are not read.
    pointer_handler_wanted = config_value("XMOUSE", 0, nullptr, 0) == -1 ? 1 : 0;
    palette_cycling_wanted = config_value("NOCYCLE", 0, nullptr, 0) == -1 ? 1 : 0;
    init_graphics();
    init_mouse(pointer_handler_wanted);
    if (palette_cycling_wanted) init_palette_cycling();
    init_fonts();
    reset_windows();
    set_window_corner_source(window_corner);
    set_slide_wait_hook(slide_wait);
}
