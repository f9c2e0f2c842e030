// Display modes, banks, pixel addresses and spans, pages and the DAC loads.
#include "system/graphics/video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio_lib.h"
#include "platform/dpmi.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/base/memmgr.h"

namespace {

// Drives the graphics layer through its public calls and checks the outcome in the platform's
// linear video memory, so a byte sent to the wrong bank shows up at the wrong offset. The
// constructor starts the memory manager and then the video platform, and a test that draws sets a
// mode first, because the addresses, spans and page sizes follow from it. The count of window
// moves serves as a second measure: it shows whether a call switched banks more often than the
// data needed.
struct video_system : ::testing::Test {
    platform_fixture plat;
    video_system() {
        init_memory();
        video_platform_start();
    }
    uint8_t* window() { return video_window(); }
    const uint8_t* fb() { return video_memory(); }
    // Valid for the mode now set, since the row stride is bytes_per_line. It reads linear memory
    // and so leaves the current bank alone.
    uint8_t at(int x, int y) { return fb()[y * bytes_per_line + x]; }
    // A pattern that differs in every byte of a row and from row to row.
    static uint8_t pattern(int x, int y) { return uint8_t(x * 7 + y * 13 + 1); }
    // Paints through write_span, so the picture itself passes through the bank switching. A mode
    // must be set first: max_x, max_y and the stride come from it.
    void paint_screen() {
        for (int y = 0; y <= max_y; ++y) {
            std::vector<uint8_t> row(static_cast<size_t>(bytes_per_line));
            for (int x = 0; x <= max_x; ++x) row[size_t(x)] = pattern(x, y);
            write_span(0, y, row.data(), bytes_per_line);
        }
    }
};

}  // namespace

TEST_F(video_system, GameSpaceScaling) {
    graphics_mode(MODE_640X480);
    EXPECT_EQ(scale_y(200), 480);
    // The vertical factor is 480 / 200 = 2.4 and the fraction is dropped: 14 gives 33.6, so 33,
    // and 1 gives 2.
    EXPECT_EQ(scale_y(14), 33);
    EXPECT_EQ(scale_y(1), 2);
    EXPECT_EQ(scale_x(319), 638);
    graphics_mode(MODE_320X200);
    EXPECT_EQ(scale_y(200), 200);
    EXPECT_EQ(scale_x(319), 319);
}

TEST_F(video_system, ModesSetTheirMetricsAndResetDrawing) {
    // Leaves a colour other than 15 behind, so that the check of draw_colour below proves the mode
    // change reset it.
    set_colour(3);
    graphics_mode(MODE_640X480);
    EXPECT_EQ(video_bios_mode(), VBE_MODE_101H);
    EXPECT_EQ(max_x, 639);
    EXPECT_EQ(max_y, 479);
    EXPECT_EQ(text_rows, 30);
    EXPECT_EQ(screen_bytes, 307200u);
    EXPECT_EQ(draw_colour, 15);
    EXPECT_EQ(clip_x2, 639);
    EXPECT_EQ(clip_y2, 479);
    EXPECT_EQ(window_granules, 1);
    int moves = video_test_window_moves();
    graphics_mode(MODE_640X480);
    EXPECT_EQ(video_test_window_moves(), moves) << "the same mode again does nothing";
    graphics_mode(MODE_320X200);
    EXPECT_EQ(video_bios_mode(), BIOS_MODE_13H);
    EXPECT_EQ(bytes_per_line, 320);
    EXPECT_EQ(text_columns, 40);
    EXPECT_EQ(clip_y2, 199);
    text_mode();
    EXPECT_EQ(screen_mode, MODE_TEXT);
    EXPECT_EQ(video_bios_mode(), BIOS_MODE_TEXT);
}

TEST_F(video_system, InvalidModeEndsTheProgram) {
    EXPECT_EQ(run_to_exit([] { graphics_mode(4); }), 1);
    EXPECT_EQ(plat.err, "Error: graphics_mode( 4 ) is invalid\n");
}

