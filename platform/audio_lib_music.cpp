// The music driver: an XMIDI sequencer ticking at 120 Hz that drives a
// General MIDI synthesizer (FluidSynth with a soundfont from the system's
// standard places).
//
// XMIDI differs from a standard MIDI track: an interval is the sum of the
// bytes below 80h before the next event (not a variable-length number),
// there is no running status, a note-on carries its duration as a
// variable-length number and no note-off follows it, time runs at a fixed
// 120 ticks a second (tempo events carry no timing), and controllers 6Eh..78h
// belong to the library: 74h opens a FOR loop (value: passes, 0 endless),
// 75h with a value of 64 or more is its NEXT (below 64: break out), 77h calls
// the program's trigger callback.  They are not sent to the synthesizer.
//
// The synthesizer is rendered between ticks, inside the mix, so every event
// lands on its tick's exact frame and nothing races the renderer.  Without an
// audio output no synthesizer is made: the sequencer still runs (triggers
// fire on time) and costs next to nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio_lib.h"
#include "platform/audio_lib_internal.h"
#include "platform/core.h"

#ifdef TVEIL_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace {

constexpr int MAX_NOTES = 96;       // sounding notes per sequence
constexpr int MAX_LOOP_DEPTH = 4;   // nested FOR loops
constexpr int EVENTS_PER_TICK = 4096;  // more in one tick: a loop without time in it

struct sounding_note {
    uint8_t channel, key;
    uint32_t off_tick;
};

struct loop_level {
    uint32_t pos;   // the event after the FOR
    int count;      // passes still to play, 0 endless
};

}  // namespace

struct audio_sequence {
    int state = AUDIO_FREE;
    // Changes whenever the sequence is started, halted, bound or dropped, so
    // that a trigger found before the change is not delivered after it.
    uint32_t generation = 0;
    const uint8_t* events = nullptr;   // the bound EVNT chunk's data
    uint32_t size = 0;
    uint32_t pos = 0;
    uint32_t tick = 0;                 // ticks since play
    uint32_t next_event_tick = 0;
    loop_level loops[MAX_LOOP_DEPTH] = {};
    int loop_depth = 0;
    sounding_note notes[MAX_NOTES] = {};
    int note_count = 0;
    uint8_t channel_volume[16] = {};   // the song's own volume controllers
    int sent_volume[16] = {};          // what the synthesizer was last given
    uint16_t used_channels = 0;
    // The sequence's volume 0..127, with a ramp towards ramp_to.
    int volume = 127;
    int ramp_from = 127, ramp_to = 127;
    uint32_t ramp_ticks = 0, ramp_done = 0;
    audio_trigger_hook trigger = nullptr;
};

namespace {

audio_driver music;
audio_sequence sequences[AUDIO_LIB_SEQUENCES];
char timbre_prefix[16] = "";
audio_midi_sink test_sink = nullptr;
uint64_t next_tick = 0;      // the driver's next tick number (output-frame clock)
uint64_t tail_frames = 0;    // the synthesizer's reverb still rings this long

#ifdef TVEIL_HAVE_FLUIDSYNTH
fluid_settings_t* settings = nullptr;
fluid_synth_t* synth = nullptr;
#endif
std::string soundfont_path;
bool warned_silent = false;

bool valid(const audio_sequence* s) {
    return s >= sequences && s < sequences + AUDIO_LIB_SEQUENCES && s->state != AUDIO_FREE;
}

int index_of(const audio_sequence* s) { return int(s - sequences); }

// The output frame at which driver tick k falls (ticks every 367.5 frames).
uint64_t tick_frame(uint64_t k) {
    return (k * AUDIO_LIB_RATE + AUDIO_LIB_TICK_HZ - 1) / AUDIO_LIB_TICK_HZ;
}

// ---- the synthesizer ----

void synth_message(audio_sequence& s, uint8_t status, uint8_t d1, uint8_t d2) {
    if (test_sink) {
        test_sink(&s, s.tick, status, d1, d2);
        return;
    }
#ifdef TVEIL_HAVE_FLUIDSYNTH
    if (!synth) return;
    int ch = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, ch, d1); break;
    case 0x90: fluid_synth_noteon(synth, ch, d1, d2); break;
    case 0xA0: fluid_synth_key_pressure(synth, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, ch, d1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, ch, d1 | (d2 << 7)); break;
    default: break;
    }
