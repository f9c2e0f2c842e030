// The conversation scripts: what each menu choice does to the options and
// the world's state, and which line each dynamic text gives.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/conversation.h"
#include "engine/numbers.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/base/random.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/sound/audio.h"
#include "world/conversation_db.h"
#include "world/conversation_scripts.h"
#include "world_harness.h"

namespace {

// A choice as the conversation engine makes it: the menu's own callback
// number, called with the menu and the option.
void choose_in(int menu, int option) {
    const conversation_db& db = installed_conversation_db();
    // The assertion leaves this helper alone when it fails; the calling test goes on without the
    // choice having been made, so its later checks may fail as well.
    ASSERT_LT(menu - int(MENU_NODE), db.menu_count);
    // The callback number is taken from the installed database rather than passed in, so these
    // tests also depend on the menus and the script table agreeing, which the table test below
    // checks.
    run_menu_script(int(db.menus[menu - int(MENU_NODE)].callback), menu, option);
}
// Every option of the menu offered or withdrawn, as a string of 0 and 1.
std::string offered(int menu) {
    const conversation_db& db = installed_conversation_db();
    std::string s;
    // Character o stands for option o, with option 0 leftmost, so "101" means that option 1 is
    // withdrawn while 0 and 2 are offered.
    for (int o = 0; o < db.menus[menu - int(MENU_NODE)].option_count; ++o) s += conv_flag(menu, o) ? '1' : '0';
    return s;
}
// Gives a menu a known starting point. Option flags outlast a choice, so a test that expects
// something to be withdrawn first has to make sure that it was offered.
void offer_all(int menu) {
    const conversation_db& db = installed_conversation_db();
    for (int o = 0; o < db.menus[menu - int(MENU_NODE)].option_count; ++o) set_conv_flag(menu, o, 1);
}
// The counterpart of offer_all: after it, an option found offered must have been switched on by a
// later step of the test.
void withdraw_all(int menu) {
    const conversation_db& db = installed_conversation_db();
    for (int o = 0; o < db.menus[menu - int(MENU_NODE)].option_count; ++o) set_conv_flag(menu, o, 0);
}

using conversation_scripts = world_harness;

}  // namespace

TEST(conversation_script_table, EveryCallbackHasOneScriptForTheMenusThatNameIt) {
    // This is a plain TEST without the world harness, so it installs the database itself before
    // asking for the installed one.
    install_conversation_db(game_conversation_db());
    const conversation_db& db = installed_conversation_db();
    std::set<int> numbers;
    for (const menu_script& s : menu_scripts()) {
        // The insertion reports false when the number is already in the set, so two scripts with
        // the same callback fail here. The set is used again below to check the rules.
        EXPECT_TRUE(numbers.insert(s.callback).second) << s.callback;
        ASSERT_LT(s.menu - MENU_NODE, uint32_t(db.menu_count));
        // The link is checked from the script's side: the menu that a script names must carry that
        // script's callback number in the database.
        EXPECT_EQ(db.menus[s.menu - MENU_NODE].callback, uint32_t(s.callback)) << std::hex << s.menu;
    }
    EXPECT_EQ(numbers.size(), 136u);
    // Every rule belongs to a script and names an option its menus have.
    for (const choice_rule& r : choice_rules()) {
        // This has to stop the test rather than just record a failure: a rule whose callback has
        // no script would leave s null, and s is dereferenced below.
        ASSERT_TRUE(numbers.count(r.callback)) << r.callback;
        const menu_script* s = nullptr;
        for (const menu_script& m : menu_scripts())
            if (m.callback == r.callback) s = &m;
        if (r.options != ANY_OPTION) {
            // The options of a rule are a bit mask with bit o for option o. A mask below 1 <<
            // count has no bit at or beyond the count: for a menu of three options the limit is 8,
            // so a rule naming option 3 (mask 8) fails.
            EXPECT_LT(r.options, 1u << db.menus[s->menu - MENU_NODE].option_count) << r.callback;
        }
        if (r.action == SCRIPT_OFFER || r.action == SCRIPT_WITHDRAW) {
            // A rule with menu 0 acts on the menu of its own script; any other value names the
            // menu whose option is offered or withdrawn.
            const int menu = r.menu ? r.menu : s->menu;
            EXPECT_LT(r.target, db.menus[menu - int(MENU_NODE)].option_count) << r.callback << " " << std::hex << menu;
        }
    }
}

