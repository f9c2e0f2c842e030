// The framed scene player, driven by scripted keys and clicks over short
// FLIC files made by the project's writer: each frame's pixels hold its own
// number, so the pixel at the animation area's corner tells the frame shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "host/host.h"
#include "platform/video.h"
#include "screens/framed_scene.h"
#include "screens/screens_fixture.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"
#include "tools/flic_writer.h"

namespace {

constexpr uint8_t FIRST_COLOUR = 40;   // frame k shows colour 40 + k
constexpr int LOOPING_SOUND = 2410;

struct seen {
    int frame;
    uint32_t time;
    int pixel;             // at the animation area's top-left corner
    std::string caption;   // the caption on screen
    bool operator==(const seen&) const = default;
};

std::vector<seen> frames_seen;
std::string transcript_path;

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The text printed since the caption window was last cleared.
std::string caption_now() {
    std::string t = read_all(transcript_path);
    size_t at = t.rfind("\f\n");
    return at == std::string::npos ? t : t.substr(at + 2);
}

void record(int frame) {
    frames_seen.push_back({frame, ms_clock, video_memory()[SCENE_AREA_Y * 320 + SCENE_AREA_X], caption_now()});
}

void record_and_loop_a_sound(int frame) {
    record(frame);
    if (frame == 1) play_sound(LOOPING_SOUND, 0, nullptr);
    if (frame == 5) frames_seen.back().pixel = sound_playing(LOOPING_SOUND) ? -1 : frames_seen.back().pixel;
}

std::vector<int> numbers(const std::vector<seen>& list) {
    std::vector<int> n;
    for (const seen& s : list) n.push_back(s.frame);
    return n;
}

void write_flic(const std::string& name, int frames, uint16_t magic = FLICW_FLI, int width = 320, int height = 200) {
    std::vector<uint8_t> palette(768, 32);
    flic_contents anim = flic_animation(magic, width, height, 5, palette.data(), frames, [=](int i) {
        return std::vector<uint8_t>(size_t(width) * size_t(height), uint8_t(FIRST_COLOUR + i + 1));
    });
    ASSERT_TRUE(write_flic_file(name, anim));
}

class framed_scene_world : public full_screen_world {
protected:
    framed_scene_world() {
        start_screen_audio();
        transcript_path = dir.file("transcript.txt");
        host_open_transcript(transcript_path.c_str());
        write_flic("SCENE.FLI", 12);
        frames_seen.clear();
        scene_redraw = 1;
    }
    ~framed_scene_world() override { host_open_transcript(nullptr); }
    static void play(const std::string& script, const std::vector<scene_step>& steps,
                     scene_frame_callback callback = record) {
        host_headless_set_script_text(script);
        play_framed_scene(steps.data(), int(steps.size()), callback);
    }
};

// Key lines that come while the scene waits for the player after a step.
std::string later_key(int ms, const char* key = "Space") { return "wait " + std::to_string(ms) + "\nkey " + key + "\n"; }

}  // namespace

TEST_F(framed_scene_world, one_file_in_three_steps_reports_every_frame_once_and_pauses_after_each_step) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    play(later_key(1500) + later_key(1500) + later_key(1500),
         {{"SCENE.FLI", 4, "first caption"}, {"SCENE.FLI", 8, ""}, {"SCENE.FLI", 12, "third caption"}});

    ASSERT_EQ(numbers(frames_seen), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const seen& s : frames_seen) {
        EXPECT_EQ(s.pixel, FIRST_COLOUR + s.frame) << s.frame;
        EXPECT_EQ(s.caption, s.frame <= 8 ? "first caption" : "third caption") << s.frame;
    }
    // Frames go at 70 ms (and the drawing's time); each step's last frame
    // waits for the key.
    EXPECT_GE(frames_seen[2].time - frames_seen[1].time, 70u);
    EXPECT_LE(frames_seen[2].time - frames_seen[1].time, 100u);
    for (size_t i = 1; i < frames_seen.size(); ++i) {
        uint32_t gap = frames_seen[i].time - frames_seen[i - 1].time;
        if (i == 4 || i == 8) EXPECT_GE(gap, 1000u) << i;
        else EXPECT_LT(gap, 200u) << i;
    }

    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(scene_redraw, 1);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
    ASSERT_FALSE(room_messages().empty());
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);
}

TEST_F(framed_scene_world, a_click_skips_to_the_end_of_its_step_and_silences_the_sounds_esc_ends_the_scene) {
    const std::vector<scene_step> steps = {{"SCENE.FLI", 4, "one"}, {"SCENE.FLI", 8, "two"}, {"SCENE.FLI", 12, "three"}};

    // The click comes in the first frame wait: frames 2 to 4 are neither
    // shown nor reported, there is no pause after step 1, and the sound that
    // frame 1 started has stopped when frame 5 comes.
    play(script_click(100, 100, 10) + later_key(1500) + later_key(1500), steps, record_and_loop_a_sound);
    EXPECT_EQ(numbers(frames_seen), (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_GE(frames_seen.size(), 2u);
    EXPECT_EQ(frames_seen[1].pixel, FIRST_COLOUR + 5) << "the sound was still playing at frame 5";
    EXPECT_EQ(frames_seen[1].caption, "two");
    EXPECT_LT(frames_seen[1].time - frames_seen[0].time, 500u);
    std::vector<sound_event> log = take_sound_log();
    EXPECT_EQ(played(log), (std::vector<int>{LOOPING_SOUND}));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const sound_event& e) { return !e.play && e.entry == LOOPING_SOUND; }));

    // Esc in a frame wait ends the whole scene at once.
    frames_seen.clear();
    int taken = host_headless_lines_taken();
    play("key Esc\n", steps);
    EXPECT_EQ(numbers(frames_seen), (std::vector<int>{1}));
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(host_headless_lines_taken() - taken, 1);
}