#endif
}

// The channel's volume as the synthesizer hears it: the song's controller
// scaled by the sequence's volume.
void send_volume(audio_sequence& s, int ch) {
    int v = s.channel_volume[ch] * s.volume / 127;
    if (v == s.sent_volume[ch]) return;
    s.sent_volume[ch] = v;
    synth_message(s, uint8_t(0xB0 | ch), 7, uint8_t(v));
}

void send_all_volumes(audio_sequence& s) {
    for (int ch = 0; ch < 16; ++ch)
        if (s.used_channels & (1u << ch)) send_volume(s, ch);
}

void use_channel(audio_sequence& s, int ch) {
    if (s.used_channels & (1u << ch)) return;
    s.used_channels = uint16_t(s.used_channels | (1u << ch));
    s.sent_volume[ch] = -1;
    send_volume(s, ch);
}

void release_notes(audio_sequence& s) {
    for (int i = 0; i < s.note_count; ++i)
        synth_message(s, uint8_t(0x80 | s.notes[i].channel), s.notes[i].key, 0);
    s.note_count = 0;
    for (int ch = 0; ch < 16; ++ch) {
        if (!(s.used_channels & (1u << ch))) continue;
        synth_message(s, uint8_t(0xB0 | ch), 64, 0);    // sustain off
        synth_message(s, uint8_t(0xB0 | ch), 123, 0);   // all notes off
    }
}

void stop_locked(audio_sequence& s) {
    if (s.state == AUDIO_PLAYING) release_notes(s);
    if (s.state != AUDIO_FREE) s.state = AUDIO_DONE;
    ++s.generation;
}

// ---- reading the event stream ----

// A standard variable-length number; false at the end of the data.
bool read_vlq(const audio_sequence& s, uint32_t& pos, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= s.size) return false;
        uint8_t b = s.events[pos++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;   // longer than four bytes: not a valid number
}

void end_locked(audio_sequence& s) {
    release_notes(s);
    s.state = AUDIO_DONE;
}

void note_on(audio_sequence& s, int ch, uint8_t key, uint8_t vel, uint32_t duration) {
    use_channel(s, ch);
    if (vel == 0) {
        synth_message(s, uint8_t(0x80 | ch), key, 0);
        return;
    }
    if (s.note_count == MAX_NOTES) {
        // No room to remember another note: the oldest ends now.
        synth_message(s, uint8_t(0x80 | s.notes[0].channel), s.notes[0].key, 0);
        std::memmove(s.notes, s.notes + 1, sizeof(sounding_note) * (MAX_NOTES - 1));
        --s.note_count;
    }
    synth_message(s, uint8_t(0x90 | ch), key, vel);
    // A note of length 0 still sounds for one tick, or it would hang.
    s.notes[s.note_count++] = {uint8_t(ch), key, s.tick + std::max<uint32_t>(duration, 1)};
}

void controller(audio_sequence& s, int ch, uint8_t cc, uint8_t value) {
    switch (cc) {
    case 0x74:   // FOR
        if (s.loop_depth < MAX_LOOP_DEPTH) s.loops[s.loop_depth++] = {s.pos, value};
        return;
    case 0x75: {  // NEXT (64 and above) or BREAK
        if (s.loop_depth == 0) return;
        loop_level& top = s.loops[s.loop_depth - 1];
        if (value < 64) --s.loop_depth;
        else if (top.count == 0) s.pos = top.pos;
        else if (--top.count > 0) s.pos = top.pos;
        else --s.loop_depth;
        return;
    }
    case 0x77:   // trigger
        if (s.trigger) alib_queue_event_locked(ALIB_TRIGGER, index_of(&s), s.generation, ch, value);
        return;
    case 0x6E: case 0x6F: case 0x70: case 0x71: case 0x72: case 0x73: case 0x76: case 0x78:
        return;  // channel locks, protection, banks, beat counts, branch marks
    case 7:
        use_channel(s, ch);
        s.channel_volume[ch] = value;
        send_volume(s, ch);
        return;
    default:
        use_channel(s, ch);
        synth_message(s, uint8_t(0xB0 | ch), cc, value);
        return;
    }
}

