// Video clips: the block codes against exact pixels, the clip file's
// palettes and loops, pacing on the virtual clock, and malformed clips.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video.h"
#include "support/test_support.h"
#include "system/anim/clip.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"
#include "tools/clip_writer.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<uint8_t>;
using block = std::array<uint8_t, 16>;

// Byte offset of the top-left pixel of block k, with 160 blocks of 4 x 4 pixels to a block row. A
// block row is 4 * 640 = 2560 bytes, so block 161 starts at 2560 + 4 = 2564, pixel (4, 4). Valid k
// runs from 0 to 11519.
size_t block_at(int k) { return size_t(k / 160) * 2560 + size_t(k % 160) * 4; }

block get_block(const uint8_t* frame, int k) {
    block b;
    for (int r = 0; r < 4; ++r) std::memcpy(b.data() + r * 4, frame + block_at(k) + r * 640, 4);
    return b;
}

block solid(uint8_t c) {
    block b;
    b.fill(c);
    return b;
}

block rows_of(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3) {
    block b;
    for (int i = 0; i < 4; ++i) {
        b[i] = r0;
        b[4 + i] = r1;
        b[8 + i] = r2;
        b[12 + i] = r3;
    }
    return b;
}

// A 640 x 288 frame with guard bytes on both sides; the previous frame is a
// pattern in which every block differs.
struct frame_store {
    static constexpr size_t GUARD = 4096;
    bytes memory = bytes(CLIP_FRAME_BYTES + 2 * GUARD, 0xAA);
    uint8_t* frame = memory.data() + GUARD;
    // The pattern is the same in every store, so an untouched second store stands for the previous
    // frame after the first has been decoded in place.
    frame_store() {
        for (int y = 0; y < CLIP_HEIGHT; ++y)
            for (int x = 0; x < CLIP_WIDTH; ++x) frame[y * 640 + x] = uint8_t((x * 3 + y * 5) % 240 + 1);
    }
    // One index walks both guards, i from the front and size - 1 - i from the back, so writes just
    // before and just after the frame both show.
    bool guards_intact() const {
        for (size_t i = 0; i < GUARD; ++i)
            if (memory[i] != 0xAA || memory[memory.size() - 1 - i] != 0xAA) return false;
        return true;
    }
};

// `prefix` codes the first blocks (`covered` of them); the rest are skipped.
bytes frame_codes(bytes prefix, int covered) {
    // `covered` must be the number of blocks that the prefix codes: the skips start at that block
    // and fill up to CLIP_BLOCKS, 160 * 72 = 11520.
    clip_skip_blocks(prefix, covered, CLIP_BLOCKS - covered);
    return prefix;
}

}  // namespace

// ---- block codes ----