TEST_F(video_system, MissingVesaModeEndsWithItsMessage) {
    for (vbe_test_mode m : {VBE_TEST_NO_MODE_101H, VBE_TEST_NO_VBE}) {
        // Output accumulates over the passes; without the clear the second comparison would see
        // the message twice.
        plat.out.clear();
        video_test_vbe(m);
        // A request for the mode already in use returns without work, so the mode is put back to
        // text to make each pass really try the VESA call.
        screen_mode = MODE_TEXT;
        EXPECT_EQ(run_to_exit([] { graphics_mode(MODE_640X480); }), 17);
        EXPECT_EQ(plat.out,
                  "ERROR: Unable to establish VESA graphics mode 101h.  Please load the VESA\n"
                  "       driver for your graphics card or try installing UniVBE 5.0 (from the\n"
                  "       UNIVBE50 directory on the CD-ROM).  See the troubleshooting section\n"
                  "       of your manual for more information.\n");
    }
}

TEST_F(video_system, FourKilobyteGranularityMultipliesTheBank) {
    // Must come before the mode is set, which works out the granules per bank: 64 KB / 4 KB = 16.
    video_test_granularity(4);
    graphics_mode(MODE_640X480);
    EXPECT_EQ(window_granules, 16);
    *pixel_address(5, 300) = 77;  // offset 192005: bank 2
    EXPECT_EQ(active_bank, 2);
    EXPECT_EQ(video_window_offset(), 2u * 65536);
    EXPECT_EQ(fb()[192005], 77);
    // Asks the BIOS itself for the position of window B, to show that it moved along with window A
    // and that the position is counted in granules.
    rm_regs r = {};
    r.eax = VBE_WINDOW_CONTROL;
    r.ebx = 0x0101;  // get window B
    dpmi_real_int(VIDEO_BIOS_INT, &r);
    EXPECT_EQ(uint16_t(r.edx), 32) << "DX = bank x 16";
}

TEST_F(video_system, PixelAddressSelectsTheBank) {
    graphics_mode(MODE_640X480);
    // Row 103 is the first to start in bank 1: 103 * 640 = 65920, less 65536 leaves 384. Row 102
    // starts at 65280 and straddles the boundary.
    uint8_t* a = pixel_address(0, 103);
    EXPECT_EQ(a, window() + 384) << "the window of bank 1";
    EXPECT_EQ(current_bank(), 1);
    *pixel_address(639, 479) = 9;
    // Offset 479 * 640 + 639 = 307199 lies in bank 4, which starts at 262144.
    EXPECT_EQ(current_bank(), 4);
    EXPECT_EQ(fb()[307199], 9);
    // step_bank does nothing for the bank in use; select_bank always moves.
    int moves = video_test_window_moves();
    step_bank(4);
    EXPECT_EQ(video_test_window_moves(), moves);
    select_bank(-1);
    EXPECT_EQ(video_test_window_moves(), moves + 2) << "windows A and B";
    // Goes to bank 0 first so that the step by -1 has a known start.
    step_bank(0);
    step_bank(-1);
    EXPECT_EQ(current_bank(), 1) << "the next bank";
    graphics_mode(MODE_320X200);
    EXPECT_EQ(pixel_address(10, 100), window() + 32010);
}

