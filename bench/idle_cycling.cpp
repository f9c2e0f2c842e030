// A screen whose palette cycles, for bench/idle_cpu.sh: the cost of a
// waiting program that still has real work, beside the idle game.  No
// screen of the game sets a cycling range yet, so this program builds one
// from the game's own pieces: the 640 x 480 mode, a picture of sixteen
// colour bands drawn through the off-screen buffer, and two ranges on the
// 50 Hz cycling tick (sixteen colours every 60 ms, eight the other way every
// 100 ms), applied as a picture's palette is.  It then polls as the main
// loop does while cycling runs (a wait of up to one display frame, no sleep
// until input) until it is stopped (SIGTERM ends it in order).
//
//   TVEIL_HOST=sdl build/bench/idle_cycling
#include <cstdlib>

#include "bench/bench_support.h"
#include "platform/core.h"
#include "system/graphics/palcycle.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"

int main() {
    setenv("TVEIL_HOST", "sdl", 0);
    try {
        plat_start();
        init_memory();
        graphics_mode(MODE_640X480);
        init_palette_cycling();
        alloc_offscreen();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) offscreen_buffer[y * 640 + x] = uint8_t(16 + ((x / 40 + y / 60) % 24));
        show_offscreen();
        for (int i = 0; i < 256; ++i) {
            screen_palette[i * 3] = uint8_t(i * 7 % 64);
            screen_palette[i * 3 + 1] = uint8_t(i * 13 % 64);
            screen_palette[i * 3 + 2] = uint8_t(i * 29 % 64);
        }
        palette_pending = 1;
        set_cycle_range(16, 31, 60, 0);
        set_cycle_range(39, 32, 100, 1);
        apply_palette();
        for (;;) plat_poll(POLL_IDLE | POLL_INPUT | POLL_FRAME);
    } catch (const program_exit& e) {
        return e.code;
    }
}
