// The FLIC player (see flic.h).
//
// Frames are decoded from one temporary block per frame.  The decoders read
// through a small cursor that knows the end of its chunk, so no count from the
// file can make them read past the data; every pixel they write goes through
// the clipped store primitives.
#include "system/anim/flic.h"

#include <algorithm>
#include <cstring>

#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/base/memmgr.h"

namespace {

// The picture being decoded: its own size and where it lies in the store.
struct picture {
    flic_screen* store;
    int width, height;
    int x, y;   // offset in the store
};

// COLOR_256 and COLOR_64: packets of (entries to skip, entry count (0 = 256),
// RGB triples).  Entries past 255 are read and dropped.
bool decode_palette(const picture& pic, le_reader c, int shift) {
    int packets;
    if (!c.u16(packets)) return false;
    int index = 0;
    for (int i = 0; i < packets; ++i) {
        int skip, count;
        if (!c.u8(skip) || !c.u8(count)) return false;
        if (count == 0) count = 256;
        const uint8_t* rgb;
        if (!(rgb = c.bytes(uint32_t(count) * 3))) return false;
        index += skip;
        for (int k = 0; k < count; ++k, ++index) {
            if (index > 255) continue;
            for (int j = 0; j < 3; ++j) pic.store->palette[index * 3 + j] = uint8_t((rgb[k * 3 + j] >> shift) & 0x3F);
        }
    }
    return true;
}

// BYTE_RUN: for every row a packet count (ignored), then signed counts until
// the row is full: negative = copy that many literal bytes, positive = repeat
// the next byte.
bool decode_byte_run(const picture& pic, le_reader c) {
    for (int row = 0; row < pic.height; ++row) {
        int ignored;
        if (!c.u8(ignored)) return false;
        int y = pic.y + row;
        for (int x = 0; x < pic.width;) {
            int n;
            if (!c.s8(n)) return false;
            if (n < 0) {
                const uint8_t* bytes;
                if (!(bytes = c.bytes(uint32_t(-n)))) return false;
                flic_copy_run(pic.store, pic.x + x, y, bytes, -n);
                x += -n;
            } else {
                int colour;
                if (!c.u8(colour)) return false;
                flic_fill_run(pic.store, pic.x + x, y, uint8_t(colour), n);
                x += n;
            }
        }
    }
    return true;
}

// DELTA_FLI: first row, row count; per row a packet count, per packet a
// column skip and a signed size: positive = copy, negative = repeat a byte.
bool decode_delta_fli(const picture& pic, le_reader c) {
    int first, rows;
    if (!c.u16(first) || !c.u16(rows)) return false;
    for (int row = 0; row < rows; ++row) {
        int packets;
        if (!c.u8(packets)) return false;
        int y = pic.y + first + row;
        int x = 0;
        for (int i = 0; i < packets; ++i) {
            int skip, n;
            if (!c.u8(skip) || !c.s8(n)) return false;
            x += skip;
            if (n > 0) {
                const uint8_t* bytes;
                if (!(bytes = c.bytes(uint32_t(n)))) return false;
                flic_copy_run(pic.store, pic.x + x, y, bytes, n);
                x += n;
            } else if (n < 0) {
                int colour;
                if (!c.u8(colour)) return false;
                flic_fill_run(pic.store, pic.x + x, y, uint8_t(colour), -n);
                x += -n;
            }
        }
    }
    return true;
}

// DELTA_FLC: the number of coded rows; per row words until a packet count:
// 11xxxxxx xxxxxxxx (negative) skips -word rows, 10xxxxxx puts its low byte
// into the row's last pixel, 00xxxxxx is the packet count.  Per packet a
// column skip and a signed count of pixel pairs: positive = copy, negative =
// repeat one pair.
bool decode_delta_flc(const picture& pic, le_reader c) {
    int lines;
    if (!c.u16(lines)) return false;
    // 64-bit, so that a long stream of skip words cannot overflow the row.
    int64_t row = 0;
    while (lines > 0) {
        int word;
        if (!c.u16(word)) return false;
        switch (word & 0xC000) {
        case 0xC000:
            row += -int16_t(word);
            continue;
        case 0x8000:
            if (row < pic.height)
                flic_put_pixel(pic.store, pic.x + pic.width - 1, pic.y + int(row), uint8_t(word & 0xFF));
            continue;
        case 0x4000:
            return false;   // undefined in the format
        default:
            break;
        }
        int y = row < FLIC_MAX_SIDE ? pic.y + int(row) : -1;
        int x = 0;
        for (int i = 0; i < word; ++i) {
            int skip, n;
            if (!c.u8(skip) || !c.s8(n)) return false;
            x += skip;
            if (n > 0) {
                const uint8_t* bytes;
                if (!(bytes = c.bytes(uint32_t(n) * 2))) return false;
                flic_copy_run(pic.store, pic.x + x, y, bytes, n * 2);
                x += n * 2;
            } else if (n < 0) {
                const uint8_t* pair;
                if (!(pair = c.bytes(2))) return false;
                flic_fill_words(pic.store, pic.x + x, y, pair[0], pair[1], -n);
                x += -n * 2;
            }
        }
        ++row;
        --lines;
    }
    return true;
}

bool decode_black(const picture& pic) {
    for (int row = 0; row < pic.height; ++row) flic_fill_run(pic.store, pic.x, pic.y + row, 0, pic.width);
    return true;
}

bool decode_copy(const picture& pic, le_reader c) {
    const uint8_t* bytes;
    if (!(bytes = c.bytes(uint32_t(pic.width) * uint32_t(pic.height)))) return false;
    for (int row = 0; row < pic.height; ++row)
        flic_copy_run(pic.store, pic.x, pic.y + row, bytes + size_t(row) * size_t(pic.width), pic.width);
    return true;
}

bool read_exact(int file, void* buffer, size_t n) { return file_read(file, buffer, n) == n; }

// The header fields, little-endian, in their published places.
void parse_header(const uint8_t (&b)[FLIC_HEADER_SIZE], flic_header* h) {
    le_reader r(b, sizeof b);
    h->size = r.u32();
    h->magic = r.u16();
    h->frames = r.u16();
    h->width = r.u16();
    h->height = r.u16();
    h->depth = r.u16();
    h->flags = r.u16();
    h->speed = r.u32();
    h->reserved1 = r.u16();
    h->created = r.u32();
    h->creator = r.u32();
    h->updated = r.u32();
    h->updater = r.u32();
    h->aspect_dx = r.u16();
    h->aspect_dy = r.u16();
    std::memcpy(h->reserved2, r.bytes(sizeof h->reserved2), sizeof h->reserved2);
    h->oframe1 = r.u32();
    h->oframe2 = r.u32();
    std::memcpy(h->reserved3, r.bytes(sizeof h->reserved3), sizeof h->reserved3);
}

}  // namespace

