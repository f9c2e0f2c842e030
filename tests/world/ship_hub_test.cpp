// The ship and the hub: the start of a new game in the hub, the flights
// between the hub and the realms with their landing rooms and flags, the
// refusals, the rune transfers, leaving the ship, the travel-map device, the
// hub's character and the end of the game.
#include <gtest/gtest.h>

#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/conv_db.h"
#include "engine/movement.h"
#include "engine/newgame.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "screens/spells.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "engine/screen.h"
#include "world/ship_hub.h"
#include "world_harness.h"

namespace {

constexpr int TAKE = 1, PUT = 2, TALK_TO = 6, ENTER = 9, GIVE = 10, MOVE = 17, USE = 55;
constexpr int SHIP = 466, MAP_DEVICE = 468, RUNES = 470, HUB_LANDING = 471, HUB_ROOM = 472;

void player_in_lens_room() {
    world_harness::player_in(432);
    world_harness::place(473, player);
}

class ship_hub : public world_harness {
protected:
    ship_hub() { install(ship_hub_area); }

    void in_ship(int landing) {
        ship_landing_room = int16_t(landing);
        player_in(SHIP);
    }
    static std::vector<std::string> calls() { return screens.calls; }
    static bool known(int room) { return obj_flag(room, OF_LANDING_KNOWN) != 0; }
    static std::vector<int> known_landings() {
        std::vector<int> rooms;
        for (const landing_row& l : landing_rooms)
            if (known(l.room)) rooms.push_back(l.room);
        return rooms;
    }
};

TEST_F(ship_hub, ANewGameStartsInTheHubRoomWithItsCharacterAndObjects) {
    EXPECT_EQ(current_room, HUB_ROOM);
    EXPECT_EQ(obj_loc(player), HUB_ROOM);
    for (int obj : {342, 473, 474, 477, 478}) EXPECT_EQ(obj_loc(obj), HUB_ROOM) << obj;
    for (int obj : {468, 469, 470}) EXPECT_EQ(obj_loc(obj), SHIP) << obj;
    EXPECT_EQ(obj_loc(475), 0);
    EXPECT_EQ(ship_landing_room, HUB_LANDING);
    EXPECT_EQ(hub_departure_allowed, 1);
    EXPECT_EQ(known_landings(), std::vector<int>{});

    new_game();
    EXPECT_EQ(out(), "[1D:0058][1D:0059]");
    EXPECT_TRUE(obj_flag(HUB_ROOM, OF_SEEN));
    // The hub's exits: west to the landing place, and on into the ship.
    EXPECT_EQ(run(MOVE, DIR_W), "[1D:003B]");
    EXPECT_EQ(current_room, HUB_LANDING);
    EXPECT_EQ(obj_default_verb(480), 11);   // the way north can be gone to from here
    run(MOVE, DIR_W);
    EXPECT_EQ(current_room, SHIP);
    EXPECT_EQ(obj_default_verb(480), 3);
    EXPECT_EQ(out(), "");
    // The ship's name follows the wall.
    EXPECT_STREQ(get_text(call_name_function(SHIP, MSG_NAME)), "Your Ship");
    wall_opened = 1;
    EXPECT_STREQ(get_text(call_name_function(SHIP, MSG_NAME)), "Ebrik's Ship");
}

// Every flight, from each landing room, with what it needs held.
struct flight_case {
    const char* name;
    int landing;
    std::vector<int> held;
    std::vector<int> known_before;
    int lands_at;
    std::vector<int> known_after;
    std::vector<std::string> screens;
};

TEST_F(ship_hub, EveryFlightLandsWhereItShouldAndKeepsTheLandingFlags) {
    const flight_case cases[] = {
        {"hub to realm one", HUB_LANDING, {}, {HUB_LANDING, 93}, 43, {43}, {"departure", "travel 1 3 -1"}},
        {"realm one home from 43", 43, {146, 61}, {43, 93}, HUB_LANDING, {HUB_LANDING}, {"departure"}},
        {"realm one home from 93", 93, {146, 61}, {93}, HUB_LANDING, {HUB_LANDING}, {"departure"}},
        {"hub to realm two", HUB_LANDING, {}, {HUB_LANDING}, 251, {201, 251}, {"departure", "travel 2 3 -1"}},
        {"realm two home", 201, {278, 245}, {201, 251}, HUB_LANDING, {HUB_LANDING}, {"departure"}},
        {"hub to realm three", HUB_LANDING, {}, {HUB_LANDING, 338, 357}, 303, {303}, {"departure", "travel 3 3 -1"}},
        {"realm three home from 338", 338, {375, 363}, {303, 338, 357}, HUB_LANDING, {HUB_LANDING}, {"departure"}},
        {"hub to realm four", HUB_LANDING, {}, {HUB_LANDING}, 394, {394}, {"departure", "travel 4 3 -1"}},
        {"realm four home", 394, {400}, {394}, HUB_LANDING, {HUB_LANDING}, {"departure"}},
    };
    realm_one_attuned = realm_two_attuned = realm_three_attuned = realm_four_attuned = 1;
    wall_opened = stone_runes_spent = 1;
    // In this order each flight home sets the flag that picks the next realm.
    for (const flight_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const landing_row& l : landing_rooms) clear_obj_flag(l.room, OF_LANDING_KNOWN);
        for (int room : c.known_before) set_obj_flag(room, OF_LANDING_KNOWN);
        in_ship(c.landing);
        for (int obj : c.held) place(obj, player);
        hub_departure_allowed = 1;
        screens.calls.clear();
        keys("\r");   // the wait before the departure scene
        const std::string printed = run(USE, RUNES);
        EXPECT_EQ(ship_landing_room, c.lands_at);
        EXPECT_EQ(current_room, SHIP);   // the player stays aboard
        EXPECT_EQ(known_landings(), c.known_after);
        EXPECT_EQ(calls(), c.screens);
        if (c.lands_at == HUB_LANDING) {
            EXPECT_EQ(printed, "[1D:0025]");
        } else {
            EXPECT_EQ(hub_departure_allowed, 0);
        }
        for (int obj : c.held) move_obj(obj, 0, 0);
    }
    EXPECT_EQ(realm_one_flown + realm_two_flown + realm_three_flown + realm_four_flown, 4);
    // Home from the fourth realm: the hub's character and 473 are gone, the
    // books are free and the way north of room 479 is open.
    EXPECT_EQ(obj_loc(473), 0);
    EXPECT_EQ(obj_loc(474), 0);
    EXPECT_TRUE(obj_flag(342, OF_PORTABLE) && !obj_flag(342, OF_ATTACHED));
    EXPECT_TRUE(obj_flag(480, OF_OPEN));
    // No flight leaves the hub again.
    EXPECT_EQ(run(USE, RUNES), "[1D:002B]");
}

