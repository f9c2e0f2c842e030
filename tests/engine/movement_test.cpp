// Movement between rooms and the score: exits, the built-in holds, the
// order of a move's messages, furniture and vehicles, first visits, the
// follower, the companions' rules, add_score and take_obj.
#include "engine/movement.h"

#include <gtest/gtest.h>

#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/responses_fixture.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/input/events.h"
#include "system/sound/voice.h"

using namespace tw;

namespace {

// The move with the main screen's party panel behind it.
struct movement : responses_world {
    // These hooks connect the party changes of a move to the real party functions, so the in_party
    // checks in the companions' tests read what goto_room itself did.
    movement() {
        move_hooks.in_party = in_party;
        move_hooks.party_add = party_add;
        move_hooks.party_remove = party_remove;
    }
};
using msgs = std::vector<int>;

constexpr int SINGER = 326, FRIEND = 370, WELL_ACTOR = 305;

// Puts the player (and nothing else) into room as the current room.
void stand_in(int room) {
    // The object tree and current_room are two records of where the player is, and both must agree
    // before a move is tried. Setting them directly sends no room messages, so a test that checks
    // handler_calls can place the player first.
    move_obj(player, room, 0);
    current_room = int16_t(room);
}

}  // namespace

// ---- exits ---------------------------------------------------------------------------------------

TEST_F(movement, AnExitToARoomMovesThereWithTheMessagesInOrder) {
    // The hall is asked with MSG_LEAVE and answers 0, which lets the move go on. The cellar has
    // not been seen yet, so its description message is MSG_DESCRIBE_FIRST. The messages are
    // checked per room: this fixes the order within the cellar, not between the two rooms.
    EXPECT_EQ(go_dir(DIR_E), 1);
    EXPECT_EQ(current_room, CELLAR);
    EXPECT_EQ(previous_room, HALL);
    EXPECT_EQ(destination_room, CELLAR);
    EXPECT_EQ(current_direction, DIR_E);
    EXPECT_TRUE(obj_in(player, CELLAR));
    EXPECT_EQ(messages_of(HALL), (msgs{MSG_LEAVE}));
    EXPECT_EQ(messages_of(CELLAR), (msgs{MSG_ARRIVE, MSG_DESCRIBE_FIRST, MSG_DESCRIBED}));
    EXPECT_EQ(light_source, 0) << "the light follows the new room, without a report";
    EXPECT_EQ(out(), "");
}

TEST_F(movement, NoExitThatWayPrintsTheRefusal) {
    // The result 0 means that nothing dealt with the direction. The refusal comes before the hall
    // is asked, so no handler is called.
    EXPECT_EQ(go_dir(DIR_W), 0);
    EXPECT_EQ(out(), "You can't go that way.");
    EXPECT_EQ(current_room, HALL);
    EXPECT_TRUE(world.handler_calls.empty());

    // An empty exit range must end in the same refusal as a range without a match.
    stand_in(2);   // a room without exits
    EXPECT_EQ(go_dir(DIR_N), 0);
    EXPECT_EQ(out(), "You can't go that way.");
}

TEST_F(movement, OnlyTheFirstExitInADirectionCounts) {
    // Rows 84 and 85 both lead south, to rooms 268 and 269.
    set_room_exits(HALL, 84, 2);
    // set_room_exits counts rows from 1 and exit_table from 0, so row 84 is exit_table[83]. The
    // two asserts guard the premise: if the rows did not share a direction, the test would prove
    // nothing about which one wins.
    ASSERT_EQ(exit_table[83].direction, DIR_S);
    ASSERT_EQ(exit_table[84].direction, DIR_S);
    EXPECT_EQ(go_dir(DIR_S), 1);
    EXPECT_EQ(current_room, exit_table[83].value);
}

