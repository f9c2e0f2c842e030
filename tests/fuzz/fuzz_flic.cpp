// FLIC files: the header read by flic_open, then every frame of the header's
// count decoded into the frame store and shown in the 320 x 200 mode, to the
// end of the file; a short animation is played once more through
// flic_play_once at its own speed.  Inputs of odd length are opened with the
// store's picture decoded at an offset, so every write is cut to the store.
#include "fuzz_support.h"
#include "system/anim/flic.h"
#include "system/graphics/video.h"

namespace {

constexpr const char* NAME = "FUZZ.FLC";
constexpr uint32_t PLAYED_MS = 1500;   // whole animations played at speed up to this long

void setup() { graphics_mode(MODE_320X200); }

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(NAME, data, size);
    flic_reader reader{};
    if (flic_open(&reader, NAME) != 0) return;
    if (size & 1) {
        reader.x_offset = 300;
        reader.y_offset = -7;
    }
    for (int frame = 0; frame < reader.header.frames; ++frame) {
        if (flic_next_frame(&reader) != 0) break;
        flic_show(&reader.screen);
    }
    // The ring frame, or what follows the last frame.
    flic_next_frame(&reader);
    const uint64_t length_ms = uint64_t(reader.header.frames) * reader.header.speed;
    flic_close(&reader);

    if (length_ms > PLAYED_MS) return;
    reader = flic_reader{};
    if (flic_open(&reader, NAME) != 0) return;
    flic_play_once(&reader);
    flic_close(&reader);
}

void cleanup() {}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