// Reads and performs one event at s.pos (a status byte); false ends the sequence.
bool one_event(audio_sequence& s) {
    uint32_t p = s.pos;
    uint8_t status = s.events[p++];
    int ch = status & 0x0F;
    auto need = [&](uint32_t n) { return p + n <= s.size; };
    switch (status & 0xF0) {
    case 0x90: {
        if (!need(2)) return false;
        uint8_t key = s.events[p] & 0x7F, vel = s.events[p + 1] & 0x7F;
        p += 2;
        uint32_t duration;
        if (!read_vlq(s, p, duration)) return false;
        s.pos = p;
        note_on(s, ch, key, vel, duration);
        return true;
    }
    case 0x80: case 0xA0: case 0xE0: {
        if (!need(2)) return false;
        uint8_t d1 = s.events[p] & 0x7F, d2 = s.events[p + 1] & 0x7F;
        s.pos = p + 2;
        use_channel(s, ch);
        synth_message(s, status, d1, d2);
        return true;
    }
    case 0xB0: {
        if (!need(2)) return false;
        uint8_t cc = s.events[p] & 0x7F, value = s.events[p + 1] & 0x7F;
        s.pos = p + 2;
        controller(s, ch, cc, value);
        return true;
    }
    case 0xC0: case 0xD0: {
        if (!need(1)) return false;
        uint8_t d1 = s.events[p] & 0x7F;
        s.pos = p + 1;
        use_channel(s, ch);
        synth_message(s, status, d1, 0);
        return true;
    }
    default:
        break;
    }
    if (status == 0xFF) {   // meta event: FF type length data
        if (!need(1)) return false;
        uint8_t type = s.events[p++];
        uint32_t len;
        if (!read_vlq(s, p, len) || len > s.size - p) return false;
        if (type == 0x2F) return false;   // end of track
        s.pos = p + len;
        return true;
    }
    if (status == 0xF0 || status == 0xF7) {   // system exclusive: skipped
        uint32_t len;
        if (!read_vlq(s, p, len) || len > s.size - p) return false;
        s.pos = p + len;
        return true;
    }
    return false;   // no other status belongs in a sequence
}

void sequence_tick(audio_sequence& s) {
    // Notes whose duration has run out end before this tick's new notes.
    for (int i = 0; i < s.note_count;) {
        if (s.notes[i].off_tick <= s.tick) {
            synth_message(s, uint8_t(0x80 | s.notes[i].channel), s.notes[i].key, 0);
            s.notes[i] = s.notes[--s.note_count];
        } else {
            ++i;
        }
    }
    if (s.ramp_ticks > 0) {
        ++s.ramp_done;
        s.volume = s.ramp_from + (s.ramp_to - s.ramp_from) * int(s.ramp_done) / int(s.ramp_ticks);
        if (s.ramp_done >= s.ramp_ticks) s.ramp_ticks = 0;
        send_all_volumes(s);
    }
    int budget = EVENTS_PER_TICK;
    while (s.state == AUDIO_PLAYING && s.next_event_tick <= s.tick) {
        if (s.pos >= s.size || --budget < 0) {
            end_locked(s);
            break;
        }
        if (s.events[s.pos] < 0x80) {
            uint32_t sum = 0;
            while (s.pos < s.size && s.events[s.pos] < 0x80) sum += s.events[s.pos++];
            s.next_event_tick += sum;
            continue;
        }
        if (!one_event(s)) end_locked(s);
    }
    ++s.tick;
}

// ---- the XMIDI container ----

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Walks the IFF chunks of [pos, end); each chunk's body is clipped to `end`.
template <typename F>
void for_chunks(const uint8_t* img, uint32_t pos, uint32_t end, F fn) {
    while (pos + 8 <= end) {
        uint32_t len = be32(img + pos + 4);
        uint32_t body = pos + 8;
        uint32_t body_end = len > end - body ? end : body + len;
        if (!fn(img + pos, body, body_end)) return;
        if (len > end - body) return;
        pos = body + len + (len & 1);   // chunks are padded to an even length
    }
}

