// The stand-in music and samples (see standin_audio.h).
#include "tools/standin_audio.h"

#include <cmath>
#include <numbers>

#include "tools/voc_writer.h"

namespace {

// Ranges of the VOC entries that the game plays as voices (spoken lines,
// song clips) and as sound effects.
struct entry_range {
    int first, last;
};
constexpr entry_range voice_ranges[] = {
    {370, 392}, {422, 422}, {586, 586}, {1194, 1560}, {2450, 2456}, {2534, 2534}, {2537, 2537}, {2566, 2566},
    {2578, 2578},
};
constexpr entry_range effect_range = {2500, 2599};

// Melodic General MIDI programs the tunes take in turn.
constexpr int programs[] = {0, 4, 11, 24, 46, 48, 73, 88};
constexpr int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr uint32_t STEP = 30;          // ticks per melody note (a quarter second)
constexpr uint32_t PASS = 8 * STEP;    // ticks per pass of the loop

// A recording of song s; `variant` changes the instruments, as the three
// recordings of a song do for their synthesizers.
std::vector<uint8_t> tune(int s, int variant) {
    std::vector<xmidi_event> ev;
    int program = programs[(s + variant * 3) % 8];
    ev.push_back(xmidi_program(0, 0, program));
    ev.push_back(xmidi_program(0, 1, 32 + variant));   // acoustic / electric basses
    ev.push_back(xmidi_control(0, 0, 7, 100));
    ev.push_back(xmidi_control(0, 1, 7, 90));
    ev.push_back(xmidi_control(0, 0, 0x74, 0));         // FOR, endless
    int root = 55 + s % 7;
    for (int i = 0; i < 8; ++i) {
        int key = root + pentatonic[(s * 3 + i * (s % 4 + 1)) % 10];
        ev.push_back(xmidi_note(STEP * uint32_t(i), 0, key, i % 2 ? 80 : 100, STEP - 4));
    }
    for (int i = 0; i < 4; ++i)
        ev.push_back(xmidi_note(2 * STEP * uint32_t(i), 1, root - 24 + (i == 2 ? 7 : 0), 90, 2 * STEP - 6));
    ev.push_back(xmidi_control(PASS, 0, 0x77, 1));      // trigger at the end of a pass
    ev.push_back(xmidi_control(PASS, 0, 0x75, 127));    // NEXT
    return xmidi_image({xmidi_event_stream(ev, PASS)});
}

uint32_t next_random(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

uint8_t to_u8(double v) {
    long s = std::lround(128.0 + v);
    return uint8_t(s < 0 ? 0 : s > 255 ? 255 : s);
}

// A second of murmur: syllables of a buzzing voice with short pauses of
// silence (128), so the portraits' lips have something to follow.
std::vector<uint8_t> voice(int entry) {
    std::vector<uint8_t> out(STANDIN_VOICE_BYTES, 128);
    uint32_t seed = uint32_t(entry) * 2654435761u;
    double base = 110.0 + entry % 9 * 12.0;
    size_t at = 0;
    while (at < out.size()) {
        size_t syllable = 1800 + next_random(seed) % 1600;
        size_t pause = 500 + next_random(seed) % 900;
        double pitch = base * (0.9 + double(next_random(seed) % 300) / 1000.0);
        for (size_t i = 0; i < syllable && at + i < out.size(); ++i) {
            double t = double(i) / 22050.0;
            double env = std::sin(std::numbers::pi * double(i) / double(syllable));
            double w = 0;
            for (int h = 1; h <= 5; ++h) w += std::sin(2 * std::numbers::pi * pitch * h * t) / h;
            out[at + i] = to_u8(45.0 * env * w);
        }
        at += syllable + pause;
    }
    return out;
}

// A quarter second of a decaying tone, with noise on odd entries.
std::vector<uint8_t> effect(int entry) {
    std::vector<uint8_t> out(5512);
    uint32_t seed = uint32_t(entry) * 40503u;
    double freq = 300.0 + double((entry - effect_range.first) * 37 % 1200);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / 22050.0;
        double env = std::exp(-t * 12.0);
        double v = std::sin(2 * std::numbers::pi * freq * t);
        if (entry % 2) v = 0.5 * v + 0.5 * (double(next_random(seed) % 2001) / 1000.0 - 1.0);
        out[i] = to_u8(90.0 * env * v);
    }
    return out;
}

bool write_music(const std::string& path) {
    std::vector<mus_song> songs;
    for (int s = 0; s < STANDIN_SONGS; ++s) songs.push_back(standin_song(s));
    return write_mus_file(path, songs);
}

bool write_voc(const std::string& path) {
    std::vector<std::vector<uint8_t>> entries;
    entries.reserve(STANDIN_VOC_ENTRIES);
    for (int e = 0; e < STANDIN_VOC_ENTRIES; ++e) entries.push_back(standin_voc_entry(e));
    return write_voc_file(path, entries);
}

}  // namespace

mus_song standin_song(int song) {
    mus_song s;
    for (int t = 0; t < 3; ++t) s.recording[t] = tune(song, t);
    return s;
}

bool standin_is_voice(int entry) {
    for (const entry_range& r : voice_ranges)
        if (entry >= r.first && entry <= r.last) return true;
    return false;
}

std::vector<uint8_t> standin_voc_entry(int entry) {
    if (standin_is_voice(entry)) return voice(entry);
    if (entry >= effect_range.first && entry <= effect_range.last) return effect(entry);
    return {};
}

void add_audio_standin_files(std::vector<standin_file>& files) {
    files.push_back({"TVEIL001.MUS", "music: every song in three recordings", write_music});
    files.push_back({"VOC/TVEIL001.VOC", "sound effects and voices", write_voc});
}
