// The display: the two graphics modes and text mode, the screen metrics that
// every drawing routine reads, pixel addresses (with the 64 KB VESA bank
// selection of 640 x 480), spans and rectangles between the screen and the
// optional off-screen page, the 320 x 200 game-space conversion, and the DAC
// loads after the vertical retrace.
//
// Addresses are host pointers: into the video window for the screen, into the
// off-screen block for page 1.  The window's address changes with the bank
// (platform/video.h), so an address is used in the bank it was taken in.  In 640 x 480 the screen
// is five banks (four of 65536 bytes and one of 45056); a pixel's bank is
// offset / 65536 and its window offset offset % 65536.  The off-screen page
// is one linear block.
#pragma once

#include <cstdint>

enum display_mode { MODE_TEXT = 0, MODE_320X200 = 3, MODE_640X480 = 5 };

// Set-mode numbers (set_video_mode).
constexpr int VIDEO_MODE_13H = 8;
constexpr int VIDEO_VESA_101H = 37;

constexpr uint32_t BANK_SIZE = 0x10000;
constexpr int PAGE_SCREEN = 0;
constexpr int PAGE_OFFSCREEN = 1;
// The video-clip area that show_clip_area copies (640 x 480 rows).
constexpr int CLIP_AREA_FIRST_ROW = 103;
constexpr int CLIP_AREA_ROWS = 288;

// Screen metrics, set by graphics_mode.
extern int screen_mode;          // display_mode
extern int set_mode_number;      // VIDEO_MODE_13H or VIDEO_VESA_101H
extern int max_x, max_y;         // 319, 199 / 639, 479
extern int text_columns, text_rows;
extern int bytes_per_line;       // 320 / 640
extern uint32_t screen_bytes;    // 64000 / 307200

// Pages and banks.
extern uint8_t* offscreen_buffer;  // page 1 (MEM_GRAFX fixed block) or null
extern int offscreen_drawing;      // 1 while drawing goes to page 1
extern int active_bank;            // the selected 64 KB bank
extern uint16_t window_granules;   // granules per VESA window: the bank multiplier

// The palette the program means to show (256 x 6-bit RGB; the picture code
// keeps it, set_grey_ramp edits it), and the flag the picture code sets when
// it blacked the DAC out (every DAC load here clears it).
extern uint8_t screen_palette[768];
extern int palette_blacked;

// ---- modes ----------------------------------------------------------------------------

// Switches to mode 3 or 5 (same mode again: nothing); any other value ends
// the program with code 1 and "Error: graphics_mode( %d ) is invalid".
void graphics_mode(int mode);
// Back to BIOS text mode 3 when a graphics mode is set; screen_mode = 0.
void text_mode();
// 8: BIOS mode 13h; 37: VESA mode 101h (failure ends the program with code
// 17 and the VESA message on standard output); anything else: text mode 3.
void set_video_mode(int number);
// 1 when VESA mode `mode` was set and window_granules read, 0 on any status
// other than 004Fh.
int set_vesa_mode(int mode);

// ---- banks ----------------------------------------------------------------------------

// In 640 x 480 only: moves VESA windows A and B to `bank` (int 10h 4F05h,
// DX = bank * window_granules).  Does not change active_bank.
void set_vesa_bank(int bank);
// n >= 0 selects bank n; n < 0 selects the current bank again (after
// something else moved the window).  Always calls the BIOS.
void select_bank(int n);
// Selects bank n (n < 0: the next bank); nothing when n is already selected.
void step_bank(int n);
int current_bank();

// ---- addresses and spans ----------------------------------------------------------

// Address of pixel x,y in the current target (selects the pixel's bank in
// 640 x 480 on the screen).  Coordinates must lie on the page.
uint8_t* pixel_address(int x, int y);
// 1 when a span of n bytes from a screen address in 640 x 480 reaches the
// window end: *first = bytes up to the end, *second = n - *first.  Else 0.
int split_span(const uint8_t* address, int n, int* first, int* second);
// Copy n bytes from / to the current target at x,y, continuing on the next
// rows and across bank ends.  The span is cut to the page; bytes of a read
// that lie off the page read as 0.
void read_span(int x, int y, uint8_t* buffer, int n);
void write_span(int x, int y, const uint8_t* buffer, int n);
// Adds n to an address; on the screen in 640 x 480 an address that passes the
// window end wraps back by 65536, the next bank is selected and `bank` counts up.
void advance_pixel(uint8_t*& address, int& bank, int n);
// Game space (320 x 200) to the screen: x * 2 and y * 48 / 20 in 640 x 480.
int scale_x(int x);
int scale_y(int y);