// The EVNT data of FORM XMID number `number` of the image.
bool find_events(const uint8_t* img, uint32_t size, int number, uint32_t& start, uint32_t& len) {
    int index = 0;
    bool found = false;
    auto form = [&](uint32_t body, uint32_t body_end) {
        if (index++ != number) return true;
        for_chunks(img, body + 4, body_end, [&](const uint8_t* id, uint32_t b, uint32_t e) {
            if (std::memcmp(id, "EVNT", 4) != 0) return true;
            start = b;
            len = e - b;
            found = true;
            return false;
        });
        return false;
    };
    for_chunks(img, 0, size, [&](const uint8_t* id, uint32_t body, uint32_t body_end) {
        if (body_end - body < 4) return true;
        const uint8_t* type = img + body;
        if (std::memcmp(id, "FORM", 4) == 0 && std::memcmp(type, "XMID", 4) == 0) return form(body, body_end);
        if (std::memcmp(id, "CAT ", 4) == 0 && std::memcmp(type, "XMID", 4) == 0) {
            for_chunks(img, body + 4, body_end, [&](const uint8_t* cid, uint32_t b, uint32_t e) {
                if (e - b < 4 || std::memcmp(cid, "FORM", 4) != 0 || std::memcmp(img + b, "XMID", 4) != 0) return true;
                return form(b, e);
            });
            return !found && index <= number;
        }
        return true;   // FORM XDIR and anything else
    });
    return found;
}

// ---- the synthesizer's start ----

const char* find_soundfont() {
    static const char* const places[] = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",   // fluid-soundfont-gm
        "/usr/share/sounds/sf2/default-GM.sf2",   // the system's chosen default
        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",     // timgm6mb-soundfont
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/MuseScore_General.sf3",
    };
    static std::string chosen;
    const char* env = std::getenv("TVEIL_SOUNDFONT");
    if (env && *env) {
        if (FILE* f = std::fopen(env, "rb")) {
            std::fclose(f);
            chosen = env;
            return chosen.c_str();
        }
    }
    for (const char* p : places) {
        if (FILE* f = std::fopen(p, "rb")) {
            std::fclose(f);
            chosen = p;
            return chosen.c_str();
        }
    }
    return nullptr;
}

void warn_silent(const char* why) {
    if (warned_silent) return;
    warned_silent = true;
    con_err(std::string("tveil: music is silent: ") + why + "\n");
}

#ifdef TVEIL_HAVE_FLUIDSYNTH
void quiet_log(int, const char*, void*) {}

// Makes a synthesizer with the soundfont loaded.  It is handed to the
// renderer under the lock by the caller, as the host may already be pulling.
bool make_synth(fluid_settings_t*& new_settings, fluid_synth_t*& new_synth, std::string& path) {
    const char* sf = find_soundfont();
    if (!sf) {
        warn_silent("no General MIDI soundfont found (install fluid-soundfont-gm or timgm6mb-soundfont, "
                    "or set TVEIL_SOUNDFONT to a .sf2 file)");
        return false;
    }
    fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);
    new_settings = new_fluid_settings();
    fluid_settings_setnum(new_settings, "synth.sample-rate", AUDIO_LIB_RATE);
    fluid_settings_setnum(new_settings, "synth.gain", 0.8);
    fluid_settings_setint(new_settings, "synth.polyphony", 96);
    fluid_settings_setint(new_settings, "synth.chorus.active", 0);
    fluid_settings_setint(new_settings, "synth.reverb.active", 1);
    fluid_settings_setint(new_settings, "synth.threadsafe-api", 0);   // the mixer's lock serialises all calls
    new_synth = new_fluid_synth(new_settings);
    if (!new_synth || fluid_synth_sfload(new_synth, sf, 1) == FLUID_FAILED) {
        if (new_synth) delete_fluid_synth(new_synth);
        delete_fluid_settings(new_settings);
        new_synth = nullptr;
        new_settings = nullptr;
        warn_silent((std::string("the soundfont ") + sf + " cannot be loaded").c_str());
        return false;
    }
    path = sf;
    return true;
}

void stop_synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    soundfont_path.clear();
}

// Adds n frames of the synthesizer's output into acc.
void render_synth(int32_t* acc, int n) {
    if (!synth) return;
    float left[512], right[512];
    while (n > 0) {
        int k = std::min(n, 512);
        fluid_synth_write_float(synth, k, left, 0, 1, right, 0, 1);
        for (int i = 0; i < k; ++i) {
            acc[2 * i] += int32_t(std::lrint(left[i] * 32767.0f));
            acc[2 * i + 1] += int32_t(std::lrint(right[i] * 32767.0f));
        }
        acc += 2 * k;
        n -= k;
    }
}

