// The player's handler and object 84's: their texts by verb and room, the
// second Swap text, the fatal spell, and object 84 as the way out.
#include "engine/player.h"

#include <gtest/gtest.h>

#include "engine/command.h"
#include "engine/movement.h"
#include "engine/objects.h"
#include "engine/responses_fixture.h"
#include "engine/scope.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

using namespace tw;

namespace {

using player_handlers = responses_world;

// Thrown from the game-over hook to leave the handler at that point, so the test can tell that the
// hook was reached and goes on running itself.
struct game_over_reached {};

// Both handlers answer from the command alone, sent as perform sends it.
int send(int (*handler)(int), int message, int verb, int direct, int indirect = 0) {
    // A handler is given only the message; it reads the verb and both objects from the globals, so
    // these must be set before the call.
    responses_world::command(verb, direct, indirect);
    return handler(message);
}

}  // namespace

TEST_F(player_handlers, ThePlayerAnswersItsVerbsAsEitherObject) {
    // Each text is the name of an entry in the fixture's text file: "[04:0004]" is entry 4 of
    // section 4. A handler returns 1 when it has answered and 0 when the next one in the chain
    // should be asked.
    const struct {
        int verb;
        const char* text;   // null: the chain goes on
    } cases[] = {
        {3, "[04:0004]"},  {6, "[04:0003]"},  {31, "[04:0007]"}, {32, "[04:0005]"}, {33, "[04:0006]"},
        {36, "[04:0008]"}, {42, "[04:0009]"}, {44, "[04:000A]"}, {37, "[04:0000]"},
        // spells and verbs left to the rest of the chain
        {1, nullptr},      {2, nullptr},      {34, nullptr},     {35, nullptr},     {38, nullptr},
        {39, nullptr},     {40, nullptr},     {41, nullptr},     {43, nullptr},     {46, nullptr},
    };
    // The player is passed as both objects, so the same rows hold whichever of the two messages
    // arrives.
    for (int message : {MSG_IOBJ, MSG_DOBJ})
        for (const auto& c : cases) {
            EXPECT_EQ(send(player_handler, message, c.verb, player, player), c.text ? 1 : 0) << c.verb;
            EXPECT_EQ(out(), c.text ? c.text : "") << c.verb;
        }
    // Verb 3 is one that the player answers above, so a 0 here is due to the message and not to
    // the verb.
    for (int message : {MSG_BEFORE, MSG_ACTOR, MSG_DOBJ_CONTAINER, MSG_AFTER, MSG_CHECK_FIRST}) {
        EXPECT_EQ(send(player_handler, message, 3, player), 0) << message;
        EXPECT_EQ(out(), "") << message;
    }
}

TEST_F(player_handlers, SwapInTheMirrorRoomSaysMoreUntilTheDoubleIsGone) {
    current_room = 426;
    EXPECT_EQ(send(player_handler, MSG_DOBJ, 37, player), 1);
    EXPECT_EQ(out(), "[04:0000][04:0001]");
    // The room stays the same, so only the flag can account for the missing second text.
    // Afterwards the flag is cleared and the room changed, which tests the other condition by
    // itself.
    double_spell_done = 1;
    send(player_handler, MSG_DOBJ, 37, player);
    EXPECT_EQ(out(), "[04:0000]");
    double_spell_done = 0;
    current_room = HALL;
    send(player_handler, MSG_DOBJ, 37, player);
    EXPECT_EQ(out(), "[04:0000]");
}

TEST_F(player_handlers, SelfImmolationEndsTheGameThroughTheTextBox) {
    game_over_hook = [] { throw game_over_reached{}; };
    // The key is queued before the call because the box waits for one while the handler is still
    // running.
    key('x');   // closes the box
    EXPECT_THROW(send(player_handler, MSG_DOBJ, 45, player), game_over_reached);
    EXPECT_EQ(out(), "[04:0002]");
    // The hook is a global, so it must be cleared before the second half, which tests the end of
    // the game without it.
    game_over_hook = nullptr;

    // Without the game-over menu the game simply ends.
    key('x');
    // The handler does not come back here, so the call is wrapped to catch the exit and give its
    // code, 0. The spell now arrives with the player as the indirect object.
    EXPECT_EQ(run_to_exit([] { send(player_handler, MSG_IOBJ, 45, 5, player); }), 0);
}