TEST_F(movement, ABlockedExitPrintsItsText) {
    ASSERT_EQ(exit_table[66].type, EXIT_MESSAGE);
    set_room_exits(HALL, 67, 1);
    // A blocked exit gives 1 although the player stays, because its text has dealt with the
    // attempt. Result 0 is kept for a direction that ends in the general refusal.
    EXPECT_EQ(go_dir(exit_table[66].direction), 1);
    EXPECT_EQ(out(), blocked_exit_text(exit_table[66].value));
    EXPECT_EQ(current_room, HALL);
}

TEST_F(movement, AnExitFunctionsAnswerDecides) {
    // The cellar's east exit is exit function 0.
    const struct {
        // The exit function's answer chooses between three outcomes: 0 or the current room ends
        // the attempt as handled, another room's number starts a move there, and 488 or -1 falls
        // back to the refusal with result 0.
        int answer;
        int result;
        int room_after;
        const char* printed;
    } cases[] = {
        {0, 1, CELLAR, ""},             // it dealt with the attempt itself
        {CELLAR, 1, CELLAR, ""},        // the current room: handled, no move
        {YARD, 1, YARD, ""},            // a room: go there
        {488, 0, CELLAR, "You can't go that way."},
        {-1, 0, CELLAR, "You can't go that way."},
    };
    for (const auto& c : cases) {
        // The row that answers YARD really moves the player, so each pass starts again in the
        // cellar; otherwise the next row would look through the yard's exits.
        stand_in(CELLAR);
        world.exit_calls.clear();
        world.exit_answer[0] = c.answer;
        EXPECT_EQ(go_dir(DIR_E), c.result) << c.answer;
        EXPECT_EQ(current_room, c.room_after) << c.answer;
        EXPECT_EQ(out(), c.printed) << c.answer;
        // The exit function must be asked exactly once per attempt, since it may print or change
        // things itself.
        EXPECT_EQ(world.exit_calls, (std::vector<handler_call>{{0, EXIT_GO}})) << c.answer;
    }
}

// ---- goto_room ------------------------------------------------------------------------------

TEST_F(movement, RoomsOutsideTheWorldAreRefusedSilently) {
    // The values are zero, a negative number and one past the last object. Unlike go_dir,
    // goto_room prints nothing for a number it refuses, and it does so before the old room gets
    // MSG_LEAVE.
    for (int room : {0, -3, OBJECT_COUNT + 1}) {
        EXPECT_EQ(goto_room(room), 0) << room;
        EXPECT_EQ(current_room, HALL);
    }
    EXPECT_TRUE(world.handler_calls.empty());
    EXPECT_EQ(out(), "");
}

TEST_F(movement, BuiltInHoldsKeepThePlayerWithTheirText) {
    const struct {
        // Each row gives the room that holds the player, the state that makes it do so, and the
        // text expected. Room 368 has two separate holds with different texts, hence two rows.
        int room;
        void (*setup)();
        const char* text;
    } cases[] = {
        {178, [] { move_obj(player, 180, 1); }, "[04:0013]"},
        {368, [] { held_captive = 1; }, "[04:0014]"},
        {368, [] { schedule_event(23, 3); }, "[04:0015]"},
        {482, [] { animal_mode = 1, move_obj(FRIEND, 482, 0); }, "[04:0016]"},
        {401, [] { schedule_event(30, 2); }, "[04:0017]"},
        {208, [] { schedule_event(10, 2); }, "[04:0018]"},
    };
    for (const auto& c : cases) {
        // A hold left over from one row could answer for the next, as with the two rows for room
        // 368, so flags, timed events and queued input are reset in each pass.
        clear_area_bytes();
        animal_mode = 0;
        clear_timed_events();
        clear_events();
        world.handler_calls.clear();
        stand_in(c.room);
        // The setup has to follow stand_in: the first row moves the player on into object 180, and
        // placing the player in the room afterwards would take that back.
        c.setup();
        // A hold counts as a handled move and gives 1, so the result alone does not tell whether
        // the player went anywhere; current_room does.
        EXPECT_EQ(goto_room(HALL), 1) << c.room;
        EXPECT_EQ(current_room, c.room) << c.room;
        EXPECT_EQ(out(), c.text) << c.room;
        EXPECT_TRUE(world.handler_calls.empty()) << c.room << ": the room is not even asked";
    }
    // Room 208's hold also has a voice line said.
    input_event ev{};
    // The queue was cleared at the start of the last pass, which is room 208's, so the voice event
    // found here comes from that hold.
    ASSERT_EQ(get_event(EV_VOICE, &ev), 1);
    EXPECT_EQ(ev.code, 1229);
}