TEST_F(ship_hub, AFlightIsRefusedWithoutWhatItNeeds) {
    struct refusal {
        const char* name;
        int landing;
        std::vector<int> held;
        std::string text;
    };
    wall_opened = 1;
    place(146, player);
    place(469, player);
    place(61, 469);   // in a container the player holds: not in hand
    const refusal cases[] = {
        {"realm one with 61 inside a container", 43, {}, "[1D:0024]"},
        {"realm two with one of its items", 251, {278}, "[1D:0026]"},
        {"realm three with nothing", 357, {}, "[1D:0027]"},
        {"a landing room that is none", 3, {}, "[1D:0035]"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        in_ship(c.landing);
        for (int obj : c.held) place(obj, player);
        EXPECT_EQ(run(USE, RUNES), c.text);
        EXPECT_EQ(ship_landing_room, c.landing);
        EXPECT_EQ(calls(), std::vector<std::string>{});
    }
    // The fourth realm: the wall, the stone's runes, then 400, one by one.
    in_ship(394);
    wall_opened = 0;
    EXPECT_EQ(run(USE, RUNES), "[1D:0028]");
    wall_opened = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:0029]");
    stone_runes_spent = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:002A]");
    // From the hub: the first realm not yet attuned; a used-up departure.
    in_ship(HUB_LANDING);
    EXPECT_EQ(run(USE, RUNES), "[1D:0034]");
    realm_one_flown = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:0032]");
    realm_two_flown = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:0030]");
    realm_three_flown = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:002E]");
    hub_departure_allowed = 0;
    EXPECT_EQ(run(USE, RUNES), "[1D:002C]");
    // An animal cannot fly the ship.
    animal_mode = 1;
    EXPECT_EQ(run(USE, RUNES), "[1D:0023]");
    EXPECT_EQ(ship_landing_room, HUB_LANDING);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(ship_hub, OnceTheRunesHaveLeftTheShipTheStoneFliesIt) {
    // The flight home from the fourth realm after the stone room's scene.
    wall_opened = stone_runes_spent = 1;
    move_obj(RUNES, 0, 0);
    place(413, SHIP);
    place(400, player);
    in_ship(394);
    keys("\r");
    EXPECT_EQ(run(USE, 413), "[1D:0025]");
    EXPECT_EQ(ship_landing_room, HUB_LANDING);
    EXPECT_EQ(realm_four_flown, 1);
    EXPECT_TRUE(obj_flag(480, OF_OPEN));
    EXPECT_EQ(calls(), std::vector<std::string>{"departure"});
}

