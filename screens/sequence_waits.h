// Small pieces the sequences share: waits that input cuts short, and the
// fades of one palette entry with which text appears and goes.
#pragma once

#include <cstdint>

// Waits `ms` milliseconds or until input is pending (a held button counts);
// the input stays pending.
void wait_for_input(uint32_t ms);
// Waits `ms` milliseconds, until a mouse button goes down (then until it is
// up again) or until a key is pressed (it is read).
void wait_for_press(uint32_t ms);
// Sets one DAC entry to the grey of `level` (0..63, all components equal).
void set_colour_level(int entry, int level);
// Loads the entry at each level from `from` to `to` (either way) in `step`s,
// one DAC load (and retrace) each.
void fade_colour(int entry, int from, int to, int step);
