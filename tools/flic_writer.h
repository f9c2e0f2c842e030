// The writer of FLI and FLC animations in the published Autodesk format, the
// inverse of the FLIC player: the 128-byte header, frames of a 16-byte
// header and their chunks, and an encoder for every chunk type the player
// decodes (COLOR_256, COLOR_64, DELTA_FLC, DELTA_FLI, BLACK, BYTE_RUN,
// FLI_COPY).
//
// Tests build their fixtures from these pieces (including raw chunks and
// deliberately wrong sizes); the stand-in generator and the benchmark use
// flic_animation to turn a list of pictures into a whole file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr uint16_t FLICW_FLI = 0xAF11;
constexpr uint16_t FLICW_FLC = 0xAF12;

// One chunk: its type and data.  `size_override`, when not 0, is written as
// the chunk's size instead of 6 + data size (corrupt-file fixtures).
struct flic_chunk_data {
    uint16_t type = 0;
    std::vector<uint8_t> data;
    uint32_t size_override = 0;
};

// One frame.  `chunk_count` < 0 writes the real number of chunks;
// `size_override` replaces the frame's size field when not 0.
struct flic_frame_data {
    std::vector<flic_chunk_data> chunks;
    uint16_t magic = 0xF1FA;
    int chunk_count = -1;
    uint32_t size_override = 0;
};

// The file.  `speed` is written as given: 1/70 s for FLI (a u16 with a zero
// word after it), milliseconds for FLC.  `frame_count` < 0 writes the number
// of frames.  FLC files get the first and second frame offsets; `ring`
// appends a ring frame (a copy of `ring_frame`, not counted).
struct flic_contents {
    uint16_t magic = FLICW_FLC;
    uint16_t width = 320, height = 200;
    uint32_t speed = 70;
    std::vector<flic_frame_data> frames;
    int frame_count = -1;
    bool ring = false;
    flic_frame_data ring_frame;
};

std::string build_flic_file(const flic_contents& anim);
bool write_flic_file(const std::string& path, const flic_contents& anim);

// ---- chunk encoders ----

// A palette packet: entries to skip, then the triples of the entries it sets
// (1 to 256 of them; 256 is written as count 0).
struct flic_palette_packet {
    uint8_t skip = 0;
    std::vector<uint8_t> rgb;
};
// COLOR_64 (components as given, 0..63) or COLOR_256 (components as given,
// 0..255) from packets.
flic_chunk_data flic_palette_chunk(uint16_t type, const std::vector<flic_palette_packet>& packets);
// The whole 6-bit palette (768 bytes) in one packet: COLOR_64 as it is, or
// COLOR_256 with every component scaled to 0..255.
flic_chunk_data flic_full_palette_chunk(const uint8_t* palette6, bool color_256);
flic_chunk_data flic_black_chunk();
flic_chunk_data flic_copy_chunk(const uint8_t* pixels, int width, int height);
flic_chunk_data flic_byte_run_chunk(const uint8_t* pixels, int width, int height);
// The deltas from `previous` to `current` (both width x height): DELTA_FLI
// codes changed rows with byte packets, DELTA_FLC with word packets (and the
// last-pixel word on odd widths).  Identical pictures give chunks that
// change nothing.
flic_chunk_data flic_delta_fli_chunk(const uint8_t* previous, const uint8_t* current, int width, int height);
flic_chunk_data flic_delta_flc_chunk(const uint8_t* previous, const uint8_t* current, int width, int height);

// A whole animation of width x height pictures (each width * height bytes)
// with one 6-bit palette: the first frame carries the palette and a BYTE_RUN
// picture, every later frame the delta from its predecessor (DELTA_FLI in an
// FLI, DELTA_FLC in an FLC), or no chunk at all when nothing changed.
flic_contents flic_animation(uint16_t magic, int width, int height, uint32_t speed, const uint8_t* palette6,
                         const std::vector<std::vector<uint8_t>>& pictures);
// The same with the pictures made one at a time (frame 0 .. frames - 1), so
// that long animations need only two pictures in memory.
flic_contents flic_animation(uint16_t magic, int width, int height, uint32_t speed, const uint8_t* palette6, int frames,
                         const std::function<std::vector<uint8_t>(int frame)>& picture);
