// The sound library's timer service: a fixed set of timer handles whose
// callbacks run at poll points when they fall due.
#include <cstdint>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/platform_internal.h"

namespace {

struct timer {
    void (*callback)() = nullptr;
    uint32_t period_us = 10000;
    bool running = false;
    bool wakes = true;
    uint64_t next_due = 0;
};

timer timers[AUDIO_LIB_TIMERS];
bool lib_open = false;
bool fail_timers = false;

// After a long stall (a debugger pause, a slow host) at most this many
// missed ticks of one timer are delivered at once; the rest are dropped.
constexpr int MAX_CATCH_UP = 1000;

bool valid(int h) { return h >= 0 && h < AUDIO_LIB_TIMERS && timers[h].callback; }

}  // namespace

void audio_lib_open() { lib_open = true; }

void audio_lib_close() {
    audio_lib_drivers_close();
    for (timer& t : timers) t = timer{};
    lib_open = false;
}

bool audio_lib_is_open() { return lib_open; }

int audio_lib_add_timer(void (*callback)()) {
    if (!lib_open || fail_timers || !callback) return -1;
    for (int h = 0; h < AUDIO_LIB_TIMERS; ++h) {
        if (!timers[h].callback) {
            timers[h] = timer{};
            timers[h].callback = callback;
            return h;
        }
    }
    return -1;
}

void audio_lib_timer_rate(int handle, uint32_t hz) {
    if (valid(handle) && hz > 0) audio_lib_timer_period(handle, 1000000 / hz);
}

void audio_lib_timer_period(int handle, uint32_t microseconds) {
    if (!valid(handle) || microseconds == 0) return;
    timer& t = timers[handle];
    t.period_us = microseconds;
    if (t.running) t.next_due = plat_now_us() + microseconds;
}

void audio_lib_run_timer(int handle) {
    if (!valid(handle) || timers[handle].running) return;
    timers[handle].running = true;
    timers[handle].next_due = plat_now_us() + timers[handle].period_us;
}

void audio_lib_pause_timer(int handle) {
    if (valid(handle)) timers[handle].running = false;
}

void audio_lib_remove_timer(int handle) {
    if (valid(handle)) timers[handle] = timer{};
}

void audio_lib_timer_wakes(int handle, bool wakes) {
    if (valid(handle)) timers[handle].wakes = wakes;
}

void audio_lib_wait_retraces(int count) {
    // The display refreshes 70 times a second in the text and 320 x 200 modes.
    // At interrupt time the clock cannot advance, so there is nothing to wait for.
    if (plat_in_interrupt()) return;
    for (int i = 0; i < count; ++i) {
        uint64_t frame = plat_now_us() * 70 / 1000000;
        uint64_t next = (frame + 1) * 1000000 / 70 + 1;
        while (plat_now_us() * 70 / 1000000 == frame) plat_poll_until(next);
    }
}

void audio_lib_test_fail_timers(bool fail) { fail_timers = fail; }

int audio_lib_run_due_timers(uint64_t now_us, uint64_t* next_due_us, uint64_t* next_wake_us) {
    int run = 0;
    int per_timer[AUDIO_LIB_TIMERS] = {};
    for (;;) {
        // The earliest due timer first; ties go to the lower handle.
        int best = -1;
        for (int h = 0; h < AUDIO_LIB_TIMERS; ++h) {
            const timer& t = timers[h];
            if (t.callback && t.running && t.next_due <= now_us &&
                (best < 0 || t.next_due < timers[best].next_due))
                best = h;
        }
        if (best < 0) break;
        timer& t = timers[best];
        if (++per_timer[best] > MAX_CATCH_UP) {
            t.next_due = now_us + t.period_us;
            continue;
        }
        t.next_due += t.period_us;
        void (*cb)() = t.callback;
        cb();
        ++run;
    }
    uint64_t next = UINT64_MAX, wake = UINT64_MAX;
    for (const timer& t : timers) {
        if (!t.callback || !t.running) continue;
        if (t.next_due < next) next = t.next_due;
        if (t.wakes && t.next_due < wake) wake = t.next_due;
    }
    if (next_due_us) *next_due_us = next;
    if (next_wake_us) *next_wake_us = wake;
    return run;
}

void audio_lib_timer_reset() {
    audio_lib_drivers_close();
    for (timer& t : timers) t = timer{};
    lib_open = false;
    fail_timers = false;
}
