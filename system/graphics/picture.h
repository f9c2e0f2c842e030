// Picture files ("PIC"), their directories, image records, the screen
// palette's default, fades and pending rule, the drawing origin, short picture
// sequences and slide shows, and the background picture.
//
// A picture id is file x 256 + entry: the low byte picks one of the 256
// directory entries of the numbered DATA_PIC file given by the next byte.
// Only one PIC file is open at a time; the directories of the last four files
// are kept so that play alternating between a few files does not re-read them.
//
// Everything a picture file says (offsets, item counts, sizes, positions) is
// checked against the file before it is used: an entry that does not fit its
// file is treated as a missing picture, pixel data is read only up to the
// bitmap's size, and drawing is cut to the screen.
#pragma once

#include <cstdint>

#include "system/graphics/bitmap.h"

// ---- PIC files ------------------------------------------------------------------------

constexpr uint8_t PIC_PALETTE = 0x10;   // a palette follows the placement items
constexpr uint8_t PIC_XOR = 0x40;       // drawn with BLIT_XOR (animation delta frames)
constexpr uint8_t PIC_RES_MASK = 0x0F;  // low 4 bits: the resolution class
constexpr uint8_t PIC_LOW_RES = 3;      // 320 x 200 art, scaled up in 640 x 480

constexpr int PIC_DIR_ENTRIES = 256;
constexpr int PIC_ENTRY_BYTES = 12;
constexpr int PIC_DIR_BYTES = PIC_DIR_ENTRIES * PIC_ENTRY_BYTES;   // 3072
constexpr int PIC_PALETTE_BYTES = 768;
constexpr int PIC_CACHE_SLOTS = 4;
// Largest picture the loader accepts: both sides fit the records' signed
// 16-bit fields, and no more pixels than this (16 screens of 640 x 480).
constexpr int PIC_MAX_SIDE = 32767;
constexpr uint32_t PIC_MAX_PIXELS = 16u * 640u * 480u;

// One directory entry as the file holds it (little-endian).
#pragma pack(push, 1)
struct pic_entry {
    uint32_t offset;        // of the picture's items in the file; 0 = no picture
    uint8_t item_count;
    uint8_t flags;          // PIC_PALETTE, PIC_XOR, resolution class
    uint16_t width;
    uint16_t height;        // width or height 0: a timing-only frame
    uint8_t delay;          // 50 ms units
    uint8_t random_delay;   // 50 ms units
};
#pragma pack(pop)
static_assert(sizeof(pic_entry) == PIC_ENTRY_BYTES);

// A data size that marks an entry which does not fit its file: the picture
// counts as missing.
constexpr int32_t PIC_BAD_ENTRY = -1;

// The directory cache: four directory copies with their derived data sizes,
// the file number each holds (-1 empty) and its age.
extern pic_entry pic_dirs[PIC_CACHE_SLOTS][PIC_DIR_ENTRIES];
extern int32_t pic_sizes[PIC_CACHE_SLOTS][PIC_DIR_ENTRIES];
extern int pic_cache_files[PIC_CACHE_SLOTS];
extern int pic_cache_ages[PIC_CACHE_SLOTS];

// The open PIC file: its data-file number (0 = none) and file number (-1 = none).
extern int pic_file;
extern int pic_file_number;
extern pic_entry* current_pic_dir;
extern int32_t* current_pic_sizes;

// Results of the last seek, and the two switches for the next ones.
extern pic_entry current_pic_entry;
extern int pic_item_x, pic_item_y;
extern int pic_missing;           // 1 when the file failed to open
extern int pic_stop_at_palette;   // a picture with a palette counts as missing
extern int pic_info_only;         // the palette is not read, the file not positioned

// 1 found (the file stands at the pixel data, a palette has been made
// pending), 0 missing.  Item n is 1-based; n <= 0 gives position (0, 0) and
// an n beyond the item count the last item.
int seek_picture(int id, int n);
// seek_picture(id, 0): a picture with a palette makes it pending.
void load_picture_palette(int id);
// BLIT_XOR for a PIC_XOR picture, else BLIT_COPY.
int picture_blit_mode(int id);
// The resolution class of the last seek's entry.
int pic_resolution();
// The data size of entry id & 255 in the open file's directory (0 when no
// file is open or the entry is bad).
int32_t pic_data_size(int id);
// Closes the open PIC file and forgets it; a nonzero argument also returns
// the display to text mode.
void close_pic_file(int to_text_mode);

