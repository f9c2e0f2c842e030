// The memory manager: start-up layout and settings, placement, compaction,
// purging, reallocation, handle checks, statistics and the start-up prompts.
#include "system/base/memmgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio_lib.h"
#include "platform/dpmi.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

namespace {

constexpr uint32_t MB = 1u << 20;

uint32_t lin(const void* p) { return lin_addr(p); }

// Finds the entry that starts exactly at the address. The loop includes master_count because that
// is the index of the last entry, the sentinel, not the number of entries. An address inside a
// block or in free memory gives nullptr, while address 0 finds entry 0.
const block_entry* entry_at(uint32_t address) {
    for (int k = 0; k <= master_count; ++k)
        if (master_table[k].address == address) return &master_table[k];
    return nullptr;
}
const block_entry* entry_at(const void* p) { return entry_at(lin(p)); }

// The end is counted from the master table, not from pm_pool, because the table begins at the
// pool's start rounded up to 16 bytes.
uint32_t pool_end() { return lin(master_table) + pm_pool_size; }

// The pattern repeats only after 256 bytes, so a block that was moved by a wrong distance fails
// bytes_ok unless the error is a multiple of 256. Different seeds tell neighbouring blocks apart.
void fill_bytes(uint32_t at, uint32_t n, uint8_t seed) {
    for (uint32_t i = 0; i < n; ++i) lin_ptr(at)[i] = uint8_t(seed + i * 7);
}
bool bytes_ok(uint32_t at, uint32_t n, uint8_t seed) {
    for (uint32_t i = 0; i < n; ++i)
        if (lin_ptr(at)[i] != uint8_t(seed + i * 7)) return false;
    return true;
}

// block_entry is packed: tests read its fields by value (+e.size), since
// the assertion macros bind references.

// Fixed blocks over every gap, so that the next allocation must purge.
void fill_pool() {
    while (largest_free() >= 16) ASSERT_NE(alloc_fixed(largest_free()), nullptr);
}

struct memmgr_fixture : ::testing::Test {
    platform_fixture plat;
    memmgr_fixture() {
        // Settings in the caller's environment, or left behind by an earlier parameterised test,
        // would change the pool sizes, so each test starts without them.
        for (const char* v : {"KRVPROTALLOC", "KRVREALALLOC", "KRVFAILADJ", "KRVTABLESIZE", "KRVMAXHANDLE"})
            unsetenv(v);
    }
    // run_to_exit gives -1 when the function returned normally and the exit code when it ended the
    // program, so -1 means that start-up went through.
    void start() { ASSERT_EQ(run_to_exit(init_memory), -1) << plat.out << plat.err; }
};

// ---- start-up -------------------------------------------------------------------------------

TEST_F(memmgr_fixture, StartupLayoutWith16MBFree) {
    start();
    const uint32_t table = lin(master_table);
    EXPECT_EQ(pm_pool_size, 12 * MB);
    EXPECT_EQ(table, (pm_pool + 15) & ~15u);
    // Start-up leaves 2048 bytes of the free conventional memory alone and takes the rest, 524288
    // - 2048 = 522240 bytes.
    EXPECT_EQ(low_block_size, 0x80000u - 2048);
    EXPECT_LE(low_block_address + low_block_size, LIN_CONVENTIONAL_END);

    // entry 0, the stretch between the pools, the master table, the handle
    // table at the top, the sentinel; nothing beyond.
    struct row { uint32_t address, size; uint8_t type; };
    const uint32_t low_end = low_block_address + low_block_size;
    // The table lists only what is taken. Free memory has no entry and shows as a gap between
    // neighbours: the low pool lies between entries 0 and 1, and the rest of the extended pool
    // between entries 2 and 3.
    const row want[] = {{0, low_block_address, MEM_DOS},
                        {low_end, table - low_end, MEM_DOS},
                        {table, 768 * 12, MEM_SYSTEM},
                        {pool_end() - 2048, 2048, MEM_SYSTEM},
                        {pool_end(), 0, MEM_DOS}};
    // Five entries are in use, but master_count holds the index of the last one.
    ASSERT_EQ(master_count, 4);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(+master_table[k].address, want[k].address) << k;
        EXPECT_EQ(+master_table[k].size, want[k].size) << k;
        EXPECT_EQ(+master_table[k].type, want[k].type) << k;
        // 0xFFFF marks a block that no handle slot leads to.
        EXPECT_EQ(+master_table[k].handle, 0xFFFF) << k;
    }
    EXPECT_EQ(+master_table[5].address, 0u);
    EXPECT_EQ(+master_table[5].size, 0u);
    EXPECT_EQ(lin(handle_table), pool_end() - 2048);

    // Both pools less the two tables: 522240 + 12582912 - 9216 - 2048 = 13093888 bytes. The
    // minimum counters start from this same total.
    const uint32_t free0 = low_block_size + pm_pool_size - 768 * 12 - 2048;
    EXPECT_EQ(total_free(16), free0);
    EXPECT_EQ(global_min_memory(), free0);
    EXPECT_EQ(local_min_memory(), free0);

    void* f1 = alloc_fixed(100);
    void* f2 = alloc_fixed(50);
    mem_handle h = alloc_handle(10);
    // Fixed blocks are placed from the top down, just below the handle table, with 100 rounded up
    // to 112 and 50 to 64. Moveable blocks grow from the bottom up, right behind the master table,
    // so the two kinds meet only when the pool is full.
    EXPECT_EQ(lin(f1), lin(handle_table) - 112);
    EXPECT_EQ(lin(f2), lin(f1) - 64);
    ASSERT_EQ(h, &handle_table[0]);
    EXPECT_EQ(*h, table + 768 * 12);
    EXPECT_EQ(+entry_at(*h)->flags, BLOCK_MOVEABLE);
    EXPECT_EQ(+entry_at(f1)->flags, BLOCK_LOCKED);
    EXPECT_EQ(plat.out, "");
    EXPECT_EQ(plat.err, "");