TEST_F(movement, TheCaptiveRoomLetsAnAnimalGo) {
    stand_in(368);
    // Both of this room's holds are active at once, to show that animal mode overrides the flag as
    // well as the event.
    held_captive = 1;
    schedule_event(23, 3);
    animal_mode = 1;
    EXPECT_EQ(goto_room(HALL), 1);
    EXPECT_EQ(current_room, HALL);
}

TEST_F(movement, TheOldRoomMayRefuseAfterThePlayerGotOffTheFurniture) {
    move_obj(player, TABLE, 1);
    skip_description = 1;
    world.handler_answer[obj_handler(HALL)] = 1;   // MSG_LEAVE: "you can't leave"
    // When the old room is asked, the player is already off the table and destination_room is set.
    // Its nonzero answer stops the move there, so previous_room keeps its 0 and the cellar gets no
    // message.
    EXPECT_EQ(goto_room(CELLAR), 0);
    EXPECT_EQ(current_room, HALL);
    EXPECT_EQ(previous_room, 0);
    EXPECT_EQ(destination_room, CELLAR) << "the old room reads where the player meant to go";
    EXPECT_TRUE(obj_in(player, HALL)) << "off the table although the move was refused";
    EXPECT_EQ(out(), "[04:0019off the table]");
    EXPECT_EQ(skip_description, 1) << "only a completed move clears it";
    EXPECT_EQ(messages_of(CELLAR), msgs{});
}

TEST_F(movement, FurnitureStaysBehindAVehicleComesAlong) {
    // On a supporter: "off"; in a container: "out".
    move_obj(player, TABLE, 1);
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(out(), "[04:0019off the table]");
    EXPECT_TRUE(obj_in(player, CELLAR));
    EXPECT_TRUE(obj_in(TABLE, HALL));

    move_obj(player, CHEST, 1);
    EXPECT_EQ(goto_room(HALL), 1);
    EXPECT_EQ(out(), "[04:0019out the chest]");
    EXPECT_TRUE(obj_in(player, HALL));

    // A vehicle (in a vehicle) carries the player, who stays aboard.
    set_obj_flag(BOX, OF_VEHICLE);
    set_obj_flag(BAG, OF_VEHICLE);
    move_obj(BOX, HALL, 0);
    move_obj(BAG, BOX, 1);
    // The nesting is player in BAG, BAG in BOX, BOX in the hall. The move carries the outermost
    // vehicle, BOX, and what is inside keeps its place, so there is no text about getting off.
    move_obj(player, BAG, 1);
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(obj_in(BOX, CELLAR));
    EXPECT_TRUE(obj_in(BAG, BOX));
    EXPECT_TRUE(obj_in(player, BAG));
}

TEST_F(movement, AFirstVisitEarnsTheRoomsPointsOnce) {
    set_obj_points(CELLAR, 7);
    // The award empties the room's points and the visit sets OF_SEEN. The first prevents a second
    // award, the second turns MSG_DESCRIBE_FIRST into MSG_DESCRIBE on the next visit.
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(score, 7);
    EXPECT_EQ(out(), "[04:001F 7 points] ");
    EXPECT_EQ(obj_points(CELLAR), 0);
    EXPECT_TRUE(obj_flag(CELLAR, OF_SEEN));

    goto_room(HALL);
    // Messages and text from the way back are dropped, so that the checks below see the second
    // visit alone.
    world.handler_calls.clear();
    out();
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(messages_of(CELLAR), (msgs{MSG_ARRIVE, MSG_DESCRIBE, MSG_DESCRIBED}));
    EXPECT_EQ(score, 7);
    EXPECT_EQ(out(), "");
}