TEST(BlockDecoder, EachCodeGivesItsPixels) {
    struct check {
        int index;
        int from_old;   // >= 0: the block equals this block of the previous frame
        block expect;
    };
    struct code_case {
        const char* what;
        bytes prefix;
        int covered;
        std::vector<check> checks;
    };
    // The pattern word is stored low byte first and a set bit picks the second colour: F0 0F is
    // 0x0FF0, whose nibbles from the top, 0 F F 0, give rows 5, 7, 7, 5. An 0xF9 run goes by the
    // byte before it: after 0xFF it skips, after a solid block it repeats that block. The one-byte
    // offsets of 0xFE and 0xFD count from one, so 00 means the neighbouring block; the two-byte
    // offsets of 0xFA and 0xFB are taken as they are, so 10 27 is 0x2710 = 10000.
    const code_case cases[] = {
        {"solid", {0x05, 0x05}, 1, {{0, -1, solid(5)}, {1, 1, {}}}},
        {"two colours: bit 15 top-left, high byte rows 0-1", {0x05, 0x07, 0xF0, 0x0F}, 1, {{0, -1, rows_of(5, 7, 7, 5)}}},
        {"two colours, single pixels", {0x01, 0x02, 0x01, 0x80}, 1,
         {{0, -1, block{2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}}}},
        {"skip then skip run: four blocks unchanged", {0xFF, 0xF9, 0x03, 0x09, 0x09}, 5,
         {{0, 0, {}}, {3, 3, {}}, {4, -1, solid(9)}}},
        {"solid then copy run: four blocks", {0x05, 0x05, 0xF9, 0x03}, 4,
         {{0, -1, solid(5)}, {3, -1, solid(5)}, {4, 4, {}}}},
        {"a run after a pattern ending in 0xFF skips", {0x05, 0x07, 0x00, 0xFF, 0xF9, 0x02}, 3,
         {{0, -1, rows_of(7, 7, 5, 5)}, {1, 1, {}}, {2, 2, {}}}},
        {"a run at the start has no block before it", {0xF9, 0x02, 0x04, 0x04}, 3, {{0, 0, {}}, {1, 1, {}}, {2, -1, solid(4)}}},
        {"0xF8 skips one block with two bytes", {0xF8, 0x33, 0x06, 0x06}, 2, {{0, 0, {}}, {1, -1, solid(6)}}},
        {"back copy of the new block before", {0x05, 0x05, 0xFE, 0x00}, 2, {{1, -1, solid(5)}}},
        {"ahead copy reads the previous frame", {0xFD, 0x00, 0x09, 0x09}, 2, {{0, 1, {}}, {1, -1, solid(9)}}},
        {"motion: one block row down (old)", {0xFC, 0x10}, 1, {{0, 160, {}}}},
        {"far ahead and far back", {0xFA, 0x10, 0x27, 0xFF, 0xFB, 0x01, 0x00}, 3, {{0, 10000, {}}, {2, 1, {}}}},
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(c.what);
        frame_store old_frame, f;
        bytes codes = frame_codes(c.prefix, c.covered);
        uint8_t* end = decode_block_frame(codes.data(), uint32_t(codes.size()), f.frame);
        // The returned pointer is one past the last pixel of the last block handled, skipped
        // blocks included.
        EXPECT_EQ(end, f.frame + CLIP_FRAME_BYTES);
        for (const check& k : c.checks) {
            block expect = k.from_old >= 0 ? get_block(old_frame.frame, k.from_old) : k.expect;
            EXPECT_EQ(get_block(f.frame, k.index), expect) << "block " << k.index;
        }
        EXPECT_EQ(get_block(f.frame, 11519), get_block(old_frame.frame, 11519)) << "the rest is skipped";
    }
}

// Each half of the vector byte is a distance in blocks, rows in the high four bits and columns in
// the low four. 0 to 7 count forward, 8 is -8, and 9 to 15 mean 8 minus the value: 0x0F is 8 - 15
// = -7 columns, where two's complement would give -1.
TEST(BlockDecoder, MotionUnitsAreNotTwosComplement) {
    // Block at block row 20, column 20; vectors read the frame as it is.
    const int k = 20 * 160 + 20;
    struct motion_case {
        uint8_t v;
        int rows, columns;
    };
    const motion_case cases[] = {
        {0x01, 0, 1}, {0x07, 0, 7}, {0x08, 0, -8}, {0x09, 0, -1}, {0x0F, 0, -7},
        {0x90, -1, 0}, {0x80, -8, 0}, {0x70, 7, 0}, {0x99, -1, -1}, {0x00, 0, 0},
    };
    for (const motion_case& c : cases) {
        SCOPED_TRACE(int(c.v));
        frame_store old_frame, f;
        bytes prefix;
        // The blocks before k are skipped, so vectors pointing up or left also find the previous
        // frame's pixels. Row 20, column 20 leaves room for the longest distance, 8 blocks, in
        // each direction.
        clip_skip_blocks(prefix, 0, k);
        prefix.push_back(0xFC);
        prefix.push_back(c.v);
        bytes codes = frame_codes(prefix, k + 1);
        decode_block_frame(codes.data(), uint32_t(codes.size()), f.frame);
        EXPECT_EQ(get_block(f.frame, k), get_block(old_frame.frame, k + c.rows * 160 + c.columns));
    }
}

