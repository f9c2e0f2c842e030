// The main-screen fixture (see screen_fixture.h).
#include "screen_fixture.h"

#include <cstring>
#include <filesystem>

#include "engine/globals.h"
#include "engine/sentence.h"
#include "engine/verbs.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "system/base/files.h"
#include "system/graphics/display.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "tools/standin.h"

screen_world::screen_world() {
    for (const standin_file& f : standin_files()) {
        std::string path = f.path;
        bool wanted = path.ends_with(".FNT") || (path.starts_with("PIC/") && (path.ends_with(".PIC") || path.ends_with(".RGN")));
        if (!wanted) continue;
        std::filesystem::create_directories(std::filesystem::path(dir.file(path)).parent_path());
        EXPECT_TRUE(f.write(dir.file(path))) << path;
    }
    video_platform_start();
    mouse_platform_start();
    set_file_prefix("TVEIL");
    static char pic_folder[] = "PIC";
    set_data_path(DATA_PIC, pic_folder);
    set_data_path(DATA_RGN, pic_folder);
    init_video();
    init_image(&view_image);
    init_image(&sentence_image);
    load_compass(COMPASS_FIRST_PICTURE);
    init_screen();
}

screen_world::~screen_world() = default;

int screen_world::pixel(int x, int y) { return video_memory()[size_t(y) * 640 + size_t(x)]; }

std::string screen_world::drain_events() {
    std::string types;
    input_event ev{};
    while (pending_events() && get_event(EV_POSTED_MASK, &ev)) {
        if (!types.empty()) types += ",";
        types += std::to_string(ev.type);
        if (ev.type == EV_BUTTON) types += ":" + std::to_string(ev.code);
    }
    return types;
}

int screen_world::general_row_y(int row) {
    select_font(VERB_FONT);
    return VERB_TOP + row * font_line_height();
}
