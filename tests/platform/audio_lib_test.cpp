// The sound library's drivers: the XMIDI sequencer against a recording fake
// synthesizer, and the sample mixer and streaming checked in the mixed
// output (a WAV file written in virtual time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "support/test_support.h"
#include "tools/mus_writer.h"

namespace {

int32_t fake_file_size(const char* name) { return std::strcmp(name, "MISSING.DRV") == 0 ? -1 : 0; }
const audio_lib_services fake_services = {fake_file_size};

struct midi_message {
    uint32_t tick;
    uint8_t status, data1, data2;
    bool operator==(const midi_message&) const = default;
};
std::vector<midi_message> recorded;

void record(audio_sequence*, uint32_t tick, uint8_t status, uint8_t d1, uint8_t d2) {
    recorded.push_back({tick, status, d1, d2});
}

// Notes and program changes only: what the tune is, without the volume
// controllers that the library adds.
std::vector<midi_message> notes() {
    std::vector<midi_message> out;
    for (const midi_message& m : recorded) {
        int t = m.status & 0xF0;
        if (t == 0x80 || t == 0x90 || t == 0xC0) out.push_back(m);
    }
    return out;
}

std::vector<uint32_t> note_on_ticks() {
    std::vector<uint32_t> out;
    for (const midi_message& m : recorded)
        if ((m.status & 0xF0) == 0x90) out.push_back(m.tick);
    return out;
}

// Lets `ms` of virtual time pass through idle polls.
void run_for_ms(uint64_t ms) {
    uint64_t until = plat_now_us() + ms * 1000;
    while (plat_now_us() < until) plat_poll_until(until);
}

struct audio_lib_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    audio_driver* music = nullptr;
    audio_driver* digital = nullptr;

    audio_lib_fixture() {
        audio_lib_open();
        audio_lib_set_services(&fake_services);
        recorded.clear();
    }
    ~audio_lib_fixture() override {
        audio_lib_drivers_close();
        audio_lib_test_midi_sink(nullptr);
        unsetenv("TVEIL_AUDIO_OUT");
    }

    void start_music() {
        audio_lib_test_midi_sink(record);
        music = audio_lib_load_music_driver("TV.MDI", nullptr);
        ASSERT_NE(music, nullptr);
    }
    // The mix goes to a WAV file from this moment (frame 0).
    void start_digital_with_output() {
        setenv("TVEIL_AUDIO_OUT", dir.file("out.wav").c_str(), 1);
        origin_us = plat_now_us();
        digital = audio_lib_load_digital_driver("TV.DIG", nullptr);
        ASSERT_NE(digital, nullptr);
    }
    // Closes the output and returns its frames (left channel).
    std::vector<int16_t> finish_output() {
        audio_lib_drivers_close();
        std::string wav = read_file(dir.file("out.wav"));
        EXPECT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        std::vector<int16_t> left;
        for (size_t i = 44; i + 3 < wav.size(); i += 4)
            left.push_back(int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8));
        return left;
    }

    // A sequence bound to an image holding these EVNT bytes, started.
    audio_sequence* play_events(const std::vector<uint8_t>& evnt) {
        image = xmidi_image({evnt});
        audio_sequence* seq = audio_lib_new_sequence(music);
        EXPECT_NE(seq, nullptr);
        EXPECT_EQ(audio_lib_bind_sequence(seq, image.data(), uint32_t(image.size()), 0), 1);
        audio_lib_play_sequence(seq);
        return seq;
    }
    // The output frame of a moment.
    size_t frame_at(uint64_t us) const { return size_t((us - origin_us) * 44100 / 1000000); }
    std::vector<uint8_t> image;
    uint64_t origin_us = 0;
};

// ---- drivers ----