    // A second call does nothing; the exit list gives everything back.
    init_memory();
    // The three blocks allocated above are still listed: 4 + 3 = 7. A second set-up would have put
    // the count back to 4.
    EXPECT_EQ(master_count, 7);
    EXPECT_TRUE(audio_lib_is_open());
    EXPECT_EQ(run_to_exit([] { dos_exit(0); }), 0);
    EXPECT_FALSE(audio_lib_is_open());
    EXPECT_EQ(pm_pool, 0u);
    // Once the pools are returned, an allocation has to fail and not hand out memory that is no
    // longer owned.
    EXPECT_EQ(alloc_fixed(16), nullptr);
}

struct env_case {
    const char* variable;
    const char* value;
    const char* echo;
    // These are addresses of the manager's globals, so the test reads each value after start-up
    // has changed it, not when the table of cases is built.
    uint32_t* tunable;
    uint32_t expected;
    // A null pointer means that the case checks only one value.
    uint32_t* second = nullptr;
    uint32_t second_expected = 0;
};

void PrintTo(const env_case& c, std::ostream* os) { *os << c.variable << "='" << c.value << "'"; }

struct memmgr_env : memmgr_fixture, ::testing::WithParamInterface<env_case> {};

TEST_P(memmgr_env, SetsTunableAndEchoesBytes) {
    const env_case& c = GetParam();
    setenv(c.variable, c.value, 1);
    start();
    EXPECT_EQ(plat.out, c.echo);
    EXPECT_EQ(plat.err, "");
    EXPECT_EQ(*c.tunable, c.expected);
    if (c.second) {
        EXPECT_EQ(*c.second, c.second_expected);
    }
    // The table sizes take effect.
    EXPECT_EQ(+master_table[2].size, (master_table_size * 12 + 15) & ~15u);
    EXPECT_EQ(mem_size(handle_table), max_handles * 4);
}

// The memory limits are given in kilobytes and the other variables as plain numbers. Values out of
// range are pulled to the nearest bound: 100000 KB becomes 16 MB, 1000 KB becomes 2 MB, and a step
// of 5 becomes 16. Parsing skips leading blanks and stops at the first character that is no digit,
// so " 901x" is 901. A text without a number changes nothing and echoes nothing.
INSTANTIATE_TEST_SUITE_P(
    Variables, memmgr_env,
    ::testing::Values(
        env_case{"KRVPROTALLOC", "100000 0", "prot_max_alloc = 16777216\nprot_min_leave = 0\n", &prot_max_alloc,
                 16 * MB, &prot_min_leave, 0},
        env_case{"KRVPROTALLOC", "1000", "prot_max_alloc = 2097152\n", &prot_max_alloc, 2 * MB, &prot_min_leave, 8192},
        env_case{"KRVPROTALLOC", "4096 9999", "prot_max_alloc = 4194304\nprot_min_leave = 2097152\n", &prot_max_alloc,
                 4 * MB, &pm_pool_size, 4 * MB},
        env_case{"KRVREALALLOC", "700 100", "real_max_alloc = 655360\nreal_min_leave = 102400\n", &real_max_alloc,
                 655360, &real_min_leave, 102400},
        env_case{"KRVFAILADJ", "5", "failed_adjust = 16\n", &failed_adjust, 16},
        env_case{"KRVFAILADJ", "100000", "failed_adjust = 65536\n", &failed_adjust, 65536},
        env_case{"KRVTABLESIZE", "100", "master_table_size = 768\n", &master_table_size, 768},
        env_case{"KRVTABLESIZE", " 901x", "master_table_size = 901\n", &master_table_size, 901},
        env_case{"KRVTABLESIZE", "2000", "master_table_size = 1536\n", &master_table_size, 1536},
        env_case{"KRVMAXHANDLE", "600", "max_handles = 600\n", &max_handles, 600},
        env_case{"KRVTABLESIZE", "", "", &master_table_size, 768},
        env_case{"KRVMAXHANDLE", "abc", "", &max_handles, 512},
        env_case{"KRVPROTALLOC", "-", "", &prot_max_alloc, 12 * MB}),
    [](const auto& info) { return std::string(info.param.variable) + "_" + std::to_string(info.index); });

// The extended pool shrinks by failed_adjust after each refusal, down to the
// first size below half the first request.
struct heap_case {
    uint32_t limit;
    // Null leaves KRVFAILADJ unset, so the default step of 16 applies.
    const char* adjust;
    uint32_t pool;  // 0: no pool, exit 16
};
void PrintTo(const heap_case& c, std::ostream* os) { *os << "limit " << c.limit; }

struct memmgr_heap : memmgr_fixture, ::testing::WithParamInterface<heap_case> {};

TEST_P(memmgr_heap, ShrinksAndRetries) {
    const heap_case& c = GetParam();
    plat_set_heap_limit(c.limit);
    if (c.adjust) setenv("KRVFAILADJ", c.adjust, 1);
    int code = run_to_exit(init_memory);
    if (c.pool) {
        EXPECT_EQ(code, -1);
        EXPECT_EQ(pm_pool_size, c.pool);
    } else {
        EXPECT_EQ(code, 16);
        EXPECT_EQ(plat.out,
                  "\nExtended/Expanded Memory allocation error.  Check the trouble-shooting\n"
                  "section of your manual for more information.\n");
        // After a failed start no pool may remain recorded, or later code would take it for
        // usable.
        EXPECT_EQ(pm_pool, 0u);
    }
}

// From 12 MB in steps of 16, a limit of 12 MB - 1000 is first met at 12 MB - 1008. Half the first
// request is 6 MB, so 6 MB - 16 is the last size tried. A limit of 6 MB - 32 refuses that too, and
// start-up ends with exit code 16.
INSTANTIATE_TEST_SUITE_P(Limits, memmgr_heap,
                         ::testing::Values(heap_case{12 * MB - 1000, nullptr, 12 * MB - 1008},
                                           heap_case{12 * MB - 1000, "100", 12 * MB - 1008},  // 1000 down, aligned
                                           heap_case{6 * MB - 16, nullptr, 6 * MB - 16},
                                           heap_case{6 * MB - 32, nullptr, 0}, heap_case{0, nullptr, 0}),
                         [](const auto& info) {
                             // Two cases share the same limit, and test names must be unique,
                             // hence the suffix for the one that sets a step.
                             return "limit_" + std::to_string(info.param.limit) + (info.param.adjust ? "_adjust" : "");
                         });

