// Playing FLIC files (see flic.h): showing a 320 x 200 store in the 320 x 200
// mode and pacing the frames on the millisecond clock.  Kept apart from the
// decoders, which need neither the screen nor the clock.
#include "system/anim/flic.h"

#include <cstring>

#include "platform/video.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"

void flic_show(const flic_screen* store) {
    if (screen_mode != MODE_320X200 || store->width != 320 || store->height != 200 || !store->pixels) return;
    set_palette(store->palette);
    std::memcpy(video_window(), store->pixels, 64000);
    video_frame_changed();
}

flic_error flic_wait_until(uint32_t time) {
    for (;;) {
        if (key_pending() || pointer_buttons()) return FLIC_CANCELLED;
        if (int32_t(get_time() - time) >= 0) return 0;
    }
}

flic_error flic_play_once(flic_reader* reader) {
    flic_error result = 0;
    for (int frame = 0; frame < reader->header.frames; ++frame) {
        uint32_t start = get_time();
        result = flic_next_frame(reader);
        if (result != 0) break;
        flic_show(&reader->screen);
        result = flic_wait_until(start + reader->header.speed);
        if (result == FLIC_CANCELLED) break;
    }
    return result;
}
