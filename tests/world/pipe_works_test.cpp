// The pipe works area over small scenes of the game's own objects: the rows'
// texts, points, moves and flags, the guard's window counted in turns, the
// fill, pipe and passage scenes, the vault scene's silent presence, the
// exits and the names.
#include <gtest/gtest.h>

#include "engine/command_state.h"
#include "engine/mainloop.h"
#include "engine/screen.h"
#include "system/input/events.h"
#include "engine/conversation.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/sound/voice.h"
#include "system/input/region.h"
#include "world/pipe_works.h"
#include "world_harness.h"

namespace {

constexpr int TAKE = 1, PUT = 2, LOOK_AT = 3, OPEN = 4, CLOSE = 5, GIVE = 10, FIX_WITH = 19, TURN = 29,
              HEAT = 32, COLD = 33, SHROUD = 36, GO = 17;
constexpr int PLAYER = 1;

class pipe_works : public world_harness {
protected:
    pipe_works() {
        install(pipe_works_area);
        // What a new game does: every room's ambience stopped, so the next
        // message 22 starts it afresh.
        for (int room : {3, 4, 11, 25, 35, 43, 44, 58}) call_handler(room, MSG_STOP_AMBIENCE);
        pw_character = {};
        pw_water = {};
    }
    // The lines a command printed, as the transcript shows them.
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

bool held(int obj) { return obj_in(obj, PLAYER); }

}  // namespace

TEST_F(pipe_works, ExitQueriesAreSilentAndTheWayNorthIsOfferedWhileTheGuardIsUp) {
    EXPECT_TRUE(noisy_exit_queries(pipe_works_area).empty());
    EXPECT_EQ(call_exit_function(0, EXIT_QUERY), 0);
    EXPECT_EQ(call_exit_function(1, EXIT_QUERY), 66);
    pw_passage_open = 1;
    EXPECT_EQ(call_exit_function(0, EXIT_QUERY), 58);
    EXPECT_EQ(call_exit_function(0, EXIT_GO), 58);

    struct row {
        uint8_t departed, down;
        const char* text;
        int room;
    };
    for (const row& r : {row{0, 0, "[0C:018F]", 35}, row{1, 1, "[0C:018D]", 35}, row{0, 1, "[0C:018E]", 66}}) {
        player_in(35);
        realm_one_departed = r.departed;
        guard_down = r.down;
        EXPECT_TRUE(has(run(GO, DIR_N), r.text)) << r.text;
        EXPECT_EQ(current_room, r.room) << r.text;
    }
}

TEST_F(pipe_works, TheGuardsNameAndThePipesNameFollowTheState) {
    EXPECT_STREQ(get_text(obj_name(36)), "sleeping dwarf");
    EXPECT_STREQ(get_text(obj_name(30)), "broken pipe");
    schedule_event(1, 30);
    pipe_fixed = 1;
    EXPECT_STREQ(get_text(obj_name(36)), "frantic dwarf");
    EXPECT_STREQ(get_text(obj_name(30)), "fixed pipe");
    EXPECT_TRUE(call_name_function(36, MSG_SHORT_NAME).is_null());
}

// Heating 41 queues event 1 with 30 turns: the heating counts as the first
// turn, so the guard is down through the 30 commands after it and up again
// from the 31st.
class guard_window : public pipe_works, public ::testing::WithParamInterface<int> {};

TEST_P(guard_window, TheWayNorthStaysOpenForThirtyCommandsAfterTheHeating) {
    const int commands_between = GetParam();
    player_in(35);
    keys("x");   // the heating's text box
    EXPECT_TRUE(has(run(HEAT, 41), "[0C:0178]"));
    EXPECT_EQ(guard_down, 1);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(once_flag(1), 1);
    EXPECT_EQ(obj_verbs(42)[0], 20);   // 42 can be listened to
    for (int i = 0; i < commands_between; ++i) run(LOOK_AT, 40);
    const std::string text = run(GO, DIR_N);
    if (commands_between < 30) {
        EXPECT_TRUE(has(text, "[0C:018E]"));
        EXPECT_EQ(current_room, 66);
    } else {
        EXPECT_TRUE(has(text, "[0C:018F]")) << text;
        EXPECT_EQ(current_room, 35);
        EXPECT_EQ(guard_down, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(commands, guard_window, ::testing::Values(0, 29, 30));

TEST_F(pipe_works, TheGuardsEndIsToldInHisRoomAndInTheVaultAndHeatingAgainOnlyRenews) {
    player_in(35);
    keys("x");
    run(HEAT, 41);
    for (int i = 0; i < 5; ++i) run(LOOK_AT, 40);
    // Heat again while he is down: event 1 back to 30 turns, no more points.
    EXPECT_EQ(run(HEAT, 41), "[0C:017A]");
    EXPECT_EQ(event_turns_left(1), 29);
    EXPECT_EQ(score, 10);
    // Cold while down ends it at once.
    EXPECT_EQ(run(COLD, 41), "[0C:017B]");
    EXPECT_FALSE(event_scheduled(1));
    EXPECT_EQ(guard_down, 0);
    EXPECT_EQ(run(COLD, 41), "[0C:017D]");

    // The event's own texts, by room.
    struct row {
        int room;
        uint8_t captured;
        const char* text;
    };
    for (const row& r : {row{35, 0, "[0C:0190]"}, row{66, 0, "[0C:0192]"}, row{66, 1, ""}, row{44, 0, ""}}) {
        player_in(r.room);
        captured_ship = r.captured;
        guard_down = 1;
        obj_add_verb(42, 20);
        out();
        EXPECT_EQ(fire_event(1), 1);
        print_char(11);
        EXPECT_EQ(out(), r.text) << r.room;
        EXPECT_EQ(guard_down, 0);
        EXPECT_EQ(obj_verbs(42)[0], 0);
    }
}

TEST_F(pipe_works, PouringFillsTheVesselToThreeAndPuttingItBackEmptiesIt) {
    player_in(44);
    run(TAKE, 54);
    ASSERT_TRUE(held(54));
    EXPECT_EQ(run(TAKE, 50), "[0C:0033]");   // Take on 50 takes 51
    ASSERT_TRUE(held(51));
    EXPECT_EQ(obj_icon(51), 267);
    struct pour {
        const char* text;
        int icon, level;
    };
    for (const pour& p : {pour{"[0C:0051][0C:0052]", 268, 1}, pour{"[0C:0051][0C:0053]", 269, 2},
                          pour{"[0C:0051][0C:0054]", 270, 3}, pour{"[0C:0051][0C:0055]", 270, 3}}) {
        EXPECT_EQ(run(PUT, 54, 51), p.text);
        EXPECT_EQ(obj_icon(51), p.icon);
        EXPECT_EQ(pw_fill_level, p.level);
    }
    EXPECT_EQ(run(PUT, 51, 53), "[0C:003F][0C:0040]");
    EXPECT_EQ(pw_fill_level, 0);
    EXPECT_EQ(obj_icon(51), 267);
    EXPECT_TRUE(obj_in_slot(51, 53, 1));

    // Taking 50 while 29 is held: refused before anything else.
    place(29, PLAYER);
    EXPECT_EQ(run(TAKE, 50), "[0C:002C]");
    to_nowhere(29);
    // Frozen, the jug stays.
    pw_frozen = 1;
    EXPECT_EQ(run(TAKE, 50), "[0C:002D]");
    // A fill level from a saved game outside 0..3 reads as the nearest level.
    pw_frozen = 0;
    run(TAKE, 51);
    pw_fill_level = 77;
    EXPECT_EQ(run(PUT, 54, 51), "[0C:0051][0C:0055]");
    EXPECT_EQ(pw_fill_level, 3);
    pw_fill_level = -4;
    EXPECT_EQ(run(PUT, 54, 51), "[0C:0051][0C:0052]");
    EXPECT_EQ(pw_fill_level, 1);
}

TEST_F(pipe_works, ThreeFullVesselsFreeTheNoteAndEveryGiftEmptiesTheVessel) {
    player_in(11);
    place(51, PLAYER);
    pw_fill_level = 1;
    EXPECT_EQ(run(GIVE, 51, 17), "[0C:00E5]");
    EXPECT_EQ(obj_loc(51), 0);
    EXPECT_EQ(pw_fill_level, 0);
    EXPECT_TRUE(obj_flag(15, OF_ATTACHED));
    place(51, PLAYER);
    pw_fill_level = 3;
    keys("xx");
    EXPECT_EQ(run(GIVE, 51, 17), "[0C:00E7]");
    EXPECT_TRUE(obj_in(15, 11));
    EXPECT_FALSE(obj_flag(15, OF_ATTACHED));
    EXPECT_TRUE(obj_flag(15, OF_PORTABLE));
    EXPECT_EQ(conv_flag(0x800F, 2), 0);
    EXPECT_EQ(conv_flag(0x800F, 4), 0);
    // The note now taken, then handed to 27 once the valve is open.
    EXPECT_EQ(run(TAKE, 15), "[0C:00E1]");
    EXPECT_EQ(obj_default_verb(15), 14);
    player_in(25);
    EXPECT_EQ(run(GIVE, 15, 27), "[0C:00DF]");
    old_dwarf_happy = 1;
    pw_reward_given = 1;
    EXPECT_EQ(run(GIVE, 15, 27), "[0C:0120]");   // 27 answers the gift first
    EXPECT_EQ(run(61, 15, 27), "[0C:00E0]");     // Show to
}

TEST_F(pipe_works, TheTradeOfTheBucketForTheFirstSection) {
    player_in(11);
    place(24, PLAYER);
    keys("xx");   // the voice line, then the text box
    EXPECT_TRUE(has(run(GIVE, 24, 17), "[0C:0114]"));
    EXPECT_EQ(ended, ENDED_NORMALLY) << end_code;
    EXPECT_EQ(score, 5);
    EXPECT_TRUE(held(13));
    EXPECT_TRUE(obj_in_slot(14, 24, 1));
    EXPECT_TRUE(obj_in(24, 12));
    EXPECT_EQ(run(TAKE, 24), "[0C:0113]");
}

TEST_F(pipe_works, ThePipePuzzleTakesTheFiveSectionsHeldByThePlayer) {
    player_in(25);
    for (int s : {55, 28, 34, 13, 86}) place(s, PLAYER);
    // A section inside something else is not held.
    place(22, PLAYER);
    place(34, 22, 1);
    EXPECT_EQ(run(FIX_WITH, 30, 34), "[0C:0130]");
    EXPECT_TRUE(screens.calls.empty());
    place(34, PLAYER);
    EXPECT_EQ(run(FIX_WITH, 30, 23), "[0C:010C]");   // 23 is no section: it goes into the pipe
    EXPECT_EQ(run(FIX_WITH, 30, 22), "[0C:0131]");

    screens.pipe = 0;
    EXPECT_EQ(run(FIX_WITH, 30, 55), "[0C:0135]");
    to_nowhere(13);
    EXPECT_EQ(run(FIX_WITH, 30, 55), "[0C:0136]");
    EXPECT_EQ(pipe_fixed, 0);
    place(13, PLAYER);

    screens.pipe = 1;
    EXPECT_TRUE(has(run(FIX_WITH, 30, 55), "[0C:0134]"));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"pipe", "pipe", "pipe"}));
    EXPECT_EQ(pipe_fixed, 1);
    EXPECT_EQ(score, 20);
    for (int s : {55, 28, 34, 13, 86}) EXPECT_EQ(obj_loc(s), 0) << s;
    EXPECT_EQ(obj_verbs(30)[0], 0);   // Fix with is gone

    // 23 into the mended pipe, then the valve: the water flows once.
    place(23, PLAYER);
    EXPECT_TRUE(has(run(PUT, 23, 30), "[0C:010B]"));
    EXPECT_EQ(score, 30);
    EXPECT_TRUE(obj_in(23, 86));
    EXPECT_EQ(run(TAKE, 23), "[0C:0107]");
    keys("x");
    EXPECT_EQ(run(TURN, 32), "[0C:0142]");
    EXPECT_EQ(old_dwarf_happy, 1);
    // Turning the open valve performs Close, which closes nothing.
    EXPECT_EQ(run(TURN, 32), "[0C:013E]");
    EXPECT_EQ(old_dwarf_happy, 1);
}

TEST_F(pipe_works, TurningTheValveOfTheBrokenPipeShowsTheWaterAndWaitsForNoFrameThatCannotCome) {
    player_in(25);
    redraw_screen(EV_REDRAW);
    EXPECT_EQ(run(TURN, 32), "[0C:0140]");
    EXPECT_EQ(old_dwarf_happy, 0);
    view_mode = 1;   // in automap view nothing is waited for
    EXPECT_EQ(run(TURN, 32), "[0C:0140]");
    view_mode = 0;
}

TEST_F(pipe_works, ThePassageSceneOpensTheWayEast) {
    player_in(4);
    place(29, PLAYER);
    EXPECT_EQ(run(OPEN, 8), "[0C:00A1]");
    EXPECT_EQ(run(PUT, 29, 8), "[0C:00AC]");   // closed: nothing changes
    EXPECT_TRUE(held(29));
    captured_ship = 1;
    EXPECT_EQ(run(OPEN, 8), "[0C:00A3]");
    EXPECT_TRUE(obj_flag(8, OF_OPEN));
    EXPECT_EQ(obj_default_verb(8), CLOSE);
    keys("xx");
    EXPECT_TRUE(has(run(PUT, 29, 8), "[0C:00AB]"));
    EXPECT_EQ(pw_passage_open, 1);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(obj_loc(29), 0);
    EXPECT_EQ(obj_loc(5), 0);
    EXPECT_FALSE(obj_flag(8, OF_OPEN));
    EXPECT_EQ(obj_default_verb(8), OPEN);
    run(GO, DIR_E);
    EXPECT_EQ(current_room, 58);
}

TEST_F(pipe_works, TheShroudedAmuletStartsTheVaultSceneInTheSleepersRoom) {
    player_in(44);
    place(56, 44);
    EXPECT_EQ(run(TAKE, 56), "[0C:0068]");
    EXPECT_TRUE(obj_in(55, 44));
    player_in(11);
    keys("x");
    EXPECT_EQ(run(PUT, 56, 22), "[0C:0066]");   // 23 still in 22
    run(TAKE, 23);
    EXPECT_TRUE(has(run(PUT, 56, 22), "[0C:0067]"));
    EXPECT_TRUE(held(57));
    EXPECT_EQ(score, 5);

    EXPECT_TRUE(has(run(SHROUD, 57), "[0C:0071]"));
    EXPECT_EQ(obj_icon(57), 273);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(run(SHROUD, 57), "[0C:0070]");

    player_in(87);
    set_obj_flag(87, OF_LIGHT);   // the gem vault's rooms are its own
    update_light(0);
    place(88, 87);
    keys("xx");   // the second's wait, then the text box
    const std::string scene = run(PUT, 57, 88);
    EXPECT_TRUE(has(scene, "[0C:0078]")) << scene;
    EXPECT_EQ(gv_vault_scene_done, 1);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"scene 3"}));
    EXPECT_EQ(screens.scene_files, (std::vector<std::string>{"GLOWFIN.FLI", "DECKRUN.FLI", "DECKRUN.FLI"}));
    EXPECT_EQ(current_room, 66);
    EXPECT_TRUE(obj_in(PLAYER, 66));
    EXPECT_EQ(obj_loc(57), 0);
    EXPECT_EQ(obj_loc(88), 0);
    EXPECT_EQ(obj_icon(57), 272);
    EXPECT_EQ(score, 25);
    EXPECT_TRUE(event_scheduled(3));
}

