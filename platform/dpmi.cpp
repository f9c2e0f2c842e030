// The emulated linear address space and the extender's memory services.
//
// One anonymous mapping of LIN_SPACE_SIZE bytes stands for the machine's
// memory: linear address A is byte A of the mapping.  Pages are committed by
// the host only when touched, so the unused part costs nothing.  Conventional
// blocks are handed out from LIN_CONVENTIONAL_START upward, the run-time heap
// from LIN_EXTENDED_START upward.
#include "platform/dpmi.h"

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define TVEIL_ASAN_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVEIL_ASAN_SPACE 1
#endif
#endif
#ifdef TVEIL_ASAN_SPACE
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

uint8_t* space = nullptr;

constexpr uint32_t DEFAULT_FREE_EXTENDED = 16u * 1024 * 1024;
constexpr uint32_t DEFAULT_FREE_CONVENTIONAL = 0x80000;

uint32_t free_extended = DEFAULT_FREE_EXTENDED;
uint32_t free_conventional = DEFAULT_FREE_CONVENTIONAL;
uint32_t heap_limit = 0xFFFFFFFFu;

struct range { uint32_t start, size; uint16_t selector; };
std::vector<range> dos_blocks;   // conventional blocks in use
std::vector<range> heap_blocks;  // run-time heap blocks in use
uint16_t next_selector = 0x100;

std::vector<std::pair<int, real_int_service>> real_services;

uint8_t* base() {
    if (!space) {
        void* p = mmap(nullptr, LIN_SPACE_SIZE, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        space = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    }
    return space;
}

// First-fit placement of `size` bytes in [lo, hi) among the used ranges.
uint32_t place(std::vector<range>& used, uint32_t lo, uint32_t hi, uint32_t size, uint32_t align) {
    uint32_t at = lo;
    for (;;) {
        at = (at + align - 1) & ~(align - 1);
        if (at > hi || hi - at < size) return 0;
        bool clash = false;
        for (const range& r : used) {
            if (at < r.start + r.size && r.start < at + size) {
                at = r.start + r.size;
                clash = true;
                break;
            }
        }
        if (!clash) return at;
    }
}

uint32_t conventional_used() {
    uint32_t n = 0;
    for (const range& r : dos_blocks) n += r.size;
    return n;
}

}  // namespace

uint8_t* lin_ptr(uint32_t linear) {
    if (linear == 0 || linear >= LIN_SPACE_SIZE) return nullptr;
    uint8_t* b = base();
    return b ? b + linear : nullptr;
}

uint32_t lin_addr(const void* p) {
    const uint8_t* b = base();
    const uint8_t* q = static_cast<const uint8_t*>(p);
    if (!b || !q || q < b || q >= b + LIN_SPACE_SIZE) return 0;
    return static_cast<uint32_t>(q - b);
}

bool lin_valid(uint32_t linear, uint32_t size) {
    return linear < LIN_SPACE_SIZE && size <= LIN_SPACE_SIZE - linear;
}

uint32_t dpmi_free_memory_info(uint8_t info[48]) {
    std::memset(info, 0xFF, 48);  // fields the extender does not know read -1
    uint32_t used = 0;
    for (const range& r : heap_blocks) used += r.size;
    uint32_t largest = free_extended > used ? free_extended - used : 0;
    std::memcpy(info, &largest, 4);
    return largest;
}

bool dpmi_alloc_dos(uint16_t paragraphs, uint16_t* segment, uint16_t* selector,
                    uint16_t* max_paragraphs) {
    uint32_t used = conventional_used();
    uint32_t avail = free_conventional > used ? free_conventional - used : 0;
    uint32_t limit_end = LIN_CONVENTIONAL_START + free_conventional;
    if (limit_end > LIN_CONVENTIONAL_END) limit_end = LIN_CONVENTIONAL_END;
    uint32_t size = uint32_t(paragraphs) * 16;
    uint32_t at = (paragraphs && size <= avail)
                      ? place(dos_blocks, LIN_CONVENTIONAL_START, limit_end, size, 16)
                      : 0;
    if (!at) {
        if (max_paragraphs) *max_paragraphs = uint16_t(std::min<uint32_t>(avail / 16, 0xFFFF));
        if (segment) *segment = 0;
        if (selector) *selector = 0;
        return false;
    }
    uint16_t sel = next_selector;
    next_selector = uint16_t(next_selector + 8);
    if (next_selector < 0x100) next_selector = 0x100;
    dos_blocks.push_back({at, size, sel});
    if (segment) *segment = uint16_t(at >> 4);
    if (selector) *selector = sel;
    if (max_paragraphs) *max_paragraphs = paragraphs;
    return true;
}

bool dpmi_free_dos(uint16_t selector) {
    for (size_t i = 0; i < dos_blocks.size(); ++i) {
        if (dos_blocks[i].selector == selector) {
            dos_blocks.erase(dos_blocks.begin() + long(i));
            return true;
        }
    }
    return false;
}

bool dpmi_lock(uint32_t linear, uint32_t size) { return linear != 0 && lin_valid(linear, size); }
bool dpmi_unlock(uint32_t linear, uint32_t size) { return linear != 0 && lin_valid(linear, size); }

void dpmi_register_real_int(int interrupt, real_int_service service) {
    for (auto& s : real_services) {
        if (s.first == interrupt) {
            s.second = service;
            return;
        }
    }
    real_services.emplace_back(interrupt, service);
}

bool dpmi_real_int(int interrupt, rm_regs* regs) {
    for (auto& s : real_services) {
        if (s.first == interrupt && s.second) {
            s.second(regs);
            return true;
        }
    }
    return false;
}

uint32_t rt_heap_alloc(uint32_t size) {
    if (size == 0 || size > heap_limit || !base()) return 0;
    uint32_t used = 0;
    for (const range& r : heap_blocks) used += r.size;
    if (size > free_extended || used > free_extended - size) return 0;
    uint32_t at = place(heap_blocks, LIN_EXTENDED_START, LIN_SPACE_SIZE, size, 16);
    if (!at) return 0;
    heap_blocks.push_back({at, size, 0});
    return at;
}

void rt_heap_free(uint32_t linear) {
    for (size_t i = 0; i < heap_blocks.size(); ++i) {
        if (heap_blocks[i].start == linear) {
            heap_blocks.erase(heap_blocks.begin() + long(i));
            return;
        }
    }
}

void plat_set_free_extended(uint32_t bytes) { free_extended = bytes; }
void plat_set_free_conventional(uint32_t bytes) { free_conventional = bytes; }
void plat_set_heap_limit(uint32_t bytes) { heap_limit = bytes; }

// Called by plat_reset: all memory is given back and the settings return to
// their defaults.
void dpmi_reset() {
    if (space) {
        // Throw the old contents away so a new run starts from zeroed memory.
        madvise(space, LIN_SPACE_SIZE, MADV_DONTNEED);
#ifdef TVEIL_ASAN_SPACE
        // Free memory that the memory manager had poisoned is plain memory again.
        ASAN_UNPOISON_MEMORY_REGION(space, LIN_SPACE_SIZE);
#endif
    }
    dos_blocks.clear();
    heap_blocks.clear();
    next_selector = 0x100;
    free_extended = DEFAULT_FREE_EXTENDED;
    free_conventional = DEFAULT_FREE_CONVENTIONAL;
    heap_limit = 0xFFFFFFFFu;
}
