// The stand-in music and samples: short tunes for every song number and
// short sounds and voices for the VOC entries the game plays, so that a demo
// on the stand-in data is audible.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mus_writer.h"
#include "tools/standin.h"

constexpr int STANDIN_SONGS = 51;          // songs 0 .. 50
constexpr int STANDIN_VOC_ENTRIES = 2600;  // entries 0 .. 2599
constexpr uint32_t STANDIN_VOICE_BYTES = 22050;   // one second: longer than the stand-in's 16 KB voice buffer

// Song s: an eight-note tune with a bass line, looping for ever (FOR 0 ..
// NEXT, a trigger at the end of every pass), in the three recordings.
mus_song standin_song(int song);
// Entry e of the VOC file: a voice (a second of murmur), a sound effect (a
// quarter-second tone burst), or empty (nothing plays).
std::vector<uint8_t> standin_voc_entry(int entry);
bool standin_is_voice(int entry);

// Adds TVEIL001.MUS (current folder) and VOC/TVEIL001.VOC to the set.
void add_audio_standin_files(std::vector<standin_file>& files);
