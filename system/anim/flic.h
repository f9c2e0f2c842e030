// The FLIC player: FLI and FLC animations in the published Autodesk format,
// read frame by frame into a frame store in memory.
//
// A reader opens a file and owns one frame store (palette and pixels).  Each
// frame is decoded chunk by chunk into the store; 320 x 200 stores can be
// shown directly in the 320 x 200 mode, and the scene players that draw frames
// inside their own screens read the store themselves.
//
// Everything in a frame comes from the file, so every chunk size, packet
// count, run and skip is checked against the frame's data and every write is
// clipped to the store.  A frame whose data does not add up is rejected with
// FLIC_BAD_FRAME; unknown chunk types are skipped.  A picture whose size
// differs from the store's (an FLI that is not 320 x 200) is decoded by its
// own width and height and clipped to the store.
#pragma once

#include <cstdint>

#include "platform/dos.h"

constexpr uint16_t FLI_MAGIC = 0xAF11;          // speed in 1/70 s, always a 320 x 200 store
constexpr uint16_t FLC_MAGIC = 0xAF12;          // speed in ms, the store has the file's size
constexpr uint16_t FLIC_FRAME_MAGIC = 0xF1FA;
constexpr int FLIC_HEADER_SIZE = 128;
constexpr int FLIC_FRAME_HEADER_SIZE = 16;
constexpr int FLIC_CHUNK_HEADER_SIZE = 6;
constexpr int FLIC_MAX_SIDE = 32767;            // the store's width and height are 16-bit signed

// The chunk types the player decodes; any other type is skipped.
enum flic_chunk_type : uint16_t {
    FLIC_COLOR_256 = 4,    // palette packets, components 0..255 (divided by 4)
    FLIC_DELTA_FLC = 7,    // word-oriented line delta (SS2)
    FLIC_COLOR_64 = 11,    // palette packets, components 0..63
    FLIC_DELTA_FLI = 12,   // byte-oriented line delta (LC)
    FLIC_BLACK = 13,       // the whole picture colour 0
    FLIC_BYTE_RUN = 15,    // run-length coded full picture (BRUN)
    FLIC_COPY = 16,        // uncompressed full picture
};

// Results (flic_error): 0 success, negative failures.
using flic_error = int;
enum : int {
    FLIC_UNSPECIFIED = -1,
    FLIC_NO_MEMORY = -2,      // no memory for a frame
    FLIC_NOT_FLIC = -3,       // neither FLI nor FLC (or an impossible picture size)
    FLIC_BAD_FRAME = -4,      // a frame without its magic, or whose chunks do not fit
    FLIC_OPEN_FAILED = -5,
    FLIC_READ_FAILED = -6,    // a short read
    FLIC_NO_DISPLAY = -7,     // no memory for the frame store
    FLIC_NO_KEYBOARD = -8,
    FLIC_USER_ABORT = -9,
    FLIC_CANCELLED = -10,     // a key or a mouse button ended playback
};

// The 128-byte file header as read, field by field (little-endian in the
// file).  After flic_open, `speed` is in milliseconds for both kinds and
// `oframe1` / `oframe2` hold the first and second frame's offsets.
#pragma pack(push, 1)
struct flic_header {
    uint32_t size;
    uint16_t magic;
    uint16_t frames;
    uint16_t width;
    uint16_t height;
    uint16_t depth;
    uint16_t flags;
    uint32_t speed;
    uint16_t reserved1;
    uint32_t created;
    uint32_t creator;
    uint32_t updated;
    uint32_t updater;
    uint16_t aspect_dx;
    uint16_t aspect_dy;
    uint8_t reserved2[38];
    uint32_t oframe1;
    uint32_t oframe2;
    uint8_t reserved3[40];
};
#pragma pack(pop)
static_assert(sizeof(flic_header) == FLIC_HEADER_SIZE);

// The frame store.  `pixels` is a fixed block of width x height bytes, row by
// row; the palette holds 256 six-bit RGB triples.
struct flic_screen {
    int32_t is_open;
    int32_t size;
    int16_t width;
    int16_t height;
    uint8_t palette[768];
    uint8_t* pixels;
};

// One playing file, owned by the caller.  The picture is decoded at
// x_offset, y_offset of the store (0 after flic_open).
struct flic_reader {
    flic_header header;
    int file;                   // file number, 0 when closed
    char name[DOS_MAX_PATH];
    int x_offset, y_offset;
    flic_screen screen;
};

// "Success" for 0 and above, the run-time's text for the last error for -5
// and -6, the player's own texts from -1 to -9, "Unknown error" otherwise
// (FLIC_CANCELLED included: it has no text of its own).
const char* flic_error_text(flic_error code);

// Opens the file (name used as given), reads the header and opens a frame
// store: 320 x 200 for FLI, the header's size for FLC.  On failure nothing
// stays open.
flic_error flic_open(flic_reader* reader, const char* name);
// Closes the file, frees the store and clears the reader (only when open).
void flic_close(flic_reader* reader);
// Reads and decodes the next frame into the store.  A frame of 16 bytes or
// less changes nothing; one that claims more than the rest of the file is a
// short read (FLIC_READ_FAILED) before any memory is taken for it.
flic_error flic_next_frame(flic_reader* reader);
// In the 320 x 200 mode and for a 320 x 200 store only: loads the store's
// palette into all 256 DAC entries and copies the pixels to the screen.
void flic_show(const flic_screen* store);
// Waits until the millisecond clock reaches `time`: 0, or FLIC_CANCELLED as
// soon as a key is pending or a mouse button is down (tested first).
flic_error flic_wait_until(uint32_t time);
// Plays every frame of the header once at the header's speed: 0, the first
// failure, or FLIC_CANCELLED after the frame that was showing.
flic_error flic_play_once(flic_reader* reader);

// Decodes one frame's chunk data (what follows the 16-byte frame header,
// `chunks` chunks) into the reader's store.  0 or FLIC_BAD_FRAME.  (Public for
// the players that hold frames in memory and for the tests.)
flic_error flic_decode_frame(flic_reader* reader, const uint8_t* data, uint32_t size, int chunks);

// ---- frame store primitives (every write clipped to the store) ----

// A cleared store of width x height: 0, or FLIC_NO_DISPLAY.
flic_error flic_screen_open(int width, int height, flic_screen* store);
void flic_screen_close(flic_screen* store);
// Cuts a run of n pixels starting at x on row y to the store.  Returns the
// visible count (0: the run is dropped); *x moves to the first visible column
// and *cut receives the number of pixels cut off on the left.
int flic_clip_run(const flic_screen* store, int* x, int y, int n, int* cut);
void flic_put_pixel(flic_screen* store, int x, int y, uint8_t colour);
void flic_copy_run(flic_screen* store, int x, int y, const uint8_t* source, int n);
void flic_fill_run(flic_screen* store, int x, int y, uint8_t colour, int n);
// `pairs` times the pixel pair first, second along row y.
void flic_fill_words(flic_screen* store, int x, int y, uint8_t first, uint8_t second, int pairs);
