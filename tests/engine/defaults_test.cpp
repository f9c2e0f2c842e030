// The default verb responses: each printing response's text and the
// phrases it names, and the handlers that act (look at, open, close, take,
// put, wear and remove, wait, go, the mirror room's Use Magic, shoot).
#include "engine/defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/command.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/responses_fixture.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "engine/verbs.h"
#include "system/input/events.h"

using namespace tw;

namespace {

// Runs the default responses directly, with no object handler in between: the table goes in on top
// of the fixture's world, and each test sets up objects and globals before calling respond().
struct defaults : responses_world {
    defaults() {
        // Room for 100 keeps full hands from refusing a Take or Wear by accident; the Take test
        // lowers it to 3 when it wants that refusal.
        set_obj_capacity(player, 0, 100);
        install_default_verb_table();
    }
    // Takes the table out again, since the installed table outlives the fixture object and would
    // otherwise carry over into the next test.
    ~defaults() override { install_default_verbs(nullptr, 0); }
    // Runs the default of verb for the command and answers what it printed.
    std::string respond(int verb, int direct, int indirect = 0) {
        // The command has to be set before the call, because the default finds its objects there.
        // The call must answer 1 even where nothing is printed, as for Look at on a closed opaque
        // box. The text handed back is that of this one call, so responses in a row can be
        // compared singly.
        command(verb, direct, indirect);
        EXPECT_EQ(call_default_verb(verb), 1) << verb;
        return out();
    }
};

}  // namespace

// Counts rows per verb number, so a verb left out and a verb entered twice both fail. The
// exceptions are fixed: 12 and 13 have no row, and 3 has two. A new verb has to raise VERB_HIGHEST
// to be counted here.
TEST_F(defaults, TheTableHasARowForEveryVerb) {
    for (int verb = 1; verb <= VERB_HIGHEST; ++verb) {
        int rows = 0;
        for (const default_verb_entry& e : default_verb_table) rows += e.verb == verb;
        EXPECT_EQ(rows, verb == 12 || verb == 13 ? 0 : verb == 3 ? 2 : 1) << verb;
    }
}

