// The cut-scene interpreter on short synthetic clips: the choice of a clip's
// file, the timing of entries in clip frames on the virtual clock, the fades,
// preloading under a small memory pool, and the ways a script ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/globals.h"
#include "host/host.h"
#include "platform/video.h"
#include "screens/cutscene.h"
#include "sequence_fixture.h"
#include "system/sound/audio.h"
#include "system/anim/clip.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

namespace {

constexpr cutscene_entry entry(int time, int opcode, int argument = 0, int preload_class = 0, int loops = 0,
                               int volume = 0) {
    return {int16_t(time), int16_t(opcode), int16_t(argument), int16_t(loops), int16_t(volume),
            uint8_t(preload_class), 0, 0};
}

// The rows as text, times from `t0`; a run of DAC loads over one frame is
// one row with its first and last time, the red component of entry 1 at
// its first and last load, the number of loads and the frame.
std::vector<std::string> table(const std::vector<trace_row>& rows, uint32_t t0) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size();) {
        const trace_row& r = rows[i];
        if (r.what != "dac") {
            out.push_back(std::to_string(r.time - t0) + " " + r.what + " " + std::to_string(r.id) + " " +
                          std::to_string(r.value) + " f" + std::to_string(r.frame));
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1].what == "dac" && rows[j + 1].frame == r.frame) ++j;
        out.push_back(std::to_string(r.time - t0) + ".." + std::to_string(rows[j].time - t0) + " dac " +
                      std::to_string(r.dac[3]) + ".." + std::to_string(rows[j].dac[3]) + " x" +
                      std::to_string(j - i + 1) + " f" + std::to_string(r.frame));
        i = j + 1;
    }
    return out;
}

std::vector<int> levels(const std::vector<trace_row>& rows) {
    std::vector<int> out;
    for (const trace_row& r : rows)
        if (r.what == "dac") out.push_back(r.dac[3]);
    return out;
}

std::vector<int> steps(int from, int to, int step) {
    std::vector<int> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
    return out;
}

std::vector<int> scaled(std::vector<int> levels64) {
    for (int& v : levels64) v = 63 * v / 64;
    return levels64;
}

template <size_t N>
int run(cutscene_entry (&script)[N]) {
    return run_cutscene_script(script, int(N));
}

struct cutscene : sequence_fixture {
    // The player open on a started game, the rows of opening it dropped.
    void open(const std::string& ini = "") {
        start(ini);
        ASSERT_EQ(open_cutscene_player(), 1);
        take_trace();
    }
};

}  // namespace

TEST(ClipChoice, SpeedAndOpcodePickTheEncodingAndAMissingFileTheOther) {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path);
    static char folder[] = "";
    set_file_prefix("TVEIL");
    set_data_path(DATA_CLIP, folder);
    struct choice {
        int speed, opcode;
        bool has100, has200;
        int expect;
    };
    const choice cases[] = {
        {1, CUT_PLAY_CLIP, true, true, 108},      {1, CUT_PLAY_CLIP_ALT, true, true, 208},
        {0, CUT_PLAY_CLIP, true, true, 208},      {0, CUT_PLAY_CLIP_ALT, true, true, 208},
        {2, CUT_PLAY_CLIP, true, true, 108},      {2, CUT_PLAY_CLIP_ALT, true, true, 108},
        {7, CUT_PLAY_CLIP, true, true, 208},      {7, CUT_PLAY_CLIP_ALT, true, true, 208},
        {1, CUT_PLAY_CLIP, false, true, 208},     {1, CUT_PLAY_CLIP_ALT, true, false, 108},
        {0, CUT_PLAY_CLIP, true, false, 108},     {2, CUT_PLAY_CLIP_ALT, false, true, 208},
        {1, CUT_PLAY_CLIP, false, false, -1},     {2, CUT_PLAY_CLIP_ALT, false, false, -1},
    };
    for (const choice& c : cases) {
        SCOPED_TRACE(testing::Message() << "SPEED " << c.speed << " opcode " << c.opcode << " files " << c.has100
                                        << c.has200);
        std::filesystem::remove(dir.file("TVEIL108.Q"));
        std::filesystem::remove(dir.file("TVEIL208.Q"));
        if (c.has100) write_file(dir.file("TVEIL108.Q"), "q");
        if (c.has200) write_file(dir.file("TVEIL208.Q"), "q");
        cutscene_speed = c.speed;
        EXPECT_EQ(choose_clip_number(c.opcode, 8), c.expect);
    }
    cutscene_speed = 1;
    std::filesystem::current_path(old_cwd);
}

