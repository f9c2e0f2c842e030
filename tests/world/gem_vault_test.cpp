// The gem vault over small scenes of the world harness: the rows of its
// rooms and objects, its exits, the timed chain that drives the player into
// the vault and the device scene that takes the ship.
#include <gtest/gtest.h>

#include <functional>

#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "system/anim/anim.h"
#include "system/base/random.h"
#include "world/gem_vault.h"
#include "world_harness.h"

namespace {

// Plays commands through the world harness and checks the printed text, score, flags, placements
// and room that result. Texts are recognised by entry tags: t() builds a tag, and shows() and
// died() search the output for it. The gem_vault fixture resets saved state and game time before
// it installs the area, and vault_chain adds the timed run down into the hall. Much of the state
// is global, so tests that loop over cases reset it between passes. Keys that a command will wait
// for have to be queued before run() is called.
constexpr int TAKE = 1, PUT = 2, LOOK_AT = 3, OPEN = 4, CLOSE = 5, TALK_TO = 6, CLIMB = 8, GO = 17, GIVE = 10,
              WEAR = 18, SIT_ON = 21, IDENTIFY = 31, HEAT = 32, COLD = 33, SWAP = 37, ACTIVATE = 49, WAKE = 50,
              BREAK_WITH = 52, UNLOCK_WITH = 59, THROW_AT = 68, DRINK = 74, STRIP = 82;
// Rooms and things share one numbering, so a room can hold an object, carry flags or be the target
// of a command, as when LOOK_AT is given HALL.
constexpr int LANDING = 66, HALL = 71, VAULT = 77, LOFT = 87, GUARD_ROOM = 35;
constexpr int LADDER_HOLE = 67, LADDER = 68, BOOTH = 69, TABLE = 70, GUARDS = 72, CLERK = 73, RING = 74, BENCH = 75,
              LAMP = 76, SHELVES = 78, CHESTS = 79, STRONGBOX = 80, LOCK = 81, BOX = 82, DEVICE = 83, GEMS = 85,
              SECTION = 86, HEAP = 88, FLASK = 89, SLEEPER = 90, RAFTERS = 91, SACKS = 92;
constexpr int HAMMER = 185, PIPE_BOTTOM = 13, CROWBAR = 104, OIL = 23, SHARD = 354, GEM = 453, TREE_ROOT = 464,
              FROZEN_TREE = 461, COIN = 16;

// Entry 0xBE becomes [0D:00BE]: four upper-case hex digits, padded with zeros. That is nine
// characters and a terminator, well inside the buffer.
std::string t(int entry) {
    char s[16];
    std::snprintf(s, sizeof s, "[0D:%04X]", entry);
    return s;
}

class gem_vault : public world_harness {
protected:
    gem_vault() {
        reset_saved_state();
        reset_game_time();
        install(gem_vault_area);
        // A fixed seed makes every test start from the same random draws.
        rt_srand(1);
    }
    // The talks end at once (their menus are the end-to-end route's matter):
    // no node of an empty database is in range.
    static void talks_end_at_once() {
        // Static, so the database still exists after this function returns, when a talk comes to
        // use it.
        static const conversation_db none{};
        install_conversation_db(none);
    }
    // The text printed contains every one of these, in order.
    static ::testing::AssertionResult shows(const std::string& text, std::initializer_list<int> entries) {
        // The next search starts at the tag just found, not past it. Different entries must
        // therefore appear in the order given, but the same entry listed twice running would match
        // one printing twice.
        size_t at = 0;
        for (int e : entries) {
            const size_t found = text.find(t(e), at);
            if (found == std::string::npos) return ::testing::AssertionFailure() << t(e) << " not after " << at << " in " << text;
            at = found;
        }
        return ::testing::AssertionSuccess();
    }
    // The vault scene's state: its command has passed, event 3 fires at
    // the end of the next command.
    void after_vault_scene() {
        player_in(LANDING);
        // The flag and the event are set directly, so a test enters the chain without playing the
        // commands that lead up to it.
        gv_vault_scene_done = 1;
        schedule_event(3, 1);
        pass_time(0, 1);
    }
    // Both halves are needed: the text shows which death it was, and the ending shows that the
    // command really finished the game rather than just printing the line.
    bool died(const std::string& text, int entry) {
        return ended == ENDED_AT_RESTART_POINT && text.find(t(entry)) != std::string::npos; }
};

}  // namespace

// ---- rows of the objects ------------------------------------------------------------------------

namespace {
struct row_case {
    const char* what;
    int room;
    // Left as {} it is an empty std::function, which must not be called; the loop tests it first.
    std::function<void()> setup;
    // In the order run() takes them. Put and Give name the thing moved first, while Break with and
    // Unlock with name the target first and the tool second.
    int verb, first, second;
    std::vector<int> texts;   // section 0x0D entries, in order
};
}  // namespace

