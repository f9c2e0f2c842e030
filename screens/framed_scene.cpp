// The framed scene player (see framed_scene.h).
//
// The FLIC reader stays open across the steps that name its file; frames are
// counted from 1 at the file's start.  The frame timer starts before a frame
// is read, so decoding counts towards the frame's time.  While a step is
// fast-forwarded its frames are read and counted but neither waited for,
// shown nor reported, so the file stays in step with the frame numbers.
#include "screens/framed_scene.h"

#include <algorithm>
#include <cstring>

#include "engine/globals.h"
#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/screen.h"
#include "platform/video.h"
#include "screens/kit.h"
#include "system/anim/flic.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/graphics/icons.h"
#include "system/sound/audio.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

const scene_frame_delay scene_frame_delays[SCENE_FRAME_DELAYS] = {
    {"QUOBEL.FLI", 35},
    {"ZINGER.FLI", 60},
};

uint16_t scene_redraw = 1;
char scene_file_name[SCENE_NAME_SIZE];

namespace {

constexpr int CAPTION_FONT = 10;
constexpr int CAPTION_COLOUR = 15;
constexpr int CAPTION_BACKGROUND = 21;
struct box {
    int x1, y1, x2, y2;
};
constexpr box caption_box = {28, 134, 291, 192};
constexpr box caption_window = {27, 133, 292, 193};
constexpr int FRAME_COLOURS_FIRST = 16;   // 16 entries: 16..31
constexpr int ESC = 27;

struct scene_player {
    flic_reader reader{};
    bool open = false;
    int frame = 0;                    // the open file's frame counter
    bool first_reported = false;      // frame 1 of the open file went to the callback
    uint8_t frame_colours[48] = {};   // entries 16..31 of the frame picture
    uint8_t file_palette[768] = {};   // the file's palette as last put on the screen
    int caption = -1;                 // the caption window
    scene_frame_callback callback = nullptr;
};

uint32_t frame_time(const char* name) {
    for (const scene_frame_delay& d : scene_frame_delays)
        if (std::strcmp(d.file, name) == 0) return d.ms;
    return SCENE_FRAME_MS;
}

void clear_caption_box() {
    hide_cursor_push();
    set_colour(CAPTION_BACKGROUND);
    draw_rect(2, caption_box.x1, caption_box.y1, caption_box.x2, caption_box.y2);
    restore_cursor();
}

// The file's palette on the screen, except entries 16..31, which stay the
// frame picture's.  Later frames may change the palette; each change is
// taken the same way when its frame is shown.
void take_file_palette(scene_player& p, bool load) {
    std::memcpy(p.file_palette, p.reader.screen.palette, sizeof p.file_palette);
    std::memcpy(screen_palette, p.reader.screen.palette, sizeof p.file_palette);
    std::memcpy(screen_palette + FRAME_COLOURS_FIRST * 3, p.frame_colours, sizeof p.frame_colours);
    if (load) set_palette(screen_palette);
}

void show_frame(scene_player& p) {
    if (std::memcmp(p.file_palette, p.reader.screen.palette, sizeof p.file_palette) != 0) take_file_palette(p, true);
    blit_scene_frame(p.reader.screen.pixels, p.reader.screen.width, p.reader.screen.height);
}

void close_file(scene_player& p) {
    if (p.open) flic_close(&p.reader);
    p.open = false;
}

// The next frame of the open file into the store; false at the file's end
// or when the frame cannot be read.
bool read_frame(scene_player& p) {
    if (p.reader.header.frames && p.frame >= p.reader.header.frames) return false;
    if (flic_next_frame(&p.reader) != 0) return false;
    ++p.frame;
    return true;
}

// Opens the step's file when it is not the open one.  False ends the scene.
bool open_step_file(scene_player& p, const char* name) {
    if (p.open && std::strcmp(name, scene_file_name) == 0) return true;
    size_t n = std::strlen(name);
    if (n == 0 || n >= sizeof scene_file_name) return false;
    std::memcpy(scene_file_name, name, n + 1);
    fade_out();
    close_file(p);
    if (flic_open(&p.reader, vocdata_path(scene_file_name)) != 0) return false;
    p.open = true;
    p.frame = 0;
    p.first_reported = false;
    if (!read_frame(p)) return false;
    take_file_palette(p, false);
    blit_scene_frame(p.reader.screen.pixels, p.reader.screen.width, p.reader.screen.height);
    clear_caption_box();
    fade_in();
    return true;
}

void show_caption(scene_player& p, text_ref caption) {
    const char* text = get_text(caption);
    if (!text || !*text) return;
    clear_window(p.caption);
    clear_caption_box();
    select_window(p.caption);
    // Through "%s": a caption is printed as it stands.
    print_text("%s", caption);
}

enum class wait_result { SHOWN, FAST_FORWARD, ESCAPE };

// Waits until `deadline`; a key or a mouse button cuts the wait short.
wait_result wait_frame(uint32_t deadline) {
    while (int32_t(get_time() - deadline) < 0) {
        input_event ev{};
        if (!screen_event(&ev, EV_KEY | EV_PRESS)) continue;
        if (ev.type == EV_KEY && ev.code == ESC) return wait_result::ESCAPE;
        stop_sound(-2);
        return wait_result::FAST_FORWARD;
    }
    return wait_result::SHOWN;
}

// One step; false ends the scene.
bool play_step(scene_player& p, const scene_step& step) {
    const char* name = get_text(step.file);
    if (!name || !open_step_file(p, name)) return false;
    show_caption(p, step.caption);
    uint32_t ms = frame_time(scene_file_name);
    // Frame 1 is reported once per opening of its file, even when a step
    // that ends at frame 1 is followed by another of the same file.
    if (p.callback && p.frame == 1 && !p.first_reported) {
        p.first_reported = true;
        p.callback(1);
    }
    bool fast = false;
    while (uint32_t(p.frame) < step.last_frame) {
        uint32_t deadline = get_time() + ms;
        if (!read_frame(p)) return false;
        if (!fast) {
            switch (wait_frame(deadline)) {
            case wait_result::ESCAPE:
                return false;
            case wait_result::FAST_FORWARD:
                fast = true;
                break;
            case wait_result::SHOWN:
                show_frame(p);
                if (p.callback) p.callback(p.frame);
                break;
            }
        }
    }
    if (!fast) wait_key_or_click();
    set_wait_cursor();
    return true;
}

}  // namespace