TEST_F(audio_lib_fixture, DriverFilesAreCheckedButNeverRun) {
    EXPECT_EQ(audio_lib_load_music_driver("", nullptr), nullptr);
    EXPECT_EQ(audio_lib_load_music_driver("MISSING.DRV", nullptr), nullptr);
    uint16_t io[4] = {0x220, 7, 1, 0};
    audio_driver* m = audio_lib_load_music_driver("TV.MDI", io);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(audio_lib_load_music_driver("TV.MDI", nullptr), nullptr);   // one of a kind
    EXPECT_NE(audio_lib_load_digital_driver("TV.DIG", nullptr), nullptr);
    // The wrong driver's handles are refused.
    EXPECT_EQ(audio_lib_new_sample(m), nullptr);
    audio_lib_set_services(nullptr);
    audio_lib_drivers_close();
    EXPECT_EQ(audio_lib_load_music_driver("TV.MDI", nullptr), nullptr);   // no file service
}

TEST_F(audio_lib_fixture, HandlesRunOutAndComeBack) {
    start_music();
    std::vector<audio_sequence*> seqs;
    while (audio_sequence* s = audio_lib_new_sequence(music)) seqs.push_back(s);
    EXPECT_EQ(int(seqs.size()), AUDIO_LIB_SEQUENCES);
    audio_lib_drop_sequence(seqs[3]);
    EXPECT_EQ(audio_lib_sequence_state(seqs[3]), AUDIO_FREE);
    EXPECT_EQ(audio_lib_new_sequence(music), seqs[3]);
}

// ---- the sequencer ----

TEST_F(audio_lib_fixture, SequencePlaysEventsOnTheirTicksWithDurations) {
    start_music();
    std::vector<uint8_t> evnt = {
        0xC0, 0x05,                    // tick 0: program 5, channel 0
        0x90, 0x3C, 0x64, 0x1E,        // tick 0: key 60, velocity 100, 30 ticks
        0x7F, 0x7F, 0x02,              // interval 127 + 127 + 2 = 256
        0x91, 0x3E, 0x50, 0x81, 0x00,  // tick 256: key 62 on channel 1, 128 ticks (two-byte length)
        0x0A,                          // interval 10
        0x90, 0x40, 0x00, 0x05,        // tick 266: velocity 0 is a note-off
        0x90, 0x41, 0x30, 0x00,        // tick 266: length 0 still sounds one tick
        0x7F, 0x7F, 0x7F, 0x01,        // interval of four bytes: 382
        0xFF, 0x2F, 0x00,              // tick 648: end of track
    };
    audio_sequence* seq = play_events(evnt);
    run_for_ms(6000);
    EXPECT_EQ(audio_lib_sequence_state(seq), AUDIO_DONE);
    std::vector<midi_message> expected = {
        {0, 0xC0, 5, 0},      {0, 0x90, 60, 100},  {30, 0x80, 60, 0},  {256, 0x91, 62, 80},
        {266, 0x80, 64, 0},   {266, 0x90, 65, 48}, {267, 0x80, 65, 0}, {384, 0x81, 62, 0},
    };
    EXPECT_EQ(notes(), expected);
    // Each channel's volume reaches the synthesizer when the channel is first used.
    EXPECT_EQ(recorded[0], (midi_message{0, 0xB0, 7, 100}));
}