TEST_F(gem_vault, TheObjectsAnswerTheirRowsWithTheirTexts) {
    // The number that opens a label is the object under test, which may be the second one named:
    // "68 put" puts the coin on 68. OF_SCRIPT on the lock means that it is broken, so rows that
    // set only that flag reach a strongbox that is shut but can be opened.
    const row_case cases[] = {
        {"67 take", LANDING, {}, TAKE, LADDER_HOLE, 0, {0x03}},
        {"67 look", LANDING, {}, LOOK_AT, LADDER_HOLE, 0, {0x04}},
        {"68 put", HALL, [] { move_obj(COIN, player, 0); }, PUT, COIN, LADDER, {0x05}},
        {"68 look in 71", HALL, {}, LOOK_AT, LADDER, 0, {0x07}},
        {"68 look in 66", LANDING, {}, LOOK_AT, LADDER, 0, {0x08}},
        {"70 take", LANDING, {}, TAKE, TABLE, 0, {0x0E}},
        {"70 swap", LANDING, {}, SWAP, TABLE, 0, {0x11}},
        {"70 look", LANDING, {}, LOOK_AT, TABLE, 0, {0x12}},
        {"69 heat", LANDING, {}, HEAT, BOOTH, 0, {0x14}},
        {"69 look", LANDING, {}, LOOK_AT, BOOTH, 0, {0x17}},
        {"72 take", HALL, {}, TAKE, GUARDS, 0, {0x1E}},
        {"72 look", HALL, {}, LOOK_AT, GUARDS, 0, {0x21}},
        {"72 cold", HALL, {}, COLD, GUARDS, 0, {0x1F}},
        {"72 given", HALL, [] { move_obj(COIN, player, 0); }, GIVE, COIN, GUARDS, {0x1C}},
        {"73 given the ring", HALL, [] { move_obj(RING, player, 0); }, GIVE, RING, CLERK, {0x22}},
        {"73 given other", HALL, [] { move_obj(COIN, player, 0); }, GIVE, COIN, CLERK, {0x23}},
        {"73 look", HALL, {}, LOOK_AT, CLERK, 0, {0x26}},
        {"73 heat", HALL, {}, HEAT, CLERK, 0, {0x25}},
        {"74 look", HALL, [] { move_obj(RING, player, 0); }, LOOK_AT, RING, 0, {0x29}},
        {"74 wear", HALL, [] { move_obj(RING, player, 0); }, WEAR, RING, 0, {0x28}},
        {"75 sit", LANDING, {}, SIT_ON, BENCH, 0, {0x2C}},
        {"75 put", LANDING, [] { move_obj(COIN, player, 0); }, PUT, COIN, BENCH, {0x2A}},
        {"75 put, ship taken", LANDING, [] { move_obj(COIN, player, 0), captured_ship = 1; }, PUT, COIN, BENCH, {0x2B}},
        {"76 look", LANDING, {}, LOOK_AT, LAMP, 0, {0x2F}},
        {"78 open", VAULT, {}, OPEN, SHELVES, 0, {0x33}},
        {"79 look, box shut", VAULT, {}, LOOK_AT, CHESTS, 0, {0x3A}},
        {"80 take", VAULT, {}, TAKE, STRONGBOX, 0, {0x41}},
        {"80 look, lock whole", VAULT, {}, LOOK_AT, STRONGBOX, 0, {0x49}},
        {"80 open, lock whole", VAULT, {}, OPEN, STRONGBOX, 0, {0x42}},
        {"80 look, shut", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT); }, LOOK_AT, STRONGBOX, 0, {0x4B}},
        {"80 close, shut", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT); }, CLOSE, STRONGBOX, 0, {0x46}},
        {"80 break, broken", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT), move_obj(HAMMER, player, 0); }, BREAK_WITH,
         STRONGBOX, HAMMER, {0x48}},
        {"80 put, shut", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT), move_obj(COIN, player, 0); }, PUT, COIN, STRONGBOX,
         {0x3D}},
        {"80 put, open", VAULT, [] { set_obj_flag(STRONGBOX, OF_OPEN), move_obj(COIN, player, 0); }, PUT, COIN,
         STRONGBOX, {0x3E}},
        {"81 take", VAULT, {}, TAKE, LOCK, 0, {0x50}},
        {"81 take, broken", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT); }, TAKE, LOCK, 0, {0x51}},
        {"81 look", VAULT, {}, LOOK_AT, LOCK, 0, {0x56}},
        {"81 heat", VAULT, {}, HEAT, LOCK, 0, {0x4D}},
        {"81 break with 13", VAULT, [] { move_obj(PIPE_BOTTOM, player, 0); }, BREAK_WITH, LOCK, PIPE_BOTTOM, {0x54}},
        {"81 break with 104", VAULT, [] { move_obj(CROWBAR, player, 0); }, BREAK_WITH, LOCK, CROWBAR, {0x55}},
        {"81 break again", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT), move_obj(HAMMER, player, 0); }, BREAK_WITH, LOCK,
         HAMMER, {0x52}},
        {"81 unlock, broken", VAULT, [] { set_obj_flag(LOCK, OF_SCRIPT), move_obj(COIN, player, 0); }, UNLOCK_WITH, LOCK,
         COIN, {0x4E}},
        {"81 unlock with other", VAULT, [] { move_obj(COIN, player, 0); }, UNLOCK_WITH, LOCK, COIN, {0x4F}},
        {"82 take, shut", VAULT, {}, TAKE, BOX, 0, {0x5B}},
        {"82 look, shut", VAULT, {}, LOOK_AT, BOX, 0, {0x60}},
        {"82 open, open", VAULT, [] { set_obj_flag(BOX, OF_OPEN); }, OPEN, BOX, 0, {0x5C}},
        {"82 put, shut", VAULT, [] { move_obj(COIN, player, 0); }, PUT, COIN, BOX, {0x59}},
        {"85 look", VAULT, [] { move_obj(GEMS, player, 0); }, LOOK_AT, GEMS, 0, {0x8E}},
        {"85 heat", VAULT, [] { move_obj(GEMS, player, 0); }, HEAT, GEMS, 0, {0x87}},
        {"85 put into shut 80", VAULT, [] { move_obj(GEMS, player, 0); }, PUT, GEMS, STRONGBOX, {0x89}},
        {"86 look", VAULT, [] { move_obj(SECTION, player, 0); }, LOOK_AT, SECTION, 0, {0x92}},
        {"86 cold", VAULT, [] { move_obj(SECTION, player, 0); }, COLD, SECTION, 0, {0x8F}},
        {"86 onto a section", VAULT, [] { move_obj(SECTION, player, 0), move_obj(PIPE_BOTTOM, player, 0); }, PUT,
         SECTION, PIPE_BOTTOM, {0x91}},
        {"86 into open 80 alone", VAULT, [] { move_obj(SECTION, player, 0), set_obj_flag(STRONGBOX, OF_OPEN); }, PUT,
         SECTION, STRONGBOX, {0x90}},
        {"88 take", LOFT, {}, TAKE, HEAP, 0, {0x9A}},
        {"88 heat", LOFT, {}, HEAT, HEAP, 0, {0x97}},
        {"88 put", LOFT, [] { move_obj(COIN, player, 0); }, PUT, COIN, HEAP, {0x96}},
        {"89 look", LOFT, {}, LOOK_AT, FLASK, 0, {0xA4}},
        {"89 drink, not held", LOFT, {}, DRINK, FLASK, 0, {0xA0}},
        {"89 drink, held", LOFT, [] { move_obj(FLASK, player, 0); }, DRINK, FLASK, 0, {0xA1}},
        {"89 put oil", LOFT, [] { move_obj(OIL, player, 0); }, PUT, OIL, FLASK, {0x9C}},
        {"89 put other", LOFT, [] { move_obj(COIN, player, 0); }, PUT, COIN, FLASK, {0x9D}},
        {"90 look", LOFT, {}, LOOK_AT, SLEEPER, 0, {0xAB}},
        {"90 swap", LOFT, {}, SWAP, SLEEPER, 0, {0xA6}},
        {"90 given", LOFT, [] { move_obj(COIN, player, 0); }, GIVE, COIN, SLEEPER, {0xA5}},
        {"91 look in 87", LOFT, {}, LOOK_AT, RAFTERS, 0, {0xB0}},
        {"91 put in 87", LOFT, [] { move_obj(COIN, player, 0); }, PUT, COIN, RAFTERS, {0xAD}},
        {"92 take", LOFT, {}, TAKE, SACKS, 0, {0xB4}},
        {"83 identify", VAULT, [] { move_obj(DEVICE, player, 0); }, IDENTIFY, DEVICE, 0, {0x66}},
        {"83 look", VAULT, [] { move_obj(DEVICE, player, 0); }, LOOK_AT, DEVICE, 0, {0x80}},
        {"83 activate, not held", VAULT, [] { move_obj(DEVICE, VAULT, 0); }, ACTIVATE, DEVICE, 0, {0x6F}},
        // The open box answers first (a second object hears the Put before the first).
        {"83 put into 82", VAULT, [] { move_obj(DEVICE, player, 0), set_obj_flag(BOX, OF_OPEN); }, PUT, DEVICE, BOX,
         {0x58}},
        {"83 strip, not carried", VAULT, [] { move_obj(DEVICE, VAULT, 0); }, STRIP, DEVICE, 0, {0x7C}},
        {"83 throw, not held", VAULT, [] { move_obj(DEVICE, VAULT, 0); }, THROW_AT, DEVICE, TREE_ROOT, {0x67}},
    };
    for (const row_case& c : cases) {
        player_in(c.room);
        if (c.setup) c.setup();
        const std::string text = run(c.verb, c.first, c.second);
        // The entry may stand anywhere in the output, so other text printed around it does not
        // fail the row.
        for (int e : c.texts) EXPECT_NE(text.find(t(e)), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(ended, ENDED_NORMALLY) << c.what;
        // Each case starts from the game's start rows.
        reset_objects();
        // This flag is not part of the objects, so it needs its own reset; the "75 put, ship
        // taken" row would otherwise leave it set for all the rows after it.
        captured_ship = 0;
    }
}


