// The audio layer and voice streaming on the project's MUS and VOC writers:
// start-up from the configuration, songs and their recordings, sound
// effects in the 16 slots, purging, voices through the two buffers, and the
// services the sound library takes from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/audio_lib_internal.h"
#include "platform/dpmi.h"
#include "platform/keyboard.h"
#include "support/test_support.h"
#include "system/sound/audio.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/sound/voice.h"
#include "tools/mus_writer.h"
#include "tools/standin_audio.h"
#include "tools/voc_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FULL_INI = "MUSIC TV.MDI GM\r\nSOUND TV.DIG\r\nVBUFSIZE 1000\r\n";

// Recording r of song s: one note whose key names the directory entry
// (40 + 3s + r), repeated every second for ever, with a trigger each pass.
std::vector<uint8_t> test_recording(int s, int r) {
    std::vector<xmidi_event> ev = {
        xmidi_control(0, 0, 0x74, 0),
        xmidi_note(0, 0, 40 + 3 * s + r, 100, 60),
        xmidi_control(120, 0, 0x77, s),
        xmidi_control(120, 0, 0x75, 127),
    };
    return xmidi_image({xmidi_event_stream(ev, 120)});
}

std::vector<mus_song> test_songs(int count) {
    std::vector<mus_song> songs(static_cast<size_t>(count));
    for (int s = 0; s < count; ++s)
        for (int r = 0; r < 3; ++r) songs[size_t(s)].recording[r] = test_recording(s, r);
    return songs;
}

// VOC entries 0 .. 19: a tenth of a second at level 129 + e.  Then voices
// for a 4096-byte buffer: 20 longer than two buffers (levels by chunk, the
// third chunk silent), 21 exactly one buffer, 22 one byte more, 23 two
// seconds.
std::vector<std::vector<uint8_t>> test_entries() {
    std::vector<std::vector<uint8_t>> e;
    for (int i = 0; i < 20; ++i) e.push_back(std::vector<uint8_t>(2205, uint8_t(129 + i)));
    std::vector<uint8_t> v20;
    for (int level : {138, 148, 128}) v20.insert(v20.end(), 4096, uint8_t(level));
    v20.insert(v20.end(), 100, uint8_t(168));
    e.push_back(v20);
    e.push_back(std::vector<uint8_t>(4096, 150));
    e.push_back(std::vector<uint8_t>(4097, 150));
    e.push_back(std::vector<uint8_t>(44100, 150));
    return e;
}

struct midi_message {
    uint8_t status, data1, data2;
};
std::vector<midi_message> recorded;
void record(audio_sequence*, uint32_t, uint8_t status, uint8_t d1, uint8_t d2) { recorded.push_back({status, d1, d2}); }

std::vector<int> keys_played() {
    std::vector<int> out;
    for (const midi_message& m : recorded)
        if ((m.status & 0xF0) == 0x90 && m.data2) out.push_back(m.data1);
    return out;
}

// The left channel of a WAV file.
std::vector<int16_t> wav_left(const std::string& path) {
    std::string wav = read_file(path);
    std::vector<int16_t> left;
    for (size_t i = 44; i + 3 < wav.size(); i += 4) left.push_back(int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8));
    return left;
}

void fill_memory() {
    while (uint32_t n = largest_free())
        if (!alloc_fixed(n)) break;
    while (alloc_fixed(16)) {
    }
}

// A started platform and memory manager in a temporary current folder with
// the driver files, TVEIL001.MUS and VOC\TVEIL001.VOC.
struct audio_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();
    static inline char voc_folder[8];

    audio_fixture() {
        unsetenv("TVEIL_DRIVE_C");
        unsetenv("TVEIL_AUDIO_OUT");
        fs::current_path(dir.path);
        init_memory();
        set_file_prefix("TVEIL");
        std::strcpy(voc_folder, "VOC");
        set_data_path(DATA_VOC, voc_folder);
        fs::create_directories(dir.file("VOC"));
        write_file(dir.file("TV.MDI"), "music driver");
        write_file(dir.file("TV.DIG"), "digital driver");
        write_mus_file(dir.file("TVEIL001.MUS"), test_songs(8));
        write_voc_file(dir.file("VOC/TVEIL001.VOC"), test_entries());
        recorded.clear();
        audio_lib_test_midi_sink(record);
    }
    ~audio_fixture() override {
        audio_lib_test_midi_sink(nullptr);
        unsetenv("TVEIL_AUDIO_OUT");
        fs::current_path(old_cwd);
    }

    void load_config(const std::string& ini) {
        // A start-up that ended the program ran the exit list, which gave
        // the memory pools back.
        if (!pm_pool) init_memory();
        write_file(dir.file("CORVAN.INI"), ini);
        const char* argv[] = {"TVEIL.EXE"};
        read_config(1, argv, "C:\\TVEIL\\");
    }
    // Reads the configuration and starts audio; the exit code, or -1.
    int start(const std::string& ini) {
        load_config(ini);
        return run_to_exit(init_audio);
    }
    void start_ok(const std::string& ini = FULL_INI) { ASSERT_EQ(start(ini), -1) << platform.out << platform.err; }

    audio_slot* slot_of(int kind, int id) { return find_audio_slot(kind, id); }
};

