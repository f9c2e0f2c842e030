// SDL audio output: one device in callback mode.  The callback only renders
// the mix (the sound library guards its own state); nothing of the program
// runs on SDL's audio thread.
#include <SDL.h>

#include <cstring>
#include <string>

#include "host/host_impl.h"

namespace {

SDL_AudioDeviceID device = 0;
void (*pull)(int16_t* out, int frames) = nullptr;
std::string error;

void callback(void*, Uint8* stream, int len) {
    int frames = len / 4;
    if (pull) pull(reinterpret_cast<int16_t*>(stream), frames);
    else std::memset(stream, 0, size_t(len));
}

}  // namespace

bool sdl_audio_open(void (*source)(int16_t* out, int frames)) {
    sdl_audio_close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;   // about 12 ms: short enough for effects to follow the picture
    want.callback = callback;
    pull = source;
    // No "allow change" flags: SDL converts if the device wants another format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("SDL audio device: ") + SDL_GetError();
        pull = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sdl_audio_pause(bool paused) {
    if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void sdl_audio_close() {
    if (device == 0) return;
    // Waits for a running callback to return.
    SDL_CloseAudioDevice(device);
    device = 0;
    pull = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* sdl_audio_error() { return error.c_str(); }
