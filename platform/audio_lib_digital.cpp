// The digital driver: 8-bit unsigned mono samples at any rate, resampled
// (linear interpolation) to the output rate, with volume, loop count, end
// hook and two-half streaming.
#include <algorithm>
#include <cstring>

#include "platform/audio_lib.h"
#include "platform/audio_lib_internal.h"
#include "platform/core.h"

// Plays up to sixteen sample handles from a fixed table, adding each playing one into a shared
// 32-bit stereo accumulator. The public calls change a handle under alib_lock, after the mix has
// caught up, and the mixing side moves positions on under the same lock. A handle must come from a
// loaded driver, then be given its data and started, or be fed half by half, which starts it by
// itself. A natural end only queues an event carrying the handle's generation; the program's hook
// runs later, outside the lock, if that generation still holds.
struct audio_sample {
    int state = AUDIO_FREE;
    // Changes whenever the sample is started, halted, reset or dropped, so
    // that an end callback found before the change is not delivered after it.
    uint32_t generation = 0;
    int format = 0, flags = 0;
    int rate = 22050;
    // Derived from rate by step_for and must never be 0 in a playing sample, since mix_one divides
    // by it.
    uint32_t step = 0;          // source samples per output frame, 16.16
    int volume = 127;
    // loops is the setting (0 is endless); loops_left counts down during play and is reloaded only
    // by audio_lib_play_sample.
    int loops = 1, loops_left = 1;
    audio_end_hook end_hook = nullptr;
    // Borrowed from the program, never copied or freed here.
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint64_t pos = 0;           // position in the buffer playing, 16.16

    // Streaming: the halves hold data in turn; `playing` plays, `next_fill`
    // is the one the program fills next.
    bool streaming = false;
    // One borrowed block of stream data; full stays set from the fill until the mixer has played
    // past its end.
    struct half {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        bool full = false;
    } halves[2];
    int playing = 0, next_fill = 0;
    // Set by an empty fill; the sample then ends once no full half is left to play.
    bool stream_end = false;
};

