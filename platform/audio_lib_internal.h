// Shared between the units of the sound library only: the mixer core
// (audio_lib_mixer.cpp), the digital driver (audio_lib_digital.cpp) and the
// music driver (audio_lib_music.cpp).
//
// The mix is rendered either on the host's audio thread (SDL pulls it) or on
// the main thread at poll points, frames in step with the platform clock
// (headless: virtual time, so runs repeat exactly).  Every piece of state
// the renderer touches is guarded by alib_lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/audio_lib.h"

extern std::mutex alib_lock;

// A loaded driver: what the player's driver file stood for.
struct audio_driver {
    bool loaded = false;
    uint16_t io_params[4] = {};
    bool has_io_params = false;
};

// The program's file service; null until audio_lib_set_services.
int32_t alib_file_size(const char* name);

// A driver was loaded / unloaded (main thread, alib_lock not held).  The
// first load opens the output and the library's 120 Hz tick; false when the
// library is not open or has no timer left.  The last unload closes them.
bool alib_driver_opened();
void alib_driver_closed();
// True when the mix goes somewhere (an SDL device or a WAV file); without an
// output the mixer only keeps time and no synthesizer is needed.
bool alib_output_audible();

// Brings a clocked mix up to the present (no-op when the host pulls).
// Called with alib_lock held before every change of what plays, so that a
// change takes effect exactly at the moment the program makes it.
void alib_sync_locked();
// Something started: the main-thread tick must run to deliver callbacks and
// keep a clocked mix going.  Main thread only.
void alib_wake();

// Callbacks found by the renderer, delivered on the main thread later.
enum alib_event_kind { ALIB_SAMPLE_END, ALIB_TRIGGER };
void alib_queue_event_locked(alib_event_kind kind, int index, uint32_t generation, int channel, int value);

// ---- implemented by the digital driver ----
audio_driver* alib_loaded_digital_driver();  // null when none is loaded
// Adds `frames` frames of every playing sample into acc (interleaved stereo);
// acc null: only moves the samples on.
void alib_mix_samples_locked(int32_t* acc, int frames);
bool alib_samples_active_locked();
// Main thread, alib_lock not held: calls the end hook if the sample is still
// the one that ended.
void alib_deliver_sample_end(int index, uint32_t generation);

// ---- implemented by the music driver ----
audio_driver* alib_loaded_music_driver();
// Runs the sequencer over frames [first_frame, first_frame + frames) of the
// output and adds the synthesizer's output into acc (null: sequencer only).
void alib_render_music_locked(int32_t* acc, uint64_t first_frame, int frames);
bool alib_music_active_locked();
void alib_deliver_trigger(int index, uint32_t generation, int channel, int value);
