// The sound library's mixer core: the output, the clock of the mix, the
// queue of callbacks into the program and the library's own 120 Hz tick.
//
// Two ways to keep the mix going:
//   pulled   the SDL host's audio thread asks for frames (audio_lib_mix);
//   clocked  the main thread renders, at poll points, exactly as many frames
//            as platform time has passed since the output opened.  The
//            headless host runs this way on virtual time, so what plays and
//            when a sample ends repeat exactly; with no output at all the
//            samples and sequences are only moved on (nothing is mixed).
// The tick runs only while something plays or a callback waits, so a silent
// program costs nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/host_audio.h"
#include "platform/audio_lib.h"
#include "platform/audio_lib_internal.h"
#include "platform/core.h"

std::mutex alib_lock;

namespace {

struct pending_event {
    alib_event_kind kind;
    int index;
    uint32_t generation;
    int channel, value;
};

const audio_lib_services* services = nullptr;
int drivers_open = 0;
host_audio_mode mode = HOST_AUDIO_NONE;
int tick_timer = -1;
uint64_t origin_us = 0;     // platform time of output frame 0
uint64_t frames_done = 0;   // frames rendered (or passed over) so far
std::vector<pending_event> events;

constexpr int CHUNK = 256;

// Renders frames into out (interleaved stereo) with the lock held.
void render_locked(int16_t* out, int frames) {
    int32_t acc[2 * CHUNK];
    while (frames > 0) {
        int n = std::min(frames, CHUNK);
        std::memset(acc, 0, sizeof(int32_t) * 2 * size_t(n));
        alib_mix_samples_locked(acc, n);
        alib_render_music_locked(acc, frames_done, n);
        for (int i = 0; i < 2 * n; ++i) out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
        frames_done += uint64_t(n);
        out += 2 * n;
        frames -= n;
    }
}

// Moves everything on by `frames` without mixing (no output).
void advance_locked(uint64_t frames) {
    if (!alib_samples_active_locked() && !alib_music_active_locked()) {
        frames_done += frames;
        return;
    }
    while (frames > 0) {
        int n = int(std::min<uint64_t>(frames, 1u << 20));
        alib_mix_samples_locked(nullptr, n);
        alib_render_music_locked(nullptr, frames_done, n);
        frames_done += uint64_t(n);
        frames -= uint64_t(n);
    }
}

void pull(int16_t* out, int frames) {
    std::lock_guard<std::mutex> guard(alib_lock);
    render_locked(out, frames);
}

void deliver_events() {
    std::vector<pending_event> batch;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        batch.swap(events);
    }
    for (const pending_event& e : batch) {
        if (e.kind == ALIB_SAMPLE_END) alib_deliver_sample_end(e.index, e.generation);
        else alib_deliver_trigger(e.index, e.generation, e.channel, e.value);
    }
}

// The library's tick (a timer callback, so it runs at poll points).
void library_tick() {
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        alib_sync_locked();
    }
    deliver_events();
    bool idle;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        idle = events.empty() && !alib_samples_active_locked() && !alib_music_active_locked();
    }
    if (idle && tick_timer >= 0) {
        audio_lib_pause_timer(tick_timer);
        host_audio_pause(true);
    }
}

}  // namespace

void audio_lib_set_services(const audio_lib_services* s) { services = s; }

int32_t alib_file_size(const char* name) {
    return services && services->file_size && name ? services->file_size(name) : -1;
}

bool alib_driver_opened() {
    if (drivers_open > 0) {
        ++drivers_open;
        return true;
    }
    if (!audio_lib_is_open()) return false;
    int t = audio_lib_add_timer(library_tick);
    if (t < 0) return false;
    tick_timer = t;
    audio_lib_timer_rate(tick_timer, AUDIO_LIB_TICK_HZ);
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        events.clear();
        origin_us = plat_now_us();
        frames_done = 0;
    }
    // Opened outside the lock: the device may call pull at once.
    host_audio_mode m = host_audio_open(pull);
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        mode = m;
    }
    drivers_open = 1;
    return true;
}

void alib_driver_closed() {
    if (drivers_open <= 0) return;
    if (--drivers_open > 0) return;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        alib_sync_locked();  // a WAV file gets the frames up to now
    }
    // Outside the lock: closing a device waits for its callback.
    host_audio_close();
    std::lock_guard<std::mutex> guard(alib_lock);
    mode = HOST_AUDIO_NONE;
    events.clear();
    if (tick_timer >= 0) audio_lib_remove_timer(tick_timer);
    tick_timer = -1;
}

bool alib_output_audible() { return mode != HOST_AUDIO_NONE; }

void alib_sync_locked() {
    if (drivers_open <= 0 || mode == HOST_AUDIO_PULL) return;
    uint64_t now = plat_now_us();
    if (now < origin_us) return;
    uint64_t target = (now - origin_us) * AUDIO_LIB_RATE / 1000000;
    if (target <= frames_done) return;
    uint64_t n = target - frames_done;
    if (mode == HOST_AUDIO_PUSH) {
        int16_t buf[2 * CHUNK];
        while (n > 0) {
            int k = int(std::min<uint64_t>(n, CHUNK));
            render_locked(buf, k);
            host_audio_write(buf, k);
            n -= uint64_t(k);
        }
    } else {
        advance_locked(n);
    }
}

void alib_wake() {
    host_audio_pause(false);
    if (tick_timer >= 0) audio_lib_run_timer(tick_timer);
}

void alib_queue_event_locked(alib_event_kind kind, int index, uint32_t generation, int channel, int value) {
    // A runaway sequence cannot flood the queue: past this many undelivered
    // callbacks, new ones are dropped.
    if (events.size() >= 1024) return;
    events.push_back({kind, index, generation, channel, value});
}

void audio_lib_mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    pull(out, frames);
}

void audio_lib_drivers_close() {
    audio_lib_unload_digital_driver(alib_loaded_digital_driver());
    audio_lib_unload_music_driver(alib_loaded_music_driver());
}
