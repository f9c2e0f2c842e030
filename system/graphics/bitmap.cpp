// Bitmaps, blits, screen captures and the picture-data pump.
//
// A blit fetches the bitmap's address from its handle once at the start:
// nothing here allocates, so the block cannot move meanwhile.  Rows are
// written with whole-row operations, split where a row crosses a bank end.
#include "system/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "system/base/files.h"
#include "system/graphics/video.h"

namespace {

alignas(64) uint8_t transfer_buffer[TRANSFER_BUFFER_SIZE];
uint32_t transfer_count = 0;     // bytes still to move
uint8_t* transfer_target = nullptr;
int pic_data_file = 0;

// The screen transfer: the rectangle's left edge and width, the row being
// written and the column within it.
int stream_x = 0, stream_y = 0, stream_width = 0, stream_column = 0;
bool stream_xor = false;

bool valid_mode(int mode) { return mode == BLIT_COPY || mode == BLIT_XOR || mode == BLIT_TRANSPARENT; }

void blit_row(uint8_t* target, const uint8_t* source, size_t n, int mode) {
    if (mode == BLIT_COPY) std::memmove(target, source, n);
    else if (mode == BLIT_XOR) xor_copy(target, source, n);
    else copy_transparent(target, source, n, TRANSPARENT_COLOUR);
}

// Cuts a copy of `length` units from source position s to target position t
// so that it starts at 0 or later on both sides.
void cut_start(int& s, int& t, int& length) {
    if (s < 0) {
        t -= s;
        length += s;
        s = 0;
    }
    if (t < 0) {
        s -= t;
        length += t;
        t = 0;
    }
}

uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

void store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

void append_to_target(uint32_t n, const uint8_t* buffer) {
    std::memcpy(transfer_target, buffer, n);
    transfer_target += n;
}

uint32_t read_from_pic_file(uint32_t n, uint8_t* buffer) {
    return pic_data_file ? uint32_t(read_data(pic_data_file, buffer, n)) : 0;
}

// Writes a chunk into the rectangle of the screen transfer, row piece by row
// piece; each piece is cut to the page's columns and rows, so a rectangle
// that reaches past an edge never wraps onto the next row or leaves the page.
void write_to_screen(uint32_t n, const uint8_t* buffer) {
    uint32_t done = 0;
    while (done < n && stream_width > 0) {
        uint32_t run = std::min<uint32_t>(n - done, uint32_t(stream_width - stream_column));
        long from = long(stream_x) + stream_column, to = from + long(run) - 1;
        long a = std::max(from, 0L), b = std::min(to, long(max_x));
        if (a <= b && stream_y >= 0 && stream_y <= max_y) {
            const uint8_t* source = buffer + done + (a - from);
            walk_page(target_page(), long(stream_y) * bytes_per_line + a, b - a + 1,
                      [&](uint8_t* p, long length, long at) {
                          if (stream_xor) xor_copy(p, source + at, size_t(length));
                          else std::memcpy(p, source + at, size_t(length));
                      });
        }
        done += run;
        stream_column += int(run);
        if (stream_column == stream_width) {
            stream_column = 0;
            ++stream_y;
        }
    }
}

}  // namespace

int alloc_bitmap(bitmap* b, int width, int height) {
    if (width < 0 || width > INT16_MAX || height < 0 || height > UINT16_MAX) return BITMAP_NO_MEMORY;
    mem_handle h = alloc_handle(uint32_t(width) * uint32_t(height));
    if (!h) return BITMAP_NO_MEMORY;
    attach_bitmap(b, h, width, height);
    return BITMAP_OK;
}

void attach_bitmap(bitmap* b, mem_handle handle, int width, int height) {
    b->pixels = handle;
    b->width = int16_t(width);
    b->height = uint16_t(height);
    if (handle) set_handle_type(handle, MEM_PIC);
}

int free_bitmap(bitmap* b) {
    if (!b || !b->pixels) return BITMAP_NULL;
    free_handle(b->pixels);
    b->pixels = nullptr;
    return BITMAP_OK;
}

int fill_bitmap(bitmap* b, int colour) {
    if (!b || !b->pixels) return BITMAP_NULL;
    uint8_t* p = static_cast<uint8_t*>(handle_ptr(b->pixels));
    if (p && b->width > 0) std::memset(p, colour, size_t(b->width) * b->height);
    return BITMAP_OK;
}

void screen_to_bitmap(int x1, int y1, int x2, int y2, bitmap* b, int bx, int by) {
    if (!b || !b->pixels || b->width <= 0) return;
    int width = x2 - x1 + 1, height = y2 - y1 + 1;
    // Cut to the bitmap (the target); what lies off the screen reads as 0.
    if (bx < 0) {
        x1 -= bx;
        width += bx;
        bx = 0;
    }
    if (by < 0) {
        y1 -= by;
        height += by;
        by = 0;
    }
    width = std::min(width, b->width - bx);
    height = std::min(height, int(b->height) - by);
    if (width <= 0 || height <= 0) return;
    uint8_t* pixels = static_cast<uint8_t*>(handle_ptr(b->pixels));
    int on_x1 = std::max(x1, 0), on_x2 = std::min(x1 + width - 1, max_x);
    for (int row = 0; row < height; ++row) {
        uint8_t* out = pixels + size_t(by + row) * size_t(b->width) + bx;
        int y = y1 + row;
        if (y < 0 || y > max_y || on_x1 > on_x2) {
            std::memset(out, 0, size_t(width));
            continue;
        }
        if (on_x1 != x1 || on_x2 != x1 + width - 1) std::memset(out, 0, size_t(width));
        read_span(on_x1, y, out + (on_x1 - x1), on_x2 - on_x1 + 1);
    }
}

