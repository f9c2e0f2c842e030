// Decoding animations, in frames per second:
//  - a 320 x 200 FLC of 300 frames (a moving sprite, a scrolling band and
//    sparkles over a still background: word deltas) through the FLIC player,
//    against ffmpeg decoding the same file in the same run (`ffmpeg -v quiet
//    -i FILE -f null -`).  The headline, player_vs_ffmpeg, sets decoding
//    beside decoding: ffmpeg's start-up is measured on a one-frame file of
//    the same size and taken off a run that decodes the file FFMPEG_PASSES
//    times over (so that its decoding outweighs the jitter of its start-up).
//    player_vs_ffmpeg_process sets the player beside ffmpeg's whole process,
//    start-up and all.  Target: faster than ffmpeg.  Without ffmpeg on the
//    PATH its figures are skipped with a message.
//  - a 640 x 288 Q clip of 300 frames through the clip player (file reading
//    and block decoding), beside a plain copy of 300 whole frames.
//
//   bench_flic            (runs headless)
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core.h"
#include "system/anim/clip.h"
#include "system/anim/flic.h"
#include "system/base/memmgr.h"
#include "tools/clip_writer.h"
#include "tools/flic_writer.h"
#include "tools/tiny_font.h"

namespace {

constexpr int FRAMES = 300;
constexpr int FFMPEG_PASSES = 100;
using clock_type = std::chrono::steady_clock;

std::string work_dir;
std::string flc_path, flc_one_path, clip_path;

uint32_t noise(uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

std::vector<uint8_t> flc_picture(int frame) {
    std::vector<uint8_t> p(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) p[size_t(y) * 320 + x] = uint8_t(16 + y / 4 + (x / 40) * 2);
    // An 80 x 60 patterned sprite bouncing across the picture.
    int sx = (frame * 3) % 480, sy = 20 + (frame * 2) % 100;
    if (sx > 240) sx = 480 - sx;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) p[size_t(sy + y) * 320 + sx + x] = uint8_t(((x / 4 + y / 4 + frame) & 3) ? 100 + (x ^ y) % 8 : 200);
    // A scrolling text band.
    for (int y = 170; y < 190; ++y) std::memset(&p[size_t(y) * 320], 8, 320);
    draw_tiny_text(p.data(), 320, 200, 320 - (frame * 2) % 640, 172, "A SCROLLING LINE OF TEXT 0123456789", 2, 15);
    // Sparkles.
    uint32_t x = 0x9E3779B9u + uint32_t(frame) * 7919u;
    for (int i = 0; i < 150; ++i) p[noise(x) % p.size()] = uint8_t(240 + noise(x) % 16);
    return p;
}

std::vector<uint8_t> clip_picture(int frame) {
    std::vector<uint8_t> p(CLIP_FRAME_BYTES, 1);
    // A two-colour 160 x 96 panel moving 4 pixels a frame, and a caption.
    int px = (frame * 4) % 480;
    for (int y = 96; y < 192; ++y)
        for (int x = 0; x < 160; ++x) p[size_t(y) * 640 + px + x] = uint8_t(((x ^ y) & 8) ? 40 : 41);
    char caption[32];
    std::snprintf(caption, sizeof caption, "FRAME %d", frame);
    draw_tiny_text(p.data(), 640, 288, 16, 16, caption, 4, 15);
    return p;
}

std::vector<uint8_t> palette() {
    std::vector<uint8_t> pal(768);
    for (int i = 0; i < 768; ++i) pal[size_t(i)] = uint8_t((i * 5) % 64);
    return pal;
}

void make_files() {
    char tmpl[] = "/tmp/tveil-bench-flic-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    work_dir = dir ? dir : "/tmp";
    // The players take DOS paths: work in the folder, with plain names.
    if (chdir(work_dir.c_str()) != 0) std::fprintf(stderr, "bench_flic: cannot enter %s\n", work_dir.c_str());
    flc_path = "BENCH.FLC";
    flc_one_path = "ONE.FLC";
    clip_path = "BENCH.Q";
    std::vector<uint8_t> pal = palette();
    write_flic_file(flc_path, flic_animation(FLICW_FLC, 320, 200, 70, pal.data(), FRAMES, flc_picture));
    write_flic_file(flc_one_path, flic_animation(FLICW_FLC, 320, 200, 70, pal.data(), 1, flc_picture));
    write_clip_file(clip_path, clip_animation(10, pal.data(), FRAMES, clip_picture));
}

int decode_flc() {
    flic_reader reader{};
    if (flic_open(&reader, flc_path.c_str()) != 0) return 0;
    int frames = 0;
    while (frames < reader.header.frames && flic_next_frame(&reader) == 0) ++frames;
    benchmark::DoNotOptimize(reader.screen.pixels[12345]);
    flic_close(&reader);
    return frames;
}

bool have_ffmpeg() { return std::system("command -v ffmpeg > /dev/null 2>&1") == 0; }

// The file decoded `passes` times in one run (-stream_loop).
double run_ffmpeg(const std::string& file, int passes = 1) {
    std::string command = "ffmpeg -nostdin -v quiet -stream_loop " + std::to_string(passes - 1) + " -i '" + file +
                          "' -f null - > /dev/null 2>&1";
    auto t0 = clock_type::now();
    int status = std::system(command.c_str());
    auto t1 = clock_type::now();
    return status == 0 ? std::chrono::duration<double>(t1 - t0).count() : -1;
}

void BM_flc_vs_ffmpeg(benchmark::State& state) {
    if (decode_flc() != FRAMES) {
        state.SkipWithError("the FLIC player did not decode the benchmark file");
        return;
    }
    double ours = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        int frames = decode_flc();
        double s = std::chrono::duration<double>(clock_type::now() - t0).count();
        benchmark::DoNotOptimize(frames);
        ours += s;
        state.SetIterationTime(s);
    }
    const double player_fps = FRAMES * double(state.iterations()) / ours;
    state.counters["player_fps"] = player_fps;
    if (!have_ffmpeg()) {
        std::fprintf(stderr, "bench_flic: ffmpeg not found; its figure is skipped\n");
        return;
    }
    // ffmpeg runs a few times; the best time of each run counts.
    double whole = 1e9, start = 1e9, passes = 1e9;
    for (int i = 0; i < 5; ++i) {
        double w = run_ffmpeg(flc_path), s = run_ffmpeg(flc_one_path), p = run_ffmpeg(flc_path, FFMPEG_PASSES);
        if (w < 0 || s < 0 || p < 0) {
            state.SkipWithError("ffmpeg failed to decode the benchmark file");
            return;
        }
        whole = std::min(whole, w);
        start = std::min(start, s);
        passes = std::min(passes, p);
    }
    // For reading the headline: ffmpeg as a whole process, start-up and all.
    state.counters["ffmpeg_process_fps"] = FRAMES / whole;
    state.counters["player_vs_ffmpeg_process"] = player_fps / (FRAMES / whole);
    if (passes <= start) {
        // The start-up could not be told apart from the decoding.
        std::fprintf(stderr, "bench_flic: ffmpeg's decoding did not outlast its start-up; no headline figure\n");
        return;
    }
    // The headline: decoding against decoding.  The one-frame run is
    // ffmpeg's start-up (and one frame); the many-pass run less it leaves
    // the decoding of the other frames.
    const double ffmpeg_decoding_fps = (FRAMES * FFMPEG_PASSES - 1) / (passes - start);
    state.counters["ffmpeg_fps"] = ffmpeg_decoding_fps;
    state.counters["player_vs_ffmpeg"] = player_fps / ffmpeg_decoding_fps;
}
BENCHMARK(BM_flc_vs_ffmpeg)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_clip_vs_copy(benchmark::State& state) {
    uint8_t* frame = nullptr;
    uint8_t* pal = nullptr;
    if (!init_clip_player(&frame, &pal)) {
        state.SkipWithError("no memory for the clip player");
        return;
    }
    memcpy_buffers raw(CLIP_FRAME_BYTES * 4);
    double ours = 0, copy = 0;
    int decoded = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        if (!open_clip(clip_path.c_str(), 0)) {
            state.SkipWithError("the clip did not open");
            break;
        }
        int frames = 0;
        do {
            if (!next_clip_chunk()) break;
            decode_clip_frame();
            ++frames;
        } while (clip_frame_count != 0);
        close_clip();
        auto t1 = clock_type::now();
        for (int i = 0; i < FRAMES; ++i) {
            std::memcpy(raw.to, raw.from + size_t(i % 4) * CLIP_FRAME_BYTES, CLIP_FRAME_BYTES);
            benchmark::ClobberMemory();
        }
        auto t2 = clock_type::now();
        decoded = frames;
        double s = std::chrono::duration<double>(t1 - t0).count();
        ours += s;
        copy += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(s);
    }
    free_clip_player();
    const double n = double(state.iterations());
    state.counters["frames"] = decoded;
    state.counters["player_fps"] = FRAMES * n / ours;
    state.counters["frame_copy_fps"] = FRAMES * n / copy;
}
BENCHMARK(BM_clip_vs_copy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (int code = bench_start(); code >= 0) return code;
    make_files();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(flc_path.c_str());
    std::remove(flc_one_path.c_str());
    std::remove(clip_path.c_str());
    if (chdir("/") == 0) std::remove(work_dir.c_str());
    return 0;
}
