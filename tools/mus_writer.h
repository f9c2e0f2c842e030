// Writers of the music formats: XMIDI event streams and images, and the MUS
// file that holds every song in three recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One event of an XMIDI track.  For a note-on (status 9n) data2 is the
// velocity and `duration` the note's length in ticks (120 a second); the
// other channel messages carry data1 and, where they have one, data2.
struct xmidi_event {
    uint32_t tick;
    uint8_t status;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint32_t duration = 0;
};

// Helpers for the events the stand-in tunes and the tests use.
xmidi_event xmidi_note(uint32_t tick, int channel, int key, int velocity, uint32_t duration);
xmidi_event xmidi_control(uint32_t tick, int channel, int controller, int value);
xmidi_event xmidi_program(uint32_t tick, int channel, int program);

// The EVNT data of a track: the events in tick order (events of one tick in
// the order given), each interval written as bytes below 80h that add up to
// it (runs of 7Fh), and the end-of-track meta event FF 2F 00 at `end_tick`
// (or after the last event, if that is later).
std::vector<uint8_t> xmidi_event_stream(std::vector<xmidi_event> events, uint32_t end_tick = 0);

// An XMIDI image: FORM XDIR (with the sequence count) and CAT XMID with one
// FORM XMID (holding an EVNT chunk) per event stream.
std::vector<uint8_t> xmidi_image(const std::vector<std::vector<uint8_t>>& event_streams);

// A song's three recordings, in music-type order: other, General MIDI, MT-32.
struct mus_song {
    std::vector<uint8_t> recording[3];
};

// The MUS file: u16 n (= 3 x songs), n x {u32 offset, u16 length}, the images.
// Empty when a recording is longer than 65535 bytes or there are too many songs.
std::vector<uint8_t> mus_file_bytes(const std::vector<mus_song>& songs);
bool write_mus_file(const std::string& path, const std::vector<mus_song>& songs);