// ---- page walking ----------------------------------------------------------------

// The first byte of a page: the window for page 0 (of the bank selected now),
// the off-screen block for page 1 (null when it does not exist).
uint8_t* page_start(int page);
// The page drawing goes to now (PAGE_SCREEN or PAGE_OFFSCREEN).
inline int target_page() { return offscreen_drawing ? PAGE_OFFSCREEN : PAGE_SCREEN; }

// Walks n bytes of `page` from byte `offset` (y * bytes_per_line + x), cut to
// the page, in pieces that each lie in one bank: fn(address, length, done),
// where `done` counts the bytes of the whole span before the piece (so a
// caller's buffer index).  Selects each bank once, in order; one call of fn
// off the screen or in 320 x 200.
template <class F>
void walk_page(int page, long offset, long n, F&& fn) {
    long done = 0;
    if (offset < 0) {
        done = -offset;
        n += offset;
        offset = 0;
    }
    if (n > long(screen_bytes) - offset) n = long(screen_bytes) - offset;
    if (n <= 0) return;
    uint8_t* base = page_start(page);
    if (!base) return;
    if (page != PAGE_SCREEN || screen_mode != MODE_640X480) {
        fn(base + offset, n, done);
        return;
    }
    while (n > 0) {
        step_bank(int(offset >> 16));
        long in = offset & 0xFFFF;
        long length = n < long(BANK_SIZE) - in ? n : long(BANK_SIZE) - in;
        fn(page_start(PAGE_SCREEN) + in, length, done);
        offset += length;
        done += length;
        n -= length;
    }
}

// ---- pages ------------------------------------------------------------------------------

// Allocates and zeroes the off-screen page if it does not exist; 0 when
// memory is short, else 1.
int alloc_offscreen();
// Drawing goes to the screen again; the page is freed.
void free_offscreen();
// Switches the target (only when the page exists); returns the previous setting.
int set_draw_offscreen(int on);
int drawing_offscreen();
// Fills page 0 (bank by bank) or page 1 with a colour; the target is kept.
void fill_page(int colour, int page);
void clear_screen();
// Copies the rectangle x1,y1..x2,y2 of `source_page` to x,y of
// `destination_page`, row by row (bottom up when the pages are the same and
// the move goes down), cut to both pages; the target is kept.
void move_screen_rect(int x1, int y1, int x2, int y2, int source_page, int x, int y, int destination_page);
// move_screen_rect with the cursor kept off the source rectangle.
void copy_screen_rect(int source_page, int x, int y, int width, int height, int destination_page, int x2, int y2);
// Copies the video-clip area from the start of the off-screen page to the
// screen (640 x 480: rows 103..390; 320 x 200: the first 38400 bytes).
void show_clip_area();
// The whole page from the off-screen page to the screen / back.
void show_offscreen();
void save_screen();
// fill_page with the cursor hidden.
void clear_page(int page, int colour);
// The clip rectangle of the drawing layer: the screen / a rectangle.
void reset_clip();
void set_clip_size(int x, int y, int width, int height);

// ---- palette hardware ----------------------------------------------------------------

// Waits for the end of the current retrace, the start of the next, and at
// least 10 ms of the millisecond clock since the call.
void wait_retrace();
// Loads entries first..last (first < 0 counts as 0, last > 255 as 255) from
// the triples, which point at the triple of entry `first` as given.  Waits
// for the retrace first, except at interrupt time (the palette-cycling tick),
// where the clock cannot advance.  Clears palette_blacked.
void set_palette_range(const uint8_t* triples, int first, int last);
void set_palette(const uint8_t* palette);
// Entries 0..15 of screen_palette become a grey ramp, 255 white; all loaded.
void set_grey_ramp();

// ---- the cursor ----------------------------------------------------------------------

// The software cursor installs these so that page copies keep it off the
// screen areas they write (hide over a rectangle / hide whole, then restore).
// Until it does, nothing is hidden.
struct cursor_fence {
    void (*hide_rect)(int x1, int y1, int x2, int y2);
    void (*hide)();
    void (*restore)();
};
void set_cursor_fence(const cursor_fence& fence);