// ==== start-up =========================================================================

TEST_F(audio_fixture, StartUpReadsTheConfiguration) {
    struct row {
        const char* ini;
        int music, sound, voice, type;
        uint32_t buffer;
    } rows[] = {
        {"MUSIC TV.MDI MT32\r\nSOUND TV.DIG\r\n", 1, 1, 1, MUSIC_MT32, 4096},
        {"MUSIC TV.MDI gm\r\nSOUND TV.DIG\r\nVBUFSIZE 2000\r\n", 1, 1, 1, MUSIC_GM, 8192},
        {"MUSIC TV.MDI ADLIB\r\nSOUND TV.DIG\r\nVBUFSIZE 10\r\n", 1, 1, 1, MUSIC_OTHER, 4096},
        {"MUSIC QUIET\r\nSOUND TV.DIG\r\nVOICE quiet\r\n", 0, 1, 0, MUSIC_OTHER, 0},
        {"MUSIC TV.MDI GM\r\nSOUND QUIETLY\r\n", 1, 0, 0, MUSIC_GM, 0},
        // A missing key names no driver: that part is quiet.
        {"SOUND TV.DIG\r\n", 0, 1, 1, MUSIC_OTHER, 4096},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.ini);
        ASSERT_EQ(start(r.ini), -1) << platform.out;
        EXPECT_EQ(music_installed, r.music);
        EXPECT_EQ(music_on, r.music);
        EXPECT_EQ(sound_installed, r.sound);
        EXPECT_EQ(sound_on, r.sound);
        EXPECT_EQ(voice_ready, r.voice);
        EXPECT_EQ(voice_on, r.voice);
        EXPECT_EQ(music_type_setting, r.type);
        EXPECT_EQ(voice_buffer_size, r.buffer);
        if (r.music) {
            EXPECT_STREQ(audio_lib_timbre_prefix_text(), "SAMPLE");
        }
        close_audio();
        EXPECT_FALSE(music_installed || sound_installed || voice_ready || music_on || sound_on || voice_on);
    }
}

TEST_F(audio_fixture, DriverParametersComeFromMparmsAndSparms) {
    start_ok("MUSIC TV.MDI GM\r\nMPARMS 220 7 1 A\r\nSOUND TV.DIG\r\n");
    ASSERT_TRUE(music_driver->has_io_params);
    EXPECT_EQ(std::vector<uint16_t>(music_driver->io_params, music_driver->io_params + 4),
              (std::vector<uint16_t>{0x220, 7, 1, 0xA}));
    EXPECT_FALSE(digital_driver->has_io_params);   // no SPARMS: no block
    close_audio();
    start_ok("MUSIC TV.MDI GM\r\nSOUND TV.DIG\r\nSPARMS 240 5\r\n");
    EXPECT_FALSE(music_driver->has_io_params);
    ASSERT_TRUE(digital_driver->has_io_params);
    EXPECT_EQ(std::vector<uint16_t>(digital_driver->io_params, digital_driver->io_params + 4),
              (std::vector<uint16_t>{0x240, 5, 0, 0}));
}

