// Containment moves, membership, fit, visibility, the scope walk and light.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/test_world.h"

using namespace tw;

namespace {

std::vector<int> list_of(int obj, int slot) {
    std::vector<int> v;
    for (int c = obj_child(obj, slot); c && v.size() <= OBJECT_COUNT; c = obj_next(c)) v.push_back(c);
    return v;
}

// Every placed object lies exactly once in its parent's slot list, and every
// list member's record names that parent and slot.
void expect_tree_consistent() {
    std::vector<int> seen(OBJECT_COUNT + 1, 0);
    for (int p = 1; p <= OBJECT_COUNT; ++p)
        for (int s = 0; s < obj_child_lists(p); ++s)
            for (int c : list_of(p, s)) {
                EXPECT_EQ(obj_loc(c), p) << "object " << c;
                EXPECT_EQ(obj_slot(c), s) << "object " << c;
                ++seen[c];
            }
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) EXPECT_EQ(seen[obj], obj_loc(obj) ? 1 : 0) << "object " << obj;
}

std::vector<uint8_t> image() { return std::vector<uint8_t>(object_records.begin(), object_records.end()); }

using visit = std::tuple<int, int, int>;
std::vector<visit> walk(int root) {
    std::vector<visit> v;
    walk_scope(root, [&v](int obj, int depth, int relation) {
        v.push_back({obj, depth, relation});
        return 0;
    });
    return v;
}

TEST_F(test_world, TheWorldStartsConsistent) {
    EXPECT_EQ(list_of(HALL, 0), (std::vector<int>{player, TABLE, PLIERS, APPLE, MAN}));
    EXPECT_EQ(list_of(TABLE, 1), (std::vector<int>{BOX}));
    expect_tree_consistent();
}

TEST_F(test_world, MovesTakeObjectsFromTheHeadMiddleOrTailAndPutThemFirst) {
    move_obj(PLIERS, YARD, 0);   // middle
    EXPECT_EQ(list_of(HALL, 0), (std::vector<int>{player, TABLE, APPLE, MAN}));
    EXPECT_EQ(list_of(YARD, 0), (std::vector<int>{PLIERS, PLATE, SAND, WOMAN}));
    move_obj(MAN, YARD, 0);   // tail
    move_obj(player, YARD, 0);   // head
    EXPECT_EQ(list_of(HALL, 0), (std::vector<int>{TABLE, APPLE}));
    move_obj(SAND, YARD, 0);   // the slot it is already in: to the head
    EXPECT_EQ(list_of(YARD, 0), (std::vector<int>{SAND, player, MAN, PLIERS, PLATE, WOMAN}));
    move_obj(KEY, player, 1);   // worn
    EXPECT_TRUE(obj_in_slot(KEY, player, 1));
    EXPECT_TRUE(list_of(BAG, 1).empty());
    EXPECT_EQ(move_obj(APPLE, 0, 0), 1);   // out of the tree
    EXPECT_TRUE(obj_in(APPLE, 0));
    EXPECT_EQ(list_of(HALL, 0), (std::vector<int>{TABLE}));
    expect_tree_consistent();
}

TEST_F(test_world, MovesThatWouldCorruptTheTreeAreRefused) {
    const struct {
        const char* what;
        int obj, parent, slot;
    } refused[] = {
        {"the box into the coin it holds", BOX, COIN, 0},
        {"the table into the box on it", TABLE, BOX, 1},
        {"the player into the key in the bag it carries", player, KEY, 0},
        {"an object into itself", BAG, BAG, 1},
        {"a room", HALL, YARD, 0},
        {"a fixed object", DOOR, HALL, 0},
        {"slot 2 of a container", COIN, BAG, 2},
        {"slot 3 of an actor", COIN, MAN, 3},
        {"slot 1 of a room", COIN, HALL, 1},
        {"slot 1 of a fixed object", COIN, DOOR, 1},
        {"a negative slot", COIN, HALL, -1},
        {"object 0", 0, HALL, 0},
        {"object 488", 488, HALL, 0},
        {"parent 488", COIN, 488, 0},
        {"parent -1", COIN, -1, 0},
    };
    const std::vector<uint8_t> before = image();
    for (const auto& r : refused) {
        EXPECT_EQ(move_obj(r.obj, r.parent, r.slot), 0) << r.what;
        EXPECT_EQ(image(), before) << r.what;
    }
    // An item has one list: what is put "on" or "in" it goes into slot 0.
    EXPECT_EQ(move_obj(COIN, PLATE, 1), 1);
    EXPECT_TRUE(obj_in_slot(COIN, PLATE, 0));
    EXPECT_EQ(list_of(PLATE, 0), (std::vector<int>{COIN}));
    expect_tree_consistent();
}

