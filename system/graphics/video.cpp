// The display: modes, banks, pixel addresses, spans, pages and DAC loads.
//
// Everything that writes the screen in 640 x 480 goes through walk_page (or
// pixel_address and split_span / advance_pixel), so no write leaves the 64 KB
// window and every bank is selected once per pass.  Rectangles and spans are
// cut to their pages here, whatever the caller passed.
#include "system/graphics/video.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core.h"
#include "platform/dpmi.h"
#include "platform/video.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/base/memmgr.h"
#include "system/graphics/palcycle.h"

// Switches between text and two graphics modes, and moves pixels between the screen, an optional
// memory page and caller buffers. graphics_mode fills the shared metrics first, and address
// arithmetic, clipping and page allocation then rest on them. Copies turn x and y into one linear
// byte offset, which is split into a bank number and a position inside the window. active_bank
// remembers the bank last selected so that repeated selections cost no BIOS call. Page-wide copies
// bracket their work with the cursor fence, and palette loads go to the DAC after a retrace wait.
int screen_mode = MODE_TEXT;
int set_mode_number = 0;
int max_x = 0, max_y = 0;
int text_columns = 80, text_rows = 25;
int bytes_per_line = 0;
// Zero until the first graphics mode is set; until then walk_page finds nothing to walk and
// alloc_offscreen refuses.
uint32_t screen_bytes = 0;

uint8_t* offscreen_buffer = nullptr;
int offscreen_drawing = 0;
// Must agree with the card's real window position, because step_bank skips the BIOS call when the
// number matches. After something else moves the window, select_bank with a negative number sends
// it again.
int active_bank = 0;
uint16_t window_granules = 1;

uint8_t screen_palette[768];
int palette_blacked = 0;

namespace {

// Each pointer may be null, so the helpers below test theirs before calling.
cursor_fence fence = {nullptr, nullptr, nullptr};

// One screen line: the row buffer of move_screen_rect.
uint8_t row_buffer[640];

// The window moves with the bank (platform/video.h): read it after each switch.
uint8_t* window() { return video_window(); }

// Only this combination needs bank handling: the off-screen page is one linear block, and 64000
// bytes fit in a single window.
bool on_banked_screen() { return !offscreen_drawing && screen_mode == MODE_640X480; }

void hide_over(int x1, int y1, int x2, int y2) {
    if (fence.hide_rect) fence.hide_rect(x1, y1, x2, y2);
}
void hide_all() {
    if (fence.hide) fence.hide();
}
void restore() {
    if (fence.restore) fence.restore();
}

void bios_set_mode(uint8_t mode) {
    rm_regs r = {};
    r.eax = mode;
    dpmi_real_int(0x10, &r);
}

// The register block is passed by reference, so results come back in it; the status is the low 16
// bits of EAX.
uint16_t vbe_call(rm_regs& r) {
    dpmi_real_int(0x10, &r);
    return uint16_t(r.eax);
}

// The initialisers are positional, so field order matters. The byte count is line length times
// pixel rows, for example 640 * 480 = 307200, and max_x and max_y are the last valid coordinates,
// not sizes.
struct mode_metrics {
    int set_mode, max_x, max_y, columns, rows, line;
    uint32_t bytes;
};
constexpr mode_metrics METRICS_320X200 = {VIDEO_MODE_13H, 319, 199, 40, 25, 320, 64000};
constexpr mode_metrics METRICS_640X480 = {VIDEO_VESA_101H, 639, 479, 80, 30, 640, 307200};

// Copies the whole page 1 to the screen (to_screen) or back, bank by bank.
void copy_whole_page(bool to_screen, long offset, long n) {
    // Towards the screen the page is read from its first byte whatever the screen offset is; the
    // copy back stores at the same offset it reads from.
    uint8_t* page = offscreen_buffer;
    walk_page(PAGE_SCREEN, offset, n, [&](uint8_t* p, long length, long done) {
        if (to_screen) std::memcpy(p, page + done, size_t(length));
        else std::memcpy(page + offset + done, p, size_t(length));
    });
}

}  // namespace