TEST_F(audio_fixture, QuietPartsNeedNoFilesAndPlayNothing) {
    fs::remove(dir.file("TVEIL001.MUS"));
    fs::remove(dir.file("VOC/TVEIL001.VOC"));
    start_ok("MUSIC QUIET\r\nSOUND QUIET\r\n");
    play_music(1, nullptr);
    EXPECT_EQ(play_sound(1, 1, nullptr), 0);
    EXPECT_EQ(play_voice(20, nullptr), 0);
    EXPECT_EQ(music_playing(-1), 0);
    for (const audio_slot& s : audio_slots) EXPECT_EQ(s.state, SLOT_FREE);
}

TEST_F(audio_fixture, StartUpFailures) {
    struct row {
        const char* what;
        const char* remove;
        const char* ini;
        int code;
        const char* message;
    } rows[] = {
        {"no music file", "TVEIL001.MUS", FULL_INI, 19,
         "ERROR: Unable to the open the music file.  Check for proper installation.\n"},
        {"no voice file", "VOC/TVEIL001.VOC", FULL_INI, 19,
         "ERROR: Unable to open the voice file on the CD-ROM.  Verify that the CD-ROM\n"
         "       is in the drive (shiney side down).  You might also check the\n"
         "       VOCDATA path in the CORVAN.INI file.\n"},
        {"no music driver", "TV.MDI", FULL_INI, 20,
         "ERROR: TV.MDI music driver installation failed.  Re-run INSTALL in the\n"
         "       game directory your hard disk and select a new music card option.\n"},
        {"no sound driver", nullptr, "MUSIC TV.MDI\r\nSOUND SB16.DIG\r\n", 20,
         "ERROR: SB16.DIG sound driver installation failed.  Re-run INSTALL in the\n"
         "       game directory your hard disk and select a new sound card option.\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.remove) fs::rename(dir.file(r.remove), dir.file("kept"));
        platform.out.clear();
        EXPECT_EQ(start(r.ini), r.code);
        EXPECT_NE(platform.out.find(r.message), std::string::npos) << platform.out;
        if (r.remove) fs::rename(dir.file("kept"), dir.file(r.remove));
        // The exit list ran close_audio; start-up can run again.
        EXPECT_FALSE(music_installed || sound_installed);
    }
}

TEST_F(audio_fixture, NoMemoryForTheDirectory) {
    load_config(FULL_INI);
    fill_memory();
    EXPECT_EQ(run_to_exit(init_audio), 16);
    EXPECT_NE(platform.out.find("ERROR: Unable to allocate memory for the music directory cache.\n"), std::string::npos);
}

// ==== music ===============================================================================

TEST_F(audio_fixture, TheMusicTypePicksTheRecording) {
    struct row {
        const char* type;
        int song, entry;
    } rows[] = {{"MT32", 5, 17}, {"GM", 0, 1}, {"SB", 2, 6}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        recorded.clear();
        start_ok(std::string("MUSIC TV.MDI ") + r.type + "\r\nSOUND TV.DIG\r\n");
        play_music(r.song, nullptr);
        delay(100);
        ASSERT_FALSE(keys_played().empty());
        EXPECT_EQ(keys_played()[0], 40 + r.entry);
        close_audio();
    }
}

TEST_F(audio_fixture, SongsFadeOutAndStayCached) {
    start_ok();
    play_music(2, nullptr);
    EXPECT_EQ(music_playing(2), 1);
    EXPECT_EQ(music_playing(-2), 1);
    audio_slot* s = slot_of(AUDIO_MUSIC, 2);
    ASSERT_NE(s, nullptr);
    void* data = s->song_data;
    uint32_t before = get_time();
    stop_music(-1);
    // 800 ms of fade, the volume reaching 0 before the notes are released.
    EXPECT_GE(get_time() - before, 800u);
    int last_volume = -1;
    for (const midi_message& m : recorded) {
        if (m.status == 0xB0 && m.data1 == 7) last_volume = m.data2;
        if (m.status == 0xB0 && m.data1 == 123) break;
    }
    EXPECT_EQ(last_volume, 0);
    EXPECT_EQ(music_playing(2), 0);
    EXPECT_EQ(s->state, SLOT_STOPPED);
    EXPECT_EQ(s->song_data, data);
    play_music(2, nullptr);
    EXPECT_EQ(slot_of(AUDIO_MUSIC, 2)->song_data, data);   // no second load
    // Playing another song stops this one first.
    play_music(3, nullptr);
    EXPECT_EQ(music_playing(2), 0);
    EXPECT_EQ(music_playing(3), 1);
    EXPECT_EQ(current_song, 3);
}

TEST_F(audio_fixture, MusicVolumeIsClamped) {
    start_ok();
    play_music(1, nullptr);
    audio_sequence* seq = slot_of(AUDIO_MUSIC, 1)->sequence;
    EXPECT_EQ(audio_lib_sequence_level(seq), 100);
    for (auto [v, want] : {std::pair{200, 127}, {-5, 0}, {64, 64}}) {
        set_music_volume(v);
        EXPECT_EQ(music_volume(), want);
        EXPECT_EQ(audio_lib_sequence_level(seq), want);
    }
}

TEST_F(audio_fixture, SwitchingMusicOffStopsItAndOnResumesTheCurrentSong) {
    start_ok();
    play_music(4, nullptr);
    enable_music(0);
    EXPECT_EQ(music_enabled(), 0);
    EXPECT_EQ(slot_of(AUDIO_MUSIC, 4)->state, SLOT_STOPPED);
    play_music(5, nullptr);   // ignored while music is off
    enable_music(1);
    EXPECT_EQ(music_playing(4), 1);
    EXPECT_EQ(slot_of(AUDIO_MUSIC, 5), nullptr);
}

std::vector<int> trigger_values;
void song_trigger(int v) { trigger_values.push_back(v); }

TEST_F(audio_fixture, TheSongsTriggerReachesTheProgramWithANonzeroValue) {
    start_ok();
    trigger_values.clear();
    play_music(0, song_trigger);   // song 0's trigger controller has the value 0
    delay(2100);
    ASSERT_EQ(trigger_values.size(), 2u);
    EXPECT_EQ(trigger_values[0], 0x100);
}

TEST_F(audio_fixture, SongNumbersAreCheckedAgainstTheDirectory) {
    start_ok();
    for (int song : {8, 1000, 32767, -1, -2}) {
        play_music(song, nullptr);
        EXPECT_EQ(music_playing(-2), 0) << song;
    }
    uint32_t offset = 99;
    EXPECT_EQ(song_entry_size(8, &offset), 0u);
    EXPECT_EQ(offset, 0u);
    EXPECT_GT(song_entry_size(7, &offset), 0u);
}

// ==== sound effects ===========================================================================

TEST_F(audio_fixture, SoundsRestartReuseAndEnd) {
    start_ok();
    ASSERT_EQ(play_sound(3, 1, nullptr), 1);
    audio_slot* s3 = slot_of(AUDIO_SOUND, 3);
    ASSERT_EQ(s3->state, SLOT_PLAYING);
    // The same sound again restarts in its slot.
    delay(50);
    ASSERT_EQ(play_sound(3, 1, nullptr), 1);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 3), s3);
    EXPECT_EQ(s3->state, SLOT_PLAYING);
    delay(70);
    EXPECT_EQ(sound_playing(3), 1);   // 120 ms after the first start, 70 after the restart
    // A different sound takes another slot.
    ASSERT_EQ(play_sound(4, 1, nullptr), 1);
    EXPECT_NE(slot_of(AUDIO_SOUND, 4), s3);
    // At their end the default callback stops them and keeps their data.
    delay(200);
    EXPECT_EQ(s3->state, SLOT_STOPPED);
    EXPECT_EQ(s3->sample, nullptr);
    EXPECT_NE(s3->sound_data, nullptr);
    EXPECT_EQ(sound_playing(-2), 0);
}