TEST_F(movement, SkipDescriptionLeavesOutTheDescriptionOfOneMove) {
    skip_description = 1;
    // The flag works for one move: the description message is left out, MSG_ARRIVE and
    // MSG_DESCRIBED are still sent, and the completed move sets the flag back to 0.
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(messages_of(CELLAR), (msgs{MSG_ARRIVE, MSG_DESCRIBED}));
    EXPECT_EQ(skip_description, 0);
    EXPECT_TRUE(obj_flag(CELLAR, OF_SEEN)) << "the visit still counts";
}

TEST_F(movement, TheRoomMusicFollowsTheMove) {
    // The hook is a lambda without captures, which can write to a static variable but not to an
    // ordinary local one. A static keeps its value if the test is repeated, so it is reset by
    // hand.
    static int music_room;
    music_room = 0;
    move_hooks.room_music = [](int room) { music_room = room; };
    goto_room(YARD);
    EXPECT_EQ(music_room, YARD);
}

TEST_F(movement, AChangedPictureIsRedrawnBeforeTheRoomSpeaksWhenAsked) {
    static std::vector<int> redraws;
    static int view;
    redraws.clear();
    view = 0x20C;   // the hall's picture
    move_hooks.redraw_screen = [](int type) { redraws.push_back(type); };
    // A redraw is due when the room's picture differs from the one in view: 0x220 for the cellar
    // against 0x20C, while the hall matches.
    move_hooks.room_picture = [](int room) { return room == CELLAR ? 0x220 : 0x20C; };
    move_hooks.view_picture = [] { return view; };
    EXPECT_EQ(send_room_message(CELLAR, MSG_LOOK), 0);
    EXPECT_TRUE(redraws.empty()) << "only when redraw_on_enter is set";

    redraw_on_enter = 1;
    world.handler_answer[obj_handler(CELLAR)] = 5;
    // The redraw does not get in the way of the handler's answer: its 5 comes back as the result.
    EXPECT_EQ(send_room_message(CELLAR, MSG_LOOK), 5);
    EXPECT_EQ(redraws, (std::vector<int>{EV_REDRAW}));
    EXPECT_EQ(send_room_message(HALL, MSG_LOOK), 0);
    EXPECT_EQ(redraws.size(), 1u) << "the same picture";
    view_mode = 2;
    // The redraw hook leaves view at 0x20C, so the cellar's picture still counts as changed here.
    // That leaves view mode 2 as the reason for no second redraw.
    send_room_message(CELLAR, MSG_LOOK);
    EXPECT_EQ(redraws.size(), 1u) << "not in view mode 2";

    // A quiet move only redraws.
    view_mode = 0;
    redraws.clear();
    skip_description = 1;
    goto_room(CELLAR);
    EXPECT_EQ(redraws, (std::vector<int>{EV_REDRAW}));
    // The three MSG_LOOK entries come from the direct calls above; the move itself adds MSG_ARRIVE
    // and MSG_DESCRIBED.
    EXPECT_EQ(messages_of(CELLAR), (msgs{MSG_LOOK, MSG_LOOK, MSG_LOOK, MSG_ARRIVE, MSG_DESCRIBED}));
}

TEST_F(movement, TheFollowerComesAlongAndMaySayItsOwnLine) {
    follower = MAN;
    // The follower is moved first and then sent MSG_FOLLOWED. An answer of 0 lets the general line
    // be printed, a nonzero answer suppresses it.
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_TRUE(obj_in(MAN, CELLAR));
    EXPECT_EQ(messages_of(MAN), (msgs{MSG_FOLLOWED}));
    EXPECT_EQ(out(), " The man follows you.");

    // Its handler answers MSG_FOLLOWED with a line of its own.
    world.handler_answer[obj_handler(MAN)] = 1;
    goto_room(HALL);
    EXPECT_TRUE(obj_in(MAN, HALL));
    EXPECT_EQ(out(), "");

    // A quiet move moves it quietly; one already there is left alone.
    world.handler_answer[obj_handler(MAN)] = 0;
    skip_description = 1;
    goto_room(CELLAR);
    EXPECT_TRUE(obj_in(MAN, CELLAR));
    EXPECT_EQ(out(), "");
    stand_in(HALL), move_obj(MAN, CELLAR, 0);
    // The earlier moves left MSG_FOLLOWED calls in the list, which would hide whether this move
    // sends another.
    world.handler_calls.clear();
    goto_room(CELLAR);
    EXPECT_EQ(messages_of(MAN), msgs{});
}