// ---- modes ----

void graphics_mode(int mode) {
    if (mode == screen_mode) return;
    clear_cycle_ranges();
    // The page was sized for the old mode's screen_bytes, so it has to go before the metrics
    // change.
    free_offscreen();
    screen_mode = mode;
    const mode_metrics* m = mode == MODE_320X200 ? &METRICS_320X200 : mode == MODE_640X480 ? &METRICS_640X480 : nullptr;
    if (!m) {
        con_err("Error: graphics_mode( " + std::to_string(mode) + " ) is invalid\n");
        dos_exit(1);
    }
    set_mode_number = m->set_mode;
    max_x = m->max_x;
    max_y = m->max_y;
    text_columns = m->columns;
    text_rows = m->rows;
    bytes_per_line = m->line;
    screen_bytes = m->bytes;
    offscreen_drawing = 0;
    set_video_mode(set_mode_number);
    // The bank is set outright rather than through step_bank, which would skip the call if the old
    // number happened to be 0. screen_mode must already hold the new mode, since set_vesa_bank
    // does nothing outside 640 x 480.
    active_bank = 0;
    set_vesa_bank(0);
    reset_drawing();
}

void text_mode() {
    // Number 0 matches neither graphics case in set_video_mode and so selects BIOS mode 3. The
    // metrics and the off-screen page stay as they were until the next graphics_mode call.
    if (screen_mode == MODE_TEXT) return;
    set_video_mode(0);
    screen_mode = MODE_TEXT;
}

void set_video_mode(int number) {
    if (number == VIDEO_MODE_13H) {
        bios_set_mode(0x13);
    } else if (number == VIDEO_VESA_101H) {
        if (!set_vesa_mode(VBE_MODE_101H)) {
            con_out("ERROR: Unable to establish VESA graphics mode 101h.  Please load the VESA\n");
            con_out("       driver for your graphics card or try installing UniVBE 5.0 (from the\n");
            con_out("       UNIVBE50 directory on the CD-ROM).  See the troubleshooting section\n");
            con_out("       of your manual for more information.\n");
            dos_exit(17);
        }
    } else {
        bios_set_mode(0x03);
    }
}

int set_vesa_mode(int mode) {
    // The BIOS fills these blocks from real mode, so they need real-mode memory, addressed as
    // segment (address / 16) and offset (address % 16). Both are released on every path, including
    // when only one allocation succeeded.
    uint32_t info = alloc_real(256);
    uint32_t mode_info = alloc_real(256);
    int ok = 0;
    if (info && mode_info) {
        std::memset(lin_ptr(info), 0, 256);
        std::memset(lin_ptr(mode_info), 0, 256);
        rm_regs r = {};
        r.eax = VBE_CONTROLLER_INFO;
        r.es = uint16_t(info / 16);
        r.edi = info % 16;
        if (vbe_call(r) == VBE_STATUS_OK) {
            r = {};
            r.eax = VBE_SET_MODE;
            r.ebx = uint32_t(mode);
            if (vbe_call(r) == VBE_STATUS_OK) {
                r = {};
                r.eax = VBE_MODE_INFO;
                r.ecx = uint32_t(mode);
                r.es = uint16_t(mode_info / 16);
                r.edi = mode_info % 16;
                if (vbe_call(r) == VBE_STATUS_OK) {
                    const uint8_t* p = lin_ptr(mode_info);
                    // The fields are little-endian byte pairs. A 64 KB window with 4 KB
                    // granularity gives 64 / 4 = 16 granules, so bank 3 is later requested as
                    // position 48.
                    uint16_t granularity = uint16_t(p[VBE_INFO_WIN_GRANULARITY] | p[VBE_INFO_WIN_GRANULARITY + 1] << 8);
                    uint16_t size = uint16_t(p[VBE_INFO_WIN_SIZE] | p[VBE_INFO_WIN_SIZE + 1] << 8);
                    // A card that reports no granularity moves its window in
                    // whole windows.
                    window_granules = granularity ? uint16_t(size / granularity) : 1;
                    // A granularity larger than the window divides to 0, which would send every
                    // bank to position 0.
                    if (!window_granules) window_granules = 1;
                    ok = 1;
                }
            }
        }
    }
    if (info) mem_free_real(info);
    if (mode_info) mem_free_real(mode_info);
    return ok;
}

