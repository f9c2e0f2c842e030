// The mixer's cost: ten seconds of 44100 Hz stereo output rendered as the
// SDL host's audio thread would pull it, against the ten seconds it plays
// for.  The counter cpu_pct_of_audio is CPU time as a percentage of the
// audio's duration (target: under 2 % with 8 sample voices and music).
// Baseline: the same output with nothing playing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "tools/standin_audio.h"

namespace {

constexpr double SECONDS = 10.0;

int32_t any_file(const char*) { return 0; }
const audio_lib_services services = {any_file};

struct mixer {
    audio_driver* music = nullptr;
    audio_driver* digital = nullptr;
    std::vector<uint8_t> song = standin_song(3).recording[1];
    std::vector<std::vector<uint8_t>> voices;

    mixer() {
        setenv("TVEIL_HOST", "headless", 1);
        // An output makes the library start its synthesizer.
        setenv("TVEIL_AUDIO_OUT", "/dev/null", 1);
        plat_start();
        audio_lib_open();
        audio_lib_set_services(&services);
        music = audio_lib_load_music_driver("BENCH.MDI", nullptr);
        digital = audio_lib_load_digital_driver("BENCH.DIG", nullptr);
        for (int i = 0; i < 8; ++i) voices.push_back(standin_voc_entry(1200 + i));
    }
    ~mixer() { audio_lib_drivers_close(); }

    void start_samples() {
        for (const std::vector<uint8_t>& v : voices) {
            audio_sample* s = audio_lib_new_sample(digital);
            audio_lib_sample_data(s, v.data(), uint32_t(v.size()));
            audio_lib_sample_volume(s, 100);
            audio_lib_sample_loops(s, 0);
            audio_lib_play_sample(s);
        }
    }
    void start_music() {
        audio_sequence* q = audio_lib_new_sequence(music);
        audio_lib_bind_sequence(q, song.data(), uint32_t(song.size()), 0);
        audio_lib_play_sequence(q);
        audio_lib_sequence_volume(q, 100, 0);
    }
};

void render(benchmark::State& state, bool samples, bool music) {
    mixer m;
    if (samples) m.start_samples();
    if (music) m.start_music();
    if (music && !audio_lib_soundfont()) state.SkipWithError("no soundfont: music would be silent");
    std::vector<int16_t> buf(2 * 512);
    const int frames = int(SECONDS * AUDIO_LIB_RATE);
    std::clock_t cpu_start = std::clock();
    for (auto _ : state) {
        for (int done = 0; done < frames; done += 512) audio_lib_mix(buf.data(), 512);
        benchmark::DoNotOptimize(buf.data());
    }
    double cpu = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    state.counters["cpu_pct_of_audio"] = 100.0 * cpu / (double(state.iterations()) * SECONDS);
}

void BM_mix_nothing_playing(benchmark::State& state) { render(state, false, false); }
void BM_mix_8_samples(benchmark::State& state) { render(state, true, false); }
void BM_mix_8_samples_and_music(benchmark::State& state) { render(state, true, true); }

BENCHMARK(BM_mix_nothing_playing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mix_8_samples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mix_8_samples_and_music)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