// In the expected strings, brackets hold a text's number in hex and then the phrases handed to it,
// in order. In this table a phrase that starts with a capital follows without a space:
// "[05:000DThe man the box]" is text 05:000D with "The man" and "the box". Text outside brackets
// is printed as it stands. Plural objects such as the pliers check that "are", "do" and "them"
// follow the object.
TEST_F(defaults, PrintingResponsesNameTheirObjects) {
    set_obj_flag(MAN, OF_PERSON);   // "a person": the hunger spell does not care
    const struct {
        int verb, direct, indirect;
        const char* printed;
    } cases[] = {
        // one text with phrase 2 of the direct object
        {8, BOX, 0, "[05:0000 the box]"},   {9, BOX, 0, "[05:0001 the box]"},   {86, BOX, 0, "[05:0001 the box]"},
        {11, BOX, 0, "[05:0002 the box]"},  {20, BOX, 0, "[05:000C the box]"},  {21, BOX, 0, "[05:000E the box]"},
        {22, BOX, 0, "[05:000F the box]"},  {23, BOX, 0, "[05:0010 the box]"},  {24, BOX, 0, "[05:0012 the box]"},
        {25, BOX, 0, "[05:0013 the box]"},  {28, BOX, 0, "[05:0014 the box]"},  {26, BOX, 0, "[05:0015 the box]"},
        {29, BOX, 0, "[05:0016 the box]"},  {54, BOX, 0, "[05:0016 the box]"},  {34, BOX, 0, "[05:001C the box]"},
        {43, BOX, 0, "[05:0025 the box]"},  {45, BOX, 0, "[05:0028 the box]"},  {49, BOX, 0, "[05:002E the box]"},
        {53, BOX, 0, "[05:0030 the box]"},  {56, BOX, 0, "[05:0030 the box]"},  {55, BOX, 0, "[05:0031 the box]"},
        {60, BOX, 0, "[05:0034 the box]"},  {71, BOX, 0, "[05:003C the box]"},  {74, BOX, 0, "[05:003E the box]"},
        {87, BOX, 0, "[05:003E the box]"},  {79, BOX, 0, "[05:0046 the box]"},  {81, BOX, 0, "[05:0048 the box]"},
        {82, BOX, 0, "[05:0049 the box]"},  {84, BOX, 0, "[05:004A the box]"},  {85, BOX, 0, "[05:004B the box]"},
        {57, BOX, 0, "You tilt the box."},
        // other texts and arguments
        {14, BOX, 0, "[05:0004 the box.]"},
        {19, BOX, MAN, "[05:000DThe man the box]"},
        {27, PLIERS, 0, "[05:0011 the pliers them do]"},
        {31, BOX, 0, "[05:0017 the box the box is]"},
        {32, BOX, 0, "[05:0019 the boxThe box warms settles]"},
        {32, BAG, 0, "[05:0018]"},   // held by the player
        {33, BOX, 0, "[05:001B the boxThe box cools warms]"},
        {33, BAG, 0, "[05:001A]"},
        {35, BOX, 0, "[05:001D the box the box is]"},
        {36, PLIERS, 0, "[05:001E the pliers the pliers are]"},
        {38, BOX, 0, "[05:001F the box the box is]"},
        {37, BOX, 0, "[05:0020 the box the box is]"},
        {39, BOX, 0, "[05:0021 the box the box is]"},
        {40, BOX, 0, "[05:0022 the box the box is]"},
        {42, MAN, 0, "[05:0024 the manHim beginsThe man casts his]"},
        {42, BOX, 0, "[05:0023 the box the box does]"},
        {44, BOX, 0, "[05:0027 the box the box is]"},
        {44, MAN, 0, "[05:0027 the man the man is]"},   // an actor, however much a person
        {46, BOX, 0, "[05:0029 the box it is]"},
        {41, BOX, 0, "[05:002C]"},
        {48, BOX, MAN, "[05:002D the box the man]"},
        {50, MAN, 0, "The man isn't asleep."},
        {51, PLIERS, 0, "The pliers are right here."},
        {52, BOX, MAN, "[05:002FThe box is]"},
        {66, BOX, 0, "[05:002FThe box is]"},
        {58, BOX, MAN, "The man isn't hurt."},
        {58, BOX, APPLE, "[05:0032 an apple]"},
        {59, BOX, KEY, "[05:0033The key is the box]"},
        {61, BOX, MAN, "[05:0035The box is the man]"},
        {62, BOX, 0, "No way."},
        {63, KEY, BOX, "[05:0036 the key the box]"},
        {64, KEY, BOX, "[05:0037 the key the box]"},
        {65, BOX, 0, "[05:0038]"},
        {67, SAND, 0, "The sand smells just like some sand."},
        {68, KEY, MAN, "[05:0039 the key the man]"},
        {69, BOX, PLIERS, "[05:003AThe pliers are the box]"},
        {70, BOX, KEY, "[05:003B the box the key]"},
        {72, MAN, 0, "[05:003DThe man feels him]"},
        {75, BOX, 0, "[05:003FThe box is it is]"},
        {76, PLIERS, 0, "[05:0040The pliers are them are]"},
        {77, BOX, MAN, "[05:0041The man has the box]"},
        {77, BOX, 0, ""},   // without an indirect object: nothing, and the chain ends
        {80, BOX, 0, "[05:0047The box is]"},
        {83, MAN, 0, "\"Good man!\""},
        {10, KEY, MAN, "[06:0004 the key the man he does]"},
        {10, KEY, BOX, "[06:0005The box does the key.]"},
        {6, MAN, 0, "The man ignores you."},
        {6, BOX, 0, "[06:0023The box does]"},
    };
    // The verb number marks a failing row; several verbs have two rows, so look at the printed
    // text as well to tell them apart.
    for (const auto& c : cases) EXPECT_EQ(respond(c.verb, c.direct, c.indirect), c.printed) << c.verb;

    // Resurrection of a person who is no actor.
    set_obj_flag(BOX, OF_PERSON);
    // The flag is set after the loop because the table expects 05:0027 for the same verb on a
    // plain box. The man is flagged as a person too and still gets 05:0027, so 05:0026 takes both
    // conditions: a person, and not an actor.
    EXPECT_EQ(respond(44, BOX), "[05:0026]");
}