TEST_F(test_world, MembershipAndFit) {
    EXPECT_TRUE(obj_in(BOX, TABLE));
    EXPECT_FALSE(obj_in(COIN, TABLE));
    EXPECT_TRUE(obj_in_slot(BOX, TABLE, 1));
    EXPECT_FALSE(obj_in_slot(BOX, TABLE, 0));
    EXPECT_TRUE(obj_within(COIN, HALL));
    EXPECT_FALSE(obj_within(COIN, COIN));
    EXPECT_TRUE(obj_is_or_within(COIN, COIN));
    EXPECT_FALSE(obj_within(COIN, YARD));
    EXPECT_FALSE(obj_within(COIN, 0));

    EXPECT_EQ(obj_fits(BAG, BAG, 0), 2);
    EXPECT_EQ(obj_fits(BAG, KEY, 0), 2);   // the key is inside the bag
    EXPECT_EQ(obj_fits(player, KEY, 0), 2);
    // The bag (capacity 10) holds the key (size 1).
    set_obj_size(APPLE, 9);
    EXPECT_EQ(obj_fits(APPLE, BAG, 1), 0);
    set_obj_size(APPLE, 10);
    EXPECT_EQ(obj_fits(APPLE, BAG, 1), 1);   // 1 means it does NOT fit

    EXPECT_EQ(count_contents(HALL, 0), 0);   // never counted for a room
    EXPECT_EQ(count_contents(BAG, 1), 1);
    EXPECT_EQ(count_contents(TABLE, 1), 1);
    EXPECT_EQ(count_contents(TABLE, 0), 0);
}

TEST_F(test_world, SlotVisibility) {
    struct vis_case {
        const char* what;
        int obj, slot;
        std::vector<int> flags;   // flags set on the object first (others as the world has them)
        int visible;
    };
    const vis_case cases[] = {
        {"slot 0 of a closed box", BOX, 0, {}, 1},
        {"inside a closed box", BOX, 1, {}, 0},
        {"inside an open box", BOX, 1, {OF_OPEN}, 1},
        {"inside a transparent box", BOX, 1, {OF_TRANSPARENT}, 1},
        {"on a closed, opaque surface", BOX, 1, {OF_SURFACE}, 1},
        {"open, but neither a container nor a surface", 24, 1, {OF_OPEN}, 0},
        {"a surface table", TABLE, 1, {}, 1},
        {"slot 2 of a container", BAG, 2, {}, 0},
        {"slot 1 of an item with a surface", PLATE, 1, {}, 1},
        {"slot 1 of an item without one", COIN, 1, {}, 0},
        {"a room", HALL, 0, {}, 1},
        {"an actor's worn list", MAN, 1, {}, 1},
        {"an actor's had list", MAN, 2, {}, 1},
        {"slot 1 of a fixed object", DOOR, 1, {}, 0},
        {"no object", 0, 0, {}, 0},
    };
    for (const vis_case& c : cases) {
        build_test_world();
        for (int f : c.flags) set_obj_flag(c.obj, f);
        EXPECT_EQ(slot_visible(c.obj, c.slot), c.visible) << c.what;
    }
}

TEST_F(test_world, TheWalkVisitsVisibleListsInOrderWithDepthAndRelation) {
    EXPECT_EQ(walk(HALL), (std::vector<visit>{
                              {HALL, 0, -1},
                              {player, 1, 0},
                              {BAG, 2, 1},     // carried by the actor
                              {KEY, 3, 3},     // inside something the actor carries
                              {TABLE, 1, 0},
                              {BOX, 2, 2},     // the closed box's coin is not visited
                              {PLIERS, 1, 0},
                              {APPLE, 1, 0},
                              {MAN, 1, 0},
                          }));
    set_obj_flag(BOX, OF_OPEN);
    move_obj(APPLE, MAN, 0);
    std::vector<visit> v = walk(HALL);
    EXPECT_EQ(v[6], visit(COIN, 3, 2));
    EXPECT_EQ(v.back(), visit(APPLE, 2, 2));   // held by an actor who is not `actor`
    // Walked from the actor: its own things are relation 1, deeper ones 3.
    EXPECT_EQ(walk(player), (std::vector<visit>{{player, 0, -1}, {BAG, 1, 1}, {KEY, 2, 3}}));
    // The first nonzero answer ends the walk and is its result.
    std::vector<int> seen;
    int r = walk_scope(HALL, [&seen](int obj, int, int) {
        seen.push_back(obj);
        return obj == TABLE ? 7 : 0;
    });
    EXPECT_EQ(r, 7);
    EXPECT_EQ(seen, (std::vector<int>{HALL, player, BAG, KEY, TABLE}));
    EXPECT_EQ(walk_scope(0, [](int, int, int) { return 1; }), 0);
}

