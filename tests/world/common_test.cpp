// The area modules' common conventions, over a small area of the test's own
// written the way the areas are: bound by handler number, answering through
// the command road, with a room ambience of fixed and random animations,
// an exit function, a timed event and a death.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/input/region.h"
#include "tools/pic_writer.h"
#include "world/areas.h"
#include "world_harness.h"

namespace {

// Rooms 3 and 4 (the test uses room 4) with their own handler numbers (2 and 3) and exits (room 4
// goes east through exit function 0), object 5 (handler 4) in room 4.
constexpr int ROOM = 4, THING = 5, FAR_ROOM = 58;
constexpr int TAKE = 1, LOOK_AT = 3, EAT = 28, SMELL = 24, CAST_TRANSFER = 34;

// Animation pictures: a file of the test's own, pictures 0xC800 onwards.
constexpr int PICTURES = 0xC800;
int frame_calls = 0;
void count_frames(int) { ++frame_calls; }
constexpr fixed_anim room_anims[] = {{PICTURES, 2, 0, 0, count_frames}};
constexpr ambient_row room_rows[] = {
    {PICTURES + 2, 3, 2, 1},    // row 0 gives way whenever its last frame is drawn
    {PICTURES + 5, 3, 2, 1},
    {PICTURES + 8, 3, 2, 1},
    {PICTURES + 11, 3, -1, 1},  // row 3 is no part of the drawing
};
constexpr int16_t room_loops[] = {2500};
constexpr ambience_table room_ambience = {room_anims, room_rows, 2, 3, nullptr, nullptr, room_loops};
constexpr overlay room_pictures[] = {{THING, ROOM, 0x201}};
room_view view(room_ambience, room_pictures, {});

int turns_seen = 0;

int crossing(int) { return 0; }
int room(int message) {
    if (message == MSG_TURN) return ++turns_seen, 0;
    return view.message(message);
}
int thing(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(0xF00C0001);
    case TAKE:
        voice(1300);
        if (first_time(1)) points_lead(5);
        return answer(0xF00C0002);
    case EAT: die_with_message(0xF00C0003);
    case CAST_TRANSFER: return rune_transfer_offer(THING);
    default: return 0;
    }
}
// East of room 4: shown on the compass as room 58, but closed.
int east(int mode) {
    if (mode == EXIT_QUERY) return FAR_ROOM;
    print_text(0xF00C0004);
    return 0;
}
int timed_answer() { return answer(0xF00C0005); }

constexpr handler_binding handlers[] = {{2, crossing}, {3, room}, {4, thing}};
constexpr exit_binding exits[] = {{0, east}};
constexpr event_binding events[] = {{1, timed_answer}};
constexpr std::span<const overlay> overlay_lists[] = {room_pictures};
const area_module sample = {"sample", {}, handlers, exits, {}, events, overlay_lists, {}};

class area_conventions : public world_harness {
protected:
    area_conventions() {
        std::vector<pic_picture> pictures;
        for (int i = 0; i < 14; ++i) pictures.push_back(solid_picture(8, 8, uint8_t(40 + i)));
        EXPECT_TRUE(write_pic_file(dir.file("PIC/TVEIL200.PIC"), pictures));
        install(sample);
        player_in(ROOM);
        set_obj_flag(ROOM, OF_LIGHT);
        place(THING, ROOM);
        update_light(0);
        frame_calls = turns_seen = 0;
        view.stop();
    }
};

}  // namespace

TEST_F(area_conventions, AHandlerAnswersThroughTheCommandRoadWithItsTextsPointsAndVoice) {
    EXPECT_EQ(run(LOOK_AT, THING), "[0C:0001]");
    EXPECT_EQ(turn_count, 1);

    // Points once: the first take pays, with a blank before the score line.
    EXPECT_NE(run(TAKE, THING).find("[0C:0002]"), std::string::npos);
    EXPECT_EQ(score, 5);
    EXPECT_EQ(once_flag(1), 1);
    run(TAKE, THING);
    EXPECT_EQ(score, 5);
    EXPECT_EQ(turn_count, 3);
    EXPECT_EQ(turns_seen, 3);   // message 27 each turn

    // A verb the handler does not list passes to the default verbs.
    EXPECT_NE(run(SMELL, THING), "");
    EXPECT_EQ(turn_count, 4);

    // A timed event of the area fires through the world's event table.
    schedule_event(1, 0);
    EXPECT_NE(run(LOOK_AT, THING).find("[0C:0005]"), std::string::npos);
}

