// A started machine for the text-window, line-editing and message-box tests:
// the headless platform with its video card and mouse driver, the memory
// manager, a temporary folder as the current folder holding two fixed-width
// test fonts (font 0 and font 1: every character 6 pixels wide, lines 10
// pixels high), the 640 x 480 mode, and a transcript file of everything the
// windows print.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/text/font.h"
#include "system/base/memmgr.h"
#include "system/input/region.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"
#include "tools/font_writer.h"

// Metrics of the test fonts.
constexpr int EM = 6, HALF_EM = 3, LINE = 10, HALF_LINE = 5;
constexpr uint8_t SCREEN_BACK = 40;

struct text_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = std::filesystem::current_path().string();

    text_fixture() {
        std::filesystem::current_path(dir.path);
        restart_transcript();
        video_platform_start();
        mouse_platform_start();
        init_memory();
        set_file_prefix("TVEIL");
        set_data_path(DATA_FNT, nullptr);
        for (int n : {0, 1, 100, 101}) {
            char name[32];
            std::snprintf(name, sizeof name, "TVEIL%03d.FNT", n);
            EXPECT_TRUE(write_fnt_file(name, builtin_fnt_font(1, LINE, 0, false)));
        }
        graphics_mode(MODE_640X480);
        fill_page(SCREEN_BACK, PAGE_SCREEN);
        init_fonts();
        reset_windows();
    }
    ~text_fixture() override {
        host_open_transcript(nullptr);
        std::filesystem::current_path(old_cwd);
    }

    std::string transcript() const { return read_file(dir.file("transcript.txt")); }
    // Starts the transcript file afresh.
    void restart_transcript() const { host_open_transcript(dir.file("transcript.txt").c_str()); }
    static uint8_t screen_pixel(int x, int y) { return video_memory()[size_t(y) * size_t(max_x + 1) + size_t(x)]; }
    // A window of the given rectangle in font 0, colour 15 on 0, made current.
    static int window(int left, int top, int right, int bottom) {
        int w = open_window(left, top, right, bottom);
        set_window_style(w, 0, 15, 0);
        select_window(w);
        return w;
    }
    static void key(char c) { bios_key_push(uint8_t(c), 0); }
};
