// What the benchmark programs share: starting the headless platform with the
// memory manager, and the memcpy baseline that drawing figures are set beside.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// Two page-aligned buffers of `bytes` bytes for the memcpy baseline.  The
// placement matters: on some processors the C library's memcpy (rep movsb)
// runs more than ten times slower when the destination lies just above the
// source modulo 4 KB (16 bytes on the machine this was written on), which
// buffers placed by malloc can happen to do; a baseline that slow would
// flatter every figure set beside it.
struct memcpy_buffers {
    uint8_t* from;
    uint8_t* to;
    explicit memcpy_buffers(size_t bytes) {
        const size_t rounded = (bytes + 4095) / 4096 * 4096;
        from = static_cast<uint8_t*>(std::aligned_alloc(4096, rounded));
        to = static_cast<uint8_t*>(std::aligned_alloc(4096, rounded));
        std::memset(from, 3, rounded);
        std::memset(to, 0, rounded);
    }
    ~memcpy_buffers() {
        std::free(from);
        std::free(to);
    }
    memcpy_buffers(const memcpy_buffers&) = delete;
    memcpy_buffers& operator=(const memcpy_buffers&) = delete;
};

// memcpy of `bytes` bytes per iteration.
inline void memcpy_baseline_bytes(benchmark::State& state, size_t bytes) {
    memcpy_buffers b(bytes);
    for (auto _ : state) {
        std::memcpy(b.to, b.from, bytes);
        benchmark::DoNotOptimize(b.to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetItemsProcessed(int64_t(state.iterations()));
}

// Runs `work` and a memcpy of `bytes` bytes in turn in every iteration (use
// with UseManualTime): the iteration's time is the work's, and the counter
// vs_memcpy is the work's time over the memcpy's, pair by pair in one run,
// so that a drifting machine moves both alike.
template <class F>
void time_vs_memcpy(benchmark::State& state, size_t bytes, F&& work) {
    using clock = std::chrono::steady_clock;
    memcpy_buffers b(bytes);
    double work_s = 0, copy_s = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        work();
        benchmark::ClobberMemory();
        auto t1 = clock::now();
        std::memcpy(b.to, b.from, bytes);
        benchmark::DoNotOptimize(b.to);
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        double w = std::chrono::duration<double>(t1 - t0).count();
        work_s += w;
        copy_s += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(w);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["memcpy_us"] = copy_s * 1e6 / double(state.iterations());
    state.counters["vs_memcpy"] = copy_s > 0 ? work_s / copy_s : 0;
}