namespace {

audio_driver digital;
audio_sample samples[AUDIO_LIB_SAMPLES];

// A free handle fails too, so calls on a dropped handle do nothing until the slot is handed out
// again.
bool valid(const audio_sample* s) {
    return s >= samples && s < samples + AUDIO_LIB_SAMPLES && s->state != AUDIO_FREE;
}

int index_of(const audio_sample* s) { return int(s - samples); }

// The shift needs 64 bits: 96000 << 16 exceeds 32. A rate of 22050 gives 32768, half a source
// sample per output frame; the lowest rate, 1000, still gives 1486.
uint32_t step_for(int rate) { return uint32_t((uint64_t(rate) << 16) / AUDIO_LIB_RATE); }

void reset_locked(audio_sample& s) {
    // The generation outlives the wipe, one higher, so an end event queued for the earlier use no
    // longer matches.
    uint32_t g = s.generation + 1;
    s = audio_sample{};
    s.state = AUDIO_DONE;
    s.generation = g;
    s.step = step_for(s.rate);
}

// The natural end: the hook (if any) is called later on the main thread.
void finish_locked(audio_sample& s) {
    s.state = AUDIO_DONE;
    // The generation is not raised here: the event must still match when it is delivered.
    if (s.end_hook) alib_queue_event_locked(ALIB_SAMPLE_END, index_of(&s), s.generation, 0, 0);
}

// The buffer that plays now; false when the sample must wait for data.
bool current_buffer(const audio_sample& s, const uint8_t*& buf, uint32_t& len) {
    if (s.streaming) {
        const audio_sample::half& h = s.halves[s.playing];
        if (!h.full) return false;
        buf = h.data;
        len = h.size;
    } else {
        buf = s.data;
        len = s.size;
    }
    return true;
}

// The position has reached the end of the buffer that played.
void end_of_buffer(audio_sample& s, uint64_t end) {
    // The overshoot is kept rather than set to 0, so pitch stays even across a loop or a change of
    // halves. With 2 source samples and a step of 1.5, frames fall at 0 and 1.5, and the next pass
    // starts at 3 - 2 = 1.
    s.pos -= end;
    if (s.streaming) {
        s.halves[s.playing].full = false;
        s.playing ^= 1;
        // With the other half empty but no end given, the sample stays in AUDIO_PLAYING and waits.
        if (!s.halves[s.playing].full && s.stream_end) finish_locked(s);
        return;
    }
    // A count of 3 goes 2, 1, 0 and so plays three passes; 0 skips the countdown.
    if (s.loops == 0 || --s.loops_left > 0) {
        // Without this, mix_one would spin forever on a zero-length endless loop, as no frames
        // would be used up.
        if (end == 0) finish_locked(s);   // an empty sample cannot loop
        return;
    }
    finish_locked(s);
}

// Adds up to `frames` frames to acc, or with a null acc only moves the position on, with the same
// ends and half changes. Each turn of the loop handles one stretch within a single buffer.
void mix_one(audio_sample& s, int32_t* acc, int frames) {
    if (s.format != 0 || s.flags != 0) {
        finish_locked(s);
        return;
    }
    // Volume as a 16.16 gain on 16-bit sample values.
    int32_t gain = s.volume * 65536 / 127;
    while (frames > 0 && s.state == AUDIO_PLAYING) {
        const uint8_t* buf;
        uint32_t len;
        if (!current_buffer(s, buf, len)) {
            if (s.stream_end) finish_locked(s);
            return;   // the program has not refilled in time: silence until it does
        }
        uint64_t end = uint64_t(len) << 16;
        if (s.pos >= end) {
            end_of_buffer(s, end);
            continue;
        }
        // Counted loops must still walk, because each pass has to lower loops_left. The modulo is
        // safe: a zero end was caught by the test above.
        if (!acc && !s.streaming && s.loops == 0) {
            // Moving an endless loop on needs no walk through its passes.
            s.pos = (s.pos + uint64_t(frames) * s.step) % end;
            return;
        }
        // Frames left in this buffer, rounded up, so that every frame read starts before end. With
        // 1.25 source samples left and a step of 0.5 this gives 3.
        uint64_t avail = (end - s.pos + s.step - 1) / s.step;
        int n = int(std::min<uint64_t>(uint64_t(frames), avail));
        if (acc) {
            uint64_t p = s.pos;
            for (int i = 0; i < n; ++i) {
                uint32_t at = uint32_t(p >> 16);
                int32_t a = (int32_t(buf[at]) - 128) << 8;
                // The last source sample has no neighbour, so it is held instead of reading past
                // the data.
                int32_t b = at + 1 < len ? (int32_t(buf[at + 1]) - 128) << 8 : a;
                int32_t frac = int32_t(p & 0xFFFF);
                // Bytes 128 and 192 become 0 and 16384; halfway between them v is 8192. At volume
                // 64 the gain is 33026, which brings it down to 4128.
                int32_t v = a + int32_t((int64_t(b - a) * frac) >> 16);
                v = int32_t((int64_t(v) * gain) >> 16);
                acc[2 * i] += v;
                acc[2 * i + 1] += v;
                p += s.step;
            }
            acc += 2 * n;
        }
        s.pos += uint64_t(n) * s.step;
        frames -= n;
    }
}

// Runs fn on a valid sample with the lock held and the mix brought up to now.
template <typename F>
void with_sample(audio_sample* s, F fn) {
    // The lock is held while fn runs and is not recursive, so fn must not call the public
    // functions. On a bad handle fn never runs, which callers notice by their locals keeping their
    // first values.
    std::lock_guard<std::mutex> guard(alib_lock);
    if (!valid(s)) return;
    alib_sync_locked();
    fn(*s);
}

}  // namespace

// ---- internal ----

audio_driver* alib_loaded_digital_driver() { return digital.loaded ? &digital : nullptr; }

void alib_mix_samples_locked(int32_t* acc, int frames) {
    for (audio_sample& s : samples)
        if (s.state == AUDIO_PLAYING) mix_one(s, acc, frames);
}