TEST_F(ship_hub, ThePrinceAboardFliesTheShipToHisLandingPlaceOnce) {
    prince_companion = 1;
    in_ship(357);
    keys("\r\r");   // the voice line and the box
    call_handler(SHIP, MSG_DESCRIBED);
    EXPECT_EQ(ship_landing_room, 338);
    EXPECT_EQ(current_room, SHIP);
    EXPECT_EQ(score, 15);
    EXPECT_EQ(calls(), std::vector<std::string>{"travel 3 4 7"});
    EXPECT_EQ(conv_flag(0x806D, 15), 0);
    // At 338 the device waits for the prince to be met.
    EXPECT_NE(run(USE, MAP_DEVICE).find("[1D:0010]"), std::string::npos);
    call_handler(SHIP, MSG_DESCRIBED);
    EXPECT_EQ(score, 15);
}

TEST_F(ship_hub, ATransferAttunesItsRealmOnceWithTheTravelScene) {
    in_ship(HUB_LANDING);
    place(475, player);
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 475).substr(0, 9), "[1D:0022]");
    EXPECT_EQ(realm_one_attuned, 1);
    EXPECT_TRUE(obj_flag(475, OF_SCRIPT));
    EXPECT_EQ(score, 10);
    EXPECT_EQ(calls(), std::vector<std::string>{"realm travel 1"});
    // Again, and from the other side: only the "already" text.
    EXPECT_EQ(run(VERB_TRANSFER, 475, RUNES), "[1D:001B]");
    EXPECT_EQ(score, 10);
    EXPECT_EQ(calls().size(), 1u);
    // The realm items themselves carry no runes; anything else is refused.
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 61), "[1D:001A]");
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 5), "[1D:0021]");
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, RUNES), "[1D:0021]");

    // 375 twice: the fourth realm, then the stone's runes without a scene.
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 375).substr(0, 9), "[1D:0022]");
    EXPECT_EQ(realm_four_attuned, 1);
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 375).substr(0, 9), "[1D:0020]");
    EXPECT_EQ(stone_runes_spent + stone_rune_passed, 2);
    EXPECT_EQ(obj_default_verb(413), USE);
    EXPECT_EQ(score, 30);
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 375), "[1D:001F]");
    EXPECT_EQ(calls(), (std::vector<std::string>{"realm travel 1", "realm travel 4"}));
    // The second copy of 475 carries the same runes.
    EXPECT_EQ(run(VERB_TRANSFER, 476, RUNES), "[1D:001B]");

    // With 470 out of the ship only 375 still takes runes.
    move_obj(RUNES, 0, 0);
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 146), "[1D:0019]");
    EXPECT_EQ(run(VERB_TRANSFER, RUNES, 278), "[1D:0018]");
    EXPECT_EQ(realm_two_attuned + realm_three_attuned, 0);
}

