// What the benchmark programs share: starting the headless platform with the
// memory manager, and the memcpy baseline that drawing figures are set beside.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "system/base/memmgr.h"

// Starts the headless platform and the memory manager; returns the exit code
// when start-up ended the program, else -1.
inline int bench_start() {
    setenv("TVEIL_HOST", "headless", 0);
    plat_start();
    try {
        init_memory();
    } catch (const program_exit& e) {
        return e.code;
    }
    return -1;
}

// memcpy of `bytes` bytes per iteration.
inline void memcpy_baseline_bytes(benchmark::State& state, size_t bytes) {
    std::vector<uint8_t> from(bytes, 3), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
