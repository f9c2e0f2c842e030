// Picture decode: a full-screen 640 x 480 picture loaded from its PIC file
// into an image record (directory cached, file read through the picture-data
// pump) and freed again, from the open file and with the file opened again
// for every picture, and a 320 x 200 low-resolution picture loaded and
// scaled to 640 x 480; each beside a plain memcpy of the 307,200 bytes timed
// in turn with it (the counter vs_memcpy; target: within 3x).  The
// items-per-second figure is pictures decoded per second.
//
//   bench_picture          (runs headless; no window opens)
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/video.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "tools/pic_writer.h"

namespace {

constexpr size_t SCREEN = 640 * 480;

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    setenv("TVEIL_HOST", "headless", 1);
    std::string dir = (std::filesystem::temp_directory_path() / "tveil-bench-picture").string();
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    pic_picture full = solid_picture(640, 480, 0);
    for (size_t i = 0; i < SCREEN; ++i) full.pixels[i] = uint8_t(i * 7 + i / 640);
    full.flags = PICW_PALETTE;
    full.palette = standin_palette();
    pic_picture low = solid_picture(320, 200, 0);
    for (size_t i = 0; i < low.pixels.size(); ++i) low.pixels[i] = uint8_t(i * 3);
    low.flags = PICW_LOW_RES;
    write_pic_file("TVEIL000.PIC", {full, low});
    plat_start();
    init_memory();
    video_platform_start();
    set_file_prefix("TVEIL");
    set_data_path(DATA_PIC, nullptr);
    graphics_mode(MODE_640X480);
}

void memcpy_baseline(benchmark::State& state) { memcpy_baseline_bytes(state, SCREEN); }
BENCHMARK(memcpy_baseline);

void decode(benchmark::State& state, int id, bool reopen = false) {
    start_once();
    image_record r;
    init_image(&r);
    bool loaded = true;
    time_vs_memcpy(state, SCREEN, [&] {
        loaded = loaded && load_image(&r, id, 0);
        benchmark::DoNotOptimize(r.bits.pixels);
        free_image(&r);
        if (reopen) close_pic_file(0);
    });
    if (!loaded) state.SkipWithError("the picture did not load");
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void decode_full_screen(benchmark::State& state) { decode(state, 0x000); }
BENCHMARK(decode_full_screen)->UseManualTime();

// The same with the file closed after each picture, so that every load
// opens it again (its directory stays cached, as in the game).
void decode_full_screen_reopened(benchmark::State& state) { decode(state, 0x000, true); }
BENCHMARK(decode_full_screen_reopened)->UseManualTime();

void decode_low_res_scaled(benchmark::State& state) { decode(state, 0x001); }
BENCHMARK(decode_low_res_scaled)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
