// The memory manager.
//
// Two pools are taken once at start-up: the extended pool from the run-time
// heap and one conventional block below 1 MB.  Both are described by one
// master table of block entries sorted by address; free memory is never
// listed, it is the gap between one entry's end and the next entry's address.
// Entry 0 covers everything below the conventional block, a DOS entry closes
// off the stretch between the two pools, and a sentinel marks the pool end, so
// gap 0 is the conventional pool and the gaps above the master table are the
// extended pool.
//
// Fixed blocks are placed at the top of a gap and never move; moveable blocks
// are placed at the bottom and slide down during compaction, their handle
// slot following them.  Blocks whose type has a purge callback can be thrown
// out when an allocation does not fit.
//
// Built with AddressSanitizer, the manager poisons every byte of the pools
// that no block holds, and unpoisons a block where it is placed or moved to.
// The pools are one host allocation that the sanitizer otherwise takes as
// valid throughout, so an overrun into free memory, or a read through an
// address kept from before a moveable block moved, would go unseen.  The
// layout and the free-memory figures are the same in every build.
#include "system/base/memmgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/dpmi.h"
#include "system/base/dosserv.h"

#if defined(__SANITIZE_ADDRESS__)
#define TVEIL_POISON_POOLS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVEIL_POISON_POOLS 1
#endif
#endif
#ifdef TVEIL_POISON_POOLS
#include <sanitizer/asan_interface.h>
#endif

uint32_t prot_max_alloc = 12u * 1048576u;
uint32_t prot_min_leave = 8192;
uint32_t real_max_alloc = 655360;
uint32_t real_min_leave = 2048;
uint32_t failed_adjust = 16;
uint32_t master_table_size = 768;
uint32_t max_handles = 512;

uint32_t pm_pool = 0;
uint32_t pm_pool_size = 0;
uint32_t low_block_address = 0, low_block_size = 0;
uint16_t low_block_selector = 0;
block_entry* master_table = nullptr;
int master_count = 0;
uint32_t* handle_table = nullptr;

static constexpr uint16_t NO_HANDLE = 0xFFFF;
static constexpr uint32_t ONE_MB = 0x100000;
// Block sizes are 24-bit: the largest request that still rounds below 16 MB.
static constexpr uint32_t MAX_REQUEST = 0xFFFFF0;

static const char* mem_type_names[MEM_TYPE_MAX] = {
    "",       "DOS",    "SYSTEM",      "FILE",       "INI",    "GRAFX",  "PIC",
    "PIC (PATCH)", "PIC (ICON)", "WINDOW", "REGION", "FONT", "AUDIO", "MUSIC",
    "SOUND",  "STRING", "UNDO",
};
static purge_callback purge_callbacks[MEM_TYPE_MAX];
static int mem_type_count = 17;

static uint32_t start_free, global_min_free, local_min_free;
static bool compaction_off;
static bool force_moves, force_phase;

// ---- the master table --------------------------------------------------------------

static uint32_t entry_end(int k) { return master_table[k].address + master_table[k].size; }

// Gap k: from the end of entry k to the address of entry k + 1.
static uint32_t gap_size(int k) { return master_table[k + 1].address - entry_end(k); }