// ---- banks ----

void set_vesa_bank(int bank) {
    if (screen_mode != MODE_640X480) return;
    // Both windows move together because a card may use one for reading and the other for writing.
    for (uint32_t w = 0; w < 2; ++w) {
        rm_regs r = {};
        r.eax = VBE_WINDOW_CONTROL;
        r.ebx = w;
        r.edx = uint16_t(bank * window_granules);
        dpmi_real_int(0x10, &r);
    }
}

void select_bank(int n) {
    if (n >= 0) active_bank = n;
    set_vesa_bank(active_bank);
}

void step_bank(int n) {
    if (n < 0) n = active_bank + 1;
    if (n == active_bank) return;
    select_bank(n);
}

int current_bank() { return active_bank; }

// ---- addresses and spans ----

uint8_t* pixel_address(int x, int y) {
    // In 640 x 480 a bank can end inside a row: row 102 starts at 65280, so x = 255 is the last
    // byte of bank 0 and x = 256 is byte 0 of bank 1. Only the linear offset is checked, so an x
    // past the row end lands in the next row.
    long offset = long(x) + long(y) * bytes_per_line;
    // Off the page: the page's first pixel, never an address outside it.
    if (offset < 0 || offset >= long(screen_bytes)) offset = 0;
    if (offscreen_drawing) return offscreen_buffer + offset;
    video_frame_changed();
    if (screen_mode != MODE_640X480) return window() + offset;
    step_bank(int(offset >> 16));
    return window() + (offset & 0xFFFF);
}

int split_span(const uint8_t* address, int n, int* first, int* second) {
    if (!on_banked_screen()) return 0;
    const uint8_t* w = window();
    if (address < w || address >= w + BANK_SIZE) return 0;
    long room = long(w + BANK_SIZE - address);
    // A span that ends exactly at the window end still returns 1, with a second part of 0. With
    // 100 bytes of room, n = 250 gives 100 and 150. When 0 is returned the outputs are left
    // untouched.
    if (long(n) < room) return 0;
    *first = int(room);
    *second = n - int(room);
    return 1;
}

void read_span(int x, int y, uint8_t* buffer, int n) {
    if (n <= 0) return;
    long offset = long(y) * bytes_per_line + x;
    // walk_page visits just the part on the page, so the rest must be zeroed beforehand. With x =
    // -5, y = 0 and n = 20, bytes 0 to 4 stay 0 and the 15 screen bytes go in from index 5.
    if (offset < 0 || offset + n > long(screen_bytes)) std::memset(buffer, 0, size_t(n));
    walk_page(target_page(), offset, n,
              [&](uint8_t* p, long length, long done) { std::memcpy(buffer + done, p, size_t(length)); });
}

void write_span(int x, int y, const uint8_t* buffer, int n) {
    if (n <= 0) return;
    long offset = long(y) * bytes_per_line + x;
    walk_page(target_page(), offset, n,
              [&](uint8_t* p, long length, long done) { std::memcpy(p, buffer + done, size_t(length)); });
}