// Runs single choices against written-out option strings. The flags are not reset between cases,
// so a case must list in its before strings each option that its rule reads or that its after
// strings compare.
TEST_F(conversation_scripts, ChoicesChangeTheOptionsByTheirRules) {
    init_image(&portrait_image);   // 0x8086 lays its overlay onto it
    // Each case starts from every option of the menus it names offered or
    // withdrawn as given, then chooses.
    struct choice_case {
        const char* what;
        // Pairs of a menu and its flags, option 0 first. A string may be shorter than the menu's
        // option count; the options beyond it keep whatever the previous cases left.
        std::vector<std::pair<int, std::string>> before;
        int menu, option;
        // A string here is compared with just as many leading options as it has characters, so a
        // case can check the start of a long menu and ignore the rest.
        std::vector<std::pair<int, std::string>> after;
    };
    // To read a case, compare the strings by position. In "also offers", 11001 becomes 10111:
    // choosing option 1 withdraws it and offers 2 and 3. In "both closings", option 6 of 0x8096 is
    // no longer offered, so option 7 not only offers 0x8095/10 and 0x8094/9 but also withdraws
    // 0x8095/2. The three crossing cases show that 0x804E/7 stays while 0x8054/2 is still offered,
    // and goes once that is withdrawn and 0x8053 stands at 00001.
    const choice_case cases[] = {
        {"plain rule", {{0x8036, "111"}}, 0x8036, 1, {{0x8036, "101"}}},
        {"kept", {{0x8001, "1111"}}, 0x8001, 3, {{0x8001, "1111"}}},
        {"also offers", {{0x8002, "11001"}}, 0x8002, 1, {{0x8002, "10111"}}},
        {"own option kept, another menu's withdrawn", {{0x8000, "11"}, {0x8001, "1111"}}, 0x8000, 1,
         {{0x8000, "11"}, {0x8001, "1011"}}},
        {"closing rule, a topic still offered", {{0x800D, "0001011"}, {0x800C, "111111"}}, 0x800D, 6,
         {{0x800D, "0001011"}, {0x800C, "111111"}}},
        {"closing rule, all asked", {{0x800D, "0000001"}, {0x800C, "111111"}}, 0x800D, 6,
         {{0x800D, "0000001"}, {0x800C, "111101"}}},
        {"nothing withdrawn", {{0x8029, "11111"}, {0x802B, "111111"}}, 0x8029, 3,
         {{0x8029, "11111"}, {0x802B, "111101"}}},
        {"only one withdrawn", {{0x8025, "11111"}}, 0x8025, 1, {{0x8025, "11111"}}},
        {"only one withdrawn, itself", {{0x8025, "11111"}}, 0x8025, 4, {{0x8025, "11110"}}},
        {"withdraws three, offers the fourth", {{0x8033, "1110"}}, 0x8033, 1, {{0x8033, "0001"}}},
        {"every option lays the overlay and keeps all", {{0x8086, "111"}}, 0x8086, 2, {{0x8086, "111"}}},
        {"one closing of two", {{0x8096, "00000011"}, {0x8095, "11111111110"}, {0x8094, "1111111110"}},
         0x8096, 7, {{0x8096, "00000011"}, {0x8095, "11111111111"}, {0x8094, "1111111111"}}},
        {"both closings", {{0x8096, "00000001"}, {0x8095, "11111111110"}, {0x8094, "1111111110"}}, 0x8096, 7,
         {{0x8095, "11011111111"}, {0x8094, "1111111111"}}},
        {"the crossing's closing across two menus, not yet", {{0x8054, "0010000001"}, {0x8053, "00010"}, {0x804E, "11111111111"}},
         0x8054, 9, {{0x804E, "11111111111"}}},
        {"the crossing's closing across two menus", {{0x8054, "0010000001"}, {0x8053, "00001"}, {0x804E, "11111111111"}},
         0x8054, 9, {{0x804E, "11111111111"}}},
        {"the crossing's closing once its own topics are done", {{0x8054, "0000000001"}, {0x8053, "00001"}, {0x804E, "11111111111"}},
         0x8054, 9, {{0x804E, "11111110111"}}},
    };
    for (const choice_case& c : cases) {
        for (const auto& [menu, flags] : c.before)
            for (size_t o = 0; o < flags.size(); ++o) set_conv_flag(menu, int(o), flags[o] == '1');
        choose_in(c.menu, c.option);
        for (const auto& [menu, flags] : c.after) EXPECT_EQ(offered(menu).substr(0, flags.size()), flags) << c.what;
    }
}