// Index of the entry at exactly `address`, -1 when none.
static int find_entry(uint32_t address) {
    if (!master_table) return -1;
    int lo = 0, hi = master_count;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        uint32_t a = master_table[mid].address;
        if (a == address) return mid;
        if (a < address) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

// Bytes that a block now holds, and bytes that no block holds any more
// (nothing in builds without AddressSanitizer).
static void mark_held([[maybe_unused]] uint32_t at, [[maybe_unused]] uint32_t size) {
#ifdef TVEIL_POISON_POOLS
    if (uint8_t* p = lin_ptr(at)) ASAN_UNPOISON_MEMORY_REGION(p, size);
#endif
}

static void mark_free([[maybe_unused]] uint32_t at, [[maybe_unused]] uint32_t size) {
#ifdef TVEIL_POISON_POOLS
    if (uint8_t* p = lin_ptr(at)) ASAN_POISON_MEMORY_REGION(p, size);
#endif
}

static bool table_full() { return uint32_t(master_count) + 2 > master_table_size; }

// Inserts before the first entry (from index 1 on) whose address is not below
// the new one; returns its index.
static int insert_entry(const block_entry& e) {
    int i = 1;
    while (i <= master_count && master_table[i].address < e.address) ++i;
    std::memmove(&master_table[i + 1], &master_table[i], sizeof(block_entry) * size_t(master_count + 1 - i));
    master_table[i] = e;
    ++master_count;
    mark_held(e.address, e.size);
    return i;
}

static void remove_entry(int i) {
    mark_free(master_table[i].address, master_table[i].size);
    std::memmove(&master_table[i], &master_table[i + 1], sizeof(block_entry) * size_t(master_count - i));
    std::memset(&master_table[master_count], 0, sizeof(block_entry));
    --master_count;
}

static bool slides(const block_entry& e) {
    return (e.flags & BLOCK_MOVEABLE) && !(e.flags & BLOCK_LOCKED) && e.handle < max_handles &&
           handle_table[e.handle] == e.address;
}

// Moves entries first .. last, which lie end to end, to `to` with one
// overlapping move; their addresses and slots follow.
static void move_run(int first, int last, uint32_t to) {
    uint32_t from = master_table[first].address;
    const uint32_t size = entry_end(last) - from;
    mark_held(to, size);
    std::memmove(lin_ptr(to), lin_ptr(from), size);
    // What the run left behind: the part of its old place outside the new.
    if (to < from) mark_free(std::max(from, to + size), from + size - std::max(from, to + size));
    else mark_free(from, std::min(from + size, to) - from);
    for (int k = first; k <= last; ++k) {
        block_entry& e = master_table[k];
        e.address = e.address - from + to;
        handle_table[e.handle] = e.address;
    }
}

// Entry index of a good handle, -1 for a bad one.  The handle must be a slot
// of the handle table itself (not a copy of a slot's value), its block must be
// moveable and lead back to that very slot.
static int handle_entry(mem_handle h) {
    if (!pm_pool || !h || !handle_table) return -1;
    uintptr_t p = reinterpret_cast<uintptr_t>(h), base = reinterpret_cast<uintptr_t>(handle_table);
    if (p < base || p >= base + uintptr_t(max_handles) * 4 || (p - base) % 4) return -1;
    uint32_t slot = uint32_t((p - base) / 4);
    if (handle_table[slot] == 0) return -1;
    int i = find_entry(handle_table[slot]);
    if (i <= 0 || i >= master_count) return -1;
    const block_entry& e = master_table[i];
    if (!(e.flags & BLOCK_MOVEABLE) || e.handle != slot) return -1;
    return i;
}

// Index of an entry that mem_free may remove: a fixed block of a caller, not
// entry 0, the sentinel, or the manager's own DOS and SYSTEM blocks.
static int caller_fixed_entry(uint32_t address) {
    if (!pm_pool || address == 0) return -1;
    int i = find_entry(address);
    if (i <= 0 || i >= master_count) return -1;
    const block_entry& e = master_table[i];
    if ((e.flags & BLOCK_MOVEABLE) || e.type == MEM_DOS || e.type == MEM_SYSTEM) return -1;
    return i;
}

// ---- compaction ----------------------------------------------------------------------

// One walk over the entries.  A sliding block and the sliding blocks that lie
// end to end above it slide by the same distance, so they move as one.
void compact_memory() {
    if (compaction_off || !pm_pool) return;
    for (int k = 1; k <= master_count; ++k) {
        uint32_t below = entry_end(k - 1);
        if (below >= master_table[k].address || !slides(master_table[k])) continue;
        int last = k;
        while (master_table[last + 1].address == entry_end(last) && slides(master_table[last + 1])) ++last;
        move_run(k, last, below);
        k = last;
    }
}

// Test switch.  Allocations alternate between normal compaction and a
// "scatter" step, so every unlocked moveable block changes address at every
// allocation: the scatter lifts each block 16 bytes where the gap above
// allows (top down, so runs of blocks lift together); a block with no room
// above is copied to 16 bytes above the bottom of the largest gap instead.
// Either way the next compaction has a gap below it to slide into.  A block
// stays put only when no gap has room for it, or when the allocation right
// after a scatter took the 16 bytes below it.
static void scatter_moveable_blocks() {
    static uint16_t stuck[1024];
    int stuck_count = 0;
    for (int k = master_count - 1; k >= 1; --k) {
        block_entry& e = master_table[k];
        if (!slides(e)) continue;
        if (gap_size(k) >= 16) move_run(k, k, e.address + 16);
        else if (stuck_count < 1024) stuck[stuck_count++] = e.handle;
    }
    for (int n = 0; n < stuck_count; ++n) {
        uint16_t slot = stuck[n];
        int i = find_entry(handle_table[slot]);
        if (i < 0) continue;
        block_entry e = master_table[i];
        int best = -1;
        for (int k = 0; k < master_count; ++k)
            if (gap_size(k) >= e.size + 16 && (best < 0 || gap_size(k) > gap_size(best))) best = k;
        if (best < 0) continue;
        uint32_t to = entry_end(best) + 16;
        mark_held(to, e.size);
        std::memcpy(lin_ptr(to), lin_ptr(e.address), e.size);
        remove_entry(i);
        e.address = to;
        insert_entry(e);
        handle_table[slot] = to;
    }
}

static void before_allocation() {
    if (compaction_off) return;
    if (force_moves) {
        force_phase = !force_phase;
        if (force_phase) {
            scatter_moveable_blocks();
            return;
        }
    }
    compact_memory();
}

void memmgr_test_force_moves(bool on) {
    force_moves = on;
    force_phase = false;
}

// ---- statistics ------------------------------------------------------------------------

// Gaps 0 .. master_count - 2: the gap below the sentinel is always empty.
uint32_t largest_free() {
    uint32_t best = 0;
    for (int k = 0; k + 1 < master_count; ++k) best = std::max(best, gap_size(k));
    return best;
}

uint32_t total_free(uint32_t n) {
    uint32_t sum = 0;
    for (int k = 0; k + 1 < master_count; ++k) {
        uint32_t g = gap_size(k);
        if (g >= n) sum += g;
    }
    return sum;
}

// Largest gap that ALLOC_REAL can use (below 1 MB).
static uint32_t largest_real_free() {
    uint32_t best = 0;
    for (int k = 0; k < master_count && master_table[k + 1].address < ONE_MB; ++k)
        best = std::max(best, gap_size(k));
    return best;
}

static void update_watch() {
    uint32_t lf = largest_free();
    if (lf < local_min_free) {
        local_min_free = lf;
        if (lf < global_min_free) global_min_free = lf;
    }
}

uint32_t local_min_memory() {
    uint32_t v = local_min_free;
    local_min_free = start_free;
    return v;
}

uint32_t global_min_memory() { return global_min_free; }

// ---- purging -------------------------------------------------------------------------------

using free_measure = uint32_t (*)();

static void purge_pass(uint32_t divisor, uint32_t need, free_measure measure) {
    uint32_t threshold = need / divisor;
    // Every callback that answers "freed" removes one entry, so a callback
    // that claims so without freeing cannot keep the walk going for ever.
    int restarts = master_count + 1;
    int k = 0;
    while (k <= master_count) {
        const block_entry& e = master_table[k];
        if (e.size >= threshold && !(e.flags & BLOCK_LOCKED) && (e.flags & BLOCK_PURGEABLE) &&
            e.type < MEM_TYPE_MAX && purge_callbacks[e.type]) {
            void* arg = (e.flags & BLOCK_MOVEABLE) ? static_cast<void*>(&handle_table[e.handle])
                                                   : static_cast<void*>(lin_ptr(e.address));
            if (purge_callbacks[e.type](arg)) {
                compact_memory();
                if (measure() > need || --restarts <= 0) return;
                k = 0;
                continue;
            }
        }
        ++k;
    }
}

static void purge_against(uint32_t need, free_measure measure) {
    for (uint32_t divisor = 1; divisor <= 64; divisor *= 2)
        if (measure() < need) purge_pass(divisor, need, measure);
}

uint32_t purge_memory(uint32_t need) {
    if (!pm_pool) return 0;
    purge_against(need, largest_free);
    return largest_free();
}

// ---- allocation ------------------------------------------------------------------------------

// Address for `need` bytes with the given placement, 0 when nothing fits (or
// the master table has no room for another entry).
static uint32_t place_block(uint32_t need, alloc_where where) {
    if (table_full()) return 0;
    if (where == ALLOC_REAL) {
        for (int k = 0; k < master_count && master_table[k + 1].address < ONE_MB; ++k)
            if (gap_size(k) >= need) return entry_end(k);
        return 0;
    }
    if (where == ALLOC_MOVEABLE) {
        for (int k = 0; k < master_count; ++k)
            if (entry_end(k) > ONE_MB && gap_size(k) >= need) return entry_end(k);
    }
    for (int k = master_count - 1; k >= 0; --k)
        if (gap_size(k) >= need) return master_table[k + 1].address - need;
    return 0;
}

// The core of every allocation: a new fixed, untyped entry; its index or -1.
static int alloc_block(uint32_t size, alloc_where where) {
    if (size < 1 || size > MAX_REQUEST) return -1;
    uint32_t need = (size + 15) & ~15u;
    uint32_t at = place_block(need, where);
    if (!at) {
        // A real-mode block needs room below 1 MB: measure the purge there, or
        // idle caches in conventional memory would never be thrown out while
        // extended memory has space.
        purge_against(need, where == ALLOC_REAL ? largest_real_free : largest_free);
        at = place_block(need, where);
    }
    if (!at) return -1;
    return insert_entry({at, NO_HANDLE, need, BLOCK_LOCKED, MEM_UNTYPED});
}

void* alloc_fixed(uint32_t size) {
    if (!pm_pool) return nullptr;
    before_allocation();
    int i = alloc_block(size, ALLOC_FIXED);
    update_watch();
    return i < 0 ? nullptr : lin_ptr(master_table[i].address);
}

static int find_free_handle() {
    for (uint32_t s = 0; s < max_handles; ++s)
        if (handle_table[s] == 0) return int(s);
    return -1;
}

mem_handle alloc_handle(uint32_t size) {
    if (!pm_pool) return nullptr;
    int slot = find_free_handle();
    if (slot < 0) return nullptr;
    before_allocation();
    int i = alloc_block(size, ALLOC_MOVEABLE);
    mem_handle h = nullptr;
    if (i >= 0) {
        block_entry& e = master_table[i];
        e.flags = BLOCK_MOVEABLE;
        e.handle = uint16_t(slot);
        handle_table[slot] = e.address;
        h = &handle_table[slot];
    }
    update_watch();
    return h;
}

uint32_t alloc_real(uint32_t size) {
    if (!pm_pool) return 0;
    before_allocation();
    int i = alloc_block(size, ALLOC_REAL);
    update_watch();
    return i < 0 ? 0 : master_table[i].address;
}

int mem_free_real(uint32_t linear) {
    int i = caller_fixed_entry(linear);
    if (i < 0) return -1;
    remove_entry(i);
    return 0;
}

int mem_free(void* address) { return address ? mem_free_real(lin_addr(address)) : -1; }

int free_handle(mem_handle h) {
    int i = handle_entry(h);
    if (i < 0) return -1;
    handle_table[master_table[i].handle] = 0;
    remove_entry(i);
    return 0;
}

int lock_handle(mem_handle h) {
    int i = handle_entry(h);
    if (i < 0) return -1;
    master_table[i].flags |= BLOCK_LOCKED;
    return 0;
}

int unlock_handle(mem_handle h) {
    int i = handle_entry(h);
    if (i < 0) return -1;
    master_table[i].flags &= uint8_t(~BLOCK_LOCKED);
    return 0;
}

void* mem_realloc(void* address, uint32_t new_size) {
    if (!pm_pool) return nullptr;
    block_entry old{};
    bool had_block = false;
    if (address) {
        // Only a caller's fixed block can be reallocated; anything else stays
        // as it is and the request fails.
        int i = caller_fixed_entry(lin_addr(address));
        if (i < 0) return nullptr;
        old = master_table[i];
        had_block = true;
        remove_entry(i);
    }
    // With compaction off nothing slides over the freed bytes, so they are
    // still there to copy (or to keep, if the allocation fails).
    compaction_off = true;
    void* p = alloc_fixed(new_size);
    compaction_off = false;
    if (!p) {
        if (had_block) insert_entry(old);
        return nullptr;
    }
    uint32_t at = lin_addr(p);
    if (had_block && at != old.address) {
        uint32_t n = old.size;
        const uint32_t now = master_table[find_entry(at)].size;
        if (now < n) n = now;
        // The old bytes are free now: readable again only for the copy.
        mark_held(old.address, n);
        std::memmove(p, lin_ptr(old.address), n);
        mark_free(old.address, old.size);
        mark_held(at, now);
    }
    set_block_type(p, old.type);
    return p;
}

mem_handle shrink_handle(mem_handle h, uint32_t size) {
    int i = handle_entry(h);
    if (i < 0) return h;
    if (size == 0) size = 16;  // a zero-size entry would share its address with the next
    block_entry& e = master_table[i];
    if (e.size >= size) {
        const uint32_t kept = (size + 15) & ~15u;
        mark_free(e.address + kept, e.size - kept);
        e.size = kept;
        compact_memory();
    }
    return h;
}

uint32_t mem_size(void* address) {
    int i = address ? find_entry(lin_addr(address)) : -1;
    if (i <= 0 || i >= master_count || (master_table[i].flags & BLOCK_MOVEABLE)) return 0;
    return master_table[i].size;
}

uint32_t handle_size(mem_handle h) {
    int i = handle_entry(h);
    return i < 0 ? 0 : master_table[i].size;
}

// ---- types ------------------------------------------------------------------------------------

static void apply_type(block_entry& e, int type) {
    if (type == MEM_UNTYPED) e.flags &= uint8_t(~BLOCK_PURGEABLE);
    else if (purge_callbacks[type]) e.flags |= BLOCK_PURGEABLE;
    e.type = uint8_t(type);
}

void set_block_type(void* address, int type) {
    if (!pm_pool || !address || type < 0 || type >= MEM_TYPE_MAX) return;
    int i = find_entry(lin_addr(address));
    if (i <= 0 || i >= master_count) return;
    block_entry& e = master_table[i];
    // The manager's own blocks keep their type once they have one.
    if ((e.flags & BLOCK_MOVEABLE) || e.type == MEM_DOS || e.type == MEM_SYSTEM) return;
    // Tagging unlocks a fixed block, so a block of a purgeable type can be purged.
    e.flags &= uint8_t(~BLOCK_LOCKED);
    apply_type(e, type);
}

void set_handle_type(mem_handle h, int type) {
    if (type < 0 || type >= MEM_TYPE_MAX) return;
    int i = handle_entry(h);
    if (i < 0) return;
    apply_type(master_table[i], type);
}

int get_block_type(void* address) {
    if (!address) return 0;
    int i = find_entry(lin_addr(address));
    return i <= 0 ? 0 : master_table[i].type;
}

void set_purge_callback(int type, purge_callback callback) {
    if (type >= 3 && type < mem_type_count) purge_callbacks[type] = callback;
}

int register_mem_type(purge_callback callback, const char* name) {
    if (mem_type_count >= MEM_TYPE_MAX) return 0;
    int type = mem_type_count++;
    mem_type_names[type] = name;
    set_purge_callback(type, callback);
    return type;
}

// ---- report ----------------------------------------------------------------------------------

static void hex8(char* out, uint32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 7; i >= 0; --i, v >>= 4) out[i] = digits[v & 15];
    out[8] = 0;
}

