// Bitmaps and blits: the three modes pixel by pixel, clipping at every edge
// and across bank ends, captures, bitmap-to-bitmap blits and the data pump.
#include "system/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dpmi.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

namespace {

struct blits : ::testing::Test {
    platform_fixture plat;
    blits() {
        init_memory();
        video_platform_start();
        graphics_mode(MODE_640X480);
    }
    const uint8_t* fb() { return video_memory(); }
    uint8_t at(int x, int y) { return fb()[y * 640 + x]; }
    uint8_t* pixels(const bitmap& b) { return static_cast<uint8_t*>(handle_ptr(b.pixels)); }
    // A w x h bitmap whose pixel (x, y) is value(x, y), never 0 and never 254.
    bitmap make(int w, int h) {
        bitmap b{};
        EXPECT_EQ(alloc_bitmap(&b, w, h), BITMAP_OK);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels(b)[y * w + x] = value(x, y);
        return b;
    }
    static uint8_t value(int x, int y) { return uint8_t(1 + (x + 50 * y) % 251); }
    // Counts the screen pixels that differ from `background`.
    int changed(uint8_t background = 0) {
        int n = 0;
        const uint8_t* screen = fb();   // one flush of the window, not one per pixel
        for (uint32_t i = 0; i < 307200; ++i) n += screen[i] != background;
        return n;
    }
};

}  // namespace

TEST_F(blits, ModesPixelByPixel) {
    // Source row: 10 254 30 40; target row: 1 2 3 4.
    const uint8_t source[4] = {10, 254, 30, 40};
    const uint8_t target[4] = {1, 2, 3, 4};
    struct { int mode; uint8_t want[4]; } cases[] = {
        {BLIT_COPY, {10, 254, 30, 40}},
        {BLIT_XOR, {0x0A ^ 1, 254 ^ 2, 30 ^ 3, 40 ^ 4}},
        {BLIT_TRANSPARENT, {10, 2, 30, 40}},
        {1, {1, 2, 3, 4}},  // other modes copy nothing
    };
    bitmap b{};
    ASSERT_EQ(alloc_bitmap(&b, 4, 1), BITMAP_OK);
    std::memcpy(pixels(b), source, 4);
    for (auto& c : cases) {
        write_span(100, 200, target, 4);
        bitmap_to_screen(&b, 0, 0, 100, 200, 103, 200, c.mode);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(at(100 + i, 200), c.want[i]) << "mode " << c.mode << " pixel " << i;
        bitmap t{};
        ASSERT_EQ(alloc_bitmap(&t, 4, 1), BITMAP_OK);
        std::memcpy(pixels(t), target, 4);
        bitmap_to_bitmap(&b, 0, 0, 3, 0, &t, 0, 0, c.mode);
        EXPECT_EQ(std::memcmp(pixels(t), c.want, 4), 0) << "bitmap to bitmap, mode " << c.mode;
        free_bitmap(&t);
    }
}

// Rows of every length around the widths that the copy takes at a time (32,
// 16, then single pixels), from odd addresses: each keyed pixel keeps the
// target, every other one is copied, and nothing past the row is touched.
TEST_F(blits, TransparentKeepsEveryKeyedPixelOverRowsOfAnyLength) {
    for (size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 200}) {
        std::vector<uint8_t> row(n + 3);
        for (size_t i = 0; i < row.size(); ++i) row[i] = (i % 3 == 0 || i % 17 < 9) ? 254 : uint8_t(i);
        std::vector<uint8_t> target(n + 6, 7), want(n + 6, 7);
        for (size_t i = 0; i < n; ++i) want[1 + i] = row[3 + i] == 254 ? 7 : row[3 + i];
        copy_transparent(target.data() + 1, row.data() + 3, n, 254);
        EXPECT_EQ(target, want) << n << " pixels";
    }
}

TEST_F(blits, XorTwiceRestoresTheScreen) {
    for (uint32_t y = 0; y < 480; ++y) {
        uint8_t row[640];
        for (int x = 0; x < 640; ++x) row[x] = uint8_t(x ^ y);
        write_span(0, int(y), row, 640);
    }
    std::vector<uint8_t> before(fb(), fb() + 307200);
    bitmap b = make(48, 48);
    for (int pass = 0; pass < 2; ++pass) bitmap_to_screen(&b, 0, 0, 300, 90, 347, 137, BLIT_XOR);
    EXPECT_EQ(std::memcmp(fb(), before.data(), 307200), 0);
}