TEST_F(audio_fixture, SeventeenSoundsReuseTheLeastRecentlyAskedSlotThatIsNotPlaying) {
    start_ok();
    for (int e = 0; e < 16; ++e) ASSERT_EQ(play_sound(e, 1, nullptr), 1);
    // All sixteen play: a seventeenth has no slot.
    EXPECT_EQ(play_sound(16, 1, nullptr), 0);
    delay(200);
    audio_slot* first = slot_of(AUDIO_SOUND, 0);
    get_audio_slot(AUDIO_SOUND, 0, 1);   // asked for again: now the most recent
    audio_slot* second = slot_of(AUDIO_SOUND, 1);
    ASSERT_EQ(play_sound(17, 1, nullptr), 1);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 17), second);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 0), first);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 1), nullptr);
}

TEST_F(audio_fixture, SlotAgesDoNotOverflow) {
    start_ok();
    // One slot plays through 40,000 evictions of the others; when it stops,
    // it is the oldest and the next to go.
    ASSERT_EQ(play_sound(0, 0, nullptr), 1);
    audio_slot* held = slot_of(AUDIO_SOUND, 0);
    for (int i = 0; i < 40000; ++i) ASSERT_NE(get_audio_slot(AUDIO_SOUND, 100 + i % 20000, 0), nullptr);
    EXPECT_EQ(held->age, INT16_MAX);
    stop_sound(0);
    EXPECT_EQ(get_audio_slot(AUDIO_SOUND, 30000, 0), held);
}

