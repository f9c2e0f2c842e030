// A started game below the screens for the cut-scene tests: memory, the
// configuration, audio with small songs and sounds, the 640 x 480 display
// with fonts, the title and credit pictures of the stand-in set and short
// synthetic clips, in a temporary current folder.  What the devices are told
// (DAC loads, sounds, songs, voices) is collected as (time, event) rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

// One thing the devices were told.  `what`: "dac" (id: first entry), "sound",
// "volume", "halt" (id: VOC entry), "voice" (id: VOC entry), "song",
// "song-volume", "song-halt" (id: song).  `value`: loops or volume.
// `frame`: the clip frame on the screen then (its top-left pixel).
struct trace_row {
    uint32_t time;
    std::string what;
    int id;
    int value;
    int frame;
    std::vector<uint8_t> dac;   // "dac": the DAC as the load left it
};

struct sequence_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = std::filesystem::current_path().string();

    sequence_fixture();
    ~sequence_fixture() override;

    // Reads the configuration (the standard one after the `extra` lines) and
    // starts memory, audio and video as start-up does; tracing starts.
    void start(const std::string& extra_ini = "");

    // Clip `number`'s file (TVEILnnn.Q): `frames` frames at `fps`, frame k
    // (from 1) with colour first + k - 1 (below 248) in its top-left block,
    // palette entries all 63; frame `lying` (if any) claims more bytes than
    // the file holds.
    void write_clip(int number, int fps, int frames, int lying = 0, int first = 1);
    // Both files of every clip of the game, 3 frames at 10 a second; clip n
    // shows colours 10n + 1 .. 10n + 3, so a row's frame tells the clip.
    void write_all_clips();

    // The rows so far (and clears them).
    static std::vector<trace_row> take_trace();
    // Only the rows whose `what` is one of the comma-separated kinds.
    static std::vector<trace_row> rows(const std::vector<trace_row>& all, const std::string& kinds);
};

// The VOC entries the fixture gives sound: effects 0.1 s long, voices
// 1194 .. 1199 of 0.4 s (longer than one 4096-byte voice buffer).
constexpr uint32_t TEST_EFFECT_BYTES = 2205;
constexpr uint32_t TEST_VOICE_BYTES = 8820;

// Leaves no free block larger than `bytes` (fixed blocks that nothing purges).
void leave_free(uint32_t bytes);