// ---- the companions' rules ---------------------------------------------------------------------

TEST_F(movement, TheSingerJoinsInItsRoomAndLeavesThePanelWhenLeftBehind) {
    move_obj(SINGER, CELLAR, 0);
    // singer_follows is not set here, so the singer joins the party but stays in the cellar when
    // the player leaves, and the next move takes it off the panel.
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(out(), "[04:001E]");
    EXPECT_EQ(in_party(SINGER), 1);
    EXPECT_EQ(goto_room(HALL), 1);
    EXPECT_EQ(in_party(SINGER), 0) << "left in the cellar: off the panel";

    // In room 312 the singer does not join; nor in animal mode.
    move_obj(SINGER, 312, 0);
    EXPECT_EQ(goto_room(312), 1);
    EXPECT_EQ(in_party(SINGER), 0);
    out();
    stand_in(HALL);
    animal_mode = 1;
    move_obj(SINGER, CELLAR, 0);
    goto_room(CELLAR);
    EXPECT_EQ(in_party(SINGER), 0);
    EXPECT_EQ(out(), "");
}

TEST_F(movement, AFollowingSingerIsAddedWhenTheMoveStarts) {
    singer_follows = 1;
    move_obj(SINGER, HALL, 0);
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(in_party(SINGER), 1);
    EXPECT_EQ(out(), "") << "a follower says nothing on joining";

    // Not on the way from room 290 to room 293.
    party_remove(SINGER);
    stand_in(290);
    move_obj(SINGER, 290, 0);
    goto_room(293);
    EXPECT_EQ(in_party(SINGER), 0);
}

TEST_F(movement, TheAnimalsFriendJoinsAnAnimalOutsideTheCaptiveRoom) {
    animal_mode = 1;
    move_obj(FRIEND, CELLAR, 0);
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(out(), "[04:001D]");
    EXPECT_EQ(in_party(FRIEND), 1);
    // Moving on also empties the friend's place in the party, so the check for room 368 starts
    // from a clean list.
    EXPECT_EQ(goto_room(HALL), 1);
    EXPECT_EQ(in_party(FRIEND), 0) << "an animal leaves it out of the panel when moving on";

    move_obj(FRIEND, 368, 0);
    goto_room(368);
    EXPECT_EQ(in_party(FRIEND), 0);
}

TEST_F(movement, TheWellsHelperWandersOffFromTheSingingSinger) {
    // The helper leaves when it follows the player into a place where the singer is singing. The
    // event, both flags and the party entry are set beforehand, so that each can be seen to be
    // undone.
    well_actor_follows = well_actor_waiting = 1;
    singer_singing = 1;
    singer_follows = 1;
    party_add(WELL_ACTOR);
    schedule_event(22, 4);
    move_obj(WELL_ACTOR, HALL, 0);
    move_obj(SINGER, TABLE, 1);   // inside the room is enough
    move_obj(TABLE, CELLAR, 0);
    EXPECT_EQ(goto_room(CELLAR), 1);
    EXPECT_EQ(out(), "[04:001Awanders off]");
    EXPECT_EQ(event_scheduled(22), 0);
    EXPECT_EQ(well_actor_follows, 0);
    EXPECT_EQ(well_actor_waiting, 0);
    EXPECT_EQ(in_party(WELL_ACTOR), 0);
    EXPECT_TRUE(obj_in(WELL_ACTOR, 304));

    // At its home in the fifth stage of the song: both texts.
    well_actor_follows = 1;
    // singer_singing is still 1 from above, so the remaining parts vary just the room and the
    // stage of the song.
    song_stage = 5;
    move_obj(SINGER, 304, 0);
    goto_room(304);
    EXPECT_EQ(out(), "[04:001A[04:001B][04:001C]]");

    // Not in room 312 at that stage.
    well_actor_follows = 1;
    move_obj(SINGER, 312, 0);
    goto_room(312);
    EXPECT_EQ(well_actor_follows, 1);
}