TEST_F(audio_lib_fixture, LoopControllers) {
    struct row {
        const char* what;
        std::vector<uint8_t> evnt;
        std::vector<uint32_t> ticks;   // of the note-ons (one per tick)
        int state;
    } rows[] = {
        {"FOR 2 plays the body twice",
         {0xB0, 0x74, 0x02, 0x90, 0x3C, 0x40, 0x01, 0x0A, 0xB0, 0x75, 0x7F, 0xFF, 0x2F, 0x00}, {0, 10}, AUDIO_DONE},
        {"nested loops multiply",
         {0xB0, 0x74, 0x02, 0xB0, 0x74, 0x03, 0x90, 0x3C, 0x40, 0x01, 0x05, 0xB0, 0x75, 0x7F, 0xB0, 0x75, 0x7F,
          0xFF, 0x2F, 0x00},
         {0, 5, 10, 15, 20, 25}, AUDIO_DONE},
        {"FOR 0 repeats until halted",
         {0xB0, 0x74, 0x00, 0x90, 0x3C, 0x40, 0x01, 0x1E, 0xB0, 0x75, 0x7F, 0xFF, 0x2F, 0x00}, {0, 30, 60, 90},
         AUDIO_PLAYING},
        {"a value below 64 breaks out",
         {0xB0, 0x74, 0x00, 0x90, 0x3C, 0x40, 0x01, 0x0A, 0xB0, 0x75, 0x00, 0x90, 0x3E, 0x40, 0x01, 0xFF, 0x2F, 0x00},
         {0, 10}, AUDIO_DONE},
        {"a NEXT without FOR is ignored",
         {0x90, 0x3C, 0x40, 0x01, 0x05, 0xB0, 0x75, 0x7F, 0x90, 0x3E, 0x40, 0x01, 0xFF, 0x2F, 0x00}, {0, 5}, AUDIO_DONE},
        {"an endless loop without time in it ends the sequence in its first tick",
         {0xB0, 0x74, 0x00, 0x90, 0x3C, 0x40, 0x01, 0xB0, 0x75, 0x7F}, {0}, AUDIO_DONE},
        {"a truncated event ends it cleanly", {0x90, 0x3C}, {}, AUDIO_DONE},
        {"so does an event stream without an end", {0x90, 0x3C, 0x40, 0x01}, {0}, AUDIO_DONE},
    };
    start_music();
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        recorded.clear();
        audio_sequence* seq = play_events(r.evnt);
        run_for_ms(900);   // ticks 0 .. 107 at least
        std::vector<uint32_t> ticks = note_on_ticks();
        ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
        if (r.state == AUDIO_PLAYING) ticks.resize(std::min(ticks.size(), r.ticks.size()));
        EXPECT_EQ(ticks, r.ticks);
        EXPECT_EQ(audio_lib_sequence_state(seq), r.state);
        audio_lib_drop_sequence(seq);
    }
}

std::vector<std::pair<int, int>> triggers;
uint64_t trigger_time = 0;
std::thread::id trigger_thread;

void on_trigger(audio_sequence*, int channel, int value) {
    triggers.push_back({channel, value});
    trigger_time = plat_now_us();
    trigger_thread = std::this_thread::get_id();
}

TEST_F(audio_lib_fixture, TriggerControllerCallsBackOnTheMainThreadAtItsTick) {
    start_music();
    triggers.clear();
    std::vector<uint8_t> evnt = {
        0x78, 0x78,              // interval 240: two seconds
        0xB3, 0x77, 0x05,        // trigger, channel 3, value 5
        0x0A, 0xFF, 0x2F, 0x00,
    };
    audio_sequence* seq = play_events(evnt);
    audio_lib_sequence_trigger(seq, on_trigger);
    uint64_t start = plat_now_us();
    run_for_ms(1900);
    EXPECT_TRUE(triggers.empty());
    run_for_ms(300);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0], (std::pair<int, int>{3, 5}));
    EXPECT_EQ(trigger_thread, std::this_thread::get_id());
    // Tick 240 comes within one tick after two seconds.
    EXPECT_GE(trigger_time - start, 2000000u);
    EXPECT_LE(trigger_time - start, 2000000u + 3 * 8334u);
    // The trigger controller itself is the library's: the synthesizer never sees it.
    for (const midi_message& m : recorded) EXPECT_FALSE((m.status & 0xF0) == 0xB0 && m.data1 == 0x77);
}