void blit_scene_frame(const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    int w = std::min(width, SCENE_AREA_WIDTH), h = std::min(height, SCENE_AREA_HEIGHT);
    int saved = set_draw_offscreen(0);
    hide_cursor_rect(SCENE_AREA_X, SCENE_AREA_Y, SCENE_AREA_X + SCENE_AREA_WIDTH - 1, SCENE_AREA_Y + SCENE_AREA_HEIGHT - 1);
    for (int y = 0; y < h; ++y) write_span(SCENE_AREA_X, SCENE_AREA_Y + y, pixels + size_t(y) * size_t(width), w);
    restore_cursor();
    set_draw_offscreen(saved);
    video_frame_changed();
}

void play_framed_scene(const scene_step* steps, int count, scene_frame_callback callback) {
    show_collected_text();

    enter_full_screen(MODE_320X200);
    free_image(&view_image);
    set_mouse_pos(160, 100);
    set_wait_cursor();
    show_cursor(1);

    scene_player p;
    p.callback = callback;
    {
        image_record frame;
        init_image(&frame);
        if (load_image(&frame, SCENE_FRAME_PICTURE, 0)) {
            hide_cursor_push();
            draw_image(&frame);
            restore_cursor();
        }
        free_image(&frame);
        std::memcpy(p.frame_colours, screen_palette + FRAME_COLOURS_FIRST * 3, sizeof p.frame_colours);
    }
    select_font(CAPTION_FONT);
    set_text_colours(CAPTION_COLOUR, CAPTION_BACKGROUND);
    p.caption = open_window(caption_window.x1, caption_window.y1, caption_window.x2, caption_window.y2);
    set_window_style(p.caption, CAPTION_FONT, CAPTION_COLOUR, CAPTION_BACKGROUND);
    set_origin(SCENE_AREA_X, SCENE_AREA_Y);
    scene_file_name[0] = 0;

    if (p.caption >= 0 && steps)
        for (int i = 0; i < count; ++i)
            if (!play_step(p, steps[i])) break;

    close_file(p);
    stop_sound(-2);
    poll_key();
    set_wait_cursor();
    set_origin(0, 0);
    leave_full_screen(scene_redraw);
    scene_redraw = 1;
}
