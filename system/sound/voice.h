// Voices streamed from the VOC file through the two voice buffers, and the
// idle hook that waits and the main loop run on every pass.
#pragma once

#include "platform/audio_lib.h"

// 1 when more than seven eighths of a buffer's size of the chunk just read
// was near silence (bytes 127, 128, 129): the talking portraits close their
// mouths on it.
extern int voice_quiet;

// Streams VOC entry `entry`, calling `pass` (if given) with the sample on
// every pass of the wait, until the voice ends or a key or mouse button cuts
// it short.  1 when input cut it short or was already pending (the input
// stays pending), else 0.  Plays nothing and returns 0 when voices are off,
// when no slot or sample handle is free, and for an entry that is not longer
// than one voice buffer.
int play_voice(int entry, void (*pass)(audio_sample* sample));

// The idle hook: one callback or null.
extern void (*idle_callback)();
void set_idle_hook(void (*fn)());
void run_idle_hook();
