// The command road: the chain of perform, the recursion guard, the built-in
// rules of check_verb and the steps of one turn.
#include <gtest/gtest.h>

#include <array>

#include "engine/command.h"
#include "engine/command_fixture.h"
#include "engine/mainloop.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "platform/video.h"
#include "system/input/events.h"
#include "system/graphics/video.h"

using namespace tw;

namespace {

// Builds an expected log entry from the object's handler number, since the test world logs
// handlers and not objects.
handler_call msg(int obj, int message) { return {int(obj_handler(obj)), message}; }

// Handlers laid over the test world's for one test.
struct handler_override {
    // tables points into this array, so a copied handler_override would still refer to the
    // original's table.
    std::array<object_handler, HANDLER_COUNT> table{};
    world_tables tables;
    handler_override() {
        tables.handlers = table.data();
        tables.handler_count = HANDLER_COUNT;
    }
    void set(int obj, object_handler h) {
        // Handler numbers count from 1, hence the - 1. The object must have a handler, as number 0
        // would index far outside the table, and objects that share a number share the override.
        table[size_t(obj_handler(obj) - 1)] = h;
        install_world_tables(tables);
    }
};

}  // namespace

class command_test : public command_world {};

TEST_F(command_test, ChainVisitsRoomActorRuleObjectsAndDefaultInOrder) {
    // The 9 comes back as perform's own result, which shows that the chain got past each handler
    // to the default. On the way the indirect object is asked before the direct one, and each
    // holder before what it holds: BAG before KEY, TABLE before BOX.
    cmd.default_answer = 9;
    EXPECT_EQ(perform(19, BOX, KEY), 9);
    // The player stands in the hall, so neither the player again nor its parent is asked.
    std::vector<handler_call> expected = {msg(HALL, MSG_BEFORE), msg(player, MSG_ACTOR),
                                          msg(BAG, MSG_IOBJ_CONTAINER), msg(KEY, MSG_IOBJ),
                                          msg(TABLE, MSG_DOBJ_CONTAINER), msg(BOX, MSG_DOBJ)};
    EXPECT_EQ(world.handler_calls, expected);
    EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{19, BOX, KEY}}));
    EXPECT_EQ(perform_depth, 0);
}

TEST_F(command_test, FirstNonzeroAnswerEndsTheChain) {
    const std::vector<handler_call> chain = {msg(HALL, MSG_BEFORE), msg(player, MSG_ACTOR),
                                             msg(BAG, MSG_IOBJ_CONTAINER), msg(KEY, MSG_IOBJ),
                                             msg(TABLE, MSG_DOBJ_CONTAINER), msg(BOX, MSG_DOBJ)};
    // Each round lets one link answer 7 and expects the log to stop right there: with k = 2 the
    // hall, the player and BAG are asked, while KEY, TABLE, BOX and the default are not.
    for (size_t k = 0; k < chain.size(); ++k) {
        SCOPED_TRACE(k);
        world.handler_calls.clear();
        cmd.defaults.clear();
        // Without this the link of the previous round would still answer and end the chain one
        // step too early.
        for (auto& a : world.handler_answer) a = 0;
        world.handler_answer[chain[k].handler] = 7;
        EXPECT_EQ(perform(19, BOX, KEY), 7);
        EXPECT_EQ(world.handler_calls, std::vector<handler_call>(chain.begin(), chain.begin() + long(k) + 1));
        EXPECT_TRUE(cmd.defaults.empty());
    }
}

TEST_F(command_test, OtherActorsAskThePlayerAndTheirOwnParent) {
    // His parent is the current room, which has already been asked, so HALL appears only once. For
    // WOMAN below, the yard differs from the current room and gets its own MSG_BEFORE, after the
    // player's and before her MSG_ACTOR.
    actor = MAN;   // in the hall
    perform(7, 0, 0);
    EXPECT_EQ(world.handler_calls, (std::vector<handler_call>{msg(HALL, MSG_BEFORE), msg(player, MSG_BEFORE),
                                                              msg(MAN, MSG_ACTOR)}));
    world.handler_calls.clear();
    actor = WOMAN;   // in the yard, while the player is in the hall
    perform(7, 0, 0);
    EXPECT_EQ(world.handler_calls, (std::vector<handler_call>{msg(HALL, MSG_BEFORE), msg(player, MSG_BEFORE),
                                                              msg(YARD, MSG_BEFORE), msg(WOMAN, MSG_ACTOR)}));
}

