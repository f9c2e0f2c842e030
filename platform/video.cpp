// The video BIOS, the VESA extension and the VGA registers, over an emulated
// frame buffer.
//
// The card's memory is a memory file mapped twice over: once whole (what the
// host presents and the tests read, video_memory()), and once per window
// position, each 64 KB mapping fenced by inaccessible pages.  The window at
// bank 0 is the mapping at linear 0xA0000; the others lie outside the linear
// space.  A 4F05h call only makes another mapping the window, so a bank
// switch copies nothing and every write through the window is in the card's
// memory at once.  (Copying the window out and the next bank in at each
// switch, or remapping one fixed window with mmap, costs from 3 to 30 times
// a whole-screen copy's worth of time per screen; see bench_video.)
// The fences make a routine that runs off the window fault on the spot, and
// the fault handler names the address as if the window lay at 0xA0000.
// Where the host cannot map a memory file, the window is a plain pointer into
// one buffer and nothing is fenced.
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
// The card's memory and, behind it, room for a window that reaches past its
// end (only with a granularity below 64 KB); that part reads 0.
constexpr uint32_t CARD_SPAN = VIDEO_MEMORY_SIZE + VIDEO_WINDOW_SIZE;
// Window positions are multiples of the finest granularity, 4 KB.
constexpr uint32_t POSITION_STEP = 0x1000;
constexpr uint32_t POSITIONS = VIDEO_MEMORY_SIZE / POSITION_STEP;
// Each window position outside the linear space has a slot of twice the
// window's size: a fence page, the window, and fence up to the next slot.
constexpr uint32_t SLOT_SIZE = 2 * VIDEO_WINDOW_SIZE;

// ---- the card's memory ----
uint8_t plain_memory[CARD_SPAN];      // when no memory file can be mapped
uint8_t* memory = plain_memory;       // the whole card, as the host sees it
uint8_t* window = nullptr;            // the window as it stands now
uint32_t window_offset = 0;           // the card offset that the window shows
uint8_t* slots = nullptr;             // the fenced windows of positions 1 ..
uint8_t* position_window[POSITIONS];  // each position's window, once made
int card_file = -1;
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

// The window of card offset `offset` (a multiple of 4 KB below
// VIDEO_MEMORY_SIZE), mapped on first use.  Without a mapping it is the
// plain address in the card's memory.
uint8_t* window_at(uint32_t offset) {
    uint8_t*& w = position_window[offset / POSITION_STEP];
    if (w) return w;
    w = memory + offset;
    if (slots && offset % page_size == 0) {
        uint8_t* at = slots + (offset / POSITION_STEP) * SLOT_SIZE + page_size;
        void* p = mmap(at, VIDEO_WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE,
                       card_file, off_t(offset));
        if (p == at) w = at;
    }
    return w;
}

void move_window(uint32_t offset) {
    window = window_at(offset);
    window_offset = offset;
    // The part of a window beyond the card's memory reads 0 each time it is shown.
    if (offset + VIDEO_WINDOW_SIZE > VIDEO_MEMORY_SIZE) std::memset(memory + VIDEO_MEMORY_SIZE, 0, VIDEO_WINDOW_SIZE);
}

// The linear address that a fault at host address `a` stands for, as if the
// window it ran off lay at 0xA0000; 0 when `a` is no fence of a window.
uint32_t fence_linear(uintptr_t a) {
    uint8_t* lo = lin_ptr(LIN_VIDEO_WINDOW);
    if (!lo) return 0;
    uintptr_t below = uintptr_t(lo) - uintptr_t(page_size);
    uintptr_t top = uintptr_t(lo) + (GUARD_ABOVE - LIN_VIDEO_WINDOW) + GUARD_ABOVE_SIZE;
    if (a >= below && a < top) return uint32_t(LIN_VIDEO_WINDOW + (a - uintptr_t(lo)));
    if (!slots || a < uintptr_t(slots) || a >= uintptr_t(slots) + POSITIONS * SLOT_SIZE) return 0;
    // A slot's first page is the fence below its window, the rest after the
    // window the fence above it.
    uintptr_t in_slot = (a - uintptr_t(slots)) % SLOT_SIZE;
    return uint32_t(LIN_VIDEO_WINDOW + in_slot - uintptr_t(page_size));
}