TEST_F(ship_hub, WithoutItsAnimationTheTravelSceneIsItsStillPictureAndTheHold) {
    // The test's data set has pictures but no FLI files.
    in_ship(HUB_LANDING);
    const uint32_t start = get_time();
    play_realm_travel(1);
    EXPECT_GE(get_time() - start, 2200u);   // a second of the still picture, then the hold
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(view_picture, 0x1302);
    const uint32_t after = get_time();
    play_realm_travel(0);   // no such realm: nothing
    play_realm_travel(6);
    EXPECT_EQ(get_time(), after);
}

TEST_F(ship_hub, LeavingTheShipTakesTheLandingRoomsWayInTheOtherWayRound) {
    struct way_out {
        int landing, direction, room;
    };
    // 43 enters the ship by SW (so the ship is left NE); 251 by S; 471 by W.
    const way_out cases[] = {{HUB_LANDING, DIR_E, HUB_LANDING}, {HUB_LANDING, DIR_N, 0}, {251, DIR_N, 251},
                             {43, DIR_NE, 43},                  {43, DIR_E, 0},           {3, DIR_E, 0}};
    for (const way_out& c : cases) {
        SCOPED_TRACE(c.landing * 100 + c.direction);
        ship_landing_room = int16_t(c.landing);
        current_direction = int16_t(c.direction);
        EXPECT_EQ(call_exit_function(53, EXIT_QUERY), c.room);
        EXPECT_EQ(call_exit_function(53, EXIT_GO), c.room);
    }
    EXPECT_TRUE(noisy_exit_queries(ship_hub_area).empty());
    const int opposites[][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 1}, {8, 4}, {9, 10}, {10, 9}, {0, 0}, {11, 0}};
    for (const auto& o : opposites) EXPECT_EQ(opposite_direction(o[0]), o[1]) << o[0];
    // A way with no way back in prints nothing and the player stays aboard.
    in_ship(HUB_LANDING);
    EXPECT_EQ(run(MOVE, DIR_S), "");
    EXPECT_EQ(current_room, SHIP);
    run(MOVE, DIR_E);
    EXPECT_EQ(current_room, HUB_LANDING);
    // Enter the ship from its landing place.
    run(ENTER, 467);
    EXPECT_EQ(current_room, SHIP);
    // North of room 479 opens with 480; asking always shows the way.
    EXPECT_EQ(call_exit_function(55, EXIT_QUERY), 461);
    player_in(479);
    EXPECT_EQ(run(MOVE, DIR_N), "[1D:009C]");
    EXPECT_EQ(current_room, 479);
}

TEST_F(ship_hub, TheTravelMapDeviceMovesTheShipOnlyToALandingRoom) {
    in_ship(43);
    EXPECT_EQ(run(USE, MAP_DEVICE), "[1D:0013]");   // no other landing room known
    set_obj_flag(93, OF_LANDING_KNOWN);
    const int choices[] = {-1, 43, 111, 93};
    const char* texts[] = {"[1D:0012]", "[1D:0012]", "[1D:0012]", "[1D:0011]"};
    for (int i = 0; i < 4; ++i) {
        screens.travel = choices[i];
        EXPECT_EQ(run(USE, MAP_DEVICE), texts[i]) << choices[i];
    }
    EXPECT_EQ(ship_landing_room, 93);
    EXPECT_EQ(current_room, SHIP);
    EXPECT_EQ(calls().back(), "travel 1 1 -1");
    // A saved landing room that is none offers no map.
    ship_landing_room = 999;
    EXPECT_EQ(run(USE, MAP_DEVICE), "[1D:0013]");
}