// ---- error texts ----

const char* flic_error_text(flic_error code) {
    if (code >= 0) return "Success";
    switch (code) {
    case FLIC_UNSPECIFIED: return "Unspecified error";
    case FLIC_NO_MEMORY: return "Not enough memory";
    case FLIC_NOT_FLIC: return "Not a flic file";
    case FLIC_BAD_FRAME: return "Bad frame in flic";
    case FLIC_OPEN_FAILED:
    case FLIC_READ_FAILED: return rt_strerror();
    case FLIC_NO_DISPLAY: return "Couldn't open display";
    case FLIC_NO_KEYBOARD: return "Couldn't open keyboard";
    case FLIC_USER_ABORT: return "User canceled action";
    default: return "Unknown error";
    }
}

// ---- the frame store ----

flic_error flic_screen_open(int width, int height, flic_screen* store) {
    std::memset(store, 0, sizeof *store);
    if (width < 1 || height < 1 || width > FLIC_MAX_SIDE || height > FLIC_MAX_SIDE) return FLIC_NO_DISPLAY;
    uint64_t size = uint64_t(width) * uint64_t(height);
    if (size > 0x7FFFFFFF) return FLIC_NO_DISPLAY;
    auto* pixels = static_cast<uint8_t*>(alloc_fixed(uint32_t(size)));
    if (!pixels) return FLIC_NO_DISPLAY;
    set_block_type(pixels, MEM_GRAFX);
    std::memset(pixels, 0, size_t(size));
    store->is_open = 1;
    store->size = int32_t(size);
    store->width = int16_t(width);
    store->height = int16_t(height);
    store->pixels = pixels;
    return 0;
}