bool alib_samples_active_locked() {
    for (const audio_sample& s : samples)
        if (s.state == AUDIO_PLAYING) return true;
    return false;
}

void alib_deliver_sample_end(int index, uint32_t generation) {
    audio_end_hook hook = nullptr;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        if (index < 0 || index >= AUDIO_LIB_SAMPLES) return;
        audio_sample& s = samples[index];
        // Halting, restarting, resetting or dropping the sample since the event was queued changes
        // the generation, and the event is dropped.
        if (s.state != AUDIO_DONE || s.generation != generation) return;
        hook = s.end_hook;
    }
    // Called with the lock released, since the hook may halt or drop the sample, and those calls
    // take the lock themselves.
    if (hook) hook(&samples[index]);
}

// ---- the driver ----

audio_driver* audio_lib_load_digital_driver(const char* file_name, const uint16_t* io_params) {
    if (digital.loaded || !file_name || !*file_name || alib_file_size(file_name) < 0) return nullptr;
    if (!alib_driver_opened()) return nullptr;
    std::lock_guard<std::mutex> guard(alib_lock);
    digital = audio_driver{};
    digital.loaded = true;
    if (io_params) {
        std::memcpy(digital.io_params, io_params, sizeof digital.io_params);
        digital.has_io_params = true;
    }
    for (audio_sample& s : samples) s = audio_sample{};
    return &digital;
}

void audio_lib_unload_digital_driver(audio_driver* driver) {
    if (!driver || driver != &digital || !digital.loaded) return;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        alib_sync_locked();
        for (audio_sample& s : samples) {
            // Raising the generation cancels end events still queued; the wipe also lets go of the
            // program's data pointers.
            uint32_t g = s.generation + 1;
            s = audio_sample{};
            s.generation = g;
        }
        digital.loaded = false;
    }
    alib_driver_closed();
}

// ---- samples ----

audio_sample* audio_lib_new_sample(audio_driver* driver) {
    if (!driver || driver != &digital || !digital.loaded) return nullptr;
    std::lock_guard<std::mutex> guard(alib_lock);
    for (audio_sample& s : samples) {
        if (s.state == AUDIO_FREE) {
            reset_locked(s);
            return &s;
        }
    }
    return nullptr;
}

void audio_lib_reset_sample(audio_sample* sample) {
    with_sample(sample, [](audio_sample& s) { reset_locked(s); });
}

void audio_lib_sample_format(audio_sample* sample, int format, int flags) {
    with_sample(sample, [&](audio_sample& s) {
        // Nothing is rejected here; mix_one finishes a sample of another format when it comes to
        // mix it.
        s.format = format;
        s.flags = flags;
    });
}

void audio_lib_sample_rate(audio_sample* sample, int hz) {
    with_sample(sample, [&](audio_sample& s) {
        s.rate = std::clamp(hz, 1000, 96000);
        s.step = step_for(s.rate);
    });
}

void audio_lib_sample_volume(audio_sample* sample, int volume) {
    const void* data = nullptr;
    with_sample(sample, [&](audio_sample& s) {
        s.volume = std::clamp(volume, 0, 127);
        data = s.data;
        // Hands the clamped value back for the trace below.
        volume = s.volume;
    });
    if (data) plat_trace(TRACE_SAMPLE_VOLUME, data, volume);
}

void audio_lib_sample_data(audio_sample* sample, const void* data, uint32_t size) {
    with_sample(sample, [&](audio_sample& s) {
        s.data = static_cast<const uint8_t*>(data);
        s.size = data ? size : 0;
        s.streaming = false;
    });
}

void audio_lib_sample_end_hook(audio_sample* sample, audio_end_hook hook) {
    with_sample(sample, [&](audio_sample& s) { s.end_hook = hook; });
}

void audio_lib_sample_loops(audio_sample* sample, int count) {
    // A negative count becomes 0, which means endless. Changing to 0 also affects a sample already
    // playing, as end_of_buffer tests loops directly.
    with_sample(sample, [&](audio_sample& s) { s.loops = std::max(count, 0); });
}