void memmgr_report(void (*out)(const char* line)) {
    if (!out || !pm_pool) return;
    char line[160];
    std::snprintf(line, sizeof line, "memmgr: managing %ld PM, %ld real, %ld total bytes", long(pm_pool_size),
                  long(low_block_size), long(pm_pool_size) + long(low_block_size));
    out(line);
    std::snprintf(line, sizeof line, "%d of %d master table entries used", master_count + 1, int(master_table_size));
    out(line);
    int used = 0;
    for (uint32_t s = 0; s < max_handles; ++s) used += handle_table[s] != 0;
    std::snprintf(line, sizeof line, "%d of %d handles allocated", used, int(max_handles));
    out(line);
    std::snprintf(line, sizeof line, "total available = %ld, largest block = %ld", long(total_free(16)),
                  long(largest_free()));
    out(line);
    std::snprintf(line, sizeof line, "local minimum memory: %ld", long(local_min_free));
    out(line);
    std::snprintf(line, sizeof line, "global minimum memory: %ld", long(global_min_free));
    out(line);
    out("");
    local_min_free = start_free;

    char slot[9], addr[9];
    for (int k = 0; k <= master_count; ++k) {
        const block_entry& e = master_table[k];
        bool moveable = (e.flags & BLOCK_MOVEABLE) && e.handle < max_handles;
        hex8(slot, moveable ? lin_addr(&handle_table[e.handle]) : 0);
        hex8(addr, e.address);
        const char* name = e.type < MEM_TYPE_MAX && mem_type_names[e.type] ? mem_type_names[e.type] : "?";
        std::snprintf(line, sizeof line, "%3d: %3d %s %s %10lu %c%c%c %s", k, e.handle == NO_HANDLE ? -1 : int(e.handle),
                      slot, addr, static_cast<unsigned long>(e.size), (e.flags & BLOCK_MOVEABLE) ? 'H' : 'P',
                      (e.flags & BLOCK_LOCKED) ? 'L' : 'u', (e.flags & BLOCK_PURGEABLE) ? 'p' : ' ', name);
        out(line);
        if (k < master_count && gap_size(k) > 0) {
            hex8(addr, entry_end(k));
            std::snprintf(line, sizeof line, "                  %s %10lu --- FREE", addr,
                          static_cast<unsigned long>(gap_size(k)));
            out(line);
        }
    }
    out("");
}

