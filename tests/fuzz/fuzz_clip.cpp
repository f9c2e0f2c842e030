// Video clips: the header read by open_clip, then chunk after chunk to the
// clip's end or its first loop, every frame decoded into the frame buffer
// and the first frames shown on the screen at the clip's frame rate.  Inputs
// of odd length get a small stream buffer, the others the file layer's own.
#include "fuzz_support.h"
#include "system/anim/clip.h"
#include "system/graphics/video.h"

namespace {

constexpr const char* NAME = "TVEIL101.Q";
constexpr int FRAMES_SHOWN = 12;
constexpr int FRAMES_MAX = 4096;

void setup() {
    graphics_mode(MODE_640X480);
    uint8_t *frame = nullptr, *palette = nullptr;
    init_clip_player(&frame, &palette);
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(NAME, data, size);
    if (!open_clip(NAME, size & 1 ? 512 : 0)) return;
    int frames = 0, last_count = 0;
    while (frames < FRAMES_MAX && next_clip_chunk()) {
        decode_clip_frame();
        if (frames < FRAMES_SHOWN) show_clip_frame(clip_header.fps, 1);
        ++frames;
        // A count that does not grow means the clip went back to its loop
        // point: it has played to its end.
        if (clip_frame_count <= last_count) break;
        last_count = clip_frame_count;
    }
    decode_clip_frame();
    close_clip();
}

void cleanup() {}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