void flic_screen_close(flic_screen* store) {
    if (store->pixels) mem_free(store->pixels);
    std::memset(store, 0, sizeof *store);
}

int flic_clip_run(const flic_screen* store, int* x, int y, int n, int* cut) {
    *cut = 0;
    if (n <= 0 || y < 0 || y >= store->height || !store->pixels) return 0;
    if (*x >= store->width) return 0;
    if (*x < 0) {
        // A run that ends left of the store (or at its edge) is dropped.
        if (n <= -*x) return 0;
        *cut = -*x;
        n -= *cut;
        *x = 0;
    }
    return std::min(n, store->width - *x);
}

void flic_put_pixel(flic_screen* store, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= store->width || y >= store->height || !store->pixels) return;
    store->pixels[size_t(y) * size_t(store->width) + size_t(x)] = colour;
}

void flic_copy_run(flic_screen* store, int x, int y, const uint8_t* source, int n) {
    int cut;
    int visible = flic_clip_run(store, &x, y, n, &cut);
    if (visible > 0) std::memcpy(store->pixels + size_t(y) * size_t(store->width) + size_t(x), source + cut, size_t(visible));
}

void flic_fill_run(flic_screen* store, int x, int y, uint8_t colour, int n) {
    int cut;
    int visible = flic_clip_run(store, &x, y, n, &cut);
    if (visible > 0) std::memset(store->pixels + size_t(y) * size_t(store->width) + size_t(x), colour, size_t(visible));
}

void flic_fill_words(flic_screen* store, int x, int y, uint8_t first, uint8_t second, int pairs) {
    if (pairs <= 0 || pairs > 0x3FFFFFFF) return;
    int cut;
    int visible = flic_clip_run(store, &x, y, pairs * 2, &cut);
    if (visible <= 0) return;
    uint8_t* out = store->pixels + size_t(y) * size_t(store->width) + size_t(x);
    // The pair keeps its phase when the run's left end was cut off.
    uint8_t a = (cut & 1) ? second : first;
    uint8_t b = (cut & 1) ? first : second;
    int i = 0;
    for (; i + 1 < visible; i += 2) {
        out[i] = a;
        out[i + 1] = b;
    }
    if (i < visible) out[i] = a;
}

// ---- frames ----

flic_error flic_decode_frame(flic_reader* reader, const uint8_t* data, uint32_t size, int chunks) {
    const flic_header& h = reader->header;
    picture pic{&reader->screen, h.width, h.height, reader->x_offset, reader->y_offset};
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    for (int i = 0; i < chunks; ++i) {
        if (end - p < FLIC_CHUNK_HEADER_SIZE) return FLIC_BAD_FRAME;
        le_reader chunk(p, FLIC_CHUNK_HEADER_SIZE);
        uint32_t chunk_size = chunk.u32();
        uint16_t type = chunk.u16();
        if (chunk_size < uint32_t(FLIC_CHUNK_HEADER_SIZE) || chunk_size > uint32_t(end - p)) return FLIC_BAD_FRAME;
        le_reader c(p + FLIC_CHUNK_HEADER_SIZE, chunk_size - FLIC_CHUNK_HEADER_SIZE);
        bool ok = true;
        switch (type) {
        case FLIC_COLOR_256: ok = decode_palette(pic, c, 2); break;
        case FLIC_COLOR_64: ok = decode_palette(pic, c, 0); break;
        case FLIC_DELTA_FLC: ok = decode_delta_flc(pic, c); break;
        case FLIC_DELTA_FLI: ok = decode_delta_fli(pic, c); break;
        case FLIC_BLACK: ok = decode_black(pic); break;
        case FLIC_BYTE_RUN: ok = decode_byte_run(pic, c); break;
        case FLIC_COPY: ok = decode_copy(pic, c); break;
        default: break;   // postage stamps and anything newer: skipped
        }
        if (!ok) return FLIC_BAD_FRAME;
        p += chunk_size;
    }
    return 0;
}