// One continuous play: break, open, take, put back, close. Each step relies on the state left by
// the step before, so the order of the commands matters.
TEST_F(gem_vault, TheStrongboxOpensOnceItsLockIsBrokenAndShowsWhatItHolds) {
    player_in(VAULT);
    place(HAMMER, player);
    EXPECT_TRUE(shows(run(UNLOCK_WITH, LOCK, HAMMER), {0x53}));   // Unlock with the hammer breaks it
    EXPECT_EQ(score, 10);
    EXPECT_TRUE(obj_flag(LOCK, OF_SCRIPT));
    EXPECT_TRUE(shows(run(BREAK_WITH, STRONGBOX, HAMMER), {0x48}));
    // Still 10: hitting the strongbox once its lock is broken answers with 0x48 and pays nothing
    // more.
    EXPECT_EQ(score, 10);

    // Entry 0x45 gets plain words so that the whole composed sentence can be compared exactly;
    // entry 0x44 keeps its tag.
    text(0x0D, 0x45, "a pipe");
    EXPECT_EQ(run(OPEN, STRONGBOX), "[0D:0044] to reveal a sack of gems and a pipe.");
    EXPECT_TRUE(obj_flag(STRONGBOX, OF_OPEN));
    // The default verb follows the open flag: Close while the box is open, Open again once it is
    // shut.
    EXPECT_EQ(obj_default_verb(STRONGBOX), CLOSE);
    EXPECT_TRUE(shows(run(OPEN, STRONGBOX), {0x43}));

    // Taking either takes both.
    EXPECT_TRUE(shows(run(TAKE, SECTION), {0x88}));
    EXPECT_TRUE(obj_in(GEMS, player) && obj_in(SECTION, player));
    EXPECT_EQ(run(OPEN, STRONGBOX).find("reveal"), std::string::npos);
    EXPECT_TRUE(shows(run(LOOK_AT, STRONGBOX), {0x4A}));
    // Put back, they go in together.
    EXPECT_TRUE(shows(run(PUT, GEMS, STRONGBOX), {0x8A}));
    // One Put moves both, and each must land in slot 1, the slot from which the next test's Open
    // names the section.
    EXPECT_TRUE(obj_in_slot(GEMS, STRONGBOX, 1) && obj_in_slot(SECTION, STRONGBOX, 1));
    EXPECT_TRUE(shows(run(CLOSE, STRONGBOX), {0x47}));
    EXPECT_FALSE(obj_flag(STRONGBOX, OF_OPEN));
    EXPECT_EQ(obj_default_verb(STRONGBOX), OPEN);
}

