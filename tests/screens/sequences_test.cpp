// The sequences on the cut-scene fixture: the script and credit tables, the
// introduction and its title cards, the credits roll in both modes, the
// departure scene and the end sequence, each followed through what the
// devices were told on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "platform/video.h"
#include "screens/sequences.h"
#include "sequence_fixture.h"
#include "system/anim/clip.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "system/sound/audio.h"
#include "system/text/font.h"

namespace {

std::vector<int> ids(const std::vector<trace_row>& all, const std::string& what) {
    std::vector<int> out;
    for (const trace_row& r : all)
        if (r.what == what) out.push_back(r.id);
    return out;
}

// The clips shown, in order: clip n shows colours 10n + 1 .. 10n + 3.
std::vector<int> clips_seen(const std::vector<trace_row>& all) {
    std::vector<int> out;
    for (const trace_row& r : all) {
        if (r.frame <= 0 || r.frame > 140 || (r.frame - 1) % 10 >= 3) continue;   // not a clip frame
        int clip = (r.frame - 1) / 10;
        if (out.empty() || out.back() != clip) out.push_back(clip);
    }
    return out;
}

// The levels loaded into entry 255 alone.
std::vector<int> colour_255(const std::vector<trace_row>& all) {
    std::vector<int> out;
    for (const trace_row& r : all)
        if (r.what == "dac" && r.id == 255) out.push_back(r.dac[255 * 3]);
    return out;
}

int pixel(int x, int y) { return video_memory()[size_t(y) * 640 + size_t(x)]; }

// The stand-in pictures' background colour (their top-left pixel is the
// white frame).
int picture_colour(int id) { return 20 + (id * 7) % 220; }

using sequences = sequence_fixture;

}  // namespace

TEST(SequenceTables, ScriptsHaveTheirEntriesAndEndWithAWait) {
    struct script_case {
        const char* what;
        cutscene_script script;
        int count, clip, opcode, end;
    };
    const script_case cases[] = {
        {"intro 1", intro_scripts[0], 10, 0, CUT_PLAY_CLIP_ALT, 999},
        {"intro 2", intro_scripts[1], 5, 1, CUT_PLAY_CLIP, 999},
        {"intro 3", intro_scripts[2], 8, 2, CUT_PLAY_CLIP_ALT, 999},
        {"intro 4", intro_scripts[3], 5, 3, CUT_PLAY_CLIP, 999},
        {"intro 5", intro_scripts[4], 8, 4, CUT_PLAY_CLIP_ALT, 999},
        {"intro 6", intro_scripts[5], 6, 5, CUT_PLAY_CLIP, 999},
        {"intro 7", intro_scripts[6], 8, 6, CUT_PLAY_CLIP_ALT, 999},
        {"departure 1", departure_scripts[0], 5, 8, CUT_PLAY_CLIP, 999},
        {"departure 2", departure_scripts[1], 15, 7, CUT_PLAY_CLIP, 200},
        {"endgame 1", endgame_scripts[0], 7, 9, CUT_PLAY_CLIP, 999},
        {"endgame 2", endgame_scripts[1], 4, 10, CUT_PLAY_CLIP, 999},
        {"endgame 3", endgame_scripts[2], 21, 11, CUT_PLAY_CLIP, 999},
        {"endgame 4", endgame_scripts[3], 25, 12, CUT_PLAY_CLIP, 999},
        {"endgame 5", endgame_scripts[4], 4, 13, CUT_PLAY_CLIP, 999},
    };
    for (const script_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.script.count, c.count);
        const cutscene_entry* e = c.script.entries;
        EXPECT_EQ(e[0].opcode, c.opcode);
        EXPECT_EQ(e[0].argument, c.clip);
        EXPECT_EQ(e[0].preload_class, 3);
        EXPECT_EQ(e[c.count - 1].opcode, CUT_NOP);
        EXPECT_EQ(e[c.count - 1].time, c.end);
        for (int i = 1; i < c.count; ++i) EXPECT_LE(e[i - 1].time, e[i].time) << "entry " << i;
        for (int i = 0; i < c.count; ++i) {
            if (e[i].opcode != CUT_PLAY_SOUND) continue;
            EXPECT_TRUE(e[i].argument2 == 0 || e[i].argument2 == 1) << i;
        }
    }
    // The ramps, as (time, volume) of the volume entries of one sound.
    auto ramp = [](const cutscene_script& s, int sound) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < s.count; ++i)
            if (s.entries[i].opcode == CUT_SOUND_VOLUME && s.entries[i].argument == sound)
                out.push_back({s.entries[i].time, s.entries[i].argument3});
        return out;
    };
    std::vector<std::pair<int, int>> hum, swell, fall;
    for (int k = 0; k <= 8; ++k) hum.push_back({30 + 10 * k, 16 + 4 * k});
    for (int k = 0; k <= 13; ++k) swell.push_back({42 + 2 * k, 16 + 8 * k});
    swell.push_back({70, 127});
    std::vector<std::pair<int, int>> rise = {{60, 19}, {66, 28}, {70, 37}, {76, 46}, {80, 55}, {86, 64}};
    for (int k = 0; k <= 8; ++k) rise.push_back({166 + 2 * k, 58 - 6 * k});
    EXPECT_EQ(ramp(departure_scripts[1], 2500), hum);
    EXPECT_EQ(ramp(endgame_scripts[2], 2569), swell);
    EXPECT_EQ(ramp(endgame_scripts[3], 2500), rise);
}