TEST_F(command_test, AnObjectWithoutParentGetsNoContainerMessage) {
    perform(23, DOOR, 0);
    EXPECT_EQ(world.handler_calls,
              (std::vector<handler_call>{msg(HALL, MSG_BEFORE), msg(player, MSG_ACTOR), msg(DOOR, MSG_DOBJ)}));
}

namespace {
// Shared by the handlers below and kept between tests, so each test sets it to 0 before its first
// perform.
int box_calls = 0;
int repeat_same(int message) {
    if (message != MSG_DOBJ) return 0;
    ++box_calls;
    // Returns the nested result unchanged, so the answer of the innermost, cut perform travels up
    // through each level and ends the chains there as well.
    return perform(current_verb, direct_object, indirect_object);
}
// The third call redirects to another command, which then repeats itself.
int repeat_with_break(int message) {
    if (message != MSG_DOBJ) return 0;
    if (++box_calls == 3) return perform(3, BOX, COIN);
    return perform(current_verb, direct_object, indirect_object);
}
// Two commands that redirect to each other forever.
int alternate(int message) {
    if (message != MSG_DOBJ) return 0;
    ++box_calls;
    // Swaps COIN and KEY on each call, so no command ever follows itself and a count of identical
    // repeats cannot stop it.
    return perform(3, BOX, indirect_object == COIN ? KEY : COIN);
}
}  // namespace

TEST_F(command_test, FifthIdenticalNestedPerformIsCut) {
    handler_override o;
    o.set(BOX, repeat_same);
    box_calls = 0;
    // A cut perform answers 2. Because that is nonzero, the outer chains end too: the warning is
    // printed once and no default runs.
    EXPECT_EQ(perform(3, BOX, 0), 2);
    EXPECT_EQ(box_calls, 5);   // the command and four nested repeats
    EXPECT_EQ(world.printed, "[Warning: infinite perform recursion terminated.]");
    // The depth must be back at 0 after a cut, or later commands would start part of the way to
    // the limit.
    EXPECT_EQ(perform_depth, 0);
    EXPECT_TRUE(cmd.defaults.empty());
}

TEST_F(command_test, ADifferentCommandInBetweenStartsTheCountAgain) {
    handler_override o;
    o.set(BOX, repeat_with_break);
    box_calls = 0;
    EXPECT_EQ(perform(3, BOX, 0), 2);
    // Calls 1 to 3 belong to the command without an indirect object. The third redirects to COIN,
    // which gets a full allowance of its own: one call and four nested repeats, calls 4 to 8,
    // before the cut.
    EXPECT_EQ(box_calls, 3 + 5);
}

TEST_F(command_test, AlternatingRedirectionsAreCutAtTheDepthLimit) {
    handler_override o;
    o.set(BOX, alternate);
    box_calls = 0;
    EXPECT_EQ(perform(3, BOX, KEY), 2);
    // Each level reaches the box once, so the handler runs exactly as often as performs may nest;
    // the next perform is refused with 2.
    EXPECT_EQ(box_calls, PERFORM_DEPTH_LIMIT);
    EXPECT_EQ(perform_depth, 0);
}

namespace {
// What the outer command's handler finds in the globals once its inner perform has returned.
struct seen_after_inner {
    int verb, direct, indirect, kind;
} seen;
int inner_look(int message) {
    if (message != MSG_DOBJ) return 0;
    perform(7, 0, 0);
    seen = {current_verb, direct_object, indirect_object, direct_kind};
    return 1;
}
}  // namespace

TEST_F(command_test, InnerPerformRestoresTheCommandButNotItsKind) {
    handler_override o;
    o.set(BOX, inner_look);
    // Stands for a command already in the globals. Two restores are checked: the inner Look must
    // give back 3, BOX, COIN to the handler, and the outer perform must give back 16 and APPLE to
    // the test.
    current_verb = 16;
    direct_object = APPLE;
    EXPECT_EQ(perform(3, BOX, COIN), 1);
    EXPECT_EQ(seen.verb, 3);
    EXPECT_EQ(seen.direct, BOX);
    EXPECT_EQ(seen.indirect, COIN);
    EXPECT_EQ(seen.kind, 0);   // the inner Look had no object
    EXPECT_EQ(current_verb, 16);
    EXPECT_EQ(direct_object, APPLE);
    // Still the inner Look's 0 even after the outer perform has returned. A handler that needs
    // direct_kind must read it before it calls perform.
    EXPECT_EQ(direct_kind, 0);
}