TEST_F(gem_vault, AnEmptyStrongboxOpensWithItsTextAndAFullStopOnly) {
    player_in(VAULT);
    set_obj_flag(LOCK, OF_SCRIPT);
    // With both contents gone there is nothing to reveal, so the sentence ends straight after its
    // opening text.
    to_nowhere(GEMS);
    to_nowhere(SECTION);
    EXPECT_EQ(run(OPEN, STRONGBOX), "[0D:0044].");
    text(0x0D, 0x45, "a pipe section");
    // The box has to be shut again, or the second Open would give the already-open answer 0x43.
    // The lock stays broken, and a single content is named without "and".
    clear_obj_flag(STRONGBOX, OF_OPEN);
    place(SECTION, STRONGBOX, 1);
    EXPECT_EQ(run(OPEN, STRONGBOX), "[0D:0044] to reveal a pipe section.");
}

TEST_F(gem_vault, TheBoxFreesTheDevice) {
    player_in(VAULT);
    // The %s gives the chests' text a place for the part that varies; a plain tag would leave no
    // trace of what was put into it.
    text(0x0D, 0x3A, "[0D:003A] %s");
    EXPECT_TRUE(shows(run(OPEN, BOX), {0x5D}));
    EXPECT_TRUE(obj_flag(BOX, OF_OPEN));
    // Opening the box puts the device in the room itself, not inside the box.
    EXPECT_TRUE(obj_in(DEVICE, VAULT));
    EXPECT_NE(obj_default_verb(DEVICE), ACTIVATE);   // Activate becomes its default once taken
    EXPECT_TRUE(shows(run(LOOK_AT, CHESTS), {0x3A, 0x3B}));
    EXPECT_TRUE(shows(run(TAKE, DEVICE), {0x6E}));
    EXPECT_TRUE(obj_in(DEVICE, player));
    EXPECT_EQ(obj_default_verb(DEVICE), ACTIVATE);
    // The second part of the chests' text follows the device: 0x3B while it lies in the vault,
    // 0x3C once the player has it.
    EXPECT_TRUE(shows(run(LOOK_AT, CHESTS), {0x3A, 0x3C}));
}

// ---- the timed chain ------------------------------------------------------------------------------

TEST_F(gem_vault, TheFlightKillsInTheLandingAtTheEndOfTheNextCommand) {
    after_vault_scene();
    // run() plays the command to its end before it returns, so keys for boxes and prompts inside
    // it must be waiting already. The fatal cases end theirs with u; commands that go on get none.
    keys("\ru");
    EXPECT_TRUE(died(run(LOOK_AT, TABLE), 0xBE));
    // The death comes before the ship is marked as flown, so later stages of the chain cannot
    // start from here.
    EXPECT_EQ(flown_elf_ship, 0);
}

TEST_F(gem_vault, TheWaysSouthAndUpAreFatalUntilTheShipHasFlown) {
    after_vault_scene();
    // With the guard up the south exit just refuses with 0xBB. Taking him out of the way lets the
    // command get as far as the death.
    guard_down = 1;
    keys("\ru");
    EXPECT_TRUE(died(run(GO, DIR_S), 0xB9));
    // The first death has ended that run, so the scene's state is built again for the way up.
    after_vault_scene();
    keys("\ru");
    EXPECT_TRUE(died(run(GO, DIR_UP), 0xB8));
}

// Shares the run into the hall among the tests that begin with the ship flown and the guards about
// to come.
class vault_chain : public gem_vault {
protected:
    // Down into the hall in the one command left: its first visit waits for
    // a key and shows its box, then the ship flies.
    void down_in_time() {
        after_vault_scene();
        keys(" \r\r\r");
        const std::string text = run(GO, DIR_DOWN);
        // ASSERT needs a void function and leaves only this helper: after a failure here the
        // calling test still goes on.
        ASSERT_EQ(current_room, HALL);
        EXPECT_TRUE(shows(text, {0x18, 0xBF})) << text;
        EXPECT_EQ(flown_elf_ship, 1);
        // Zero turns left means that the event comes due at the end of the next command, which is
        // why staying for one more look is fatal.
        EXPECT_EQ(event_turns_left(4), 0);
    }
};

TEST_F(vault_chain, StayingInTheHallOneMoreCommandIsFatal) {
    down_in_time();
    keys("\ru");
    EXPECT_TRUE(died(run(LOOK_AT, CLERK), 0xC0));
}

