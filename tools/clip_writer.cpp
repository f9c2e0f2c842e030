// The Q clip writer and block encoder (see clip_writer.h).
#include "tools/clip_writer.h"
#include "tools/le_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace {

constexpr int W = 640;
constexpr int H = 288;
constexpr int COLS = 160;
constexpr int BLOCKS = 11520;

using block = std::array<uint8_t, 16>;

// Blocks are numbered left to right, then down. Block 161 is the second block of the second block
// row: 1 * 4 * 640 + 1 * 4 = 2564.
size_t block_offset(int k) { return size_t(k / COLS) * 4 * W + size_t(k % COLS) * 4; }

block get_block(const uint8_t* frame, int k) {
    block b;
    const uint8_t* p = frame + block_offset(k);
    for (int r = 0; r < 4; ++r) std::memcpy(b.data() + r * 4, p + r * W, 4);
    return b;
}

void put_block(uint8_t* frame, int k, const block& b) {
    uint8_t* p = frame + block_offset(k);
    for (int r = 0; r < 4; ++r) std::memcpy(p + r * W, b.data() + r * 4, 4);
}

// Codes of a drawn block: solid or two colours.  `out` receives what the
// decoder will make of it.
void draw_codes(std::vector<uint8_t>& codes, const block& t, block& out) {
    // Reduces the block to its two most frequent colours, then picks the code form that can carry
    // them. The caller must store `out`, not the wanted block, in its copy of the frame, because
    // the two differ when a block has more than two colours.
    int counts[256] = {};
    for (uint8_t v : t) ++counts[v];
    int first = -1, second = -1;
    for (int c = 0; c < 256; ++c) {
        if (!counts[c]) continue;
        // The comparison is strict and colours are visited in rising order, so the lower one wins
        // a tie: eight pixels of 1 and eight of 15 give first = 1 and second = 15. A displaced
        // leader had at least as many pixels as the old second, so it takes that place.
        if (first < 0 || counts[c] > counts[first]) {
            second = first;
            first = c;
        } else if (second < 0 || counts[c] > counts[second]) {
            second = c;
        }
    }
    // A solid block is its colour twice with no pattern after it. The two-colour branches below
    // always give b0 and b1 different values, so the forms can't be confused.
    if (second < 0 && first < 0xF8) {
        codes.push_back(uint8_t(first));
        codes.push_back(uint8_t(first));
        out.fill(uint8_t(first));
        return;
    }
    // b0 must lie below 0xF8; a solid block of a high colour is a two-colour
    // block with every pixel set.
    int b0, b1;
    if (second < 0) {
        b0 = 0;
        b1 = first;
    } else if (first < 0xF8) {
        b0 = first;
        b1 = second;
    } else if (second < 0xF8) {
        b0 = second;
        b1 = first;
    } else {
        b0 = 0xF7;   // neither colour can lead: the nearest that can
        b1 = first;
    }
    // The top bit stands for the top-left pixel and a set bit selects b1. A top row of b1 over b0
    // gives 0xF000, stored low byte first as 00 F0. Pixels of a third colour have a clear bit and
    // so become b0.
    unsigned pattern = 0;
    for (int i = 0; i < 16; ++i) {
        bool set = t[i] == b1;
        if (set) pattern |= 0x8000u >> i;
        out[i] = uint8_t(set ? b1 : b0);
    }
    codes.push_back(uint8_t(b0));
    codes.push_back(uint8_t(b1));
    codes.push_back(uint8_t(pattern));
    codes.push_back(uint8_t(pattern >> 8));
}

}  // namespace

uint32_t clip_chunk_offset(const clip_contents& anim, int index) {
    // Starts after the 22-byte header and adds 6 bytes of chunk header to each data size. Behind a
    // 768-byte palette, chunk 1 is at 22 + 6 + 768 = 796. The real data size counts here, not
    // size_override, and an index past the last chunk gives the end of the file.
    uint32_t at = 22;
    for (int i = 0; i < index && i < int(anim.chunks.size()); ++i) at += 6 + uint32_t(anim.chunks[i].data.size());
    return at;
}

std::string build_clip_file(const clip_contents& anim) {
    uint32_t loop = anim.loop_position;
    // With no frame chunk the search runs off the list and the loop position becomes the end of
    // the file. Negative values other than -1 keep loop_position as given.
    if (anim.loop_to == -1) {
        int first_frame = 0;
        while (first_frame < int(anim.chunks.size()) && anim.chunks[first_frame].type != CLIPW_FRAME) ++first_frame;
        loop = clip_chunk_offset(anim, first_frame);
    } else if (anim.loop_to >= 0) {
        loop = clip_chunk_offset(anim, anim.loop_to);
    }
    std::string out;
    put_u16(out, anim.magic);
    // The fields must add up to the 22 bytes that clip_chunk_offset starts from: 2 + 10 + 4 + 1 +
    // 5.
    out.append(10, '\0');
    put_u32(out, loop);
    out.push_back(char(anim.fps));
    out.append(5, '\0');
    for (const auto& c : anim.chunks) {
        put_u16(out, c.type);
        put_u32(out, c.size_override >= 0 ? uint32_t(c.size_override) : uint32_t(c.data.size()));
        out.append(c.data.begin(), c.data.end());
    }
    return out;
}

bool write_clip_file(const std::string& path, const clip_contents& anim) {
    std::ofstream f(path, std::ios::binary);
    std::string data = build_clip_file(anim);
    f.write(data.data(), std::streamsize(data.size()));
    return bool(f);
}