TEST_F(defaults, LookAtShowsWhatIsOnInOrHeld) {
    // The current room or none: as Look, which asks the room.
    respond(3, HALL);
    respond(3, 0);
    respond(7, 0);
    EXPECT_EQ(messages_of(HALL), (std::vector<int>{MSG_LOOK, MSG_LOOK, MSG_LOOK}));

    move_obj(APPLE, MAN, 0);
    EXPECT_EQ(respond(3, MAN), "The man is holding an apple.");
    EXPECT_EQ(respond(3, WOMAN), "[06:000A the woman]") << "holding nothing";
    EXPECT_EQ(respond(3, TABLE), "On the table you see a box.");
    // The player now shares the table with the box, and the list must still name the box alone.
    // Once the box is gone the player is the sole thing there, and the answer is the one for an
    // empty table.
    move_obj(player, TABLE, 1);
    EXPECT_EQ(respond(3, TABLE), "On the table you see a box.");
    move_obj(BOX, HALL, 0);
    EXPECT_EQ(respond(3, TABLE), "[06:0006 the table]");
    move_obj(player, HALL, 0);
    EXPECT_EQ(respond(3, PLATE), "[06:0006 the plate]");
    move_obj(COIN, PLATE, 1);   // an item's one list holds what is on it
    EXPECT_EQ(respond(3, PLATE), "On the plate you see a coin.");
    EXPECT_EQ(respond(3, DOOR), "[06:000A the door]");
}

// The steps build on each other: the box is first closed and opaque, then transparent, and the
// chest is filled while the player sits inside it. Seen from outside the list opens with "W"
// before 06:0008; from inside, text 06:0007 takes its place.
TEST_F(defaults, LookAtAContainerDependsOnWhetherItIsOpenAndWhereThePlayerIs) {
    move_obj(COIN, BOX, 1);
    EXPECT_EQ(respond(3, BOX), "") << "closed and opaque: nothing at all";
    set_obj_flag(BOX, OF_TRANSPARENT);
    EXPECT_EQ(respond(3, BOX), "The box is closed. W[06:0008 the box] a coin.");
    EXPECT_EQ(respond(3, BAG), "W[06:0008 the bag] a key.");
    move_obj(KEY, HALL, 0);
    EXPECT_EQ(respond(3, BAG), "The bag is empty.");

    move_obj(CHEST, HALL, 0);
    set_obj_flag(CHEST, OF_OPEN);
    move_obj(player, CHEST, 1);
    EXPECT_EQ(respond(3, CHEST), "[06:0009 the chest is]") << "the player is not among what it sees";
    move_obj(APPLE, CHEST, 1);
    EXPECT_EQ(respond(3, CHEST), "[06:0007][06:0008 the chest] an apple.");
    // The last one put in is listed first: apple, coin and key go in, and "a key, a coin and an
    // apple" comes out. The expected order therefore hangs on the order of these moves.
    move_obj(COIN, CHEST, 1);
    move_obj(KEY, CHEST, 1);
    EXPECT_EQ(respond(3, CHEST), "[06:0007][06:0008 the chest] a key, a coin and an apple.");
}

