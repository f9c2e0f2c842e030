// SDL audio output: one device in callback mode.  The callback only renders
// the mix (the sound library guards its own state); nothing of the program
// runs on SDL's audio thread.
//
// A paused SDL device keeps its thread waking to write silence, so after a
// short silence the device is closed (and SDL's audio with it): a game that
// waits with nothing to play runs no audio thread at all.  The next sound
// opens the device again before it is resumed.
#include <SDL.h>

#include <cstring>
#include <string>

#include "host/host_impl.h"

namespace {

// How long the output stays paused before the device is closed.
constexpr uint64_t CLOSE_AFTER_US = 1000000;

SDL_AudioDeviceID device = 0;
void (*pull)(int16_t* out, int frames) = nullptr;  // the source while the output is open
bool paused = false;
uint64_t paused_since_us = 0;
std::string error;

void callback(void*, Uint8* stream, int len) {
    int frames = len / 4;
    if (pull) pull(reinterpret_cast<int16_t*>(stream), frames);
    else std::memset(stream, 0, size_t(len));
}

// Opens SDL's audio and the device for the current source, running.
bool open_device() {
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
    // No "allow change" flags: SDL converts if the device wants another format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("SDL audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void close_device() {
    if (device == 0) return;
    // Waits for a running callback to return.
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool sdl_audio_open(void (*source)(int16_t* out, int frames)) {
    sdl_audio_close();
    pull = source;
    paused = false;
    if (!open_device()) {
        pull = nullptr;
        return false;
    }
    // Opened now so that a missing device is reported at start-up; paused
    // (and soon closed) until the first sound.
    sdl_audio_pause(true);
    return true;
}

void sdl_audio_pause(bool pause) {
    if (!pull || pause == paused) return;
    paused = pause;
    if (pause) {
        paused_since_us = sdl_now_us();
        if (device != 0) SDL_PauseAudioDevice(device, 1);
    } else if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
    } else if (!open_device()) {
        // Nothing to hear until a later sound tries again.
        paused = true;
        paused_since_us = sdl_now_us();
    }
}

uint64_t sdl_audio_close_due() {
    return device != 0 && paused ? paused_since_us + CLOSE_AFTER_US : UINT64_MAX;
}

void sdl_audio_idle(uint64_t now_us) {
    if (now_us >= sdl_audio_close_due()) close_device();
}

bool sdl_audio_device_open() { return device != 0; }

void sdl_audio_close() {
    close_device();
    pull = nullptr;
    paused = false;
}

const char* sdl_audio_error() { return error.c_str(); }