void write_hex(char* out, uint32_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[i] = "0123456789ABCDEF"[v & 15];
}

// A fault in a fence is a drawing routine that left the window: name the
// linear address, then let the fault take its normal course.
void on_segv(int sig, siginfo_t* info, void* context) {
    uint32_t linear = guarded ? fence_linear(uintptr_t(info->si_addr)) : 0;
    if (linear) {
        char msg[] = "video: access outside the video window at linear 0x00000\n";
        write_hex(msg + sizeof(msg) - 7, linear, 5);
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

// Maps the card's memory file whole, as the window at linear 0xA0000 with
// its fences, and reserves the slots of the other window positions; once per
// process.  Anything the host refuses leaves the plain buffer in place.
void create_memory() {
    static bool created = false;
    if (created) return;
    created = true;
    page_size = sysconf(_SC_PAGESIZE);
    uint8_t* lin_window = lin_ptr(LIN_VIDEO_WINDOW);
    uint8_t* below = lin_window ? lin_window - page_size : nullptr;
    uint8_t* above = lin_ptr(GUARD_ABOVE);
    if (!lin_window || page_size <= 0 || LIN_VIDEO_WINDOW % page_size || GUARD_ABOVE_SIZE % page_size ||
        SLOT_SIZE % page_size || lin_addr(below) < LIN_CONVENTIONAL_END || !above)
        return;
    int fd = memfd_create("tveil-video-memory", MFD_CLOEXEC);
    if (fd < 0) return;
    void* whole = ftruncate(fd, CARD_SPAN) == 0
                      ? mmap(nullptr, CARD_SPAN, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                      : MAP_FAILED;
    void* reserve = mmap(nullptr, POSITIONS * SLOT_SIZE, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (whole == MAP_FAILED || reserve == MAP_FAILED ||
        mmap(lin_window, VIDEO_WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0) != lin_window ||
        mprotect(below, size_t(page_size), PROT_NONE) != 0 || mprotect(above, GUARD_ABOVE_SIZE, PROT_NONE) != 0) {
        if (whole != MAP_FAILED) munmap(whole, CARD_SPAN);
        if (reserve != MAP_FAILED) munmap(reserve, POSITIONS * SLOT_SIZE);
        close(fd);
        return;
    }
    card_file = fd;
    memory = static_cast<uint8_t*>(whole);
    slots = static_cast<uint8_t*>(reserve);
    position_window[0] = lin_window;
    guarded = true;
    install_segv_reporter();
}

void clear_memory() { std::memset(memory, 0, CARD_SPAN); }

// A mode set: memory cleared (unless asked not to), window back at bank 0.
void set_mode(int mode, bool keep_memory) {
    bios_mode = mode;
    window_position[0] = window_position[1] = 0;
    if (!keep_memory) clear_memory();
    move_window(0);
    dac_write_component = dac_read_component = 0;
    video_frame_changed();
}

bool frame_source(host_frame& frame) {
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
        plat_trace(TRACE_DAC_LOAD, nullptr, value);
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

void vga_outsb(uint16_t port, const uint8_t* data, size_t n) {
    if (port != VGA_DAC_DATA) {
        for (size_t i = 0; i < n; ++i) vga_outp(port, data[i]);
        return;
    }
    // The DAC's data port: the entries filled in place, the frame marked
    // changed once.
    for (size_t i = 0; i < n; ++i) {
        dac[dac_write * 3 + dac_write_component] = data[i] & 0x3F;
        if (++dac_write_component == 3) {
            dac_write_component = 0;
            ++dac_write;
        }
    }
    if (n) video_frame_changed();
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
    move_window(0);
    dpmi_register_real_int(VIDEO_BIOS_INT, video_bios_int);
    host_set_frame_source(frame_source);
    video_frame_changed();
}

const uint8_t* video_memory() { return memory; }

uint8_t* video_window() { return window; }

const uint8_t* vga_dac() { return dac; }

uint32_t video_window_offset() { return window_offset; }

bool video_window_guarded() { return guarded; }

void video_frame_changed() { host_frame_changed(); }

void video_test_vbe(vbe_test_mode mode) { vbe_mode = mode; }

void video_test_granularity(uint16_t kb) {
    if (kb == 4 || kb == 8 || kb == 16 || kb == 32 || kb == 64) granularity_kb = kb;
}

int video_test_window_moves() { return window_moves; }