// Open is verb 4 and Close is verb 5. An object whose default verb is one of the pair gets the
// other after the action, so the default offers what can be done next; the box goes 4, 5, 4.
TEST_F(defaults, OpenAndCloseAndTheDefaultVerbSwap) {
    EXPECT_EQ(respond(4, HALL), "[06:000B the hall]");
    EXPECT_EQ(respond(4, CELLAR), "The cellar isn't closed.");
    // The same room gave 06:000B a moment ago, so the flag alone changes the answer.
    set_obj_flag(HALL, OF_OPEN_AIR);
    EXPECT_EQ(respond(4, HALL), "The hall isn't closed.");
    EXPECT_EQ(respond(4, MAN), "[06:000C]");
    EXPECT_EQ(respond(4, BAG), "[06:000DThe bag is]");
    EXPECT_EQ(respond(4, APPLE), "[06:000E the apple]");

    set_obj_default_verb(BOX, 4);
    EXPECT_EQ(respond(4, BOX), "You open the box and discover a coin.");
    EXPECT_TRUE(obj_flag(BOX, OF_OPEN));
    EXPECT_TRUE(obj_flag(BOX, OF_SEEN));
    EXPECT_EQ(obj_default_verb(BOX), 5);
    EXPECT_EQ(respond(5, BOX), "You close the box.");
    EXPECT_FALSE(obj_flag(BOX, OF_OPEN));
    EXPECT_EQ(obj_default_verb(BOX), 4);
    EXPECT_EQ(respond(5, BOX), "The box isn't open.");
    set_obj_default_verb(BOX, 3);   // another default verb stays
    respond(4, BOX);
    EXPECT_EQ(obj_default_verb(BOX), 3);

    // A transparent container shows its contents already.
    respond(5, BOX);
    // The box was closed just before, so this opening succeeds and still has the coin inside; what
    // is missing is the "and discover" part.
    set_obj_flag(BOX, OF_TRANSPARENT);
    EXPECT_EQ(respond(4, BOX), "You open the box.");

    EXPECT_EQ(respond(5, player), "[06:0001yourself]");
    EXPECT_EQ(respond(5, MAN), "[06:0001 the man]");
    EXPECT_EQ(respond(5, APPLE), "[06:0002 the apple]");
}

TEST_F(defaults, OpeningWhatHidesALightLightsTheRoomWithAReport) {
    move_obj(player, CELLAR, 0);
    // Moving the player does not stand in for setting the room, so both are done before the light
    // is worked out. The check for 0 proves the cellar is dark, without which the report of light
    // below would show nothing.
    current_room = CELLAR;
    update_light(0);
    ASSERT_EQ(light_source, 0);
    move_obj(LAMP, CHEST, 1);
    EXPECT_EQ(respond(4, CHEST), "You open the chest and discover a lamp.It's light.");
    EXPECT_EQ(light_source, LAMP);
}

// The award empties the object's points: 6 go to the score, the apple's own drop to 0, and a
// second take after it was put back in the hall prints no award and leaves the score at 6.
TEST_F(defaults, TakeNamesWhereFromAndAwardsPointsOnce) {
    set_obj_points(APPLE, 6);
    EXPECT_EQ(respond(1, APPLE), "You take the apple.[04:001F 6 points] ");
    EXPECT_TRUE(obj_in_slot(APPLE, player, 0));
    EXPECT_TRUE(obj_flag(APPLE, OF_SEEN));
    EXPECT_EQ(score, 6);
    EXPECT_EQ(obj_points(APPLE), 0);
    move_obj(APPLE, HALL, 0);
    EXPECT_EQ(respond(1, APPLE), "You take the apple.");
    EXPECT_EQ(score, 6);

    // The coin has to be portable and the box open for this take to succeed. The container is
    // named in the answer, whereas the apple taken from the room's floor had no "from".
    set_obj_flag(COIN, OF_PORTABLE);
    set_obj_flag(BOX, OF_OPEN);
    EXPECT_EQ(respond(1, COIN), "You take the coin from the box.");
    EXPECT_EQ(respond(1, BAG), "[06:0020 the bag.]");
    EXPECT_EQ(respond(1, MAN), "[06:0021The man]");
    EXPECT_EQ(respond(1, TABLE), "[06:0022 the table]");

    set_obj_capacity(player, 0, 3);   // the bag, the apple and the coin fill the hands
    set_obj_flag(LAMP, OF_PORTABLE);
    move_obj(LAMP, HALL, 0);
    EXPECT_EQ(respond(1, LAMP), "[06:001D the lamp]");
    // The table was refused with 06:0022 earlier. With the player on top of it the answer is
    // 06:001F, so that test comes before the one that gave 06:0022.
    move_obj(player, TABLE, 1);
    EXPECT_EQ(respond(1, TABLE), "[06:001F the table.]");
}

