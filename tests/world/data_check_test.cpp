// The world's data checked against the installed tables: the game's own
// data passes, and each kind of fault in a small bad table is found.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content.h"
#include "engine/objects.h"
#include "engine/player.h"
#include "support/test_support.h"
#include "world/areas.h"
#include "world/data_check.h"
#include "world/object_data.h"
#include "world/objects/pipe_works.h"
#include "world/world.h"

namespace {

// Runs check_world_data over the installed world data and over altered versions of it, then looks
// for expected phrases in the fault strings it returns. Each test begins with the world installed,
// its tables cleared, and the player's handlers and the areas bound again. A test then edits the
// object tables in place or points a world_data_view at small local tables, which must live until
// the check has run. The tables lie outside the fixture, so its destructor installs the world
// again rather than leave a test's damage behind.
struct data_check : ::testing::Test {
    platform_fixture platform;
    data_check() {
        install_world();
        clear_world_tables();
        install_player_handlers();   // the engine's own, as start-up installs them
        install_areas();
    }
    ~data_check() override { install_world(); }
    static bool has(const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
    }
    // Writes the value low byte first at the field's offset, which depends on the object's kind:
    // 471 goes in as D7 01 00 00. The cast to uint32_t keeps the shifts well defined for negative
    // values.
    static void put_u32(int obj, record_field field, int32_t v) {
        uint8_t* p = obj_record(obj) + field_offset[obj_kind(obj)][field];
        for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
    }
};

// The bad bindings need non-null functions, so that a fault can come only from a number or a
// repeat.
int some_handler(int) { return 0; }
int some_exit(int) { return 0; }
int some_event() { return 0; }

}  // namespace

// Comparing with an empty list, rather than asking whether it is empty, makes a failure print the
// faults themselves.
TEST_F(data_check, TheGamesOwnDataIsSound) {
    EXPECT_EQ(check_world_data(installed_world_data()), std::vector<std::string>{});
}

TEST_F(data_check, AnAreaThatLandsIsHeldToItsHandlerAndExitNumbers) {
    // Pipe works off the list of areas still to come, with nothing bound.
    clear_world_tables();
    install_player_handlers();
    world_data_view v = installed_world_data();
    v.built = {};
    // The view holds only a span, so this vector must outlive the check. Rows are told apart by
    // their address, not their contents.
    std::vector<std::span<const object_start>> rest;
    for (std::span<const object_start> rows : v.to_come)
        if (rows.data() != pipe_works_objects) rest.push_back(rows);
    v.to_come = rest;
    const auto faults = check_world_data(v);
    EXPECT_TRUE(has(faults, "object 3: handler 2 is not bound"));
    EXPECT_TRUE(has(faults, "object 65: handler 62 is not bound"));
    EXPECT_TRUE(has(faults, "exit function 0 is not bound"));
    // The colon closes the number, so this cannot match a fault of object 12 or 100.
    EXPECT_FALSE(has(faults, "object 1:"));    // the player's handler is the engine's
    EXPECT_FALSE(has(faults, "object 84:"));
}

TEST_F(data_check, BadRecordsExitsAndVerbListsAreFound) {
    put_u32(5, FIELD_HANDLER, 471);
    put_u32(6, FIELD_VERB_LIST, 490);
    put_u32(7, FIELD_VERB_LIST, 489);
    std::array<exit_entry, EXIT_COUNT> exits = world_exit_table;
    // Exit rows are numbered from 1 while the array counts from 0, so row first is exits[first -
    // 1] and exits[first] is the row after it.
    const int first = room_first_exit(3);
    exits[size_t(first - 1)].value = 5;                                      // an item, not a room
    exits[size_t(first)] = exit_entry{0, EXIT_ROOM, 4};                      // no direction
    exits[size_t(room_first_exit(4))] = exit_entry{DIR_E, EXIT_HANDLER, 57};   // room 4's second row
    exits[size_t(room_first_exit(11) - 1)] = exit_entry{DIR_N, EXIT_MESSAGE, 9};
    object_tables t = game_content().objects;
    t.exits = &exits;
    // Saving the records and putting them back keeps the three edits made above, whatever
    // installing the tables does to the records.
    std::array<uint8_t, OBJECT_RECORD_BYTES> records = object_records;
    install_object_tables(t);
    object_records = records;
    // Cells count from 1 too, so index 488 is cell 489, the last one; object 6's 490 is the first
    // number past the pool.
    verb_list_pool[488] = 12;   // there is no verb 12

    const auto faults = check_world_data(installed_world_data());
    for (const std::string& fault :
         {std::string("object 5: handler 471 is outside 1..470"), std::string("object 6: verb list at cell 490 is outside the pool"),
          std::string("object 7: verb list cell 489 holds 12, no verb"),
          "room 3 exit row " + std::to_string(first) + ": object 5 is no room",
          "room 3 exit row " + std::to_string(first + 1) + ": no direction", std::string("exit function 57 is outside 0..56"),
          std::string("blocked text 9 does not exist")})
        EXPECT_TRUE(has(faults, fault)) << fault;
}

TEST_F(data_check, ModulesAndTablesThatNameUnknownObjectsOrBindTwiceAreFound) {
    // The two bindings of handler 2 are kept apart by another row, so a repeat must be found even
    // when it is not next to its twin.
    constexpr handler_binding handlers[] = {{2, some_handler}, {0, some_handler}, {2, some_handler}};
    constexpr exit_binding exits[] = {{57, some_exit}};
    // 41 is one past the range, while 3 is in range and fails for its null function.
    constexpr event_binding events[] = {{41, some_event}, {3, nullptr}};
    constexpr name_function_row names[] = {{488, nullptr}};
    // Static, because the constexpr list below holds a span of this array, and an automatic
    // array's address is no constant expression.
    static constexpr overlay pictures[] = {{5, 4, 0x201}, {600, 0, 0x202}, {5, -2, 0x203}};
    constexpr std::span<const overlay> lists[] = {pictures};
    constexpr int16_t named[] = {0};
    const area_module bad = {"bad", {}, handlers, exits, names, events, lists, named};
    const area_module* built[] = {&bad};
    world_data_view v = installed_world_data();
    v.built = built;
    const int16_t script_objects[] = {34, 500};
    v.script_objects = script_objects;
    // A copy, so the bad rows reach the check through the view and leave the installed content
    // alone.
    world_content content = game_content();
    const room_picture_row pictures_of_rooms[] = {{5, 0x200}};
    content.room_pictures = pictures_of_rooms;
    const verb_pair_row pairs[] = {{2, 14, 0}};
    content.verb_pairs = pairs;
    v.content = &content;

    const auto faults = check_world_data(v);
    for (const char* fault : {"area bad: handler 2 is bound twice", "area bad: handler binding 0 is outside 1..470",
                              "area bad: exit binding 57", "area bad: timed event 41",
                              "area bad: timed event 3 is outside 1..40 or empty", "area bad name function: object 488",
                              "area bad overlay: object 600", "area bad overlay location: object -2",
                              "area bad: object 0 is no object", "conversation scripts: object 500",
                              "room pictures: object 5 is no room", "verb pair: object 0 is no object"})
        EXPECT_TRUE(has(faults, fault)) << fault;
    // 34 stands beside 500 in the same list, so this shows that a valid neighbour is not reported.
    EXPECT_FALSE(has(faults, "object 34"));
}
