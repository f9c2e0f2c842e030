// The writer of PIC picture files, the inverse of the picture loader: a
// 3072-byte directory of 256 twelve-byte entries, then for each picture its
// placement items, its palette when flagged and its pixels.
//
// Every picture form the loader reads can be written: plain pictures,
// pictures that carry a palette, XOR delta frames (pixels XORed into what is
// already drawn), low-resolution 320 x 200 art (resolution class 3, scaled up
// in 640 x 480) and timing-only frames of size 0 x 0.  The tests build their
// fixtures with it; the stand-in data generator lays down the pictures the
// game asks for, each showing its own picture id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct standin_file;

// Flag bits of a directory entry (the loader's PIC_PALETTE, PIC_XOR and
// resolution class 3).
constexpr uint8_t PICW_PALETTE = 0x10;
constexpr uint8_t PICW_XOR = 0x40;
constexpr uint8_t PICW_LOW_RES = 3;

struct pic_item_pos {
    uint16_t x = 0, y = 0;
};

// One directory entry and its data.  An entry that is not `present` gets
// offset 0 (no picture).  A palette is written when `flags` has PICW_PALETTE
// (768 bytes, 6-bit components; a shorter vector is padded with zeros).  The
// pixels are written as given: normally width x height bytes, row by row.
struct pic_picture {
    bool present = true;
    uint8_t flags = 0;
    uint16_t width = 0, height = 0;
    uint8_t delay = 0, random_delay = 0;
    std::vector<pic_item_pos> items;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> pixels;
};

// A picture of the given size with every pixel `colour`.
pic_picture solid_picture(uint16_t width, uint16_t height, uint8_t colour);
// The XOR delta that turns `from` into `to` (same size): every pixel of the
// result is from ^ to, and the entry is flagged PICW_XOR.
pic_picture xor_delta(const pic_picture& from, const pic_picture& to);

// The whole file: entries 0 .. pictures.size() - 1 (at most 256) in order,
// each entry's data following the previous one, nothing after the last.
std::string build_pic_file(const std::vector<pic_picture>& pictures);
// Writes build_pic_file to a host path; false when it cannot be written.
bool write_pic_file(const std::string& path, const std::vector<pic_picture>& pictures);

// Raw directory entry patching for corrupt-file fixtures: the 12 bytes of
// entry `index` in a built file (offset, item count, flags, width, height,
// delay, random delay).
void patch_pic_entry(std::string& file, int index, uint32_t offset, uint8_t items, uint8_t flags,
                     uint16_t width, uint16_t height, uint8_t delay = 0, uint8_t random_delay = 0);

// ---- pictures that show their own id -------------------------------------------------

// Draws `text` (digits, A-F, M, T, W, '.', ':' and blanks) into a width x height
// pixel buffer with the built-in 3 x 5 font, each font pixel a `scale` x
// `scale` block, top-left at (x, y); pixels outside the buffer are dropped.
void draw_pic_text(std::vector<uint8_t>& pixels, int width, int height, int x, int y, int scale,
                   const std::string& text, uint8_t colour);
// Drawing on a picture's pixels: every pixel outside the picture is dropped.
struct pic_canvas {
    pic_picture& p;
    void put(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[size_t(y) * p.width + size_t(x)] = c;
    }
    uint8_t at(int x, int y) const {
        return x >= 0 && y >= 0 && x < p.width && y < p.height ? p.pixels[size_t(y) * p.width + size_t(x)] : 0;
    }
    void fill(int x1, int y1, int x2, int y2, uint8_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) put(x, y, c);
    }
    void frame(int x1, int y1, int x2, int y2, uint8_t c) {
        fill(x1, y1, x2, y1, c);
        fill(x1, y2, x2, y2, c);
        fill(x1, y1, x1, y2, c);
        fill(x2, y1, x2, y2, c);
    }
    void text(int x, int y, const std::string& t, uint8_t c, int scale = 1) {
        draw_pic_text(p.pixels, p.width, p.height, x, y, scale, t, c);
    }
};

// The palette of the stand-in pictures: a grey ramp in 0..15 as the default
// palette has it, then ramps of colour so every entry shows something.
std::vector<uint8_t> standin_palette();
// A picture id as the stand-in pictures show it: "FF.II", file and entry in
// hexadecimal.
std::string pic_id_text(int id);
// A picture of the given size that shows its picture id as "FF.II" (file and
// entry in hexadecimal) in a framed box on a colour chosen from the id.
pic_picture id_picture(int id, uint16_t width, uint16_t height, uint8_t flags = 0);

// Appends the stand-in PIC files to the stand-in set's table.
void add_picture_standin_files(std::vector<standin_file>& files);