TEST(BlockDecoder, ReferencesOutsideTheFrameLeaveTheBlockAndShortCodesTheRest) {
    struct bad_case {
        const char* what;
        int at;          // block coded by `code`
        bytes code;
        int changed;     // the block that the case may change (-1: none)
    };
    // 0xFA FF FF at 11000 asks for block 11000 + 65535, past 11519; 0xFB 64 00 at 5 asks for 5 -
    // 100; 0xFE FF at 3 goes 256 back; 0xFC 10 in block row 71 points to row 72, one below the
    // last. The run of 255 after the solid block 11518 has only block 11519 left, so it fills that
    // one and stops.
    const bad_case cases[] = {
        {"far ahead past the end", 11000, {0xFA, 0xFF, 0xFF}, -1},
        {"far back before the start", 5, {0xFB, 0x64, 0x00}, -1},
        {"back before the start", 3, {0xFE, 0xFF}, -1},
        {"ahead past the end", 11519, {0xFD, 0x00}, -1},
        {"motion above the frame", 0, {0xFC, 0x88}, -1},
        {"motion below the frame", 71 * 160 + 5, {0xFC, 0x10}, -1},
        {"motion past the last pixel", 11519, {0xFC, 0x07}, -1},
        {"run longer than the blocks left", 11518, {0x05, 0x05, 0xF9, 0xFF}, 11519},
        {"solid cut by the end of the codes", 11519, {0x05}, -1},
        {"two colours cut by the end", 11519, {0x05, 0x06, 0x00}, -1},
        {"far copy cut by the end", 11519, {0xFA, 0x00}, -1},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        frame_store old_frame, f;
        bytes codes;
        clip_skip_blocks(codes, 0, c.at);
        codes.insert(codes.end(), c.code.begin(), c.code.end());
        // Cases inside the frame get skips for the remaining blocks, so only the bad code can
        // disturb them. The cases at 11519 and the long run end with their own bytes, which makes
        // the end of the codes part of the case.
        if (c.at < 11519 && c.changed < 0) clip_skip_blocks(codes, c.at + 1, CLIP_BLOCKS - c.at - 1);
        bytes exact(codes);   // the decoder reads this much and no more
        decode_block_frame(exact.data(), uint32_t(exact.size()), f.frame);
        EXPECT_TRUE(f.guards_intact());
        for (int k = 0; k < CLIP_BLOCKS; ++k) {
            // Block c.at is exempt only in the run case, where the solid code before the run
            // rightly changes it; in the others it must keep its old pixels too.
            if (k == c.changed || (c.changed >= 0 && k == c.at)) continue;
            ASSERT_EQ(get_block(f.frame, k), get_block(old_frame.frame, k)) << "block " << k;
        }
    }
    // Codes that end early leave every later block unchanged.
    frame_store old_frame, f;
    bytes codes = {0x05, 0x05, 0x06, 0x06};
    uint8_t* end = decode_block_frame(codes.data(), uint32_t(codes.size()), f.frame);
    EXPECT_EQ(get_block(f.frame, 1), solid(6));
    EXPECT_EQ(get_block(f.frame, 2), get_block(old_frame.frame, 2));
    // Block 1 is the last one written. Its bottom row is pixel row 3, columns 4 to 7, so one past
    // it is 3 * 640 + 8.
    EXPECT_EQ(end, f.frame + 3 * 640 + 8);
}