TEST_F(vault_chain, LeavingTheHallUpwardWhileTheGuardsComeIsFatalThoughTheWayIsOpen) {
    down_in_time();
    // A query tells where exit 5 leads without moving the player. It proves that the vault is
    // open, so the death that follows comes from choosing to go up.
    EXPECT_EQ(call_exit_function(5, EXIT_QUERY), VAULT);
    keys("\r\r\ru");   // the voice's line is heard first
    EXPECT_TRUE(died(run(GO, DIR_UP), 0x19));
    // The death cuts the move short, so the player has not reached the landing.
    EXPECT_EQ(current_room, HALL);
}

TEST_F(vault_chain, TheVaultGivesThirtyCommandsAndTheWayBackIsFatal) {
    down_in_time();
    keys("\r\r");
    const std::string text = run(GO, DIR_W);
    EXPECT_EQ(current_room, VAULT);
    EXPECT_TRUE(shows(text, {0xBC, 0xC1})) << text;
    EXPECT_EQ(score, 5);
    // Read after the entering command has ended. The loop's 29 looks bring the count from 29 to 0,
    // and the look after them is the fatal one.
    EXPECT_EQ(event_turns_left(38), 29);
    // Twenty-nine more commands pass; the thirtieth is found out.
    for (int i = 0; i < 29; ++i) {
        run(LOOK_AT, SHELVES);
        // ASSERT stops at the first early death, as further commands after it would say nothing
        // about the count.
        ASSERT_EQ(ended, ENDED_NORMALLY) << i;
    }
    keys("\ru");
    EXPECT_TRUE(died(run(LOOK_AT, SHELVES), 0xC2));
}

TEST_F(vault_chain, TheWayEastFromTheVaultIsFatalBeforeTheDeviceIsUsed) {
    down_in_time();
    keys("\r\r");
    run(GO, DIR_W);
    keys("\r\ru");
    // The same exit lets the player through to the hall once captured_ship is set, as the "east,
    // the device used" row further down shows.
    EXPECT_TRUE(died(run(GO, DIR_E), 0xB6));
}

TEST_F(gem_vault, TheDeviceSceneTakesTheShipAndBringsThePlayerToTheLanding) {
    player_in(VAULT);
    place(DEVICE, player);
    // The ship has flown and event 38 is running, which is how a player who came by the hall would
    // stand here.
    flown_elf_ship = 1;
    schedule_event(38, 20);
    talks_end_at_once();
    const std::string text = run(ACTIVATE, DEVICE);
    EXPECT_EQ(ended, ENDED_NORMALLY) << text;
    // The harness records the calls to the screens, so both the number of them and their order are
    // checked.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"scene 2", "travel 1 4 2"}));
    EXPECT_EQ(screens.scene_files, (std::vector<std::string>{"ZINGER.FLI", "ZINGER.FLI"}));
    EXPECT_EQ(captured_ship, 1);
    // The two flags do separate work: captured_ship alone refuses the way up with 0xB7, and
    // ship_in_pellomir alone shuts the way south without a text.
    EXPECT_EQ(ship_in_pellomir, 1);
    // The scene has to cancel the countdown, or the player would still be found out some commands
    // later.
    EXPECT_FALSE(event_scheduled(38));
    for (int obj : {SLEEPER, CLERK, GUARDS}) EXPECT_EQ(obj_loc(obj), 0) << obj;
    EXPECT_EQ(current_room, LANDING);
    // The current room and the player object's location are separate values, and the scene must
    // leave them in agreement.
    EXPECT_EQ(obj_loc(player), LANDING);
    EXPECT_EQ(obj_icon(DEVICE), 288);
    EXPECT_EQ(score, 10);
    // The north way now leads into the city.
    EXPECT_EQ(call_exit_function(4, EXIT_QUERY), 152);
    // 0 is a query's answer for no way through: the south exit closes at the same time as the
    // north one opens.
    EXPECT_EQ(call_exit_function(2, EXIT_QUERY), 0);

    // A second activation only says so.
    EXPECT_EQ(run(ACTIVATE, DEVICE), t(0x70));
    EXPECT_EQ(score, 10);
}

TEST_F(gem_vault, TheClerkTalksAndHandsOverTheRingOnceTheDealIsMade) {
    talks_end_at_once();
    player_in(HALL);
    // With no node in range the talk prints nothing, so what remains to be seen is what the
    // clerk's own handler does around it.
    EXPECT_EQ(run(TALK_TO, CLERK), "");
    EXPECT_EQ(ended, ENDED_NORMALLY);
    EXPECT_TRUE(obj_flag(CLERK, OF_SCRIPT));   // the next talk starts at the second greeting
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_TRUE(obj_in(RING, CLERK));

    // Set by hand, since a talk without nodes cannot make the deal.
    gv_deal_made = 1;
    run(TALK_TO, CLERK);
    EXPECT_TRUE(obj_in(RING, player));
    EXPECT_EQ(score, 5);   // the ring's own points
    EXPECT_TRUE(obj_flag(93, OF_LANDING_KNOWN));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"travel 1 2 1"}));
    // Held, the ring is not handed over again.
    run(TALK_TO, CLERK);
    // The count stays at one, so neither the ring nor the travel screen that goes with it comes
    // twice.
    EXPECT_EQ(screens.calls.size(), 1u);
}

