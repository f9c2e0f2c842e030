// Video clips: Q files of 640 x 288 frames coded as 4 x 4 pixel blocks
// against the previous frame, with palette chunks and a loop point.
//
// The player reads a clip chunk by chunk, decodes each frame in place in its
// frame buffer (in 640 x 480 the start of the off-screen page) and shows it
// on rows 103 to 390 of the screen at the clip's frame rate.  The cut-scene
// interpreter drives it frame by frame.
//
// Q file, little-endian: u16 magic 0x6839, 10 bytes, u32 loop position (the
// file offset of the chunk header where playing goes on after a loop chunk),
// u8 frames per second (0 means 5), 5 bytes, then chunks of a 6-byte header
// (u16 type, u32 size of the data after the header) and their data.
//
// Everything in a clip comes from the file: chunk sizes are checked against
// the player's buffers, the block decoder never reads past the frame's codes,
// and a copy or motion whose source lies outside the frame leaves its block
// unchanged.  A clip whose data goes bad (a chunk of an unknown type or one
// too large, a short read, a file that ends without its loop chunk) ends
// there, as at its loop point: no further frames, and clip_frame_count is 0.
#pragma once

#include <cstdint>

constexpr uint16_t CLIP_MAGIC = 0x6839;
constexpr int CLIP_HEADER_SIZE = 22;
constexpr int CLIP_CHUNK_HEADER_SIZE = 6;

enum clip_chunk_type : uint16_t {
    CLIP_PALETTE = 1,      // 6-bit RGB triples from entry 0, at most 768 bytes
    CLIP_FRAME = 2,        // the block codes of one frame, at most 46080 bytes
    CLIP_LOOP = 0xFFFF,    // playing goes on at the loop position
};

// Frame geometry: 160 x 72 blocks of 4 x 4 pixels, rows 640 bytes apart.
constexpr int CLIP_WIDTH = 640;
constexpr int CLIP_HEIGHT = 288;
constexpr int CLIP_BLOCK_COLUMNS = 160;
constexpr int CLIP_BLOCK_ROWS = 72;
constexpr int CLIP_BLOCKS = CLIP_BLOCK_COLUMNS * CLIP_BLOCK_ROWS;     // 11520
constexpr uint32_t CLIP_FRAME_BYTES = uint32_t(CLIP_WIDTH) * CLIP_HEIGHT;   // 184320
constexpr uint32_t CLIP_MAX_PALETTE = 768;
constexpr uint32_t CLIP_MAX_FRAME = 46080;                              // 11520 blocks of at most 4 bytes
constexpr uint32_t CLIP_CHUNK_BUFFER = CLIP_MAX_FRAME + CLIP_CHUNK_HEADER_SIZE;

// The first byte of a block's code.  Below 0xF8 the block is drawn: solid
// (second byte equal, 2 bytes) or two colours (4 bytes: b0, b1, u16 pattern,
// bit 15 the top-left pixel, a set bit giving b1).
enum block_op : uint8_t {
    BLOCK_SKIP2 = 0xF8,       // unchanged, 2 bytes
    BLOCK_RUN = 0xF9,         // n blocks: unchanged after a 0xFF byte, else copies of block k - 1
    BLOCK_AHEAD_FAR = 0xFA,   // copy of block k + w (u16)
    BLOCK_BACK_FAR = 0xFB,    // copy of block k - w (u16)
    BLOCK_MOTION = 0xFC,      // copy of the pixels moved by the motion vector of one byte
    BLOCK_AHEAD = 0xFD,       // copy of block k + b + 1
    BLOCK_BACK = 0xFE,        // copy of block k - b - 1
    BLOCK_SKIP = 0xFF,        // unchanged, 1 byte
};

// The header as read.
struct clip_file_header {
    uint16_t magic;
    uint32_t loop_position;
    uint8_t fps;             // 0 in the file becomes 5
};

// Read by the cut-scene interpreter: frames read since the clip was opened
// or last looped, the current clip's header, and whether a palette chunk
// came since the palette was last loaded.
extern int clip_frame_count;
extern clip_file_header clip_header;
extern int clip_palette_changed;

// ---- the block decoder ----

// Builds the table of the blocks' top-left pixel addresses in `frame`.
void build_block_table(uint8_t* frame);
// Decodes one frame's codes (at most `size` bytes) into `frame` (640 x 288,
// holding the previous frame), block by block.  Codes that end before the
// last block leave the remaining blocks unchanged.  Returns the address
// after the last block written.
uint8_t* decode_block_frame(const uint8_t* codes, uint32_t size, uint8_t* frame);

// ---- the player ----

// Allocates the chunk buffer and the frame buffer (in 640 x 480 the start of
// the off-screen page, which it makes sure exists; otherwise a block of its
// own), builds the block table and clears the clip palette.  Gives the
// caller the frame buffer and the clip palette.  1, or 0 when already set up
// or out of memory.
int init_clip_player(uint8_t** frame_buffer, uint8_t** palette);
// Opens a clip (closing any open one); a buffer size above 0 gives the file
// a stream buffer of that size.  1, or 0 without a player, a file or the
// magic.
int open_clip(const char* name, uint32_t buffer_size);
// Reads chunks up to and including the next frame.  1 when a new frame is in
// the chunk buffer, 0 when there is none (no clip, a loop chunk met on its
// own, or the clip's end).
int next_clip_chunk();
// Decodes the frame that next_clip_chunk read (once) into the frame buffer.
void decode_clip_frame();
// Waits for the frame's time at `fps` frames a second, loads the clip
// palette first when it changed and `load_palette` is set, and copies the
// clip area to the screen (in 640 x 480).  Returns the time the copy started.
uint32_t show_clip_frame(int fps, int load_palette);
void close_clip();
// Closes the clip, frees the frame buffer (the off-screen page in 640 x 480)
// and the chunk buffer.
void free_clip_player();