// Checks one byte for each row. A choice that writes two bytes has two rows, as 0x8019/2 does: it
// sets gv_deal_made and clears conv_redraw.
TEST_F(conversation_scripts, ChoicesSetTheWorldsStateBytes) {
    struct state_case {
        int menu, option;
        uint8_t* byte;
        int value;   // after the choice (the byte starts as the other value)
    };
    // Both directions occur in the table. 0x8047/0 clears companion_waits_a while 0x8047/1 and
    // 0x8047/3 set it, so a script that merely set the byte for the whole menu would fail on the
    // first of them.
    const state_case cases[] = {
        {0x800A, 2, &pw_talk_done, 0},          {0x800A, 3, &pw_talk_done, 1},
        {0x8013, 1, &pw_topic_1_asked, 1},      {0x8013, 2, &pw_promised, 1},
        {0x8013, 3, &pw_topic_3_asked, 1},      {0x8016, 0, &gv_asked_73, 1},
        {0x8016, 2, &gv_asked_73, 1},           {0x8018, 0, &gv_asked_73, 1},
        {0x8018, 2, &gv_asked_73, 1},           {0x8019, 2, &gv_deal_made, 1},
        {0x8019, 2, &conv_redraw, 0},           {0x801C, 3, &cb_113_agreed, 1},
        {0x8021, 5, &rat_gift_given, 1},        {0x8026, 6, &pocket_cut_short, 1},
        {0x802B, 4, &got_amulet, 1},            {0x8030, 4, &actor173_fatal, 1},
        {0x8037, 5, &amulet_offer_made, 1},     {0x803B, 1, &room208_send_out, 1},
        {0x803D, 2, &room208_send_out, 1},      {0x803D, 3, &room208_send_out, 1},
        {0x8040, 7, &companion_waits_b, 1},     {0x8042, 2, &companion_waits_a, 1},
        {0x8044, 1, &rope_swing_talk_b, 1},     {0x8044, 2, &rope_swing_talk_a, 1},
        {0x8047, 0, &companion_waits_a, 0},     {0x8047, 1, &companion_waits_a, 1},
        {0x8047, 3, &companion_waits_a, 1},     {0x8049, 5, &rope_swing_talk_a, 1},
        {0x804A, 0, &rope_swing_talk_b, 1},     {0x804A, 1, &rope_swing_talk_a, 1},
        {0x804D, 4, &companion219_takes_278, 1}, {0x805D, 0, &second_companion_joined, 1},
        {0x805D, 2, &companion235_song, 1},     {0x805B, 0, &companion235_song, 0},
        {0x805C, 0, &companion235_song, 1},     {0x8052, 1, &fatal_talk_198, 1},
        {0x8061, 3, &shell_cove_talk, 1},       {0x8066, 3, &well_actor_will_follow, 1},
        {0x8066, 5, &well_actor_holds_snake, 1}, {0x8067, 1, &singer_gives_book, 1},
        {0x8068, 3, &singer_will_follow, 1},    {0x8068, 4, &singer_takes_book, 1},
        {0x8068, 5, &singer_stays, 1},          {0x806D, 2, &prince_companion, 1},
        {0x8072, 1, &refugees_accepted, 1},     {0x8076, 0, &camp_talk_fatal, 1},
        {0x8079, 0, &camp_menu_once, 1},        {0x8079, 4, &camp_menu_once, 1},
        {0x8080, 6, &companion317_joined, 1},   {0x8090, 1, &outskirts_flag_15, 1},
        {0x8093, 0, &outskirts_flag_8, 1},
    };
    for (const state_case& c : cases) {
        // Some of these choices take a companion into the party, and with a full party such a
        // choice can be refused without writing its byte. Going back to one member keeps the
        // earlier rows from filling it.
        party_count = 1;
        *c.byte = uint8_t(!c.value);
        choose_in(c.menu, c.option);
        // The byte began as the opposite value, so a choice that writes nothing fails here, also
        // in the rows that expect 0.
        EXPECT_EQ(*c.byte, c.value) << std::hex << c.menu << "/" << std::dec << c.option;
    }
}