// Rows whose answer depends on the room and the state: 480, which closes the
// way north, 481, room 479 passing Open on to 480, the ship's own
// description and the realm names that 470 shows (in their order).
TEST_F(ship_hub, TheAnswersFollowTheRoomAndWhatHasHappened) {
    struct room_case {
        const char* name;
        int room;
        void (*state)();
        int verb, first, second;
        const char* text;
    };
    auto none = [] {};
    auto gate_open = [] { set_obj_flag(480, OF_OPEN); };
    auto frozen = [] { forest_frozen = 1; };
    auto pellomir = [] { ship_in_pellomir = 1; };
    auto aboard = [] { hub_object_placed = 1; };
    auto aboard_wall = [] { hub_object_placed = wall_opened = 1; };
    auto aboard_wall_stone = [] {
        hub_object_placed = wall_opened = 1;
        place(413, SHIP);
    };
    auto attuned = [] { realm_one_attuned = realm_two_attuned = realm_four_attuned = 1; };
    constexpr int OPEN = 4, CLOSE = 5, LOOK = 3, CLIMB = 8;
    const room_case cases[] = {
        {"480 looked at from 479", 479, none, LOOK, 480, 0, "[1D:0048]"},
        {"480 looked at from 460", 460, none, LOOK, 480, 0, "[1D:0049]"},
        {"480 opened from 471", HUB_LANDING, none, OPEN, 480, 0, "[1D:0042]"},
        {"480 opened elsewhere", 460, none, OPEN, 480, 0, "[1D:0043]"},
        {"480 opened when open", 479, gate_open, OPEN, 480, 0, "[1D:0041]"},
        {"480 closed when closed", 479, none, CLOSE, 480, 0, "[1D:0044]"},
        {"480 closed from 471", HUB_LANDING, gate_open, CLOSE, 480, 0, "[1D:0042]"},
        {"480 closed from 460", 460, gate_open, CLOSE, 480, 0, "[1D:0045]"},
        {"480 closed elsewhere", 479, gate_open, CLOSE, 480, 0, "[1D:0046]"},
        {"room 479 opened: 480 answers", 479, none, OPEN, 479, 0, "[1D:0043]"},
        {"put on 480 in 479", 479, none, PUT, 475, 480, "[1D:003E]"},
        {"put on 480 in 471", HUB_LANDING, none, PUT, 475, 480, "[1D:003F]"},
        {"put on 480 in the frozen forest", 460, frozen, PUT, 475, 480, "[1D:003F]"},
        {"put on 480 elsewhere", 460, none, PUT, 475, 480, "[1D:0040]"},
        {"481 looked at from 417", 417, none, LOOK, 481, 0, "[1D:0050]"},
        {"481 looked at from 66", 66, none, LOOK, 481, 0, "[1D:0051]"},
        {"481 looked at from 66, the ship there", 66, pellomir, LOOK, 481, 0, "[1D:0052]"},
        {"481 looked at from 479", 479, none, LOOK, 481, 0, "[1D:0053]"},
        {"481 looked at elsewhere", 5, none, LOOK, 481, 0, ""},
        {"481 climbed from 66", 66, none, CLIMB, 481, 0, "[1D:004D]"},
        {"481 climbed from 43", 43, none, CLIMB, 481, 0, "[1D:004E]"},
        {"481 climbed from 471", HUB_LANDING, none, CLIMB, 481, 0, "[1D:004F]"},
        {"481 climbed elsewhere", 5, none, CLIMB, 481, 0, ""},
        {"the ship without 477", SHIP, none, LOOK, 0, 0, "[1D:0004]"},
        {"the ship with 477", SHIP, aboard, LOOK, 0, 0, "[1D:0008]"},
        {"the ship, the wall open", SHIP, aboard_wall, LOOK, 0, 0, "[1D:0005][1D:0006]"},
        {"the ship, the stone aboard", SHIP, aboard_wall_stone, LOOK, 0, 0, "[1D:0005][1D:0007]"},
        {"470 before any transfer", SHIP, none, LOOK, RUNES, 0, "[1D:0037][1D:0038]"},
        {"470 with three realms", SHIP, attuned, LOOK, RUNES, 0, "[1D:0037][1D:0039]Umbrivane, Kuvad, [1D:003A]"},
    };
    for (const room_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_obj_flag(480, OF_OPEN);
        forest_frozen = ship_in_pellomir = hub_object_placed = wall_opened = 0;
        realm_one_attuned = realm_two_attuned = realm_four_attuned = 0;
        move_obj(413, 0, 0);
        player_in(c.room);
        place(475, player);
        c.state();
        EXPECT_EQ(run(c.verb, c.first, c.second), c.text);
    }
}

