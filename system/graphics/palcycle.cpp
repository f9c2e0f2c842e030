// Palette cycling on the 50 Hz timer.
//
// The tick runs at interrupt time and touches only the cycling clock, the
// ranges' due times, cycle_palette and the DAC; the main loop changes the
// ranges and the palette only while cycling is off.
#include "system/graphics/palcycle.h"

#include <cstring>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "system/graphics/video.h"

int cycle_enabled = 0;
uint32_t cycle_clock = 0;
uint8_t cycle_palette[768];
palette_cycle cycle_ranges[CYCLE_RANGES];
int cycle_timer = -1;

void init_palette_cycling() {
    if (cycle_timer >= 0) return;
    cycle_enabled = 0;
    std::memset(cycle_palette, 0, sizeof cycle_palette);
    for (palette_cycle& r : cycle_ranges) {
        r.period = 0;
        r.pending_period = 0;
    }
    int h = audio_lib_add_timer(palette_cycle_tick);
    if (h < 0) return;
    cycle_timer = h;
    audio_lib_timer_period(h, CYCLE_PERIOD_US);
    // The tick does nothing while cycling is off, and while it is on the
    // main loop does not sleep until input (it wakes every display frame).
    audio_lib_timer_wakes(h, false);
    audio_lib_run_timer(h);
    dos_atexit(stop_palette_cycling);
}

void stop_palette_cycling() {
    if (cycle_timer < 0) return;
    audio_lib_pause_timer(cycle_timer);
    audio_lib_remove_timer(cycle_timer);
    cycle_timer = -1;
}

void palette_cycle_tick() {
    if (!cycle_enabled) return;
    cycle_clock += CYCLE_TICK_MS;
    for (palette_cycle& r : cycle_ranges) {
        if (!r.period || r.due >= cycle_clock) continue;
        r.due = cycle_clock + r.period;
        int lo = r.first < r.last ? r.first : r.last;
        int hi = r.first < r.last ? r.last : r.first;
        if (lo == hi) continue;
        uint8_t* p = cycle_palette;
        uint8_t keep[3];
        if (r.first < r.last) {
            // The colour at `last` moves to `first`, the others one place up.
            std::memcpy(keep, p + hi * 3, 3);
            std::memmove(p + (lo + 1) * 3, p + lo * 3, size_t(hi - lo) * 3);
            std::memcpy(p + lo * 3, keep, 3);
        } else {
            // first > last: the colour at `last` (the lower index) moves to
            // `first` (the higher), the others one place down.
            std::memcpy(keep, p + lo * 3, 3);
            std::memmove(p + lo * 3, p + (lo + 1) * 3, size_t(hi - lo) * 3);
            std::memcpy(p + hi * 3, keep, 3);
        }
        set_palette_range(p + lo * 3, lo, hi);
    }
}

void clear_cycle_ranges() {
    cycle_enabled = 0;
    for (palette_cycle& r : cycle_ranges) {
        r.period = 0;
        r.pending_period = 0;
    }
}

void set_cycle_range(int first, int last, int period, int range) {
    if (range < 0 || range >= CYCLE_RANGES) return;
    palette_cycle& r = cycle_ranges[range];
    r.pending_first = uint8_t(first);
    r.pending_last = uint8_t(last);
    r.pending_period = period > 0 ? uint32_t(period) : 0;
}