// The steps share one world and run in order, each looking at objects of its own. Where the result
// is a location, the object is either put somewhere else first or expected inside a definite
// holder.
TEST_F(conversation_scripts, ChoicesMoveObjectsAndMarkThem) {
    player_in(472);
    choose_in(0x802C, 6);
    EXPECT_TRUE(obj_flag(171, OF_SCRIPT));
    // Puts the object into the room first, so that location 0 afterwards shows that the choice
    // took it out of play.
    place(176, 472);
    choose_in(0x8030, 4);
    EXPECT_EQ(obj_loc(176), 0);
    choose_in(0x8061, 3);
    EXPECT_EQ(obj_loc(273), player);
    EXPECT_TRUE(obj_flag(273, OF_SCRIPT));
    choose_in(0x8066, 4);
    EXPECT_EQ(obj_loc(306), player);
    choose_in(0x8094, 7);
    EXPECT_TRUE(obj_flag(475, OF_SCRIPT));
    // The companion is placed in the room before the choice that hands over 146, which must end up
    // held by 235 and not by the player.
    place(235, 472);
    choose_in(0x805D, 3);
    EXPECT_EQ(obj_loc(146), 235);
}

TEST_F(conversation_scripts, TheSecondCompanionSingsUntilTheSongIsStopped) {
    // While this byte is 0, starting the song also schedules event 15, here with two turns left.
    companion235_free = 0;
    choose_in(0x805D, 2);
    EXPECT_EQ(event_turns_left(15), 2);
    // Stopping the song takes the pending event away, and it clears the song byte too, so the last
    // check of this test sees a byte set anew by 0x805C/0.
    choose_in(0x805B, 0);
    EXPECT_FALSE(event_scheduled(15));
    companion235_free = 1;
    choose_in(0x805C, 0);
    EXPECT_FALSE(event_scheduled(15));   // a free companion's song needs no end
    // Shows that the choice did start the song, so the missing event above is not simply the
    // result of a choice that did nothing.
    EXPECT_EQ(companion235_song, 1);
}

// Fills the party step by step: one member, then 235 and 444 by their choices, then 17 directly.
// The refusal is tested on the full party, so the order of these steps matters.
TEST_F(conversation_scripts, CompanionsJoinThePartyUnlessItIsFull) {
    player_in(472);
    party_count = 1;
    place(235, 472);
    place(374, 472);
    place(444, 472);
    offer_all(0x805D);
    offer_all(0x804D);
    choose_in(0x805D, 0);
    EXPECT_TRUE(in_party(235));
    // A companion who has joined is no longer located in the room: membership is kept by the
    // party, and the object's own location becomes 0.
    EXPECT_EQ(obj_loc(235), 0);
    // Joining withdraws the invitation in both menus that were offered in full above, so the same
    // companion cannot be asked again from the other one.
    EXPECT_EQ(offered(0x804D).substr(0, 1), "0");
    EXPECT_EQ(offered(0x805D).substr(0, 1), "0");
    choose_in(0x8093, 0);
    EXPECT_TRUE(in_party(444));
    EXPECT_EQ(party_count, 3);

    // The prince into a party of four: he stays, nothing of the choice happens.
    party_add(17);
    // The refusal below means something only if the party is really full, so the test stops here
    // if the count is different.
    ASSERT_EQ(party_count, PARTY_MAX);
    offer_all(0x806D);
    prince_companion = 0;
    choose_in(0x806D, 2);
    EXPECT_FALSE(in_party(374));
    EXPECT_EQ(obj_loc(374), 472);
    EXPECT_EQ(prince_companion, 0);
    // Option 2 itself is among these twenty. A refused choice keeps even the option that was
    // chosen, so it can be tried again when there is room in the party.
    EXPECT_EQ(offered(0x806D).substr(0, 20), std::string(20, '1'));

    // A companion out of play that cannot join comes into the room.
    to_nowhere(374);
    // The party is still full from the steps above, so he is refused again; this time he starts at
    // location 0 and is brought to the player's room.
    choose_in(0x806D, 2);
    EXPECT_EQ(obj_loc(374), 472);
}