// ---- DPMI wrappers ---------------------------------------------------------------------------

uint32_t largest_extended_free() {
    uint8_t info[48];
    dpmi_free_memory_info(info);
    return uint32_t(info[0]) | uint32_t(info[1]) << 8 | uint32_t(info[2]) << 16 | uint32_t(info[3]) << 24;
}

uint32_t largest_low_free() {
    uint16_t segment = 0, selector = 0, paragraphs = 0;
    if (dpmi_alloc_dos(0xFFFF, &segment, &selector, &paragraphs)) {
        // Nearly a whole megabyte free: give it back and report it.
        dpmi_free_dos(selector);
        return 0xFFFFu * 16;
    }
    return uint32_t(paragraphs) * 16;
}

uint32_t alloc_low_block(uint32_t bytes, uint16_t* selector) {
    uint32_t paragraphs = (uint64_t(bytes) + 15) / 16;
    uint16_t segment = 0, sel = 0, largest = 0;
    if (paragraphs == 0 || paragraphs > 0xFFFF || !dpmi_alloc_dos(uint16_t(paragraphs), &segment, &sel, &largest)) {
        if (selector) *selector = 0;
        return 0;
    }
    if (selector) *selector = sel;
    return uint32_t(segment) * 16;
}

int free_dos_block(uint16_t selector) {
    if (selector == 0) return 0;
    return dpmi_free_dos(selector) ? 1 : 0;
}

