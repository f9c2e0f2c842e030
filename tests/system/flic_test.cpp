// The FLIC player: opening, every chunk type decoded to exact pixels against
// the writer, clipping, and malformed files rejected without harm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mouse.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/anim/flic.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"
#include "tools/flic_writer.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<uint8_t>;

// Started platform and memory manager, a temporary folder as the current one.
struct flic_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();
    // Zero-initialised because the destructor passes it to flic_close even when a test opened
    // nothing or its open failed.
    flic_reader reader{};

    flic_fixture() {
        fs::current_path(dir.path);
        init_memory();
    }
    // This body runs before the members are destroyed, so the animation's file and pixel store are
    // released while the platform is still alive and the temporary folder still exists.
    ~flic_fixture() override {
        flic_close(&reader);
        fs::current_path(old_cwd);
    }
    // Writes the animation into dir and opens it by its bare name, which works because dir is the
    // current folder. The reader is shared by the whole test, so a test that opens a second
    // animation after a successful open calls flic_close first.
    flic_error open(const flic_contents& anim, const char* name = "ANIM.FLC") {
        write_file(dir.file(name), build_flic_file(anim));
        return flic_open(&reader, name);
    }
    std::string pixels() const {
        return std::string(reinterpret_cast<const char*>(reader.screen.pixels), size_t(reader.screen.size));
    }
};

// Counts the file table entries that have a stream, as a leak check. It starts at 1 because 0
// stands for no file.
int open_files() {
    int n = 0;
    for (int f = 1; f < FILE_TABLE_SIZE; ++f) n += file_stream(f) != nullptr;
    return n;
}

// Always produces exactly one frame, even with an empty chunk list, and leaves the speed at the
// writer's default.
flic_contents small_flc(int width, int height, std::vector<flic_chunk_data> chunks) {
    flic_contents anim;
    anim.magic = FLICW_FLC;
    anim.width = uint16_t(width);
    anim.height = uint16_t(height);
    anim.frames.push_back({std::move(chunks)});
    return anim;
}

// Bypasses the encoders, so a test chooses the chunk's data byte by byte, including data no
// encoder would write.
flic_chunk_data raw(uint16_t type, bytes data) { return {type, std::move(data), 0}; }

// Rows of a store as text, one character per pixel ('0' + colour), for
// readable expectations.
std::string rows(const flic_screen& s) {
    std::string out;
    // Walks the store's own width and height, not the picture's size from the header, so pixels
    // outside the store cannot appear. Tests keep to colours 0 to 9 so that each shows as its
    // digit.
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) out += char('0' + s.pixels[y * s.width + x]);
        out += '\n';
    }
    return out;
}

}  // namespace

// ---- opening ----

TEST_F(flic_fixture, FliSpeedTurnsIntoMillisecondsAndTheStoreIs320x200) {
    flic_contents anim;
    anim.magic = FLICW_FLI;
    anim.speed = 5;
    anim.frames.resize(2);
    ASSERT_EQ(open(anim, "A.FLI"), 0);
    EXPECT_EQ(reader.header.speed, 71u);   // 5 * 1000 / 70
    EXPECT_EQ(reader.header.frames, 2);
    EXPECT_EQ(reader.header.oframe1, 128u);
    // The first frame is empty and takes just its 16-byte header after the 128-byte file header,
    // so the second starts at 144.
    EXPECT_EQ(reader.header.oframe2, 128u + 16u) << "computed from the first frame's size";
    EXPECT_EQ(reader.screen.width, 320);
    EXPECT_EQ(reader.screen.height, 200);
    EXPECT_EQ(reader.screen.size, 64000);
    EXPECT_EQ(reader.screen.is_open, 1);
    EXPECT_EQ(reader.x_offset, 0);
    EXPECT_STREQ(reader.name, "A.FLI");
}

TEST_F(flic_fixture, FlcKeepsItsSpeedAndGetsAStoreOfItsOwnSize) {
    ASSERT_EQ(open(small_flc(264, 122, {})), 0);
    EXPECT_EQ(reader.header.speed, 70u);
    EXPECT_EQ(reader.screen.width, 264);
    EXPECT_EQ(reader.screen.height, 122);
    flic_close(&reader);
    // Closing also resets the fields, so the second flic_close in the fixture's destructor finds
    // no file and no pixels.
    EXPECT_EQ(reader.file, 0);
    EXPECT_EQ(reader.screen.pixels, nullptr);
    EXPECT_EQ(open_files(), 0);
}