// The buyer takes the gems: two talks with a box between them, paid at the
// end of the game; put on the buyer's table, the gems are given as well.
// (The options the gift switches on live in the database that the talks
// here leave out: the back alley's route sees them.)
TEST_F(gem_vault, TheBuyerTakesTheGemsBetweenHisTwoTalks) {
    constexpr int BUYER = 173, BUYER_TABLE = 172, BUYER_COIN = 176, ALLEY = 152;
    // Giving the gems to the buyer and putting them on his table must have the same results, so
    // both passes share one set of checks.
    for (const int second : {BUYER, BUYER_TABLE}) {
        talks_end_at_once();
        player_in(ALLEY);
        place(BUYER, ALLEY);
        place(GEMS, player);
        keys_after_talk("\r");
        const std::string text = run(second == BUYER ? GIVE : PUT, GEMS, second);
        EXPECT_EQ(ended, ENDED_NORMALLY) << second << ": " << text;
        EXPECT_NE(text.find(t(0x8B)), std::string::npos) << second << ": " << text;
        EXPECT_EQ(ready_to_kill, 1) << second;
        EXPECT_TRUE(obj_in(BUYER_COIN, player)) << second;
        EXPECT_EQ(obj_loc(GEMS), 0) << second;
        EXPECT_EQ(score, 10) << second;
        // Both passes expect exactly 10 points and gems to hand over, so objects and saved state
        // go back to the start; without that the second score would build on the first.
        reset_objects();
        reset_saved_state();
    }
    // Anyone else is not a buyer.
    player_in(HALL);
    place(GEMS, player);
    run(GIVE, GEMS, CLERK);
    // The clerk refuses the gems: they stay with the player, and nothing is marked as paid for.
    EXPECT_EQ(ready_to_kill, 0);
    EXPECT_TRUE(obj_in(GEMS, player));
}

TEST_F(gem_vault, TheCellBlocksRingKeepsTheClerksRing) {
    talks_end_at_once();
    player_in(HALL);
    gv_deal_made = 1;
    // The deal is made just as in the test where the clerk hands the ring over, so this flag alone
    // is what holds it back.
    given_ring = 1;
    run(TALK_TO, CLERK);
    EXPECT_TRUE(obj_in(RING, CLERK));
    EXPECT_TRUE(screens.calls.empty());
}

// ---- exits and rooms --------------------------------------------------------------------------------

TEST_F(gem_vault, TheExitsAnswerTheirQueriesSilentlyInEveryState) {
    struct state_case {
        const char* what;
        std::function<void()> set;
        // The room each exit should answer with, or 0 where there is no way through.
        int south, up, north, west, east;
    };
    const state_case cases[] = {
        {"idle", [] {}, GUARD_ROOM, LOFT, 0, 0, HALL},
        {"the ship flown", [] { gv_vault_scene_done = 1, flown_elf_ship = 1; }, GUARD_ROOM, LOFT, 0, VAULT, HALL},
        {"the city shown", [] { flown_elf_ship = captured_ship = ship_in_pellomir = 1; }, 0, LOFT, 152, VAULT, HALL},
    };
    for (const state_case& c : cases) {
        // Flags set by one row would carry over into the next, so each row starts from a fresh
        // state.
        reset_saved_state();
        c.set();
        // A query may not print anything, since it can be asked without the player going anywhere.
        EXPECT_TRUE(noisy_exit_queries(gem_vault_area).empty()) << c.what;
        EXPECT_EQ(call_exit_function(2, EXIT_QUERY), c.south) << c.what;
        // Up answers with the loft even when the ship is taken, although the real move then
        // refuses with 0xB7. A query gives the destination, not whether the move will succeed.
        EXPECT_EQ(call_exit_function(3, EXIT_QUERY), c.up) << c.what;
        EXPECT_EQ(call_exit_function(4, EXIT_QUERY), c.north) << c.what;
        EXPECT_EQ(call_exit_function(5, EXIT_QUERY), c.west) << c.what;
        // East likewise names the hall in the state with the ship flown and not yet taken, where
        // actually going that way is fatal.
        EXPECT_EQ(call_exit_function(6, EXIT_QUERY), c.east) << c.what;
    }
}

TEST_F(gem_vault, TheExitsMoveOrRefuseWithTheirTexts) {
    struct go_case {
        const char* what;
        int room;
        std::function<void()> set;
        int direction;
        // The room the player is in afterwards; for a refusal it is the room he started from.
        int to;
        std::string text;
    };
    // The east row sets OF_SCRIPT on the hall and then needs no keys, unlike the first visit in
    // down_in_time, which has to be given several.
    const go_case cases[] = {
        {"south, guard up", LANDING, [] {}, DIR_S, LANDING, t(0xBB)},
        {"south, guard down", LANDING, [] { guard_down = 1; }, DIR_S, GUARD_ROOM, t(0xBA)},
        {"south, the city shown", LANDING, [] { ship_in_pellomir = 1; }, DIR_S, LANDING, ""},
        {"north, before the city", LANDING, [] {}, DIR_N, LANDING, ""},
        {"up, the ship taken", LANDING, [] { captured_ship = 1; }, DIR_UP, LANDING, t(0xB7)},
        {"west, shut", HALL, [] {}, DIR_W, HALL, t(0xBD)},
        {"east, the device used", VAULT, [] { flown_elf_ship = captured_ship = 1, set_obj_flag(HALL, OF_SCRIPT); }, DIR_E,
         HALL, t(0x1A)},
    };
    for (const go_case& c : cases) {
        reset_saved_state();
        reset_objects();
        player_in(c.room);
        // The row's state goes in after both resets, which would otherwise wipe it out.
        c.set();
        const std::string text = run(GO, c.direction);
        EXPECT_EQ(current_room, c.to) << c.what;
        // An empty text means that no entry of section 0x0D may be printed; text from elsewhere is
        // still allowed.
        if (c.text.empty()) EXPECT_EQ(text.find("[0D:"), std::string::npos) << c.what << ": " << text;
        else EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << text;
    }
    // Up to the loft while the vault is idle; its sleeper's snore loops there.
    reset_saved_state();
    player_in(LANDING);
    EXPECT_TRUE(shows(run(GO, DIR_UP), {0x93}));
    EXPECT_EQ(current_room, LOFT);
    // The way west says where it leads while the vault has not been named.
    reset_saved_state();
    flown_elf_ship = 1;
    player_in(HALL);
    set_obj_flag(HALL, OF_SCRIPT);
    EXPECT_TRUE(shows(run(GO, DIR_W), {0xBC, 0x30}));
    // The Go before this one took the player into the vault, so he is brought back to try the same
    // exit again.
    player_in(HALL);
    set_obj_flag(VAULT, OF_MENTIONED);
    EXPECT_EQ(run(GO, DIR_W).find(t(0xBC)), std::string::npos);
}