TEST_F(ship_hub, TheHubsCharacterAnswersGiftsAndLaterTalks) {
    // Gifts other than the realm items wait for the departure to be allowed.
    place(147, player);
    hub_departure_allowed = 0;
    EXPECT_EQ(run(GIVE, 147, 474), "[1D:005B]");
    hub_departure_allowed = 1;
    EXPECT_EQ(run(GIVE, 147, 474), "[1D:0066]");
    place(278, player);
    EXPECT_EQ(run(GIVE, 278, 474), "[1D:005F][1D:0060]");
    // After the chamber's scene: a gift, a talk, the revival once, the thanks once.
    elements_revealed = 1;
    EXPECT_EQ(run(GIVE, 147, 474), "[1D:005A]");
    EXPECT_EQ(run(TALK_TO, 474), "[1D:0083]");
    keys("\r");
    EXPECT_NE(run(44, 474).find("[1D:0081]"), std::string::npos);
    EXPECT_EQ(actor474_revived, 1);
    EXPECT_EQ(score, 25);
    EXPECT_EQ(run(44, 474), "[1D:007F]");
    EXPECT_EQ(run(TALK_TO, 474).substr(0, 9), "[1D:0082]");
    EXPECT_EQ(run(TALK_TO, 474), "[1D:0082]");
    EXPECT_EQ(actor474_thanked, 1);
    EXPECT_EQ(score, 35);
}

// The talk hands 475 over with the two spells whenever a conversation has
// marked it, 475 is not carried and the first realm has not been flown
// from; every talk allows a flight.  Giving a realm item leads to the talk
// even when no flight is allowed, 412 only when one is.  (The talks end at
// once here: their menus are the end-to-end route's matter.)
TEST_F(ship_hub, TheTalkHandsOver475AndTheRealmItemsLeadToIt) {
    static const conversation_db none{};
    install_conversation_db(none);
    hub_departure_allowed = 0;
    EXPECT_EQ(run(TALK_TO, 474), "");
    EXPECT_EQ(hub_departure_allowed, 1);
    EXPECT_TRUE(obj_flag(HUB_ROOM, OF_SCRIPT));   // the next talk is the second greeting
    EXPECT_EQ(obj_loc(475), 0);
    set_obj_flag(475, OF_SCRIPT);
    EXPECT_EQ(run(TALK_TO, 474), "[1D:0084]");
    EXPECT_TRUE(obj_in(475, player));
    EXPECT_TRUE(obj_flag(HUB_LANDING, OF_LANDING_KNOWN));
    for (int i = 0; i < SPELL_COUNT; ++i)
        if (spell_table[i].verb == 34 || spell_table[i].verb == 31) {
            EXPECT_TRUE(known_spells[i]) << spell_table[i].verb;
        }
    EXPECT_EQ(run(TALK_TO, 474), "");   // carried: not again
    move_obj(475, 0, 0);
    EXPECT_EQ(run(TALK_TO, 474), "[1D:0084]");   // lost: handed over again
    move_obj(475, 0, 0);
    realm_one_flown = 1;
    EXPECT_EQ(run(TALK_TO, 474), "");
    EXPECT_EQ(obj_loc(475), 0);

    place(412, player);
    hub_departure_allowed = 0;
    EXPECT_EQ(run(GIVE, 412, 474), "[1D:005B]");
    for (int item : {61, 245, 363}) {
        SCOPED_TRACE(item);
        place(item, player);
        hub_departure_allowed = 0;
        EXPECT_EQ(run(GIVE, item, 474), "");
        EXPECT_EQ(obj_loc(item), 0);   // the talk takes it
        EXPECT_EQ(hub_departure_allowed, 1);
    }
    EXPECT_EQ(run(GIVE, 412, 474), "");   // a flight allowed: 412 leads to the talk
    EXPECT_TRUE(obj_in(412, player));
}