TEST_F(flic_fixture, OpenFailuresLeaveNoFileOpen) {
    EXPECT_EQ(flic_open(&reader, "MISSING.FLI"), FLIC_OPEN_FAILED);
    // The text for a failed open comes from the runtime's last error, so it is compared right
    // after the failure and before another file call can change that error.
    EXPECT_STREQ(flic_error_text(FLIC_OPEN_FAILED), rt_strerror());

    std::string header = build_flic_file(small_flc(8, 8, {}));
    // The file header is 128 bytes long; 100 of them make a short read, which is reported
    // differently from a file that can't be opened.
    write_file(dir.file("SHORT.FLC"), header.substr(0, 100));
    EXPECT_EQ(flic_open(&reader, "SHORT.FLC"), FLIC_READ_FAILED);

    std::string wrong = header;
    // The magic lies at offset 4, low byte first, so these two bytes make it 0x3412. The rest of
    // the header stays valid, which leaves the magic as the one reason to refuse the file.
    wrong[4] = 0x12;
    wrong[5] = 0x34;
    write_file(dir.file("WRONG.FLC"), wrong);
    EXPECT_EQ(flic_open(&reader, "WRONG.FLC"), FLIC_NOT_FLIC);

    // Sizes the 16-bit signed store cannot hold, or no picture at all.
    EXPECT_EQ(open(small_flc(0, 8, {})), FLIC_NOT_FLIC);
    // 40000 is above 32767, the largest value a signed 16-bit width can hold; stored there it
    // would turn negative.
    EXPECT_EQ(open(small_flc(40000, 8, {})), FLIC_NOT_FLIC);
    EXPECT_EQ(open_files(), 0);
    EXPECT_EQ(reader.file, 0);
}

TEST(FlicErrorText, GivesThePlayersTexts) {
    EXPECT_STREQ(flic_error_text(0), "Success");
    EXPECT_STREQ(flic_error_text(3), "Success");
    EXPECT_STREQ(flic_error_text(FLIC_UNSPECIFIED), "Unspecified error");
    EXPECT_STREQ(flic_error_text(FLIC_NO_MEMORY), "Not enough memory");
    EXPECT_STREQ(flic_error_text(FLIC_NOT_FLIC), "Not a flic file");
    EXPECT_STREQ(flic_error_text(FLIC_BAD_FRAME), "Bad frame in flic");
    EXPECT_STREQ(flic_error_text(FLIC_NO_DISPLAY), "Couldn't open display");
    EXPECT_STREQ(flic_error_text(FLIC_NO_KEYBOARD), "Couldn't open keyboard");
    EXPECT_STREQ(flic_error_text(FLIC_USER_ABORT), "User canceled action");
    // FLIC_CANCELLED is a normal way for playing to end and has no text of its own, so it falls
    // through to the same answer as a number that is no error code.
    EXPECT_STREQ(flic_error_text(FLIC_CANCELLED), "Unknown error");
    EXPECT_STREQ(flic_error_text(-11), "Unknown error");
}

// ---- every chunk type to exact pixels ----

