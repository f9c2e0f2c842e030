// The memory manager against the C library's malloc/free: the same sequence
// of mixed-size allocations and frees (fixed and moveable typed blocks, with
// compaction sliding the moveable ones on every allocation) runs through both
// in each iteration; the counters give the time per operation of each and
// their ratio.  Beside them: the bytes that compaction moves per operation
// under the manager's sliding rule, what a memcpy of that many bytes costs,
// and that cost over malloc/free's (moves_vs_malloc), the least the ratio
// can be while the moves are made.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/core.h"
#include "system/base/memmgr.h"

namespace {

struct op {
    int slot;
    uint32_t size;  // 0: free the slot
    bool fixed;
    int type;
};

// A deterministic mix: 60 % small blocks (16..256 bytes: strings, regions),
// 30 % medium (1..16 KB: windows, fonts), 10 % large (32..300 KB: pictures,
// sounds); three in ten are fixed blocks, the rest moveable.
std::vector<op> make_ops(int live, int count) {
    std::vector<op> ops;
    std::vector<bool> used(size_t(live), false);
    uint32_t x = 0x2545F491u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int i = 0; i < count; ++i) {
        int slot = int(next() % uint32_t(live));
        if (used[size_t(slot)]) {
            ops.push_back({slot, 0, false, 0});
            used[size_t(slot)] = false;
            continue;
        }
        uint32_t kind = next() % 10, size;
        if (kind < 6) size = 16 + next() % 241;
        else if (kind < 9) size = 1024 + next() % (15 * 1024);
        else size = 32768 + next() % (268 * 1024);
        bool fixed = next() % 10 < 3;
        int type = fixed ? (kind < 6 ? MEM_FILE : MEM_WINDOW) : (kind < 9 ? MEM_FONT : MEM_PIC);
        ops.push_back({slot, size, fixed, type});
        used[size_t(slot)] = true;
    }
    return ops;
}

struct live_block {
    void* fixed = nullptr;
    mem_handle handle = nullptr;
};

// Runs the operations; with `finish`, frees what is still live at the end.
int run_memmgr(const std::vector<op>& ops, std::vector<live_block>& blocks, bool finish = true) {
    int failed = 0;
    for (const op& o : ops) {
        live_block& b = blocks[size_t(o.slot)];
        if (o.size == 0) {
            if (b.fixed) mem_free(b.fixed);
            if (b.handle) free_handle(b.handle);
            b = {};
        } else if (o.fixed) {
            b.fixed = alloc_fixed(o.size);
            if (b.fixed) {
                set_block_type(b.fixed, o.type);
                static_cast<uint8_t*>(b.fixed)[0] = 1;
            } else {
                ++failed;
            }
        } else {
            b.handle = alloc_handle(o.size);
            if (b.handle) {
                set_handle_type(b.handle, o.type);
                static_cast<uint8_t*>(handle_ptr(b.handle))[0] = 1;
            } else {
                ++failed;
            }
        }
    }
    if (!finish) return failed;
    for (live_block& b : blocks) {
        if (b.fixed) mem_free(b.fixed);
        if (b.handle) free_handle(b.handle);
        b = {};
    }
    return failed;
}

void run_malloc(const std::vector<op>& ops, std::vector<void*>& blocks) {
    for (const op& o : ops) {
        void*& b = blocks[size_t(o.slot)];
        if (o.size == 0) {
            std::free(b);
            b = nullptr;
        } else {
            b = std::malloc(o.size);
            if (b) static_cast<uint8_t*>(b)[0] = 1;
            benchmark::DoNotOptimize(b);
        }
    }
    for (void*& b : blocks) {
        std::free(b);
        b = nullptr;
    }
}

// Bytes that the compactions of one run of the sequence move, per
// operation: the sizes of the moveable blocks whose address an allocation
// changed.  Run once, untimed.
double bytes_moved_per_op(const std::vector<op>& ops, std::vector<live_block>& blocks) {
    double moved = 0;
    std::vector<uint32_t> before(blocks.size());
    for (const op& o : ops) {
        for (size_t i = 0; i < blocks.size(); ++i) before[i] = blocks[i].handle ? *blocks[i].handle : 0;
        run_memmgr({o}, blocks, false);
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].handle && before[i] && *blocks[i].handle != before[i]) moved += handle_size(blocks[i].handle);
    }
    run_memmgr({}, blocks);
    return moved / double(ops.size());
}

// Nanoseconds of a memcpy of `bytes` bytes between page-aligned buffers.
double memcpy_ns(size_t bytes) {
    memcpy_buffers b(bytes);
    const int rounds = 200;
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        std::memcpy(b.to, b.from, bytes);
        benchmark::DoNotOptimize(b.to);
        benchmark::ClobberMemory();
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / rounds;
}

void BM_memmgr_vs_malloc(benchmark::State& state) {
    const int live = int(state.range(0));
    const std::vector<op> ops = make_ops(live, 4096);
    std::vector<live_block> blocks(static_cast<size_t>(live));
    std::vector<void*> plain(size_t(live), nullptr);
    using clock = std::chrono::steady_clock;
    double memmgr_s = 0, malloc_s = 0;
    int failed = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        failed += run_memmgr(ops, blocks);
        auto t1 = clock::now();
        run_malloc(ops, plain);
        auto t2 = clock::now();
        double m = std::chrono::duration<double>(t1 - t0).count();
        memmgr_s += m;
        malloc_s += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(m);
    }
    const double n = double(state.iterations()) * double(ops.size());
    state.counters["memmgr_ns_per_op"] = memmgr_s * 1e9 / n;
    state.counters["malloc_ns_per_op"] = malloc_s * 1e9 / n;
    state.counters["ratio"] = malloc_s > 0 ? memmgr_s / malloc_s : 0;
    state.counters["failed_allocs"] = double(failed);
    // The floor that the sliding rule sets: the bytes that compaction must
    // move, at the speed of a memcpy of that many bytes (hot in the cache,
    // so if anything too fast), beside malloc/free.
    const double moved = bytes_moved_per_op(ops, blocks);
    const double moves_ns = memcpy_ns(size_t(moved) + 1);
    state.counters["moved_bytes_per_op"] = moved;
    state.counters["moves_memcpy_ns_per_op"] = moves_ns;
    state.counters["moves_vs_malloc"] = malloc_s > 0 ? moves_ns / (malloc_s * 1e9 / n) : 0;
}
BENCHMARK(BM_memmgr_vs_malloc)->Arg(64)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (int code = bench_start(); code >= 0) return code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
