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

screen_world::screen_world() {
    // The filter takes fonts from any folder, but pictures and region files only under PIC/. The
    // files are written first because the start-up steps below load from them.
    write_standin_files(dir.path, [](const std::string& path) {
        return path.ends_with(".FNT") || (path.starts_with("PIC/") && (path.ends_with(".PIC") || path.ends_with(".RGN")));
    });
    video_platform_start();
    mouse_platform_start();
    set_file_prefix("TVEIL");
    // A static, writable array, so the folder name outlives this constructor; both data paths
    // share it.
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

// The card's memory is read as one byte per pixel in rows of 640, so (110, 310) is byte 198510.
int screen_world::pixel(int x, int y) { return video_memory()[size_t(y) * 640 + size_t(x)]; }

std::string screen_world::drain_events() {
    std::string types;
    input_event ev{};
    // The queue is tested first, so get_event is not called on an empty one.
    while (pending_events() && get_event(EV_POSTED_MASK, &ev)) {
        if (!types.empty()) types += ",";
        types += std::to_string(ev.type);
        if (ev.type == EV_BUTTON) types += ":" + std::to_string(ev.code);
    }
    return types;
}

int screen_world::general_row_y(int row) {
    // The line height depends on the selected font, which stays selected afterwards.
    select_font(VERB_FONT);
    return VERB_TOP + row * font_line_height();
}