TEST_F(conversation_scripts, ThePrinceJoiningChangesHisTopics) {
    party_count = 1;
    // Two passes, with options 9 and 3 both offered or both withdrawn beforehand, because what he
    // offers after joining depends on them.
    for (const bool nine_and_three : {true, false}) {
        offer_all(0x806D);
        // Options 15, 19, 10 and 4 start withdrawn, so finding one of them offered afterwards
        // proves that joining switched it on.
        set_conv_flag(0x806D, 15, 0);
        set_conv_flag(0x806D, 19, 0);
        set_conv_flag(0x806D, 10, 0);
        set_conv_flag(0x806D, 4, 0);
        set_conv_flag(0x806D, 9, nine_and_three);
        set_conv_flag(0x806D, 3, nine_and_three);
        // The first pass has taken him into the party. Setting the count back lets the second pass
        // begin with the same party size.
        party_count = 1;
        // Joining offers 15 and 19 in both passes, but 4 and 10 only in the pass where 9 and 3 had
        // been offered. Options 11, 13, 16, 17 and 18 stay as they were, and the others among the
        // first twenty are withdrawn.
        choose_in(0x806D, 2);
        //                      0         1
        //                      01234567890123456789
        EXPECT_EQ(offered(0x806D).substr(0, 20), nine_and_three ? "00001000001101011111" : "00000000000101011111");
    }
}

// Goes through all eight combinations of the three objects that companion 219 may hold and checks
// which of ten options the script then offers.
TEST_F(conversation_scripts, TheFirstCompanionsGiftsDecideTheNextTopics) {
    struct gift_case {
        bool has_165, has_192, has_232;
        std::string offers;   // options 9 .. 18 of 0x8049
    };
    // The first character is option 9. Exactly one of 9 to 15 is offered, picked by the
    // combination, and 16, 17 and 18 are offered for a missing 232, 192 and 165 respectively. With
    // 165 alone the string is 0000010110: option 14 for the combination, 16 because 232 is missing
    // and 17 because 192 is. Options 10 and 16 without 232 become just 10 with it.
    const gift_case cases[] = {
        {false, false, false, "1000000111"}, {true, true, false, "0100000100"}, {true, true, true, "0100000000"},
        {true, false, true, "0001000010"},  {false, true, true, "0010000001"}, {false, false, true, "0000001011"},
        {true, false, false, "0000010110"}, {false, true, false, "0000100101"},
    };
    player_in(472);
    place(219, 472);
    for (const gift_case& c : cases) {
        // Takes away what the previous case gave her, since the objects stay where they were put.
        for (int obj : {165, 192, 232}) to_nowhere(obj);
        if (c.has_165) place(165, 219);
        if (c.has_192) place(192, 219);
        if (c.has_232) place(232, 219);
        // The earlier case's offers would otherwise remain and mix with those of this one.
        withdraw_all(0x8049);
        // The cases with 165 enter through 0x8046 and the others through 0x804C, so each way in is
        // tried with four of the eight combinations.
        choose_in(c.has_165 ? 0x8046 : 0x804C, 4);   // both lead to it
        EXPECT_EQ(offered(0x8049).substr(9, 10), c.offers) << c.has_165 << c.has_192 << c.has_232;
    }
}