TEST_F(audio_fixture, SoundSwitchesAndVolume) {
    start_ok();
    ASSERT_EQ(play_sound(1, 0, nullptr), 1);
    set_sound_volume(1, 300);   // clamped, no harm
    enable_sound(0);
    EXPECT_EQ(sound_playing(-2), 0);
    EXPECT_EQ(play_sound(1, 1, nullptr), 0);
    enable_sound(1);
    EXPECT_EQ(play_sound(1, 1, nullptr), 1);
}

TEST_F(audio_fixture, EntryNumbersAreCheckedAgainstTheDirectory) {
    start_ok();
    for (int e : {24, 30000, -1, -2, 70000}) EXPECT_EQ(play_sound(e, 1, nullptr), 0) << e;
    EXPECT_EQ(voc_entry_size(24, nullptr), 0u);
    EXPECT_EQ(voc_entry_size(23, nullptr), 44100u);
    close_audio();
    // Offsets out of order give an empty entry, not a huge one.
    write_file(dir.file("VOC/TVEIL001.VOC"), std::string("\x03\x00" "\x0E\x00\x00\x00" "\x0D\x00\x00\x00" "\x0F\x00\x00\x00" "ab", 16));
    start_ok();
    EXPECT_EQ(voc_entry_size(0, nullptr), 0u);
    EXPECT_EQ(voc_entry_size(1, nullptr), 2u);
    EXPECT_EQ(play_sound(0, 1, nullptr), 0);
}

TEST_F(audio_fixture, PurgingUnderMemoryPressureSparesPlayingSlots) {
    start_ok();
    play_music(0, nullptr);
    int16_t songs[] = {1, 2, 3, 4};
    preload_songs(songs, 4);
    ASSERT_EQ(play_sound(1, 0, nullptr), 1);
    int16_t sounds[] = {2, 3, 4, 5};
    preload_sounds(sounds, 4);
    for (int16_t e : sounds) ASSERT_EQ(slot_of(AUDIO_SOUND, e)->state, SLOT_LOADED);
    std::vector<uint8_t> song0 = test_recording(0, MUSIC_GM);

    // Fill conventional memory (the songs' pool), then everything else.
    while (alloc_real(4096)) {
    }
    fill_memory();

    for (int16_t s : songs) EXPECT_EQ(slot_of(AUDIO_MUSIC, s), nullptr) << s;
    for (int16_t e : sounds) EXPECT_EQ(slot_of(AUDIO_SOUND, e), nullptr) << e;
    audio_slot* playing_song = slot_of(AUDIO_MUSIC, 0);
    ASSERT_NE(playing_song, nullptr);
    EXPECT_EQ(playing_song->state, SLOT_PLAYING);
    EXPECT_EQ(std::memcmp(playing_song->song_data, song0.data(), song0.size()), 0);
    audio_slot* playing_sound = slot_of(AUDIO_SOUND, 1);
    ASSERT_NE(playing_sound, nullptr);
    EXPECT_EQ(playing_sound->state, SLOT_PLAYING);
    EXPECT_EQ(static_cast<uint8_t*>(handle_ptr(playing_sound->sound_data))[100], 130);
    // With no memory, a new sound simply does not play.
    EXPECT_EQ(play_sound(6, 1, nullptr), 0);
}

// ==== voices ====================================================================================

struct voice_pass_log {
    int passes = 0;
    std::vector<int> quiet;
} voice_log;

void log_pass(audio_sample*) {
    ++voice_log.passes;
    voice_log.quiet.push_back(voice_quiet);
}

