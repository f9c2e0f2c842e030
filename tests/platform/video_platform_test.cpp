// The video BIOS, the VESA extension, the banked window, the DAC, the retrace
// bit and the frame the host presents.
#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/dpmi.h"
#include "support/test_support.h"

namespace {

// Each test gets a fresh fixture. plat is a member, so it is built before the constructor body
// starts the video platform and asks for conventional memory.
struct video_platform : ::testing::Test {
    platform_fixture plat;
    uint32_t block = 0;  // a 256-byte conventional block for ES:DI
    video_platform() {
        video_platform_start();
        uint16_t segment = 0, selector = 0, max = 0;
        // The size is in paragraphs: 16 of 16 bytes make the 256-byte block, and the segment times
        // 16 is its linear address.
        dpmi_alloc_dos(16, &segment, &selector, &max);
        block = uint32_t(segment) * 16;
    }
    // Makes a video BIOS call with ES:DI at the block, where the information calls leave their
    // answer. AX comes back as the result and DX is kept in last_dx. block is a multiple of 16, so
    // DI is 0.
    uint16_t call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        rm_regs r = {};
        r.eax = ax;
        r.ebx = bx;
        r.ecx = cx;
        r.edx = dx;
        r.es = uint16_t(block / 16);
        r.edi = block % 16;
        dpmi_real_int(VIDEO_BIOS_INT, &r);
        last_dx = uint16_t(r.edx);
        return uint16_t(r.eax);
    }
    // Reads a little-endian word: bytes 0x80, 0x02 give 0x0280, which is 640.
    uint16_t word_at(int offset) { return uint16_t(lin_ptr(block)[offset] | lin_ptr(block)[offset + 1] << 8); }
    uint8_t* window() { return video_window(); }
    // Moves window A (BL 0) and window B (BL 1) together, so reads and writes reach the same bank
    // whichever window serves them. The position is in granules, which are banks only when the
    // granularity is 64 KB.
    void set_bank(uint16_t granules) {
        call(VBE_WINDOW_CONTROL, 0, 0, granules);
        call(VBE_WINDOW_CONTROL, 1, 0, granules);
    }
    uint16_t last_dx = 0;
};

int ticks = 0;
void count_tick() { ++ticks; }

}  // namespace

TEST_F(video_platform, ControllerAndModeInformation) {
    EXPECT_EQ(call(VBE_CONTROLLER_INFO), VBE_STATUS_OK);
    EXPECT_EQ(std::memcmp(lin_ptr(block), "VESA", 4), 0);
    EXPECT_EQ(call(VBE_MODE_INFO, 0, VBE_MODE_101H), VBE_STATUS_OK);
    EXPECT_EQ(word_at(VBE_INFO_WIN_GRANULARITY), 64);
    EXPECT_EQ(word_at(VBE_INFO_WIN_SIZE), 64);
    // Offsets 18 and 20 of the VBE mode information block hold the width and height in pixels.
    EXPECT_EQ(word_at(18), 640);
    EXPECT_EQ(word_at(20), 480);
    EXPECT_EQ(call(VBE_MODE_INFO, 0, 0x103), VBE_STATUS_FAILED);
    video_test_granularity(4);
    // The block still holds the earlier answer, so the call is made again before the new
    // granularity is read.
    call(VBE_MODE_INFO, 0, VBE_MODE_101H);
    EXPECT_EQ(word_at(VBE_INFO_WIN_GRANULARITY), 4);
}

TEST_F(video_platform, TestSwitchesTakeVesaAway) {
    video_test_vbe(VBE_TEST_NO_MODE_101H);
    EXPECT_EQ(call(VBE_CONTROLLER_INFO), VBE_STATUS_OK);
    EXPECT_EQ(call(VBE_SET_MODE, VBE_MODE_101H), VBE_STATUS_FAILED);
    EXPECT_EQ(call(VBE_MODE_INFO, 0, VBE_MODE_101H), VBE_STATUS_FAILED);
    // The refused mode set must leave the mode as it was.
    EXPECT_EQ(video_bios_mode(), BIOS_MODE_TEXT);
    video_test_vbe(VBE_TEST_NO_VBE);
    EXPECT_EQ(call(VBE_CONTROLLER_INFO), VBE_CONTROLLER_INFO) << "no driver: AX unchanged";
    EXPECT_EQ(call(VBE_SET_MODE, VBE_MODE_101H), VBE_SET_MODE);
}