TEST_F(pipe_works, TheRowsOfTheLandingRooms) {
    struct row {
        int room, verb, first, second;
        const char* text;
    };
    const row rows[] = {
        {44, LOOK_AT, 49, 0, "[0C:0029]"},  {44, LOOK_AT, 45, 0, "[0C:0008]"}, {44, HEAT, 46, 0, "[0C:000B]"},
        {44, COLD, 46, 0, "[0C:000C]"},     {44, LOOK_AT, 47, 0, "[0C:0017]"}, {44, 22, 48, 0, "[0C:001B]"},
        {4, LOOK_AT, 10, 0, "[0C:00BF]"},   {43, LOOK_AT, 10, 0, "[0C:00C0]"}, {3, LOOK_AT, 10, 0, ""},
        {4, 23, 5, 0, "[0C:00AE]"},         {4, HEAT, 6, 0, "[0C:00B5]"},      {4, LOOK_AT, 8, 0, "[0C:00A0]"},
        {58, LOOK_AT, 59, 0, "[0C:0084]"},  {58, LOOK_AT, 62, 0, "[0C:0093]"}, {35, LOOK_AT, 36, 0, "[0C:015E]"},
        {35, LOOK_AT, 38, 0, "[0C:016D]"},  {35, 50, 36, 0, "[0C:015D]"},      {25, LOOK_AT, 30, 0, "[0C:0137]"},
        {11, LOOK_AT, 13, 0, "[0C:00CB]"},  {11, LOOK_AT, 14, 0, "[0C:00D3]"}, {3, LOOK_AT, 19, 0, "[0C:00F3]"},
        {44, 18, 56, 0, "[0C:006B]"},       {44, LOOK_AT, 56, 0, "[0C:006A]"}, {25, HEAT, 29, 0, "[0C:00A8]"},
    };
    EXPECT_EQ(obj_loc(29), 25);   // where it starts: by 27, not yet his to give
    for (const row& r : rows) {
        player_in(r.room);
        const int turns = turn_count;
        EXPECT_EQ(run(r.verb, r.first, r.second), r.text) << r.room << " " << r.verb << " " << r.first;
        EXPECT_EQ(turn_count, turns + 1);
    }
    // In room 60's holder: the looks one higher.
    player_in(58);
    place(60, 59);
    EXPECT_EQ(run(LOOK_AT, 62), "[0C:0094]");
}