TEST_F(video_system, SplitSpanAtTheWindowEnd) {
    graphics_mode(MODE_640X480);
    // A result of 1 means the span reaches the window end, even when nothing is left for the next
    // bank, so a caller must cope with a second part of 0. With a result of 0 the two counts stay
    // as they were.
    struct { long offset; int n, result, first, second; } cases[] = {
        {65780, 100, 0, 0, 0},    // x 500, y 102: wholly in bank 1
        {65500, 100, 1, 36, 64},  // 36 bytes in bank 0, 64 in bank 1
        {65436, 100, 1, 100, 0},  // ends exactly at the window end
        {0, 640, 0, 0, 0},
    };
    for (auto& c : cases) {
        uint8_t* a = pixel_address(int(c.offset % 640), int(c.offset / 640));
        int first = 0, second = 0;
        EXPECT_EQ(split_span(a, c.n, &first, &second), c.result) << c.offset;
        EXPECT_EQ(first, c.first) << c.offset;
        EXPECT_EQ(second, c.second) << c.offset;
    }
    ASSERT_TRUE(alloc_offscreen());
    set_draw_offscreen(1);
    int first = 0, second = 0;
    // The same position and length as the case at 65500, which split into 36 and 64 on the screen.
    EXPECT_EQ(split_span(pixel_address(220, 102), 100, &first, &second), 0) << "the off-screen page has no banks";
}

TEST_F(video_system, SpansCrossBanksAndStayOnThePage) {
    graphics_mode(MODE_640X480);
    std::vector<uint8_t> data(1500);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 3 + 1);
    // From offset 65000 across the end of bank 0, two rows further on.
    write_span(65000 % 640, 65000 / 640, data.data(), 1500);
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(fb()[65000 + i], data[i]) << i;
    // The filler makes sure that the bytes compared next were really delivered by read_span.
    std::vector<uint8_t> back(1500, 0xEE);
    read_span(65000 % 640, 65000 / 640, back.data(), 1500);
    EXPECT_EQ(back, data);
    // A span that runs past the end of the screen is cut there; its read
    // gives 0 for the bytes beyond.
    write_span(600, 479, data.data(), 100);
    EXPECT_EQ(fb()[307199], data[39]);
    EXPECT_EQ(fb()[307200], 0);
    // The buffer still holds the earlier read, with 121 at index 40, so the 0 found there was
    // written by this call. Columns 600 to 639 take 40 bytes, hence index 39 is the last real one.
    read_span(600, 479, back.data(), 100);
    EXPECT_EQ(back[39], data[39]);
    EXPECT_EQ(back[40], 0);
    uint8_t* a = pixel_address(630, 101);  // offset 65270, bank 0
    int bank = current_bank();
    EXPECT_EQ(bank, 0);
    // Both the pointer and the caller's bank variable are updated, and the window moves with them.
    advance_pixel(a, bank, 300);  // offset 65570: bank 1, window offset 34
    EXPECT_EQ(bank, 1);
    EXPECT_EQ(current_bank(), 1);
    EXPECT_EQ(a, window() + 34);
}

TEST_F(video_system, FillPageBankByBankAndPageOne) {
    graphics_mode(MODE_640X480);
    int moves = video_test_window_moves();
    fill_page(0x5A, PAGE_SCREEN);
    EXPECT_EQ(video_test_window_moves() - moves, 2 * 4) << "banks 1 to 4, windows A and B";
    for (uint32_t i = 0; i < 307200; ++i) ASSERT_EQ(fb()[i], 0x5A) << i;
    // The last bank is filled only in part: 307200 - 262144 = 45056 bytes.
    EXPECT_EQ(fb()[307200], 0) << "nothing beyond the screen";
    fill_page(1, PAGE_OFFSCREEN);  // no page 1: nothing
    ASSERT_TRUE(alloc_offscreen());
    EXPECT_EQ(offscreen_buffer[100], 0) << "a new page is cleared";
    set_draw_offscreen(1);
    // Filling the screen while drawing goes to page 1 must not leave the drawing target changed.
    fill_page(7, PAGE_SCREEN);
    EXPECT_EQ(drawing_offscreen(), 1) << "the target is kept";
    EXPECT_EQ(fb()[200000], 7);
    fill_page(3, PAGE_OFFSCREEN);
    EXPECT_EQ(offscreen_buffer[307199], 3);
    clear_screen();
    EXPECT_EQ(fb()[307199], 0);
    EXPECT_EQ(get_block_type(offscreen_buffer), MEM_GRAFX);
    // Freeing the page also turns the target back to the screen, so drawing cannot go on into
    // released memory.
    free_offscreen();
    EXPECT_EQ(drawing_offscreen(), 0);
    EXPECT_EQ(set_draw_offscreen(1), 0);
    EXPECT_EQ(drawing_offscreen(), 0) << "no page, no switch";
}