TEST_F(audio_lib_fixture, HaltingEndsTheTriggers) {
    start_music();
    triggers.clear();
    // A trigger every ten ticks, for ever.
    audio_sequence* seq = play_events({0xB0, 0x74, 0x00, 0xB0, 0x77, 0x01, 0x0A, 0xB0, 0x75, 0x7F, 0xFF, 0x2F, 0x00});
    audio_lib_sequence_trigger(seq, on_trigger);
    run_for_ms(500);
    size_t seen = triggers.size();
    EXPECT_GE(seen, 5u);
    audio_lib_halt_sequence(seq);
    run_for_ms(500);
    EXPECT_EQ(triggers.size(), seen);
}

TEST_F(audio_lib_fixture, VolumeRampsScaleTheChannelVolumes) {
    start_music();
    audio_sequence* seq = play_events({0xB0, 0x07, 0x64, 0x90, 0x3C, 0x40, 0x7F, 0x7F, 0x7F, 0xFF, 0x2F, 0x00});
    audio_lib_sequence_volume(seq, 127, 0);
    run_for_ms(50);
    audio_lib_sequence_volume(seq, 0, 800);
    run_for_ms(400);
    int half_way = audio_lib_sequence_level(seq);
    EXPECT_NEAR(half_way, 63, 3);
    run_for_ms(420);
    EXPECT_EQ(audio_lib_sequence_level(seq), 0);
    // The song's own volume 100 went out scaled, down to 0.
    int last = -1, count = 0;
    for (const midi_message& m : recorded) {
        if (m.status == 0xB0 && m.data1 == 7) {
            last = m.data2;
            ++count;
        }
    }
    EXPECT_EQ(last, 0);
    EXPECT_GT(count, 50);
    audio_lib_sequence_volume(seq, 500, 0);
    EXPECT_EQ(audio_lib_sequence_level(seq), 127);
}

TEST_F(audio_lib_fixture, ImagesAreSearchedForTheirSequence) {
    start_music();
    std::vector<uint8_t> one = {0x90, 0x3C, 0x40, 0x01, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> two = {0x90, 0x3E, 0x40, 0x01, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> img = xmidi_image({one, two});
    audio_sequence* seq = audio_lib_new_sequence(music);
    EXPECT_EQ(audio_lib_bind_sequence(seq, img.data(), uint32_t(img.size()), 1), 1);
    audio_lib_play_sequence(seq);
    run_for_ms(100);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(notes()[0], (midi_message{0, 0x90, 0x3E, 0x40}));
    EXPECT_EQ(audio_lib_bind_sequence(seq, img.data(), uint32_t(img.size()), 2), 0);
    // A bare FORM XMID without the XDIR directory also plays.
    std::vector<uint8_t> bare(img.begin() + 4 + 4 + 4 + 4 + 4 + 2 + 4 + 4 + 4, img.end());   // past XDIR and the CAT header
    EXPECT_EQ(std::string(bare.begin(), bare.begin() + 4), "FORM");
    EXPECT_EQ(audio_lib_bind_sequence(seq, bare.data(), uint32_t(bare.size()), 0), 1);
    // Cut short anywhere, an image binds nothing or plays what it has: never more.
    for (size_t n = 0; n < img.size(); ++n) audio_lib_bind_sequence(seq, img.data(), uint32_t(n), 1);
    EXPECT_EQ(audio_lib_bind_sequence(seq, "not a song", 10, 0), 0);
}

// ---- samples ----

std::vector<std::pair<audio_sample*, uint64_t>> ends;
void on_end(audio_sample* s) {
    ends.push_back({s, plat_now_us()});
    EXPECT_TRUE(plat_in_interrupt());
}

audio_sample* new_sample(audio_driver* d, const std::vector<uint8_t>& data, int loops = 1) {
    audio_sample* s = audio_lib_new_sample(d);
    EXPECT_NE(s, nullptr);
    audio_lib_sample_format(s, 0, 0);
    audio_lib_sample_rate(s, 22050);
    audio_lib_sample_data(s, data.data(), uint32_t(data.size()));
    audio_lib_sample_loops(s, loops);
    audio_lib_sample_end_hook(s, on_end);
    return s;
}

TEST_F(audio_lib_fixture, SamplesMixInVirtualTimeAndEndOnTheMainThread) {
    start_digital_with_output();
    ends.clear();
    uint64_t t0 = plat_now_us();
    std::vector<uint8_t> a(2205, 128 + 40), b(4410, 128 - 20);   // 0.1 s and 0.2 s
    audio_sample* sa = new_sample(digital, a);
    audio_sample* sb = new_sample(digital, b);
    audio_lib_play_sample(sa);
    run_for_ms(50);
    audio_lib_play_sample(sb);
    run_for_ms(300);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].first, sa);
    EXPECT_EQ(ends[1].first, sb);
    const uint64_t tick = 1000000 / 120 + 1;
    EXPECT_GE(ends[0].second - t0, 100000u);
    EXPECT_LE(ends[0].second - t0, 100000u + tick);
    EXPECT_GE(ends[1].second - t0, 250000u);
    EXPECT_LE(ends[1].second - t0, 250000u + tick);
    EXPECT_EQ(audio_lib_sample_state(sa), AUDIO_DONE);

    std::vector<int16_t> out = finish_output();
    ASSERT_EQ(out.size(), 350u * 44100 / 1000);
    // 22050 Hz samples take two output frames each: a alone until frame 2205,
    // a and b together until 4410, b alone until 11025, then silence.
    EXPECT_EQ(out[0], 40 * 256);
    EXPECT_EQ(out[2204], 40 * 256);
    EXPECT_EQ(out[2205], 20 * 256);
    EXPECT_EQ(out[4409], 20 * 256);
    EXPECT_EQ(out[4410], -20 * 256);
    EXPECT_EQ(out[11024], -20 * 256);
    EXPECT_EQ(out[11025], 0);
    EXPECT_EQ(out.back(), 0);
}

