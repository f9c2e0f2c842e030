// Picture files, image records, the palette, the drawing origin, picture
// sequences and the background picture.  See system/picture.h.
//
// A PIC file's directory is trusted no further than its file: when a
// directory is read, every entry is measured against the file's length once,
// and an entry whose items or palette would lie outside the file, whose
// offsets run backwards, or whose size cannot be held is marked bad and from
// then on reads as a missing picture.  Pixel data is read only up to the
// bitmap's size, and every draw is cut to the screen here, so a picture file
// can never make the program write outside a bitmap or the screen.
#include "system/graphics/picture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/base/memmgr.h"
#include "system/graphics/palcycle.h"
#include "system/graphics/video.h"

// The directory cache: pic_dirs, pic_sizes, pic_cache_files and pic_cache_ages share one slot
// index, and a file number of -1 marks a slot as empty. current_pic_dir and current_pic_sizes
// point into these arrays, so refilling a slot changes what they show.
pic_entry pic_dirs[PIC_CACHE_SLOTS][PIC_DIR_ENTRIES];
int32_t pic_sizes[PIC_CACHE_SLOTS][PIC_DIR_ENTRIES];
int pic_cache_files[PIC_CACHE_SLOTS] = {-1, -1, -1, -1};
int pic_cache_ages[PIC_CACHE_SLOTS];

int pic_file = 0;
int pic_file_number = -1;
pic_entry* current_pic_dir = nullptr;
int32_t* current_pic_sizes = nullptr;

// A copy of the entry seek_picture last looked up, so it outlives a change of directory or a
// closed file. When the file cannot be opened it is left as it was, so read it only after a
// successful seek.
pic_entry current_pic_entry;
int pic_item_x = 0, pic_item_y = 0;
int pic_missing = 0;
int pic_stop_at_palette = 0;
int pic_info_only = 0;

// Set when screen_palette holds colours that have not been shown yet; apply_palette shows them and
// clears it. Loading a picture therefore changes screen_palette at once but the display only
// later.
int palette_pending = 0;
uint8_t background_colours[48];
uint8_t icon_colours[144];

int origin_x = 0, origin_y = 0;
int saved_origin_x = 0, saved_origin_y = 0;

// The number is what makes a background exist; the image is a reloadable copy of it. The pixels
// may be absent at any time between calls, and restore_background loads them again from the
// number.
int background_number = -1;
image_record background_image;
int background_type = 0;