TEST_F(framed_scene_world, steps_that_play_no_frames_files_that_fail_and_steps_past_the_end) {
    struct play_case {
        const char* what;
        std::vector<scene_step> steps;
        std::string script;
        std::vector<int> frames;
        std::string last_caption;
    };
    const play_case cases[] = {
        // The repeat of a step shows its caption and waits, playing nothing.
        {"a step at the counter",
         {{"SCENE.FLI", 3, "play"}, {"SCENE.FLI", 3, "again"}, {"SCENE.FLI", 4, ""}},
         later_key(1000) + later_key(1000) + later_key(1000),
         {1, 2, 3, 4},
         "again"},
        // Frame 1 is reported once although two steps start at it.
        {"two steps at frame 1", {{"SCENE.FLI", 1, "a"}, {"SCENE.FLI", 2, "b"}}, later_key(1000) + later_key(1000), {1, 2}, "b"},
        {"a missing file", {{"NONE.FLI", 4, "x"}, {"SCENE.FLI", 4, "y"}}, "", {}, ""},
        // The file has 12 frames: the step past them ends the scene quietly.
        {"past the end", {{"SCENE.FLI", 20, "long"}, {"SCENE.FLI", 30, "later"}}, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "long"},
    };
    for (const play_case& c : cases) {
        frames_seen.clear();
        uint32_t start = get_time();
        int taken = host_headless_lines_taken();
        play(c.script, c.steps);
        EXPECT_EQ(numbers(frames_seen), c.frames) << c.what;
        if (!frames_seen.empty()) {
            EXPECT_EQ(frames_seen.back().caption, c.last_caption) << c.what;
        }
        EXPECT_EQ(host_headless_lines_taken() - taken, int(std::count(c.script.begin(), c.script.end(), '\n'))) << c.what;
        // Each key comes 1000 ms after the one before: the scene waited for all.
        EXPECT_GE(get_time() - start, 1000u * uint32_t(std::count(c.script.begin(), c.script.end(), 'k'))) << c.what;
        EXPECT_EQ(screen_mode, MODE_640X480) << c.what;
    }
}

TEST_F(framed_scene_world, frames_go_at_the_pace_of_their_file) {
    // A frame takes its file's pace and the drawing's time, on a 10 ms
    // clock; averaged over ten frames, each file is measured against a file
    // of 70 ms.
    struct pace {
        const char* file;
        int ms;
    };
    const pace paces[] = {{"OTHER.FLI", 70}, {"QUOBEL.FLI", 35}, {"ZINGER.FLI", 60}, {"zinger.fli", 70}};
    double base = 0;
    for (const pace& p : paces) {
        write_flic(p.file, 12);
        frames_seen.clear();
        play(later_key(2000), {{p.file, 12, ""}});
        ASSERT_EQ(frames_seen.size(), 12u) << p.file;
        double average = double(frames_seen[11].time - frames_seen[1].time) / 10.0;
        if (&p == paces) base = average;
        EXPECT_NEAR(base - average, 70 - p.ms, 6.0) << p.file;
    }
}

TEST_F(framed_scene_world, a_smaller_flic_fills_the_area_by_its_own_size) {
    write_flic("SMALL.FLC", 2, FLICW_FLC, 200, 100);
    std::vector<uint8_t> area;
    play(later_key(1000), {{"SMALL.FLC", 2, ""}}, [](int frame) {
        record(frame);
        if (frame != 2) return;
        const uint8_t* v = video_memory();
        frames_seen.back().pixel = v[(SCENE_AREA_Y + 99) * 320 + SCENE_AREA_X + 199];
        // Just outside the picture: the frame picture's empty area.
        frames_seen.push_back({-1, 0, v[SCENE_AREA_Y * 320 + SCENE_AREA_X + 200], ""});
        frames_seen.push_back({-2, 0, v[(SCENE_AREA_Y + 100) * 320 + SCENE_AREA_X], ""});
    });
    ASSERT_EQ(numbers(frames_seen), (std::vector<int>{1, 2, -1, -2}));
    EXPECT_EQ(frames_seen[1].pixel, FIRST_COLOUR + 2);
    EXPECT_NE(frames_seen[2].pixel, FIRST_COLOUR + 2);
    EXPECT_NE(frames_seen[3].pixel, FIRST_COLOUR + 2);
}

TEST_F(framed_scene_world, a_cleared_redraw_request_leaves_the_screen_to_the_caller_once) {
    scene_redraw = 0;
    play(later_key(1000), {{"SCENE.FLI", 2, ""}});
    EXPECT_EQ(scene_redraw, 1);
    hide_cursor();
    std::vector<uint8_t> after = screen_pixels();
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), long(after.size()));
}

TEST_F(framed_scene_world, text_the_turn_collected_is_shown_and_read_before_the_scene) {
    print_text("The turn's text, held back for the end of the turn.");
    ASSERT_TRUE(overflow_text_pending());
    int taken = host_headless_lines_taken();
    uint32_t start = ms_clock;
    play("wait 800\nkey Space\n" + later_key(1000), {{"SCENE.FLI", 2, ""}});
    EXPECT_FALSE(overflow_text_pending());
    EXPECT_EQ(host_headless_lines_taken() - taken, 4);
    ASSERT_EQ(numbers(frames_seen), (std::vector<int>{1, 2}));
    EXPECT_GE(frames_seen[0].time - start, 800u);
    EXPECT_NE(read_all(transcript_path).find("held back"), std::string::npos);
}