TEST_F(video_platform, WindowShowsTheSelectedBank) {
    ASSERT_EQ(call(VBE_SET_MODE, VBE_MODE_101H), VBE_STATUS_OK);
    const uint8_t* fb = video_memory();
    for (uint16_t bank = 0; bank < 5; ++bank) {
        set_bank(bank);
        EXPECT_EQ(video_window_offset(), bank * 0x10000u);
        window()[0] = uint8_t(0x10 + bank);
        // 640 x 480 is 307200 bytes: four banks of 65536 and 45056 more, so the picture's last
        // byte is at offset 45055 of bank 4.
        window()[bank == 4 ? 45055 : 65535] = uint8_t(0x20 + bank);
    }
    fb = video_memory();
    for (uint32_t bank = 0; bank < 5; ++bank) {
        EXPECT_EQ(fb[bank * 0x10000], 0x10 + bank);
        EXPECT_EQ(fb[bank * 0x10000 + (bank == 4 ? 45055 : 65535)], 0x20 + bank);
    }
    // Reading through the window sees the bank's own bytes again.
    set_bank(2);
    EXPECT_EQ(window()[0], 0x12);
    call(VBE_WINDOW_CONTROL, 0x100, 0, 0);  // BH = 1: get window A
    EXPECT_EQ(last_dx, 2);
    EXPECT_EQ(call(VBE_WINDOW_CONTROL, 0, 0, 5), VBE_STATUS_FAILED) << "beyond the card's memory";
}

TEST_F(video_platform, GranularityScalesTheWindowPosition) {
    video_test_granularity(4);
    call(VBE_SET_MODE, VBE_MODE_101H);
    set_bank(16);  // 16 granules of 4 KB: bank 1
    EXPECT_EQ(video_window_offset(), 0x10000u);
    window()[7] = 99;
    EXPECT_EQ(video_memory()[0x10007], 99);
}

TEST_F(video_platform, ModeSetsClearMemoryAndShapeTheFrame) {
    host_frame f;
    ASSERT_TRUE(host_capture_frame(f));
    EXPECT_EQ(f.width, 0) << "text mode shows no frame";
    call(BIOS_MODE_13H);
    // The last pixel of the 320 x 200 picture, byte 63999.
    window()[320 * 199 + 319] = 5;
    ASSERT_TRUE(host_capture_frame(f));
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 200);
    EXPECT_EQ(f.pixels[63999], 5);
    EXPECT_EQ(f.palette, vga_dac());
    // AL 4F says the function is supported, AH 03 that it is invalid in the current mode.
    EXPECT_EQ(call(VBE_WINDOW_CONTROL, 0, 0, 1), 0x034F) << "no banks outside the VESA mode";
    call(VBE_SET_MODE, VBE_MODE_101H);
    ASSERT_TRUE(host_capture_frame(f));
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 480);
    // The same byte that held 5 in mode 13h, now at row 99, column 639.
    EXPECT_EQ(f.pixels[63999], 0) << "a mode set clears the memory";
}

