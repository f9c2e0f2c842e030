#include "screens/screens_fixture.h"

#include <png.h>

#include "engine/objects.h"
#include "platform/video.h"
#include "system/graphics/video.h"
#include "system/text/textfile.h"
#include "tools/standin.h"

uint32_t screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

int screenshot::differences(const screenshot& other, const std::vector<std::array<int, 4>>& left_out) const {
    if (width != other.width || height != other.height) return -1;
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool skipped = false;
            for (const auto& r : left_out) skipped = skipped || (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]);
            if (!skipped && at(x, y) != other.at(x, y)) ++n;
        }
    return n;
}

screenshot read_screenshot(const std::string& path) {
    screenshot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return shot;
    }
    shot.width = int(image.width);
    shot.height = int(image.height);
    shot.rgb = std::move(rgb);
    return shot;
}

std::string script_click(int x, int y, int then_ms, const std::string& button) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "press " + at + " " + button + "\nwait 30\nrelease " + at + "\nwait " + std::to_string(then_ms) + "\n";
}

full_screen_world::full_screen_world() {
    for (const standin_file& f : standin_files()) {
        if (std::string(f.path) == "TVEILSTR.DAT") {
            EXPECT_TRUE(f.write(dir.file(f.path)));
        }
    }
    open_text_file();
    redraw_screen(EV_REDRAW_ALL);
    world.handler_calls.clear();
}

full_screen_world::~full_screen_world() { close_text_file(); }

std::vector<uint8_t> full_screen_world::screen_pixels() {
    const uint8_t* v = video_memory();
    return std::vector<uint8_t>(v, v + screen_bytes);
}

std::vector<int> full_screen_world::room_messages() {
    std::vector<int> messages;
    int handler = obj_handler(current_room);
    for (const handler_call& c : world.handler_calls)
        if (c.handler == handler) messages.push_back(c.message);
    return messages;
}