TEST(SequenceTables, TheCreditsHaveTwelvePagesAndTheTextsNoFormats) {
    int pages[2] = {0, 0}, headings = 0, lines = 0;
    std::vector<int> pictures;
    for (const credit_record& r : credit_table) {
        if (r.kind == CREDIT_PICTURE_LEFT || r.kind == CREDIT_PICTURE_RIGHT) {
            ++pages[r.kind];
            pictures.push_back(r.picture);
            continue;
        }
        ASSERT_NE(r.text, nullptr);
        EXPECT_EQ(std::strchr(r.text, '%'), nullptr) << r.text;
        (r.kind == CREDIT_HEADING ? headings : lines) += 1;
    }
    EXPECT_EQ(pages[0], 6);
    EXPECT_EQ(pages[1], 6);
    EXPECT_EQ(headings, 29);
    EXPECT_EQ(lines, 95);
    EXPECT_EQ(credit_table[0].kind, CREDIT_PICTURE_LEFT);
    std::vector<int> expect = {20842};
    for (int id = 18176; id <= 18186; ++id) expect.push_back(id);
    EXPECT_EQ(pictures, expect);
    for (const char* t : closing_texts) EXPECT_EQ(std::strchr(t, '%'), nullptr);
    EXPECT_NE(std::strstr(closing_texts[2], "Thornveil"), nullptr);
}

TEST_F(sequences, AKeyPendingAtTheStartSkipsTheIntroductionAndStaysForTheGame) {
    write_all_clips();
    start();
    host_headless_set_script_text("key a\n");
    ASSERT_EQ(key_pending(), 1);
    play_intro();
    EXPECT_TRUE(take_trace().empty());
    EXPECT_EQ(get_key(), 'a');
}