TEST_F(defaults, PutOnlyExplainsAndMovesNothing) {
    const struct {
        int direct, indirect;
        const char* printed;
    } cases[] = {
        {APPLE, BAG, "[06:0014 the apple into the bag]"},
        {APPLE, TABLE, "[06:0015 the apple]"},   // onto a supporter, from the floor
        {KEY, TABLE, "[06:0014 the key onto the table]"},
        {KEY, SAND, "[06:0014 the key into the sand]"},
        {TABLE, BAG, "[06:0012 the table into the bag]"},
        {KEY, HALL, "[06:0013The hall the key]"},
        {KEY, BOX, "The box isn't open."},
    };
    // Makes the key's four rows differ by their destination alone.
    set_obj_flag(KEY, OF_PORTABLE);
    for (const auto& c : cases) {
        EXPECT_EQ(respond(2, c.direct, c.indirect), c.printed) << c.direct << " " << c.indirect;
        // The text alone would not show a move, so the place is checked after each row; a row that
        // moved its object would also spoil the rows after it.
        EXPECT_FALSE(obj_in(c.direct, c.indirect));
    }
}

// Wear is verb 18 and Remove is 15. Slot 1 of the player holds what is worn and slot 0 what is
// carried. The apple goes from the floor straight into slot 1 without a Take, and Remove leaves it
// in the hands. Repeating either one prints a refusal.
TEST_F(defaults, WearAndRemoveSwapTheDefaultVerb) {
    set_obj_default_verb(APPLE, 18);
    EXPECT_EQ(respond(18, APPLE), "You put on the apple.");
    EXPECT_TRUE(obj_in_slot(APPLE, player, 1));
    EXPECT_EQ(obj_default_verb(APPLE), 15);
    EXPECT_EQ(respond(18, APPLE), "[05:0006 the apple]");
    EXPECT_EQ(respond(15, APPLE), "You remove the apple.");
    EXPECT_TRUE(obj_in_slot(APPLE, player, 0));
    EXPECT_EQ(obj_default_verb(APPLE), 18);
    EXPECT_EQ(respond(15, APPLE), "[05:0005 the apple]");
}

// A room's own event with n turns left makes the wait n + 1 long, and this may exceed the usual
// five: 7 turns in room 233 give 8, and 0 turns in room 35 give 1.
TEST_F(defaults, WaitWaitsOutTheEventOfTheRoomOrFiveTurns) {
    const struct {
        int room, event, turns;
        int passed;
    } cases[] = {
        {368, 23, 3, 4},     // the captive room's event: its turns and one more
        {HALL, 23, 3, 5},    // the event of another room
        {HALL, 0, 0, 5},     // nothing queued
        {35, 1, 0, 1},
        {35, 1, -1, 5},      // an every-turn event: the usual five
        {233, 13, 7, 8},
    };
    for (const auto& c : cases) {
        // An event left from the row before could fire during this wait or change its length.
        clear_timed_events();
        if (c.event) schedule_event(c.event, c.turns);
        move_obj(player, c.room, 0);
        current_room = int16_t(c.room);
        // Set to something other than 0 so that the check below proves the wait itself cleared it.
        turn_length = 1;
        int before = game_minutes;
        EXPECT_EQ(respond(16, 0), "Time passes. ") << c.room << " " << c.event;
        EXPECT_EQ(game_minutes - before, c.passed) << c.room << " " << c.event;
        EXPECT_EQ(turn_length, 0);
    }
    // Something happening stops the wait after its turn.
    clear_timed_events();
    // The hall's handler now reports that something happened. With no event queued the wait would
    // run five minutes, so a difference of 1 shows that it was cut short.
    world.handler_answer[obj_handler(HALL)] = 1;
    move_obj(player, HALL, 0);
    current_room = HALL;
    int before = game_minutes;
    respond(16, 0);
    EXPECT_EQ(game_minutes - before, 1);
}

TEST_F(defaults, GoFollowsTheDirectionOrSaysThereIsNone) {
    current_direction = 0;
    EXPECT_EQ(respond(VERB_GO, 0), "[06:0000]");
    current_direction = DIR_E;
    respond(VERB_GO, 0);
    EXPECT_EQ(current_room, CELLAR);
}