TEST_F(gem_vault, TheRoomsDescribeThemselvesByTheState) {
    text(0x0D, 0x01, "[0D:0001 %s]");
    // No space before the %s, so nothing inserted leaves [0D:0030], while a pending event 38 puts
    // entry 0x31 inside it: [0D:0030[0D:0031]].
    text(0x0D, 0x30, "[0D:0030%s]");
    struct look_case {
        int room;
        std::function<void()> set;
        std::string text;
    };
    const look_case cases[] = {
        {LANDING, [] {}, t(0x02)},
        {LANDING, [] { ship_in_pellomir = 1; }, "[0D:0001 a small city]"},
        {HALL, [] {}, t(0x1A)},
        {HALL, [] { ship_in_pellomir = 1; }, t(0x1B)},
        {VAULT, [] {}, "[0D:0030]"},
        {VAULT, [] { schedule_event(38, 5); }, "[0D:0030[0D:0031]]"},
        {LOFT, [] {}, t(0x95)},
    };
    for (const look_case& c : cases) {
        reset_saved_state();
        // The vault's second row leaves event 38 pending, and that would change later
        // descriptions, so the clock goes back along with the saved state.
        reset_game_time();
        player_in(c.room);
        c.set();
        EXPECT_NE(run(LOOK_AT, c.room).find(c.text), std::string::npos) << c.room << " " << c.text;
    }
}

TEST_F(gem_vault, WakingTheSleeperIsFatal) {
    player_in(LOFT);
    keys("\r\r\ru");
    // The fixture starts with no events scheduled by this test, so it is the command itself that
    // kills, not a countdown.
    EXPECT_TRUE(died(run(WAKE, SLEEPER), 0xAA));
}

TEST_F(gem_vault, TheLadderClimbsByTheRoom) {
    player_in(HALL);
    set_obj_flag(LANDING, OF_SEEN);
    run(CLIMB, LADDER);
    EXPECT_EQ(current_room, LANDING);
    // 67 goes down the hole before the city shows, north into it after.
    player_in(LANDING);
    set_obj_flag(HALL, OF_SCRIPT);
    ship_in_pellomir = 0;
    // Climbing into the hole leads to the same room as the south exit, and that exit refuses while
    // the guard is up, so he must be down for the climb to succeed.
    guard_down = 1;
    run(CLIMB, LADDER_HOLE);
    EXPECT_EQ(current_room, GUARD_ROOM);
}

// The device's later uses in the hub's realms.
TEST_F(gem_vault, TheDeviceThrownAtTheTreeStaysThereAndPaysOnce) {
    player_in(VAULT);
    place(DEVICE, player);
    // The root is placed in the player's room so that the throw can reach it.
    place(TREE_ROOT, VAULT);
    place(GEM, DEVICE, 1);
    keys("\r\r");
    EXPECT_TRUE(shows(run(THROW_AT, DEVICE, TREE_ROOT), {0x69}));
    EXPECT_TRUE(obj_in(DEVICE, FROZEN_TREE));
    EXPECT_EQ(obj_icon(DEVICE), 365);
    EXPECT_EQ(score, 10);
    // This flag remembers the payment. The last throw of the test finds it set and leaves the
    // score at 10.
    EXPECT_EQ(once_flag(14), 1);
    // Taken back from the tree before it is frozen: it stays.
    player_in(FROZEN_TREE);
    EXPECT_TRUE(shows(run(TAKE, DEVICE), {0x6C}));
    EXPECT_TRUE(obj_in(DEVICE, FROZEN_TREE));
    // Only this changes between the two attempts: the same Take answers 0x6C and fails before the
    // freeze, then 0x6D and succeeds after it.
    forest_frozen = 1;
    EXPECT_TRUE(shows(run(TAKE, DEVICE), {0x6D}));
    EXPECT_TRUE(obj_in(DEVICE, player));
    EXPECT_TRUE(shows(run(THROW_AT, DEVICE, TREE_ROOT), {0x68}));
    // While the forest is frozen a throw gets 0x68, so the flag is cleared before the throw that
    // checks the single payment.
    forest_frozen = 0;
    keys("\r\r");
    run(THROW_AT, DEVICE, TREE_ROOT);
    EXPECT_EQ(score, 10);   // the throw pays once
}