TEST_F(area_conventions, InstallingAddsToTheEngineTablesAndKeepsItsOwnHandlers) {
    EXPECT_NE(installed_handler(1), nullptr);    // the player's
    EXPECT_NE(installed_handler(81), nullptr);   // the way out of four rooms
    EXPECT_EQ(installed_handler(4), thing);
    EXPECT_EQ(installed_exit_function(0), east);
    EXPECT_EQ(installed_handler(5), nullptr);
    // A second module adds its own and leaves the first one's.
    constexpr handler_binding more[] = {{5, crossing}};
    install(area_module{"more", {}, more, {}, {}, {}, {}, {}});
    EXPECT_EQ(installed_handler(4), thing);
    EXPECT_EQ(installed_handler(5), crossing);
}

TEST_F(area_conventions, AnExitQueryIsSilentWhereItsMoveRefusesWithAText) {
    EXPECT_TRUE(noisy_exit_queries(sample).empty());
    EXPECT_EQ(call_exit_function(0, EXIT_QUERY), FAR_ROOM);
    // The compass shows the way; going prints the refusal and the player stays.
    EXPECT_NE(exit_mask(), 0);
    EXPECT_EQ(run(17, DIR_E), "[0C:0004]");
    EXPECT_EQ(current_room, ROOM);

    // A function that acts when asked is found out.
    constexpr exit_binding loud[] = {{1, [](int) { return print_text("!"), 0; }},
                                      {2, [](int) { return score += 1, 0; }},
                                      {3, [](int) { return 0; }}};
    const area_module noisy = {"noisy", {}, {}, loud, {}, {}, {}, {}};
    install(noisy);
    EXPECT_EQ(noisy_exit_queries(noisy), (std::vector<int>{1, 2}));
}

TEST_F(area_conventions, TheAmbienceStartsOnceAndStopsOnLeaveAndStop) {
    rt_srand(7);
    EXPECT_EQ(view.compose(), 1);   // the overlay of the thing in the room came up
    ASSERT_TRUE(view.started());
    EXPECT_EQ(anim_count, 3);   // the fixed animation and two rows
    EXPECT_EQ(view.fixed_slot(0), 0);
    int in_use = 0;
    for (int r = 0; r < 4; ++r) in_use += view.row_in_use(r);
    EXPECT_EQ(in_use, 2);
    EXPECT_FALSE(view.row_in_use(3));   // drawn among rows 0..2 only

    // A second message 22 starts nothing again but still answers the overlays.
    const int slots = anim_count;
    EXPECT_EQ(view.compose(), 0);   // nothing changed
    to_nowhere(THING);
    EXPECT_EQ(view.compose(), 1);   // the overlay went
    EXPECT_EQ(anim_count, slots);

    // 24 (and 15) stop it all; the next 22 draws again.
    EXPECT_EQ(view.message(MSG_STOP_AMBIENCE), 0);
    EXPECT_FALSE(view.started());
    EXPECT_EQ(anim_count, 0);
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(view.row_in_use(r));
    view.message(MSG_COMPOSE_VIEW);
    EXPECT_EQ(anim_count, 3);
    EXPECT_EQ(view.message(MSG_LEAVE), 0);
    EXPECT_EQ(anim_count, 0);
    EXPECT_EQ(running_view, nullptr);
}

TEST_F(area_conventions, AfterAStopTheRowsAreDrawnAfreshBySeed) {
    auto rows_for = [](uint32_t seed) {
        rt_srand(seed);
        view.stop();
        view.compose();
        std::vector<int> rows;
        for (int r = 0; r < 3; ++r)
            if (view.row_in_use(r)) rows.push_back(r);
        return rows;
    };
    const std::vector<int> first = rows_for(1);
    EXPECT_EQ(rows_for(1), first);   // the same seed draws the same rows
    bool differs = false;
    for (uint32_t seed = 2; seed < 40 && !differs; ++seed) differs = rows_for(seed) != first;
    EXPECT_TRUE(differs);
}