// ---- image records -----------------------------------------------------------------------

constexpr uint16_t IMAGE_MAGIC = 0xA712;

struct image_record {
    uint16_t magic;         // IMAGE_MAGIC once initialised
    int16_t id;             // picture id, -1 for a screen capture
    uint8_t loaded;
    uint8_t blit_mode;      // BLIT_COPY or BLIT_XOR
    int16_t x, y;           // relative to the drawing origin
    int16_t width, height;
    uint8_t delay, random_delay;   // 50 ms units
    bitmap bits;
};

void init_image(image_record* r);
void init_images(image_record* r, int count);
// 1 loaded, 0 refused (bad or loaded record), missing or no memory.
int load_image(image_record* r, int id, int n);
// Loads first, first + 1, ... into consecutive records until one fails; count
// <= 0 means up to 256, stopping before the first picture with a palette.
int load_images(image_record* r, int count, int first, int n);
void free_image(image_record* r);
void free_images(image_record* r, int count);

// Draws a loaded record at origin + position in its mode (copy, or XOR for
// any other mode); the keyed forms skip colour 254.  Cut to the screen.
void draw_image(image_record* r);
void draw_image_at(image_record* r, int x, int y);
void set_image_pos(image_record* r, int x, int y);
void draw_image_keyed(image_record* r);
void draw_image_keyed_at(image_record* r, int x, int y);
// The screen rectangle x1,y1..x2,y2 (shifted by the origin) into an
// initialised, unloaded record; 0 for an empty rectangle or no memory.
// Parts of the rectangle off the screen read as colour 0.
int capture_image(image_record* r, int x1, int y1, int x2, int y2);
// The destination gets the whole record and its own pixels; 1, or 0 (the
// destination unloaded) when memory is short.
int copy_image(const image_record* source, image_record* destination);
// The part of the source that overlaps the destination (both at their own
// positions) into the destination's pixels, in the source's mode.
void blit_image(image_record* destination, const image_record* source);
// Loads picture id into a temporary record, blits it onto r, frees it.
int compose_picture(image_record* r, int id, int n);
// Loads, draws and frees a picture, then applies its palette if it has one.
int draw_picture(int id, int n);
// delay x 50 ms plus a random 0 .. random delay x 50 ms.
int frame_delay(const image_record* r);
// The random generator frame_delay draws from (the run-time's generator of
// the program); until one is installed a built-in generator of the same
// kind serves.
void set_picture_random(int (*fn)());

// ---- palette ----------------------------------------------------------------------------

// screen_palette and palette_blacked live with the display (system/video.h);
// the cycle ranges with palette cycling (system/palcycle.h).
extern int palette_pending;
extern uint8_t background_colours[48];   // entries 16..31 of the background picture
extern uint8_t icon_colours[144];        // entries 32..79 of the icons picture

void build_default_palette();
void apply_palette();
void fade_in();
void fade_out();
void blacken_palette();

// ---- drawing origin -------------------------------------------------------------------

extern int origin_x, origin_y;
extern int saved_origin_x, saved_origin_y;

void set_origin(int x, int y);
void push_origin(int x, int y);
void pop_origin();
// Origin = the window's top-left; (0, 0) for a negative index.
void origin_to_window(int window);
// The windows unit supplies the top-left of a window; without it the origin
// becomes (0, 0).  Returns false for a window that is not open.
using window_corner_fn = bool (*)(int window, int* x, int* y);
void set_window_corner_source(window_corner_fn fn);

// ---- sequences -----------------------------------------------------------------------------

void play_pictures(int first, int count, int backward);
void play_images_forward(image_record* r, int count);
void play_images_backward(image_record* r, int count);
void play_slides(int background, int first, int count);
// What a slide show's wait runs on every poll (the background animations and
// the idle hook); nothing until installed.
void set_slide_wait_hook(void (*fn)());

// ---- background picture --------------------------------------------------------------

extern int background_number;
extern image_record background_image;
extern int background_type;

void set_background(int n);
void free_background();
int has_background();
void restore_background(int x1, int y1, int x2, int y2);
int purge_background(void* block);
