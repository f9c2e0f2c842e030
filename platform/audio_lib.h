// The platform sound library: start-up and shut-down, and its timer service
// (the only source of periodic ticks in the program).  The music and digital
// drivers of the library extend this header.
#pragma once

#include <cstdint>

// Starts the library and its timer service; a second call does nothing.
void audio_lib_open();
// Stops every timer and shuts the library down.
void audio_lib_close();
bool audio_lib_is_open();

// Number of timer handles the service has.
constexpr int AUDIO_LIB_TIMERS = 16;

// Registers a callback (no arguments, no result) that runs at poll points
// once the timer is running.  Returns the handle, or -1 when no timer is free
// (or the library is not open).
int audio_lib_add_timer(void (*callback)());
// Sets the timer's rate in ticks per second / its period in microseconds.
void audio_lib_timer_rate(int handle, uint32_t hz);
void audio_lib_timer_period(int handle, uint32_t microseconds);
// Starts, stops and releases a timer.  Bad handles are ignored.
void audio_lib_run_timer(int handle);
void audio_lib_pause_timer(int handle);
void audio_lib_remove_timer(int handle);
// Whether the timer must wake a program that sleeps until input (default:
// yes).  The emulation's own choice, for timers whose work nobody sees
// before the next poll: the millisecond clock is read through a poll, and the
// cursor follows a pointer whose moves wake the host.  Such a timer's due
// ticks still run, caught up, at every poll; only POLL_SLEEP passes them by.
void audio_lib_timer_wakes(int handle, bool wakes);

// Waits for `count` vertical retraces (start-up uses 2).
void audio_lib_wait_retraces(int count);

// Test switch: while set, audio_lib_add_timer returns -1.
void audio_lib_test_fail_timers(bool fail);

// Used by plat_poll: runs every due timer callback; returns the number run.
// Stores the host time of the next due tick (UINT64_MAX when none runs) and,
// when asked, that of the next tick of a timer that wakes a sleep.
int audio_lib_run_due_timers(uint64_t now_us, uint64_t* next_due_us, uint64_t* next_wake_us = nullptr);

// ==== drivers, sequences and samples ==========================================
//
// The music driver plays XMIDI sequences (the extended MIDI of the library:
// intervals as sums of bytes below 80h, note-ons that carry their duration,
// 120 ticks a second, FOR/NEXT loop controllers 74h/75h and the callback
// trigger controller 77h) on a General MIDI synthesizer; the digital driver
// plays 8-bit unsigned mono samples, whole or streamed through two halves.
// Everything is mixed in software into 44100 Hz 16-bit stereo for the host.
//
// Callbacks into the program (end of a sample, a sequence's trigger) run on
// the main thread at poll points, never on the host's audio thread.  Halting
// or dropping a handle cancels its callbacks that are still on their way.

struct audio_driver;    // a loaded music or digital driver
struct audio_sequence;  // a sequence handle of the music driver
struct audio_sample;    // a sample handle of the digital driver

constexpr int AUDIO_LIB_SEQUENCES = 8;
constexpr int AUDIO_LIB_SAMPLES = 16;
constexpr int AUDIO_LIB_RATE = 44100;   // output frames per second
constexpr int AUDIO_LIB_TICK_HZ = 120;  // XMIDI ticks per second

// State words of sequences and samples (audio_lib_sample_state and
// audio_lib_sequence_state); each handle is in exactly one state.
enum audio_lib_state {
    AUDIO_FREE = 1,      // not handed out
    AUDIO_DONE = 2,      // handed out, not playing (new, halted or ended)
    AUDIO_PLAYING = 4,   // playing
};

// The program's services (the library opens no file by itself).  The
// library checks driver files with file_size: -1 when the file cannot be
// opened.  Set before loading a driver; null removes them.
struct audio_lib_services {
    int32_t (*file_size)(const char* name);
};
void audio_lib_set_services(const audio_lib_services* services);

// ---- drivers -------------------------------------------------------------------
// A driver "file" names the card the player chose at installation.  The file
// must exist (it is checked through the file_size service) but it is never
// read or run: the library plays through its own mixer whatever it names.
// io_params: the first four words of the driver's IO-parameter block, or
// null for the driver's defaults (kept; the mixer does not need them).
// Null when the name is empty, the file is missing, the library is not open,
// or a driver of that kind is already loaded.
audio_driver* audio_lib_load_music_driver(const char* file_name, const uint16_t* io_params);
audio_driver* audio_lib_load_digital_driver(const char* file_name, const uint16_t* io_params);
// Halts and releases every handle of the driver; a null or wrong driver is ignored.
void audio_lib_unload_music_driver(audio_driver* driver);
void audio_lib_unload_digital_driver(audio_driver* driver);
// The name prefix of timbre files (MT-32 and FM patch banks).  Kept; the
// General MIDI synthesizer has its instruments in its soundfont.
void audio_lib_timbre_prefix(const char* prefix);
const char* audio_lib_timbre_prefix_text();

