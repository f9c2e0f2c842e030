// The host's audio output, chosen by the host that runs (see host_audio.h).
#include "host/host_audio.h"

#include <cstdio>
#include <cstdlib>

#include "host/host.h"
#include "host/host_impl.h"

namespace {

// Records which output is open; writing, pausing and closing go by this, not by the current host.
host_audio_mode mode = HOST_AUDIO_NONE;

}  // namespace

host_audio_mode host_audio_open(host_audio_source source) {
    // Closing also resets `mode`, so a failed open below returns HOST_AUDIO_NONE.
    host_audio_close();
    if (host_current() == HOST_SDL) {
        if (sdl_audio_open(source)) mode = HOST_AUDIO_PULL;
        else std::fprintf(stderr, "tveil: no sound output (%s)\n", sdl_audio_error());
    } else if (const char* path = std::getenv("TVEIL_AUDIO_OUT"); path && *path) {
        if (wav_out_open(path)) mode = HOST_AUDIO_PUSH;
        else std::fprintf(stderr, "tveil: cannot write the audio output file %s\n", path);
    }
    return mode;
}

void host_audio_write(const int16_t* frames, int count) {
    // Frames written in any other mode are silently dropped.
    if (mode == HOST_AUDIO_PUSH) wav_out_write(frames, count);
}

void host_audio_pause(bool paused) {
    if (mode == HOST_AUDIO_PULL) sdl_audio_pause(paused);
}

void host_audio_close() {
    if (mode == HOST_AUDIO_PULL) sdl_audio_close();
    if (mode == HOST_AUDIO_PUSH) wav_out_close();
    // The reset makes a repeated close harmless, which host_stop and host_audio_open rely on.
    mode = HOST_AUDIO_NONE;
}
