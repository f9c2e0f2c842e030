// The video BIOS, the VESA extension and the VGA registers, over an emulated
// frame buffer.
//
// The card's memory is VIDEO_MEMORY_SIZE bytes held here; the host reads it
// through video_memory().  The game reaches it through the 64 KB window at
// linear 0xA0000, which holds the selected bank's bytes: a 4F05h call writes
// the window back into the bank it showed and fills it from the new bank, so
// a pointer into the window sees the new bank at once, as on the card, and
// everything written through the window lands in its bank.  (Mapping the
// memory's pages over the window at each switch would do the same with
// page tables, but costs several times more per switch than the copies.)
// Inaccessible pages lie on both sides of the window (the page below 0xA0000
// and 64 KB from 0xB0000): a routine that runs off the window faults on the
// spot, and the fault handler names the address.
#include "platform/video.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "host/host.h"
#include "platform/core.h"
#include "platform/dpmi.h"

namespace {

constexpr uint32_t GUARD_ABOVE = 0xB0000;
constexpr uint32_t GUARD_ABOVE_SIZE = 0x10000;

// ---- the card's memory ----
uint8_t memory[VIDEO_MEMORY_SIZE];
uint8_t* window = nullptr;       // host address of linear 0xA0000
uint32_t window_offset = 0;      // the bank's offset in memory that the window holds
bool guarded = false;
long page_size = 4096;

// ---- BIOS state ----
int bios_mode = BIOS_MODE_TEXT;
uint16_t window_position[2] = {0, 0};  // granules, windows A and B
uint16_t granularity_kb = 64;
vbe_test_mode vbe_mode = VBE_TEST_NORMAL;
int window_moves = 0;

// ---- VGA ----
uint8_t dac[768];
uint8_t dac_write = 0, dac_write_component = 0;
uint8_t dac_read = 0, dac_read_component = 0;
bool retrace = false;

// ---- fault reporting ----
struct sigaction previous_segv;
bool segv_installed = false;

// Writes the window back into the bank it holds.
void flush_window() {
    if (window) std::memcpy(memory + window_offset, window, std::min<uint32_t>(VIDEO_WINDOW_SIZE, VIDEO_MEMORY_SIZE - window_offset));
}

// Makes the window hold the bank at `offset` (a multiple of the granularity,
// below VIDEO_MEMORY_SIZE); the part of a window beyond the memory reads 0.
void load_window(uint32_t offset) {
    if (!window) return;
    uint32_t length = std::min<uint32_t>(VIDEO_WINDOW_SIZE, VIDEO_MEMORY_SIZE - offset);
    std::memcpy(window, memory + offset, length);
    if (length < VIDEO_WINDOW_SIZE) std::memset(window + length, 0, VIDEO_WINDOW_SIZE - length);
    window_offset = offset;
}

void move_window(uint32_t offset) {
    if (offset == window_offset) return;
    flush_window();
    load_window(offset);
}

bool in_guard(uintptr_t a) {
    uint8_t* lo = lin_ptr(LIN_VIDEO_WINDOW);
    if (!lo) return false;
    uintptr_t below = uintptr_t(lo) - uintptr_t(page_size);
    uintptr_t top = uintptr_t(lo) + (GUARD_ABOVE - LIN_VIDEO_WINDOW) + GUARD_ABOVE_SIZE;
    return a >= below && a < top;
}

void write_hex(char* out, uint32_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[i] = "0123456789ABCDEF"[v & 15];
}

// A fault in the guard pages is a drawing routine that left the window:
// name the linear address, then let the fault take its normal course.
void on_segv(int sig, siginfo_t* info, void* context) {
    uintptr_t a = uintptr_t(info->si_addr);
    if (guarded && in_guard(a)) {
        char msg[] = "video: access outside the video window at linear 0x00000\n";
        uintptr_t base = uintptr_t(lin_ptr(LIN_VIDEO_WINDOW)) - LIN_VIDEO_WINDOW;
        write_hex(msg + sizeof(msg) - 7, uint32_t(a - base), 5);
        ssize_t w = write(2, msg, sizeof(msg) - 1);
        (void)w;
    }
    if ((previous_segv.sa_flags & SA_SIGINFO) && previous_segv.sa_sigaction) {
        previous_segv.sa_sigaction(sig, info, context);
    } else if (previous_segv.sa_handler != SIG_DFL && previous_segv.sa_handler != SIG_IGN) {
        previous_segv.sa_handler(sig);
    } else {
        signal(sig, SIG_DFL);  // the faulting access repeats under the default action
    }
}

void install_segv_reporter() {
    if (segv_installed) return;
    struct sigaction sa = {};
    sa.sa_sigaction = on_segv;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGSEGV, &sa, &previous_segv) == 0) segv_installed = true;
}