TEST_F(conversation_scripts, ConditionsOfTheWorldDecideWhatIsOffered) {
    struct world_case {
        const char* what;
        void (*setup)();
        int menu, option, target_menu, target;
        bool offered_after;
    };
    // Mostly pairs that make the same choice under opposite conditions, so the difference in the
    // result can come only from the state that the setup changes. A setup without captures
    // converts to the plain function pointer of the struct.
    const world_case cases[] = {
        {"topic 1 after topic 3", [] { pw_topic_3_asked = 1; }, 0x8013, 1, 0x8013, 2, true},
        {"topic 1 alone", [] { pw_topic_3_asked = 0; }, 0x8013, 1, 0x8013, 2, false},
        {"flag 9 set", [] { outskirts_flag_9 = 1; }, 0x8091, 1, 0x8091, 3, true},
        {"flag 9 set, not 2", [] { outskirts_flag_9 = 1; }, 0x8091, 1, 0x8091, 2, false},
        {"flag 9 clear", [] { outskirts_flag_9 = 0; }, 0x8091, 1, 0x8091, 2, true},
        {"prince at the landing", [] { prince_at_landing = 1; }, 0x806F, 2, 0x806F, 3, false},
        {"prince away", [] { prince_at_landing = 0; }, 0x806F, 2, 0x806F, 3, true},
        {"camp item used", [] { set_obj_flag(355, OF_SCRIPT); }, 0x807B, 5, 0x807B, 6, true},
        {"camp item not used", [] { clear_obj_flag(355, OF_SCRIPT); }, 0x807B, 5, 0x807B, 6, false},
        {"shell with the companion", [] { move_obj(146, 235, 0); }, 0x805A, 4, 0x805D, 3, false},
        {"shell elsewhere", [] { move_obj(146, 0, 0); }, 0x805A, 4, 0x805D, 3, true},
        {"closing talk done", [] { closing_talk_done = 1; }, 0x8061, 3, 0x8062, 4, true},
        {"closing talk not done", [] { closing_talk_done = 0; }, 0x8061, 3, 0x8062, 4, false},
        {"shell talk done", [] { shell_cove_talk = 1; }, 0x8064, 0, 0x8062, 4, true},
        {"shell talk not done", [] { shell_cove_talk = 0; }, 0x8064, 0, 0x8062, 4, false},
        {"camp menu the first time", [] { camp_menu_once = 0; }, 0x8079, 4, 0x8079, 1, true},
        {"camp menu again", [] { camp_menu_once = 1; }, 0x8079, 0, 0x8079, 1, false},
    };
    for (const world_case& c : cases) {
        // The order matters when the menu and the target menu are the same: the withdrawal undoes
        // this offer, and the chosen option then has to be switched on again by itself. With two
        // different menus, the chosen menu keeps all its options offered.
        offer_all(c.menu);
        withdraw_all(c.target_menu);
        set_conv_flag(c.menu, c.option, 1);
        // Runs after the flags are laid out and directly before the choice, so the script sees
        // this case's condition whatever the previous choices left behind.
        c.setup();
        choose_in(c.menu, c.option);
        EXPECT_EQ(conv_flag(c.target_menu, c.target), c.offered_after) << c.what;
    }
}

// Chooses from the overlay menu three times with a loaded portrait. The comparison is made on the
// options, which must all remain offered so that the menu can be used repeatedly.
TEST_F(conversation_scripts, TheOverlayMenuDrawsTheSameOverlayEveryTime) {
    offer_all(0x8086);
    init_image(&portrait_image);
    load_image(&portrait_image, 0x5000, 0);
    ASSERT_TRUE(portrait_image.loaded);
    choose_in(0x8086, 0);
    const std::string once = offered(0x8086);
    choose_in(0x8086, 1);
    choose_in(0x8086, 0);
    EXPECT_EQ(offered(0x8086), once);
    EXPECT_EQ(once, std::string(once.size(), '1'));
    // The portrait image is shared with the other tests, so the picture loaded here is released
    // again.
    free_image(&portrait_image);
}