// Overlapping moves on one page, both ways, against a copy made beforehand.
TEST_F(video_system, MoveScreenRectOverlapsBothWays) {
    graphics_mode(MODE_640X480);
    struct { int x1, y1, x2, y2, x, y; } cases[] = {
        {10, 90, 200, 150, 15, 100},  // down and right, across banks 0 and 1
        {10, 100, 200, 160, 5, 90},   // up and left
        {0, 0, 639, 478, 0, 1},       // the whole screen one row down
    };
    for (auto& c : cases) {
        paint_screen();
        // The move overwrites part of its own source, so the expected pixels must come from a copy
        // taken beforehand.
        std::vector<uint8_t> before(fb(), fb() + 307200);
        move_screen_rect(c.x1, c.y1, c.x2, c.y2, PAGE_SCREEN, c.x, c.y, PAGE_SCREEN);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Works back from each screen pixel to the one it should have come from: in the
                // first case (15, 100) maps to (10, 90). Pixels whose origin is outside the
                // rectangle must be unchanged.
                int sx = x - c.x + c.x1, sy = y - c.y + c.y1;
                bool moved = sx >= c.x1 && sx <= c.x2 && sy >= c.y1 && sy <= c.y2;
                uint8_t want = moved ? before[size_t(sy * 640 + sx)] : before[size_t(y * 640 + x)];
                ASSERT_EQ(at(x, y), want) << x << "," << y;
            }
    }
}

TEST_F(video_system, MoveScreenRectIsCutToBothPages) {
    graphics_mode(MODE_640X480);
    paint_screen();
    ASSERT_TRUE(alloc_offscreen());
    // Source partly left of and above the screen, destination past the
    // right and bottom edges.
    move_screen_rect(-20, -10, 99, 49, PAGE_SCREEN, 600, 460, PAGE_OFFSCREEN);
    const uint8_t* page = offscreen_buffer;
    // Source pixel (0, 0) lands at (620, 470); the row ends at x 639.
    EXPECT_EQ(page[470 * 640 + 620], pattern(0, 0));
    // The destination starts at (600, 460), so its corner (639, 479) takes source pixel (39 - 20,
    // 19 - 10) = (19, 9).
    EXPECT_EQ(page[479 * 640 + 639], pattern(19, 9));
    EXPECT_EQ(page[470 * 640 + 619], 0);
    EXPECT_EQ(page[469 * 640 + 620], 0);
    // And back onto the screen at a negative position.
    fill_page(0, PAGE_SCREEN);
    // Cutting 5 columns and 2 rows off the destination shifts the source equally, so (0, 0) shows
    // pattern(5, 2). Of 20 columns 15 remain, which leaves x 15 untouched.
    move_screen_rect(620, 470, 639, 479, PAGE_OFFSCREEN, -5, -2, PAGE_SCREEN);
    EXPECT_EQ(at(0, 0), pattern(5, 2));
    EXPECT_EQ(at(14, 7), pattern(19, 9));
    EXPECT_EQ(at(15, 0), 0);
}