// The whole introduction on short clips: the loop sound at volume 0, the
// seven scripts with their songs, the credits with song 46 and the three
// title cards with their voices; nothing is left pending.
TEST_F(sequences, TheIntroductionPlaysItsScriptsTheCreditsAndTheTitleCards) {
    write_all_clips();
    start();
    play_intro();
    std::vector<trace_row> all = take_trace();
    EXPECT_EQ(clips_seen(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ids(all, "song"), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 46}));
    EXPECT_EQ(ids(all, "voice"), (std::vector<int>{1194, 1195, 1196}));
    std::vector<trace_row> sounds = rows(all, "sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0].id, 2500);
    EXPECT_EQ(sounds[0].value, 0) << "looping";
    std::vector<trace_row> volumes = rows(all, "volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes[0].id, 2500);
    EXPECT_EQ(volumes[0].value, 0);
    // The voices come after the credits' song, in the order of the cards.
    auto song46 = std::find_if(all.begin(), all.end(), [](const trace_row& r) { return r.what == "song" && r.id == 46; });
    auto voice = std::find_if(all.begin(), all.end(), [](const trace_row& r) { return r.what == "voice"; });
    EXPECT_LT(song46, voice);
    EXPECT_EQ(key_pending(), 0);
    EXPECT_EQ(pixel(5, 5), 0) << "the last card fades out to a cleared screen";
}

// Without a voice to hear, each card stays for its own time; a card that
// ends faded in stays on the screen under the next.
struct card_case {
    const char* name;
    const char* ini;
};
void PrintTo(const card_case& c, std::ostream* os) { *os << c.name; }
struct silent_cards : sequence_fixture, ::testing::WithParamInterface<card_case> {};

TEST_P(silent_cards, EachCardStaysForItsTime) {
    start(GetParam().ini);
    struct card {
        int picture, voice, ms, fade, colour_after;
    };
    const card cards[] = {
        {10241, 1194, 21000, 1, picture_colour(10241)},
        {10242, 1195, 20000, 0, picture_colour(10242)},
        {10243, 1196, 21000, -1, 0},
    };
    for (const card& c : cards) {
        SCOPED_TRACE(c.picture);
        uint32_t t0 = get_time();
        show_title_card(c.picture, c.voice, c.ms, c.fade);
        int took = int(get_time() - t0);
        // A fade is 17 retraces, about 450 ms.
        EXPECT_GE(took, c.ms);
        EXPECT_LE(took, c.ms + (c.fade != 0 ? 600 : 100));
        EXPECT_EQ(pixel(5, 5), c.colour_after);
    }
    EXPECT_TRUE(ids(take_trace(), "voice").empty());
}

INSTANTIATE_TEST_SUITE_P(Quiet, silent_cards,
                         ::testing::Values(card_case{"sound_off", "SOUND QUIET\r\n"},
                                           card_case{"voices_off", "VOICE QUIET\r\n"}),
                         [](const ::testing::TestParamInfo<card_case>& info) { return std::string(info.param.name); });

TEST_F(sequences, EscDuringATitleCardSkipsTheRestAndAnotherKeyOnlyThatCard) {
    start("VOICE QUIET\r\n");
    auto cards = [] {
        uint32_t t0 = get_time();
        show_title_card(10241, 1194, 21000, 1);
        int after_first = pixel(5, 5);
        show_title_card(10242, 1195, 20000, 0);
        int after_second = pixel(5, 5);
        show_title_card(10243, 1196, 21000, -1);
        return std::tuple<int, int, uint32_t>{after_first, after_second, get_time() - t0};
    };
    host_headless_set_script_text("wait 5000\nkey Esc\n");
    auto [first, second, took] = cards();
    EXPECT_EQ(first, 0) << "the card fades out: input is pending";
    EXPECT_EQ(second, 0) << "the second card is not drawn";
    EXPECT_LT(took, 6500u);
    EXPECT_EQ(get_key(), KEY_ESC) << "Esc stays pending for the rest of the introduction";

    host_headless_set_script_text("wait 5000\nkey x\n");
    std::tie(first, second, took) = cards();
    EXPECT_EQ(first, picture_colour(10241)) << "the key was read: the card stays";
    EXPECT_EQ(second, picture_colour(10242));
    EXPECT_GT(took, 46000u);
    EXPECT_EQ(key_pending(), 0);
}

TEST_F(sequences, ACreditsPageIsMeasuredAndPlacedBesideItsPicture) {
    start();
    select_font(13);
    const char* long_line = "Role: a very long list of names that runs far beyond the middle";
    const credit_record page[] = {
        {CREDIT_PICTURE_LEFT, 18176, nullptr}, {CREDIT_HEADING, 0, "AB"}, {CREDIT_LINE, 0, "CD: EF"},
        {CREDIT_LINE, 0, "GHIJ"},              {CREDIT_PICTURE_RIGHT, 18177, nullptr},
    };
    auto width = [](const char* t) { return text_width(t); };
    credit_page p = layout_credit_page(page, 5, 0, 200, 300);
    EXPECT_EQ(p.lines, 4) << "a heading counts 2 lines";
    EXPECT_EQ(p.widest, std::max({width("AB"), width("CD: EF") + 36, width("GHIJ") + 16}));
    EXPECT_EQ(p.top, (479 - 4 * line_height) / 2);
    EXPECT_EQ(p.picture_y, (479 - 300) / 2);
    const credit_record wide[] = {{CREDIT_PICTURE_RIGHT, 18176, nullptr}, {CREDIT_LINE, 0, long_line}};
    EXPECT_EQ(layout_credit_page(wide, 2, 0, 10, 10).widest, 320) << "at most half the screen";

    struct edge_case {
        int16_t kind;
        int picture_width;
        int picture_x, column_x;   // -1 column: edge - widest, computed below
    };
    const int mid = 319, em = em_width;
    const edge_case cases[] = {
        {CREDIT_PICTURE_LEFT, 200, mid - 200, mid + em},
        {CREDIT_PICTURE_LEFT, 400, 0, 400 + em},   // wider than the middle: the edge moves right
        {CREDIT_PICTURE_RIGHT, 200, mid + em, -1},
        {CREDIT_PICTURE_RIGHT, mid - em, mid + em, -1},
        {CREDIT_PICTURE_RIGHT, mid - em + 1, 639 - (mid - em + 1), -1},   // wider than mid - em: kept on the screen
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.picture_width);
        credit_record t[] = {{c.kind, 18176, nullptr}, {CREDIT_LINE, 0, "CD: EF"}};
        credit_page q = layout_credit_page(t, 2, 0, c.picture_width, 100);
        EXPECT_EQ(q.picture_x, c.picture_x);
        int edge = c.kind == CREDIT_PICTURE_LEFT ? 0 : q.picture_x - em;
        EXPECT_EQ(q.column_x, c.column_x >= 0 ? c.column_x : edge - q.widest);
    }
}