TEST_F(area_conventions, TheRandomSwapReplacesItsOwnRowAndRenumbersTheSlotsAboveIt) {
    rt_srand(3);
    view.compose();
    int shown_rows[2], k = 0;
    for (int r = 0; r < 3; ++r)
        if (view.row_in_use(r)) shown_rows[k++] = r;
    ASSERT_EQ(k, 2);
    // The row in the middle slot gives way: the slot above it moves down.
    const int middle = view.row_slot(shown_rows[0]) == 1 ? shown_rows[0] : shown_rows[1];
    const int top = middle == shown_rows[0] ? shown_rows[1] : shown_rows[0];
    ASSERT_EQ(view.row_slot(middle), 1);
    ASSERT_EQ(view.row_slot(top), 2);
    view.row_frame(middle, 1);   // not the trigger frame: nothing
    EXPECT_TRUE(view.row_in_use(middle));
    view.row_frame(middle, 2);
    EXPECT_EQ(view.row_slot(top), 1);
    EXPECT_EQ(anim_count, 3);
    EXPECT_EQ(view.fixed_slot(0), 0);
    int in_use = 0;
    for (int r = 0; r < 3; ++r) in_use += view.row_in_use(r);
    EXPECT_EQ(in_use, 2);
    // The newcomer takes the top slot with its row's callback.
    int newcomer = -1;
    for (int r = 0; r < 3; ++r)
        if (view.row_in_use(r) && r != top) newcomer = r;
    ASSERT_GE(newcomer, 0);
    EXPECT_EQ(view.row_slot(newcomer), 2);
    EXPECT_NE(anim_callbacks[2], nullptr);

    // A row that is not shown swaps nothing; removing a fixed slot lowers the rest.
    view.swap_row(3);
    EXPECT_EQ(anim_count, 3);
    view.remove_slot(0);
    EXPECT_EQ(view.fixed_slot(0), -1);
    EXPECT_EQ(view.row_slot(top), 0);
    EXPECT_EQ(view.row_slot(newcomer), 1);
}

TEST_F(area_conventions, TheSwapRunsFromTheAnimationsOwnFrames) {
    rt_srand(5);
    view.compose();
    start_anims();
    std::vector<int> seen;
    for (int step = 0; step < 400; ++step) {
        delay(60);
        step_anims(1);
        for (int r = 0; r < 3; ++r)
            if (view.row_in_use(r) && std::find(seen.begin(), seen.end(), r) == seen.end()) seen.push_back(r);
    }
    EXPECT_GT(frame_calls, 0);
    EXPECT_EQ(seen.size(), 3u);   // every drawable row came up in turn
    EXPECT_EQ(anim_count, 3);
    stop_anims();
}

TEST_F(area_conventions, DeathWithAMessageReachesTheGameOverMenu) {
    keys("\ru");   // the text box, then Undo in the game-over menu
    const std::string text = run(EAT, THING);
    EXPECT_NE(text.find("[0C:0003]"), std::string::npos);
    EXPECT_EQ(ended, ENDED_AT_RESTART_POINT);
    EXPECT_EQ(end_code, RESTART_UNDO);
}

TEST_F(area_conventions, TheRuneTransferOfferShowsTransferWithTheObject) {
    run(CAST_TRANSFER, THING);
    EXPECT_EQ(command_verb, 77);
    EXPECT_EQ(command_first, THING);
    EXPECT_EQ(command_second, 0);
}