TEST_F(audio_lib_fixture, VolumeLoopsAndHalting) {
    start_digital_with_output();
    ends.clear();
    std::vector<uint8_t> tone(441, 128 + 100);   // 20 ms
    audio_sample* looped = new_sample(digital, tone, 3);
    audio_lib_sample_volume(looped, 64);
    audio_lib_play_sample(looped);
    run_for_ms(100);
    ASSERT_EQ(ends.size(), 1u);   // three passes, then one end
    audio_sample* endless = new_sample(digital, tone, 0);
    audio_lib_play_sample(endless);
    run_for_ms(200);
    EXPECT_EQ(audio_lib_sample_state(endless), AUDIO_PLAYING);   // a poll point: time may move on
    size_t halted = frame_at(plat_now_us());
    audio_lib_halt_sample(endless);
    run_for_ms(100);
    EXPECT_EQ(ends.size(), 1u);   // halting is not an end
    EXPECT_EQ(audio_lib_sample_state(endless), AUDIO_DONE);

    std::vector<int16_t> out = finish_output();
    int level = 100 * 256 * 64 / 127;
    EXPECT_NEAR(out[10], level, 1);
    EXPECT_NEAR(out[3 * 882 - 1], level, 1);   // the third pass
    EXPECT_EQ(out[3 * 882], 0);
    EXPECT_EQ(out[4410 + 1000], 100 * 256);    // the endless one, at full volume
    EXPECT_EQ(out[halted - 1], 100 * 256);
    EXPECT_EQ(out[halted], 0);
}

