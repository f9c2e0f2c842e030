// The stand-in music and samples play through the audio layer with the
// stand-in configuration: every song, the sound effects and the voices.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "system/sound/audio.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/sound/voice.h"
#include "tools/standin.h"
#include "tools/standin_audio.h"

namespace fs = std::filesystem;

namespace {

struct standin_audio : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();

    standin_audio() {
        unsetenv("TVEIL_AUDIO_OUT");
        fs::current_path(dir.path);
        fs::create_directories("VOC");
        // The configuration and driver files of the stand-in set, and ours.
        std::vector<standin_file> files;
        for (const standin_file& f : standin_files())
            if (!std::strchr(f.path, '/') && std::strcmp(f.path + std::strlen(f.path) - 4, ".PIC") != 0)
                files.push_back(f);
        add_audio_standin_files(files);
        for (const standin_file& f : files) EXPECT_TRUE(f.write(f.path)) << f.path;
        init_memory();
        const char* argv[] = {"TVEIL.EXE"};
        read_config(1, argv, "C:\\TVEIL\\");
        set_file_prefix("TVEIL");
        static char voc[64];
        config_value("VOCDATA", 1, voc, 63);
        set_data_path(DATA_VOC, voc);
        EXPECT_EQ(run_to_exit(init_audio), -1) << platform.out;
    }
    ~standin_audio() override { fs::current_path(old_cwd); }
};

TEST_F(standin_audio, EverySongPlays) {
    ASSERT_EQ(music_installed, 1);
    EXPECT_EQ(song_entry_count, 3 * STANDIN_SONGS);
    for (int song = 0; song < STANDIN_SONGS; ++song) {
        play_music(song, nullptr);
        EXPECT_EQ(music_playing(song), 1) << song;
    }
}

TEST_F(standin_audio, SoundEffectsAndVoicesPlay) {
    ASSERT_EQ(voice_ready, 1);
    EXPECT_EQ(voc_entry_count, STANDIN_VOC_ENTRIES);
    for (int e : {2500, 2523, 2547, 2578, 2599}) EXPECT_EQ(play_sound(e, 1, nullptr), 1) << e;
    // Every voice is longer than the configured buffer, or it would not play.
    for (int e = 0; e < STANDIN_VOC_ENTRIES; ++e) {
        if (standin_is_voice(e)) {
            EXPECT_GT(voc_entry_size(e, nullptr), voice_buffer_size) << e;
        }
    }
    // A conversation line, and the two lines that scenes play by their entry.
    for (int e : {1446, 2537, 2578}) {
        uint32_t t0 = get_time();
        EXPECT_EQ(play_voice(e, nullptr), 0);
        EXPECT_GE(get_time() - t0, 1000u) << e;
    }
    EXPECT_EQ(voc_entry_size(100, nullptr), 0u);   // an entry the game never plays: empty
}

}  // namespace
