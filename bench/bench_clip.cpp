// The video clips' 4 x 4 block decoder, in frames per second, each figure
// beside memcpy of the same frame bytes (640 x 288 = 184320 bytes a frame)
// in the same run:
//  - the frames of a full-size stand-in clip (TVEIL200.Q as tveil-standin
//    writes it: 396 frames whose label changes over a still background),
//    decoded one after another from memory;
//  - a frame whose every block is coded (two colours each), the decoder's
//    heaviest ordinary frame;
//  - the stand-in clip through the clip player: file reading, chunk parsing
//    and decoding, a frame at a time.
//
//   bench_clip            (runs headless)
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "system/anim/clip.h"
#include "tools/clip_writer.h"
#include "tools/standin.h"

namespace {

std::string work_dir;
const char* const CLIP_NAME = "TVEIL200.Q";
std::vector<std::vector<uint8_t>> standin_frames;   // the clip's frame chunks, in order

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Writes the stand-in clip with the generator's own writer and keeps its
// frame chunks.
bool make_standin_clip() {
    char tmpl[] = "/tmp/tveil-bench-clip-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return false;
    work_dir = dir;
    if (chdir(work_dir.c_str()) != 0) return false;
    for (const standin_file& f : standin_files()) {
        if (std::string(f.path) != std::string("DATA/") + CLIP_NAME) continue;
        if (!f.write(CLIP_NAME)) return false;
    }
    FILE* file = std::fopen(CLIP_NAME, "rb");
    if (!file) return false;
    std::vector<uint8_t> bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
    std::fclose(file);
    for (size_t at = CLIP_HEADER_SIZE; at + CLIP_CHUNK_HEADER_SIZE <= bytes.size();) {
        uint16_t type = uint16_t(bytes[at] | bytes[at + 1] << 8);
        uint32_t size = le32(&bytes[at + 2]);
        at += CLIP_CHUNK_HEADER_SIZE;
        if (type == CLIP_LOOP || at + size > bytes.size()) break;
        if (type == CLIP_FRAME) standin_frames.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + size));
        at += size;
    }
    return !standin_frames.empty();
}

// A frame in which every block is coded: two colours in a pattern that
// changes from block to block.
std::vector<uint8_t> full_frame_codes() {
    std::vector<uint8_t> codes;
    for (int k = 0; k < CLIP_BLOCKS; ++k) {
        codes.push_back(uint8_t(16 + k % 200));
        codes.push_back(uint8_t(17 + k % 200));
        codes.push_back(uint8_t(k * 37));
        codes.push_back(uint8_t(k * 11 + 1));
    }
    return codes;
}

void report_fps(benchmark::State& state, double frames_per_iteration) {
    // The iteration time is the decoder's; memcpy_us is one frame's copy.
    state.counters["frames_per_s"] =
        benchmark::Counter(frames_per_iteration * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_decode_standin_frames(benchmark::State& state) {
    std::vector<uint8_t> frame(CLIP_FRAME_BYTES, 0);
    size_t next = 0;
    time_vs_memcpy(state, CLIP_FRAME_BYTES, [&] {
        const std::vector<uint8_t>& codes = standin_frames[next];
        decode_block_frame(codes.data(), uint32_t(codes.size()), frame.data());
        benchmark::DoNotOptimize(frame.data());
        next = (next + 1) % standin_frames.size();
    });
    report_fps(state, 1);
    state.counters["clip_frames"] = double(standin_frames.size());
}
BENCHMARK(BM_decode_standin_frames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_decode_full_frame(benchmark::State& state) {
    std::vector<uint8_t> frame(CLIP_FRAME_BYTES, 0);
    const std::vector<uint8_t> codes = full_frame_codes();
    time_vs_memcpy(state, CLIP_FRAME_BYTES, [&] {
        decode_block_frame(codes.data(), uint32_t(codes.size()), frame.data());
        benchmark::DoNotOptimize(frame.data());
    });
    report_fps(state, 1);
}
BENCHMARK(BM_decode_full_frame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_player_standin_clip(benchmark::State& state) {
    uint8_t* frame = nullptr;
    uint8_t* palette = nullptr;
    if (!init_clip_player(&frame, &palette) || !open_clip(CLIP_NAME, 0)) {
        state.SkipWithError("the clip player could not open the stand-in clip");
        free_clip_player();
        return;
    }
    // One frame an iteration; after its last frame the clip goes on at its
    // loop point, as it does under a script.
    time_vs_memcpy(state, CLIP_FRAME_BYTES, [] {
        if (next_clip_chunk()) decode_clip_frame();
    });
    free_clip_player();
    report_fps(state, 1);
}
BENCHMARK(BM_player_standin_clip)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (int code = bench_start(); code >= 0) return code;
    if (!make_standin_clip()) {
        std::fprintf(stderr, "bench_clip: cannot write the stand-in clip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(CLIP_NAME);
    if (chdir("/") == 0) std::filesystem::remove_all(work_dir);
    return 0;
}