// ---- the rooms' animations -------------------------------------------------------------------------

TEST_F(pipe_works, TheCharacterOfRoom11MovesHisRegionWithHisAnimation) {
    player_in(11);
    redraw_screen(EV_REDRAW);
    ASSERT_GE(pw_character.slot, 0);
    EXPECT_EQ(anim_count, 2);   // the character and the room's own loop
    const anim_callback callback = anim_callbacks[pw_character.slot];
    ASSERT_NE(callback, nullptr);
    auto region_6 = [] {
        const region* r = get_region(1, 6);
        return r ? std::vector<int>{r->x1 - 102, r->y1 - 9, r->x2 - 102, r->y2 - 9} : std::vector<int>{};
    };
    const std::vector<int> rect0{166, 120, 217, 144}, rect1{152, 136, 217, 151};
    EXPECT_EQ(region_6(), rect0);
    EXPECT_EQ(get_region(1, 6)->id, 17);

    // Kind 9: the region moves on frames 0, 6 and 76 (and its frames 30 to 70 sound).
    pw_character.kind = 9;
    pw_character.last_frame = 77;
    pw_character.region_step = 0;
    pw_character.next_region_frame = 0;
    callback(0);
    EXPECT_EQ(pw_character.next_region_frame, 6);
    callback(6);
    EXPECT_EQ(region_6(), rect1);
    EXPECT_EQ(pw_character.next_region_frame, 76);
    callback(30);
    callback(70);
    EXPECT_EQ(region_6(), rect1);
    callback(76);
    EXPECT_EQ(region_6(), rect0);
    // The last frame: another animation takes the character's place.
    callback(77);
    EXPECT_GE(pw_character.slot, 0);
    EXPECT_EQ(anim_count, 2);
    EXPECT_EQ(pw_character.region_step, 0);
}

