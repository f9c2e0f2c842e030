// The memory manager: every dynamic block of the game comes from its two pools
// (extended memory above 1 MB and conventional memory below it), as typed fixed
// blocks, moveable blocks reached through handles, and real-mode blocks.
//
// Blocks live in the platform's emulated 32-bit address space; fixed blocks are
// returned as host pointers into it, a handle is a pointer to its slot, whose
// 32-bit value is the block's current linear address (0 when free).
#pragma once

#include <cstdint>

using mem_handle = uint32_t*;

enum mem_type : uint8_t {
    MEM_UNTYPED = 0,
    MEM_DOS = 1,
    MEM_SYSTEM = 2,
    MEM_FILE = 3,
    MEM_INI = 4,
    MEM_GRAFX = 5,
    MEM_PIC = 6,
    MEM_PIC_PATCH = 7,
    MEM_PIC_ICON = 8,
    MEM_WINDOW = 9,
    MEM_REGION = 10,
    MEM_FONT = 11,
    MEM_AUDIO = 12,
    MEM_MUSIC = 13,
    MEM_SOUND = 14,
    MEM_STRING = 15,
    MEM_UNDO = 16,
};
constexpr int MEM_TYPE_MAX = 20;

enum block_flags : uint8_t {
    BLOCK_LOCKED = 0x10,
    BLOCK_PURGEABLE = 0x20,
    BLOCK_MOVEABLE = 0x80,
};

enum alloc_where { ALLOC_FIXED = 0, ALLOC_MOVEABLE = 1, ALLOC_REAL = 2 };

#pragma pack(push, 1)
struct block_entry {
    uint32_t address;
    uint16_t handle;   // slot index, 0xFFFF for none
    uint32_t size;
    uint8_t flags;
    uint8_t type;
};
#pragma pack(pop)
static_assert(sizeof(block_entry) == 12);

// Purge callback: gets the block's mem_handle (moveable) or address (fixed) and
// returns nonzero when it has freed the block.
using purge_callback = int (*)(void* block);

// Tunables (defaults; environment variables override them in init_memory).
extern uint32_t prot_max_alloc, prot_min_leave, real_max_alloc, real_min_leave;
extern uint32_t failed_adjust, master_table_size, max_handles;

// Pool state.
extern uint32_t pm_pool;           // linear address of the extended pool (0: not started)
extern uint32_t pm_pool_size;
extern uint32_t low_block_address, low_block_size;
extern uint16_t low_block_selector;
extern block_entry* master_table;
extern int master_count;
extern uint32_t* handle_table;

void init_memory();

void* alloc_fixed(uint32_t size);
mem_handle alloc_handle(uint32_t size);
uint32_t alloc_real(uint32_t size);
int mem_free(void* address);
int mem_free_real(uint32_t linear);  // mem_free by linear address (alloc_real blocks)
int free_handle(mem_handle h);
int lock_handle(mem_handle h);
int unlock_handle(mem_handle h);
void* mem_realloc(void* address, uint32_t new_size);
void set_block_type(void* address, int type);
void set_handle_type(mem_handle h, int type);
int get_block_type(void* address);
int register_mem_type(purge_callback callback, const char* name);
void set_purge_callback(int type, purge_callback callback);
uint32_t largest_free();
uint32_t total_free(uint32_t n);
uint32_t local_min_memory();
uint32_t global_min_memory();
uint32_t mem_size(void* address);
uint32_t handle_size(mem_handle h);
mem_handle shrink_handle(mem_handle h, uint32_t size);
uint32_t purge_memory(uint32_t need);
void compact_memory();
// Writes the statistics report, one finished line per call (no newline).
void memmgr_report(void (*out)(const char* line));

// The host pointer of a moveable block (re-read after every allocation).
inline void* handle_ptr(mem_handle h);

// DPMI wrappers.
uint32_t largest_extended_free();
uint32_t largest_low_free();
uint32_t alloc_low_block(uint32_t bytes, uint16_t* selector);
int free_dos_block(uint16_t selector);
struct rm_regs;
// 0300h: simulates real-mode interrupt `interrupt` with the register block;
// 1 when a service answered it, 0 when none did.
int real_mode_int(int interrupt, rm_regs* regs);

// Test switch: every allocation moves every unlocked moveable block that has
// room to move (so stale addresses taken from a slot show up in tests).
void memmgr_test_force_moves(bool on);

#include "platform/dpmi.h"
inline void* handle_ptr(mem_handle h) { return h ? lin_ptr(*h) : nullptr; }