void bitmap_to_screen(const bitmap* b, int sx, int sy, int x, int y, int x2, int y2, int mode) {
    if (!b || !b->pixels || b->width <= 0 || !valid_mode(mode)) return;
    int width = x2 - x + 1, height = y2 - y + 1;
    // Cut at the left and top of the screen and of the bitmap, then at the
    // right and bottom of both.
    cut_start(sx, x, width);
    cut_start(sy, y, height);
    width = std::min({width, b->width - sx, max_x + 1 - x});
    height = std::min({height, int(b->height) - sy, max_y + 1 - y});
    if (width <= 0 || height <= 0) return;
    const uint8_t* source = static_cast<const uint8_t*>(handle_ptr(b->pixels)) + size_t(sy) * size_t(b->width) + sx;
    int page = target_page();
    for (int row = 0; row < height; ++row, source += b->width) {
        walk_page(page, long(y + row) * bytes_per_line + x, width,
                  [&](uint8_t* p, long n, long done) { blit_row(p, source + done, size_t(n), mode); });
    }
}

void bitmap_to_bitmap(const bitmap* source, int sx, int sy, int sx2, int sy2, bitmap* target, int tx, int ty,
                      int mode) {
    if (!source || !target || !source->pixels || !target->pixels || !valid_mode(mode)) return;
    int width = sx2 - sx + 1, height = sy2 - sy + 1;
    cut_start(sx, tx, width);
    cut_start(sy, ty, height);
    width = std::min({width, source->width - sx, target->width - tx});
    height = std::min({height, int(source->height) - sy, int(target->height) - ty});
    if (width <= 0 || height <= 0) return;
    const uint8_t* s = static_cast<const uint8_t*>(handle_ptr(source->pixels));
    uint8_t* t = static_cast<uint8_t*>(handle_ptr(target->pixels));
    for (int row = 0; row < height; ++row) {
        blit_row(t + size_t(ty + row) * size_t(target->width) + tx,
                 s + size_t(sy + row) * size_t(source->width) + sx, size_t(width), mode);
    }
}

void xor_fill(uint8_t* address, uint8_t value, size_t n) {
    for (size_t i = 0; i < n; ++i) address[i] ^= value;
}

void xor_copy(uint8_t* target, const uint8_t* source, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) store64(target + i, load64(target + i) ^ load64(source + i));
    for (; i < n; ++i) target[i] ^= source[i];
}

namespace {

// The pixels of whole vectors of V: a byte mask of the pixels equal to the
// key selects between target and source (the compiler's portable vectors).
// Returns how many pixels it copied.
template <class V>
[[gnu::always_inline]] inline size_t copy_transparent_vectors(uint8_t* target, const uint8_t* source, size_t n,
                                                              uint8_t key) {
    constexpr size_t width = sizeof(V);
    V keys;
    for (size_t k = 0; k < width; ++k) keys[k] = key;
    size_t i = 0;
    for (; i + width <= n; i += width) {
        V s, t;
        std::memcpy(&s, source + i, width);
        std::memcpy(&t, target + i, width);
        V skip = (V)(s == keys);
        t = (s & ~skip) | (t & skip);
        std::memcpy(target + i, &t, width);
    }
    return i;
}

using v16 = uint8_t __attribute__((vector_size(16)));

#if defined(__x86_64__)
// Thirty-two pixels at a time on processors with 256-bit integer vectors.
using v32 = uint8_t __attribute__((vector_size(32)));
__attribute__((target("avx2"))) size_t copy_transparent_wide(uint8_t* target, const uint8_t* source, size_t n,
                                                              uint8_t key) {
    return copy_transparent_vectors<v32>(target, source, n, key);
}

const bool wide_vectors = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void copy_transparent(uint8_t* target, const uint8_t* source, size_t n, uint8_t key) {
    size_t i = 0;
#if defined(__x86_64__)
    if (wide_vectors) i = copy_transparent_wide(target, source, n, key);
#endif
    i += copy_transparent_vectors<v16>(target + i, source + i, n - i, key);
    for (; i < n; ++i)
        if (source[i] != key) target[i] = source[i];
}

// ---- picture data transfer ----

void set_pic_data_file(int file) { pic_data_file = file; }

void set_pump_count(uint32_t n) { transfer_count = n; }

int pump_counted(uint8_t* buffer, pump_write write, pump_read read) {
    for (;;) {
        uint32_t request = std::min(transfer_count, TRANSFER_BUFFER_SIZE);
        uint32_t got = std::min(read(request, buffer), request);
        transfer_count -= got;
        write(got, buffer);
        if (got != request || transfer_count == 0) break;
    }
    return transfer_count ? 1 : 0;
}

int read_pic_data(uint8_t* address, uint32_t n) {
    transfer_target = address;
    set_pump_count(n);
    return pump_counted(transfer_buffer, append_to_target, read_from_pic_file);
}

void pump_stream(uint8_t* buffer, uint32_t size, pump_write write, pump_read read) {
    // The requests are cut to the buffer: a 32 KB request into the 8 KB
    // transfer buffer would run past its end.
    uint32_t request = std::min(size, PUMP_STREAM_REQUEST);
    if (!request) return;
    for (;;) {
        uint32_t got = std::min(read(request, buffer), request);
        write(got, buffer);
        if (got != request) break;
    }
}

int stream_pic_to_screen(int x, int y, int width, uint32_t n, int xor_mode) {
    stream_x = x;
    stream_y = y;
    stream_width = std::max(width, 0);
    stream_column = 0;
    stream_xor = xor_mode != 0;
    set_pump_count(n);
    return pump_counted(transfer_buffer, write_to_screen, read_from_pic_file);
}