TEST_F(conversation_scripts, ACallbackNumberOutsideTheTableDoesNothing) {
    offer_all(0x8036);
    const std::string before = game_state();
    // The menu and option are a pair that has an effect under its own callback, where 0x8036/1
    // withdraws option 1. Here the callback number alone must decide that nothing runs. 0 and 137
    // lie just outside the range that 136 scripts numbered from 1 would fill.
    run_menu_script(0, 0x8036, 1);
    run_menu_script(137, 0x8036, 1);
    EXPECT_EQ(game_state(), before);
}

// ---- the dynamic texts -------------------------------------------------------------------------------

TEST_F(conversation_scripts, EachDynamicTextIsChosenByTheWorld) {
    struct line_case {
        int id;
        void (*setup)();
        // The expected reference as a number; it is compared without fetching the string behind
        // it.
        uint32_t text;
        int voice;   // -1: the node's own voice stays
    };
    auto none = [] {};
    // The ids 0x8001 to 0x8011 come back 0x14 higher with the same line and voice: 0x8001 and
    // 0x8015 both give voice 370. For these the voice rises with the id, up to 386 for 0x8011,
    // while the text numbers follow no such order. Ids that depend on the world have one row for
    // each state.
    const line_case cases[] = {
        {0x8000, [] { move_obj(34, 1, 0); }, 0xF0070001, 1214},
        {0x8000, [] { move_obj(34, 0, 0); }, 0xF0070000, 1213},
        {0x8001, none, 0xF0080001, 370}, {0x8015, none, 0xF0080001, 370},
        {0x8002, none, 0xF008000B, 371}, {0x8016, none, 0xF008000B, 371},
        {0x8003, none, 0xF008000C, 372}, {0x8017, none, 0xF008000C, 372},
        {0x8004, none, 0xF008000D, 373}, {0x8018, none, 0xF008000D, 373},
        {0x8005, none, 0xF008000E, 374}, {0x8019, none, 0xF008000E, 374},
        {0x8006, none, 0xF0080000, 375}, {0x801A, none, 0xF0080000, 375},
        {0x8007, none, 0xF0080002, 376}, {0x801B, none, 0xF0080002, 376},
        {0x8008, none, 0xF008000F, 377}, {0x801C, none, 0xF008000F, 377},
        {0x8009, none, 0xF0080003, 378}, {0x801D, none, 0xF0080003, 378},
        {0x800B, none, 0xF0080004, 380}, {0x801F, none, 0xF0080004, 380},
        {0x800C, none, 0xF0080005, 381}, {0x8020, none, 0xF0080005, 381},
        {0x800D, none, 0xF0080006, 382}, {0x8021, none, 0xF0080006, 382},
        {0x800E, none, 0xF0080010, 383}, {0x8022, none, 0xF0080010, 383},
        {0x800F, none, 0xF0080007, 384}, {0x8023, none, 0xF0080007, 384},
        {0x8010, none, 0xF0080008, 385}, {0x8024, none, 0xF0080008, 385},
        {0x8011, none, 0xF0080009, 386}, {0x8025, none, 0xF0080009, 386},
        {0x8012, none, 0xF008000A, 422}, {0x8013, none, 0xF008000A, 422}, {0x8014, none, 0xF008000A, 422},
        {0x8026, [] { well_actor_follows = 1; }, 0xF0090000, -1},
        {0x8026, [] { well_actor_follows = 0; }, 0xF0090001, -1},
        {0x8027, [] { snake_held = 1; }, 0xF0090002, -1}, {0x8027, [] { snake_held = 0; }, 0xF0090003, -1},
        {0x8028, [] { snake_held = 1; }, 0xF0090004, -1}, {0x8028, [] { snake_held = 0; }, 0xF0090005, -1},
        {0x8029, [] { move_obj(330, 320, 0); }, 0xF0090007, 1203},
        {0x8029, [] { move_obj(330, 0, 0); }, 0xF0090006, 1202},
        {0x802A, [] { move_obj(330, 320, 0); }, 0xF0090009, 1201},
        {0x802A, [] { move_obj(330, 0, 0); }, 0xF0090008, 1200},
        {0x802B, [] { prince_drank = 1; }, 0xF009000B, 1212}, {0x802B, [] { prince_drank = 0; }, 0xF009000A, 1211},
        {0x802C, [] { prince_at_landing = 1; }, 0xF009000D, 1210},
        {0x802C, [] { prince_at_landing = 0; }, 0xF009000C, 1209},
        {0x802E, none, 0xF00A0000, -1}, {0x802F, none, 0xF00A0001, -1}, {0x8030, none, 0xF00A0002, -1},
    };
    // A set, because an id with two rows must count once in the total at the end.
    std::set<int> ids;
    for (const line_case& c : cases) {
        c.setup();
        voice_sample = 55;   // the node's own voice
        const text_ref t = conv_text(uint32_t(c.id));
        EXPECT_EQ(t.value(), c.text) << std::hex << c.id;
        EXPECT_EQ(voice_sample, c.voice < 0 ? 55 : c.voice) << std::hex << c.id;
        ids.insert(c.id);
    }
    // 0x800a's literal, with its voice.
    voice_sample = 55;
    EXPECT_STREQ(get_text(conv_text(0x800A)), "\"All right.\"");
    EXPECT_EQ(voice_sample, 379);
    EXPECT_STREQ(get_text(conv_text(0x801E)), "\"All right.\"");
    // The table has 46 different ids. The three handled apart bring them to 49, which is the whole
    // range from 0x8000 to 0x8030, so a dynamic text added without a case shows up here once the
    // expected number is raised.
    EXPECT_EQ(ids.size() + 3, 49u);   // with 0x800a, 0x801e and 0x802d below
    // Past the table: an empty line.
    EXPECT_STREQ(get_text(conv_text(0x8031)), "");
}