// The writer's encoder against the decoder: two-colour pictures with solid
// areas, repeats and moved blocks decode to exactly themselves.
TEST(BlockDecoder, EncodedFramesDecodeToTheirPictures) {
    std::vector<bytes> pictures;
    uint32_t seed = 99;
    // The fixed seed gives the same pictures on every run. The result is taken from bit 16 up
    // because the low bits of such a generator repeat after short periods.
    auto rnd = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    bytes pic(CLIP_FRAME_BYTES, 3);
    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < 300; ++i) {
            // Rectangles on the block grid and single pixels of a second
            // colour; colour 0xFA needs the two-colour form even when solid.
            int bx = int(rnd() % 150), by = int(rnd() % 64), w = int(rnd() % 10 + 1), h = int(rnd() % 8 + 1);
            // Bytes from 0xF8 up open the special codes, so only colours below that can open a
            // block as plain pixels; 0xFA is mixed in on every seventh rectangle to exercise the
            // difference.
            uint8_t c = uint8_t(i % 7 == 0 ? 0xFA : rnd() % 0xF8);
            // Whole blocks are painted, which brings each one touched back to a single colour. The
            // largest values, 149 + 10 = 159 columns and 63 + 8 = 71 rows of blocks, stay within
            // 160 x 72.
            for (int y = by * 4; y < (by + h) * 4; ++y)
                for (int x = bx * 4; x < (bx + w) * 4; ++x) pic[size_t(y) * 640 + x] = c;
        }
        for (int i = 0; i < 200; ++i) {
            // A second colour in a block, never at its top-left pixel, which
            // keeps the block's first colour.
            size_t at = rnd() % pic.size();
            // Turns the pixel offset into its block and back into that block's first pixel: 3209
            // is row 5, column 9, so block 1 * 160 + 2 = 162, which starts at 2568.
            size_t base = block_at(int((at / 640 / 4) * 160 + (at % 640) / 4));
            // The second colour depends only on the block's first, so repeated hits on a block
            // never bring in a third, which a two-colour code could not hold.
            if (at != base) pic[at] = pic[base] == 0x11 ? 0x12 : 0x11;
        }
        pictures.push_back(pic);
    }
    for (int f = 0; f < 2; ++f) {
        // Two colours in almost every block, in a pattern of its own, so the
        // codes are long runs of two-colour blocks; a solid block now and then
        // moves where the runs start against the ends of the block rows.
        for (int k = 0; k < CLIP_BLOCKS; ++k) {
            uint8_t c0 = uint8_t(rnd() % 0xF8), c1 = uint8_t(rnd() % 0xF8);
            if (c1 == c0 || rnd() % 7 == 0) c1 = c0;
            const uint32_t pattern = rnd();
            // Bit i of the 16-bit pattern belongs to pixel i, counted row by row: i = 6 is row 1,
            // column 2.
            for (int i = 0; i < 16; ++i) pic[block_at(k) + size_t(i / 4) * 640 + size_t(i % 4)] = (pattern >> i & 1) ? c1 : c0;
        }
        pictures.push_back(pic);
    }
    bytes frame(CLIP_FRAME_BYTES, 0);
    for (size_t f = 0; f < pictures.size(); ++f) {
        // The first picture has no earlier one to refer to. frame is kept between rounds, so each
        // decode builds on the last result, and the ASSERT below stops at the first mismatch
        // because later pictures could inherit it.
        bytes codes = clip_encode_frame(f ? pictures[f - 1].data() : nullptr, pictures[f].data());
        ASSERT_LE(codes.size(), CLIP_MAX_FRAME);
        decode_block_frame(codes.data(), uint32_t(codes.size()), frame.data());
        ASSERT_TRUE(frame == pictures[f]) << "frame " << f;
    }
}

// ---- the player ----

namespace {

struct clip_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();
    uint8_t* frame = nullptr;
    uint8_t* palette = nullptr;

    clip_fixture() {
        // Tests open clips by bare name, so the directory that write() fills must be the current
        // one. old_cwd was read when the members were initialised, before this change.
        fs::current_path(dir.path);
        init_memory();
        video_platform_start();
    }
    ~clip_fixture() override {
        // Runs also when a failed ASSERT has ended the test early. The old working directory is
        // restored in this body because dir is destroyed right after it, and the process should
        // not still be standing in it then.
        free_clip_player();
        fs::current_path(old_cwd);
    }
    void write(const char* name, const clip_contents& anim) { write_file(dir.file(name), build_clip_file(anim)); }
    std::string frame_text() const { return std::string(reinterpret_cast<const char*>(frame), CLIP_FRAME_BYTES); }
};

int open_files() {
    int n = 0;
    for (int f = 1; f < FILE_TABLE_SIZE; ++f) n += file_stream(f) != nullptr;
    return n;
}