TEST_F(test_world, WalksAndClimbsEndOnCorruptTrees) {
    // A chain of 20 open containers: the walk goes 16 levels below its root.
    std::vector<int> chain;
    for (int obj = 1; obj <= OBJECT_COUNT && chain.size() < 20; ++obj)
        if (obj_kind(obj) == OBJ_CONTAINER) chain.push_back(obj);
    int parent = YARD;
    for (int c : chain) {
        ASSERT_EQ(move_obj(c, parent, parent == YARD ? 0 : 1), 1);
        set_obj_flag(c, OF_CONTAINER);
        set_obj_flag(c, OF_OPEN);
        parent = c;
    }
    int deepest = 0;
    for (auto [obj, depth, rel] : walk(YARD)) deepest = std::max(deepest, depth);
    EXPECT_EQ(deepest, WALK_MAX_DEPTH);

    // Sibling links that loop, and two objects that hold each other,
    // as a damaged saved game might have them.
    build_test_world();
    set_obj_next(PLIERS, TABLE);
    EXPECT_LE(walk(HALL).size(), size_t(OBJECT_COUNT));
    EXPECT_LE(count_contents(BAG, 1), OBJECT_COUNT);
    set_obj_next(KEY, KEY);
    EXPECT_LE(count_contents(BAG, 1), OBJECT_COUNT);
    set_obj_loc(BAG, KEY);
    set_obj_loc(KEY, BAG);
    EXPECT_FALSE(obj_within(KEY, HALL));
    EXPECT_EQ(obj_fits(COIN, KEY, 0), 1);
    EXPECT_FALSE(obj_visible(KEY));
    set_obj_loc(player, BAG);
    EXPECT_EQ(obj_visible(KEY), 1);   // on the player's own chain, which has no cut-off
    clear_obj_flag(HALL, OF_LIGHT);
    EXPECT_EQ(update_light(0), 0);
}

TEST_F(test_world, WhatThePlayerCanSee) {
    for (int obj : {int(player), HALL, BAG, KEY, TABLE, BOX, PLIERS, APPLE, MAN}) EXPECT_TRUE(obj_visible(obj)) << obj;
    for (int obj : {COIN, YARD, SAND, WOMAN, CHEST, DOOR, LAMP, 0, 488}) EXPECT_FALSE(obj_visible(obj)) << obj;
    set_obj_flag(BOX, OF_OPEN);
    EXPECT_TRUE(obj_visible(COIN));

    // Shut inside a closed, opaque chest: only the player and the room.
    current_room = CELLAR;
    move_obj(LAMP, CHEST, 1);
    move_obj(player, CHEST, 1);
    EXPECT_TRUE(obj_visible(player));
    EXPECT_TRUE(obj_visible(CELLAR));
    for (int obj : {CHEST, LAMP, BAG, KEY}) EXPECT_FALSE(obj_visible(obj)) << obj;
    // With the chest open, everything in it and around it.
    set_obj_flag(CHEST, OF_OPEN);
    for (int obj : {CHEST, LAMP, BAG, KEY, CELLAR}) EXPECT_TRUE(obj_visible(obj)) << obj;
}

TEST_F(test_world, LightComesFromTheNearestSourceAndChangesAreAnnounced) {
    EXPECT_EQ(light_source, HALL);   // a lit room is its own light
    move_obj(LAMP, HALL, 0);
    EXPECT_EQ(update_light(1), HALL);
    EXPECT_EQ(world.printed, "");

    move_obj(player, CELLAR, 0);
    current_room = CELLAR;
    EXPECT_EQ(update_light(1), 0);
    EXPECT_EQ(world.printed, "It's dark.");
    world.printed.clear();

    move_obj(LAMP, BAG, 1);   // carried in the bag: depth 3
    EXPECT_EQ(update_light(1), LAMP);
    EXPECT_EQ(world.printed, "It's light.");
    world.printed.clear();

    set_obj_flag(COIN, OF_LIGHT);
    move_obj(COIN, player, 0);   // held: depth 2, nearer than the lamp
    EXPECT_EQ(update_light(1), COIN);
    EXPECT_EQ(world.printed, "");   // one light for another says nothing

    move_obj(COIN, CHEST, 1);   // in the closed chest: not seen
    EXPECT_EQ(update_light(0), LAMP);
    move_obj(LAMP, 0, 0);
    EXPECT_EQ(update_light(0), 0);
    EXPECT_EQ(world.printed, "");   // without announce
}

TEST(Bits, CountedFromOneWithNothingAtZero) {
    uint8_t bits[3] = {};
    set_bit(bits, 0);
    set_bit(bits, -4);
    EXPECT_EQ(bits[0] | bits[1] | bits[2], 0);
    EXPECT_EQ(test_bit(bits, 0), 0);
    set_bit(bits, 1);
    set_bit(bits, 9);
    set_bit(bits, 24);
    EXPECT_EQ(bits[0], 0x01);
    EXPECT_EQ(bits[1], 0x01);
    EXPECT_EQ(bits[2], 0x80);
    EXPECT_EQ(test_bit(bits, 9), 1);
    EXPECT_EQ(test_bit(bits, 10), 0);
    clear_bit(bits, 9);
    EXPECT_EQ(bits[1], 0);
}

}  // namespace
