// Bitmaps: rectangles of 8-bit pixels in a moveable memory block; the blits
// that copy them to the screen or to another bitmap (copy, XOR, transparent),
// the capture of a screen rectangle, and the pump through which picture data
// is read from the open picture file in bounded chunks.
//
// Every blit and capture is cut to its source and its target, on all four
// sides: a rectangle partly or wholly off the screen or off a bitmap writes
// only what lies on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "system/base/memmgr.h"

struct bitmap {
    mem_handle pixels;   // width x height bytes, row-major, MEM_PIC; null: holds nothing
    int16_t width;
    uint16_t height;
};

enum blit_mode {
    BLIT_COPY = 0,         // pixels replace the target
    BLIT_XOR = 3,          // pixels are XORed into the target (twice restores it)
    BLIT_TRANSPARENT = 4,  // pixels of TRANSPARENT_COLOUR are skipped
};
constexpr uint8_t TRANSPARENT_COLOUR = 254;

constexpr int BITMAP_OK = 0;
constexpr int BITMAP_NO_MEMORY = -26;
constexpr int BITMAP_NULL = -28;

constexpr uint32_t TRANSFER_BUFFER_SIZE = 8192;

// Allocates width x height bytes and attaches them; -26 (bitmap unchanged).
int alloc_bitmap(bitmap* b, int width, int height);
// Stores the handle and size and types the block MEM_PIC.
void attach_bitmap(bitmap* b, mem_handle handle, int width, int height);
int free_bitmap(bitmap* b);                 // 0 or -28
int fill_bitmap(bitmap* b, int colour);     // 0 or -28

// Screen rectangle x1,y1..x2,y2 (current target) into the bitmap at bx, by.
void screen_to_bitmap(int x1, int y1, int x2, int y2, bitmap* b, int bx, int by);
// The bitmap rectangle from sx, sy to the screen rectangle x,y..x2,y2 in `mode`.
void bitmap_to_screen(const bitmap* b, int sx, int sy, int x, int y, int x2, int y2, int mode);
// Source rectangle sx,sy..sx2,sy2 to the target at tx, ty in `mode`.
void bitmap_to_bitmap(const bitmap* source, int sx, int sy, int sx2, int sy2, bitmap* target, int tx, int ty,
                      int mode);

// Row helpers.
void xor_fill(uint8_t* address, uint8_t value, size_t n);
void xor_copy(uint8_t* target, const uint8_t* source, size_t n);
void copy_transparent(uint8_t* target, const uint8_t* source, size_t n, uint8_t key);

// ---- picture data transfer ----------------------------------------------------------

// The data file the pump reads picture data from (the picture code sets it
// when it opens a picture file; 0 = none).
void set_pic_data_file(int file);
// Reads n bytes of the picture file into memory at `address` through the
// pump: 0 when all arrived, 1 when the file ended first (the destination then
// holds what arrived).  The caller bounds n by the destination's size.
int read_pic_data(uint8_t* address, uint32_t n);

// The counted pump: moves the count set up by its caller in requests of at
// most TRANSFER_BUFFER_SIZE bytes: read(request, buffer) -> bytes got, then
// write(got, buffer), until a read comes up short or nothing is left.
// Returns 1 when bytes remain, else 0.
using pump_write = void (*)(uint32_t n, const uint8_t* buffer);
using pump_read = uint32_t (*)(uint32_t n, uint8_t* buffer);
int pump_counted(uint8_t* buffer, pump_write write, pump_read read);
// Sets the count that pump_counted moves next.
void set_pump_count(uint32_t n);

// The pump without a count: requests of PUMP_STREAM_REQUEST bytes, cut to the
// `size` of the caller's buffer, until a read returns fewer than asked.
constexpr uint32_t PUMP_STREAM_REQUEST = 32768;
void pump_stream(uint8_t* buffer, uint32_t size, pump_write write, pump_read read);

// Screen transfers: n bytes of the picture file written row by row into a
// rectangle `width` pixels wide from x, y on the current target (XORed into
// it when `xor_mode` is nonzero), continuing across chunks and bank ends.
// Bytes that fall off the page are read and dropped.  0 when all n bytes
// arrived, 1 when the file ended first.
int stream_pic_to_screen(int x, int y, int width, uint32_t n, int xor_mode);
