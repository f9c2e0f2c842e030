// The stand-in animations: every FLI and clip the game names is laid down,
// plays to its end through the players, and shows its own name and frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/video.h"
#include "support/test_support.h"
#include "system/anim/clip.h"
#include "system/anim/flic.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"
#include "tools/anim_standin.h"

namespace fs = std::filesystem;

namespace {

// Writes the generated animations into a temporary directory and plays them through the real FLI
// reader and clip player, comparing decoded pixels and palettes with what the generator says it
// drew. The constructor makes the directories, changes into the temporary one so that the game's
// relative paths resolve, and collects the file list. Each test then lays down just the files of
// its own suffix before opening them.
struct anim_standin_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();
    std::vector<standin_file> files;
    anim_standin_fixture() {
        fs::create_directories(fs::path(dir.path) / "VOC");
        fs::create_directories(fs::path(dir.path) / "DATA");
        fs::current_path(dir.path);
        init_memory();
        video_platform_start();
        add_animation_standin_files(files);
    }
    // The working directory belongs to the whole process, so it is restored here, before the
    // temporary directory member is destroyed.
    ~anim_standin_fixture() override { fs::current_path(old_cwd); }
    void write_all(const std::string& suffix) {
        for (const standin_file& f : files) {
            std::string path = f.path;
            // The length test comes first because the subtraction would wrap around for a path
            // shorter than the suffix.
            if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            ASSERT_TRUE(f.write(dir.file(path))) << path;
            EXPECT_LT(fs::file_size(dir.file(path)), 512u * 1024u) << path << " stays small";
        }
    }
};

}  // namespace

TEST_F(anim_standin_fixture, EveryFliPlaysItsFramesAndShowsItsNameAndNumber) {
    write_all(".FLI");
    for (const anim_standin_fli& f : standin_fli_files()) {
        SCOPED_TRACE(f.name);
        flic_reader reader{};
        std::string path = std::string("VOC/") + f.name;
        ASSERT_EQ(flic_open(&reader, path.c_str()), 0);
        EXPECT_EQ(reader.header.magic, FLI_MAGIC);
        EXPECT_EQ(reader.header.frames, f.frames);
        for (int i = 1; i <= f.frames; ++i) {
            ASSERT_EQ(flic_next_frame(&reader), 0) << "frame " << i;
            // Every frame is decoded, but only the first and last are compared pixel by pixel.
            if (i == 1 || i == f.frames) {
                std::vector<uint8_t> expect = standin_fli_picture(f.name, i);
                ASSERT_EQ(0, std::memcmp(reader.screen.pixels, expect.data(), expect.size())) << "frame " << i;
            }
        }
        // Reading on past the end reports a failure and does not start again at frame 1.
        EXPECT_EQ(flic_next_frame(&reader), FLIC_READ_FAILED) << "nothing after the last frame";
        std::vector<uint8_t> palette = standin_anim_palette();
        EXPECT_EQ(0, std::memcmp(reader.screen.palette, palette.data(), 768));
        flic_close(&reader);
    }
}

TEST_F(anim_standin_fixture, EveryClipPlaysToItsLoopInBothEncodings) {
    write_all(".Q");
    graphics_mode(MODE_640X480);
    uint8_t* frame = nullptr;
    uint8_t* palette = nullptr;
    // The player hands out one frame buffer and one palette, which stay in use for all the clips
    // until free_clip_player.
    ASSERT_EQ(init_clip_player(&frame, &palette), 1);
    for (int clip = 0; clip < 14; ++clip) {
        // The two encodings differ by 100 in the file number: clip 3 is TVEIL103.Q at 5 frames a
        // second and TVEIL203.Q at 10.
        for (int base : {100, 200}) {
            char name[32];
            std::snprintf(name, sizeof name, "DATA/TVEIL%03d.Q", base + clip);
            SCOPED_TRACE(name);
            ASSERT_EQ(open_clip(name, 0), 1);
            EXPECT_EQ(clip_header.fps, base == 100 ? 5 : 10);
            int frames = 0;
            // The frame counter returns to 0 when the clip loops, so it is tested after a frame
            // has been decoded. The limit of 1000 stops a clip that never loops.
            do {
                ASSERT_EQ(next_clip_chunk(), 1);
                decode_clip_frame();
                ++frames;
            } while (clip_frame_count != 0 && frames < 1000);
            EXPECT_GE(frames, base == 100 ? 14 : 27);
            // Adding 5 skips "DATA/", and the number of frames decoded is also the number the last
            // picture shows.
            std::vector<uint8_t> expect = standin_clip_picture(name + 5, frames);
            EXPECT_EQ(0, std::memcmp(frame, expect.data(), expect.size())) << "the last frame shows its number";
            EXPECT_EQ(0, std::memcmp(palette, standin_anim_palette().data(), 768));
        }
    }
    free_clip_player();
}