TEST_F(pipe_works, Room4ShowsTwoRowsOfItsTableOnlyWhileTheVaultIsIdle) {
    player_in(4);
    redraw_screen(EV_REDRAW);
    EXPECT_EQ(anim_count, 3);   // its loop and two rows
    call_handler(4, MSG_STOP_AMBIENCE);
    EXPECT_EQ(anim_count, 0);
    gv_vault_scene_done = 1;
    redraw_screen(EV_REDRAW);
    EXPECT_EQ(anim_count, 1);
}

TEST_F(pipe_works, TheWaterWaitsForTheDripAndTheGushAndAtMostTenSecondsForAFrameThatNeverComes) {
    player_in(25);
    redraw_screen(EV_REDRAW);
    ASSERT_GE(pw_water.drip_slot, 0);
    EXPECT_EQ(anim_count, 3);
    EXPECT_EQ(run(TURN, 32), "[0C:0140]");
    EXPECT_EQ(pw_water.gush_slot, -1);    // the gush ran to its end
    EXPECT_EQ(pw_water.gush_ended, 1);
    EXPECT_GE(pw_water.drip_slot, 0);     // and the drip started again

    // A drip whose last frame cannot come (its callback gone): the scene goes
    // on after ten seconds of the clock.
    anim_callbacks[pw_water.drip_slot] = nullptr;
    pw_water.drip_ended = 0;
    const uint32_t start = get_time();
    run(TURN, 32);
    const uint32_t waited = get_time() - start;
    EXPECT_GE(waited, PW_FRAME_WAIT_MS);
    EXPECT_LT(waited, PW_FRAME_WAIT_MS + 8000);
}

