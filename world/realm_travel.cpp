// The realm-travel scene of the ship (see ship_hub.h): a realm's still
// picture, then its FLI file drawn frame by frame straight into the
// 320 x 200 screen, with the travel sound after the 18th frame.
#include <cstring>
#include <iterator>

#include "engine/game_menu.h"
#include "engine/mainloop.h"
#include "engine/screen.h"
#include "platform/video.h"
#include "screens/kit.h"
#include "system/anim/anim.h"
#include "system/anim/flic.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"
#include "world/ship_hub.h"

namespace {

struct realm_travel_files {
    int picture;
    const char* fli;
};
constexpr realm_travel_files travel_files[] = {
    {17664, "WELMORA.FLI"}, {17665, "KUVADS.FLI"}, {17666, "NEMOLITH.FLI"}, {17667, "UMBRIVAN.FLI"}, {17668, "ORSEL.FLI"},
};
constexpr int16_t TRAVEL_SOUND = 2578;
constexpr int FRAME_MS = 57;
constexpr int SOUND_FRAME = 18;

// Waits out `ms` on the millisecond clock whatever the player does.
void hold(uint32_t ms) {
    set_timeout(ms);
    while (!timeout_expired()) {
    }
}

}  // namespace

void blit_travel_frame(const flic_screen* store) {
    // Only a whole 320 x 200 frame fits the screen; a file of another size
    // shows nothing rather than reading past its store.
    if (!store || !store->pixels || store->width != 320 || store->height != 200 || screen_mode != MODE_320X200) return;
    hide_cursor_push();
    std::memcpy(video_window(), store->pixels, 64000);
    video_frame_changed();
    restore_cursor();
}

void play_realm_travel(int realm) {
    if (realm < 1 || realm > int(std::size(travel_files))) return;
    const realm_travel_files& files = travel_files[realm - 1];
    show_collected_text();
    stop_anims();
    hide_cursor_push();
    fade_out();
    view_picture = room_picture(current_room);
    close_all_windows(1);
    set_screen_mode(MODE_320X200, 0);
    hide_cursor();
    push_origin(0, 0);

    draw_screen_picture(files.picture, 0);
    fade_in();
    hold(1000);

    flic_reader reader{};
    if (flic_open(&reader, vocdata_path(files.fli)) == 0 && flic_next_frame(&reader) == 0) {
        std::memcpy(screen_palette, reader.screen.palette, sizeof screen_palette);
        blit_travel_frame(&reader.screen);
        apply_palette();
        preload_sounds(&TRAVEL_SOUND, 1);
        for (int n = 1; n < reader.header.frames; ++n) {
            set_timeout(FRAME_MS);
            if (n == SOUND_FRAME) play_sound(TRAVEL_SOUND, 1, nullptr);
            if (flic_next_frame(&reader) != 0) break;
            bool stopped = false;
            while (!timeout_expired())
                if (input_pending()) {
                    poll_key();
                    wait_mouse_release();
                    stopped = true;
                    break;
                }
            if (stopped) break;
            blit_travel_frame(&reader.screen);
        }
    }
    flic_close(&reader);
    hold(input_pending() ? 600 : 1200);

    fade_out();
    pop_origin();
    load_picture_palette(view_picture);
    build_default_palette();
    set_screen_mode(MODE_640X480, 0);
    redraw_screen(EV_REDRAW_ALL);
    restore_cursor();
}