TEST_F(gem_vault, StrippingTheDeviceGivesBackItsStones) {
    struct strip_case {
        bool shard, gem;
        int text;
        // Whether the device carries OF_SCRIPT beforehand. In these rows a used device ends with
        // icon 288 and an unused one with 289.
        bool used;
        int icon;
    };
    for (const strip_case& c : {strip_case{true, true, 0x7D, true, 288}, strip_case{true, false, 0x7E, false, 289},
                                strip_case{false, true, 0x7F, false, 289}}) {
        // Puts back the stones and flags that the row before moved or set, so an absent stone
        // cannot be left over in the player's hands.
        reset_objects();
        player_in(VAULT);
        place(DEVICE, player);
        if (c.shard) place(SHARD, DEVICE, 1);
        if (c.gem) place(GEM, DEVICE, 1);
        if (c.used) set_obj_flag(DEVICE, OF_SCRIPT);
        // Added by hand so that the check at the end can see the command take Strip off the device
        // again.
        obj_add_verb(DEVICE, STRIP);
        EXPECT_TRUE(shows(run(STRIP, DEVICE), {c.text})) << c.text;
        // Compared with the row's value in both directions: a stone that was in the device must
        // come out, and one that was not must not appear.
        EXPECT_EQ(obj_in(SHARD, player) != 0, c.shard) << c.text;
        EXPECT_EQ(obj_in(GEM, player) != 0, c.gem) << c.text;
        EXPECT_EQ(obj_icon(DEVICE), c.icon) << c.text;
        bool has_strip = false;
        // A verb list ends with a zero and may be null, so the loop tests the pointer before it
        // reads through it.
        for (const int32_t* v = obj_verbs(DEVICE); v && *v; ++v) has_strip |= *v == STRIP;
        EXPECT_FALSE(has_strip) << c.text;
    }
}

TEST_F(gem_vault, ActivatedAwayFromTheVaultTheDeviceTakesItsGem) {
    player_in(LOFT);
    place(DEVICE, player);
    place(GEM, DEVICE, 1);
    keys("\r");
    run(ACTIVATE, DEVICE);
    EXPECT_TRUE(obj_in(GEM, player));
    EXPECT_EQ(obj_icon(DEVICE), 288);
    // The device is now marked as used, in the same way as the first row of the stripping test
    // sets it up.
    EXPECT_TRUE(obj_flag(DEVICE, OF_SCRIPT));
    // Clears that used flag and takes the gem away, so the second activation starts with the shard
    // alone.
    reset_objects();
    player_in(LOFT);
    place(DEVICE, player);
    place(SHARD, DEVICE, 1);
    EXPECT_TRUE(shows(run(ACTIVATE, DEVICE), {0x7A}));
    EXPECT_EQ(obj_icon(DEVICE), 368);
}

TEST_F(gem_vault, TheLandingTellsOfTheAlleyAndTakesGoToFromTheGuardsPanel) {
    player_in(LANDING);
    // Gives object 38 a verb for the landing's handler to take away; afterwards its list is empty
    // and Look at is the default.
    obj_add_verb(38, 11);
    previous_room = 152;
    call_handler(LANDING, MSG_DESCRIBED);
    print_char(11);   // the text collected outside a turn
    EXPECT_EQ(out(), t(0x00));
    EXPECT_EQ(obj_default_verb(38), LOOK_AT);
    EXPECT_EQ(obj_verbs(38)[0], 0);
    // With this flag set the same message prints nothing, so the text about the alley depends on
    // more than the room the player came from.
    sw_south_open = 1;
    call_handler(LANDING, MSG_DESCRIBED);
    print_char(11);
    EXPECT_EQ(out(), "");
}

TEST_F(gem_vault, TheHallsGuardsTakeTurnsBetweenTheirTwoMoves) {
    player_in(HALL);
    EXPECT_EQ(call_handler(HALL, MSG_COMPOSE_VIEW), 1);   // the guards' overlay came up
    // ASSERT, because the lines below read the animation arrays at 0 and 1.
    ASSERT_EQ(anim_count, 2);                              // the table and the guards
    EXPECT_EQ(anim_frame_count[0], 10);
    EXPECT_EQ(anim_frame_count[1], 18);
    call_handler(HALL, MSG_COMPOSE_VIEW);
    EXPECT_EQ(anim_count, 2);   // started once
    // The long move gives way to the short one on its frame 17 ...
    anim_callbacks[1](16);
    EXPECT_EQ(anim_frame_count[1], 18);
    // The callback is called by hand with a frame number, so no clock is needed. Frames count from
    // 0, which makes 17 the last of 18; frame 16 above had to change nothing.
    anim_callbacks[1](17);
    ASSERT_EQ(anim_count, 2);
    // The short move takes over the long one's place at index 1, so the number of running
    // animations stays at two.
    EXPECT_EQ(anim_frame_count[1], 6);
    // ... which on its frame 5 brings the long one back on an even draw only.
    int long_again = 0, short_again = 0;
    for (uint32_t seed = 1; seed < 20; ++seed) {
        // The first draw after seeding predicts the outcome. Seeding again with the same number
        // then gives the callback that very draw.
        rt_srand(seed);
        const bool even = rt_rand() % 2 == 0;
        rt_srand(seed);
        anim_callbacks[1](5);
        EXPECT_EQ(anim_frame_count[1], even ? 18 : 6) << seed;
        (even ? long_again : short_again)++;
        // When the long move has come back, its last frame is played so that the next seed starts
        // from the short move again.
        if (anim_frame_count[1] == 18) anim_callbacks[1](17);
    }
    // Both outcomes must have occurred among the 19 seeds, or the loop would have tested only one
    // of the branches.
    EXPECT_GT(long_again, 0);
    EXPECT_GT(short_again, 0);
    EXPECT_EQ(anim_count, 2);
    // A talk's stop clears them; without the guards the hall stays still.
    call_handler(HALL, MSG_STOP_AMBIENCE);
    EXPECT_EQ(anim_count, 0);
    to_nowhere(GUARDS);
    call_handler(HALL, MSG_COMPOSE_VIEW);
    // Without the guards not even the table's animation is started, so the count is 0 rather than
    // 1.
    EXPECT_EQ(anim_count, 0);
}