TEST_F(audio_fixture, AVoiceLongerThanTwoBuffersStreamsInOrder) {
    setenv("TVEIL_AUDIO_OUT", dir.file("voice.wav").c_str(), 1);
    start_ok();
    voice_log = {};
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(20, log_pass), 0);
    // 12388 samples at 22050 Hz: 562 ms (the start waits for a poll or two,
    // the end is seen at the library's next tick), and the slot is free again.
    EXPECT_GE(get_time() - t0, 560u);
    EXPECT_LE(get_time() - t0, 600u);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 20), nullptr);
    // The silent third chunk set voice_quiet while it was the last one read.
    EXPECT_NE(std::find(voice_log.quiet.begin(), voice_log.quiet.end(), 1), voice_log.quiet.end());
    EXPECT_EQ(voice_log.quiet.front(), 0);

    close_audio();
    std::vector<int16_t> out = wav_left(dir.file("voice.wav"));
    // The voice started at t0 (give or take the clock's 10 ms); find it.
    size_t at = 0;
    while (at < out.size() && out[at] == 0) ++at;
    ASSERT_LT(at + 2 * 12388, out.size());
    int volume = 100;
    auto level = [&](int v) { return (v - 128) * 256 * volume / 127; };
    EXPECT_NEAR(out[at + 100], level(138), 1);
    EXPECT_NEAR(out[at + 8192 + 100], level(148), 1);
    EXPECT_EQ(out[at + 2 * 8192 + 100], 0);
    EXPECT_NEAR(out[at + 3 * 8192 + 100], level(168), 1);
    EXPECT_EQ(out[at + 2 * 12388 + 10], 0);
}

TEST_F(audio_fixture, AKeyCutsAVoiceShortAndStaysPending) {
    start_ok();
    host_headless_set_script_text("wait 300\nkey x\n");
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(23, nullptr), 1);
    EXPECT_NEAR(double(get_time() - t0), 300.0, 20.0);
    EXPECT_EQ(key_pending(), 1);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 23), nullptr);
    // Input already pending: nothing plays.
    EXPECT_EQ(play_voice(23, nullptr), 1);
    EXPECT_EQ(get_key(), 'x');
}

TEST_F(audio_fixture, VoicesNoLongerThanOneBufferAreNotPlayed) {
    start_ok();
    voice_log = {};
    EXPECT_EQ(play_voice(21, log_pass), 0);   // exactly one buffer
    EXPECT_EQ(voice_log.passes, 0);
    for (const audio_slot& s : audio_slots) EXPECT_EQ(s.state, SLOT_FREE);
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(22, log_pass), 0);   // one byte more: two reads
    EXPECT_GE(get_time() - t0, 180u);
    EXPECT_GT(voice_log.passes, 2);
    EXPECT_EQ(play_voice(24, log_pass), 0);   // no such entry
}

TEST_F(audio_fixture, VoicesOffPlayNothing) {
    start_ok();
    enable_voice(0);
    EXPECT_EQ(voice_enabled(), 0);
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(23, nullptr), 0);
    EXPECT_LT(get_time() - t0, 20u);
    enable_voice(1);
    EXPECT_EQ(voice_enabled(), 1);
}

void stop_everything_on_first_pass(audio_sample*) {
    if (voice_log.passes++ == 0) {
        enable_sound(0);
        stop_sound(-2);
    }
}

TEST_F(audio_fixture, StopSoundStopsAVoiceWithSoundEffectsOff) {
    start_ok();
    voice_log = {};
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(23, stop_everything_on_first_pass), 0);
    EXPECT_LT(get_time() - t0, 100u);
    EXPECT_EQ(sound_playing(-2), 0);
}

// Stops the voice and starts a looped effect, which takes the voice's freed
// sample handle.
void stop_voice_and_loop_an_effect(audio_sample*) {
    if (voice_log.passes++ == 0) {
        stop_sound(-2);
        EXPECT_EQ(play_sound(3, 0, nullptr), 1);
    }
}

TEST_F(audio_fixture, AVoiceStoppedByItsPassFunctionFeedsNothingElse) {
    start_ok();
    voice_log = {};
    uint32_t t0 = get_time();
    EXPECT_EQ(play_voice(23, stop_voice_and_loop_an_effect), 0);
    EXPECT_LT(get_time() - t0, 100u);
    EXPECT_EQ(voice_log.passes, 1);
    // The effect loops on as itself, not as the rest of the voice.
    delay(2500);
    EXPECT_EQ(sound_playing(3), 1);
    EXPECT_EQ(slot_of(AUDIO_SOUND, 23), nullptr);
}