TEST_F(pipe_works, TheGuardsRoomStartsHisAnimationByTheEventAndGoToLeadsNorth) {
    player_in(35);
    call_handler(35, MSG_ARRIVE);
    EXPECT_EQ(obj_default_verb(38), 11);
    EXPECT_EQ(obj_verbs(38)[0], 11);
    redraw_screen(EV_REDRAW);
    EXPECT_EQ(anim_count, 1);
    EXPECT_EQ(anim_frame_count[0], 4);   // asleep
    guard_down = 1;
    EXPECT_TRUE(has(run(11, 38), "[0C:018E]"));
    EXPECT_EQ(current_room, 66);
    EXPECT_EQ(obj_verbs(38)[0], 0);   // leaving took Go to away
}

// ---- rows of the objects --------------------------------------------------------------------------

TEST_F(pipe_works, TheFlaskThrownAtTheCreatureKillsItOnlyWhenRoused) {
    for (uint8_t roused : {0, 1}) {
        player_in(44);
        place(54, PLAYER);
        place(228, 44);
        creature_roused = roused;
        creature_dead = 0;
        const int before = score;
        keys("xxx");
        const std::string text = run(2, 54, 228);   // Put becomes Throw at
        EXPECT_TRUE(has(text, "[0C:004C]")) << text;
        EXPECT_TRUE(has(text, roused ? "[0C:004D]" : "[0C:004E]")) << text;
        EXPECT_EQ(creature_dead, roused);
        EXPECT_EQ(score, before + 10);
        EXPECT_EQ(obj_loc(54), 0);
        EXPECT_TRUE(obj_flag(228, OF_SCRIPT));
    }
}

