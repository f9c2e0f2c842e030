// The stand-in set holds what the cut-scene sequences name: a sound or a
// voice for every VOC entry they play, every song, and clips long enough in
// both encodings for every timed entry of their scripts to run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screens/sequences.h"
#include "support/test_support.h"
#include "tools/anim_standin.h"
#include "tools/standin_audio.h"

namespace {

std::vector<cutscene_script> all_scripts() {
    std::vector<cutscene_script> out(intro_scripts, intro_scripts + INTRO_SCRIPTS);
    out.insert(out.end(), departure_scripts, departure_scripts + DEPARTURE_SCRIPTS);
    out.insert(out.end(), endgame_scripts, endgame_scripts + ENDGAME_SCRIPTS);
    return out;
}

// Frame chunks of a clip file and its frames per second (0 in the file is 5).
std::pair<int, int> clip_frames(const std::string& bytes) {
    auto u8 = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
    int frames = 0;
    for (size_t at = 22; at + 6 <= bytes.size();) {
        uint32_t type = u8(at) | u8(at + 1) << 8;
        uint32_t size = u8(at + 2) | u8(at + 3) << 8 | u8(at + 4) << 16 | u8(at + 5) << 24;
        if (type == 0xFFFF) break;
        frames += type == 2;
        at += 6 + size;
    }
    int fps = bytes.size() > 16 ? int(u8(16)) : 0;
    return {frames, fps ? fps : 5};
}

}  // namespace

TEST(sequence_standin, EverySoundVoiceAndSongTheSequencesNameIsThere) {
    for (const cutscene_script& s : all_scripts()) {
        for (int i = 0; i < s.count; ++i) {
            const cutscene_entry& e = s.entries[i];
            if (e.opcode == CUT_PLAY_SOUND) {
                EXPECT_FALSE(standin_voc_entry(e.argument).empty()) << e.argument;
            } else if (e.opcode == CUT_PLAY_MUSIC) {
                EXPECT_LT(e.argument, STANDIN_SONGS);
            }
        }
    }
    // The title cards' and the closing texts' voices, longer than the
    // stand-in's voice buffer so that they stream.
    for (int voice = 1194; voice <= 1199; ++voice) {
        EXPECT_TRUE(standin_is_voice(voice)) << voice;
        EXPECT_GT(standin_voc_entry(voice).size(), 16384u) << voice;
    }
    EXPECT_GT(STANDIN_SONGS, 46) << "the credits' songs 2 and 46";
}

TEST(sequence_standin, EveryClipRunsEveryTimedEntryOfItsScript) {
    temp_dir dir;
    std::vector<standin_file> files;
    add_animation_standin_files(files);
    for (const cutscene_script& s : all_scripts()) {
        // The last entry before the closing wait (which may lie past the end).
        int last = s.count >= 2 ? s.entries[s.count - 2].time : 0;
        if (s.entries[s.count - 1].time < 999) last = s.entries[s.count - 1].time;
        for (int base : {100, 200}) {
            char name[32];
            std::snprintf(name, sizeof name, "DATA/TVEIL%03d.Q", base + s.entries[0].argument);
            SCOPED_TRACE(name);
            // The writer takes the clip's number from the file's name.
            const std::string path = dir.file(name + 5);
            bool written = false;
            for (const standin_file& f : files)
                if (std::string(f.path) == name) written = f.write(path);
            ASSERT_TRUE(written);
            auto [frames, fps] = clip_frames(read_file(path));
            int divisor = (fps == 5 || fps == 7) ? 2 : 1;
            EXPECT_GE(frames, last / divisor) << "time " << last;
        }
    }
}