// ---- the built-in rules ----------------------------------------------------------------

struct rule_case {
    // Becomes the test's name with blanks turned into underscores, so it must be unique and hold
    // only letters, digits and blanks.
    const char* what;
    int verb, direct, indirect;
    bool animal;
    const char* printed;   // null: the rule lets the chain go on to the default
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class check_verb_test : public command_world, public ::testing::WithParamInterface<rule_case> {};

TEST_P(check_verb_test, PrintsOrLetsThrough) {
    const rule_case& c = GetParam();
    // Set for all rows, but only "put script" names object 292.
    set_obj_flag(292, OF_SCRIPT);
    animal_mode = c.animal;
    perform(c.verb, c.direct, c.indirect);
    if (c.printed) {
        EXPECT_EQ(world.printed, c.printed);
        // A rule that prints also ends the chain, so the default must not have been reached.
        EXPECT_TRUE(cmd.defaults.empty());
    } else {
        EXPECT_EQ(world.printed, "");
        EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{c.verb, c.direct, c.indirect}}));
    }
}

// Each row runs as its own test in a fresh world. Many rows come in pairs that differ in one
// condition: taking BAG, which is held, prints, while taking KEY out of it goes through. The
// expected text shows entry and arguments: putting COIN on TABLE gives entry 11 of section 6 with
// the coin, "it", the letter o and the table; for BOX and MAN the letter is i.
INSTANTIATE_TEST_SUITE_P(
    rules, check_verb_test,
    ::testing::Values(
        rule_case{"take held", 1, BAG, 0, false, "[06:001B the bag]"},
        rule_case{"take in the bag", 1, KEY, 0, false, nullptr},
        rule_case{"take loose", 1, COIN, 0, false, nullptr},
        rule_case{"animal takes actor", 1, MAN, 0, true, "[06:0018]"},
        rule_case{"animal takes thing", 1, COIN, 0, true, "[06:0019 the coin]"},
        rule_case{"animal hands full", 1, 321, 0, true, "[06:001A]"},
        rule_case{"put actor", 2, MAN, TABLE, false, "[06:0010 The man is / he wants]"},
        rule_case{"put carried", 2, KEY, TABLE, false, nullptr},
        rule_case{"put exception", 2, 14, TABLE, false, nullptr},
        rule_case{"put script", 2, 306, 292, false, "[06:000F The obj306 is]"},
        rule_case{"put on surface", 2, COIN, TABLE, false, "[06:0011 the coin / it / o / the table.]"},
        rule_case{"put in container", 2, APPLE, BOX, false, "[06:0011 the apple / it / i / the box.]"},
        rule_case{"put on actor", 2, SAND, MAN, false, "[06:0011 the sand / it / i / the man.]"},
        rule_case{"give not carried", 10, COIN, MAN, false, "[06:0003 The coin is]"},
        rule_case{"give carried", 10, KEY, MAN, false, nullptr},
        rule_case{"talk", 6, MAN, 0, false, nullptr},
        rule_case{"animal talk", 6, MAN, 0, true, "\"Ruff.\""},
        rule_case{"drop not held", 62, KEY, 0, false, "[06:001C the key]"},
        rule_case{"drop held", 62, BAG, 0, false, nullptr},
        rule_case{"shoot unarmed", 78, MAN, COIN, false, "[05:0042]"},
        rule_case{"magic on plain thing", 30, BOX, 0, false, "[05:0009 the box]"}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(command_test, AnimalTakesThePouchByDrinkingIt) {
    animal_mode = 1;
    cmd.default_answer = 4;
    // The take is replaced by verb 87 on the same object, whose answer 4 becomes the result. The
    // log holds no entry for verb 1, so the original command does not go on afterwards.
    EXPECT_EQ(perform(1, 397, 0), 4);
    EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{87, 397, 0}}));
}

TEST_F(command_test, AnimalTakesListedThingWithEmptyPaws) {
    animal_mode = 1;
    // With BAG still held, the same command prints [06:001A] in the "animal hands full" row;
    // taking it away is the only difference.
    move_obj(BAG, 0, 0);
    perform(1, 321, 0);
    EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{1, 321, 0}}));
}