void audio_lib_play_sample(audio_sample* sample) {
    bool started = false;
    const void* data = nullptr;
    int loops = 0;
    with_sample(sample, [&](audio_sample& s) {
        // Leaves streaming mode, so the whole-sample data is what plays. With no data set, the
        // sample ends at the first mix.
        s.streaming = false;
        s.pos = 0;
        s.loops_left = s.loops;
        s.state = AUDIO_PLAYING;
        ++s.generation;
        started = true;
        data = s.data;
        loops = s.loops;
    });
    if (!started) return;
    alib_wake();
    plat_trace(TRACE_SAMPLE_PLAY, data, loops);
}

void audio_lib_halt_sample(audio_sample* sample) {
    const void* data = nullptr;
    with_sample(sample, [&](audio_sample& s) {
        if (s.state == AUDIO_PLAYING) {
            s.state = AUDIO_DONE;
            data = s.data;
        }
        // Raised even when the sample has already ended, to cancel an end hook that is queued but
        // not yet delivered.
        ++s.generation;
    });
    if (data) plat_trace(TRACE_SAMPLE_HALT, data, 0);
}

void audio_lib_drop_sample(audio_sample* sample) {
    with_sample(sample, [](audio_sample& s) {
        uint32_t g = s.generation + 1;
        s = audio_sample{};
        s.generation = g;
    });
}

int audio_lib_sample_state(audio_sample* sample) {
    // Polls before taking the lock, because end hooks delivered at a poll point need it.
    plat_poll();
    int state = 0;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        // Checks only the range, not valid(), so that a free handle can report AUDIO_FREE.
        if (sample >= samples && sample < samples + AUDIO_LIB_SAMPLES) {
            alib_sync_locked();
            state = sample->state;
        }
    }
    return state;
}

// ---- streaming ----

int audio_lib_free_half(audio_sample* sample) {
    plat_poll();
    int half = -1;
    with_sample(sample, [&](audio_sample& s) {
        if (s.stream_end && s.streaming) return;
        if (!s.streaming) {
            half = 0;   // nothing given yet: the first half
            return;
        }
        // Only the half whose turn it is gets offered, which keeps the data in order. After halves
        // 0 and 1 are filled, the answer is -1 until half 0 has played, then 0.
        if (!s.halves[s.next_fill].full) half = s.next_fill;
    });
    return half;
}

void audio_lib_fill_half(audio_sample* sample, int half, const void* data, uint32_t size) {
    if (half != 0 && half != 1) return;
    bool started = false;
    with_sample(sample, [&](audio_sample& s) {
        if (!s.streaming) {
            // The first half of a new stream.
            s.streaming = true;
            s.halves[0] = s.halves[1] = audio_sample::half{};
            s.next_fill = half;
            s.playing = half;
            s.stream_end = false;
            // Whole-sample play stops here, so that the start below runs for the stream's first
            // data.
            if (s.state == AUDIO_PLAYING) s.state = AUDIO_DONE;
        }
        if (s.halves[half].full) return;
        if (size == 0 || !data) {
            // Nothing is finished here: the mixer plays what is left and then ends the sample. An
            // empty first fill starts nothing and so queues no end event.
            s.stream_end = true;
            return;
        }
        if (s.state != AUDIO_PLAYING) {
            // Starting (again): this half plays first.
            s.halves[0].full = s.halves[1].full = false;
            s.playing = half;
            s.pos = 0;
            s.stream_end = false;
            s.state = AUDIO_PLAYING;
            // An end event left from the previous run must not reach the new one.
            ++s.generation;
            started = true;
        }
        // Must come after the start above, which clears both full flags.
        s.halves[half] = {static_cast<const uint8_t*>(data), size, true};
        s.next_fill = half ^ 1;
    });
    if (!started) return;
    alib_wake();
    plat_trace(TRACE_SAMPLE_PLAY, data, 1);
}
