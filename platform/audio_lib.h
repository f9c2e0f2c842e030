// The platform sound library: start-up and shut-down, and its timer service
// (the only source of periodic ticks in the program).  The music and digital
// drivers of the library extend this header.
#pragma once

#include <cstdint>

// Starts the library and its timer service; a second call does nothing.
void audio_lib_open();
// Stops every timer and shuts the library down.
void audio_lib_close();
bool audio_lib_is_open();

// Number of timer handles the service has.
constexpr int AUDIO_LIB_TIMERS = 16;

// Registers a callback (no arguments, no result) that runs at poll points
// once the timer is running.  Returns the handle, or -1 when no timer is free
// (or the library is not open).
int audio_lib_add_timer(void (*callback)());
// Sets the timer's rate in ticks per second / its period in microseconds.
void audio_lib_timer_rate(int handle, uint32_t hz);
void audio_lib_timer_period(int handle, uint32_t microseconds);
// Starts, stops and releases a timer.  Bad handles are ignored.
void audio_lib_run_timer(int handle);
void audio_lib_pause_timer(int handle);
void audio_lib_remove_timer(int handle);

// Waits for `count` vertical retraces (start-up uses 2).
void audio_lib_wait_retraces(int count);

// Test switch: while set, audio_lib_add_timer returns -1.
void audio_lib_test_fail_timers(bool fail);

// Used by plat_poll: runs every due timer callback; returns the number run.
// Stores the host time of the next due tick (UINT64_MAX when none runs).
int audio_lib_run_due_timers(uint64_t now_us, uint64_t* next_due_us);
