// A started machine for the picture, cursor and icon tests: the headless
// platform with its video card and mouse driver, the memory manager, a
// temporary folder as the current folder (where PIC files are written), and
// a graphics mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mouse.h"
#include "platform/video.h"
#include "support/test_support.h"
#include "system/graphics/bitmap.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "tools/pic_writer.h"

struct picture_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = std::filesystem::current_path().string();

    explicit picture_fixture(int mode = MODE_640X480) {
        std::filesystem::current_path(dir.path);
        video_platform_start();
        mouse_platform_start();
        init_memory();
        set_file_prefix("TVEIL");
        set_data_path(DATA_PIC, nullptr);
        graphics_mode(mode);
    }
    ~picture_fixture() override { std::filesystem::current_path(old_cwd); }

    // TVEILnnn.PIC in the current folder.
    static std::string pic_name(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "TVEIL%03d.PIC", n);
        return name;
    }
    void write_pic(int n, const std::vector<pic_picture>& pictures) {
        ASSERT_TRUE(write_pic_file(pic_name(n), pictures));
    }
    void write_raw(int n, const std::string& bytes) { write_file(pic_name(n), bytes); }

    // The pixels of the screen as the card holds them (row by row).
    static uint8_t screen_pixel(int x, int y) { return video_memory()[size_t(y) * size_t(max_x + 1) + size_t(x)]; }
    static std::vector<uint8_t> pixels_of(const image_record& r) {
        const uint8_t* p = static_cast<const uint8_t*>(handle_ptr(r.bits.pixels));
        if (!p || r.width <= 0) return {};
        return std::vector<uint8_t>(p, p + size_t(r.width) * size_t(r.height));
    }
};

// A picture whose pixel at (x, y) is (seed + x + y * 7) & 0xFF, kept clear
// of 254 so keyed drawing draws all of it.
inline pic_picture pattern_picture(uint16_t w, uint16_t h, uint8_t seed) {
    pic_picture p = solid_picture(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = uint8_t(seed + x + y * 7);
            p.pixels[size_t(y) * w + size_t(x)] = v == 254 ? 253 : v;
        }
    return p;
}