TEST_F(ship_hub, TheObjectForTheShipIsTakenHereAndSetDownAboard) {
    // 477 is taken here and set down in the ship on arrival.
    EXPECT_EQ(run(TAKE, 478).substr(0, 9), "[1D:008A]");
    EXPECT_TRUE(obj_in(477, player));
    EXPECT_EQ(score, 5);   // 477's points
    EXPECT_EQ(run(TAKE, 478), "[1D:008B]");
    player_in(HUB_LANDING);
    keys("\r\r\r");
    run(MOVE, DIR_W);
    EXPECT_EQ(obj_loc(477), SHIP);
    EXPECT_EQ(hub_object_placed, 1);
    EXPECT_EQ(run(TAKE, 477), "[1D:0091]");
}

TEST_F(ship_hub, TheHubsCharacterMovesThroughItsRunsOfPictures) {
    // The view starts the character's last run; its last frame leads to the first.
    call_handler(HUB_ROOM, MSG_STOP_AMBIENCE);
    call_handler(HUB_ROOM, MSG_COMPOSE_VIEW);
    ASSERT_EQ(anim_count, 1);
    EXPECT_EQ(anim_frame_count[0], 2);
    anim_callbacks[0](0);   // not its frame: nothing changes
    EXPECT_EQ(anim_frame_count[0], 2);
    anim_callbacks[0](1);
    ASSERT_EQ(anim_count, 1);
    EXPECT_EQ(anim_frame_count[0], 3);
    // From there on to the looping run (2) or the long one (3).
    anim_callbacks[0](2);
    EXPECT_TRUE(anim_frame_count[0] == 4 || anim_frame_count[0] == 16) << anim_frame_count[0];
    // Leaving stops them; with the character gone no run starts.
    call_handler(HUB_ROOM, MSG_LEAVE);
    EXPECT_EQ(anim_count, 0);
    move_obj(474, 0, 0);
    call_handler(HUB_ROOM, MSG_COMPOSE_VIEW);
    EXPECT_EQ(anim_count, 0);
}

TEST_F(ship_hub, TheWinningMoveSetsTheScoreTo1500AndEndsTheProgram) {
    player_in(432);
    place(473, player);
    focus_correct = 1;
    score = 1337;
    keys("\r");
    run(PUT, 473, 422);
    EXPECT_EQ(ended, ENDED_PROGRAM);
    EXPECT_EQ(end_code, 0);
    EXPECT_EQ(score, 1500);
    EXPECT_EQ(calls(), std::vector<std::string>{"endgame"});
}

// A death of the lens, through the game-over menu's Undo (each in a fresh game).
void lens_death(ship_hub& h, int rune, const char* keys, const std::string& texts) {
    player_in_lens_room();
    focus_rune = rune;
    h.keys(keys);   // the text boxes (and a voice line), then Undo in the game-over menu
    EXPECT_EQ(h.run(PUT, 473, 422), texts);
    EXPECT_EQ(h.ended, world_harness::ENDED_AT_RESTART_POINT);
    EXPECT_EQ(h.end_code, 3);
}

TEST_F(ship_hub, TheLensOnItsStartingRuneIsFatal) { lens_death(*this, 28, "\r\r\r\ru", "[1D:0094]\n[1D:0095]\n[1D:0096]"); }
TEST_F(ship_hub, TheLensOnAFalseRuneIsFatal) { lens_death(*this, 35, "\r\ru", "[1D:0097]\n[1D:0098]"); }

TEST_F(ship_hub, TheLensOnAnyOtherRuneOrWithARealmItemHeldEndsNothing) {
    player_in_lens_room();
    focus_rune = 5;
    EXPECT_EQ(run(PUT, 473, 422), "[1D:0099]");
    // Holding a realm item keeps the game from ending, even on the right rune.
    focus_correct = 1;
    place(61, player);
    EXPECT_EQ(run(PUT, 473, 422), "[1D:0093]");
    EXPECT_EQ(ended, ENDED_NORMALLY);
    EXPECT_EQ(score, 0);
}

}  // namespace
