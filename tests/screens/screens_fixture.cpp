#include "screens/screens_fixture.h"

#include "engine/objects.h"
#include "platform/video.h"
#include "system/graphics/video.h"
#include "system/text/textfile.h"
#include "tools/standin.h"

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