TEST_F(movement, TheSongsIdleHookStartsWhereTheSingerSings) {
    static int song_polls;
    song_polls = 0;
    upper_links.play_song_idle = [] { ++song_polls; };
    move_obj(SINGER, CELLAR, 0);
    goto_room(CELLAR);
    run_idle_hook();
    EXPECT_EQ(song_polls, 0) << "the singer is silent";
    singer_singing = 1;
    // The singer began to sing while the player was already in the cellar. Leaving and coming back
    // gives a fresh arrival, which is where the hook gets started.
    goto_room(HALL);
    goto_room(CELLAR);
    run_idle_hook();
    EXPECT_EQ(song_polls, 1);
}

// ---- score and take_obj ---------------------------------------------------------------------------

TEST_F(movement, TheScoreLineHasItsBlankItsPluralAndItsEnd) {
    const struct {
        // The rows share one running score: 0 + 3 = 3, 3 + 1 = 4, 4 + 0 = 4, 4 - 5 = -1. blank
        // puts a space before the number, and end 0 puts one after the line. Zero points print
        // nothing, and -5 takes the singular as 1 does.
        int points, blank, end;
        int32_t score_after;
        const char* printed;
    } cases[] = {
        {3, 1, 1, 3, "[04:001F 3 points]"},   // ends the turn's text: nothing drawn after it
        {1, 0, 0, 4, "[04:001F1 point] "},
        {0, 1, 1, 4, ""},
        {-5, 0, 0, -1, "[04:001F-5 point] "},
    };
    for (const auto& c : cases) {
        add_score(c.points, c.blank, c.end);
        EXPECT_EQ(score, c.score_after) << c.points;
        EXPECT_EQ(out(), c.printed) << c.points;
    }
}

TEST_F(movement, TakeObjHandsOverSilentlyAndAwardsPointsOnce) {
    set_obj_points(APPLE, 4);
    set_obj_flag(APPLE, OF_ATTACHED);
    clear_obj_flag(APPLE, OF_PORTABLE);
    set_obj_size(APPLE, 1000);   // size and capacity are not asked
    // The object is fixed in place, not portable and oversized, yet it is handed over: take_obj
    // checks none of this and corrects the flags afterwards.
    EXPECT_EQ(take_obj(APPLE), 1);
    EXPECT_TRUE(obj_in_slot(APPLE, player, 0));
    EXPECT_EQ(out(), "[04:001F 4 points] ");
    EXPECT_EQ(score, 4);
    EXPECT_EQ(obj_points(APPLE), 0);
    for (int f : {OF_SEEN, OF_PORTABLE, OF_MENTIONED}) EXPECT_TRUE(obj_flag(APPLE, f)) << f;
    EXPECT_FALSE(obj_flag(APPLE, OF_ATTACHED));
    // Putting the apple back allows a second take, which finds its points at 0 and so prints no
    // score line.
    move_obj(APPLE, HALL, 0);
    EXPECT_EQ(take_obj(APPLE), 1);
    EXPECT_EQ(score, 4);
    EXPECT_EQ(out(), "");

    // What encloses the actor cannot be handed to it; nor can what is no thing.
    EXPECT_EQ(take_obj(HALL), 0);
    // With the player on the table, handing the table to the player would make each contain the
    // other. A refused object keeps its flags, as the door shows.
    move_obj(player, TABLE, 1);
    EXPECT_EQ(take_obj(TABLE), 0);
    EXPECT_EQ(take_obj(DOOR), 0);
    EXPECT_FALSE(obj_flag(DOOR, OF_SEEN));
}
