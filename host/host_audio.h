// The host's audio output: 44100 Hz, signed 16-bit, interleaved stereo.
//
//   SDL host       an audio device that pulls the mix from its own thread
//                  through the source given to host_audio_open
//   headless host  with TVEIL_AUDIO_OUT=FILE, a WAV file that the sound
//                  library pushes frames into as virtual time passes;
//                  without it, no output at all
#pragma once

#include <cstdint>

constexpr int HOST_AUDIO_RATE = 44100;

enum host_audio_mode {
    HOST_AUDIO_NONE = 0,  // nothing is played; the caller keeps time itself
    HOST_AUDIO_PUSH = 1,  // the caller renders in step with host time and calls host_audio_write
    HOST_AUDIO_PULL = 2,  // the host calls the source on its audio thread
};

// Renders `frames` frames into out (called on the host's audio thread).
using host_audio_source = void (*)(int16_t* out, int frames);

// Opens the output of the current host.  A device or file that cannot be
// opened gives one warning on the error stream and HOST_AUDIO_NONE.
host_audio_mode host_audio_open(host_audio_source source);
// Push mode: appends frames to the output.
void host_audio_write(const int16_t* frames, int count);
// Closes the output (a WAV file is complete at every write; this closes it).
void host_audio_close();
// While nothing plays, a pulling device is paused so that its thread costs
// nothing; the library resumes it when something starts.
void host_audio_pause(bool paused);