TEST_F(video_system, ShowClipAreaCopiesRows103To390) {
    graphics_mode(MODE_640X480);
    ASSERT_TRUE(alloc_offscreen());
    // The values run from 1 to 251 and are never 0, so a copied byte cannot be mistaken for a
    // cleared one.
    for (uint32_t i = 0; i < 307200; ++i) offscreen_buffer[i] = uint8_t(i % 251 + 1);
    int moves = video_test_window_moves();
    show_clip_area();
    EXPECT_EQ(video_test_window_moves() - moves, 2 * 3) << "banks 1, 2 and 3";
    for (uint32_t i = 0; i < 307200; ++i) {
        // The first row of the off-screen page lands on screen row 103: the source index is i -
        // 103 * 640, not i.
        bool in = i >= 103 * 640 && i < 391 * 640;
        ASSERT_EQ(fb()[i], in ? uint8_t((i - 103 * 640) % 251 + 1) : 0) << i;
    }
    graphics_mode(MODE_320X200);
    ASSERT_TRUE(alloc_offscreen());
    std::memset(offscreen_buffer, 4, 64000);
    show_clip_area();
    EXPECT_EQ(fb()[38399], 4);
    EXPECT_EQ(fb()[38400], 0);
}

TEST_F(video_system, WholePageCopiesBothWays) {
    graphics_mode(MODE_640X480);
    paint_screen();
    ASSERT_TRUE(alloc_offscreen());
    save_screen();
    EXPECT_EQ(offscreen_buffer[307199], pattern(639, 479));
    // Wipes the screen so that the pixels checked afterwards can only have come back from the
    // off-screen page.
    clear_page(PAGE_SCREEN, 0);
    EXPECT_EQ(at(639, 479), 0);
    show_offscreen();
    EXPECT_EQ(at(639, 479), pattern(639, 479));
    EXPECT_EQ(at(123, 321), pattern(123, 321));
}

TEST_F(video_system, PaletteRangeIsClampedAndClearsTheBlackout) {
    graphics_mode(MODE_640X480);
    // Entries -5 to 300 inclusive make 306 triples. Only 0 to 255 reach the DAC, 768 bytes
    // starting 5 * 3 = 15 bytes into the data.
    std::vector<uint8_t> triples(306 * 3);
    for (size_t i = 0; i < triples.size(); ++i) triples[i] = uint8_t(i % 64);
    palette_blacked = 1;
    // The pointer addresses entry -5: entry 0 is its sixth triple.
    set_palette_range(triples.data(), -5, 300);
    EXPECT_EQ(std::memcmp(vga_dac(), triples.data() + 15, 768), 0);
    EXPECT_EQ(palette_blacked, 0);
    set_grey_ramp();
    EXPECT_EQ(vga_dac()[15 * 3], 63);
    EXPECT_EQ(vga_dac()[7 * 3 + 1], 29);  // 7 * 63 / 15
    // The clamped load left 14 in this byte (782 % 64), so 63 comes from the ramp.
    EXPECT_EQ(vga_dac()[255 * 3 + 2], 63);
}

TEST_F(video_system, RetraceWaitTakesTenMilliseconds) {
    uint32_t t0 = get_time();
    wait_retrace();
    EXPECT_GE(get_time() - t0, 10u);
}

namespace {
uint32_t clock_before = 0, clock_after = 0;
bool tick_ran = false;
const uint8_t red[3] = {63, 0, 0};
// Runs as a timer callback and measures only its first tick. The clock is read directly on both
// sides of the load, so equal values show that no time was waited for.
void loading_tick() {
    if (tick_ran) return;
    tick_ran = true;
    clock_before = ms_clock;
    set_palette_range(red, 9, 9);
    clock_after = ms_clock;
}
}  // namespace

// From a timer callback the load cannot wait for the clock: it loads at once.
TEST_F(video_system, PaletteLoadAtInterruptTimeDoesNotWait) {
    int h = audio_lib_add_timer(loading_tick);
    audio_lib_timer_rate(h, 50);
    audio_lib_run_timer(h);
    // Polling the time gives the timer its chance to run; the limit turns a tick that never comes
    // into a failed assertion, not an endless loop.
    for (int i = 0; i < 10 && !tick_ran; ++i) get_time();
    ASSERT_TRUE(tick_ran);
    EXPECT_EQ(clock_after, clock_before);
    EXPECT_EQ(vga_dac()[9 * 3], 63);
}