int real_mode_int(int interrupt, rm_regs* regs) { return dpmi_real_int(interrupt, regs) ? 1 : 0; }

// ---- start-up -----------------------------------------------------------------------------------

// Reads up to `max` unsigned numbers as "%u %u" does: white space, an optional
// sign (a minus wraps), digits.  Returns how many converted.
static int scan_numbers(const char* s, uint32_t* values, int max) {
    int n = 0;
    while (n < max) {
        while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
        bool negative = false;
        if (*s == '+' || *s == '-') negative = *s++ == '-';
        if (*s < '0' || *s > '9') break;
        uint64_t v = 0;
        while (*s >= '0' && *s <= '9') {
            v = v * 10 + uint64_t(*s++ - '0');
            if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu + uint64_t(1);
        }
        uint32_t u = v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v);
        values[n++] = negative ? 0u - u : u;
    }
    return n;
}

static void echo(const char* name, uint32_t value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s = %u\n", name, value);
    con_out(line);
}

static int read_key(const char* variable, uint32_t* values, int max) {
    const char* text = std::getenv(variable);
    return text ? scan_numbers(text, values, max) : 0;
}

static void read_memory_keys() {
    uint32_t v[2];
    int n = read_key("KRVPROTALLOC", v, 2);
    if (n >= 1) {
        prot_max_alloc = std::clamp(v[0], 2048u, 16384u) * 1024;
        echo("prot_max_alloc", prot_max_alloc);
    }
    if (n >= 2) {
        prot_min_leave = std::min(v[1], 2048u) * 1024;
        echo("prot_min_leave", prot_min_leave);
    }
    n = read_key("KRVREALALLOC", v, 2);
    if (n >= 1) {
        real_max_alloc = std::min(v[0], 640u) * 1024;
        echo("real_max_alloc", real_max_alloc);
    }
    if (n >= 2) {
        real_min_leave = std::min(v[1], 512u) * 1024;
        echo("real_min_leave", real_min_leave);
    }
    if (read_key("KRVFAILADJ", v, 1)) {
        failed_adjust = std::clamp(v[0], 16u, 65536u);
        echo("failed_adjust", failed_adjust);
    }
    if (read_key("KRVTABLESIZE", v, 1)) {
        master_table_size = std::clamp(v[0], 768u, 1536u);
        echo("master_table_size", master_table_size);
    }
    if (read_key("KRVMAXHANDLE", v, 1)) {
        max_handles = std::clamp(v[0], 512u, 1024u);
        echo("max_handles", max_handles);
    }
}

