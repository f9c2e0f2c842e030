// Saving and restoring a full game: the saved game written to a file
// (through the temporary file and the rename) and read back (the whole file
// checked before it is taken), and the undo snapshot in memory, beside their
// baselines in the same run: a memcpy of the 23,260 bytes, a plain write and
// read of a file of that size, and (the save's fair baseline) the same write
// to a temporary file renamed over the last one.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/save.h"
#include "system/base/files.h"
#include "system/graphics/picture.h"
#include "world/world.h"

namespace {

bool started = false;

// The headless platform, the memory manager and the world's content, with a
// SAVEDATA folder of its own as the current folder's SAVES.
bool start() {
    if (started) return true;
    if (bench_start() >= 0) return false;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tveil-bench-save";
    std::filesystem::create_directories(dir / "SAVES");
    std::filesystem::current_path(dir);
    set_file_prefix("TVEIL");
    std::strcpy(save_data_path, "SAVES");
    set_data_path(DATA_SAV_IN, save_data_path);
    set_data_path(DATA_SAV_OUT, save_data_path);
    install_world();
    init_image(&sentence_image);
    init_image(&view_image);
    alloc_undo();
    started = true;
    return true;
}

void BM_SaveGameToFile(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    for (auto _ : state)
        if (save_game(SAVE_HELP) != 0) return state.SkipWithError("the save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SAVE_FILE_BYTES));
}
BENCHMARK(BM_SaveGameToFile);

void BM_RestoreGameFromFile(benchmark::State& state) {
    if (!start() || save_game(SAVE_HELP) != 0) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        try {
            restore_game(SAVE_HELP);
            return state.SkipWithError("the restore failed");
        } catch (const restart_jump&) {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SAVE_FILE_BYTES));
}
BENCHMARK(BM_RestoreGameFromFile);

void BM_UndoSnapshot(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    time_vs_memcpy(state, UNDO_SNAPSHOT_BYTES, [] { save_game(SAVE_UNDO); });
}
BENCHMARK(BM_UndoSnapshot)->UseManualTime();

void BM_UndoRestore(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    time_vs_memcpy(state, UNDO_SNAPSHOT_BYTES, [] {
        save_game(SAVE_UNDO);   // undo_valid again; its cost is the figure above
        try {
            restore_game(SAVE_UNDO);
        } catch (const restart_jump&) {
        }
    });
}
BENCHMARK(BM_UndoRestore)->UseManualTime();

// ---- baselines ----------------------------------------------------------------------------------

void BM_MemcpySavedGame(benchmark::State& state) { memcpy_baseline_bytes(state, SAVE_FILE_BYTES); }
BENCHMARK(BM_MemcpySavedGame);

void BM_PlainFileWrite(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    std::vector<uint8_t> bytes(SAVE_FILE_BYTES, 7);
    for (auto _ : state) {
        std::FILE* f = std::fopen("SAVES/PLAIN.DAT", "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
            return state.SkipWithError("the plain write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SAVE_FILE_BYTES));
}
BENCHMARK(BM_PlainFileWrite);

// The save's own baseline: the same bytes written to a temporary file that
// is then renamed over the last one, as a save that never loses the old file
// must be written.  Replacing a file by a rename can cost the file system far
// more than the write itself, so the plain write alone would flatter nothing
// and blame the save for the file system's work.
void BM_PlainFileWriteAndRename(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    std::vector<uint8_t> bytes(SAVE_FILE_BYTES, 7);
    for (auto _ : state) {
        std::FILE* f = std::fopen("SAVES/PLAIN.TMP", "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0 ||
            std::rename("SAVES/PLAIN.TMP", "SAVES/RENAMED.DAT") != 0)
            return state.SkipWithError("the plain write and rename failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SAVE_FILE_BYTES));
}
BENCHMARK(BM_PlainFileWriteAndRename);

void BM_PlainFileRead(benchmark::State& state) {
    if (!start()) return state.SkipWithError("start-up failed");
    std::vector<uint8_t> bytes(SAVE_FILE_BYTES, 7);
    for (auto _ : state) {
        std::FILE* f = std::fopen("SAVES/PLAIN.DAT", "rb");
        if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
            return state.SkipWithError("the plain read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SAVE_FILE_BYTES));
}
BENCHMARK(BM_PlainFileRead);

}  // namespace

BENCHMARK_MAIN();