TEST_F(pipe_works, TheAmuletsAnswersByWhereItIsPut) {
    player_in(44);
    place(57, PLAYER);
    struct row {
        int second;
        bool shrouded;
        const char* text;
    };
    for (const row& r : {row{114, false, "[0C:0073]"}, row{114, true, "[0C:0074]"}, row{477, false, "[0C:0075]"},
                         row{477, true, "[0C:0076]"}, row{88, false, "[0C:0077]"}, row{36, false, "[0C:0065]"},
                         row{22, false, "[0C:0066]"}}) {
        place(r.second == 22 || r.second == 36 ? r.second : r.second, 44);
        if (r.shrouded) set_obj_flag(57, OF_SCRIPT);
        else clear_obj_flag(57, OF_SCRIPT);
        keys("x");
        EXPECT_TRUE(has(run(PUT, 57, r.second), r.text)) << r.second;
        out();
    }
}

TEST_F(pipe_works, HeatAndColdOnTheTableFromTheVault) {
    player_in(66);
    set_obj_flag(66, OF_LIGHT);
    update_light(0);
    place(39, 66);
    struct row {
        uint8_t done, down;
        const char* text;
        uint8_t down_after;
    };
    for (const row& r : {row{1, 0, "[0C:0173]", 0}, row{0, 1, "[0C:0174]", 1}, row{0, 0, "[0C:0175]", 1}}) {
        gv_vault_scene_done = r.done;
        guard_down = r.down;
        cancel_event(1);
        keys("x");
        EXPECT_TRUE(has(run(HEAT, 39), r.text)) << r.text;
        EXPECT_EQ(guard_down, r.down_after) << r.text;
        EXPECT_EQ(event_scheduled(1), r.done ? 0 : 1) << r.text;
    }
    // Cold: on 41 while the vault's own event is not queued.
    schedule_event(3, 5);
    EXPECT_EQ(run(COLD, 39), "[0C:0172]");
    cancel_event(3);
    EXPECT_EQ(run(COLD, 39), "[0C:017C]");
    EXPECT_EQ(guard_down, 0);
}