TEST_F(flic_fixture, PalettePacketsSkipAndCountAndCOLOR256IsDividedBy4) {
    flic_palette_packet a{2, {10, 20, 30}};               // skip 2, set entry 2
    flic_palette_packet b{4, {1, 2, 3, 4, 5, 6, 7, 8, 9}}; // skip to 7, set 7..9
    // Packet b ends at entry 10, and 10 + 250 = 260. If the position wrapped at 256, this packet
    // would fill entries 4 to 13 with 63 and spoil entries 7 to 9, which are checked below.
    flic_palette_packet wrap{250, bytes(10 * 3, 63)};    // 260..269: past the palette, dropped
    ASSERT_EQ(open(small_flc(4, 1, {flic_palette_chunk(FLIC_COLOR_64, {a, b, wrap})})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    const uint8_t* p = reader.screen.palette;
    EXPECT_EQ(p[2 * 3 + 0], 10);
    EXPECT_EQ(p[2 * 3 + 2], 30);
    EXPECT_EQ(p[7 * 3 + 0], 1);
    EXPECT_EQ(p[9 * 3 + 2], 9);
    EXPECT_EQ(p[3 * 3], 0) << "skipped entries keep their colour";
    EXPECT_EQ(p[255 * 3], 0);
    flic_close(&reader);

    flic_palette_packet all{0, bytes(768)};   // count 0 means 256
    for (int i = 0; i < 768; ++i) all.rgb[i] = uint8_t(i & 0xFF);
    ASSERT_EQ(open(small_flc(4, 1, {flic_palette_chunk(FLIC_COLOR_256, {all})})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(reader.screen.palette[1], 0);      // 1 / 4
    EXPECT_EQ(reader.screen.palette[255], 63);   // 255 / 4
    EXPECT_EQ(reader.screen.palette[767], 63);
    // The index is beyond one byte, so the stored value is 300 & 0xFF = 44, and the palette must
    // hold 44 / 4 = 11.
    EXPECT_EQ(reader.screen.palette[300], (300 & 0xFF) >> 2);
}

TEST_F(flic_fixture, ByteRunCopiesLiteralsForNegativeCountsAndRepeatsForPositive) {
    // Counts are signed bytes: 0xFE is -2 and copies two literals, 0xFF is -1 and copies one. A
    // row ends when its width is filled, here 3 + 2 + 1 = 6 pixels, so the wrong packet count 9
    // does no harm.
    bytes data = {
        9,  3, 7, 0xFE, 1, 2, 0xFF, 4,   // row 0: packet count (ignored), 7 7 7, literal 1 2, literal 4
        0,  6, 5,                        // row 1: 5 x 6, the row is full
    };
    ASSERT_EQ(open(small_flc(6, 2, {raw(FLIC_BYTE_RUN, data)})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "777124\n555555\n");
}

TEST_F(flic_fixture, DeltaFliSkipsRowsAndColumnsCopiesOnPositiveRepeatsOnNegative) {
    // The sign works the other way round from the byte run: a positive count copies and 0xFD,
    // which is -3, repeats. Skips count from where the last packet ended: the copy fills columns 2
    // and 3, the skip of 1 leaves column 4, and the repeat fills 5 to 7.
    bytes data = {
        1, 0, 2, 0,                 // first row 1, two rows
        2, 2, 2, 5, 6, 1, 0xFD, 9,  // row 1: two packets: skip 2 copy 5 6; skip 1 repeat 9 x 3
        0,                          // row 2: no packets
    };
    ASSERT_EQ(open(small_flc(8, 4, {raw(FLIC_DELTA_FLI, data)})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "00000000\n00560999\n00000000\n00000000\n");
}

TEST_F(flic_fixture, DeltaFlcSkipWordLastPixelWordAndPairPackets) {
    // Opcode words are little-endian and come before a row's packet count; the skip word does not
    // use up one of the two coded rows. The width is 9 because pairs alone cannot fill an odd row:
    // the low byte of 0x8007 sets column 8. In row 2 the pair 3 4 fills columns 1 and 2, and 5 6
    // twice fills 3 to 6.
    bytes data = {
        2, 0,                       // two coded rows
        0xFE, 0xFF,                 // -2: skip rows 0 and 1
        0x07, 0x80,                 // 10 opcode: row 2's last pixel = 7
        2, 0,                       // two packets
        1, 1, 3, 4,                 // skip 1, copy one pair 3 4
        0, 0xFE, 5, 6,              // repeat the pair 5 6 twice
        1, 0,                       // row 3: one packet
        4, 0xFF, 8, 9,              // skip 4, the pair 8 9 once
    };
    ASSERT_EQ(open(small_flc(9, 4, {raw(FLIC_DELTA_FLC, data)})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "000000000\n000000000\n034565607\n000089000\n");
}

TEST_F(flic_fixture, CopyThenBlackAndUnknownChunksAreSkipped) {
    bytes picture = {1, 2, 3, 4, 5, 6};
    // One unknown chunk comes before the picture and one after it. The decoder has to move on by
    // the chunk's stated size, or it would read the copy chunk from the wrong place.
    flic_contents anim = small_flc(3, 2, {raw(18, {0xDE, 0xAD}), flic_copy_chunk(picture.data(), 3, 2), raw(0x1234, {})});
    anim.frames.push_back({{flic_black_chunk()}});
    ASSERT_EQ(open(anim), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "123\n456\n");
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "000\n000\n");
    EXPECT_EQ(flic_next_frame(&reader), FLIC_READ_FAILED) << "no third frame";
}

TEST_F(flic_fixture, EmptyFramesChangeNothingAndAFrameWithoutItsMagicIsBad) {
    bytes picture = {4, 4};
    flic_contents anim = small_flc(2, 1, {flic_copy_chunk(picture.data(), 2, 1)});
    // The store keeps its pixels between frames, so a frame without chunks must show the previous
    // picture again, as the "44" below checks.
    anim.frames.push_back({});   // 16 bytes: no data
    flic_frame_data bad;
    bad.magic = 0x1234;
    anim.frames.push_back(bad);
    ASSERT_EQ(open(anim), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "44\n");
    EXPECT_EQ(flic_next_frame(&reader), FLIC_BAD_FRAME);
}

// The writer's encoders against the decoders: random pictures with runs and
// small changes, FLI (byte deltas) and FLC (word deltas, odd width).
TEST_F(flic_fixture, WrittenAnimationsDecodeToTheirPictures) {
    struct shape {
        uint16_t magic;
        int width, height;
    };
    // The three shapes aim at different limits: the FLI uses byte deltas at full size, the odd
    // width 301 needs the last-pixel word, and a width of 600 is more than a one-byte skip or
    // count can reach, so the encoder has to split its packets.
    for (shape s : {shape{FLICW_FLI, 320, 200}, shape{FLICW_FLC, 301, 57}, shape{FLICW_FLC, 600, 3}}) {
        SCOPED_TRACE(s.width);
        // The fixed seed gives the same pictures on each run, so a failure can be repeated. The
        // multiplication wraps at 32 bits, and the shift uses the upper half of the result.
        uint32_t seed = 12345;
        auto rnd = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
        std::vector<bytes> pictures;
        bytes pic(size_t(s.width) * s.height);
        // About three pixels in four get colour 17, which produces runs worth encoding between
        // stretches of random literals.
        for (auto& v : pic) v = uint8_t(rnd() % 4 ? 17 : rnd());
        for (int f = 0; f < 6; ++f) {
            pictures.push_back(pic);
            // Changes of every size: single pixels, runs, whole rows.
            for (int i = 0; i < 40; ++i) pic[rnd() % pic.size()] = uint8_t(rnd());
            size_t at = rnd() % pic.size();
            // The filled run is 0 to 699 pixels long and may cross rows; the end is clamped to the
            // picture so that a start near the last pixel doesn't run past it.
            std::fill(pic.begin() + at, pic.begin() + std::min(pic.size(), at + rnd() % 700), uint8_t(rnd()));
            if (f == 3) pictures.push_back(pictures.back());   // an unchanged frame
        }
        bytes palette(768);
        for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i % 64);
        flic_contents anim = flic_animation(s.magic, s.width, s.height, 10, palette.data(), pictures);
        ASSERT_EQ(open(anim, s.magic == FLICW_FLI ? "R.FLI" : "R.FLC"), 0);
        // Deltas build on the frame before, so the frames are decoded in order and each is
        // compared at once. This names the first frame that went wrong instead of the last one it
        // affected.
        for (size_t f = 0; f < pictures.size(); ++f) {
            ASSERT_EQ(flic_next_frame(&reader), 0) << "frame " << f;
            ASSERT_EQ(pixels(), std::string(pictures[f].begin(), pictures[f].end())) << "frame " << f;
        }
        EXPECT_EQ(0, std::memcmp(reader.screen.palette, palette.data(), 768));
        flic_close(&reader);
    }
}

// ---- pictures of another size, clipping ----

TEST_F(flic_fixture, AnFliOfAnotherSizeIsDecodedByItsOwnWidthAndClippedToTheStore) {
    // 4 x 2 picture in a 320 x 200 store: rows of 4.
    flic_contents small;
    // An FLI gets a 320 x 200 store whatever its header says, so source rows are 4 bytes apart
    // while store rows are 320 apart. Picture row 1 must therefore begin at pixel 320, and the
    // fifth pixel of both rows stays 0.
    small.magic = FLICW_FLI;
    small.width = 4;
    small.height = 2;
    bytes picture = {1, 2, 3, 4, 5, 6, 7, 8};
    small.frames.push_back({{flic_copy_chunk(picture.data(), 4, 2)}});
    ASSERT_EQ(open(small, "S.FLI"), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    const uint8_t* p = reader.screen.pixels;
    EXPECT_EQ(std::string(p, p + 5), std::string("\1\2\3\4\0", 5));
    EXPECT_EQ(std::string(p + 320, p + 325), std::string("\5\6\7\10\0", 5));
    flic_close(&reader);

    // 330 x 201: the right 10 columns and the last row fall outside.
    flic_contents big;
    big.magic = FLICW_FLI;
    big.width = 330;
    big.height = 201;
    bytes wide(330 * 201);
    for (int y = 0; y < 201; ++y)
        for (int x = 0; x < 330; ++x) wide[y * 330 + x] = uint8_t(x >= 320 || y == 200 ? 9 : (x + y) % 7);
    big.frames.push_back({{flic_byte_run_chunk(wide.data(), 330, 201)}});
    ASSERT_EQ(open(big, "B.FLI"), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(reader.screen.pixels[y * 320 + x], (x + y) % 7) << x << "," << y;
}

TEST_F(flic_fixture, RunsStartingLeftOfTheStoreAreCutAndRunsWhollyOutsideDropped) {
    bytes data = {
        0, 0, 3, 0,
        1, 0, 4, 1, 2, 3, 4,       // row 0: copy 1 2 3 4 at picture x 0 = store x -2
        1, 0, 0xFE, 9,             // row 1: repeat 9 twice at store x -2: wholly outside
        2, 0, 0xFD, 5, 0, 0xFD, 6, // row 2: 5 5 5 at -2, then 6 6 6 at 1
    };
    ASSERT_EQ(open(small_flc(5, 3, {raw(FLIC_DELTA_FLI, data)})), 0);
    // Set after the open, since opening leaves the offset at 0. Clipping must not change how far a
    // run advances: in row 2 the first run moves on by all 3 columns though one pixel is visible,
    // so the sixes start at column 1.
    reader.x_offset = -2;
    ASSERT_EQ(flic_next_frame(&reader), 0);
    EXPECT_EQ(rows(reader.screen), "34000\n00000\n56660\n");
}

TEST_F(flic_fixture, ClipRunCutsToTheStore) {
    flic_screen s{};
    ASSERT_EQ(flic_screen_open(8, 2, &s), 0);
    // x, y and n describe the run. visible is the number of pixels left to draw, x_after the
    // adjusted start and cut how many leading pixels were dropped, which a copy must also skip in
    // its source. For x -3 and n 20, cut is 3, and of the 17 left the store takes 8.
    struct run_case {
        int x, y, n;
        int visible, x_after, cut;
    };
    const run_case cases[] = {
        {2, 0, 3, 3, 2, 0},     // inside
        {-2, 0, 5, 3, 0, 2},    // starts left: cut
        {-5, 0, 5, 0, -5, 0},   // ends at the left edge: dropped
        {6, 1, 5, 2, 6, 0},     // ends right: cut
        {8, 0, 1, 0, 8, 0},     // right of the store
        {0, -1, 4, 0, 0, 0},    // row above
        {0, 2, 4, 0, 0, 0},     // row below
        {1, 0, 0, 0, 1, 0},     // empty
        {-3, 0, 20, 8, 0, 3},   // wider than the store
    };
    for (const run_case& c : cases) {
        // cut starts at -1 so that a call which forgets to set it is noticed.
        int x = c.x, cut = -1;
        EXPECT_EQ(flic_clip_run(&s, &x, c.y, c.n, &cut), c.visible) << c.x << "," << c.y << "," << c.n;
        // For a run that is wholly outside, x and cut have no use to the caller, so they are not
        // compared.
        if (c.visible) {
            EXPECT_EQ(x, c.x_after);
            EXPECT_EQ(cut, c.cut);
        }
    }
    // A pair run cut by an odd count keeps its phase.
    flic_fill_words(&s, -3, 0, 1, 2, 3);   // 1 2 1 | 2 1 2
    // Six pixels are asked for from column 5 and three fit, so the run stops in the middle of a
    // pair. The row above is cut by 3 on the left and therefore begins with the second colour of
    // its pair.
    flic_fill_words(&s, 5, 1, 3, 4, 5);    // 3 4 3 | 4 3 4 ...
    flic_put_pixel(&s, 7, 0, 9);
    flic_put_pixel(&s, 8, 0, 9);           // outside: nothing
    EXPECT_EQ(rows(s), "21200009\n00000343\n");
    // This store was opened without the reader, so the fixture's destructor would not release it.
    flic_screen_close(&s);
    EXPECT_EQ(s.pixels, nullptr);
}

// ---- malformed frames ----

namespace {

// A store with guard bytes on both sides of its pixels, in an ordinary heap
// block so that the sanitizers see any access past the frame data.
struct guarded_store {
    static constexpr size_t GUARD = 64;
    // memory owns the pixels and screen.pixels points into it, so a copied guarded_store would
    // still draw into the original. The vector is complete before the constructor body takes its
    // address.
    bytes memory;
    flic_screen screen{};
    guarded_store(int width, int height) : memory(size_t(width) * height + 2 * GUARD, 0xAA) {
        screen.is_open = 1;
        screen.width = int16_t(width);
        screen.height = int16_t(height);
        screen.size = width * height;
        screen.pixels = memory.data() + GUARD;
        std::memset(screen.pixels, 0, size_t(screen.size));
    }
    // Compares the front and back guards in one pass, the back one counted from the end. It
    // detects writes outside the pixels, not reads.
    bool guards_intact() const {
        for (size_t i = 0; i < GUARD; ++i)
            if (memory[i] != 0xAA || memory[memory.size() - 1 - i] != 0xAA) return false;
        return true;
    }
};

// The chunk data of a one-frame file (what follows the frame header).
bytes frame_data(const flic_frame_data& frame) {
    // The bytes go through the real writer and are then cut after the 128-byte file header and the
    // 16-byte frame header. The result is an exactly sized heap block, so a read past the chunk
    // data leaves the allocation.
    flic_contents anim;
    anim.frames.push_back(frame);
    std::string file = build_flic_file(anim);
    return bytes(file.begin() + 128 + 16, file.end());
}

}  // namespace

TEST(FlicMalformed, BadChunksAreRejectedWithoutHarm) {
    struct bad_case {
        const char* what;
        flic_frame_data frame;
        flic_error result;
    };
    // Wraps one chunk as a whole frame. Together with sized below, which changes the stated chunk
    // size but not the data, it lets each case break a single thing.
    auto one = [](flic_chunk_data c) { return flic_frame_data{{std::move(c)}}; };
    auto sized = [](flic_chunk_data c, uint32_t size) {
        c.size_override = size;
        return c;
    };
    flic_frame_data too_many_chunks = one(raw(FLIC_BLACK, {}));
    // The frame claims three chunks but carries one, so the decoder runs out of data when it looks
    // for the second.
    too_many_chunks.chunk_count = 3;
    // Each rejected case promises more than its data holds, apart from the chunk size below the
    // minimum and the undefined opcode. In "byte run missing rows", for example, one run fills 8
    // of the 16 columns and then the data ends. The accepted cases have complete data but aim
    // outside the picture, such as runs of 0x7F = 127 pixels for rows of 16.
    const bad_case cases[] = {
        {"chunk smaller than its header", one(sized(raw(FLIC_BLACK, {}), 3)), FLIC_BAD_FRAME},
        {"chunk larger than the frame", one(sized(raw(FLIC_BLACK, {}), 500)), FLIC_BAD_FRAME},
        {"more chunks than the frame holds", too_many_chunks, FLIC_BAD_FRAME},
        {"palette without its packet count", one(raw(FLIC_COLOR_64, {1})), FLIC_BAD_FRAME},
        {"palette packets beyond the chunk", one(raw(FLIC_COLOR_64, {5, 0, 0, 1, 1, 2, 3})), FLIC_BAD_FRAME},
        {"palette triples beyond the chunk", one(raw(FLIC_COLOR_256, {1, 0, 0, 0, 1, 2, 3})), FLIC_BAD_FRAME},
        {"byte run missing rows", one(raw(FLIC_BYTE_RUN, {0, 8, 1})), FLIC_BAD_FRAME},
        {"byte run literal beyond the chunk", one(raw(FLIC_BYTE_RUN, {0, 0x80, 1, 2})), FLIC_BAD_FRAME},
        {"byte run repeat without its byte", one(raw(FLIC_BYTE_RUN, {0, 8})), FLIC_BAD_FRAME},
        {"line delta rows beyond the chunk", one(raw(FLIC_DELTA_FLI, {0, 0, 200, 0, 0})), FLIC_BAD_FRAME},
        {"line delta copy beyond the chunk", one(raw(FLIC_DELTA_FLI, {0, 0, 1, 0, 1, 0, 100, 1})), FLIC_BAD_FRAME},
        {"line delta packets beyond the chunk", one(raw(FLIC_DELTA_FLI, {0, 0, 1, 0, 9, 0, 1, 1})), FLIC_BAD_FRAME},
        {"word delta rows beyond the chunk", one(raw(FLIC_DELTA_FLC, {5, 0, 0, 0})), FLIC_BAD_FRAME},
        {"word delta pairs beyond the chunk", one(raw(FLIC_DELTA_FLC, {1, 0, 1, 0, 0, 60, 1, 2})), FLIC_BAD_FRAME},
        {"word delta undefined opcode", one(raw(FLIC_DELTA_FLC, {1, 0, 0, 0x40, 0, 0})), FLIC_BAD_FRAME},
        {"copy shorter than the picture", one(raw(FLIC_COPY, bytes(100, 1))), FLIC_BAD_FRAME},
        // Positions outside the picture are clipped, not errors.
        {"line delta first row far below", one(raw(FLIC_DELTA_FLI, {0xFF, 0xFF, 1, 0, 1, 0, 0x81, 7})), 0},
        {"line delta skip far right", one(raw(FLIC_DELTA_FLI, {0, 0, 1, 0, 2, 255, 0x81, 7, 255, 0x81, 8})), 0},
        {"word delta skip far below", one(raw(FLIC_DELTA_FLC, {1, 0, 0x00, 0xC0, 0x00, 0xC0, 1, 0, 0, 0x81, 1, 2})), 0},
        {"word delta last pixel far below", one(raw(FLIC_DELTA_FLC, {1, 0, 0x00, 0xC0, 0x05, 0x80, 0, 0})), 0},
        {"byte run rows longer than the picture", one(raw(FLIC_BYTE_RUN, bytes{0, 0x7F, 3, 0, 0x7F, 4, 0, 0x7F, 5, 0, 0x7F, 6, 0, 0x7F, 7, 0, 0x7F, 8, 0, 0x7F, 9, 0, 0x7F, 1})), 0},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        guarded_store store(16, 8);
        flic_reader reader{};
        // flic_decode_frame is called directly, without flic_open, so the size the decoders work
        // from has to be set by hand and must match the store.
        reader.header.width = 16;
        reader.header.height = 8;
        reader.screen = store.screen;
        bytes data = frame_data(c.frame);
        // A negative chunk_count means the case did not override it, and the real number of chunks
        // is used.
        int chunks = c.frame.chunk_count >= 0 ? c.frame.chunk_count : int(c.frame.chunks.size());
        EXPECT_EQ(flic_decode_frame(&reader, data.data(), uint32_t(data.size()), chunks), c.result);
        // Checked for accepted cases as well, because clipping has to keep those inside the store.
        // The reader is not closed, since its pixels belong to the guarded store.
        EXPECT_TRUE(store.guards_intact());
    }
}

TEST_F(flic_fixture, BadFrameHeadersEndTheAnimation) {
    // A frame whose size runs past the end of the file: a short read.
    flic_contents past = small_flc(4, 4, {flic_black_chunk()});
    past.frames[0].size_override = 5000;
    ASSERT_EQ(open(past), 0);
    EXPECT_EQ(flic_next_frame(&reader), FLIC_READ_FAILED);
    flic_close(&reader);

    // Sizes larger than the pool (or than any request) are short reads too,
    // found before memory is asked for: no cache is purged for them.
    static int purges;
    // Static because a lambda without captures, as a plain callback needs, can still reach it. It
    // is reset here since a static keeps its value if the test runs again in the same process.
    purges = 0;
    set_purge_callback(MEM_MUSIC, [](void*) {
        ++purges;
        return 0;
    });
    // Gives the memory manager a block of the purgeable type; without one, the count would stay at
    // 0 even if memory had been asked for.
    set_handle_type(alloc_handle(1000), MEM_MUSIC);
    // The first size is far larger than the file. The second is close to the 32-bit limit, where
    // adding as little as 16 wraps to 0, so a careless bounds check would let it through.
    for (uint32_t size : {15u * 1048576u, 0xFFFFFFF0u}) {
        flic_contents huge = small_flc(4, 4, {flic_black_chunk()});
        huge.frames[0].size_override = size;
        ASSERT_EQ(open(huge), 0);
        EXPECT_EQ(flic_next_frame(&reader), FLIC_READ_FAILED) << size;
        flic_close(&reader);
    }
    EXPECT_EQ(purges, 0);

    // A file cut inside a frame header.
    std::string file = build_flic_file(small_flc(4, 4, {flic_black_chunk()}));
    // The file header is complete, so the open succeeds; the 10 of 16 frame header bytes are found
    // missing when the first frame is read.
    write_file(dir.file("CUT.FLC"), file.substr(0, 128 + 10));
    ASSERT_EQ(flic_open(&reader, "CUT.FLC"), 0);
    EXPECT_EQ(flic_next_frame(&reader), FLIC_READ_FAILED);
    flic_close(&reader);

    // A frame the file holds but memory cannot.
    bytes picture(300 * 200, 7);
    // Opened before the pool is filled, because the store and the file buffer need memory too.
    // What fails afterwards is then the request for the frame's 60000 bytes of data.
    ASSERT_EQ(open(small_flc(300, 200, {flic_copy_chunk(picture.data(), 300, 200)})), 0);
    while (largest_free() >= 16) ASSERT_NE(alloc_fixed(largest_free()), nullptr);
    EXPECT_EQ(flic_next_frame(&reader), FLIC_NO_MEMORY);
    flic_close(&reader);
    EXPECT_EQ(open_files(), 0);
}

// ---- playing ----

namespace {

struct flic_play_fixture : flic_fixture {
    // The base constructor has already run, so the platform and the memory manager are up before
    // video is started.
    flic_play_fixture() { video_platform_start(); }
    // An FLI of `frames` frames; frame i is filled with colour i + 1.
    flic_contents counting_fli(int frames, uint32_t speed) {
        std::vector<bytes> pictures;
        // 64000 is 320 x 200. Colours start at 1 so that a shown frame can't be mistaken for a
        // blank screen.
        for (int i = 0; i < frames; ++i) pictures.push_back(bytes(64000, uint8_t(i + 1)));
        bytes palette(768);
        for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 7 % 64);
        return flic_animation(FLICW_FLI, 320, 200, speed, palette.data(), pictures);
    }
};

}  // namespace

TEST_F(flic_play_fixture, PlaysEveryFrameAtItsSpeedAndShowsItIn320x200) {
    graphics_mode(MODE_320X200);
    for (uint32_t speed : {5u, 7u}) {
        SCOPED_TRACE(speed);
        ASSERT_EQ(open(counting_fli(6, speed), "C.FLI"), 0);
        // Matches the whole-number division done at the open: 5 gives 71 ms and 7 gives exactly
        // 100 ms.
        uint32_t frame_ms = speed * 1000 / 70;   // 71 and 100
        uint32_t start = get_time();
        EXPECT_EQ(flic_play_once(&reader), 0);
        uint32_t elapsed = get_time() - start;
        // At 71 ms the six frames must take at least 426 ms and, with 20 ms of slack for each and
        // 20 more at the end, at most 566 ms.
        EXPECT_GE(elapsed, 6 * frame_ms);
        EXPECT_LE(elapsed, 6 * (frame_ms + 20) + 20) << "each frame waits for its time, not much longer";
        EXPECT_EQ(video_memory()[0], 6) << "the last frame is on the screen";
        EXPECT_EQ(video_memory()[63999], 6);
        EXPECT_EQ(0, std::memcmp(vga_dac(), reader.screen.palette, 768));
        flic_close(&reader);
    }
}

TEST_F(flic_play_fixture, AKeyEndsPlayingAfterTheFrameShowing) {
    graphics_mode(MODE_320X200);
    ASSERT_EQ(open(counting_fli(4, 5), "C.FLI"), 0);
    // The key is waiting before playing starts, yet the first frame is still shown: the key is
    // looked at while waiting for that frame's time to pass.
    push_key('x');
    EXPECT_EQ(flic_play_once(&reader), FLIC_CANCELLED);
    EXPECT_EQ(video_memory()[0], 1) << "the first frame was shown";
    EXPECT_EQ(key_pending(), 1) << "the key stays for the caller";
    EXPECT_EQ(flic_wait_until(get_time() + 1000), FLIC_CANCELLED);
    // The key has to be taken out here; as long as it is pending, the 50 ms wait below would also
    // end at once with FLIC_CANCELLED.
    EXPECT_EQ(get_key(), 'x');
    uint32_t now = get_time();
    EXPECT_EQ(flic_wait_until(now + 50), 0);
    EXPECT_GE(get_time() - now, 50u);

    // A mouse button held down ends it the same way.
    mouse_platform_start();
    init_mouse(0);
    // The button stays down until another report arrives, so it is still held when playing starts.
    mouse_host_report(10, 10, 1);
    flic_close(&reader);
    ASSERT_EQ(open(counting_fli(4, 5), "C.FLI"), 0);
    EXPECT_EQ(flic_play_once(&reader), FLIC_CANCELLED);
    // No key is pending, which shows that the button alone ended the playing.
    EXPECT_EQ(key_pending(), 0);
}

TEST_F(flic_play_fixture, ShowsNothingIn640x480OrForOtherSizes) {
    graphics_mode(MODE_640X480);
    ASSERT_EQ(open(counting_fli(1, 5), "C.FLI"), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    flic_show(&reader.screen);
    EXPECT_EQ(video_memory()[0], 0);
    // Decoding does not depend on the screen mode; flic_show is what declines to draw.
    EXPECT_EQ(reader.screen.pixels[0], 1) << "the store holds the frame";
    flic_close(&reader);

    graphics_mode(MODE_320X200);
    // The mode is right this time but the picture is 64 x 20. Colour 3 would show at the first
    // pixel if it were drawn.
    bytes picture(64 * 20, 3);
    ASSERT_EQ(open(small_flc(64, 20, {flic_copy_chunk(picture.data(), 64, 20)})), 0);
    ASSERT_EQ(flic_next_frame(&reader), 0);
    flic_show(&reader.screen);
    EXPECT_EQ(video_memory()[0], 0);
}