TEST_F(player_handlers, Object84InItsFourRooms) {
    const struct {
        int room;
        const char* look;
        const char* close;
    } rooms[] = {
        {77, "[04:0011]", "[04:000C]"},
        {87, "[04:000F]", "[04:000C]"},
        {143, "[04:0012]", "[04:000D]"},
        {202, "[04:0010]", "[04:000C]"},
    };
    // Looking has a text of its own in each room, while closing differs only in room 143. Verb 1
    // gives the same text everywhere.
    for (const auto& r : rooms) {
        current_room = int16_t(r.room);
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, 1, OBJECT84), 1);
        EXPECT_EQ(out(), "[04:000E]") << r.room;
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, 3, OBJECT84), 1);
        EXPECT_EQ(out(), r.look) << r.room;
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, 5, OBJECT84), 1);
        EXPECT_EQ(out(), r.close) << r.room;
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, 6, OBJECT84), 0) << "Talk to goes on to its default";
        EXPECT_EQ(send(object84_handler, MSG_BEFORE, 3, OBJECT84), 0);
        EXPECT_EQ(out(), "") << r.room;
    }
}

TEST_F(player_handlers, OpeningOrEnteringObject84WalksOutThroughTheRoomsExit) {
    // Room 87's way down leads to room 66; room 202's west to room 208.
    for (int verb : {4, 9}) {
        // Both the player's place and current_room are put back for each verb, since the first
        // walk has already moved on to room 66.
        move_obj(player, 87, 0);
        current_room = 87;
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, verb, OBJECT84), 1) << verb;
        EXPECT_EQ(current_room, 66) << verb;
        EXPECT_EQ(current_direction, DIR_DOWN);
    }
    move_obj(player, 202, 0);
    current_room = 202;
    send(object84_handler, MSG_DOBJ, 9, OBJECT84);
    EXPECT_EQ(current_room, 208);

    // Room 77's way east is an exit function, whose refusal is printed.
    const int fn = exit_table[size_t(room_first_exit(77) - 1)].value;
    move_obj(player, 77, 0);
    current_room = 77;
    // The stubbed exit function answers -1, a refusal. The walk must then print the refusal and
    // leave the player in room 77, although current_direction has already been set to east.
    world.exit_answer[fn] = -1;
    EXPECT_EQ(send(object84_handler, MSG_DOBJ, 9, OBJECT84), 1);
    EXPECT_EQ(world.exit_calls, (std::vector<handler_call>{{fn, EXIT_GO}}));
    EXPECT_EQ(current_direction, DIR_E);
    EXPECT_EQ(current_room, 77);
    EXPECT_EQ(out(), "You can't go that way.");
}

TEST_F(player_handlers, Object84ElsewhereTakesTheTurnInSilence) {
    // The test world starts in the hall, which is none of the four rooms. The handler still
    // returns 1, so no default text follows for these verbs.
    for (int verb : {3, 4, 5, 9}) {
        EXPECT_EQ(send(object84_handler, MSG_DOBJ, verb, OBJECT84), 1) << verb;
        EXPECT_EQ(out(), "") << verb;
    }
    EXPECT_EQ(current_room, HALL);
    EXPECT_EQ(send(object84_handler, MSG_DOBJ, 1, OBJECT84), 1);
    EXPECT_EQ(out(), "[04:000E]");
}

TEST_F(player_handlers, PuttingSomethingIntoObject84NamesItWithoutAnArticle) {
    EXPECT_EQ(send(object84_handler, MSG_IOBJ, 2, APPLE, OBJECT84), 1);
    // The entry begins with a "%s" slot, and the phrase brings its own leading space: " apple"
    // with no "an" or "the".
    EXPECT_EQ(out(), "[04:000B apple]");
    EXPECT_EQ(send(object84_handler, MSG_IOBJ, 10, APPLE, OBJECT84), 0);
    EXPECT_EQ(out(), "");
}