// Requests `size` bytes, and after each refusal `failed_adjust` bytes fewer,
// until a request at or below half the first size has been refused.  Sizes
// below 16 are never requested.  Returns the address (0: none) and the size
// obtained.
template <typename Request>
static uint32_t request_shrinking(uint32_t size, uint32_t* got_size, Request request) {
    uint32_t half = size / 2;
    while (size >= 16) {
        uint32_t at = request(size);
        if (at) {
            *got_size = size;
            return at;
        }
        if (size < half || size - 16 < failed_adjust) break;
        size -= failed_adjust;
    }
    return 0;
}

[[noreturn]] static void extended_error() {
    con_out("\nExtended/Expanded Memory allocation error.  Check the trouble-shooting\n"
            "section of your manual for more information.\n");
    dos_exit(16);
}

static void free_memory_pools() {
    if (!pm_pool) return;
    // The pools go back whole: none of their bytes stays poisoned.
    mark_held(low_block_address, low_block_size);
    mark_held(lin_addr(master_table), pm_pool_size);
    rt_heap_free(pm_pool);
    free_dos_block(low_block_selector);
    pm_pool = 0;
    pm_pool_size = 0;
    low_block_selector = 0;
    master_table = nullptr;
    handle_table = nullptr;
    master_count = 0;
}

