// The 4 x 4 block decoder of the video clips (see clip.h).
//
// A frame is decoded in place, with no allocation: the block table turns a
// block index into an address, copies move whole 4-byte block rows, and two
// 256-entry tables expand a pattern byte's halves into pixel masks, so a
// two-colour row is (b0 repeated) XOR ((b0 XOR b1 repeated) AND mask).  Where
// the processor has byte shuffles, runs of two-colour blocks are decoded four
// blocks (sixteen pixels across) at a time in the same way.
#include "system/anim/clip.h"

#include <array>
#include <bit>
#include <cstring>

#include "system/base/le_reader.h"

static_assert(std::endian::native == std::endian::little, "block rows are built as little-endian words");

namespace {

constexpr uint32_t ROW = CLIP_WIDTH;
constexpr uint32_t BLOCK_ROW_BYTES = 4 * ROW;   // 2560

uint8_t* block_table[CLIP_BLOCKS];
uint8_t* block_table_frame = nullptr;

// Mask of one pattern half: bit 3 is the leftmost pixel, which is the lowest
// byte of the little-endian word.
constexpr uint32_t half_mask(unsigned half) {
    uint32_t m = 0;
    for (int i = 0; i < 4; ++i)
        if (half & (8u >> i)) m |= 0xFFu << (8 * i);
    return m;
}

constexpr std::array<uint32_t, 256> make_masks(bool high) {
    std::array<uint32_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = half_mask(high ? b >> 4 : b & 15);
    return t;
}

constexpr std::array<uint32_t, 256> high_half_masks = make_masks(true);
constexpr std::array<uint32_t, 256> low_half_masks = make_masks(false);

inline uint32_t load_row(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store_row(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline void copy_block(uint8_t* to, const uint8_t* from) {
    if (to == from) return;
    for (int r = 0; r < 4; ++r) store_row(to + r * ROW, load_row(from + r * ROW));
}

inline void fill_block(uint8_t* to, uint32_t v) {
    for (int r = 0; r < 4; ++r) store_row(to + r * ROW, v);
}

// Copy of block `source` into block k; nothing when the source is not a block
// of the frame.
inline void copy_block_index(int k, long source) {
    if (source >= 0 && source < CLIP_BLOCKS) copy_block(block_table[k], block_table[source]);
}

#if defined(__x86_64__)
// Two-colour blocks four at a time, on processors with byte shuffles and
// 256-bit integer vectors: while the next four codes are two-colour blocks
// (four bytes each) lying side by side in one block row, their sixteen code
// bytes give four rows of sixteen pixels, each row one 16-byte store.
// Returns the blocks decoded; `p` moves past their codes.
__attribute__((target("avx2"))) int decode_two_colour_groups(const uint8_t*& p, const uint8_t* end, int k) {
    using v16 = uint8_t __attribute__((vector_size(16)));
    const v16 high_bits = {0x80, 0x40, 0x20, 0x10, 0x80, 0x40, 0x20, 0x10, 0x80, 0x40, 0x20, 0x10, 0x80, 0x40, 0x20, 0x10};
    const v16 low_bits = {8, 4, 2, 1, 8, 4, 2, 1, 8, 4, 2, 1, 8, 4, 2, 1};
    const int first = k;
    while (end - p >= 16 && k % CLIP_BLOCK_COLUMNS <= CLIP_BLOCK_COLUMNS - 4) {
        bool all_two_colour = true;
        for (int j = 0; j < 16; j += 4) all_two_colour &= p[j] < BLOCK_SKIP2 && p[j + 1] != p[j];
        if (!all_two_colour) break;
        v16 codes;
        std::memcpy(&codes, p, 16);
        const v16 c0 = __builtin_shufflevector(codes, codes, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
        const v16 c1 = __builtin_shufflevector(codes, codes, 1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13);
        const v16 bottom = __builtin_shufflevector(codes, codes, 2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14);
        const v16 top = __builtin_shufflevector(codes, codes, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const v16 diff = c0 ^ c1;
        const v16 rows[4] = {
            c0 ^ (diff & (v16)((top & high_bits) != 0)),
            c0 ^ (diff & (v16)((top & low_bits) != 0)),
            c0 ^ (diff & (v16)((bottom & high_bits) != 0)),
            c0 ^ (diff & (v16)((bottom & low_bits) != 0)),
        };
        uint8_t* const block = block_table[k];
        for (int r = 0; r < 4; ++r) std::memcpy(block + r * ROW, &rows[r], 16);
        p += 16;
        k += 4;
    }
    return k - first;
}

const bool byte_shuffles = __builtin_cpu_supports("avx2");
#endif

// Motion vector units of a 4-bit half: 0..7 forward, 8 = -8, 9..15 = -1..-7.
constexpr int motion_units(unsigned c) { return c < 8 ? int(c) : c == 8 ? -8 : -int(c - 8); }

}  // namespace

void build_block_table(uint8_t* frame) {
    for (int k = 0; k < CLIP_BLOCKS; ++k)
        block_table[k] = frame + uint32_t(k / CLIP_BLOCK_COLUMNS) * BLOCK_ROW_BYTES + uint32_t(k % CLIP_BLOCK_COLUMNS) * 4;
    block_table_frame = frame;
}

uint8_t* decode_block_frame(const uint8_t* codes, uint32_t size, uint8_t* frame) {
    if (block_table_frame != frame) build_block_table(frame);
    const uint8_t* p = codes;
    const uint8_t* const end = codes + size;
    int k = 0;
    while (k < CLIP_BLOCKS) {
        const size_t left = size_t(end - p);
        if (left == 0) break;
        const uint8_t b0 = p[0];
        uint8_t* const block = block_table[k];
        if (b0 < BLOCK_SKIP2) {
            if (left < 2) break;
            const uint8_t b1 = p[1];
            const uint32_t c0 = b0 * 0x01010101u;
            if (b1 == b0) {
                fill_block(block, c0);
                p += 2;
            } else {
                if (left < 4) break;
#if defined(__x86_64__)
                if (byte_shuffles && left >= 16) {
                    const int done = decode_two_colour_groups(p, end, k);
                    if (done) {
                        k += done;
                        continue;
                    }
                }
#endif
                const uint32_t diff = c0 ^ (b1 * 0x01010101u);
                const uint8_t top = p[3], bottom = p[2];
                store_row(block, c0 ^ (diff & high_half_masks[top]));
                store_row(block + ROW, c0 ^ (diff & low_half_masks[top]));
                store_row(block + 2 * ROW, c0 ^ (diff & high_half_masks[bottom]));
                store_row(block + 3 * ROW, c0 ^ (diff & low_half_masks[bottom]));
                p += 4;
            }
            ++k;
            continue;
        }
        switch (b0) {
        case BLOCK_SKIP2:
            if (left < 2) goto done;
            p += 2;
            ++k;
            break;
        case BLOCK_RUN: {
            if (left < 2) goto done;
            int n = p[1];
            if (n > CLIP_BLOCKS - k) n = CLIP_BLOCKS - k;
            // The byte before the run decides: after a 0xFF the blocks stay,
            // otherwise they become copies of the block before them.
            const bool skip = p > codes && p[-1] == BLOCK_SKIP;
            if (!skip && k > 0)
                for (int i = 0; i < n; ++i) copy_block(block_table[k + i], block_table[k - 1]);
            k += n;
            p += 2;
            break;
        }
        case BLOCK_AHEAD_FAR:
        case BLOCK_BACK_FAR: {
            if (left < 3) goto done;
            const long w = le_reader(p + 1, 2).u16();
            copy_block_index(k, b0 == BLOCK_AHEAD_FAR ? k + w : k - w);
            p += 3;
            ++k;
            break;
        }
        case BLOCK_MOTION: {
            if (left < 2) goto done;
            const long offset = long(motion_units(p[1] >> 4)) * long(BLOCK_ROW_BYTES) + long(motion_units(p[1] & 15)) * 4;
            const long from = long(block - frame) + offset;
            if (from >= 0 && from + long(3 * ROW + 4) <= long(CLIP_FRAME_BYTES)) copy_block(block, frame + from);
            p += 2;
            ++k;
            break;
        }
        case BLOCK_AHEAD:
        case BLOCK_BACK: {
            if (left < 2) goto done;
            const long b = p[1];
            copy_block_index(k, b0 == BLOCK_AHEAD ? k + b + 1 : k - b - 1);
            p += 2;
            ++k;
            break;
        }
        default:   // BLOCK_SKIP
            ++p;
            ++k;
            break;
        }
    }
done:
    return k > 0 ? block_table[k - 1] + 3 * ROW + 4 : frame;
}