// A script on a 12-frame clip at 10 frames a second, every event on the
// virtual clock: the fade in from the first frame, the two sounds of time 2
// on consecutive frames, the volume change, the delay that holds frame 6
// back by 300 ms, the stop, the fade out, and the end at the clip's loop
// point (the last entry's time lies far beyond it).
TEST_F(cutscene, EntriesRunAtTheirFramesOnTheVirtualClock) {
    write_clip(200, 10, 12);
    open();
    cutscene_entry script[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_FADE_IN),
        entry(2, CUT_PLAY_SOUND, 2501, 2, 1, 127), entry(2, CUT_PLAY_SOUND, 2502, 2, 0, 50),
        entry(4, CUT_SOUND_VOLUME, 2502, 0, 0, 40), entry(5, CUT_DELAY, 300), entry(6, CUT_STOP_SOUND, 2502),
        entry(8, CUT_FADE_OUT), entry(999, CUT_NOP),
    };
    uint32_t t0 = get_time();
    EXPECT_EQ(run(script), CUTSCENE_PLAYED);
    // Frame 1 shows at about 70 ms; the fade takes 17 retraces.
    const std::vector<std::string> expect = {
        "80..480 dac 0..63 x17 f1",
        "510 sound 2501 1 f2",  "510 volume 2501 127 f2",   // due long ago: at once after the fade
        "600 sound 2502 0 f3",  "600 volume 2502 50 f3",    // then 100 ms a frame
        "700 volume 2502 40 f4",
        "1110 halt 2502 0 f6",                              // the delay held frame 6 back by 300 ms
        "1350..1750 dac 63..0 x17 f8",
        "2120..2520 dac 0..0 x17 f12",                      // the end: the black clip palette faded out
    };
    EXPECT_EQ(table(take_trace(), t0), expect);
    EXPECT_EQ(video_memory()[CLIP_AREA_FIRST_ROW * 640], 0) << "the screen is left cleared";
}

// Clips of 5 and 7 frames a second keep their rate and halve every time;
// other rates are shown at 10 a second with the times as they stand.
TEST_F(cutscene, TheClipsRateDecidesThePaceAndTheTimeDivisor) {
    struct rate_case {
        int fps_in_file;
        int frame_at_10;   // the frame on screen when the entry of time 10 runs
        int ms_per_frame;
    };
    const rate_case cases[] = {{5, 5, 200}, {0, 5, 200}, {7, 5, 142}, {10, 10, 100}, {12, 10, 100}, {25, 10, 100}};
    open();
    for (const rate_case& c : cases) {
        SCOPED_TRACE(c.fps_in_file);
        write_clip(200, c.fps_in_file, 30);
        cutscene_entry script[] = {
            entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(10, CUT_PLAY_SOUND, 2501, 0, 1, 127),
            entry(18, CUT_PLAY_SOUND, 2502, 0, 1, 127), entry(20, CUT_NOP),
        };
        take_trace();
        EXPECT_EQ(run(script), CUTSCENE_PLAYED);
        std::vector<trace_row> sounds = rows(take_trace(), "sound");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].frame, c.frame_at_10);
        int frames = sounds[1].frame - sounds[0].frame;
        EXPECT_EQ(frames, c.frame_at_10 == 5 ? 4 : 8);
        int spacing = int(sounds[1].time - sounds[0].time) / frames;
        EXPECT_NEAR(spacing, c.ms_per_frame, 10);
    }
}