TEST_F(video_platform, DacPortsTakeSixBitComponentsInOrder) {
    // Byte by byte, and as one string output (which may begin mid-entry).
    const uint8_t bytes[] = {1, 2, 3, 0xFF, 0x40, 63, 7};
    for (bool string_output : {false, true}) {
        // Starting at entry 254, the seven bytes fill 254 with 1, 2, 3 and 255 with 63, 0, 63
        // (0xFF and 0x40 cut to six bits); the last goes to entry 0.
        vga_outp(VGA_DAC_WRITE_INDEX, 254);
        if (string_output) {
            vga_outp(VGA_DAC_DATA, bytes[0]);
            vga_outsb(VGA_DAC_DATA, bytes + 1, sizeof bytes - 1);
        } else {
            for (uint8_t v : bytes) vga_outp(VGA_DAC_DATA, v);
        }
        const uint8_t* dac = vga_dac();
        EXPECT_EQ(dac[254 * 3 + 0], 1) << string_output;
        EXPECT_EQ(dac[254 * 3 + 2], 3) << string_output;
        EXPECT_EQ(dac[255 * 3 + 0], 63) << "components keep 6 bits";
        EXPECT_EQ(dac[255 * 3 + 1], 0) << string_output;
        EXPECT_EQ(dac[0], 7) << "the index wraps after entry 255";
        // Writing the index also restarts the component count, which the seventh byte left at 1.
        // Entry 0 is cleared so that the second pass has to write its 7 again.
        vga_outp(VGA_DAC_WRITE_INDEX, 0);
        for (int i = 0; i < 3; ++i) vga_outp(VGA_DAC_DATA, 0);
    }
    vga_outp(VGA_DAC_READ_INDEX, 255);
    EXPECT_EQ(vga_inp(VGA_DAC_DATA), 63);
    EXPECT_EQ(vga_inp(VGA_DAC_DATA), 0);
    EXPECT_EQ(vga_inp(VGA_DAC_DATA), 63);
}

TEST_F(video_platform, RetraceBitAlternatesAndLetsTimersRun) {
    audio_lib_open();
    int h = audio_lib_add_timer(count_tick);
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    uint8_t a = vga_inp(VGA_INPUT_STATUS), b = vga_inp(VGA_INPUT_STATUS);
    EXPECT_NE(a & VGA_RETRACE_BIT, b & VGA_RETRACE_BIT);
    // Nothing here calls plat_poll, so the port reads themselves must drive the timer.
    for (int i = 0; i < 20; ++i) vga_inp(VGA_INPUT_STATUS);
    EXPECT_GT(ticks, 0) << "reading the status port is a poll point";
}

// A write one byte beyond either end of the window faults instead of landing
// in other memory or the next bank.
TEST_F(video_platform, GuardPagesCatchWritesOutsideTheWindow) {
    if (!video_window_guarded()) GTEST_SKIP() << "host cannot guard the window";
    // In this style the child process runs the test again from its start, so it sets the mode and
    // bank for itself before the faulting write.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    call(VBE_SET_MODE, VBE_MODE_101H);
    EXPECT_DEATH({ window()[0x10000] = 1; }, "outside the video window at linear 0xB0000");
    EXPECT_DEATH({ window()[-1] = 1; }, "outside the video window at linear 0x9FFFF");
    // Every bank's window is fenced the same way.
    for (uint16_t bank : {1, 4}) {
        set_bank(bank);
        // Bank 4 holds only 45056 bytes of picture, yet the window stays writable to its full 64
        // KB; only the bytes on either side fault.
        window()[0] = window()[0xFFFF] = 1;
        EXPECT_DEATH({ window()[0x10000] = 1; }, "outside the video window at linear 0xB0000");
        EXPECT_DEATH({ window()[-1] = 1; }, "outside the video window at linear 0x9FFFF");
    }
}

// The headless host's `shot` line takes the screen from this frame source.
TEST_F(video_platform, ScreenshotHasTheModesSize) {
    call(VBE_SET_MODE, VBE_MODE_101H);
    temp_dir dir;
    host_headless_set_script_text("shot " + dir.file("s.png") + "\n");
    for (int i = 0; i < 5; ++i) plat_poll(POLL_IDLE | POLL_INPUT);
    std::string png = read_file(dir.file("s.png"));
    // The size fields end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk name, then
    // width and height. A shorter file must stop the test before they are read.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        // The casts matter where char is signed: 640 is stored as 00 00 02 80, and 0x80 would
        // otherwise extend its sign over the higher bytes.
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
}