TEST_F(pipe_works, TheStopperAndItsChest) {
    player_in(11);
    EXPECT_EQ(run(LOOK_AT, 22), "[0C:0105]");
    EXPECT_EQ(run(HEAT, 22), "[0C:00FF]");
    EXPECT_TRUE(held(23));
    EXPECT_EQ(run(HEAT, 22), "[0C:0100]");
    EXPECT_EQ(run(CLOSE, 22), "[0C:0109]");   // Close puts 23 back
    EXPECT_TRUE(obj_in_slot(23, 22, 1));
    place(15, PLAYER);
    EXPECT_EQ(run(PUT, 15, 22), "[0C:00F9]");
    EXPECT_EQ(run(OPEN, 22), "[0C:0108]");    // Open takes it
    EXPECT_EQ(run(PUT, 15, 22), "[0C:00FA]");
    player_in(4);
    place(23, PLAYER);
    EXPECT_EQ(run(PUT, 23, 8), "[0C:009C]");
}

// The passage scene shows five distinct rows of all sixteen while its boxes
// wait, the three rows that no random swap draws among them.
std::vector<int> scene_frame_counts;
void note_scene_anims() {
    if (!scene_frame_counts.empty()) return;
    for (int s = 0; s < anim_count; ++s) scene_frame_counts.push_back(anim_frame_count[s]);
}

TEST_F(pipe_works, ThePassageScenesRowsAreFiveOfAllSixteen) {
    captured_ship = 1;
    bool late_rows = false;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        player_in(4);
        place(5, 4);
        place(29, PLAYER);
        set_obj_flag(8, OF_OPEN);
        pw_passage_open = 0;
        rt_srand(seed);
        scene_frame_counts.clear();
        set_idle_hook(note_scene_anims);
        keys("xx");
        run(PUT, 29, 8);
        set_idle_hook(nullptr);
        EXPECT_EQ(pw_passage_open, 1);
        ASSERT_EQ(scene_frame_counts.size(), 5u) << seed;
        for (int frames : scene_frame_counts) late_rows = late_rows || frames == 74 || frames == 13;
    }
    EXPECT_TRUE(late_rows);   // rows 14 (74 frames) or 15 (13) came up
}