TEST_F(command_test, ShootWithTheBowInHand) {
    // Without object 456 in hand the same command prints [05:0042], as the "shoot unarmed" row
    // shows.
    move_obj(456, player, 0);
    perform(78, MAN, COIN);
    EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{78, MAN, COIN}}));
}

namespace {
// The link between a test and the hook: the test sets the answer and reads how often the screen
// was opened.
int screen_answer = 0, screen_calls = 0;
int spell_screen() {
    ++screen_calls;
    return screen_answer;
}
}  // namespace

struct magic_case {
    // What the spell screen returns: -1 for cancelled, 0 for no spell, otherwise the verb number
    // of the spell to run.
    int screen;
    const char* printed;
    int cancelled;
    std::vector<default_call> defaults;
};

TEST_F(command_test, UseMagicOnAMagicalObject) {
    constexpr int GEM = 61;
    set_obj_flag(GEM, OF_MAGICAL);
    command_hooks.run_spell_screen = spell_screen;
    // With 32 the spell's own perform logs the first entry and answers 0, so the chain continues
    // and logs verb 30. With 34 the second entry is verb 77 and none for 30 appears, as the
    // command itself has changed.
    const magic_case cases[] = {
        {-1, "[05:0008]", 1, {}},
        {0, "[05:0007]", 0, {}},
        // A spell runs as its own command; when nothing dealt with it the
        // rest of the chain ends in the magic entry's default.
        {32, "", 0, {{32, GEM, 0}, {30, GEM, 0}}},
        // Rune Transfer goes on as Transfer.
        {34, "", 0, {{34, GEM, 0}, {77, GEM, 0}}},
    };
    for (const magic_case& c : cases) {
        SCOPED_TRACE(c.screen);
        world.printed.clear();
        cmd.defaults.clear();
        screen_calls = 0;
        // Neither 0 nor 1, so the check below proves that the command writes the variable in each
        // case.
        spell_cancelled = 7;
        screen_answer = c.screen;
        // Set in each round, because the case with 34 leaves it at 0.
        turn_length = 1;
        perform(30, GEM, 0);
        EXPECT_EQ(screen_calls, 1);
        EXPECT_EQ(world.printed, c.printed);
        EXPECT_EQ(spell_cancelled, c.cancelled);
        EXPECT_EQ(last_spell, c.screen);
        EXPECT_EQ(cmd.defaults, c.defaults);
        // Back to the value from before perform, even where the chain went on as verb 77.
        EXPECT_EQ(current_verb, 0);
        // Transferring this object's rune takes no turn.
        EXPECT_EQ(turn_length, c.screen == 34 ? 0 : 1);
    }
}

TEST_F(command_test, RuneTransferOnOtherObjectsTakesItsTurn) {
    // Same flag and same spell as GEM in the test above; only the object differs, and here the
    // turn keeps its length of 1.
    set_obj_flag(BOX, OF_MAGICAL);
    command_hooks.run_spell_screen = spell_screen;
    screen_answer = 34;
    perform(30, BOX, 0);
    EXPECT_EQ(turn_length, 1);
    EXPECT_EQ(cmd.defaults.back(), (default_call{77, BOX, 0}));
}

TEST_F(command_test, PlainObjectNeverOpensTheSpellScreen) {
    // The hook is in place, so a count of 0 means that the screen was not asked for, not that
    // there was none to open.
    command_hooks.run_spell_screen = spell_screen;
    screen_calls = 0;
    perform(30, BOX, 0);
    EXPECT_EQ(screen_calls, 0);
}