// Finds the window and puts the guard pages around it, once per process.
void create_memory() {
    if (window) return;
    window = lin_ptr(LIN_VIDEO_WINDOW);
    page_size = sysconf(_SC_PAGESIZE);
    if (!window || page_size <= 0 || LIN_VIDEO_WINDOW % page_size || GUARD_ABOVE_SIZE % page_size) return;
    uint8_t* below = window - page_size;
    uint8_t* above = lin_ptr(GUARD_ABOVE);
    if (lin_addr(below) < LIN_CONVENTIONAL_END || !above) return;
    guarded = mprotect(below, size_t(page_size), PROT_NONE) == 0 && mprotect(above, GUARD_ABOVE_SIZE, PROT_NONE) == 0;
    if (guarded) install_segv_reporter();
}

void clear_memory() {
    std::memset(memory, 0, VIDEO_MEMORY_SIZE);
    if (window) std::memset(window, 0, VIDEO_WINDOW_SIZE);
}

// A mode set: memory cleared (unless asked not to), window back at bank 0.
void set_mode(int mode, bool keep_memory) {
    flush_window();
    bios_mode = mode;
    window_position[0] = window_position[1] = 0;
    if (!keep_memory) clear_memory();
    load_window(0);
    dac_write_component = dac_read_component = 0;
    video_frame_changed();
}

bool frame_source(host_frame& frame) {
    flush_window();
    frame.pixels = memory;
    frame.palette = dac;
    if (bios_mode == BIOS_MODE_13H) {
        frame.width = 320;
        frame.height = 200;
    } else if (bios_mode == VBE_MODE_101H) {
        frame.width = 640;
        frame.height = 480;
    } else {
        frame.width = frame.height = 0;
    }
    return true;
}

uint8_t* real_buffer(const rm_regs* r, uint32_t size) {
    uint32_t linear = uint32_t(r->es) * 16 + (r->edi & 0xFFFF);
    return lin_valid(linear, size) && linear >= LIN_CONVENTIONAL_START ? lin_ptr(linear) : nullptr;
}

void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void set_ax(rm_regs* r, uint16_t ax) { r->eax = (r->eax & 0xFFFF0000u) | ax; }

void vbe_controller_info(rm_regs* r) {
    uint8_t* p = real_buffer(r, 256);
    if (!p) return set_ax(r, VBE_STATUS_FAILED);
    std::memset(p, 0, 256);
    std::memcpy(p, "VESA", 4);
    put16(p + 4, 0x0200);                          // version 2.0
    put16(p + 14, uint16_t((r->edi & 0xFFFF) + 34));  // mode list inside the block
    put16(p + 16, r->es);
    put16(p + 18, uint16_t(VIDEO_MEMORY_SIZE / 0x10000));  // memory in 64 KB blocks
    put16(p + 34, VBE_MODE_101H);
    put16(p + 36, 0xFFFF);
    set_ax(r, VBE_STATUS_OK);
}

void vbe_mode_info(rm_regs* r) {
    uint16_t mode = uint16_t(r->ecx & 0x1FF);
    uint8_t* p = real_buffer(r, 256);
    if (mode != VBE_MODE_101H || vbe_mode == VBE_TEST_NO_MODE_101H || !p) return set_ax(r, VBE_STATUS_FAILED);
    std::memset(p, 0, 256);
    put16(p + 0, 0x001B);                // supported, colour, graphics, no linear buffer
    p[2] = 0x07;                         // window A: relocatable, readable, writable
    p[3] = 0x07;                         // window B: the same 64 KB at A000h
    put16(p + VBE_INFO_WIN_GRANULARITY, granularity_kb);
    put16(p + VBE_INFO_WIN_SIZE, 64);
    put16(p + 8, 0xA000);
    put16(p + 10, 0xA000);
    put16(p + 16, 640);                  // bytes per scan line
    put16(p + 18, 640);
    put16(p + 20, 480);
    p[22] = 8;
    p[23] = 16;
    p[24] = 1;                           // planes
    p[25] = 8;                           // bits per pixel
    p[26] = 1;                           // banks
    p[27] = 4;                           // packed pixel
    p[30] = 1;
    set_ax(r, VBE_STATUS_OK);
}

void vbe_set_mode(rm_regs* r) {
    uint16_t bx = uint16_t(r->ebx);
    uint16_t mode = bx & 0x1FF;
    bool keep = bx & 0x8000;
    if (mode == BIOS_MODE_TEXT || mode == BIOS_MODE_13H) {
        set_mode(mode, keep);
    } else if (mode == VBE_MODE_101H && vbe_mode == VBE_TEST_NORMAL) {
        set_mode(mode, keep);
    } else {
        return set_ax(r, VBE_STATUS_FAILED);
    }
    set_ax(r, VBE_STATUS_OK);
}