bool synth_sounding() { return synth && fluid_synth_get_active_voice_count(synth) > 0; }
#else
void stop_synth() {}
void render_synth(int32_t*, int) {}
bool synth_sounding() { return false; }
#endif

void driver_tick() {
    for (audio_sequence& s : sequences)
        if (s.state == AUDIO_PLAYING) sequence_tick(s);
}

template <typename F>
void with_sequence(audio_sequence* seq, F fn) {
    std::lock_guard<std::mutex> guard(alib_lock);
    if (!valid(seq)) return;
    alib_sync_locked();
    fn(*seq);
}

}  // namespace

// ---- internal ----

audio_driver* alib_loaded_music_driver() { return music.loaded ? &music : nullptr; }

void alib_render_music_locked(int32_t* acc, uint64_t first_frame, int frames) {
    if (!music.loaded || frames <= 0) return;
    uint64_t f = first_frame, end = first_frame + uint64_t(frames);
    // After a stretch that was passed over, the next tick is the first one
    // not before this frame.
    if (tick_frame(next_tick) < f) {
        next_tick = f * AUDIO_LIB_TICK_HZ / AUDIO_LIB_RATE;
        while (tick_frame(next_tick) < f) ++next_tick;
    }
    // The synthesizer is rendered while notes sound and for two seconds
    // after, so the reverb dies away; after that it costs nothing.
    bool audible = false;
    if (acc) {
        if (alib_music_active_locked() || synth_sounding()) tail_frames = 2 * AUDIO_LIB_RATE;
        audible = tail_frames > 0;
        tail_frames = tail_frames > uint64_t(frames) ? tail_frames - uint64_t(frames) : 0;
    }
    while (f < end) {
        uint64_t tf = tick_frame(next_tick);
        if (tf <= f) {
            driver_tick();
            ++next_tick;
            continue;
        }
        uint64_t to = std::min(end, tf);
        if (audible) render_synth(acc + 2 * (f - first_frame), int(to - f));
        f = to;
    }
}

bool alib_music_active_locked() {
    for (const audio_sequence& s : sequences)
        if (s.state == AUDIO_PLAYING) return true;
    return false;
}

void alib_deliver_trigger(int index, uint32_t generation, int channel, int value) {
    audio_trigger_hook hook = nullptr;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        if (index < 0 || index >= AUDIO_LIB_SEQUENCES) return;
        audio_sequence& s = sequences[index];
        if (s.state == AUDIO_FREE || s.generation != generation) return;
        hook = s.trigger;
    }
    if (hook) hook(&sequences[index], channel, value);
}

// ---- the driver ----

audio_driver* audio_lib_load_music_driver(const char* file_name, const uint16_t* io_params) {
    if (music.loaded || !file_name || !*file_name || alib_file_size(file_name) < 0) return nullptr;
    if (!alib_driver_opened()) return nullptr;
#ifdef TVEIL_HAVE_FLUIDSYNTH
    // Loading a soundfont takes a moment: done before taking the lock.
    fluid_settings_t* new_settings = nullptr;
    fluid_synth_t* new_synth = nullptr;
    std::string path;
    if (alib_output_audible() && !test_sink) make_synth(new_settings, new_synth, path);
#else
    if (alib_output_audible() && !test_sink) warn_silent("this build has no MIDI synthesizer (FluidSynth was not found)");
#endif
    std::lock_guard<std::mutex> guard(alib_lock);
    music = audio_driver{};
    music.loaded = true;
    if (io_params) {
        std::memcpy(music.io_params, io_params, sizeof music.io_params);
        music.has_io_params = true;
    }
#ifdef TVEIL_HAVE_FLUIDSYNTH
    settings = new_settings;
    synth = new_synth;
    soundfont_path = path;
#endif
    for (audio_sequence& s : sequences) s = audio_sequence{};
    next_tick = 0;
    tail_frames = 0;
    return &music;
}

void audio_lib_unload_music_driver(audio_driver* driver) {
    if (!driver || driver != &music || !music.loaded) return;
    {
        std::lock_guard<std::mutex> guard(alib_lock);
        alib_sync_locked();
        for (audio_sequence& s : sequences) {
            stop_locked(s);
            uint32_t g = s.generation + 1;
            s = audio_sequence{};
            s.generation = g;
        }
        music.loaded = false;
        stop_synth();
    }
    alib_driver_closed();
}