// ---- sequences -------------------------------------------------------------------
// Called at a trigger controller (Bn 77 vv) with the channel n and the value vv.
using audio_trigger_hook = void (*)(audio_sequence* sequence, int channel, int value);

// A free sequence handle (state AUDIO_DONE, volume 127), null when none is free.
audio_sequence* audio_lib_new_sequence(audio_driver* music_driver);
// Binds sequence `number` (0 = the first) of an XMIDI image to the handle.
// The image is read in place while the sequence plays: it must not move.
// 1 when the image holds that sequence, else 0 (the handle then plays nothing).
int audio_lib_bind_sequence(audio_sequence* sequence, const void* image, uint32_t size, int number);
// Starts the bound sequence from its beginning.
void audio_lib_play_sequence(audio_sequence* sequence);
// Stops it (its notes are released); the handle stays bound.
void audio_lib_halt_sequence(audio_sequence* sequence);
// Halts it and gives the handle back.
void audio_lib_drop_sequence(audio_sequence* sequence);
// Moves the sequence's volume to `level` (0..127) over `ramp_ms`
// milliseconds (0: at once).
void audio_lib_sequence_volume(audio_sequence* sequence, int level, int ramp_ms);
// The sequence's current volume (during a ramp, where the ramp stands).
int audio_lib_sequence_level(audio_sequence* sequence);
// The trigger callback of the sequence, or null for none.
void audio_lib_sequence_trigger(audio_sequence* sequence, audio_trigger_hook hook);
// AUDIO_PLAYING, AUDIO_DONE or AUDIO_FREE (0 for a bad handle).  A poll point.
int audio_lib_sequence_state(audio_sequence* sequence);

// ---- samples -----------------------------------------------------------------------
// Called when a sample reaches its natural end (not when it is halted).  The
// hook may halt and drop the sample.
using audio_end_hook = void (*)(audio_sample* sample);

// A free sample handle, reset (state AUDIO_DONE), null when none is free.
audio_sample* audio_lib_new_sample(audio_driver* digital_driver);
// Back to the defaults: no data, 8-bit mono, 22050 Hz, volume 127, played
// once, no end hook; stops it if it plays.
void audio_lib_reset_sample(audio_sample* sample);
// The data format: (0, 0) is 8-bit unsigned mono, the only format the mixer
// plays; a sample of another format ends at once when it is started.
void audio_lib_sample_format(audio_sample* sample, int format, int flags);
void audio_lib_sample_rate(audio_sample* sample, int hz);   // 1000 .. 96000
void audio_lib_sample_volume(audio_sample* sample, int volume);  // 0 .. 127
// The whole sample; read in place while it plays (the data must not move).
void audio_lib_sample_data(audio_sample* sample, const void* data, uint32_t size);
void audio_lib_sample_end_hook(audio_sample* sample, audio_end_hook hook);
// How often the sample plays: 1 once, n times, 0 endlessly.
void audio_lib_sample_loops(audio_sample* sample, int count);
void audio_lib_play_sample(audio_sample* sample);
void audio_lib_halt_sample(audio_sample* sample);
// Halts the sample and gives the handle back.
void audio_lib_drop_sample(audio_sample* sample);
// AUDIO_PLAYING, AUDIO_DONE or AUDIO_FREE (0 for a bad handle).  A poll point.
int audio_lib_sample_state(audio_sample* sample);

// Streaming through two halves.  audio_lib_free_half says which half (0 or
// 1) may be given new data now, -1 when neither may (both hold data not yet
// played, or the end was given).  A poll point.
int audio_lib_free_half(audio_sample* sample);
// Gives `half` its data (read in place until that half has played).  A
// sample that is not playing starts with it when size is nonzero; size 0
// marks the end of the data: the sample ends when what it holds has played.
// A half that still holds unplayed data is left alone.
void audio_lib_fill_half(audio_sample* sample, int half, const void* data, uint32_t size);

// ---- output -------------------------------------------------------------------------
// Renders the next `frames` frames of the mix (interleaved stereo).  The SDL
// host's audio thread pulls through this; benchmarks call it directly.
void audio_lib_mix(int16_t* out, int frames);
// The soundfont the synthesizer plays from, null when music is silent (no
// soundfont found, no synthesizer built in, or no audio output).
const char* audio_lib_soundfont();
// Unloads both drivers and closes the output (the library's shut-down).
void audio_lib_drivers_close();

// Test switch: while set, the sequencer's channel messages go to `sink`
// instead of the synthesizer (tick: the sequence's own tick count, 0 at its
// start).
using audio_midi_sink = void (*)(audio_sequence* sequence, uint32_t tick, uint8_t status, uint8_t data1,
                                 uint8_t data2);
void audio_lib_test_midi_sink(audio_midi_sink sink);
