// Whole-screen transfers through the banked 64 KB window, each beside a
// plain memcpy of the same 307,200 bytes timed in turn with it (the counter
// vs_memcpy).  Targets: offscreen_to_screen within 1.2x of the memcpy, the
// transparent blit within 3x.
//
//   bench_video            (runs headless; no window opens)
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdlib>
#include <cstring>

#include "platform/core.h"
#include "platform/video.h"
#include "system/graphics/bitmap.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

namespace {

constexpr size_t SCREEN = 640 * 480;

bitmap full_screen{};

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    setenv("TVEIL_HOST", "headless", 1);
    plat_start();
    init_memory();
    video_platform_start();
    graphics_mode(MODE_640X480);
    alloc_offscreen();
    for (size_t i = 0; i < SCREEN; ++i) offscreen_buffer[i] = uint8_t(i * 7);
    alloc_bitmap(&full_screen, 640, 480);
    uint8_t* p = static_cast<uint8_t*>(handle_ptr(full_screen.pixels));
    // A picture with a transparent pixel every few pixels and in runs, so
    // neither the all-drawn nor the all-skipped path dominates.
    for (size_t i = 0; i < SCREEN; ++i) p[i] = (i % 5 == 0 || (i / 640) % 8 == 0) ? TRANSPARENT_COLOUR : uint8_t(i);
}

void memcpy_baseline(benchmark::State& state) { memcpy_baseline_bytes(state, SCREEN); }
BENCHMARK(memcpy_baseline);

// The off-screen page to the screen, bank by bank through the window.
void offscreen_to_screen(benchmark::State& state) {
    start_once();
    time_vs_memcpy(state, SCREEN, [] { show_offscreen(); });
}
BENCHMARK(offscreen_to_screen)->UseManualTime();

// A full-screen bitmap with colour 254 skipped, row by row through the window.
void transparent_blit(benchmark::State& state) {
    start_once();
    time_vs_memcpy(state, SCREEN, [] { bitmap_to_screen(&full_screen, 0, 0, 0, 0, 639, 479, BLIT_TRANSPARENT); });
}
BENCHMARK(transparent_blit)->UseManualTime();

// For reading the two above: the same blit onto the off-screen page (no
// banks), and the five bank switches of a whole-screen pass alone.
void transparent_offscreen(benchmark::State& state) {
    start_once();
    set_draw_offscreen(1);
    time_vs_memcpy(state, SCREEN, [] { bitmap_to_screen(&full_screen, 0, 0, 0, 0, 639, 479, BLIT_TRANSPARENT); });
    set_draw_offscreen(0);
}
BENCHMARK(transparent_offscreen)->UseManualTime();

void bank_switches(benchmark::State& state) {
    start_once();
    for (auto _ : state) {
        for (int b = 0; b < 5; ++b) select_bank(b);
    }
}
BENCHMARK(bank_switches);
}  // namespace

BENCHMARK_MAIN();