int idle_runs = 0;
void idle() { ++idle_runs; }

TEST_F(audio_fixture, IdleHook) {
    idle_runs = 0;
    run_idle_hook();
    set_idle_hook(idle);
    run_idle_hook();
    run_idle_hook();
    set_idle_hook(nullptr);
    run_idle_hook();
    EXPECT_EQ(idle_runs, 2);
}

// ==== FluidSynth ==================================================================================

TEST_F(audio_fixture, AStandInTuneIsAudibleThroughTheSynthesizer) {
    audio_lib_test_midi_sink(nullptr);
    std::vector<mus_song> songs = {standin_song(0), standin_song(1)};
    write_mus_file(dir.file("TVEIL001.MUS"), songs);
    setenv("TVEIL_AUDIO_OUT", dir.file("music.wav").c_str(), 1);
    start_ok();
    if (!audio_lib_soundfont())
        GTEST_SKIP() << "no General MIDI soundfont installed (apt-get install fluid-soundfont-gm): " << platform.err;
    play_music(1, nullptr);
    delay(2000);
    close_audio();
    std::vector<int16_t> out = wav_left(dir.file("music.wav"));
    ASSERT_GT(out.size(), 2u * 44100);
    double sum = 0;
    for (int16_t v : out) sum += double(v) * v;
    double rms = std::sqrt(sum / double(out.size()));
    EXPECT_GT(rms, 300.0);
}

// ==== services for the sound library ================================================================

TEST_F(audio_fixture, LockedRangesIncludeBothEndsInEitherOrder) {
    uint32_t top = LIN_SPACE_SIZE - 1;
    EXPECT_EQ(lock_linear_range(top - 15, top), 1);
    EXPECT_EQ(lock_linear_range(top, top - 15), 1);
    EXPECT_EQ(lock_linear_range(top - 15, top + 1), 0);   // one byte past the space
    EXPECT_EQ(lock_linear_range(top + 1, top - 15), 0);
    EXPECT_EQ(unlock_linear_range(top, 0x20000), 1);
    EXPECT_EQ(lock_memory(top - 16, 16), 1);
    EXPECT_EQ(lock_memory(top - 15, 16), 0);
}

TEST_F(audio_fixture, RealModeBlocks) {
    uint32_t linear = 0, real = 0;
    ASSERT_EQ(audio_alloc_real(16, &linear, &real), 1);
    EXPECT_LT(linear, 0x100000u);
    EXPECT_EQ(mem_size(lin_ptr(linear)), 256u);
    EXPECT_EQ(get_block_type(lin_ptr(linear)), MEM_AUDIO);
    EXPECT_EQ(real & 0xFFFF, 0u);
    EXPECT_EQ(real >> 16, linear / 16);
    audio_free_real(linear);
    EXPECT_EQ(mem_size(lin_ptr(linear)), 0u);
    EXPECT_EQ(audio_alloc_real(0, &linear, &real), 0);
    EXPECT_EQ(audio_alloc_real(0x10000, &linear, &real), 0);
}

TEST_F(audio_fixture, FileServices) {
    write_file(dir.file("TEN.BIN"), "0123456789");
    EXPECT_EQ(audio_file_size("TEN.BIN"), 10);
    EXPECT_EQ(audio_file_size("NONE.BIN"), -1);
    char buffer[16] = {};
    EXPECT_EQ(audio_read_file("TEN.BIN", buffer, sizeof buffer), buffer);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    // A file larger than the caller's buffer is refused, the buffer untouched.
    char small[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(audio_read_file("TEN.BIN", small, sizeof small), nullptr);
    EXPECT_EQ(std::string(small, 4), "abcd");
    EXPECT_EQ(audio_read_file("NONE.BIN", buffer, sizeof buffer), nullptr);
    // Without a buffer the file goes into a new block of the allocation hook.
    void* block = audio_read_file("TEN.BIN", nullptr, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    EXPECT_EQ(get_block_type(block), MEM_AUDIO);
    audio_free_locked(block, 10);
    void* locked = audio_alloc_locked(100);
    ASSERT_NE(locked, nullptr);
    audio_free_locked(locked, 100);
    audio_free_locked(nullptr, 5);
}

}  // namespace
