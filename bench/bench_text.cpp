// The text file and the windows: decoding every entry of a text file of about
// 1 MB of compressed data (cold: each lookup misses the cache and decodes
// from the file; cached: the same lookups hitting the cache), against
// copying the same decoded bytes with memcpy in the same run; and print_text
// of a 2,000-character text, word-wrapped into a window that holds it without
// scrolling, against drawing the same characters line by line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "system/base/files.h"
#include "system/text/font.h"
#include "system/base/memmgr.h"
#include "system/input/region.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"
#include "tools/font_writer.h"
#include "tools/textfile_writer.h"

namespace {

constexpr int SECTIONS = 16;
constexpr int TEXTS_PER_SECTION = 512;

// Prose-like texts of 150 to 400 characters: words from a small vocabulary,
// so the dictionary and the Huffman code see realistic repetition.
text_file_contents bench_contents(uint64_t* plain_bytes) {
    static const char* words[] = {"the", "old", "door", "opens", "onto", "a", "narrow", "passage", "where",
                                  "water", "drips", "from", "stones", "and", "you", "hear", "distant", "voices",
                                  "of", "merchants", "arguing", "about", "price", "lantern", "glows", "faintly"};
    text_file_contents contents;
    contents.dictionary = {"the ", "ing ", "and ", "you ", "er", "an", "on", "es"};
    uint32_t x = 12345;
    *plain_bytes = 0;
    for (int s = 0; s < SECTIONS; ++s) {
        std::vector<text_entry> section;
        for (int e = 0; e < TEXTS_PER_SECTION; ++e) {
            std::string t;
            x = x * 1103515245u + 12345u;
            size_t len = 150 + (x >> 8) % 250;
            while (t.size() < len) {
                x = x * 1103515245u + 12345u;
                t += words[(x >> 12) % (sizeof words / sizeof *words)];
                t += (x >> 20) % 9 == 0 ? ". " : " ";
            }
            *plain_bytes += t.size() + 1;
            section.push_back(t);
        }
        contents.sections.push_back(section);
    }
    return contents;
}

uint64_t plain_bytes = 0;
std::vector<std::string> decoded;   // every text, for the memcpy baseline

void BM_decode_cold(benchmark::State& state) {
    for (auto _ : state) {
        for (int s = 0; s < SECTIONS; ++s)
            for (int e = 0; e < TEXTS_PER_SECTION; ++e) benchmark::DoNotOptimize(get_text(text_ref::entry(s, e)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain_bytes));
    state.counters["texts"] = SECTIONS * TEXTS_PER_SECTION;
}
BENCHMARK(BM_decode_cold)->Unit(benchmark::kMillisecond);

// The same number of lookups, all of them hits on the 31 cached texts.
void BM_decode_cached(benchmark::State& state) {
    for (int e = 0; e < TEXT_CACHE_ENTRIES; ++e) get_text(text_ref::entry(0, e));
    for (auto _ : state) {
        for (int k = 0; k < SECTIONS * TEXTS_PER_SECTION; ++k)
            benchmark::DoNotOptimize(get_text(text_ref::entry(0, k % 8)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain_bytes));
}
BENCHMARK(BM_decode_cached)->Unit(benchmark::kMillisecond);

// Baseline: memcpy of the same decoded bytes into a buffer of the cache's size.
void BM_memcpy_baseline(benchmark::State& state) {
    static char buffer[TEXT_CACHE_MAX];
    for (auto _ : state) {
        for (const std::string& t : decoded) {
            std::memcpy(buffer, t.c_str(), t.size() + 1);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain_bytes));
}
BENCHMARK(BM_memcpy_baseline)->Unit(benchmark::kMillisecond);

void BM_print_text_wrapped(benchmark::State& state) {
    std::string text;
    while (text.size() < 2000) text += "The lantern glows faintly as voices argue about the price of water. ";
    text.resize(2000);
    int w = open_window(20, 20, 620, 460);
    set_window_style(w, 0, 15, 0);
    select_window(w);
    for (auto _ : state) {
        clear_window(w);
        print_text("%s", text.c_str());
    }
    close_window(w);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(BM_print_text_wrapped)->Unit(benchmark::kMicrosecond);

// Baseline: the same 2,000 characters drawn with draw_text in 20 lines of 100
// (the glyph work without the formatter and the wrapper).
void BM_draw_text_baseline(benchmark::State& state) {
    std::string text;
    while (text.size() < 2000) text += "The lantern glows faintly as voices argue about the price of water. ";
    text.resize(2000);
    select_font(0);
    set_text_colours(15, 0);
    for (auto _ : state) {
        for (int line = 0; line < 20; ++line) {
            set_text_pos(23, 25 + line * line_height);
            draw_text(text.substr(size_t(line) * 100, 100).c_str());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(BM_draw_text_baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("TVEIL_HOST", "headless", 0);
    unsetenv("TVEIL_TRANSCRIPT");
    std::string out, err;
    plat_start();
    plat_capture_console(&out, &err);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tveil-bench-text";
    std::filesystem::create_directories(dir);
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    int code = 0;
    try {
        video_platform_start();
        mouse_platform_start();
        init_memory();
        set_file_prefix("TVEIL");
        set_data_path(DATA_FNT, nullptr);
        for (int n : {0, 100}) {
            char name[32];
            std::snprintf(name, sizeof name, "TVEIL%03d.FNT", n);
            write_fnt_file(name, builtin_fnt_font(1, 9, 1, true));
        }
        graphics_mode(MODE_640X480);
        init_fonts();
        reset_windows();

        text_file_contents contents = bench_contents(&plain_bytes);
        std::string bytes, why;
        if (!build_text_file(contents, &bytes, &why)) {
            std::fprintf(stderr, "bench_text: %s\n", why.c_str());
            return 1;
        }
        FILE* f = std::fopen(TEXT_FILE_NAME, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "text file: %zu bytes (%llu bytes of text)\n", bytes.size(),
                     static_cast<unsigned long long>(plain_bytes));
        open_text_file();
        for (auto& section : contents.sections)
            for (auto& t : section) decoded.push_back(t.text);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        close_text_file();
    } catch (const program_exit& e) {
        std::fprintf(stderr, "bench_text: the program ended with code %d\n%s%s", e.code, out.c_str(), err.c_str());
        code = 1;
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    return code;
}