clip_chunk_data palette_chunk(uint8_t base, size_t size = 768) {
    bytes p(size);
    // The mask keeps each value within 0 to 63, the six bits of a VGA DAC component. With base 1,
    // byte 767 is 768 & 63 = 0.
    for (size_t i = 0; i < size; ++i) p[i] = uint8_t((base + i) & 63);
    return {CLIPW_PALETTE, p, -1};
}

clip_chunk_data frame_chunk(bytes codes) { return {CLIPW_FRAME, std::move(codes), -1}; }
clip_chunk_data loop_chunk() { return {CLIPW_LOOP, {}, -1}; }

// Frame A: block 0 colour 5; frame B: block 1 colour 7 (block 0 left as it is).
bytes frame_a() { return frame_codes({0x05, 0x05}, 1); }
// Block 0 shows colour 5 after this frame only if frame A was decoded before it, which tells
// building on the last frame apart from starting on black.
bytes frame_b() { return frame_codes({0xFF, 0x07, 0x07}, 2); }

}  // namespace

TEST_F(clip_fixture, TheCanonicalClipLoopsOverItsTwoFramesFromBlack) {
    graphics_mode(MODE_640X480);
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    EXPECT_EQ(frame, offscreen_buffer) << "in 640 x 480 the frame is the off-screen page";
    EXPECT_EQ(init_clip_player(&frame, &palette), 0) << "already set up";

    clip_contents anim;
    anim.fps = 0;
    anim.chunks = {palette_chunk(1), frame_chunk(frame_a()), frame_chunk(frame_b()), loop_chunk()};
    write("TVEIL201.Q", anim);
    ASSERT_EQ(open_clip("TVEIL201.Q", 8192), 1);
    EXPECT_EQ(clip_header.fps, 5) << "0 frames a second means 5";
    // The loop leads back past the palette to the first frame: 22 bytes of file header, 6 of chunk
    // header and 768 of palette make 796.
    EXPECT_EQ(clip_header.loop_position, 22u + 6u + 768u);

    std::memset(frame, 9, CLIP_FRAME_BYTES);   // the first frame starts from black
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(next_clip_chunk(), 1);
        EXPECT_EQ(clip_frame_count, 1);
        decode_clip_frame();
        EXPECT_EQ(get_block(frame, 0), solid(5));
        // On the second and third passes block 1 held 7 from frame B, and frame A skips it, so 0
        // here shows that the picture was cleared on returning to the first frame.
        EXPECT_EQ(get_block(frame, 1), solid(0));
        EXPECT_EQ(get_block(frame, 11519), solid(0));
        ASSERT_EQ(next_clip_chunk(), 1);
        EXPECT_EQ(clip_frame_count, 0) << "the loop follows the second frame";
        decode_clip_frame();
        // A count of 0 does not clear the picture under this frame: block 0 keeps frame A's
        // colour.
        EXPECT_EQ(get_block(frame, 0), solid(5));
        EXPECT_EQ(get_block(frame, 1), solid(7));
    }
    EXPECT_EQ(clip_palette_changed, 1);
    EXPECT_EQ(palette[0], 1);
    EXPECT_EQ(palette[767], (1 + 767) & 63);

    // A second decode of the same frame changes nothing; closing ends reading.
    decode_clip_frame();
    EXPECT_EQ(get_block(frame, 1), solid(7));
    close_clip();
    EXPECT_EQ(next_clip_chunk(), 0);
    EXPECT_EQ(open_files(), 0);
}

TEST_F(clip_fixture, ShowingLoadsAChangedPaletteAndCopiesTheClipArea) {
    graphics_mode(MODE_640X480);
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    clip_contents anim;
    anim.chunks = {palette_chunk(10), frame_chunk(frame_codes({0x05, 0x07, 0x12, 0x34}, 1)), loop_chunk()};
    write("C.Q", anim);
    ASSERT_EQ(open_clip("C.Q", 0), 1);
    ASSERT_EQ(next_clip_chunk(), 1);
    decode_clip_frame();

    show_clip_frame(10, 0);
    EXPECT_EQ(clip_palette_changed, 1) << "not loaded when not asked";
    EXPECT_NE(vga_dac()[0], 10);
    show_clip_frame(10, 1);
    EXPECT_EQ(clip_palette_changed, 0);
    EXPECT_EQ(0, std::memcmp(vga_dac(), palette, 768));

    const uint8_t* screen = video_memory();
    // The steps of 7 and 3 sample the picture and still reach its last row and column, 7 * 41 =
    // 287 and 3 * 213 = 639. The clip area covers screen rows 103 to 390.
    for (int y = 0; y < CLIP_HEIGHT; y += 7)
        for (int x = 0; x < CLIP_WIDTH; x += 3) ASSERT_EQ(screen[(103 + y) * 640 + x], frame[y * 640 + x]) << x << "," << y;
    EXPECT_EQ(screen[102 * 640], 0) << "row 102 is outside the clip area";
}