void vbe_window(rm_regs* r) {
    uint8_t bh = uint8_t(r->ebx >> 8), bl = uint8_t(r->ebx);
    if (bl > 1 || bh > 1) return set_ax(r, VBE_STATUS_FAILED);
    if (bios_mode != VBE_MODE_101H) return set_ax(r, 0x034F);  // invalid in this mode
    if (bh == 1) {
        r->edx = (r->edx & 0xFFFF0000u) | window_position[bl];
        return set_ax(r, VBE_STATUS_OK);
    }
    uint16_t position = uint16_t(r->edx);
    uint32_t offset = uint32_t(position) * granularity_kb * 1024u;
    if (offset >= VIDEO_MEMORY_SIZE) return set_ax(r, VBE_STATUS_FAILED);
    window_position[bl] = position;
    ++window_moves;
    // Both windows lie at A000h; the window holds the bank moved to last.
    move_window(offset);
    video_frame_changed();
    set_ax(r, VBE_STATUS_OK);
}

}  // namespace

void video_bios_int(rm_regs* r) {
    uint16_t ax = uint16_t(r->eax);
    uint8_t ah = uint8_t(ax >> 8);
    if (ah == 0x00) {
        uint8_t mode = ax & 0x7F;
        if (mode == BIOS_MODE_TEXT || mode == BIOS_MODE_13H) set_mode(mode, ax & 0x80);
        return;
    }
    if (ah == 0x0F) {  // current mode: AL mode, AH columns
        uint8_t mode = bios_mode == BIOS_MODE_13H ? 0x13 : 0x03;
        set_ax(r, uint16_t((bios_mode == BIOS_MODE_13H ? 40 : 80) << 8 | mode));
        return;
    }
    if (ah != 0x4F || vbe_mode == VBE_TEST_NO_VBE) return;
    switch (ax) {
    case VBE_CONTROLLER_INFO: vbe_controller_info(r); break;
    case VBE_MODE_INFO: vbe_mode_info(r); break;
    case VBE_SET_MODE: vbe_set_mode(r); break;
    case VBE_WINDOW_CONTROL: vbe_window(r); break;
    default: set_ax(r, VBE_STATUS_FAILED); break;
    }
}

int video_bios_mode() { return bios_mode; }

void vga_outp(uint16_t port, uint8_t value) {
    switch (port) {
    case VGA_DAC_WRITE_INDEX:
        dac_write = value;
        dac_write_component = 0;
        break;
    case VGA_DAC_READ_INDEX:
        dac_read = value;
        dac_read_component = 0;
        break;
    case VGA_DAC_DATA:
        dac[dac_write * 3 + dac_write_component] = value & 0x3F;
        if (++dac_write_component == 3) {
            dac_write_component = 0;
            ++dac_write;
            video_frame_changed();
        }
        break;
    default: break;
    }
}

uint8_t vga_inp(uint16_t port) {
    switch (port) {
    case VGA_INPUT_STATUS:
        plat_poll(POLL_WORK);
        retrace = !retrace;
        return retrace ? (VGA_RETRACE_BIT | 0x01) : 0x00;
    case VGA_DAC_WRITE_INDEX: return dac_write;
    case VGA_DAC_DATA: {
        uint8_t v = dac[dac_read * 3 + dac_read_component];
        if (++dac_read_component == 3) {
            dac_read_component = 0;
            ++dac_read;
        }
        return v;
    }
    default: return 0xFF;
    }
}

void video_platform_start() {
    create_memory();
    bios_mode = BIOS_MODE_TEXT;
    window_position[0] = window_position[1] = 0;
    granularity_kb = 64;
    vbe_mode = VBE_TEST_NORMAL;
    window_moves = 0;
    std::memset(dac, 0, sizeof dac);
    dac_write = dac_write_component = dac_read = dac_read_component = 0;
    retrace = false;
    clear_memory();
    window_offset = 0;
    dpmi_register_real_int(VIDEO_BIOS_INT, video_bios_int);
    host_set_frame_source(frame_source);
    video_frame_changed();
}

const uint8_t* video_memory() {
    flush_window();
    return memory;
}

const uint8_t* vga_dac() { return dac; }

uint32_t video_window_offset() { return window_offset; }

bool video_window_guarded() { return guarded; }

void video_frame_changed() { host_frame_changed(); }

void video_test_vbe(vbe_test_mode mode) { vbe_mode = mode; }

void video_test_granularity(uint16_t kb) {
    if (kb == 4 || kb == 8 || kb == 16 || kb == 32 || kb == 64) granularity_kb = kb;
}

int video_test_window_moves() { return window_moves; }
