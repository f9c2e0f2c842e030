// The stand-in pictures: every file the generator lays down loads, at the
// sizes the game expects, and shows its picture id.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "system/picture_fixture.h"
#include "tools/standin.h"

namespace {

struct standin_pictures : picture_fixture {
    standin_pictures() {
        std::vector<standin_file> files;
        add_picture_standin_files(files);
        std::filesystem::create_directories("PIC");
        for (const standin_file& f : files) EXPECT_TRUE(f.write(f.path)) << f.path;
        count = files.size();
        static char folder[] = "PIC";
        set_data_path(DATA_PIC, folder);
    }
    size_t count = 0;
};

TEST_F(standin_pictures, PicturesTheGameAsksForLoadAtTheirSizes) {
    EXPECT_GT(count, 20u);
    struct expect {
        int id, width, height;
        bool palette;
    } cases[] = {
        {256, 48, 48, true},      // the icons picture
        {372, 48, 48, false},     // the magic button
        {36, 640, 480, true},     // the main screen's background
        {31, 16, 33, false},      // a scroll-bar arrow, scaled up
        {0x20C, 528, 292, true},  // a room picture, scaled up
        {10241, 640, 480, true},  // a title card
        {20842, 200, 300, true},  // the first credits page
    };
    for (const expect& c : cases) {
        SCOPED_TRACE(c.id);
        palette_pending = 0;
        image_record r;
        init_image(&r);
        ASSERT_EQ(load_image(&r, c.id, 0), 1);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(palette_pending, c.palette ? 1 : 0);
        // The id is drawn in colour 0 inside a white frame.
        std::vector<uint8_t> px = pixels_of(r);
        EXPECT_EQ(px[0], 15);
        EXPECT_NE(std::count(px.begin(), px.end(), 0), 0);
        free_image(&r);
    }
}

TEST(pic_text, DigitsShowAsTheirPixels) {
    std::vector<uint8_t> px(12 * 5, 9);
    draw_pic_text(px, 12, 5, 0, 0, 1, "10", 1);
    // "1" is 2 6 2 2 7 in three columns, then a gap column, then "0".
    const char* rows[5] = {"9199111", "1199191", "9199191", "9199191", "1119111"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(px[size_t(y) * 12 + size_t(x)], rows[y][x] - '0') << x << "," << y;
}

}  // namespace
