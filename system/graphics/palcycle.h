// Palette cycling: ranges of palette entries rotated at set intervals by a
// 50 Hz tick at interrupt time, and loaded into the DAC without waiting for
// the retrace (the clock cannot advance inside a timer callback).
//
// The picture code hands ranges over as pending values (set_cycle_range) and
// takes them over when it applies a palette: it switches cycling off, copies
// the palette into cycle_palette, moves each range's pending values into the
// active ones (clearing the pending ones, due time 0) and switches cycling on
// when any range has a period.  clear_cycle_ranges and set_cycle_range are
// kept here, with the state they change.
#pragma once

#include <cstdint>

constexpr int CYCLE_RANGES = 4;
constexpr uint32_t CYCLE_TICK_MS = 20;
constexpr uint32_t CYCLE_PERIOD_US = 20000;

struct palette_cycle {
    uint32_t due;             // next due time on cycle_clock
    uint8_t first, last;      // the range (first > last rotates the other way)
    uint32_t period;          // ms; 0 = range off
    uint8_t pending_first, pending_last;
    uint32_t pending_period;
};

extern int cycle_enabled;
extern uint32_t cycle_clock;
extern uint8_t cycle_palette[768];
extern palette_cycle cycle_ranges[CYCLE_RANGES];
extern int cycle_timer;       // the timer handle, -1 when not started

// Once: cycling off, palette and ranges cleared, the 50 Hz tick started and
// stop_palette_cycling put on the exit list.  No timer left: cycling stays
// off, silently.
void init_palette_cycling();
// Stops and releases the timer (exit handler).
void stop_palette_cycling();
// The timer callback.
void palette_cycle_tick();

// Cycling off; every period, active and pending, 0.
void clear_cycle_ranges();
// Sets range `range` (0..3) pending: first, last, period in ms.  Other ranges
// numbers are ignored.
void set_cycle_range(int first, int last, int period, int range);