// Mode 0 (the introduction) plays song 46 and fades each line in steps of 2;
// mode 1 plays song 2 in steps of 1.  Colour 255 goes back to black after
// the page's fade in and after each line.
TEST_F(sequences, TheModesPlayTheirSongAndFadeEachLineAtTheirPace) {
    start();
    const credit_record page[] = {{CREDIT_PICTURE_LEFT, 18176, nullptr}, {CREDIT_HEADING, 0, "AB"},
                                  {CREDIT_LINE, 0, "CD: EF"}};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        take_trace();
        roll_credits(page, 3, mode);
        std::vector<trace_row> all = take_trace();
        EXPECT_EQ(credits_mode, mode);
        EXPECT_EQ(ids(all, "song"), std::vector<int>{mode == 0 ? 46 : 2});
        std::vector<int> line;
        for (int level = 0; level < 64; level += mode == 0 ? 2 : 1) line.push_back(level);
        line.push_back(0);
        std::vector<int> expect = {0};
        for (int i = 0; i < 2; ++i) expect.insert(expect.end(), line.begin(), line.end());
        EXPECT_EQ(colour_255(all), expect);
    }
}

TEST_F(sequences, AClickEndsTheCreditsRoll) {
    start();
    host_headless_set_script_text("wait 3000\npress 10 10\n");
    uint32_t t0 = get_time();
    play_credits(1);
    EXPECT_LT(get_time() - t0, 5000u) << "twelve pages take minutes";
    EXPECT_EQ(pixel(320, 240), 0);
}

TEST_F(sequences, AMissingCreditsFileEndsTheProgramAndAMissingPictureTheRoll) {
    start();
    const credit_record good[] = {{CREDIT_PICTURE_LEFT, 20842, nullptr}, {CREDIT_HEADING, 0, "AB"}};
    const credit_record bad[] = {{CREDIT_PICTURE_LEFT, 20842, nullptr}, {CREDIT_HEADING, 0, "AB"},
                                 {CREDIT_PICTURE_RIGHT, 0x51FF, nullptr}, {CREDIT_HEADING, 0, "CD"}};
    // The page picture absent from its file (past the last picture the
    // stand-in file holds): the roll ends at once, without the closing
    // 2000 + 3000 ms.
    uint32_t t0 = get_time();
    roll_credits(good, 2, 1);
    uint32_t whole = get_time() - t0;
    t0 = get_time();
    roll_credits(bad, 4, 1);
    uint32_t cut = get_time() - t0;
    EXPECT_LT(cut + 2500, whole + 2000) << "the bad page's own 2000 ms wait comes, the closing waits do not";

    std::filesystem::remove(dir.file("PIC/TVEIL071.PIC"));
    const credit_record page71[] = {{CREDIT_PICTURE_LEFT, 18176, nullptr}, {CREDIT_HEADING, 0, "AB"}};
    EXPECT_EQ(run_to_exit([&] { roll_credits(page71, 2, 1); }), 19);
    EXPECT_TRUE(platform.out.ends_with("ERROR: Unable to find the credit pictures.  Verify that the CD-ROM\n"
                                       "       is in the drive (shiney side down).  You might also check the\n"
                                       "       PICDATA path in the CORVAN.INI file.\n"));
}