static void shutdown_audio_library() { audio_lib_close(); }

// One minimum-memory prompt on the error stream, then the key: at a hard
// minimum Esc goes on and any other key ends the program; below the
// recommended amount only, Esc ends it and any other key goes on.
static void memory_prompt(const char* before, int32_t missing, const char* after, bool hard) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(missing));
    std::string text = std::string("\n") + before + number + after;
    con_err(text);
    bool esc = get_key() == KEY_ESC;
    if (esc != hard) dos_exit(16);
}

static void check_minimum_memory() {
    static const char hard_tail[] =
        "Check the Troubleshooting section of your manual for more information.\n"
        "Press any key to exit.\n";
    int32_t pool = int32_t(pm_pool_size), low = int32_t(low_block_size);
    if (pool < 718848) {
        memory_prompt("ERROR: You need at least another ", 718848 - pool,
                      std::string(" bytes of Extended or Expanded Memory.\n").append(hard_tail).c_str(), true);
    } else if (pool < 1481728) {
        memory_prompt("Your system is ", 1481728 - pool,
                      " bytes low on available Extended or Expanded\n"
                      "Memory.  You should be able to complete the game, but you may miss some\n"
                      "of the animations or sound.  Check the Troubleshooting section of your\n"
                      "manual for more information.  Press any key to continue, or <Esc> to abort.\n",
                      false);
    }
    if (low < 102400) {
        memory_prompt("ERROR: You need at least another ", 102400 - low,
                      std::string(" bytes of Conventional Memory.\n").append(hard_tail).c_str(), true);
    } else if (low < 307200) {
        memory_prompt("Your system is ", 307200 - low,
                      " bytes low on available Conventional Memory.  You\n"
                      "should be able to complete the game, but you may miss some of the\n"
                      "animations or sound.  Check the Troubleshooting section of your manual for\n"
                      "more information.  Press any key to continue, or <Esc> to abort.\n",
                      false);
    }
}