void clip_skip_blocks(std::vector<uint8_t>& codes, int first, int count) {
    while (count > 0) {
        // Cuts the count at the end of the block row. Five blocks from block 158 become FF F9 01
        // for two blocks and FF F9 02 for the three in the next row. A piece has at most 160
        // blocks, so n - 1 fits a byte.
        int n = std::min(count, COLS - first % COLS);
        codes.push_back(0xFF);
        if (n > 1) {
            codes.push_back(0xF9);   // after 0xFF: n - 1 more blocks unchanged
            codes.push_back(uint8_t(n - 1));
        }
        first += n;
        count -= n;
    }
}

namespace {

// Encodes `picture` against `frame`, which holds the decoder's frame before
// and receives it after.
std::vector<uint8_t> encode_over(std::vector<uint8_t>& frame, const uint8_t* picture) {
    std::vector<uint8_t> codes;
    auto last_byte = [&]() { return codes.empty() ? -1 : int(codes.back()); };

    // Tries the forms in turn: skip, run, single copy, drawn block. `frame` must be updated before
    // k moves on, since later comparisons read blocks behind k as new and blocks from k onwards as
    // old.
    for (int k = 0; k < BLOCKS;) {
        const int row_end = (k / COLS + 1) * COLS;
        const block target = get_block(picture, k);

        // Unchanged blocks: a skip, or a skip and a skip run.
        int same = 0;
        while (k + same < row_end && get_block(frame.data(), k + same) == get_block(picture, k + same)) ++same;
        if (same > 0) {
            // Up to three single skips take no more room than the three-byte skip run.
            if (same < 4) {
                codes.insert(codes.end(), size_t(same), uint8_t(0xFF));
            } else {
                clip_skip_blocks(codes, k, same);
            }
            k += same;
            continue;
        }

        // Copies of the block before: one with FE 00, several with a run.
        if (k % COLS > 0) {
            // The block before was already rebuilt, so this is what the decoder will repeat, even
            // where drawing lost colours. The first block of a row has no such neighbour in its
            // row and goes to the nearby copies.
            const block before = get_block(frame.data(), k - 1);
            int run = 0;
            while (k + run < row_end && run < 255 && get_block(picture, k + run) == before) ++run;
            // Right after a skip, F9 means more unchanged blocks, so a run can't start there. The
            // test also refuses an FF that was an argument or pattern byte, which costs a few
            // bytes but no correctness. A single copy FE 00 may then come first and clear the way
            // for a run.
            if (run >= 2 && last_byte() != 0xFF) {
                codes.push_back(0xF9);
                codes.push_back(uint8_t(run));
                for (int i = 0; i < run; ++i) put_block(frame.data(), k + i, before);
                k += run;
                continue;
            }
        }

        // Copies of nearby blocks: behind (new), ahead (still the old frame),
        // and one block row up or down.
        bool copied = false;
        // The byte holds the distance less one, so a match three blocks ahead is FD 02. The
        // nearest match wins, and at equal distance the one behind does.
        for (int b = 0; b < 16 && !copied; ++b) {
            if (k - b - 1 >= 0 && get_block(frame.data(), k - b - 1) == target) {
                codes.push_back(0xFE);
                codes.push_back(uint8_t(b));
                copied = true;
            } else if (k + b + 1 < BLOCKS && get_block(frame.data(), k + b + 1) == target) {
                codes.push_back(0xFD);
                codes.push_back(uint8_t(b));
                copied = true;
            }
        }
        if (!copied && k + COLS < BLOCKS && get_block(frame.data(), k + COLS) == target) {
            codes.push_back(0xFC);
            codes.push_back(0x10);   // one block row down
            copied = true;
        }
        if (copied) {
            put_block(frame.data(), k, target);
            ++k;
            continue;
        }

        block decoded;
        draw_codes(codes, target, decoded);
        // Stores the reduced block, not the target. Otherwise later skips and copies would assume
        // colours that the decoder doesn't have.
        put_block(frame.data(), k, decoded);
        ++k;
    }
    return codes;
}

}  // namespace

std::vector<uint8_t> clip_encode_frame(const uint8_t* previous, const uint8_t* picture) {
    std::vector<uint8_t> frame(size_t(W) * H, 0);
    if (previous) std::copy(previous, previous + frame.size(), frame.begin());
    return encode_over(frame, picture);
}

clip_contents clip_animation(uint8_t fps, const uint8_t* palette6, int frames,
                         const std::function<std::vector<uint8_t>(int frame)>& picture) {
    clip_contents anim;
    anim.fps = fps;
    anim.chunks.push_back({CLIPW_PALETTE, std::vector<uint8_t>(palette6, palette6 + 768), -1});
    // The first frame after the loop is decoded over a cleared frame.
    std::vector<uint8_t> frame(size_t(W) * H, 0);
    for (int i = 0; i < frames; ++i) anim.chunks.push_back({CLIPW_FRAME, encode_over(frame, picture(i).data()), -1});
    anim.chunks.push_back({CLIPW_LOOP, {}, -1});
    // Chunk 0 is the palette, so playback returns to the first frame without loading the palette
    // again.
    anim.loop_to = 1;
    return anim;
}

clip_contents clip_animation(uint8_t fps, const uint8_t* palette6, const std::vector<std::vector<uint8_t>>& pictures) {
    return clip_animation(fps, palette6, int(pictures.size()), [&pictures](int frame) { return pictures[size_t(frame)]; });
}