TEST_F(sequences, AMissingTitlePictureFileEndsTheProgram) {
    start();
    std::filesystem::remove(dir.file("PIC/TVEIL040.PIC"));
    EXPECT_EQ(run_to_exit([] { show_title_card(10241, 1194, 21000, 1); }), 19);
    EXPECT_TRUE(platform.out.ends_with("ERROR: Unable to initialize the game introduction.  Verify that the CD-ROM\n"
                                       "       is in the drive (shiney side down).  You might also check the\n"
                                       "       PICDATA path in the CORVAN.INI file.\n"));
}

// The departure scene: the ship's hum rises by the table, the first
// script's song goes on after the scene, every sound stops, and the clip
// player is free again.
TEST_F(sequences, TheDepartureSceneLeavesItsMusicPlaying) {
    write_clip(108, 10, 3);
    write_clip(107, 10, 230);
    start();
    play_departure_scene();
    std::vector<trace_row> all = take_trace();
    EXPECT_EQ(ids(all, "song"), std::vector<int>{36});
    std::vector<int> hum;
    for (const trace_row& r : rows(all, "volume"))
        if (r.id == 2500) hum.push_back(r.value);
    EXPECT_EQ(hum, (std::vector<int>{12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
    int last_frame = 0;
    for (const trace_row& r : all) last_frame = std::max(last_frame, r.frame);
    EXPECT_EQ(last_frame, 200) << "the second script ends at frame 200";
    EXPECT_EQ(music_playing(36), 1);
    EXPECT_EQ(sound_playing(-1), 0);
    EXPECT_TRUE(ids(all, "song-halt").empty());
    uint8_t *frame = nullptr, *palette = nullptr;
    EXPECT_EQ(init_clip_player(&frame, &palette), 1) << "the player was released";
}

// The end sequence in its order: clips 9 to 12, song 46 with the three
// closing texts and their voices, the credits with song 2, then clip 13.
TEST_F(sequences, TheEndSequencePlaysInItsOrder) {
    write_all_clips();
    start();
    play_endgame();
    std::vector<trace_row> all = take_trace();
    EXPECT_EQ(clips_seen(all), (std::vector<int>{9, 10, 11, 12, 13}));
    EXPECT_EQ(ids(all, "song"), (std::vector<int>{46, 2}));
    EXPECT_EQ(ids(all, "voice"), (std::vector<int>{1197, 1198, 1199}));
    auto at = [&](const std::string& what, int id) {
        return std::find_if(all.begin(), all.end(), [&](const trace_row& r) { return r.what == what && r.id == id; });
    };
    auto first_frame_of = [&](int clip) {
        return std::find_if(all.begin(), all.end(), [&](const trace_row& r) { return r.frame > 0 && (r.frame - 1) / 10 == clip; });
    };
    EXPECT_LT(first_frame_of(12), at("song", 46));
    EXPECT_LT(at("song", 46), at("voice", 1197));
    EXPECT_LT(at("voice", 1199), at("song", 2));
    EXPECT_LT(at("song", 2), first_frame_of(13));
}

// Without voices each closing text stays 30 seconds between its fades.
TEST_F(sequences, SilentClosingTextsStayThirtySeconds) {
    write_all_clips();
    start("VOICE QUIET\r\n");
    play_endgame();
    std::vector<trace_row> all = take_trace();
    // The closing texts' fades of colour 255 come before the credits' song.
    auto credits = std::find_if(all.begin(), all.end(), [](const trace_row& r) { return r.what == "song" && r.id == 2; });
    std::vector<trace_row> fades;
    for (auto it = all.begin(); it != credits; ++it)
        if (it->what == "dac" && it->id == 255) fades.push_back(*it);
    ASSERT_EQ(fades.size(), 1u + 3u * 128u);   // black at the start, then in and out for each text
    for (int i = 0; i < 3; ++i) {
        const trace_row& in_end = fades[size_t(1 + 128 * i + 63)];
        const trace_row& out_start = fades[size_t(1 + 128 * i + 64)];
        EXPECT_EQ(in_end.dac[255 * 3], 63);
        EXPECT_NEAR(int(out_start.time - in_end.time), 30000, 50) << i;
    }
}