void init_memory() {
    if (pm_pool) return;
    install_break_handlers();
    install_critical_handler();
    read_memory_keys();

    // The extended pool.
    uint32_t size = largest_extended_free();
    if (size > prot_min_leave) size -= prot_min_leave;
    size = std::min(size, prot_max_alloc);
    uint32_t got = 0;
    uint32_t pool = request_shrinking(size, &got, [](uint32_t s) { return rt_heap_alloc(s); });
    if (!pool) extended_error();

    uint32_t table_at = (pool + 15) & ~15u;
    uint32_t usable = got > table_at - pool ? (got - (table_at - pool)) & ~15u : 0;
    uint32_t table_bytes = (master_table_size * uint32_t(sizeof(block_entry)) + 15) & ~15u;
    uint32_t handle_bytes = (max_handles * 4 + 15) & ~15u;
    if (usable < table_bytes + handle_bytes) {
        // Too small even for the manager's own tables.
        rt_heap_free(pool);
        extended_error();
    }
    pm_pool = pool;
    pm_pool_size = usable;
    master_table = reinterpret_cast<block_entry*>(lin_ptr(table_at));
    std::memset(master_table, 0, size_t(master_table_size) * sizeof(block_entry));
    master_table[0] = {0, NO_HANDLE, 0, BLOCK_LOCKED, MEM_DOS};
    master_table[1] = {table_at + pm_pool_size, NO_HANDLE, 0, BLOCK_LOCKED, MEM_DOS};
    master_count = 1;
    insert_entry({table_at, NO_HANDLE, table_bytes, BLOCK_LOCKED, MEM_UNTYPED});
    set_block_type(master_table, MEM_SYSTEM);

    // The conventional block.
    size = largest_low_free();
    if (size > real_min_leave) size -= real_min_leave;
    size = std::min(size, real_max_alloc);
    uint16_t selector = 0;
    uint32_t low = request_shrinking(size, &got, [&selector](uint32_t s) { return alloc_low_block(s, &selector); });
    if (!low) {
        con_out("Conventional Memory allocation error.  Check the trouble-shooting section\n"
                "of your manual for more information.\n");
        dos_exit(16);
    }
    low_block_address = low;
    low_block_size = got & ~15u;  // whole paragraphs, so every block stays 16-aligned
    low_block_selector = selector;
    master_table[0].size = low_block_address;
    uint32_t low_end = low_block_address + low_block_size;
    insert_entry({low_end, NO_HANDLE, table_at - low_end, BLOCK_LOCKED, MEM_DOS});

    // The handle table fills the top of the pool.
    handle_table = static_cast<uint32_t*>(alloc_fixed(max_handles * 4));
    set_block_type(handle_table, MEM_SYSTEM);
    std::memset(handle_table, 0, size_t(max_handles) * 4);
    std::fill(std::begin(purge_callbacks), std::end(purge_callbacks), nullptr);
    mem_type_count = 17;

    start_free = local_min_free = global_min_free = total_free(16);
    for (int k = 0; k + 1 < master_count; ++k) mark_free(entry_end(k), gap_size(k));

    check_minimum_memory();

    dos_atexit(free_memory_pools);
    audio_lib_open();
    audio_lib_wait_retraces(2);
    dos_atexit(shutdown_audio_library);
    get_time();
}