// Uses no fixture: the verb table is read without a world or a text file.
TEST(verb_table, NamesAndRows) {
    EXPECT_EQ(std::string(verb_name(1).literal()), "Take");
    EXPECT_EQ(std::string(verb_name(35).literal()), "Cast Create Reality Pocket on");
    // Verbs 1 and 69 share a name, so a name does not identify a verb; 69 also has the preposition
    // "with".
    EXPECT_EQ(std::string(verb_name(69).literal()), "Take");
    EXPECT_EQ(std::string(find_verb(69)->preposition.literal()), "with");
    EXPECT_EQ(std::string(find_verb(77)->preposition.literal()), "onto");
    EXPECT_EQ(find_verb(7)->objects, 0);
    EXPECT_EQ(find_verb(10)->objects, 2);
    // Numbers without a row give a null find_verb but still a printable name. Callers must check
    // the pointer before they read objects or preposition.
    for (int v : {0, 12, 13, 17, 88}) {
        EXPECT_EQ(find_verb(v), nullptr) << v;
        EXPECT_EQ(std::string(verb_name(v).literal()), "<NULL>");
    }
    int rows = 0;
    for (int v = 1; v <= VERB_HIGHEST; ++v) rows += find_verb(v) != nullptr;
    // Counts distinct numbers that can be found, so a number used twice in the table, or one above
    // VERB_HIGHEST, would make the sum fall short.
    EXPECT_EQ(rows, VERB_TABLE_ROWS);
}

TEST_F(command_test, DisplayNamePrefersTheShortName) {
    EXPECT_EQ(std::string(obj_display_name(0).literal()), "<NULL>");
    EXPECT_EQ(std::string(obj_display_name(488).literal()), "<NULL>");
    int with_short = 0;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        text_ref short_name = obj_short_name(obj);
        with_short += !short_name.is_null();
        text_ref expected = short_name.is_null() ? obj_name(obj) : short_name;
        if (expected.is_null()) expected = "<NULL>";
        // Copied into a string, so the comparison holds even if the next get_text call were to
        // reuse its storage.
        std::string want = get_text(expected);
        EXPECT_EQ(get_text(obj_display_name(obj)), want) << obj;
    }
    // Keeps the loop from passing on obj_name alone, as it would if no object had a short name.
    EXPECT_GT(with_short, 0);
}