// Predicts each random line by drawing from the generator itself. This holds as long as the script
// takes its line from the first draw, modulo 5; another draw before it would shift the result.
TEST_F(conversation_scripts, TheRandomLineFollowsTheSeededGenerator) {
    const uint32_t voices[] = {1204, 1205, 1206, 1207, 1208};
    std::set<int> seen;
    for (uint32_t seed = 1; seed < 60; ++seed) {
        rt_srand(seed);
        const int n = rt_rand() % 5;
        // Seeding again with the same value puts the generator back to where it was before the
        // prediction, so the script gets the same number.
        rt_srand(seed);
        const text_ref t = conv_text(0x802D);
        // Text and voice move together: a draw of 3 gives text 0xF0090011 and voice 1207.
        EXPECT_EQ(t.value(), 0xF009000Eu + uint32_t(n));
        EXPECT_EQ(voice_sample, voices[n]);
        seen.insert(n);
    }
    // The 59 seeds must between them bring up all five lines, otherwise a line could go untested
    // without notice.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(conversation_scripts, TheLineThatEndsAnimalModeBringsThePortraitsColoursBack) {
    animal_mode = 1;
    screen_palette[40 * 3] = 1;
    // Called for its side effects; the returned line is checked in the table of dynamic texts.
    conv_text(0x802E);
    EXPECT_EQ(animal_mode, 0);
    EXPECT_EQ(palette_pending, 0);   // applied
    // With three bytes to a colour, offset 48 is colour 16 and 48 bytes are sixteen colours, so
    // colours 16 to 31 must equal the background colours.
    EXPECT_EQ(std::memcmp(screen_palette + 48, background_colours, 48), 0);
    // Outside animal mode only the line.
    screen_palette[40 * 3] = 7;
    // The first call has cleared animal_mode, so this second one takes the path without a palette
    // change.
    conv_text(0x802E);
    // Entry 40 * 3 is the first byte of colour 40. The 7 written there would be lost if the
    // palette were set up again.
    EXPECT_EQ(screen_palette[40 * 3], 7);
}

TEST_F(conversation_scripts, TheMusicLinesStartTheirSongs) {
    music_on = 1;
    // -1 differs from both songs expected below, so each check needs a song that was really
    // started.
    current_song = -1;
    conv_text(0x802F);
    EXPECT_EQ(current_song, 23);
    // The player needs a room before the next line, because the song it starts is chosen by where
    // he is.
    player_in(472);
    conv_text(0x8030);
    EXPECT_EQ(current_song, 13);   // the room's own song
    music_on = 0;
}