void advance_pixel(uint8_t*& address, int& bank, int n) {
    address += n;
    if (!on_banked_screen()) return;
    uint8_t* w = window();
    if (address < w + BANK_SIZE) return;
    // The position is kept as a number because window() may return another address after the
    // switch. From 65530, adding 10 gives 65540, which becomes byte 4 of the next bank. The
    // caller's bank must match the selected one on entry.
    long in_window = long(address - w);
    while (in_window >= long(BANK_SIZE)) {
        in_window -= long(BANK_SIZE);
        ++bank;
        step_bank(bank);
    }
    address = window() + in_window;
}

int scale_x(int x) { return screen_mode == MODE_640X480 ? x * 2 : x; }
// Multiplying before dividing keeps the 2.4 ratio in integers, rounding down: y = 199 gives 9552 /
// 20 = 477.
int scale_y(int y) { return screen_mode == MODE_640X480 ? y * 48 / 20 : y; }

// ---- pages ----

uint8_t* page_start(int page) {
    if (page == PAGE_OFFSCREEN) return offscreen_buffer;
    video_frame_changed();
    return window();
}

int alloc_offscreen() {
    if (offscreen_buffer) return 1;
    if (!screen_bytes) return 0;
    void* p = alloc_fixed(screen_bytes);
    if (!p) return 0;
    set_block_type(p, MEM_GRAFX);
    std::memset(p, 0, screen_bytes);
    offscreen_buffer = static_cast<uint8_t*>(p);
    return 1;
}

void free_offscreen() {
    // The target is switched back first, so no drawing is directed at a freed page.
    offscreen_drawing = 0;
    if (offscreen_buffer) mem_free(offscreen_buffer);
    offscreen_buffer = nullptr;
}

int set_draw_offscreen(int on) {
    int previous = offscreen_drawing;
    // Without a page the setting stays unchanged. Callers can pass the returned value back in to
    // restore the target.
    if (offscreen_buffer) offscreen_drawing = on ? 1 : 0;
    return previous;
}

int drawing_offscreen() { return offscreen_drawing; }

void fill_page(int colour, int page) {
    walk_page(page, 0, long(screen_bytes),
              [&](uint8_t* p, long length, long) { std::memset(p, colour, size_t(length)); });
}

void clear_screen() { fill_page(0, PAGE_SCREEN); }

void move_screen_rect(int x1, int y1, int x2, int y2, int source_page, int x, int y, int destination_page) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Cut the source to its page, moving the destination along, then the
    // destination to its page, moving the source along.
    auto cut = [](int& a1, int& a2, int& b, int limit) {
        // For a source from -10 to 20 going to 5, the start becomes 0 and the destination 15, so
        // the surviving pixels land where they would have uncut. A rectangle wholly outside ends
        // with a1 above a2, which the test below rejects.
        if (a1 < 0) {
            b -= a1;
            a1 = 0;
        }
        if (a2 > limit) a2 = limit;
        if (b < 0) {
            a1 -= b;
            b = 0;
        }
        if (b + (a2 - a1) > limit) a2 = a1 + (limit - b);
    };
    cut(x1, x2, x, max_x);
    cut(y1, y2, y, max_y);
    if (x1 > x2 || y1 > y2 || !page_start(source_page) || !page_start(destination_page)) return;
    int width = x2 - x1 + 1, rows = y2 - y1 + 1;
    // Moving rows 10..20 down to 15 from the top would overwrite row 15 before it was read. Within
    // a row, the buffer holds all pixels before any are written, which covers sideways overlap and
    // source and destination in different banks.
    bool bottom_up = source_page == destination_page && y >= y1;
    for (int i = 0; i < rows; ++i) {
        int row = bottom_up ? rows - 1 - i : i;
        long from = long(y1 + row) * bytes_per_line + x1;
        long to = long(y + row) * bytes_per_line + x;
        walk_page(source_page, from, width,
                  [](uint8_t* p, long length, long done) { std::memcpy(row_buffer + done, p, size_t(length)); });
        walk_page(destination_page, to, width,
                  [](uint8_t* p, long length, long done) { std::memcpy(p, row_buffer + done, size_t(length)); });
    }
}

