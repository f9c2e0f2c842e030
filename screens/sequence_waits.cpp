// Waits and single-entry fades of the sequences (see sequence_waits.h).
#include "screens/sequence_waits.h"

#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"

// Busy-waits on the clock and steps one palette entry through greys; elapsed time is an unsigned
// difference, and wait_for_press uses up the press that ends it while wait_for_input leaves it
// pending.
void wait_for_input(uint32_t ms) {
    uint32_t start = get_time();
    while (get_time() - start < ms && !input_pending()) {
    }
}

void wait_for_press(uint32_t ms) {
    uint32_t start = get_time();
    while (get_time() - start < ms) {
        if (pointer_buttons()) {
            wait_mouse_release();
            return;
        }
        if (key_pending()) {
            get_key();
            return;
        }
    }
}

void set_colour_level(int entry, int level) {
    const uint8_t grey[3] = {uint8_t(level), uint8_t(level), uint8_t(level)};
    set_palette_range(grey, entry, entry);
}

void fade_colour(int entry, int from, int to, int step) {
    // A step of 0 would never reach the end level. The end is met exactly only when the step
    // divides the distance: 0 to 63 by 2 stops at 62.
    if (step < 1) step = 1;
    if (from <= to)
        for (int level = from; level <= to; level += step) set_colour_level(entry, level);
    else
        for (int level = from; level >= to; level -= step) set_colour_level(entry, level);
}
