// Internal contract between host.cpp (which chooses the host and keeps the
// public calls of host.h) and the two hosts behind it.  Nothing outside host/
// includes this header.
#pragma once

#include <cstdint>

#include "host/host.h"

// ---- SDL2 host (host/sdl_host.cpp) ----------------------------------------
// A 640 x 480 window (resizable, Alt+Enter toggles fullscreen), the frame
// buffer scaled to 4:3 with nearest-neighbour sampling, keyboard mapped to
// the BIOS codes, the pointer mapped to the pixels of the current mode.

// True when a display is likely to be there (DISPLAY, WAYLAND_DISPLAY or
// SDL_VIDEODRIVER set).  Looks at the environment only: SDL is not started.
bool sdl_display_available();

// Starts SDL video and opens the window.  False (with everything undone and
// the reason in sdl_last_error()) when SDL or the window cannot start.
bool sdl_host_start();
void sdl_host_stop();
const char* sdl_last_error();

// Microseconds since sdl_host_start, from the monotonic clock.
uint64_t sdl_now_us();

// The next input event, without waiting.  Events that are not input (window
// exposure, key releases, Alt+Enter) are handled here and consumed, so an
// empty return means the queue is empty.
bool sdl_next_event(host_event& ev);

// Sleeps until deadline_us (on the sdl_now_us clock) or until an event is
// queued, whichever comes first; never spins.  `blocking` is accepted for
// symmetry with the headless host; the SDL host treats both waits alike.
void sdl_wait(uint64_t deadline_us, bool blocking);

// Shows one frame now (the caller paces presents to the display frame).
// width 0 (text mode) shows a black screen.  The frame's size becomes the
// mode that pointer positions are mapped to.
void sdl_present(const host_frame& frame);

// ---- headless host (host/headless_host.cpp) -------------------------------

// ---- SDL audio (host/sdl_audio.cpp) ----------------------------------------
// A 44100 Hz 16-bit stereo device with a small buffer (about 12 ms), fed by
// `source` on SDL's audio thread.  False (reason in sdl_audio_error()) when
// the device cannot be opened.
bool sdl_audio_open(void (*source)(int16_t* out, int frames));
void sdl_audio_close();
// Pausing stops the device at once; after a second of pause sdl_audio_idle
// closes it (no audio thread then runs), and resuming opens it again.
void sdl_audio_pause(bool paused);
// When the paused device is to be closed (on the sdl_now_us clock;
// UINT64_MAX for never), and the call that closes it once that time came.
uint64_t sdl_audio_close_due();
void sdl_audio_idle(uint64_t now_us);
// Whether a device is open now (tests).
bool sdl_audio_device_open();
const char* sdl_audio_error();

// ---- WAV output of the headless host (host/wav_out.cpp) --------------------
// 44100 Hz 16-bit stereo PCM.  The header is brought up to date after every
// write, so the file is a complete WAV at any moment.
bool wav_out_open(const char* path);
void wav_out_write(const int16_t* frames, int count);
void wav_out_close();