// A 48 x 48 bitmap cut at each edge of the screen; nothing wraps into the
// next row or leaves the screen.
TEST_F(blits, CutAtAllFourEdges) {
    bitmap b = make(48, 48);
    struct { int x, y, columns, rows, first_sx, first_sy; } cases[] = {
        {620, 100, 20, 48, 0, 0},   // right edge: 20 columns
        {100, 470, 48, 10, 0, 0},   // bottom edge: 10 rows
        {-10, 100, 38, 48, 10, 0},  // left edge: from bitmap column 10
        {100, -30, 48, 18, 0, 30},  // top edge: from bitmap row 30
        {-47, -47, 1, 1, 47, 47},   // only the bottom-right pixel
        {-48, 0, 0, 0, 0, 0},       // wholly off
        {640, 480, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        clear_screen();
        bitmap_to_screen(&b, 0, 0, c.x, c.y, c.x + 47, c.y + 47, BLIT_COPY);
        EXPECT_EQ(changed(), c.columns * c.rows) << c.x << "," << c.y;
        if (!c.columns) continue;
        int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
        EXPECT_EQ(at(x0, y0), value(c.first_sx, c.first_sy)) << c.x << "," << c.y;
        EXPECT_EQ(at(x0 + c.columns - 1, y0 + c.rows - 1), value(c.first_sx + c.columns - 1, c.first_sy + c.rows - 1));
    }
}

TEST_F(blits, RowsStraddleBanksAndTheLastBank) {
    bitmap b = make(48, 48);
    // Row 0 starts at offset 65530 (x 250, y 102): 6 bytes in bank 0, 42 in bank 1.
    bitmap_to_screen(&b, 0, 0, 250, 102, 297, 149, BLIT_COPY);
    for (int x = 0; x < 48; ++x) ASSERT_EQ(fb()[65530 + x], value(x, 0)) << x;
    EXPECT_EQ(fb()[65529], 0);
    // The partial last bank: rows 440 to 479 lie in bank 4 (from offset 262144).
    bitmap_to_screen(&b, 0, 0, 600, 440, 647, 487, BLIT_TRANSPARENT);
    EXPECT_EQ(at(600, 440), value(0, 0));
    EXPECT_EQ(at(639, 479), value(39, 39));
    EXPECT_EQ(current_bank(), 4);
    for (uint32_t i = 307200; i < VIDEO_MEMORY_SIZE; ++i) ASSERT_EQ(fb()[i], 0) << i;
}

TEST_F(blits, BlitsDrawOnTheOffscreenPageWhenItIsTheTarget) {
    ASSERT_TRUE(alloc_offscreen());
    set_draw_offscreen(1);
    bitmap b = make(48, 48);
    bitmap_to_screen(&b, 0, 0, 620, 0, 667, 47, BLIT_COPY);
    EXPECT_EQ(offscreen_buffer[639], value(19, 0));
    EXPECT_EQ(offscreen_buffer[640], 0) << "the cut row does not wrap";
    EXPECT_EQ(changed(), 0);
}

TEST_F(blits, CaptureIsCutToTheBitmapAndReadsZeroOffTheScreen) {
    bitmap b = make(48, 48);
    bitmap_to_screen(&b, 0, 0, 0, 0, 47, 47, BLIT_COPY);
    bitmap c{};
    ASSERT_EQ(alloc_bitmap(&c, 10, 10), BITMAP_OK);
    fill_bitmap(&c, 99);
    // 20 x 20 from (-4, -2) into the bitmap at (3, 3): 7 x 7 land.
    screen_to_bitmap(-4, -2, 15, 17, &c, 3, 3);
    const uint8_t* p = pixels(c);
    EXPECT_EQ(p[0], 99) << "outside the target rectangle stays";
    EXPECT_EQ(p[3 * 10 + 3], 0) << "off the screen reads 0";
    EXPECT_EQ(p[5 * 10 + 7], value(0, 0)) << "screen (0, 0) lands at (3 + 4, 3 + 2)";
    EXPECT_EQ(p[9 * 10 + 9], value(2, 4));
    // Cut at the screen's right and bottom edges too.
    clear_screen();
    bitmap_to_screen(&b, 0, 0, 630, 470, 677, 517, BLIT_COPY);
    screen_to_bitmap(630, 470, 639 + 20, 479 + 20, &c, 0, 0);
    EXPECT_EQ(p[9 * 10 + 9], value(9, 9));
}

TEST_F(blits, BitmapToBitmapIsCutToBoth) {
    bitmap s = make(8, 8);
    bitmap t{};
    ASSERT_EQ(alloc_bitmap(&t, 5, 5), BITMAP_OK);
    fill_bitmap(&t, 0);
    bitmap_to_bitmap(&s, 0, 0, 7, 7, &t, 3, -2, BLIT_COPY);
    const uint8_t* p = pixels(t);
    // Source rows 2.. land from target row 0; columns 0..1 at target 3..4.
    EXPECT_EQ(p[0 * 5 + 3], value(0, 2));
    EXPECT_EQ(p[4 * 5 + 4], value(1, 6));
    EXPECT_EQ(p[0 * 5 + 2], 0);
    int set = 0;
    for (int i = 0; i < 25; ++i) set += p[i] != 0;
    EXPECT_EQ(set, 10);
}

TEST_F(blits, AllocationFailureAndNullBitmaps) {
    bitmap b{};
    b.width = 3;
    EXPECT_EQ(alloc_bitmap(&b, 30000, 30000), BITMAP_NO_MEMORY);
    EXPECT_EQ(b.width, 3) << "unchanged";
    EXPECT_EQ(b.pixels, nullptr);
    EXPECT_EQ(free_bitmap(&b), BITMAP_NULL);
    EXPECT_EQ(fill_bitmap(&b, 1), BITMAP_NULL);
    ASSERT_EQ(alloc_bitmap(&b, 4, 4), BITMAP_OK);
    EXPECT_EQ(get_block_type(handle_ptr(b.pixels)), MEM_PIC);
    EXPECT_EQ(free_bitmap(&b), BITMAP_OK);
    EXPECT_EQ(b.pixels, nullptr);
}

namespace {
std::vector<uint32_t> requests;
uint32_t file_left = 0;
uint32_t fake_read(uint32_t n, uint8_t* buffer) {
    requests.push_back(n);
    uint32_t got = std::min(n, file_left);
    std::memset(buffer, 0xAB, got);
    file_left -= got;
    return got;
}
uint32_t written = 0;
void count_write(uint32_t n, const uint8_t*) { written += n; }
}  // namespace

TEST_F(blits, PumpMovesBoundedChunks) {
    requests.clear();
    file_left = 50000;
    set_pump_count(20000);
    static uint8_t buffer[TRANSFER_BUFFER_SIZE];
    EXPECT_EQ(pump_counted(buffer, count_write, fake_read), 0);
    EXPECT_EQ(requests, (std::vector<uint32_t>{8192, 8192, 3616}));
    EXPECT_EQ(written, 20000u);
    requests.clear();
    file_left = 9000;
    set_pump_count(20000);
    EXPECT_EQ(pump_counted(buffer, count_write, fake_read), 1) << "a short read leaves bytes";
    EXPECT_EQ(requests, (std::vector<uint32_t>{8192, 8192}));
}

TEST_F(blits, StreamPumpAsksWholeBuffersUntilAShortRead) {
    static uint8_t buffer[TRANSFER_BUFFER_SIZE];
    requests.clear();
    written = 0;
    file_left = 20000;
    pump_stream(buffer, sizeof buffer, count_write, fake_read);
    EXPECT_EQ(requests, (std::vector<uint32_t>{8192, 8192, 8192})) << "never more than the buffer holds";
    EXPECT_EQ(written, 20000u);
    static uint8_t large[2 * PUMP_STREAM_REQUEST];
    requests.clear();
    file_left = 40000;
    pump_stream(large, sizeof large, count_write, fake_read);
    EXPECT_EQ(requests, (std::vector<uint32_t>{32768, 32768}));
}

TEST_F(blits, StreamToScreenFillsRowsAcrossChunksAndBanks) {
    temp_dir dir;
    // 100 rows of 100 pixels from (200, 90): rows 102 and up cross the end of
    // bank 0 at x = 256, and the data crosses a chunk end at byte 8192.
    std::string bytes(10000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(1 + i % 251);
    write_file(dir.file("S.PIC"), bytes);
    int file = file_open(dir.file("S.PIC").c_str(), "rb");
    ASSERT_GT(file, 0);
    set_pic_data_file(file);
    EXPECT_EQ(stream_pic_to_screen(200, 90, 100, 10000, 0), 0);
    const uint8_t* screen = fb();
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c)
            ASSERT_EQ(screen[(90 + r) * 640 + 200 + c], uint8_t(bytes[size_t(r) * 100 + size_t(c)])) << r << "," << c;
    EXPECT_EQ(changed(), 10000);
    file_seek(file, 0, 0);
    EXPECT_EQ(stream_pic_to_screen(200, 90, 100, 10000, 1), 0);
    EXPECT_EQ(changed(), 0) << "XOR twice restores the screen";
    // A rectangle past the right edge keeps to its columns; past the bottom
    // the rest is dropped; a file that ends first is reported.
    file_seek(file, 0, 0);
    EXPECT_EQ(stream_pic_to_screen(600, 478, 100, 400, 0), 0);
    EXPECT_EQ(at(639, 478), uint8_t(bytes[39]));
    EXPECT_EQ(at(639, 479), uint8_t(bytes[139]));
    EXPECT_EQ(changed(), 80);
    file_seek(file, 9990, 0);
    EXPECT_EQ(stream_pic_to_screen(0, 0, 100, 100, 0), 1);
    file_close(file);
}

TEST_F(blits, ReadPicDataFromTheOpenFile) {
    temp_dir dir;
    std::string bytes(20000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31);
    write_file(dir.file("P.PIC"), bytes);
    int file = file_open(dir.file("P.PIC").c_str(), "rb");
    ASSERT_GT(file, 0);
    set_pic_data_file(file);
    std::vector<uint8_t> out(30000, 0xEE);
    EXPECT_EQ(read_pic_data(out.data(), 20000), 0);
    EXPECT_EQ(std::memcmp(out.data(), bytes.data(), 20000), 0);
    EXPECT_EQ(out[20000], 0xEE);
    file_seek(file, 15000, 0);
    EXPECT_EQ(read_pic_data(out.data(), 9000), 1) << "the file ends first";
    EXPECT_EQ(std::memcmp(out.data(), bytes.data() + 15000, 5000), 0);
    file_close(file);
}