TEST_F(defaults, UseMagicInTheMirrorRoomWorksOnce) {
    // The remains get a list of their own at the pool's end: Look at, then
    // room for one more verb.
    verb_list_pool[VERB_POOL_CELLS - 3] = 3;
    // The first zero is the spare cell and the second ends the list after a verb has been added;
    // with a single zero the added verb would leave the list without an end.
    verb_list_pool[VERB_POOL_CELLS - 2] = verb_list_pool[VERB_POOL_CELLS - 1] = 0;
    // The record stores the list's index plus one: the list begins at VERB_POOL_CELLS - 3 and the
    // field gets VERB_POOL_CELLS - 2. The check on the first verb below confirms it.
    const int32_t cell = VERB_POOL_CELLS - 2;
    std::memcpy(obj_record(427) + field_offset[OBJ_ACTOR][FIELD_VERB_LIST], &cell, 4);
    ASSERT_EQ(obj_verbs(427)[0], 3);

    current_spell = 36;
    EXPECT_EQ(respond(30, BOX), "[05:000A]");
    EXPECT_EQ(current_spell, 0);

    // Run before the room is changed, and it must leave the once-only magic unspent, or the
    // success below would not come.
    EXPECT_EQ(respond(47, BOX), "[05:002A]") << "anywhere but room 426";
    current_room = 426;
    key('x');   // closes the text box
    EXPECT_EQ(respond(47, BOX), "[05:002B][04:001F25 points] ");
    EXPECT_EQ(double_spell_done, 1);
    EXPECT_EQ(score, 25);
    EXPECT_TRUE(obj_flag(427, OF_PLURAL));
    EXPECT_EQ(obj_default_verb(427), 3);
    bool searchable = false;
    // The walk stops at the zero, so it finds verb 79 only if the magic added it inside the list,
    // ahead of the end mark.
    for (const int32_t* v = obj_verbs(427); *v; ++v) searchable |= *v == 79;
    EXPECT_TRUE(searchable);
    // Still in room 426, but the magic is spent: the answer is the one given elsewhere, and no
    // second 25 points are added.
    EXPECT_EQ(respond(47, BOX), "[05:002A]");
    EXPECT_EQ(score, 25);
}

TEST_F(defaults, ShootDependsOnTheRoomAndTheWeapon) {
    // The key lies in the bag the player holds, so being carried counts through a container too.
    EXPECT_EQ(respond(78, MAN, KEY), "[05:0044]") << "something the player carries";
    EXPECT_EQ(respond(78, MAN, APPLE), "[05:0045 the apple]");
    move_obj(456, player, 0);
    // Compares the start of the text only, leaving the object's name open. Being carried would
    // otherwise give 05:0044, as for the key.
    EXPECT_EQ(respond(78, MAN, 456).rfind("[05:0045 ", 0), 0u) << "object 456 is the exception";
    current_room = 440;
    // The same man and key as in the first check, so the room alone decides the text. It also
    // queues a voice event, read back from the queue below.
    EXPECT_EQ(respond(78, MAN, KEY), "[05:0043]");
    input_event ev{};
    ASSERT_EQ(get_event(EV_VOICE, &ev), 1);
    EXPECT_EQ(ev.code, 1316);
}

TEST_F(defaults, BarkSaysWuff) { EXPECT_EQ(respond(73, 0), "\"Wuff.\""); }

// Unlike respond(), perform() asks the handlers first. It answers 1 in both cases here, so the
// printed text and the object's place are what tell a default that ran from one that was held
// back.
TEST_F(defaults, PerformEndsWithTheDefaultWhenNoHandlerAnswers) {
    EXPECT_EQ(perform(1, APPLE, 0), 1);
    EXPECT_EQ(out(), "You take the apple.");
    EXPECT_TRUE(obj_in(APPLE, player));
    // A handler that answers keeps the default from running.
    world.handler_answer[obj_handler(PLIERS)] = 1;
    EXPECT_EQ(perform(1, PLIERS, 0), 1);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(obj_in(PLIERS, HALL));
}