TEST_F(cutscene, GradualFadesStepTwiceAFrameAndFinishAfterTheClip) {
    write_clip(200, 10, 12);
    open();
    // In from frame 1, out from frame 10: two loads a frame.  The fade out
    // runs past the clip's end at a load every 50 ms; the clip palette is
    // black after it, so the closing fade loads black.
    cutscene_entry script[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_FADE_IN_GRADUAL), entry(10, CUT_FADE_OUT_GRADUAL),
        entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(script), CUTSCENE_PLAYED);
    std::vector<trace_row> dac = rows(take_trace(), "dac");
    std::vector<int> expect = steps(0, 60, 4);
    for (int v : steps(63, 3, -4)) expect.push_back(v);
    EXPECT_EQ(levels(dac), expect);
    ASSERT_EQ(dac.size(), 32u);
    for (int i = 0; i < 16; i += 2) EXPECT_EQ(dac[size_t(i)].frame + 1, dac[size_t(i + 1)].frame) << i;
    // Frame 12 is the last: the fade out had loaded 63, 59, 55, 51 by then.
    EXPECT_EQ(dac[19].frame, 12);
    for (size_t i = 21; i < dac.size(); ++i) EXPECT_GE(dac[i].time - dac[i - 1].time, 50u) << i;
    EXPECT_EQ(video_memory()[CLIP_AREA_FIRST_ROW * 640], 0) << "the screen is left cleared";

    // The plain fades: 17 loads in steps of 4 of 64, the slow one 65.
    cutscene_entry plain[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_FADE_IN), entry(2, CUT_FADE_OUT_SLOW), entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(plain), CUTSCENE_PLAYED);
    std::vector<int> plain_expect = scaled(steps(0, 64, 4));
    for (int v : scaled(steps(64, 0, -1))) plain_expect.push_back(v);
    for (int i = 0; i < 17; ++i) plain_expect.push_back(0);
    EXPECT_EQ(levels(take_trace()), plain_expect);
}

TEST_F(cutscene, PendingInputPlaysNothingAndStaysPending) {
    write_all_clips();
    open();
    cutscene_entry script[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_PLAY_MUSIC, 15, 3), entry(1, CUT_PLAY_SOUND, 2501, 2),
        entry(999, CUT_NOP),
    };
    push_key('x');
    EXPECT_EQ(run(script), CUTSCENE_INPUT_PENDING);
    EXPECT_EQ(run(script), CUTSCENE_INPUT_PENDING) << "each further script of a sequence too";
    EXPECT_TRUE(take_trace().empty());
    EXPECT_EQ(find_audio_slot(AUDIO_MUSIC, 15), nullptr) << "nothing preloaded";
    EXPECT_EQ(find_audio_slot(AUDIO_SOUND, 2501), nullptr);
    EXPECT_EQ(get_key(), 'x');
}

// A click ends a script as a key does: a held button counts as a key.
TEST_F(cutscene, AClickEndsTheScript) {
    write_clip(200, 10, 40);
    open();
    host_headless_set_script_text("wait 1000\npress 10 10\n");
    cutscene_entry script[] = {entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(999, CUT_NOP)};
    uint32_t t0 = get_time();
    EXPECT_EQ(run(script), CUTSCENE_PLAYED);
    uint32_t took = get_time() - t0;
    EXPECT_GT(took, 1000u);
    EXPECT_LT(took, 2000u) << "40 frames would take 4 seconds";
    EXPECT_EQ(video_memory()[CLIP_AREA_FIRST_ROW * 640], 0);
}

TEST_F(cutscene, PreloadingTakesWhatFitsAndRefusesARequiredItemThatDoesNot) {
    write_clip(200, 10, 3);
    open();
    // Everything fits: every item is loaded before the clip starts, even
    // one whose time the clip never reaches.
    cutscene_entry all[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_PLAY_MUSIC, 15, 3), entry(1, CUT_PLAY_SOUND, 2501, 1),
        entry(500, CUT_PLAY_SOUND, 2502, 0), entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(all), CUTSCENE_PLAYED);
    for (int id : {2501, 2502}) {
        audio_slot* s = find_audio_slot(AUDIO_SOUND, id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_NE(s->sound_data, nullptr) << id;
    }
    EXPECT_EQ(all[3].size, int32_t(TEST_EFFECT_BYTES));
    EXPECT_EQ(all[3].handled, 1);
    close_cutscene_player();

    // Memory for no sound: a required one refuses the script before
    // anything is shown or played ...
    for (audio_slot& s : audio_slots) free_audio_slot(&s);
    ASSERT_EQ(open_cutscene_player(), 1);
    leave_free(1000);
    take_trace();
    cutscene_entry required[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(1, CUT_PLAY_SOUND, 2501, 3), entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(required), CUTSCENE_FAILED);
    EXPECT_TRUE(take_trace().empty());

    // ... and one that is merely wanted ends the preloading; the clip plays
    // without it.
    cutscene_entry wanted[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(1, CUT_PLAY_SOUND, 2501, 2), entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(wanted), CUTSCENE_PLAYED);
    EXPECT_EQ(wanted[1].handled, 0);
    std::vector<trace_row> played = take_trace();
    EXPECT_TRUE(rows(played, "sound").empty());
    EXPECT_FALSE(rows(played, "dac").empty());
}

