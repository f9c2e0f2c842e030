// The DOS extender's memory: one emulated 32-bit linear address space mapped
// onto host memory, with conventional memory below 1 MB, the video window at
// 0xA0000 and extended memory above 1 MB; the DPMI services (int 31h) and the
// run-time heap that the memory manager draws its pools from.
//
// Linear addresses are what the game stores (32-bit values); host pointers
// are obtained with lin_ptr() when the bytes are touched.
#pragma once

#include <cstddef>
#include <cstdint>

// Layout of the emulated address space.
constexpr uint32_t LIN_CONVENTIONAL_START = 0x00010000;  // first byte DOS can hand out
constexpr uint32_t LIN_CONVENTIONAL_END   = 0x0009F000;  // top of DOS memory (the page below the
                                                         // video window stays unused as a guard)
constexpr uint32_t LIN_VIDEO_WINDOW       = 0x000A0000;  // the 64 KB video window
constexpr uint32_t LIN_EXTENDED_START     = 0x00110000;  // run-time heap (above the HMA)
constexpr uint32_t LIN_SPACE_SIZE         = 0x02200000;  // 34 MB in all

// Host pointer of a linear address; null for 0 or an address outside the space.
uint8_t* lin_ptr(uint32_t linear);
// Linear address of a host pointer inside the space; 0 for one outside it.
uint32_t lin_addr(const void* p);
// True when [linear, linear + size) lies inside the space.
bool lin_valid(uint32_t linear, uint32_t size);

// ---- DPMI ------------------------------------------------------------------------

// 0500h: the 48-byte free-memory information block; its first dword is the
// largest free extended block in bytes.  Returns that dword.
uint32_t dpmi_free_memory_info(uint8_t info[48]);

// 0100h: allocates `paragraphs` of conventional memory.  On success returns
// true with the real-mode segment and a selector; on failure returns false
// and stores the largest number of paragraphs available in *max_paragraphs.
bool dpmi_alloc_dos(uint16_t paragraphs, uint16_t* segment, uint16_t* selector,
                    uint16_t* max_paragraphs);
// 0101h: frees a conventional block by its selector.
bool dpmi_free_dos(uint16_t selector);

// 0600h / 0601h: locking is not needed here; the calls check their range.
bool dpmi_lock(uint32_t linear, uint32_t size);
bool dpmi_unlock(uint32_t linear, uint32_t size);

// The published DPMI real-mode register block (50 bytes).
#pragma pack(push, 1)
struct rm_regs {
    uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
    uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
#pragma pack(pop)
static_assert(sizeof(rm_regs) == 50);

// 0300h: simulates a real-mode interrupt.  Interrupt services (the video BIOS,
// the mouse driver) register themselves; an interrupt nobody serves leaves
// the registers unchanged and returns false.
using real_int_service = void (*)(rm_regs* regs);
void dpmi_register_real_int(int interrupt, real_int_service service);
bool dpmi_real_int(int interrupt, rm_regs* regs);

// ---- the run-time heap -------------------------------------------------------------

// malloc and free of the C run-time, placed in extended memory of the
// emulated space.  Returns a 16-aligned linear address, 0 when refused.
uint32_t rt_heap_alloc(uint32_t size);
void rt_heap_free(uint32_t linear);

// ---- settings for tests ------------------------------------------------------------

// Free extended memory reported by 0500h (default 16 MB).
void plat_set_free_extended(uint32_t bytes);
// Free conventional memory for 0100h (default 0x80000 = 512 KB).
void plat_set_free_conventional(uint32_t bytes);
// Largest request the run-time heap grants (default: whatever fits).
void plat_set_heap_limit(uint32_t bytes);