void copy_screen_rect(int source_page, int x, int y, int width, int height, int destination_page, int x2, int y2) {
    // The cursor is kept off both rectangles: off the source so that it is
    // not copied, off the destination so that its save-under stays true.
    int left = std::min(x, x2), top = std::min(y, y2);
    // One box enclosing both rectangles is hidden, as the fence is used as a single hide and
    // restore pair. Corners are inclusive, hence the - 1.
    int right = std::max(x, x2) + width - 1, bottom = std::max(y, y2) + height - 1;
    hide_over(left, top, right, bottom);
    move_screen_rect(x, y, x + width - 1, y + height - 1, source_page, x2, y2, destination_page);
    restore();
}

void show_clip_area() {
    if (!offscreen_buffer) return;
    hide_all();
    if (screen_mode == MODE_640X480)
        copy_whole_page(true, long(CLIP_AREA_FIRST_ROW) * 640, long(CLIP_AREA_ROWS) * 640);
    else
        copy_whole_page(true, 0, 38400);
    restore();
}

void show_offscreen() {
    if (!offscreen_buffer) return;
    hide_all();
    copy_whole_page(true, 0, long(screen_bytes));
    restore();
}

void save_screen() {
    if (!offscreen_buffer) return;
    hide_all();
    copy_whole_page(false, 0, long(screen_bytes));
    restore();
}

void clear_page(int page, int colour) {
    hide_all();
    fill_page(colour, page);
    restore();
}

void reset_clip() { set_clip(0, 0, max_x, max_y); }

void set_clip_size(int x, int y, int width, int height) { set_clip(x, y, x + width - 1, y + height - 1); }

// ---- palette hardware ----

void wait_retrace() {
    // At interrupt time the clock stands still: there is nothing to wait for.
    if (plat_in_interrupt()) return;
    // The 10 ms count from here, so time spent in the two retrace loops is included. The unsigned
    // difference stays correct when the clock wraps.
    uint32_t start = get_time();
    while (vga_inp(VGA_INPUT_STATUS) & VGA_RETRACE_BIT) {}
    while (!(vga_inp(VGA_INPUT_STATUS) & VGA_RETRACE_BIT)) {}
    uint32_t last = start;
    long unchanged = 0;
    for (uint32_t t = get_time(); t - start < 10; t = get_time()) {
        // A clock that does not run must not hang the game.
        if (t != last) {
            last = t;
            unchanged = 0;
        } else if (++unchanged >= 1500000) {
            break;
        }
    }
}

void set_palette_range(const uint8_t* triples, int first, int last) {
    if (first < 0) {
        // The skipped entries' triples are stepped over to keep colours aligned: first = -2 moves
        // the pointer 6 bytes.
        triples += -first * 3;
        first = 0;
    }
    if (last > 255) last = 255;
    // The cycling tick loads the DAC at interrupt time, where a retrace wait
    // would wait on a clock that cannot move.
    if (!plat_in_interrupt()) wait_retrace();
    if (first <= last) {
        // The DAC advances its index after each three bytes, so one start index serves the whole
        // run.
        vga_outp(VGA_DAC_WRITE_INDEX, uint8_t(first));
        vga_outsb(VGA_DAC_DATA, triples, size_t(last - first + 1) * 3);
    }
    palette_blacked = 0;
}

void set_palette(const uint8_t* palette) { set_palette_range(palette, 0, 255); }

void set_grey_ramp() {
    // The scale runs from 0 to the DAC's 6-bit maximum of 63; entry 8, for example, gets 504 / 15
    // = 33. Entries 16 to 254 keep their values but are loaded again too.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) screen_palette[i * 3 + c] = uint8_t(i * 63 / 15);
    for (int c = 0; c < 3; ++c) screen_palette[255 * 3 + c] = 63;
    set_palette(screen_palette);
}

// ---- the cursor ----

void set_cursor_fence(const cursor_fence& f) { fence = f; }