TEST_F(area_conventions, SilentPresencePlaysElsewhereAndPutsThePlayerBack) {
    constexpr int BENCH = 26;   // a container with a surface, in the room
    place(BENCH, ROOM);
    place(player, BENCH, 0);
    int during_room = 0, during_parent = 0;
    in_room_silently(FAR_ROOM, [&] {
        during_room = current_room;
        during_parent = obj_loc(player);
    });
    EXPECT_EQ(during_room, FAR_ROOM);
    EXPECT_EQ(during_parent, FAR_ROOM);
    EXPECT_EQ(current_room, ROOM);
    EXPECT_EQ(previous_room, ROOM);
    EXPECT_EQ(obj_loc(player), BENCH);
    EXPECT_EQ(obj_slot(player), 0);
}

TEST_F(area_conventions, GivingToACharacterBecomesGive) {
    constexpr int MAN = 17, COIN = 16;
    place(MAN, ROOM);
    place(COIN, player);
    int given = 0;
    static int* seen = nullptr;
    seen = &given;
    constexpr handler_binding binding[] = {
        {15, [](int m) { return m == MSG_DOBJ && aimed_at_character() ? give_to_character() : 0; }},
        {16, [](int m) { return m == MSG_IOBJ && current_verb == 10 ? (*seen = direct_object, 1) : 0; }}};
    install(area_module{"gift", {}, binding, {}, {}, {}, {}, {}});
    run(2, COIN, MAN);   // Put the coin on the man
    EXPECT_EQ(given, COIN);
}

TEST(once_flags, TestAndSetWithinTheirSeventeenBytes) {
    std::fill(std::begin(once_flags), std::end(once_flags), uint8_t(0));
    EXPECT_TRUE(first_time(17));
    EXPECT_FALSE(first_time(17));
    EXPECT_EQ(once_flag(17), 1);
    for (int outside : {0, 18, -3}) {
        EXPECT_FALSE(first_time(outside));
        EXPECT_EQ(once_flag(outside), 0);
        set_once_flag(outside);
    }
    EXPECT_EQ(std::count(std::begin(once_flags), std::end(once_flags), 1), 1);
}

TEST(saved_values, AnIndexFromASavedGameStaysInsideItsTable) {
    constexpr int table[] = {10, 20, 30};
    struct row {
        int64_t index;
        int entry;
    };
    for (const row& r : {row{0, 10}, row{2, 30}, row{3, 30}, row{-1, 10}, row{0x7FFFFFFF, 30}, row{INT32_MIN, 10}})
        EXPECT_EQ(saved_entry(table, r.index), r.entry) << r.index;
    EXPECT_EQ(saved_clamp(9, 1, 6), 6);
    EXPECT_EQ(saved_clamp(0, 1, 6), 1);
    EXPECT_EQ(saved_index(-5, 69), 0);
    EXPECT_EQ(saved_index(68, 69), 68);
}

TEST_F(area_conventions, AChainPutAsideComesBackWholeAndABadChainStops) {
    constexpr int A = 23, B = 24, C = 16;
    place(C, player);
    place(B, player);
    place(A, player);
    int16_t head = 0;
    stash_list(head, player, 0);
    EXPECT_EQ(head, A);
    EXPECT_EQ(obj_child(player, 0), 0);
    EXPECT_EQ(stashed_chain(head), (std::vector<int>{A, B, C}));
    for (int obj : stashed_chain(head)) take_obj(obj);   // given back in chain order
    EXPECT_EQ(obj_loc(A), player);
    EXPECT_EQ(obj_loc(C), player);
    // Once given back the chain is empty (head not cleared, as the game leaves it).
    EXPECT_TRUE(stashed_chain(head).empty());

    // A chain from a saved game: a loop, a link to no object, a room.
    stash_list(head, player, 0);
    const std::vector<int> chain = stashed_chain(head);   // the last taken first
    ASSERT_EQ(chain, (std::vector<int>{C, B, A}));
    set_obj_next(A, C);   // a loop
    EXPECT_EQ(stashed_chain(head), chain);
    set_obj_next(B, ROOM);   // an object in play
    EXPECT_EQ(stashed_chain(head), (std::vector<int>{C, B}));
    uint8_t* link = obj_record(B) + field_offset[obj_kind(B)][FIELD_NEXT];
    link[0] = 999 & 0xFF, link[1] = 999 >> 8;   // no object at all
    EXPECT_EQ(stashed_chain(head), (std::vector<int>{C, B}));
    EXPECT_TRUE(stashed_chain(ROOM).empty());
    EXPECT_TRUE(stashed_chain(-4).empty());
}