TEST_F(clip_fixture, FramesArePacedAtTheClipsRate) {
    graphics_mode(MODE_640X480);
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    for (int fps : {5, 10}) {
        SCOPED_TRACE(fps);
        // The first call at each rate only gives a starting point, and its distance from earlier
        // frames is not checked. The later gaps must be 185 to 220 ms at 5 frames a second and 85
        // to 120 ms at 10.
        uint32_t previous = show_clip_frame(fps, 0);
        for (int i = 0; i < 6; ++i) {
            uint32_t t0 = show_clip_frame(fps, 0);
            // Each copy starts the average copy time plus 5 ms before the
            // due time (the previous copy's end plus 1000 / fps).
            EXPECT_GE(t0 - previous, uint32_t(1000 / fps - 15));
            EXPECT_LE(t0 - previous, uint32_t(1000 / fps + 20));
            previous = t0;
        }
    }
    uint32_t start = show_clip_frame(10, 0);
    // The wait follows the rate given to this call, not to the one before it, so the gap is near
    // 1000 / 5 = 200 ms instead of 100.
    uint32_t next = show_clip_frame(0, 0);
    EXPECT_GE(next - start, 185u) << "a rate of 0 plays at 5";
    EXPECT_LE(next - start, 220u);
}

TEST_F(clip_fixture, OutsideTheHighResolutionModeTheClipIsDecodedButNotShown) {
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);   // text mode: a frame of its own
    EXPECT_NE(frame, nullptr);
    EXPECT_EQ(offscreen_buffer, nullptr);
    clip_contents anim;
    anim.chunks = {frame_chunk(frame_a()), loop_chunk()};
    write("C.Q", anim);
    ASSERT_EQ(open_clip("C.Q", 0), 1);
    ASSERT_EQ(next_clip_chunk(), 1);
    decode_clip_frame();
    EXPECT_EQ(get_block(frame, 0), solid(5));
    std::vector<uint8_t> before(video_memory(), video_memory() + VIDEO_MEMORY_SIZE);
    show_clip_frame(10, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), video_memory()));
    free_clip_player();
    EXPECT_EQ(init_clip_player(&frame, &palette), 1) << "set up again after freeing";
}

TEST_F(clip_fixture, OpeningFailures) {
    EXPECT_EQ(open_clip("NONE.Q", 0), 0) << "no player";
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    EXPECT_EQ(open_clip("NONE.Q", 0), 0);
    clip_contents wrong;
    wrong.magic = 0x1234;
    wrong.chunks = {frame_chunk(frame_a()), loop_chunk()};
    write("W.Q", wrong);
    EXPECT_EQ(open_clip("W.Q", 0), 0);
    // Ten bytes are less than the 22-byte file header.
    write_file(dir.file("S.Q"), build_clip_file(wrong).substr(0, 10));
    EXPECT_EQ(open_clip("S.Q", 0), 0);
    EXPECT_EQ(open_files(), 0);
    EXPECT_EQ(next_clip_chunk(), 0);
}

