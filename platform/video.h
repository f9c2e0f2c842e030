// The video BIOS (int 10h), its VESA extension and the VGA registers the game
// uses: the BIOS modes 13h (320 x 200 x 256) and 3 (text), VESA mode 101h
// (640 x 480 x 256) with a banked 64 KB window, the DAC and the retrace bit.
//
// The card's memory is an emulated 8-bit frame buffer.  The 64 KB video
// window shows one slice of it: the bank that the last 4F05h call selected.
// video_window() gives the window's host address as it stands now; at bank 0
// (and so in mode 13h) that is linear 0xA0000 (LIN_VIDEO_WINDOW in
// platform/dpmi.h).  Writes through the window land in the card's memory at
// once, exactly where they would on the card.  Unlike the card's single
// window, each bank has a window address of its own: a bank switch moves
// video_window() and copies nothing, and a pointer taken before a switch
// still reaches the bank it was taken in.  Inaccessible pages fence every
// window, so a write that runs off either end faults at once (with a message
// naming the linear address as if the window lay at 0xA0000) instead of
// landing in the next bank or somewhere else.
//
// The service answers int 10h through dpmi_real_int (platform/dpmi.h) with
// the published register block; buffers are given as ES:DI real-mode
// addresses (linear = ES * 16 + DI).
#pragma once

#include <cstddef>
#include <cstdint>

struct rm_regs;

// ---- int 10h -------------------------------------------------------------------------

constexpr int VIDEO_BIOS_INT = 0x10;

// AH = 00h set mode (AL = mode): the modes the BIOS offers here.
constexpr uint8_t BIOS_MODE_TEXT = 0x03;      // 80 x 25 text
constexpr uint8_t BIOS_MODE_13H = 0x13;       // 320 x 200 x 256, linear at 0xA0000

// VESA BIOS extension, AH = 4Fh.  AL = 4Fh on return means the function is
// supported; AH is the status: 00h success, 01h failed.  Without a VESA
// driver AX comes back unchanged.
constexpr uint16_t VBE_CONTROLLER_INFO = 0x4F00;  // ES:DI -> 512-byte info block ("VESA")
constexpr uint16_t VBE_MODE_INFO = 0x4F01;        // CX = mode, ES:DI -> 256-byte mode info block
constexpr uint16_t VBE_SET_MODE = 0x4F02;         // BX = mode
constexpr uint16_t VBE_WINDOW_CONTROL = 0x4F05;   // BH 0 set / 1 get, BL window (0 A, 1 B), DX position in granules
constexpr uint16_t VBE_STATUS_OK = 0x004F;
constexpr uint16_t VBE_STATUS_FAILED = 0x014F;
constexpr uint16_t VBE_MODE_101H = 0x101;         // 640 x 480 x 256

// Offsets of the published ModeInfoBlock fields the game reads (u16, KB).
constexpr int VBE_INFO_WIN_GRANULARITY = 4;
constexpr int VBE_INFO_WIN_SIZE = 6;

constexpr uint32_t VIDEO_WINDOW_SIZE = 0x10000;       // the 64 KB window at 0xA0000
constexpr uint32_t VIDEO_MEMORY_SIZE = 5 * 0x10000;   // the card's memory (five banks)

// Serves one int 10h call (registered with dpmi_register_real_int).
void video_bios_int(rm_regs* regs);

// The mode set last: BIOS_MODE_TEXT, BIOS_MODE_13H or VBE_MODE_101H.
int video_bios_mode();

// ---- VGA ports -------------------------------------------------------------------------

constexpr uint16_t VGA_DAC_READ_INDEX = 0x3C7;
constexpr uint16_t VGA_DAC_WRITE_INDEX = 0x3C8;   // out: first entry to write; the component count restarts
constexpr uint16_t VGA_DAC_DATA = 0x3C9;          // out/in: red, green, blue (6 bits), then the next entry
constexpr uint16_t VGA_INPUT_STATUS = 0x3DA;      // in: bit 3 = vertical retrace
constexpr uint8_t VGA_RETRACE_BIT = 0x08;

// Port output and input.  Reading 3DAh is a poll point (plat_poll): a retrace
// wait lets the timers run while it waits.  Its retrace bit alternates from
// one read to the next, so a loop that waits for it to change never blocks;
// pacing comes from the clock.  Unknown ports read 0xFF and ignore writes.
void vga_outp(uint16_t port, uint8_t value);
uint8_t vga_inp(uint16_t port);
// A string output (rep outsb): the n bytes written to one port in order, as
// n calls of vga_outp would write them.
void vga_outsb(uint16_t port, const uint8_t* data, size_t n);

// ---- start, presentation and inspection ------------------------------------------------

// Registers the int 10h service and the host's frame source (the frame
// buffer seen through the DAC), maps the window and puts the card in text
// mode with a black DAC.  Call after plat_start (which resets the host).
void video_platform_start();

// The whole frame buffer (VIDEO_MEMORY_SIZE bytes; the screen of the current
// mode starts at offset 0 with 320 or 640 bytes per row) and the DAC's
// 256 x 3 six-bit components, as the host and the tests see them.
const uint8_t* video_memory();
const uint8_t* vga_dac();
// The window as it stands now: the host address of the bank it shows.
uint8_t* video_window();
// The frame buffer offset of the bank that the window shows, in bytes.
uint32_t video_window_offset();
// True when the fences are in place (the host could map the card's memory).
bool video_window_guarded();
// Something visible changed: tells the host to present (cheap; call once per
// drawing operation, not per pixel).  Mode sets and DAC writes call it
// themselves; a bank switch changes nothing that is shown.
void video_frame_changed();

// ---- test switches ----------------------------------------------------------------------

enum vbe_test_mode {
    VBE_TEST_NORMAL = 0,       // VBE 2.0 with mode 101h
    VBE_TEST_NO_MODE_101H = 1, // 4F00h works, 4F01h/4F02h for 101h answer 014Fh
    VBE_TEST_NO_VBE = 2,       // no VESA driver: AH = 4Fh calls leave AX as it was
};
void video_test_vbe(vbe_test_mode mode);
// Window granularity reported by 4F01h in KB (default 64; 4, 8, 16, 32 and 64
// are accepted).  Bank n then needs DX = n * 64 / granularity.
void video_test_granularity(uint16_t kb);
// Number of 4F05h set calls so far (bank switches cost a BIOS call each).
int video_test_window_moves();
