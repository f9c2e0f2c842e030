// The writer of Q video clips, the inverse of the clip player: the 22-byte
// header, palette, frame and loop chunks, and an encoder of 640 x 288
// pictures into 4 x 4 block codes against the previous frame.
//
// Tests write frames from hand-made block codes (clip_skip_blocks pads a
// frame to its 11520 blocks); the stand-in generator and the benchmark use
// clip_animation to turn a list of pictures into a whole clip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr uint16_t CLIPW_PALETTE = 1;
constexpr uint16_t CLIPW_FRAME = 2;
constexpr uint16_t CLIPW_LOOP = 0xFFFF;

// One chunk.  `size_override` >= 0 is written as the chunk's size instead of
// the data's (corrupt-file fixtures).
struct clip_chunk_data {
    uint16_t type = CLIPW_FRAME;
    std::vector<uint8_t> data;
    int64_t size_override = -1;
};

// The file.  The loop position is the offset of chunk `loop_to`'s header
// (-1: the first frame chunk), or `loop_position` when loop_to is -2.
struct clip_contents {
    uint16_t magic = 0x6839;
    uint8_t fps = 10;
    int loop_to = -1;
    uint32_t loop_position = 0;
    std::vector<clip_chunk_data> chunks;
};

std::string build_clip_file(const clip_contents& anim);
bool write_clip_file(const std::string& path, const clip_contents& anim);
// The file offset of chunk `index`'s header.
uint32_t clip_chunk_offset(const clip_contents& anim, int index);

// Appends codes that leave `count` blocks from block `first` unchanged (a
// skip, then a skip run, kept inside each block row).
void clip_skip_blocks(std::vector<uint8_t>& codes, int first, int count);

// The codes that turn `previous` (640 x 288; null: a cleared frame) into
// `picture`.  Exact for pictures whose blocks hold at most two colours, at
// least one of them below 0xF8; other blocks keep their two most common
// colours.  The encoder follows the decoder's reading of the frame as it is
// rebuilt, so copies from blocks already decoded take their new contents.
std::vector<uint8_t> clip_encode_frame(const uint8_t* previous, const uint8_t* picture);

// A whole clip: the 6-bit palette, one frame per picture (the first coded
// against a cleared frame) and a loop chunk back to the first frame.
clip_contents clip_animation(uint8_t fps, const uint8_t* palette6, const std::vector<std::vector<uint8_t>>& pictures);
// The same with the pictures made one at a time (frame 0 .. frames - 1).
clip_contents clip_animation(uint8_t fps, const uint8_t* palette6, int frames,
                         const std::function<std::vector<uint8_t>(int frame)>& picture);