// Every bad clip ends where its data goes bad: the frames before it play, no
// frame after it, and clip_frame_count is 0 as at the loop point.
TEST_F(clip_fixture, MalformedClipsEndWithoutHarm) {
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    clip_chunk_data oversized = frame_chunk(bytes(CLIP_MAX_FRAME + 1, 0xFF));
    clip_chunk_data lying = frame_chunk(frame_b());
    lying.size_override = 40000;   // more than the file holds
    struct bad_case {
        const char* what;
        std::vector<clip_chunk_data> chunks;
        bool cut_last_bytes;
    };
    const bad_case cases[] = {
        {"unknown chunk type", {frame_chunk(frame_a()), {7, {1, 2, 3}, -1}}, false},
        {"frame larger than the chunk buffer", {frame_chunk(frame_a()), oversized}, false},
        {"frame size beyond the file", {frame_chunk(frame_a()), lying}, false},
        {"file ends inside a frame", {frame_chunk(frame_a()), frame_chunk(frame_b())}, true},
        {"file ends after a frame without a loop", {frame_chunk(frame_a())}, false},
        {"file ends inside a palette", {frame_chunk(frame_a()), palette_chunk(3)}, true},
        {"file ends after a palette", {frame_chunk(frame_a()), palette_chunk(3)}, false},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        clip_contents anim;
        anim.chunks = c.chunks;
        std::string file = build_clip_file(anim);
        if (c.cut_last_bytes) file.resize(file.size() - 100);
        write_file(dir.file("BAD.Q"), file);
        ASSERT_EQ(open_clip("BAD.Q", 0), 1);
        // The first frame is delivered even when the chunk after it is bad; the failure shows only
        // on the next read.
        ASSERT_EQ(next_clip_chunk(), 1);
        EXPECT_EQ(clip_frame_count, 1);
        decode_clip_frame();
        EXPECT_EQ(get_block(frame, 0), solid(5));
        EXPECT_EQ(next_clip_chunk(), 0);
        EXPECT_EQ(clip_frame_count, 0);
        decode_clip_frame();
        // Frame B would have set this block to 7.
        EXPECT_EQ(get_block(frame, 1), solid(0)) << "no frame decoded after the bad data";
        EXPECT_EQ(next_clip_chunk(), 0) << "and none later";
        close_clip();
    }

    // A frame read and not yet decoded is lost when the next read runs short
    // over the chunk buffer: nothing is decoded from the broken bytes.
    clip_contents anim;
    anim.chunks = {frame_chunk(frame_a()), frame_chunk(frame_b())};
    std::string file = build_clip_file(anim);
    file.resize(file.size() - 100);
    write_file(dir.file("BAD.Q"), file);
    ASSERT_EQ(open_clip("BAD.Q", 0), 1);
    ASSERT_EQ(next_clip_chunk(), 1);
    EXPECT_EQ(next_clip_chunk(), 0);
    decode_clip_frame();
    // The cases above left colour 5 in this block, so 0 shows both that the picture was cleared
    // for the new clip and that frame A's codes were not applied.
    EXPECT_EQ(get_block(frame, 0), solid(0));
    EXPECT_EQ(get_block(frame, 1), solid(0));
}

TEST_F(clip_fixture, AnOversizedPaletteIsCutToOnePaletteAndTheClipGoesOn) {
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    clip_contents anim;
    anim.chunks = {palette_chunk(2, 1000), frame_chunk(frame_a()), loop_chunk()};
    write("P.Q", anim);
    ASSERT_EQ(open_clip("P.Q", 0), 1);
    ASSERT_EQ(next_clip_chunk(), 1);
    // The palette takes the first 768 bytes of the 1000-byte chunk. The other 232 must be passed
    // over as well, or the next read would take palette bytes for a chunk header.
    EXPECT_EQ(palette[767], (2 + 767) & 63);
    decode_clip_frame();
    EXPECT_EQ(get_block(frame, 0), solid(5));
    // A loop chunk met on its own: the loop is taken, no frame.
    clip_contents only_loop;
    only_loop.chunks = {loop_chunk()};
    only_loop.loop_to = 0;
    write("L.Q", only_loop);
    ASSERT_EQ(open_clip("L.Q", 0), 1);
    // The clip has no frame anywhere, so each call must return after taking the loop instead of
    // going round in search of one.
    EXPECT_EQ(next_clip_chunk(), 0);
    EXPECT_EQ(next_clip_chunk(), 0);
    EXPECT_EQ(clip_frame_count, 0);
}