flic_error flic_open(flic_reader* reader, const char* name) {
    std::memset(reader, 0, sizeof *reader);
    size_t length = std::strlen(name);
    if (length >= sizeof reader->name) return FLIC_OPEN_FAILED;
    std::memcpy(reader->name, name, length + 1);

    int file = file_open(name, "rb");
    if (!file) return FLIC_OPEN_FAILED;
    uint8_t bytes[FLIC_HEADER_SIZE];
    if (!read_exact(file, bytes, sizeof bytes)) {
        file_close(file);
        return FLIC_READ_FAILED;
    }
    flic_header& h = reader->header;
    parse_header(bytes, &h);

    int store_width, store_height;
    if (h.magic == FLI_MAGIC) {
        h.speed = uint32_t(std::min<uint64_t>(uint64_t(h.speed) * 1000 / 70, UINT32_MAX));
        h.oframe1 = FLIC_HEADER_SIZE;
        store_width = 320;
        store_height = 200;
        // Every FLI is 320 x 200; an empty size field means just that.
        if (h.width == 0 || h.height == 0) {
            h.width = 320;
            h.height = 200;
        }
    } else if (h.magic == FLC_MAGIC) {
        store_width = h.width;
        store_height = h.height;
    } else {
        file_close(file);
        return FLIC_NOT_FLIC;
    }
    if (h.width == 0 || h.height == 0 || h.width > FLIC_MAX_SIDE || h.height > FLIC_MAX_SIDE) {
        file_close(file);
        return FLIC_NOT_FLIC;
    }
    if (flic_screen_open(store_width, store_height, &reader->screen) != 0) {
        file_close(file);
        return FLIC_NO_DISPLAY;
    }
    if (h.oframe2 == 0) {
        // The second frame follows the first; its size says where.
        uint8_t size[4];
        if (file_seek(file, long(h.oframe1), 0) == 0 && read_exact(file, size, 4)) h.oframe2 = h.oframe1 + le_reader(size, sizeof size).u32();
    }
    if (file_seek(file, long(h.oframe1), 0) != 0) {
        flic_screen_close(&reader->screen);
        file_close(file);
        return FLIC_READ_FAILED;
    }
    reader->file = file;
    return 0;
}

void flic_close(flic_reader* reader) {
    if (!reader->file) return;
    file_close(reader->file);
    flic_screen_close(&reader->screen);
    std::memset(reader, 0, sizeof *reader);
}

flic_error flic_next_frame(flic_reader* reader) {
    uint8_t head[FLIC_FRAME_HEADER_SIZE];
    if (!reader->file || !read_exact(reader->file, head, sizeof head)) return FLIC_READ_FAILED;
    le_reader frame(head, sizeof head);
    uint32_t size = frame.u32();
    if (frame.u16() != FLIC_FRAME_MAGIC) return FLIC_BAD_FRAME;
    int chunks = frame.u16();
    if (size <= uint32_t(FLIC_FRAME_HEADER_SIZE)) return 0;
    uint32_t data_size = size - FLIC_FRAME_HEADER_SIZE;
    // A frame that claims more than the file holds is a short read; found
    // before the allocation, so that a wrong size cannot make the memory
    // manager purge every cache for a block that would never be filled.
    long at = file_tell(reader->file), length = file_length(reader->file);
    if (at < 0 || length < at || uint64_t(data_size) > uint64_t(length - at)) return FLIC_READ_FAILED;
    auto* data = static_cast<uint8_t*>(alloc_fixed(data_size));
    if (!data) return FLIC_NO_MEMORY;
    flic_error result = read_exact(reader->file, data, data_size)
                            ? flic_decode_frame(reader, data, data_size, chunks)
                            : FLIC_READ_FAILED;
    mem_free(data);
    return result;
}