TEST_F(memmgr_fixture, NoConventionalBlockExits16) {
    const char* message =
        "Conventional Memory allocation error.  Check the trouble-shooting section\n"
        "of your manual for more information.\n";
    setenv("KRVREALALLOC", "0", 1);  // a 0-byte request counts as no block
    EXPECT_EQ(run_to_exit(init_memory), 16);
    // The setting is echoed before the allocation is tried, so its line comes ahead of the error
    // message.
    EXPECT_EQ(plat.out, std::string("real_max_alloc = 0\n") + message);
}

TEST_F(memmgr_fixture, NoFreeConventionalMemoryExits16) {
    plat_set_free_conventional(0);
    EXPECT_EQ(run_to_exit(init_memory), 16);
    EXPECT_EQ(plat.out,
              "Conventional Memory allocation error.  Check the trouble-shooting section\n"
              "of your manual for more information.\n");
}

// The minimum-memory prompts and their keys.
struct prompt_case {
    const char* name;
    uint32_t pool;         // 0: default
    uint32_t low;          // 0: default
    const char* real_env;  // KRVREALALLOC
    std::vector<int> keys;
    // -1 stands for a start-up that went on after the prompts.
    int exit_code;
    std::string err;
};
void PrintTo(const prompt_case& c, std::ostream* os) { *os << c.name; }

struct memmgr_prompt : memmgr_fixture, ::testing::WithParamInterface<prompt_case> {};

// The amounts in these texts are the limit less what the case provides. Here 500000 + 218848 =
// 718848 bytes of extended memory are the least that is accepted without an error, and 1000000 +
// 481728 = 1481728 bytes are enough for no message at all.
const std::string ext_hard =
    "\nERROR: You need at least another 218848 bytes of Extended or Expanded Memory.\n"
    "Check the Troubleshooting section of your manual for more information.\n"
    "Press any key to exit.\n";
const std::string ext_low =
    "\nYour system is 481728 bytes low on available Extended or Expanded\n"
    "Memory.  You should be able to complete the game, but you may miss some\n"
    "of the animations or sound.  Check the Troubleshooting section of your\n"
    "manual for more information.  Press any key to continue, or <Esc> to abort.\n";
// The conventional limits follow in the same way: 51200 + 51200 = 102400 bytes for the error and
// 200000 + 107200 = 307200 bytes for the warning.
const std::string low_hard =
    "\nERROR: You need at least another 51200 bytes of Conventional Memory.\n"
    "Check the Troubleshooting section of your manual for more information.\n"
    "Press any key to exit.\n";
const std::string low_low =
    "\nYour system is 107200 bytes low on available Conventional Memory.  You\n"
    "should be able to complete the game, but you may miss some of the\n"
    "animations or sound.  Check the Troubleshooting section of your manual for\n"
    "more information.  Press any key to continue, or <Esc> to abort.\n";

TEST_P(memmgr_prompt, ShowsMessageAndTakesKey) {
    const prompt_case& c = GetParam();
    // Start-up leaves 8192 bytes of extended and 2048 bytes of conventional memory free, so these
    // are added to make the pools come out at the sizes named in the case.
    if (c.pool) plat_set_free_extended(c.pool + 8192);
    if (c.low) plat_set_free_conventional(c.low + 2048);
    if (c.real_env) setenv("KRVREALALLOC", c.real_env, 1);
    // The keys are queued beforehand because the prompts read them while init_memory runs. A case
    // therefore needs exactly as many keys as it shows messages.
    for (int k : c.keys) bios_key_push(uint8_t(k), k == 27 ? SCAN_ESC : 0x2D);
    EXPECT_EQ(run_to_exit(init_memory), c.exit_code);
    EXPECT_EQ(plat.err, c.err);
    EXPECT_FALSE(bios_key_available());  // one key per message
}