TEST_F(audio_lib_fixture, HaltingASampleWhoseEndIsOnItsWayCancelsTheCallback) {
    // A 10 ms sample; 12 ms later its end has not been seen by the library's
    // tick (due every 8.3 ms, the second one at 16.7 ms).  The halt brings
    // the mix up to now first, so it meets the end and queues the callback,
    // which the halt must then cancel.
    for (bool halt : {false, true}) {
        SCOPED_TRACE(halt);
        digital = audio_lib_load_digital_driver("TV.DIG", nullptr);
        ends.clear();
        std::vector<uint8_t> tone(220, 200);
        audio_sample* s = new_sample(digital, tone);
        audio_lib_play_sample(s);
        run_for_ms(12);
        EXPECT_TRUE(ends.empty());
        if (halt) audio_lib_halt_sample(s);
        run_for_ms(100);
        EXPECT_EQ(ends.size(), halt ? 0u : 1u);
        audio_lib_drivers_close();
    }
}

TEST_F(audio_lib_fixture, StreamingPlaysTheHalvesInTurnUntilTheEmptyHalf) {
    start_digital_with_output();
    ends.clear();
    // Four chunks of 1000 bytes at levels 10, 20, 30, 40 through two halves.
    uint8_t buffers[2][1000];
    audio_sample* s = audio_lib_new_sample(digital);
    audio_lib_sample_format(s, 0, 0);
    audio_lib_sample_rate(s, 22050);
    std::vector<int> halves_given;
    int chunk = 0;
    bool end_given = false;
    int passes = 0;
    for (;;) {
        int half = audio_lib_free_half(s);
        if (half >= 0 && !end_given) {
            halves_given.push_back(half);
            if (chunk < 4) {
                std::memset(buffers[half], 128 + 10 * (chunk + 1), sizeof buffers[half]);
                audio_lib_fill_half(s, half, buffers[half], 1000);
                ++chunk;
            } else {
                audio_lib_fill_half(s, half, nullptr, 0);
                end_given = true;
            }
        }
        if (!(audio_lib_sample_state(s) & AUDIO_PLAYING)) break;
        ASSERT_LT(++passes, 10000);
    }
    EXPECT_EQ(halves_given, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(audio_lib_free_half(s), -1);   // the end was given
    EXPECT_TRUE(ends.empty());               // no end hook was set

    std::vector<int16_t> out = finish_output();
    ASSERT_GE(out.size(), 8000u);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(out[size_t(2000 * c + 10)], 10 * (c + 1) * 256);
        EXPECT_EQ(out[size_t(2000 * c + 1990)], 10 * (c + 1) * 256);
    }
    EXPECT_EQ(out[8000], 0);
}

TEST_F(audio_lib_fixture, AStreamThatIsNotRefilledWaitsInSilence) {
    start_digital_with_output();
    uint8_t buffer[441];
    std::memset(buffer, 180, sizeof buffer);
    audio_sample* s = audio_lib_new_sample(digital);
    audio_lib_fill_half(s, 0, buffer, sizeof buffer);
    run_for_ms(100);
    EXPECT_EQ(audio_lib_sample_state(s), AUDIO_PLAYING);
    EXPECT_EQ(audio_lib_free_half(s), 1);
    size_t refilled = frame_at(plat_now_us());
    audio_lib_fill_half(s, 1, buffer, sizeof buffer);
    run_for_ms(30);
    std::vector<int16_t> out = finish_output();
    EXPECT_EQ(out[100], 52 * 256);
    EXPECT_EQ(out[882 + 100], 0);           // waiting for data
    EXPECT_EQ(out[refilled - 1], 0);
    EXPECT_EQ(out[refilled], 52 * 256);     // the refill plays at once
}

TEST_F(audio_lib_fixture, WithoutOutputNothingIsMixedButTimeStillEndsSamples) {
    digital = audio_lib_load_digital_driver("TV.DIG", nullptr);
    ends.clear();
    std::vector<uint8_t> tone(22050, 200);   // one second
    audio_sample* s = new_sample(digital, tone);
    audio_lib_play_sample(s);
    run_for_ms(990);
    EXPECT_EQ(audio_lib_sample_state(s), AUDIO_PLAYING);
    run_for_ms(20);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