void audio_lib_timbre_prefix(const char* prefix) {
    std::snprintf(timbre_prefix, sizeof timbre_prefix, "%s", prefix ? prefix : "");
}

const char* audio_lib_timbre_prefix_text() { return timbre_prefix; }

const char* audio_lib_soundfont() { return soundfont_path.empty() ? nullptr : soundfont_path.c_str(); }

void audio_lib_test_midi_sink(audio_midi_sink sink) { test_sink = sink; }

// ---- sequences ----

audio_sequence* audio_lib_new_sequence(audio_driver* driver) {
    if (!driver || driver != &music || !music.loaded) return nullptr;
    std::lock_guard<std::mutex> guard(alib_lock);
    for (audio_sequence& s : sequences) {
        if (s.state == AUDIO_FREE) {
            uint32_t g = s.generation + 1;
            s = audio_sequence{};
            s.generation = g;
            s.state = AUDIO_DONE;
            return &s;
        }
    }
    return nullptr;
}

int audio_lib_bind_sequence(audio_sequence* seq, const void* image, uint32_t size, int number) {
    int ok = 0;
    with_sequence(seq, [&](audio_sequence& s) {
        stop_locked(s);
        s.events = nullptr;
        s.size = 0;
        uint32_t start = 0, len = 0;
        if (!image || number < 0 || !find_events(static_cast<const uint8_t*>(image), size, number, start, len)) return;
        s.events = static_cast<const uint8_t*>(image) + start;
        s.size = len;
        ok = 1;
    });
    return ok;
}

void audio_lib_play_sequence(audio_sequence* seq) {
    bool started = false;
    const void* events = nullptr;
    with_sequence(seq, [&](audio_sequence& s) {
        stop_locked(s);
        if (!s.events) return;
        s.pos = 0;
        s.tick = 0;
        s.next_event_tick = 0;
        s.loop_depth = 0;
        s.note_count = 0;
        s.used_channels = 0;
        std::fill(std::begin(s.channel_volume), std::end(s.channel_volume), uint8_t(100));
        s.state = AUDIO_PLAYING;
        started = true;
        events = s.events;
    });
    if (!started) return;
    alib_wake();
    plat_trace(TRACE_SEQUENCE_PLAY, events, 0);
}

void audio_lib_halt_sequence(audio_sequence* seq) {
    const void* events = nullptr;
    with_sequence(seq, [&](audio_sequence& s) {
        if (s.state == AUDIO_PLAYING) events = s.events;
        stop_locked(s);
    });
    if (events) plat_trace(TRACE_SEQUENCE_HALT, events, 0);
}

void audio_lib_drop_sequence(audio_sequence* seq) {
    with_sequence(seq, [](audio_sequence& s) {
        stop_locked(s);
        uint32_t g = s.generation;
        s = audio_sequence{};
        s.generation = g;
    });
}

void audio_lib_sequence_volume(audio_sequence* seq, int level, int ramp_ms) {
    const void* events = nullptr;
    with_sequence(seq, [&](audio_sequence& s) {
        level = std::clamp(level, 0, 127);
        if (ramp_ms <= 0) {
            s.volume = s.ramp_to = level;
            s.ramp_ticks = 0;
        } else {
            s.ramp_from = s.volume;
            s.ramp_to = level;
            s.ramp_done = 0;
            s.ramp_ticks = std::max<uint32_t>(1, uint32_t((int64_t(ramp_ms) * AUDIO_LIB_TICK_HZ + 999) / 1000));
        }
        if (s.state == AUDIO_PLAYING) send_all_volumes(s);
        events = s.events;
    });
    if (events) plat_trace(TRACE_SEQUENCE_VOLUME, events, std::clamp(level, 0, 127));
}

int audio_lib_sequence_level(audio_sequence* seq) {
    int v = 0;
    with_sequence(seq, [&](audio_sequence& s) { v = s.volume; });
    return v;
}

void audio_lib_sequence_trigger(audio_sequence* seq, audio_trigger_hook hook) {
    with_sequence(seq, [&](audio_sequence& s) { s.trigger = hook; });
}

int audio_lib_sequence_state(audio_sequence* seq) {
    plat_poll();
    std::lock_guard<std::mutex> guard(alib_lock);
    if (seq < sequences || seq >= sequences + AUDIO_LIB_SEQUENCES) return 0;
    alib_sync_locked();
    return seq->state;
}