// The keys have opposite meanings in the two kinds of message. After an error any key ends the
// program and Esc goes on, while after a warning Esc ends it and any other key goes on. Extended
// memory is checked first, so leaving there means the conventional message is not shown.
INSTANTIATE_TEST_SUITE_P(
    Prompts, memmgr_prompt,
    ::testing::Values(prompt_case{"ExtHardKeyExits", 500000, 0, nullptr, {'x'}, 16, ext_hard},
                      prompt_case{"ExtHardEscGoesOn", 500000, 0, nullptr, {27}, -1, ext_hard},
                      prompt_case{"ExtLowEscExits", 1000000, 0, nullptr, {27}, 16, ext_low},
                      prompt_case{"ExtLowKeyGoesOn", 1000000, 0, nullptr, {'x'}, -1, ext_low},
                      prompt_case{"LowHardKeyExits", 0, 0, "50", {'x'}, 16, low_hard},
                      prompt_case{"LowHardEscGoesOn", 0, 0, "50", {27}, -1, low_hard},
                      prompt_case{"LowLowEscExits", 0, 200000, nullptr, {27}, 16, low_low},
                      prompt_case{"BothLowGoOn", 1000000, 200000, nullptr, {'x', 'x'}, -1, ext_low + low_low},
                      prompt_case{"ExtHardExitsBeforeLow", 500000, 200000, nullptr, {'x'}, 16, ext_hard}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- allocation -----------------------------------------------------------------------------

enum alloc_kind { FIXED, HANDLE, REAL };

// Allocates with the given kind; returns the block's linear address (0: none).
uint32_t alloc_kind_of(alloc_kind kind, uint32_t size) {
    switch (kind) {
    case FIXED: return lin(alloc_fixed(size));
    case HANDLE: {
        mem_handle h = alloc_handle(size);
        // The address holds only until the next allocation, which may move the block. Callers that
        // need it for longer have to read the handle again.
        return h ? *h : 0;
    }
    case REAL: return alloc_real(size);
    }
    return 0;
}

TEST_F(memmgr_fixture, RoundsTo16AndRefusesZeroAndHuge) {
    start();
    // 16 MB - 8 is larger than the pool even before rounding. Adding 15 to 0xFFFFFFFF to round it
    // up would wrap to a tiny size, so a request like that must be refused and not served with a
    // small block.
    const struct { uint32_t size, block; } cases[] = {
        {1, 16}, {16, 16}, {17, 32}, {0, 0}, {16 * MB - 8, 0}, {16 * MB + 100, 0}, {0xFFFFFFFFu, 0},
    };
    for (alloc_kind kind : {FIXED, HANDLE, REAL}) {
        for (const auto& c : cases) {
            int before = master_count;
            uint32_t at = alloc_kind_of(kind, c.size);
            if (c.block == 0) {
                EXPECT_EQ(at, 0u) << kind << " " << c.size;
                // A refused request must not leave an entry behind in the master table.
                EXPECT_EQ(master_count, before);
            } else {
                ASSERT_NE(at, 0u) << kind << " " << c.size;
                EXPECT_EQ(+entry_at(at)->size, c.block);
            }
        }
    }
}

TEST_F(memmgr_fixture, AllocRealStaysBelow1MB) {
    start();
    int count = 0;
    while (uint32_t at = alloc_real(30000)) {
        EXPECT_GE(at, low_block_address);
        EXPECT_LE(at + 30000, low_block_address + low_block_size);
        ++count;
    }
    // Seventeen blocks of 30000 bytes take 510000 of the 522240, and the 12240 left over are too
    // few for another.
    EXPECT_EQ(count, int(low_block_size / 30016));
    EXPECT_GT(largest_free(), 10 * MB);  // extended memory was never used
}

TEST_F(memmgr_fixture, FullMasterTableFailsCleanly) {
    start();
    std::vector<void*> blocks;
    while (void* p = alloc_fixed(16)) blocks.push_back(p);
    // Five of the 768 entries are taken at start-up, and every further block needs one of its own.
    EXPECT_EQ(blocks.size(), 768u - 5);
    EXPECT_EQ(master_count + 1, 768);
    // Plenty of memory is left, so the failures below come from the full table alone.
    EXPECT_GT(largest_free(), 10 * MB);
    EXPECT_EQ(alloc_handle(16), nullptr);
    EXPECT_EQ(alloc_real(16), 0u);
    // alloc_handle has to give its slot back when no block can be had, or failed calls would use
    // up the handles.
    EXPECT_EQ(handle_table[0], 0u);
    // Entries must stay in strictly ascending order of address, because free memory is found as
    // the distance between one entry and the next.
    for (int k = 1; k <= master_count; ++k) ASSERT_LT(+master_table[k - 1].address, +master_table[k].address);
    EXPECT_EQ(+master_table[master_count].address, pool_end());
    ASSERT_EQ(mem_free(blocks[100]), 0);
    EXPECT_NE(alloc_handle(16), nullptr);
}

// ---- compaction -----------------------------------------------------------------------------

struct memmgr_compact : memmgr_fixture, ::testing::WithParamInterface<alloc_kind> {};

// Compaction runs at the start of an allocation, even when the request would fit without it and
// whichever pool it is for. Freed b leaves 208 bytes, so c slides from 320 bytes above a to 112
// above it, directly behind a.
TEST_P(memmgr_compact, NextAllocationSlidesUpperBlockDown) {
    start();
    void* f = alloc_fixed(64);
    mem_handle a = alloc_handle(100), b = alloc_handle(200), c = alloc_handle(300);
    fill_bytes(*c, 300, 5);
    const uint32_t a_at = *a, b_at = *b, c_at = *c;
    ASSERT_EQ(free_handle(b), 0);
    EXPECT_EQ(*c, c_at);  // freeing moves nothing
    ASSERT_NE(alloc_kind_of(GetParam(), 16), 0u);
    EXPECT_EQ(*a, a_at);
    EXPECT_EQ(*c, b_at);
    EXPECT_TRUE(bytes_ok(*c, 300, 5));
    // The entry holds the index of its handle's slot. That link lets the manager find and update
    // the slot when it moves the block.
    EXPECT_EQ(+entry_at(b_at)->handle, c - handle_table);
    EXPECT_EQ(mem_size(f), 64u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, memmgr_compact, ::testing::Values(FIXED, HANDLE, REAL), [](const auto& info) {
    return std::string(info.param == FIXED ? "fixed" : info.param == HANDLE ? "handle" : "real");
});

// Blocks that lie end to end slide together; a gap between two sliding blocks
// or a locked block starts a new distance.  Every block keeps its bytes and
// its slot follows it.
TEST_F(memmgr_fixture, RunsOfBlocksSlideTogether) {
    start();
    // The blocks lie in the order a, x, b, c, y, d, locked, z, e. Freeing x, y and z opens gaps of
    // 48, 96 and 16 bytes, so d moves by 48 + 96 = 144, while e can only close the 16 bytes behind
    // the locked block.
    mem_handle a = alloc_handle(32), x = alloc_handle(48), b = alloc_handle(64), c = alloc_handle(80);
    mem_handle y = alloc_handle(96), d = alloc_handle(112), locked = alloc_handle(128), z = alloc_handle(16);
    mem_handle e = alloc_handle(144);
    struct { mem_handle h; uint32_t size; } kept[] = {{a, 32}, {b, 64}, {c, 80}, {d, 112}, {locked, 128}, {e, 144}};
    // The seed comes from the size, and the sizes differ, so a block that ends up with a
    // neighbour's bytes is noticed.
    for (auto& k : kept) fill_bytes(*k.h, k.size, int(k.size / 16));
    const uint32_t a_at = *a, locked_at = *locked;
    ASSERT_EQ(lock_handle(locked), 0);
    free_handle(x);
    free_handle(y);
    free_handle(z);
    ASSERT_NE(alloc_fixed(16), nullptr);
    EXPECT_EQ(*a, a_at);
    EXPECT_EQ(*b, a_at + 32);   // b and c: 48 bytes down
    EXPECT_EQ(*c, a_at + 96);
    EXPECT_EQ(*d, a_at + 176);  // d: 144 bytes down
    EXPECT_EQ(*locked, locked_at);
    EXPECT_EQ(*e, locked_at + 128);  // e: flush against the locked block
    for (auto& k : kept) {
        EXPECT_TRUE(bytes_ok(*k.h, k.size, int(k.size / 16))) << k.size;
        EXPECT_EQ(+entry_at(*k.h)->handle, k.h - handle_table) << k.size;
    }
}

TEST_F(memmgr_fixture, LockedBlocksStayAndShrinkCompacts) {
    start();
    mem_handle a = alloc_handle(100), b = alloc_handle(200), c = alloc_handle(304), d = alloc_handle(400);
    fill_bytes(*d, 400, 9);
    const uint32_t b_at = *b, c_at = *c, d_at = *d;
    (void)a;
    ASSERT_EQ(lock_handle(c), 0);
    free_handle(b);
    // Compaction is put off until the next allocation, so this small block is asked for only to
    // set it going.
    alloc_fixed(16);
    EXPECT_EQ(*c, c_at);
    EXPECT_EQ(*d, d_at);  // flush against the locked block
    ASSERT_EQ(unlock_handle(c), 0);
    alloc_fixed(16);
    EXPECT_EQ(*c, b_at);
    EXPECT_EQ(*d, b_at + 304);
    EXPECT_TRUE(bytes_ok(*d, 400, 9));

    // shrink_handle returns the handle it was given whether or not it changed anything, so only
    // handle_size shows the result.
    EXPECT_EQ(shrink_handle(c, 2000), c);  // larger than the block: unchanged
    EXPECT_EQ(handle_size(c), 304u);
    EXPECT_EQ(shrink_handle(c, 0), c);  // 0 is taken as 16
    EXPECT_EQ(handle_size(c), 16u);
    EXPECT_EQ(*d, b_at + 16);  // compaction ran
    EXPECT_TRUE(bytes_ok(*d, 400, 9));
}

// With forced moves on, code that keeps an address across an allocation fails at once and not only
// when a gap happens to close. Locked blocks are exempt, as in normal compaction.
TEST_F(memmgr_fixture, ForceMovesShiftsEveryUnlockedBlockOnEveryAllocation) {
    start();
    mem_handle a = alloc_handle(1000), l = alloc_handle(500), b = alloc_handle(2000);
    lock_handle(l);
    fill_bytes(*a, 1000, 1);
    fill_bytes(*b, 2000, 2);
    memmgr_test_force_moves(true);
    for (int round = 0; round < 6; ++round) {
        const uint32_t a_at = *a, b_at = *b, l_at = *l;
        // The cast walks through the three kinds in turn, so each of them is tried twice in the
        // six rounds.
        ASSERT_NE(alloc_kind_of(alloc_kind(round % 3), 16), 0u);
        EXPECT_NE(*a, a_at) << round;
        EXPECT_NE(*b, b_at) << round;
        EXPECT_EQ(*l, l_at) << round;
        EXPECT_TRUE(bytes_ok(*a, 1000, 1)) << round;
        EXPECT_TRUE(bytes_ok(*b, 2000, 2)) << round;
    }
    memmgr_test_force_moves(false);
    // The first allocation after switching off may still move the blocks back into place, so the
    // addresses are noted only after it.
    alloc_fixed(16);
    const uint32_t a_at = *a, b_at = *b;
    alloc_fixed(16);
    EXPECT_EQ(*a, a_at);
    EXPECT_EQ(*b, b_at);
}

// ---- purging --------------------------------------------------------------------------------

std::vector<void*> offered;
// Returning 0 reports that nothing was freed, so the purge goes on to the next block and the next
// pass.
int keep_block(void* block) {
    offered.push_back(block);
    return 0;
}
// For a moveable block the callback receives the handle, not the address. free_handle gives 0 on
// success, and the comparison turns that into the nonzero answer for a freed block.
int free_moveable(void* block) {
    offered.push_back(block);
    return free_handle(static_cast<mem_handle>(block)) == 0;
}
// For a fixed block the callback receives the address itself, so it is released with mem_free.
int free_fixed(void* block) {
    offered.push_back(block);
    return mem_free(block) == 0;
}

struct purge_case {
    uint32_t need;
    std::vector<uint32_t> blocks;   // MEM_MUSIC handles, in address order
    std::vector<uint32_t> offered;  // sizes offered, over all passes
};
void PrintTo(const purge_case& c, std::ostream* os) { *os << "need " << c.need; }

struct memmgr_purge : memmgr_fixture, ::testing::WithParamInterface<purge_case> {};

TEST_P(memmgr_purge, PassesOfferBlocksAboveShrinkingThreshold) {
    const purge_case& c = GetParam();
    start();
    // The callback must be set before the blocks are tagged, since a block becomes purgeable at
    // the moment it gets a type that has a callback.
    set_purge_callback(MEM_MUSIC, keep_block);
    for (uint32_t size : c.blocks) set_handle_type(alloc_handle(size), MEM_MUSIC);
    fill_pool();
    offered.clear();
    EXPECT_EQ(alloc_fixed(c.need), nullptr);
    std::vector<uint32_t> sizes;
    // keep_block freed nothing, so the recorded handles are still valid here and can give their
    // sizes.
    for (void* h : offered) sizes.push_back(handle_size(static_cast<mem_handle>(h)));
    EXPECT_EQ(sizes, c.offered);
}

// There are seven passes, each with half the threshold of the one before, and a block as large as
// the threshold is offered. With need 300000 the 150000 block appears from the second pass and the
// 149984 block only from the third. Just the last threshold, 4687, lets 4688 through, and neither
// 4672 nor 4000 is ever offered.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, memmgr_purge,
    ::testing::Values(
        // 80000: the first pass already offers a 100000 block (kept: all seven passes do).
        purge_case{80000, {100000}, std::vector<uint32_t>(7, 100000)},
        // 300000: thresholds 300000, 150000, 75000 ... 4687.
        purge_case{300000,
                   {320000, 100000, 4000},
                   {320000, 320000, 320000, 100000, 320000, 100000, 320000, 100000, 320000, 100000, 320000, 100000}},
        purge_case{300000,
                   {150000, 149984},
                   {150000, 150000, 149984, 150000, 149984, 150000, 149984, 150000, 149984, 150000, 149984}},
        purge_case{300000, {4688, 4672}, {4688}}),
    [](const auto& info) { return "need_" + std::to_string(info.param.need) + "_" + std::to_string(info.index); });

// Three of the five blocks must be passed over, each for its own reason: sound_early was tagged
// too early, untyped has no type, and the third is locked. All are large enough, so size plays no
// part.
TEST_F(memmgr_fixture, PurgeOffersOnlyUnlockedTypedBlocksWithTheirHandleOrAddress) {
    start();
    mem_handle sound_early = alloc_handle(100000);
    set_handle_type(sound_early, MEM_SOUND);  // tagged before its type had a callback
    set_purge_callback(MEM_MUSIC, keep_block);
    set_purge_callback(MEM_SOUND, keep_block);
    mem_handle untyped = alloc_handle(100000);
    mem_handle locked = alloc_handle(100000);
    set_handle_type(locked, MEM_MUSIC);
    lock_handle(locked);
    mem_handle music = alloc_handle(100000);
    set_handle_type(music, MEM_MUSIC);
    void* fixed_sound = alloc_fixed(100000);
    // A fixed block starts out locked, and giving it a type takes the lock off, which is what
    // makes it eligible here.
    set_block_type(fixed_sound, MEM_SOUND);
    (void)untyped;
    fill_pool();
    offered.clear();
    EXPECT_EQ(alloc_fixed(200000), nullptr);
    ASSERT_FALSE(offered.empty());
    for (void* p : offered) EXPECT_TRUE(p == music || p == fixed_sound) << p;
    EXPECT_EQ(offered.front(), static_cast<void*>(music));  // address order: moveable blocks lie low
    EXPECT_EQ(offered.back(), fixed_sound);
}

// A pass ends once the largest gap exceeds the request; at exactly the
// request it purges on.
struct memmgr_purge_stop : memmgr_fixture, ::testing::WithParamInterface<std::pair<uint32_t, size_t>> {};

TEST_P(memmgr_purge_stop, StopsOnceTheLargestGapExceedsTheRequest) {
    const auto [need, purged] = GetParam();
    start();
    set_purge_callback(MEM_MUSIC, free_moveable);
    mem_handle m1 = alloc_handle(100000), m2 = alloc_handle(100000);
    set_handle_type(m1, MEM_MUSIC);
    set_handle_type(m2, MEM_MUSIC);
    // With every other gap filled, the request can be met only from what the purge releases.
    fill_pool();
    offered.clear();
    EXPECT_NE(alloc_fixed(need), nullptr);
    ASSERT_EQ(offered.size(), purged);
    EXPECT_EQ(offered[0], static_cast<void*>(m1));
    EXPECT_EQ(*m1, 0u);
    // Freeing m1 opens a gap of 100000 bytes. That exceeds 80000 and ends the purge, but it only
    // equals a request for 100000, so m2 goes as well.
    EXPECT_EQ(handle_size(m2), purged == 1 ? 100000u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Needs, memmgr_purge_stop,
                         ::testing::Values(std::pair<uint32_t, size_t>{80000, 1},
                                           std::pair<uint32_t, size_t>{100000, 2}),
                         [](const auto& info) { return "need_" + std::to_string(info.param.first); });

// The purge for alloc_real has to measure the largest gap in conventional memory. Measured over
// both pools, the gap in extended memory would look large enough and nothing would be purged.
TEST_F(memmgr_fixture, AllocRealPurgesConventionalMemoryWhileExtendedHasRoom) {
    start();
    set_purge_callback(MEM_MUSIC, free_fixed);
    uint32_t song = alloc_real(200000);
    set_block_type(lin_ptr(song), MEM_MUSIC);
    ASSERT_NE(alloc_real(low_block_size - 200000), 0u);  // conventional memory full
    ASSERT_GT(largest_free(), 10 * MB);
    offered.clear();
    uint32_t at = alloc_real(100000);
    EXPECT_NE(at, 0u);
    EXPECT_LT(at, 0x100000u);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], lin_ptr(song));
}

// ---- reallocation ---------------------------------------------------------------------------

TEST_F(memmgr_fixture, ReallocKeepsContentsAndType) {
    start();
    void* p = alloc_fixed(100);
    fill_bytes(lin(p), 100, 3);
    set_block_type(p, MEM_FONT);
    void* q = mem_realloc(p, 5000);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(bytes_ok(lin(q), 100, 3));
    EXPECT_EQ(get_block_type(q), MEM_FONT);
    EXPECT_EQ(mem_size(q), 5008u);
    // The block may grow where it is or move. If it moved, the old address no longer names a block
    // and its size reads as 0.
    if (q != p) {
        EXPECT_EQ(mem_size(p), 0u);
    }
    void* r = mem_realloc(q, 40);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(bytes_ok(lin(r), 40, 3));
    EXPECT_EQ(mem_size(r), 48u);

    // Without an old block, mem_realloc works as a plain allocation and the result has no type.
    void* n = mem_realloc(nullptr, 100);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(get_block_type(n), 0);
    EXPECT_EQ(mem_size(n), 112u);

    mem_handle h = alloc_handle(64);
    // A handle's slot would not learn of the new address, so such a block is refused and left as
    // it is.
    EXPECT_EQ(mem_realloc(handle_ptr(h), 128), nullptr);  // moveable blocks are not reallocated
    EXPECT_EQ(handle_size(h), 64u);
}

TEST_F(memmgr_fixture, FailedReallocKeepsTheOldBlock) {
    start();
    // Layout: [master table][p][k][m]: k would slide over p's freed bytes if
    // compaction ran while the new block is sought (a purge runs, freeing m).
    void* filler = alloc_fixed(largest_free() - 1008);
    // The filler took all but 1008 bytes of the largest gap from the top, so p, rounded up from
    // 1000, fills exactly what is left at the bottom.
    void* p = alloc_fixed(1000);
    ASSERT_EQ(lin(p), lin(master_table) + 768 * 12);
    // Releasing the filler opens the space above p again, and the moveable blocks k and m then
    // line up right behind p.
    mem_free(filler);
    mem_handle k = alloc_handle(5000);
    mem_handle m = alloc_handle(300000);
    set_purge_callback(MEM_MUSIC, free_moveable);
    set_handle_type(m, MEM_MUSIC);
    fill_bytes(lin(p), 1000, 4);
    fill_bytes(*k, 5000, 6);
    set_block_type(p, MEM_INI);
    const uint32_t k_at = *k;
    const int count = master_count;
    offered.clear();

    // The tables take part of the 12 MB pool, so this can never be met, not even after the purge.
    // Until a new block is found, p has to stay listed as taken, or compaction would move k over
    // its bytes.
    EXPECT_EQ(mem_realloc(p, 12 * MB), nullptr);
    EXPECT_EQ(offered.size(), 1u);  // m was purged
    // One entry fewer: m is gone, while p kept its own entry and no entry for the new block was
    // left behind.
    EXPECT_EQ(master_count, count - 1);
    EXPECT_EQ(mem_size(p), 1008u);
    EXPECT_EQ(get_block_type(p), MEM_INI);
    EXPECT_TRUE(bytes_ok(lin(p), 1000, 4));
    EXPECT_EQ(*k, k_at);
    EXPECT_TRUE(bytes_ok(*k, 5000, 6));
    EXPECT_EQ(mem_free(p), 0);
}

// ---- handles, frees and types ---------------------------------------------------------------

TEST_F(memmgr_fixture, BadHandlesGiveMinusOneAndChangeNothing) {
    start();
    mem_handle good = alloc_handle(64);
    mem_handle gone = alloc_handle(32);
    void* fixed = alloc_fixed(32);
    ASSERT_EQ(free_handle(gone), 0);
    uint32_t copy = *good;
    handle_table[7] = *good;          // a forged second slot for the same block
    handle_table[8] = lin(fixed);     // a slot that leads to a fixed block
    // In order: null, a slot already freed, a copy of the address outside the table, the two
    // altered slots, and a slot never used. Slot 7 holds a real address, but the block's entry
    // names slot 0, and the two must agree.
    const mem_handle bad[] = {nullptr, gone, &copy, &handle_table[7], &handle_table[8], &handle_table[9]};
    for (mem_handle h : bad) {
        EXPECT_EQ(free_handle(h), -1);
        EXPECT_EQ(lock_handle(h), -1);
        EXPECT_EQ(unlock_handle(h), -1);
        EXPECT_EQ(handle_size(h), 0u);
        set_handle_type(h, MEM_FONT);
        // No error can be seen in this result, since a bad handle comes back just like a good one.
        EXPECT_EQ(shrink_handle(h, 16), h);
    }
    EXPECT_EQ(handle_size(good), 64u);
    // set_handle_type returns nothing, so the type still being 0 is the proof that slot 7 did not
    // reach the block.
    EXPECT_EQ(get_block_type(handle_ptr(good)), 0);
    EXPECT_EQ(*good, copy);
    EXPECT_EQ(free_handle(good), 0);
}

TEST_F(memmgr_fixture, MemFreeRefusesWhatIsNoCallersFixedBlock) {
    start();
    mem_handle h = alloc_handle(64);
    uint8_t* p = static_cast<uint8_t*>(alloc_fixed(64));
    int stack_word = 0;
    // In order: null, an address inside a block, a moveable block, the two system tables, the
    // sentinel, the stretch between the pools, and memory outside both pools. Several of these
    // have an entry, so finding one is not enough for mem_free to accept the address.
    const void* refused[] = {nullptr,
                             p + 16,
                             handle_ptr(h),
                             master_table,
                             handle_table,
                             lin_ptr(pool_end()),
                             lin_ptr(low_block_address + low_block_size),
                             &stack_word};
    const int count = master_count;
    for (const void* r : refused) EXPECT_EQ(mem_free(const_cast<void*>(r)), -1) << r;
    EXPECT_EQ(master_count, count);
    EXPECT_EQ(mem_free(p), 0);
    // The entry vanished with the first free, so a second free of the same address is refused.
    EXPECT_EQ(mem_free(p), -1);
    EXPECT_EQ(mem_free_real(alloc_real(64)), 0);
}

TEST_F(memmgr_fixture, TypeTagsSetFlagsByTheRules) {
    start();
    set_purge_callback(MEM_MUSIC, keep_block);
    void* p = alloc_fixed(64);
    mem_handle h = alloc_handle(64);
    // The steps run in order and the flags carry over. For the fixed block, removing the type
    // clears the purge flag but does not bring the lock back. The moveable block keeps its lock
    // through both changes.
    const struct { bool handle; int type; uint8_t flags; } steps[] = {
        {false, MEM_MUSIC, BLOCK_PURGEABLE},  // tagging unlocks a fixed block
        {false, MEM_FONT, BLOCK_PURGEABLE},   // a type without callback keeps the flag
        {false, MEM_UNTYPED, 0},
        {true, MEM_MUSIC, BLOCK_MOVEABLE | BLOCK_LOCKED | BLOCK_PURGEABLE},  // h is locked first
        {true, MEM_UNTYPED, BLOCK_MOVEABLE | BLOCK_LOCKED},
    };
    for (const auto& s : steps) {
        if (s.handle) {
            lock_handle(h);
            set_handle_type(h, s.type);
            EXPECT_EQ(+entry_at(*h)->flags, s.flags) << s.type;
            EXPECT_EQ(get_block_type(handle_ptr(h)), s.type);
        } else {
            set_block_type(p, s.type);
            EXPECT_EQ(+entry_at(p)->flags, s.flags) << s.type;
            EXPECT_EQ(get_block_type(p), s.type);
        }
    }
    set_block_type(handle_ptr(h), MEM_FONT);  // ignored for moveable blocks
    // This passes the block's address where a handle slot is expected, so the call has to be
    // ignored.
    set_handle_type(reinterpret_cast<mem_handle>(p), MEM_FONT);
    EXPECT_EQ(get_block_type(handle_ptr(h)), 0);
    EXPECT_EQ(get_block_type(p), 0);
    EXPECT_EQ(get_block_type(static_cast<uint8_t*>(p) + 16), 0);
}

TEST_F(memmgr_fixture, RegisterMemTypeFillsTheTableOf20) {
    start();
    // This early callback must not be remembered: type 17 is registered below without one, and its
    // blocks must not become purgeable.
    set_purge_callback(17, keep_block);  // not yet a type: ignored
    set_purge_callback(MEM_SYSTEM, keep_block);
    // Types 0 to 16 are taken from the start, which leaves room for three more. The fourth
    // registration gets 0, which is also the number for no type.
    EXPECT_EQ(register_mem_type(nullptr, "PIC (BKGD)"), 17);
    EXPECT_EQ(register_mem_type(keep_block, "EIGHTEEN"), 18);
    EXPECT_EQ(register_mem_type(keep_block, "NINETEEN"), 19);
    EXPECT_EQ(register_mem_type(keep_block, "TWENTY"), 0);
    // MEM_SYSTEM stays unpurgeable although a callback was offered for it above.
    const struct { int type; bool purgeable; } cases[] = {{17, false}, {18, true}, {MEM_SYSTEM, false}};
    for (const auto& c : cases) {
        void* p = alloc_fixed(16);
        set_block_type(p, c.type);
        EXPECT_EQ((+entry_at(p)->flags & BLOCK_PURGEABLE) != 0, c.purgeable) << c.type;
    }
}

// ---- statistics and report ------------------------------------------------------------------

TEST_F(memmgr_fixture, FreeMemoryWatch) {
    start();
    const uint32_t start_free = total_free(16);
    void* big = alloc_fixed(MB);
    // The counters begin with the total of free memory but record the largest free block
    // afterwards, so this is the value expected below.
    const uint32_t low = largest_free();
    mem_free(big);
    alloc_fixed(16);
    EXPECT_EQ(local_min_memory(), low);
    // Reading the local minimum starts a new period, while the global one keeps the lowest value
    // since start-up.
    EXPECT_EQ(local_min_memory(), start_free);  // reset by the call before
    EXPECT_EQ(global_min_memory(), low);
    alloc_fixed(16);
    EXPECT_EQ(local_min_memory(), largest_free());
    EXPECT_EQ(global_min_memory(), low);

    mem_handle a = alloc_handle(32), b = alloc_handle(64);
    lock_handle(b);
    const uint32_t largest = largest_free();
    free_handle(a);
    // The argument is the smallest gap that counts. The 32 bytes freed from a are included for 16
    // and left out for 48.
    EXPECT_EQ(total_free(16) - total_free(48), 32u);
    EXPECT_EQ(largest_free(), largest);
}

std::vector<std::string> report;
// The text is copied into a string, so the report may reuse its line buffer between calls.
void collect(const char* line) { report.emplace_back(line); }

TEST_F(memmgr_fixture, ReportLines) {
    start();
    mem_handle h = alloc_handle(100);
    alloc_fixed(1);
    report.clear();
    memmgr_report(collect);
    ASSERT_GE(report.size(), 10u);
    EXPECT_EQ(report[0], "memmgr: managing 12582912 PM, 522240 real, 13105152 total bytes");
    // Five entries from start-up and the two blocks just allocated.
    EXPECT_EQ(report[1], "7 of 768 master table entries used");
    EXPECT_EQ(report[2], "1 of 512 handles allocated");
    EXPECT_EQ(report[3], "total available = " + std::to_string(total_free(16)) +
                             ", largest block = " + std::to_string(largest_free()));
    EXPECT_EQ(report[6], "");
    EXPECT_EQ(report[7], "  0:  -1 00000000 00000000      65536 PL  DOS");
    // Free stretches are printed between the entries around them. This one is the whole low pool,
    // from the end of entry 0 at 65536.
    EXPECT_EQ(report[8], "                  00010000     522240 --- FREE");
    char line[80];
    std::snprintf(line, sizeof line, "  3:   0 %08X %08X        112 Hu  ", lin(h), *h);
    EXPECT_EQ(report[11], line);
    EXPECT_EQ(report.back(), "");
    // Writing the report also starts a new period for the local minimum. The two blocks are added
    // back as 112 and 16 bytes, their rounded sizes.
    EXPECT_EQ(local_min_memory(), total_free(16) + 112 + 16);  // reset to the start-up value
}

// ---- free memory under AddressSanitizer ---------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define POOLS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer by a macro and Clang through __has_feature. The inner test is nested
// because a compiler without __has_feature could not parse it in the same condition.
#define POOLS_POISONED 1
#endif
#endif

// Free memory of the pools is poisoned: a write that runs off a block into
// free memory, and a read through an address kept from before compaction
// moved the block, are reported; the block's own bytes, where it is now,
// are not.
TEST_F(memmgr_fixture, SanitizerSeesOverrunsIntoFreeMemoryAndStaleAddresses) {
#ifndef POOLS_POISONED
    GTEST_SKIP() << "AddressSanitizer builds only";
#else
    start();
    mem_handle below = alloc_handle(64);
    mem_handle h = alloc_handle(32);
    ASSERT_EQ(*h, *below + 64) << "moveable blocks sit at the bottom of their gap";
    const uint32_t old_at = *h;
    // volatile keeps the compiler from dropping accesses whose results are not used. The pointer
    // is deliberately kept across the compaction further down.
    volatile uint8_t* p = static_cast<uint8_t*>(handle_ptr(h));
    p[31] = 7;
    // EXPECT_DEATH runs the statement in a child process, so this test goes on with its own memory
    // unchanged.
    EXPECT_DEATH(p[32] = 1, "use-after-poison");

    ASSERT_EQ(free_handle(below), 0);
    alloc_fixed(16);   // compacts: h slides down by 64, past its whole old place
    // The slide of 64 bytes is longer than the block's 32, so the old and new places do not
    // overlap and the old one is free throughout.
    ASSERT_EQ(*h, old_at - 64);
    EXPECT_EQ(static_cast<uint8_t*>(handle_ptr(h))[31], 7);
    EXPECT_DEATH((void)p[31], "use-after-poison");
#endif
}

}  // namespace