TEST_F(area_conventions, FullScreensGiveTheResultsTheTestChose) {
    screens.book = 3;
    screens.travel = 338;
    screens.focus = 26;
    constexpr handler_binding reader[] = {{4, [](int m) {
        if (m != MSG_DOBJ) return 0;
        static const scene_step steps[] = {{"GLOWFIN.FLI", 157, 0xF00C006C}, {"DECKRUN.FLI", 48, 0xF00C006D}};
        song_stage = world_screens.book(5, 0) + 1;
        ship_landing_room = int16_t(world_screens.travel_map(3, 1, -1));
        focus_rune = world_screens.focus_puzzle(28);
        pipe_fixed = uint8_t(world_screens.pipe_puzzle());
        world_screens.framed_scene(steps, 2, count_frames);
        return 1;
    }}};
    install(area_module{"reader", {}, reader, {}, {}, {}, {}, {}});
    frame_calls = 0;
    run(LOOK_AT, THING);
    EXPECT_EQ(song_stage, 4);
    EXPECT_EQ(ship_landing_room, 338);
    EXPECT_EQ(focus_rune, 26);
    EXPECT_EQ(pipe_fixed, 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"book 5 0", "travel 3 1 -1", "focus 28", "pipe", "scene 2"}));
    EXPECT_EQ(screens.scene_files, (std::vector<std::string>{"GLOWFIN.FLI", "DECKRUN.FLI"}));
    EXPECT_EQ(frame_calls, 4);

    // The program's own table holds every screen.
    install_world_screens();
    EXPECT_TRUE(world_screens.run_clock_puzzle && world_screens.run_pipe_puzzle && world_screens.read_book &&
                world_screens.run_arrows_puzzle && world_screens.run_focus_puzzle && world_screens.run_travel_map &&
                world_screens.play_departure_scene && world_screens.play_endgame && world_screens.play_framed_scene);
    // An empty slot answers as a screen left at once.
    world_screens = world_screen_calls{};
    EXPECT_EQ(world_screens.book(5, 0), -1);
    EXPECT_EQ(world_screens.travel_map(3, 1, -1), -1);
    EXPECT_EQ(world_screens.focus_puzzle(28), 28);
    EXPECT_EQ(world_screens.clock_puzzle(), 0);
}

TEST_F(area_conventions, ANameFunctionNamesOnlyAndTheRecordsNamesStand) {
    constexpr name_function_row names[] = {{THING, [](int message, int) { return name_answer(message, "broken pipe"); }}};
    const text_ref record_short_name = obj_short_name(THING);
    install(area_module{"names", {}, {}, {}, names, {}, {}, {}});
    EXPECT_STREQ(get_text(obj_name(THING)), "broken pipe");
    for (int message : {MSG_SHORT_NAME, MSG_DESCRIPTION, MSG_FIRST_DESCRIPTION})
        EXPECT_TRUE(call_name_function(THING, message).is_null()) << message;
    EXPECT_EQ(obj_short_name(THING).value(), record_short_name.value());
}

TEST_F(area_conventions, ACompanionJoinsUnlessThePartyIsFull) {
    constexpr int A = 17, B = 27, C = 36, D = 49;
    for (int obj : {A, B, C}) place(obj, ROOM);
    party_count = 1;
    EXPECT_TRUE(join_party(A));
    EXPECT_TRUE(join_party(B));
    EXPECT_TRUE(join_party(C));
    EXPECT_EQ(obj_loc(C), 0);
    EXPECT_TRUE(party_full());
    // The fifth: it stays where it is in the room, or comes into it from nowhere.
    place(D, ROOM);
    EXPECT_FALSE(join_party(D));
    EXPECT_EQ(obj_loc(D), ROOM);
    to_nowhere(D);
    EXPECT_FALSE(join_party(D));
    EXPECT_EQ(obj_loc(D), ROOM);
    EXPECT_FALSE(in_party(D));
}