TEST_F(command_test, DefaultTableFirstRowWins) {
    // Static, so that the lambdas below can count without a capture and still convert to plain
    // function pointers.
    static int first = 0, second = 0;
    static const default_verb_entry rows[] = {
        {3, [] { return ++first, 5; }},
        {3, [] { return ++second, 6; }},
    };
    install_default_verbs(rows, 2);
    EXPECT_EQ(call_default_verb(3), 5);
    // A verb without a row answers 0, the same as a default that did not deal with the command.
    EXPECT_EQ(call_default_verb(4), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// ---- one turn ----------------------------------------------------------------------------

namespace {
// Answers 0 so that the turn runs on through its later steps; a nonzero answer to MSG_BEFORE would
// end the command's chain.
int turn_handler(int message) {
    cmd.steps.push_back("room " + std::to_string(message));
    return 0;
}
int player_handler(int message) {
    cmd.steps.push_back("player " + std::to_string(message));
    return 0;
}
// Runs inside the default, the moment at which the direction and the kind belong to the running
// command.
void log_default() {
    cmd.steps.push_back("default " + std::to_string(current_verb) + " dir " + std::to_string(current_direction) +
                        " kind " + std::to_string(direct_kind));
}
}  // namespace

TEST_F(command_test, ATurnRunsItsStepsInOrder) {
    handler_override o;
    o.set(HALL, turn_handler);
    o.set(player, player_handler);
    command_hooks.save_undo = [] { cmd.steps.push_back("undo"); };
    command_hooks.reset_sentence = [] { cmd.steps.push_back("sentence"); };
    command_hooks.redraw_screen = [](int type) { cmd.steps.push_back("redraw " + std::to_string(type)); };
    cmd.on_default = log_default;
    // The turn must put the player back as actor before the command runs. The step "player 2"
    // shows it: with MAN still acting, the player would get message 1, MSG_BEFORE, as in the test
    // for other actors.
    actor = MAN;
    turn_count = 41;
    command_verb = 17;
    command_first = DIR_E;
    command_second = 0;
    execute_command();
    std::vector<std::string> expected = {
        "undo",      "sentence",  "room 1",   "player 2", "default 17 dir 3 kind 0",
        "player 7",  "room 7",    "room 27",  "redraw 32",
    };
    EXPECT_EQ(cmd.steps, expected);
    // The direction travels in current_direction, logged above as "dir 3", and not as the direct
    // object, which stays 0.
    EXPECT_EQ(cmd.defaults, (std::vector<default_call>{{17, 0, 0}}));
    EXPECT_EQ(actor, player);
    EXPECT_EQ(turn_count, 42);
    EXPECT_EQ(turn_length, 1);
    EXPECT_EQ(game_minutes, CLOCK_START_MINUTES + 1);
}

TEST_F(command_test, ATurnWithoutLengthPassesNoTime) {
    handler_override o;
    o.set(HALL, turn_handler);
    // Cuts the turn's length from inside the command. Message 7 still reaches the room, but 27
    // does not and the clock stands still. The turn is counted all the same, and the length is
    // back at 1 for the next command.
    cmd.on_default = [] { turn_length = 0; };
    command_verb = 16;
    command_first = command_second = 0;
    execute_command();
    EXPECT_EQ(cmd.steps, (std::vector<std::string>{"room 1", "room 7"}));
    EXPECT_EQ(turn_length, 1);
    EXPECT_EQ(turn_count, 1);
    EXPECT_EQ(game_minutes, CLOCK_START_MINUTES);
}

TEST_F(command_test, QueuedVoicesAndMusicPlayButOtherEventsWait) {
    cmd.on_default = [] {
        // The button is queued between the voices, so the turn must pick out sound events past it
        // and leave the button in the queue, not just empty the front.
        post_event(EV_VOICE, 2001);
        post_event(EV_BUTTON, 8);
        post_event(EV_VOICE, 2002);
        post_event(EV_MUSIC, 5);
    };
    command_verb = 7;
    command_first = command_second = 0;
    execute_command();
    EXPECT_EQ(pending_events(), 1);
    input_event ev{};
    ASSERT_TRUE(get_event(EV_POSTED_MASK, &ev));
    EXPECT_EQ(ev.type, EV_BUTTON);
    EXPECT_EQ(ev.code, 8);
}

TEST_F(command_test, APresetTransferSentenceIsShownAgain) {
    // Static because the hook's lambda has no capture; cleared since it would keep its entries if
    // the test were repeated in one run.
    static std::vector<default_call> shown;
    shown.clear();
    set_obj_flag(BOX, OF_MAGICAL);
    command_hooks.run_spell_screen = [] { return 34; };
    command_hooks.show_sentence = [](int verb, int first, int second) { shown.push_back({verb, first, second}); };
    // The Rune Transfer's handler presets "Transfer box onto ..." for the player to finish.
    cmd.on_default = [] {
        // Writes command_verb while the command is running. The turn notices the preset and shows
        // verb 77 with BOX, the object of the command just carried out.
        if (current_verb == 34) command_verb = 77;
    };
    command_verb = 30;
    command_first = BOX;
    command_second = 0;
    execute_command();
    EXPECT_EQ(shown, (std::vector<default_call>{{77, BOX, 0}}));

    // Without the preset nothing is shown.
    shown.clear();
    cmd.on_default = nullptr;
    // Set again because the callback overwrote it with 77 during the first turn.
    command_verb = 30;
    execute_command();
    EXPECT_TRUE(shown.empty());
}

TEST_F(command_test, InstallFillsTheDispatchAndRestartSteps) {
    install_command_handlers();
    EXPECT_EQ(dispatch.execute, execute_command);
    animal_mode = 1;
    // Called through the restart table, so this also proves that the step was filled in; with
    // animal_mode set, the list it builds has 6 verbs.
    restart_steps.rebuild_verbs();
    EXPECT_EQ(verb_count, 6);
    // The fixture does not reset these two tables, so the test empties them itself to keep its
    // handlers out of later tests.
    dispatch = dispatch_handlers{};
    restart_steps = restart_handlers{};
}

TEST_F(command_test, ATurnClearsTheTextWindowArea) {
    // Page 0 starts in colour 0, so the pixels that hold 21 afterwards were painted by the turn.
    // The checks take the top left and bottom right corners, (102, 309) and (629, 355), and a
    // pixel just outside each.
    fill_page(0, PAGE_SCREEN);
    command_verb = 7;
    command_first = command_second = 0;
    execute_command();
    // max_x is the last column, so a row is max_x + 1 bytes long: at 640 columns, (102, 309) lies
    // at 309 * 640 + 102 = 197862.
    auto pixel = [](int x, int y) { return video_memory()[size_t(y) * size_t(max_x + 1) + size_t(x)]; };
    EXPECT_EQ(pixel(102, 309), 21);
    EXPECT_EQ(pixel(629, 355), 21);
    EXPECT_EQ(pixel(101, 309), 0);
    EXPECT_EQ(pixel(630, 356), 0);
}