// Music or sound effects switched off: their entries size 0 and preload
// nothing (one configuration per case: audio starts once a process).
struct switch_case {
    const char* name;
    const char* ini;
    bool music_sized, sound_sized;
};
void PrintTo(const switch_case& c, std::ostream* os) { *os << c.name; }
struct switched_off : sequence_fixture, ::testing::WithParamInterface<switch_case> {};

TEST_P(switched_off, SizesFollowTheSwitches) {
    const switch_case& c = GetParam();
    write_clip(200, 10, 2);
    start(c.ini);
    ASSERT_EQ(open_cutscene_player(), 1);
    cutscene_entry script[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_PLAY_MUSIC, 15, 3), entry(1, CUT_PLAY_SOUND, 2501, 3),
        entry(999, CUT_NOP),
    };
    EXPECT_EQ(run(script), CUTSCENE_PLAYED);
    EXPECT_EQ(script[1].size > 0, c.music_sized);
    EXPECT_EQ(script[2].size > 0, c.sound_sized);
    EXPECT_EQ(script[0].size, 0);
    EXPECT_EQ(find_audio_slot(AUDIO_SOUND, 2501) != nullptr, c.sound_sized);
}

INSTANTIATE_TEST_SUITE_P(Switches, switched_off,
                         ::testing::Values(switch_case{"both_on", "", true, true},
                                           switch_case{"sound_quiet", "SOUND QUIET\r\n", true, false},
                                           switch_case{"music_quiet", "MUSIC QUIET\r\n", false, true}),
                         [](const ::testing::TestParamInfo<switch_case>& info) { return std::string(info.param.name); });

TEST_F(cutscene, AClipWithNeitherFileEndsTheProgramWhilePreloading) {
    write_clip(201, 10, 2);
    open();
    take_trace();
    cutscene_entry script[] = {
        entry(0, CUT_PLAY_CLIP_ALT, 1, 3), entry(0, CUT_PLAY_CLIP, 9, 3), entry(999, CUT_NOP),
    };
    EXPECT_EQ(run_to_exit([&] { run(script); }), 19);
    EXPECT_TRUE(platform.out.ends_with("ERROR: Unable to load animation from the CD-ROM.  Verify that the CD-ROM\n"
                                       "       is in the drive (shiney side down).  You might also check the\n"
                                       "       GAMEDATA path in the CORVAN.INI file.\n"))
        << platform.out;
    EXPECT_EQ(screen_mode, MODE_TEXT);
    EXPECT_TRUE(rows(take_trace(), "sound,song").empty());
}

TEST_F(cutscene, AClipThatWillNotOpenOrGoesBadEndsItsScriptOnly) {
    write_clip(201, 10, 2);
    write_file(dir.file("DATA/TVEIL200.Q"), "not a clip");
    open();
    cutscene_entry bad[] = {entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(999, CUT_NOP)};
    std::memset(offscreen_buffer, 7, 640 * 288);
    show_clip_area();
    EXPECT_EQ(run(bad), CUTSCENE_FAILED);
    EXPECT_EQ(video_memory()[CLIP_AREA_FIRST_ROW * 640], 0) << "the screen is cleared";
    for (int i = 0; i < 768; ++i) ASSERT_EQ(vga_dac()[i], 0) << "the palette black";

    // A clip whose third frame chunk claims more than the file holds: two
    // frames show, then the script ends as at the loop point.
    write_clip(200, 10, 5, 3);
    take_trace();
    cutscene_entry cut[] = {entry(0, CUT_PLAY_CLIP_ALT, 0, 3), entry(0, CUT_FADE_IN), entry(999, CUT_NOP)};
    EXPECT_EQ(run(cut), CUTSCENE_PLAYED);
    std::vector<trace_row> dac = rows(take_trace(), "dac");
    ASSERT_FALSE(dac.empty());
    EXPECT_EQ(dac.back().frame, 2);
}