namespace {

window_corner_fn window_corner = nullptr;
void (*slide_wait_hook)() = nullptr;
int (*random_source)() = nullptr;
uint32_t random_state = 1;

// The run-time generator's classic form, used until the program's own
// generator is installed with set_picture_random.
int builtin_random() {
    // Unsigned arithmetic wraps, and bits 16 to 30 of the new state form the result, so it lies in
    // 0..32767. From the starting state 1 the first state is 1103527590 and the first result
    // 16838.
    random_state = random_state * 1103515245u + 12345u;
    return int((random_state >> 16) & 0x7FFF);
}

int pic_random() { return random_source ? random_source() : builtin_random(); }

bool oversized(uint32_t width, uint32_t height) {
    // The side tests come first, so the product is formed only for sides already within
    // PIC_MAX_SIDE.
    return width > PIC_MAX_SIDE || height > PIC_MAX_SIDE || width * height > PIC_MAX_PIXELS;
}

// Reads the directory of the open file into cache slot `slot` and derives
// each entry's data size: the next entry's offset (for entry 255 or an entry
// followed by a zero offset: the file length) minus the entry's offset, its
// items and its palette.  Entries after the first zero offset get size 0.
// An entry that does not fit the file is marked PIC_BAD_ENTRY.
bool read_directory(int slot, int file) {
    uint8_t raw[PIC_DIR_BYTES];
    if (data_file_seek(file, 0) != 0 || read_data(file, raw, sizeof raw) != sizeof raw) return false;
    long length = data_file_length(file);
    if (length < PIC_DIR_BYTES) return false;
    pic_entry* dir = pic_dirs[slot];
    le_reader r(raw, sizeof raw);
    for (int k = 0; k < PIC_DIR_ENTRIES; ++k) {
        r.seek(size_t(k) * PIC_ENTRY_BYTES);
        dir[k].offset = r.u32();
        dir[k].item_count = r.u8();
        dir[k].flags = r.u8();
        dir[k].width = r.u16();
        dir[k].height = r.u16();
        dir[k].delay = r.u8();
        dir[k].random_delay = r.u8();
    }
    // A second pass is needed because an entry's size depends on the offset of the entry after it,
    // which must already be decoded.
    bool after_zero = false;
    for (int k = 0; k < PIC_DIR_ENTRIES; ++k) {
        const pic_entry& e = dir[k];
        int32_t& size = pic_sizes[slot][k];
        if (e.offset == 0) {
            after_zero = true;
            size = 0;
            continue;
        }
        // The first byte of pixel data: the item table takes 4 bytes an item and the optional
        // palette follows it. An entry at offset 5000 with 2 items and no palette has its pixels
        // from 5008; if the next entry starts at 9000 the size is 3992, and if it starts at 5004
        // the entry is bad. 64-bit sums keep a huge offset from wrapping past the checks.
        int64_t start = int64_t(e.offset) + 4 * int64_t(e.item_count) + ((e.flags & PIC_PALETTE) ? PIC_PALETTE_BYTES : 0);
        if (e.offset < uint32_t(PIC_DIR_BYTES) || start > length || oversized(e.width, e.height)) {
            size = PIC_BAD_ENTRY;
            continue;
        }
        if (after_zero) {
            size = 0;
            continue;
        }
        // The test for the last index stands first, so dir[k + 1] is never read past the end of
        // the directory. An end beyond the file is then pulled back to the file's length.
        int64_t end = (k == PIC_DIR_ENTRIES - 1 || dir[k + 1].offset == 0) ? length : int64_t(dir[k + 1].offset);
        end = std::min<int64_t>(end, length);
        size = end < start ? PIC_BAD_ENTRY : int32_t(end - start);
    }
    return true;
}

// Leaves no file open and no directory current. The cache slots keep their contents, so reopening
// the same file needs no second directory read. Unlike close_pic_file(1) it does not touch the
// screen mode.
void close_quietly() {
    if (pic_file) close_data_file(pic_file);
    pic_file = 0;
    pic_file_number = -1;
    current_pic_dir = nullptr;
    current_pic_sizes = nullptr;
    set_pic_data_file(0);
}

void quit_picture_file() { close_pic_file(1); }

// Opens PIC file `number` and makes its directory current (from the cache
// when a slot holds it).  A file that will not open, or whose directory
// cannot be read, counts as missing.
bool open_pic_file(int number) {
    close_quietly();
    int file = open_data_file(DATA_PIC, number);
    if (!file) {
        pic_missing = 1;
        return false;
    }
    set_quit_step(QUIT_PICTURE_FILE, quit_picture_file);
    // Every slot grows older with each file opened, and the slot used goes back to 0 below, so the
    // highest age marks the least recently used one. Slots not yet filled age too and are taken
    // first: after the first open the ages are 0, 1, 1, 1. The limit stops the counter from
    // overflowing.
    for (int& age : pic_cache_ages)
        if (age < 0x7FFFFFFF) ++age;
    int slot = -1;
    for (int s = 0; s < PIC_CACHE_SLOTS; ++s)
        if (pic_cache_files[s] == number) slot = s;
    if (slot < 0) {
        slot = 0;
        for (int s = 1; s < PIC_CACHE_SLOTS; ++s)
            if (pic_cache_ages[s] > pic_cache_ages[slot]) slot = s;
        // The slot is disowned before it is overwritten and gets its number only after a complete
        // read. Otherwise a failed read would leave half a directory that a later open would take
        // for the old file's.
        pic_cache_files[slot] = -1;
        if (!read_directory(slot, file)) {
            close_data_file(file);
            pic_missing = 1;
            return false;
        }
        pic_cache_files[slot] = number;
    }
    pic_cache_ages[slot] = 0;
    pic_file = file;
    pic_file_number = number;
    current_pic_dir = pic_dirs[slot];
    current_pic_sizes = pic_sizes[slot];
    set_pic_data_file(file);
    return true;
}

// A damaged entry reads as a missing picture and the game goes on; the
// error stream names it, once per entry, so that a damaged file shows.
void report_damaged_entry(int file, int index) {
    static std::vector<bool> reported(PIC_DIR_ENTRIES * 256);
    // One flag per file and entry: entry 3 of file 2 is at 2 * PIC_DIR_ENTRIES + 3. The flags live
    // as long as the program, so closing and reopening a file does not repeat the message.
    size_t at = size_t(file) * PIC_DIR_ENTRIES + size_t(index);
    if (at >= reported.size() || reported[at]) return;
    reported[at] = true;
    con_err(std::string("tveil: entry ") + std::to_string(index) + " of the picture file " +
            data_file_name(DATA_PIC, file) + " is damaged; that picture is not shown\n");
}

bool valid(const image_record* r) { return r && r->magic == IMAGE_MAGIC; }

// The common test before pixels are touched. A loaded record may still have none: a timing-only
// frame has width and height 0, and drawing it does nothing.
bool has_pixels(const image_record* r) {
    return valid(r) && r->loaded && r->width > 0 && r->height > 0 && r->bits.pixels && handle_ptr(r->bits.pixels);
}

// Draws a record at origin + position, cut to the screen, with the cursor
// kept off the rectangle drawn.
void draw_record(image_record* r, int mode) {
    if (!has_pixels(r)) return;
    int x1 = origin_x + r->x, y1 = origin_y + r->y;
    int x2 = x1 + r->width - 1, y2 = y1 + r->height - 1;
    int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
    int cx2 = std::min(x2, max_x), cy2 = std::min(y2, max_y);
    if (cx1 > cx2 || cy1 > cy2) return;
    hide_cursor_rect(cx1, cy1, cx2, cy2);
    // The source start is the amount cut off at the left and top. A record whose left edge falls
    // at -10 is drawn from its column 10 at screen column 0.
    bitmap_to_screen(&r->bits, cx1 - x1, cy1 - y1, cx1, cy1, cx2, cy2, mode);
    restore_cursor();
}

// Low-resolution art in 640 x 480: every pixel doubled across, and each row
// repeated 2 or 3 times by its phase (y + row) mod 5 (phases 2 and 4 three
// times), so 5 rows become 12.  When the scaled picture cannot be held the
// unscaled one stays.
// Each of the n source pixels twice, side by side; sixteen at a time.
void double_pixels(uint8_t* out, const uint8_t* in, uint32_t n) {
    using v16 = uint8_t __attribute__((vector_size(16)));
    uint32_t c = 0;
    // Whole groups of 16 pixels go through the vectors and the rest one by one below: for n = 40,
    // two groups and then 8 single pixels. The copies through memcpy put no alignment demand on
    // either buffer.
    for (; c + 16 <= n; c += 16) {
        v16 v;
        std::memcpy(&v, in + c, 16);
        v16 lo = __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
        v16 hi = __builtin_shufflevector(v, v, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
        std::memcpy(out + 2 * c, &lo, 16);
        std::memcpy(out + 2 * c + 16, &hi, 16);
    }
    for (; c < n; ++c) out[2 * c] = out[2 * c + 1] = in[c];
}

// Replaces the record's bitmap, position and size together, and only once the new bitmap is
// complete; each early return leaves the record as it was loaded. The position comes from the
// item's unscaled coordinates, not from r->x and r->y.
void scale_low_res(image_record* r, uint32_t item_x, uint32_t item_y) {
    uint32_t w = uint32_t(r->width), h = uint32_t(r->height);
    uint32_t new_w = 2 * w;
    // The height is the difference of two scaled edges, not h * 12 / 5, so that pieces placed one
    // below the other meet without gap or overlap. One row at y = 2 gives 36 / 5 - 24 / 5 = 7 - 4
    // = 3 rows, which agrees with the three repeats of phase 2.
    uint32_t new_h = (item_y + h) * 12 / 5 - item_y * 12 / 5;
    uint32_t new_x = 2 * item_x, new_y = item_y * 12 / 5;
    if (oversized(new_w, new_h) || new_x > PIC_MAX_SIDE || new_y > PIC_MAX_SIDE) return;
    bitmap scaled{};
    if (alloc_bitmap(&scaled, int(new_w), int(new_h)) != BITMAP_OK) return;
    // Both pointers are fetched after the allocation, because allocating may move the source's
    // block.
    const uint8_t* src = static_cast<const uint8_t*>(handle_ptr(r->bits.pixels));
    uint8_t* dst = static_cast<uint8_t*>(handle_ptr(scaled.pixels));
    if (!src || !dst) {
        free_bitmap(&scaled);
        return;
    }
    uint32_t out = 0;
    for (uint32_t row = 0; row < h && out < new_h; ++row) {
        uint32_t phase = (item_y + row) % 5;
        int repeats = (phase == 2 || phase == 4) ? 3 : 2;
        uint8_t* first = dst + size_t(out) * new_w;
        const uint8_t* s = src + size_t(row) * w;
        double_pixels(first, s, w);
        ++out;
        for (int k = 1; k < repeats && out < new_h; ++k, ++out)
            std::memcpy(dst + size_t(out) * new_w, first, new_w);
    }
    free_bitmap(&r->bits);
    r->bits = scaled;
    r->x = int16_t(new_x);
    r->y = int16_t(new_y);
    r->width = int16_t(new_w);
    r->height = int16_t(new_h);
}

void load_palette_scaled(int level) {
    uint8_t scaled[768];
    for (int i = 0; i < 768; ++i) scaled[i] = uint8_t(screen_palette[i] * level / 64);
    set_palette(scaled);
}

}  // namespace

// ---- PIC files ----------------------------------------------------------------------

int seek_picture(int id, int n) {
    pic_missing = 0;
    int file = (id >> 8) & 255;
    if (file != pic_file_number || !pic_file) {
        if (!open_pic_file(file)) return 0;
    }
    int index = id & 255;
    current_pic_entry = current_pic_dir[index];
    const pic_entry& e = current_pic_entry;
    if (e.offset == 0) return 0;
    if (current_pic_sizes[index] == PIC_BAD_ENTRY) {
        report_damaged_entry(file, index);
        current_pic_entry = pic_entry{};
        return 0;
    }
    // While load_images runs without a count, an entry with its own palette reads as absent, which
    // ends the run before that palette replaces the current one.
    if (pic_stop_at_palette && (e.flags & PIC_PALETTE)) return 0;
    // Items count from 1 and a number past the end takes the last one: n = 9 with 4 items reads
    // item 4, at offset + 12. With n of 0 or less, or an entry without items, the position is (0,
    // 0).
    n = std::min(n, int(e.item_count));
    if (n <= 0) {
        pic_item_x = pic_item_y = 0;
    } else {
        if (data_file_seek(pic_file, long(e.offset) + 4L * n - 4) != 0) return 0;
        int x = read_word(pic_file), y = read_word(pic_file);
        if (x < 0 || y < 0) return 0;
        pic_item_x = x;
        pic_item_y = y;
    }
    // In this mode the entry and the position are set but screen_palette and palette_pending stay
    // untouched, so a picture can be asked about without changing the colours.
    if (pic_info_only) return 1;
    if (data_file_seek(pic_file, long(e.offset) + 4L * e.item_count) != 0) return 0;
    if (e.flags & PIC_PALETTE) {
        uint8_t pal[PIC_PALETTE_BYTES];
        if (read_data(pic_file, pal, sizeof pal) != sizeof pal) return 0;
        // The DAC takes six bits per component.
        for (int i = 0; i < PIC_PALETTE_BYTES; ++i) screen_palette[i] = uint8_t(pal[i] & 63);
        palette_pending = 1;
    }
    return 1;
}

void load_picture_palette(int id) { seek_picture(id, 0); }

int picture_blit_mode(int id) {
    // The flag is saved and put back rather than cleared, so a caller that already has it set
    // keeps its mode. A picture that is not found gives BLIT_COPY.
    int saved = pic_info_only;
    pic_info_only = 1;
    int found = seek_picture(id, 0);
    pic_info_only = saved;
    return found && (current_pic_entry.flags & PIC_XOR) ? BLIT_XOR : BLIT_COPY;
}

int pic_resolution() { return current_pic_entry.flags & PIC_RES_MASK; }

// Looks in the current directory and ignores the file part of `id`, so the answer belongs to the
// file last opened. A bad entry, an unused one and a closed file give 0.
int32_t pic_data_size(int id) {
    if (!current_pic_sizes) return 0;
    return std::max<int32_t>(current_pic_sizes[id & 255], 0);
}

void close_pic_file(int to_text_mode) {
    close_quietly();
    if (to_text_mode) text_mode();
}

// ---- image records ------------------------------------------------------------------

void init_image(image_record* r) {
    if (!r) return;
    *r = image_record{};
    r->magic = IMAGE_MAGIC;
}

void init_images(image_record* r, int count) {
    for (int i = 0; i < count; ++i) init_image(&r[i]);
}

// Needs a record prepared by init_image and not loaded; a loaded one is refused, so its bitmap
// cannot be lost. On failure the record owns no pixels, though its id and perhaps its delays are
// already set. A palette that came with the picture is left pending for apply_palette.
int load_image(image_record* r, int id, int n) {
    if (!valid(r) || r->loaded) return 0;
    r->id = int16_t(id);
    if (!seek_picture(id, n)) return 0;
    const pic_entry e = current_pic_entry;
    const int32_t size = current_pic_sizes[id & 255];
    const uint32_t item_x = uint32_t(pic_item_x), item_y = uint32_t(pic_item_y);
    r->delay = e.delay;
    r->random_delay = e.random_delay;
    if (e.width == 0 || e.height == 0) {
        // A timing-only frame: no pixels, its delays still count.
        r->loaded = 1;
        r->width = r->height = 0;
        r->bits = bitmap{};
        return 1;
    }
    bitmap b{};
    if (alloc_bitmap(&b, e.width, e.height) != BITMAP_OK) return 0;
    // A shorter entry leaves the rest at colour 0; a longer one is cut to
    // the bitmap.
    const uint32_t area = uint32_t(e.width) * e.height;
    // The number of bytes to read: a 10 x 10 picture with 80 bytes of data reads 80 and clears the
    // last 20, and one with 120 reads 100.
    uint32_t want = std::min<uint32_t>(uint32_t(std::max<int32_t>(size, 0)), area);
    uint8_t* pixels = static_cast<uint8_t*>(handle_ptr(b.pixels));
    if (!pixels || read_pic_data(pixels, want) != 0) {
        free_bitmap(&b);
        return 0;
    }
    std::memset(pixels + want, 0, area - want);
    r->bits = b;
    r->x = int16_t(item_x);
    r->y = int16_t(item_y);
    r->width = int16_t(e.width);
    r->height = int16_t(e.height);
    r->loaded = 1;
    r->blit_mode = (e.flags & PIC_XOR) ? BLIT_XOR : BLIT_COPY;
    if (screen_mode == MODE_640X480 && (e.flags & PIC_RES_MASK) == PIC_LOW_RES) scale_low_res(r, item_x, item_y);
    return 1;
}

// Loads consecutive ids until one fails and returns how many loaded, which are the records the
// caller must free. With count 0 or less the array must have room for 256 prepared records. A
// record that is already loaded also ends the run.
int load_images(image_record* r, int count, int first, int n) {
    int limit = count <= 0 ? 256 : count;
    int saved = pic_stop_at_palette;
    if (count <= 0) pic_stop_at_palette = 1;
    int loaded = 0;
    while (loaded < limit && load_image(&r[loaded], first + loaded, n)) ++loaded;
    pic_stop_at_palette = saved;
    return loaded;
}

// Gives back the pixels and makes the record ready for another load_image. The position, size and
// blit mode stay behind, so test `loaded`, not the width, to see whether it holds a picture.
// Freeing it twice is harmless, since the bitmap is cleared.
void free_image(image_record* r) {
    if (!valid(r)) return;
    if (r->loaded && r->bits.pixels) free_bitmap(&r->bits);
    r->bits = bitmap{};
    r->id = 0;
    r->loaded = 0;
    r->delay = r->random_delay = 0;
}

void free_images(image_record* r, int count) {
    for (int i = 0; i < count; ++i) free_image(&r[i]);
}

void draw_image(image_record* r) {
    if (!valid(r)) return;
    draw_record(r, r->blit_mode ? BLIT_XOR : BLIT_COPY);
}

void set_image_pos(image_record* r, int x, int y) {
    if (!valid(r)) return;
    r->x = int16_t(x);
    r->y = int16_t(y);
}

void draw_image_at(image_record* r, int x, int y) {
    set_image_pos(r, x, y);
    draw_image(r);
}

void draw_image_keyed(image_record* r) {
    if (!valid(r)) return;
    draw_record(r, BLIT_TRANSPARENT);
}

void draw_image_keyed_at(image_record* r, int x, int y) {
    set_image_pos(r, x, y);
    draw_image_keyed(r);
}

// Takes corners relative to the drawing origin, both inclusive, and stores that relative position,
// so draw_image puts the pixels back in place while the origin is unchanged. Like load_image it
// refuses a record that is already loaded.
int capture_image(image_record* r, int x1, int y1, int x2, int y2) {
    if (!valid(r) || r->loaded) return 0;
    if (x2 < x1 || y2 < y1) return 0;
    int64_t w64 = int64_t(x2) - x1 + 1, h64 = int64_t(y2) - y1 + 1;
    if (w64 > PIC_MAX_SIDE || h64 > PIC_MAX_SIDE) return 0;
    uint32_t w = uint32_t(w64), h = uint32_t(h64);
    if (oversized(w, h)) return 0;
    bitmap b{};
    if (alloc_bitmap(&b, int(w), int(h)) != BITMAP_OK) return 0;
    // Parts of the rectangle outside the screen are not copied below and so stay colour 0.
    fill_bitmap(&b, 0);
    int sx1 = x1 + origin_x, sy1 = y1 + origin_y, sx2 = x2 + origin_x, sy2 = y2 + origin_y;
    int cx1 = std::max(sx1, 0), cy1 = std::max(sy1, 0);
    int cx2 = std::min(sx2, max_x), cy2 = std::min(sy2, max_y);
    if (cx1 <= cx2 && cy1 <= cy2) {
        hide_cursor_rect(cx1, cy1, cx2, cy2);
        screen_to_bitmap(cx1, cy1, cx2, cy2, &b, cx1 - sx1, cy1 - sy1);
        restore_cursor();
    }
    r->id = -1;
    r->blit_mode = BLIT_COPY;
    r->delay = r->random_delay = 0;
    r->x = int16_t(x1);
    r->y = int16_t(y1);
    r->width = int16_t(w);
    r->height = int16_t(h);
    r->bits = b;
    r->loaded = 1;
    return 1;
}

int copy_image(const image_record* source, image_record* destination) {
    if (!valid(source) || !valid(destination)) return 0;
    if (source == destination) return 1;
    // The old contents go before the new bitmap is allocated, so a failed copy leaves the
    // destination empty rather than unchanged.
    if (destination->loaded) free_image(destination);
    image_record copy = *source;
    // The structure copy would share the source's pixel handle, and freeing both records would
    // then free it twice; the copy gets a bitmap of its own or none.
    copy.bits = bitmap{};
    if (source->loaded && source->bits.pixels) {
        bitmap b{};
        if (alloc_bitmap(&b, source->bits.width, source->bits.height) != BITMAP_OK) return 0;
        // The allocation may have moved the source's block: re-read both.
        const uint8_t* from = static_cast<const uint8_t*>(handle_ptr(source->bits.pixels));
        uint8_t* to = static_cast<uint8_t*>(handle_ptr(b.pixels));
        if (!from || !to) {
            free_bitmap(&b);
            return 0;
        }
        std::memcpy(to, from, size_t(std::max<int16_t>(source->bits.width, 0)) * source->bits.height);
        copy.bits = b;
    }
    *destination = copy;
    return 1;
}

void blit_image(image_record* destination, const image_record* source) {
    if (!has_pixels(destination) || !has_pixels(source)) return;
    // Both positions are taken in the same coordinates. A source at x 100, 20 wide, over a
    // destination at x 110, 50 wide, meets it in 110..119: source columns 10 to 19 go to
    // destination column 0 onwards.
    int x1 = std::max(source->x, destination->x);
    int y1 = std::max(source->y, destination->y);
    int x2 = std::min(source->x + source->width, destination->x + destination->width) - 1;
    int y2 = std::min(source->y + source->height, destination->y + destination->height) - 1;
    if (x1 > x2 || y1 > y2) return;
    bitmap_to_bitmap(&source->bits, x1 - source->x, y1 - source->y, x2 - source->x, y2 - source->y,
                     &destination->bits, x1 - destination->x, y1 - destination->y, source->blit_mode);
}

// Draws into the record `r`, not on the screen, through a temporary image. A palette in the
// picture becomes pending and is not applied here. The result tells that the picture loaded, not
// that it overlapped `r`.
int compose_picture(image_record* r, int id, int n) {
    image_record t;
    init_image(&t);
    if (!load_image(&t, id, n)) return 0;
    blit_image(r, &t);
    free_image(&t);
    return 1;
}

int draw_picture(int id, int n) {
    image_record t;
    init_image(&t);
    if (!load_image(&t, id, n)) return 0;
    // Noted now because the test must concern this picture; current_pic_entry changes with the
    // next seek. A picture without a palette leaves the pending colours and the cycling alone.
    bool has_palette = current_pic_entry.flags & PIC_PALETTE;
    draw_image(&t);
    free_image(&t);
    if (has_palette) apply_palette();
    return 1;
}

int frame_delay(const image_record* r) {
    if (!valid(r)) return 0;
    int spread = r->random_delay * 50;
    // Each unit of either delay counts 50, and the random part includes both ends: a delay of 2
    // with a random delay of 1 gives 100 to 150. Adding 1 to the spread also avoids a division by
    // zero when there is no random part.
    return r->delay * 50 + pic_random() % (spread + 1);
}

void set_picture_random(int (*fn)()) { random_source = fn; }

// ---- palette ------------------------------------------------------------------------

void build_default_palette() {
    // Sixteen greys from 0 to 63; entry 5, for example, gets 5 * 63 / 15 = 21. Entries 80 to 253
    // are not written and keep their colours.
    for (int i = 0; i < 16; ++i) screen_palette[i * 3] = screen_palette[i * 3 + 1] = screen_palette[i * 3 + 2] = uint8_t(i * 63 / 15);
    std::memcpy(screen_palette + 16 * 3, background_colours, sizeof background_colours);
    std::memcpy(screen_palette + 32 * 3, icon_colours, sizeof icon_colours);
    // Entry 16 is set after the background colours are copied over 16..31, which would otherwise
    // overwrite it.
    screen_palette[16 * 3] = 63, screen_palette[16 * 3 + 1] = 63, screen_palette[16 * 3 + 2] = 0;
    screen_palette[254 * 3] = screen_palette[254 * 3 + 1] = screen_palette[254 * 3 + 2] = 16;
    screen_palette[255 * 3] = screen_palette[255 * 3 + 1] = screen_palette[255 * 3 + 2] = 63;
    palette_pending = 1;
}

// Shows the pending palette and takes over the pending cycle ranges. The ranges are replaced even
// when no palette is pending, so a second call without new ranges stops the cycling.
void apply_palette() {
    // The timer tick rotates cycle_palette at interrupt time, so cycling must be off before the
    // palette and the ranges are changed, and comes back on only after the last range is complete.
    cycle_enabled = 0;
    if (palette_pending) {
        if (palette_blacked) fade_in();
        else set_palette(screen_palette);
        std::memcpy(cycle_palette, screen_palette, sizeof cycle_palette);
        palette_pending = 0;
    }
    bool any = false;
    for (palette_cycle& c : cycle_ranges) {
        c.first = c.pending_first;
        c.last = c.pending_last;
        c.period = c.pending_period;
        // A due time of 0 is already past at the next tick, since the tick advances its clock
        // before comparing, so a new range makes its first step at once.
        c.due = 0;
        c.pending_first = c.pending_last = 0;
        c.pending_period = 0;
        if (c.period) any = true;
    }
    if (any) cycle_enabled = 1;
}

void fade_in() {
    cycle_enabled = 0;
    // Seventeen steps, the last at level 64, where value * 64 / 64 gives the exact colours.
    // screen_palette itself is not changed, so no rounding builds up.
    for (int level = 0; level <= 64; level += 4) load_palette_scaled(level);
}

void fade_out() {
    cycle_enabled = 0;
    // Already black: another fade would first load the colours of screen_palette at full level,
    // which may by now belong to the next picture.
    if (palette_blacked) return;
    for (int level = 64; level >= 0; level -= 4) load_palette_scaled(level);
    blacken_palette();
}

void blacken_palette() {
    cycle_enabled = 0;
    // The colours themselves are lost here, not just hidden. A later fade_in shows whatever has
    // been loaded into screen_palette since, so load the new palette after blackening.
    std::memset(screen_palette, 0, 768);
    set_palette(screen_palette);
    palette_blacked = 1;
}

// ---- drawing origin ---------------------------------------------------------------

void set_origin(int x, int y) {
    origin_x = x;
    origin_y = y;
}

// There is one saved origin, not a stack: a second push before the pop overwrites the first.
void push_origin(int x, int y) {
    saved_origin_x = origin_x;
    saved_origin_y = origin_y;
    set_origin(x, y);
}

void pop_origin() { set_origin(saved_origin_x, saved_origin_y); }

void origin_to_window(int window) {
    int x = 0, y = 0;
    // A negative window, no installed source, or a source that returns 0 gives the screen's own
    // origin; the reset discards anything a failed source wrote to x and y.
    if (window >= 0 && window_corner && !window_corner(window, &x, &y)) x = y = 0;
    set_origin(x, y);
}

void set_window_corner_source(window_corner_fn fn) { window_corner = fn; }

// ---- sequences -----------------------------------------------------------------------

void play_images_forward(image_record* r, int count) {
    for (int i = 0; i < count; ++i) {
        draw_image(&r[i]);
        delay(uint32_t(frame_delay(&r[i])));
    }
}

void play_images_backward(image_record* r, int count) {
    for (int i = count - 1; i >= 0; --i) {
        // Here the frame's delay comes before it is drawn, and going forward it comes after.
        delay(uint32_t(frame_delay(&r[i])));
        draw_image(&r[i]);
    }
}

void play_pictures(int first, int count, int backward) {
    if (count <= 0) return;
    count = std::min(count, 256);
    std::vector<image_record> frames(static_cast<size_t>(count));
    init_images(frames.data(), count);
    // Loading all frames first keeps file reads out of the timing. A run cut short by a missing
    // picture plays the `got` frames that loaded.
    int got = load_images(frames.data(), count, first, 1);
    if (backward) play_images_backward(frames.data(), got);
    else play_images_forward(frames.data(), got);
    free_images(frames.data(), got);
}

void play_slides(int background, int first, int count) {
    if (background >= 0) {
        // The screen is cleared and the background drawn while the palette is black, so the change
        // is not seen until fade_in brings up the colours just loaded.
        fade_out();
        clear_page(PAGE_SCREEN, 0);
        image_record b;
        init_image(&b);
        if (load_image(&b, background, 0)) draw_image(&b);
        fade_in();
        free_image(&b);
    }
    uint32_t due = 0;
    for (int i = 0; i < count; ++i) {
        image_record s;
        init_image(&s);
        // The next slide is loaded while the previous one is still showing, so load time counts
        // against its delay. A slide that does not load ends the show.
        if (!load_image(&s, first + i, 1)) return;
        // The signed difference stays right when the clock wraps: with due at 5 and the time at
        // 0xFFFFFFF0 it is -21, so the wait goes on. A button or key ends the whole show.
        while (int32_t(get_time() - due) < 0) {
            if (pointer_buttons() || key_pending()) {
                free_image(&s);
                return;
            }
            if (slide_wait_hook) slide_wait_hook();
            plat_poll(POLL_IDLE | POLL_INPUT);
        }
        // Held back until the wait is over, so the new slide's colours do not fall on the old
        // slide's pixels. The last slide's delay is not waited for; the function returns with it
        // on the screen.
        apply_palette();
        draw_image(&s);
        due = get_time() + uint32_t(frame_delay(&s));
        free_image(&s);
    }
}

void set_slide_wait_hook(void (*fn)()) { slide_wait_hook = fn; }

// ---- background picture -----------------------------------------------------------

void set_background(int n) {
    if (background_image.magic == IMAGE_MAGIC) free_image(&background_image);
    else init_image(&background_image);
    background_number = n;
    seek_picture(n, 0);
    std::memcpy(background_colours, screen_palette + 16 * 3, sizeof background_colours);
    background_colours[0] = 63, background_colours[1] = 63, background_colours[2] = 0;
    // Registered once, and tried again on the next call while the type is still 0. The type ties
    // the pixel block to purge_background, which can then give up its memory.
    if (!background_type) background_type = register_mem_type(purge_background, "PIC (BKGD)");
    set_quit_step(QUIT_BACKGROUND, free_background);
}

void free_background() {
    if (background_image.magic == IMAGE_MAGIC) free_image(&background_image);
    background_number = -1;
}

int has_background() { return background_number >= 0 ? 1 : 0; }

// Repaints a rectangle given in screen coordinates; the drawing origin is not added. It shows the
// background, a sunken box when none is set, or a plain filled shape when the picture cannot be
// loaded.
void restore_background(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    if (!has_background()) {
        // The cursor is kept off the box as off a copied rectangle: drawn
        // over, its save-under would put the old pixels back later.
        hide_cursor_rect(x1, y1, x2, y2);
        draw_bevel(x1, y1, x2, y2, BEVEL_SUNKEN);
        restore_cursor();
        return;
    }
    if (background_image.magic != IMAGE_MAGIC) init_image(&background_image);
    if (!background_image.loaded) {
        // Reloading must not change the palette the program means to show.
        uint8_t saved[768];
        std::memcpy(saved, screen_palette, sizeof saved);
        int saved_pending = palette_pending;
        // The type is given after the load because loading may replace the first bitmap with a
        // scaled one; the handle that remains is the one to mark.
        if (load_image(&background_image, background_number, 0) && background_image.bits.pixels && background_type)
            set_handle_type(background_image.bits.pixels, background_type);
        std::memcpy(screen_palette, saved, sizeof saved);
        palette_pending = saved_pending;
    }
    hide_cursor_rect(x1, y1, x2, y2);
    if (has_pixels(&background_image)) {
        // The background covers the screen from (0, 0): the rectangle is
        // copied from the same coordinates, cut to the bitmap and the screen.
        int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
        int cx2 = std::min({x2, int(background_image.bits.width) - 1, max_x});
        int cy2 = std::min({y2, int(background_image.bits.height) - 1, max_y});
        if (cx1 <= cx2 && cy1 <= cy2) bitmap_to_screen(&background_image.bits, cx1, cy1, cx1, cy1, cx2, cy2, BLIT_COPY);
    } else {
        int old_colour = set_colour(20);
        int16_t old_line = line_colour;
        draw_rect(2, x1, y1, x2, y2);
        set_colour(old_colour);
        set_line_colour(old_line);
    }
    restore_cursor();
}

// Gives up the background's pixels if `block` is their handle, and returns 1 when it freed them.
// The number is kept and `loaded` cleared, so the next restore_background reads the picture again.
int purge_background(void* block) {
    if (background_image.magic != IMAGE_MAGIC || !background_image.loaded || !background_image.bits.pixels) return 0;
    if (static_cast<mem_handle>(block) != background_image.bits.pixels) return 0;
    free_bitmap(&background_image.bits);
    background_image.bits = bitmap{};
    background_image.loaded = 0;
    return 1;
}
