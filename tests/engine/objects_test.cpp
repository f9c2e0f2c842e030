// The object table, the record layouts, flags, dispatch and "object.dat".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/test_world.h"
#include "support/test_support.h"
#include "system/text_fixture.h"
#include "system/base/memmgr.h"
#include "tools/object_writer.h"
#include "tools/standin.h"
#include "world/object_data.h"

namespace fs = std::filesystem;

namespace {

// Turns a text reference into something EXPECT_EQ can compare and print. A reference that is not a
// literal and a literal with a null pointer both come out as "<null>", so a test that expects
// "<null>" accepts either.
std::string text(text_ref t) { return t.is_literal() && t.literal() ? t.literal() : "<null>"; }

// The bytes of obj's record as they stand.
std::vector<uint8_t> record_bytes(int obj) {
    // obj must be a number from the table, because obj_record gives nullptr outside it. The vector
    // is a snapshot, so a test can change the record afterwards and compare.
    const uint8_t* r = obj_record(obj);
    return std::vector<uint8_t>(r, r + obj_record_size(obj));
}

// Builds the value byte by byte, lowest byte first, so the result depends neither on the host's
// byte order nor on alignment. The bytes C3 01 with width 2 give 0x01C3. The offset counts from
// the start of the object's record, and width may be at most 4.
uint32_t read_le(int obj, int offset, int width) {
    const uint8_t* r = obj_record(obj);
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v |= uint32_t(r[offset + i]) << (8 * i);
    return v;
}

// ---- the totals that fix the saved game's size --------------------------------------------

TEST(ObjectTable, KindTotalsRecordBytesAndRecordsFollowEachOther) {
    int counts[OBJECT_KINDS] = {};
    // The running sum of record sizes. Each record must begin where the one before it ended, so a
    // gap, an overlap or a changed size shows up at the first object after it.
    int offset = 0;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        const object_entry& e = object_table[obj - 1];
        // These two are ASSERTs because the kind is used below as an index into kind_info and
        // counts.
        ASSERT_GE(e.kind, OBJ_ROOM);
        ASSERT_LE(e.kind, OBJ_ACTOR);
        EXPECT_EQ(e.offset, offset) << "object " << obj;
        offset += kind_info[e.kind].record_size;
        ++counts[e.kind];
    }
    // The five counts add up to 487, the highest object number. With record sizes of 29, 42, 48,
    // 24 and 49 bytes in this order, the sum is 2465 + 7644 + 3264 + 2616 + 2107 = 18096, the
    // total expected below.
    EXPECT_EQ(counts[OBJ_ROOM], 85);
    EXPECT_EQ(counts[OBJ_ITEM], 182);
    EXPECT_EQ(counts[OBJ_CONTAINER], 68);
    EXPECT_EQ(counts[OBJ_FIXED], 109);
    EXPECT_EQ(counts[OBJ_ACTOR], 43);
    EXPECT_EQ(offset, 18096);
    EXPECT_EQ(sizeof object_records, 18096u);
    // 1956 bytes are 489 cells of four bytes.
    EXPECT_EQ(VERB_POOL_CELLS * sizeof(int32_t), 1956u);   // the saved part of the pool
    // The pool has one more cell behind the saved ones. It has to stay 0, because it ends a list
    // that runs up to the last saved cell.
    EXPECT_EQ(verb_list_pool[VERB_POOL_CELLS], 0);
}

TEST(ObjectTable, ExitTableRowsBelongToOneRoomEachAndUseEveryExitFunction) {
    // One entry for each exit row, holding the room that claimed it, with 0 for a row not claimed
    // yet. Finding a nonzero entry in the loop means two rooms overlap, and a 0 left at the end
    // means a row that no room reaches.
    std::vector<int> owner(EXIT_COUNT, 0);
    int by_type[5] = {};
    std::set<int> functions;
    for (int room = 1; room <= OBJECT_COUNT; ++room) {
        int n = room_exit_count(room);
        if (obj_kind(room) != OBJ_ROOM) {
            EXPECT_EQ(n, 0);
            continue;
        }
        ASSERT_LE(n, MAX_ROOM_EXITS) << "room " << room;
        int count = 0;
        const exit_entry* rows = room_exits(room, &count);
        ASSERT_EQ(count, n) << "room " << room;
        for (int i = 0; i < n; ++i) {
            // Exit rows are numbered from 1 in the record, while owner counts from 0. A room with
            // first exit 1 and three exits claims owner[0] to owner[2].
            int row = room_first_exit(room) - 1 + i;
            EXPECT_EQ(owner[row], 0) << "row " << row + 1 << " of rooms " << owner[row] << " and " << room;
            owner[row] = room;
            const exit_entry& e = rows[i];
            EXPECT_GE(e.direction, DIR_N);
            EXPECT_LE(e.direction, DIR_DOWN);
            ++by_type[e.type];
            if (e.type == EXIT_ROOM) {
                EXPECT_EQ(obj_kind(e.value), OBJ_ROOM) << "exit of room " << room;
            }
            // The set drops repeats. There are 68 handler exits but at most 57 different numbers
            // from 0 to 56, so some functions serve more than one exit.
            if (e.type == EXIT_HANDLER) functions.insert(int(e.value));
            if (e.type == EXIT_MESSAGE) {
                EXPECT_EQ(room, 221);
                EXPECT_EQ(e.direction, DIR_UP);
                EXPECT_STREQ(blocked_exit_text(e.value),
                             "Even if you COULD climb the sheer trees, it would take weeks to reach the top.");
            }
        }
    }
    EXPECT_EQ(std::count(owner.begin(), owner.end(), 0), 0) << "exit rows that no room uses";
    EXPECT_EQ(by_type[EXIT_ROOM], 103);
    EXPECT_EQ(by_type[EXIT_MESSAGE], 1);
    EXPECT_EQ(by_type[EXIT_HANDLER], 68);
    // The size is compared with the number of functions, and the two checks after it pin the
    // lowest and highest number. Together they show that the numbers used start at 0 and leave no
    // function without an exit.
    EXPECT_EQ(functions.size(), size_t(EXIT_FUNCTION_COUNT));
    EXPECT_EQ(*functions.begin(), 0);
    EXPECT_EQ(*functions.rbegin(), 56);
    EXPECT_EQ(room_exit_count(2), 0);
    // Starts at a wrong value on purpose, so that the check below proves room_exits stores 0 in
    // the count even when it returns nullptr.
    int none = 5;
    EXPECT_EQ(room_exits(2, &none), nullptr);
    EXPECT_EQ(none, 0);
}

TEST(ObjectTable, StartValuesOfThePlayerRoomTwoAndObject84) {
    EXPECT_EQ(obj_kind(1), OBJ_ACTOR);
    EXPECT_EQ(read_le(1, 0, 4), 1u);   // name position
    EXPECT_EQ(read_le(1, 4, 4), 5u);   // short name position
    for (int f = 1; f <= FLAG_COUNT; ++f)
        EXPECT_EQ(obj_flag(1, f), f == OF_PROPER || f == OF_MAGICAL || f == OF_PERSON || f == OF_TALKABLE) << f;
    // The link is tested from both ends: the player's parent is 472, and the first object in list
    // 0 of 472 is the player. Code that moves objects relies on the two agreeing.
    EXPECT_EQ(obj_loc(1), 472);
    EXPECT_EQ(obj_slot(1), 0);
    EXPECT_EQ(obj_child(472, 0), 1);
    EXPECT_EQ(obj_size(1), 0);
    // Index 0 is the capacity for held things and index 1 the one for worn things.
    EXPECT_EQ(obj_capacity(1, 0), 1000);
    EXPECT_EQ(obj_capacity(1, 1), 50);
    EXPECT_EQ(obj_icon(1), 0);
    EXPECT_EQ(obj_default_verb(1), 6);
    EXPECT_EQ(obj_verb_list(1), 1);
    EXPECT_EQ(obj_handler(1), 1);
    EXPECT_EQ(current_room, 472);

    EXPECT_EQ(obj_kind(2), OBJ_ROOM);
    std::vector<uint8_t> room2 = record_bytes(2);
    EXPECT_EQ(read_le(2, 0, 4), 11u);
    // Skips the four bytes of the name position. Everything after it is zero, so room 2 has no
    // short name, flags, contents, handler or exits, which is why other tests here use it as the
    // empty case.
    EXPECT_TRUE(std::all_of(room2.begin() + 4, room2.end(), [](uint8_t b) { return b == 0; }));

    EXPECT_EQ(obj_kind(84), OBJ_FIXED);
    EXPECT_EQ(obj_default_verb(84), 4);
    EXPECT_EQ(obj_verb_list(84), 0);
    EXPECT_EQ(obj_handler(84), 81);

    int carriers = 0, total = 0;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj)
        if (obj_points(obj)) ++carriers, total += obj_points(obj);
    EXPECT_EQ(carriers, 18);
    EXPECT_EQ(total, 155);
    EXPECT_EQ(obj_kind(388), OBJ_ITEM);
    EXPECT_EQ(obj_flag(388, OF_CONTAINER), 1);
}

TEST(ObjectTable, NamePositionsLeaveRoomForEveryTextInsideTheNamesBuffer) {
    EXPECT_EQ(object_names_highest, 4275);
    // Each pair is a text's first position and the position of its NUL. For the player's name,
    // position 1 with room for 3 characters gives {1, 4}, and the short name starts at 5.
    std::vector<std::pair<int, int>> spans;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        const object_name_pos& n = object_name_table[obj - 1];
        EXPECT_EQ(read_le(obj, 0, 4), n.name) << obj;
        EXPECT_EQ(read_le(obj, 4, 4), n.short_name) << obj;
        // A short name position may be 0, meaning there is none, but every object needs a name.
        ASSERT_NE(n.name, 0) << obj;
        for (uint16_t p : {n.name, n.short_name})
            if (p) spans.push_back({p, p + object_name_room(p)});   // the text and its NUL
    }
    std::sort(spans.begin(), spans.end());
    // The comparison is strict because the end of a span is the NUL itself. A text starting on
    // that position would overwrite the ending of the one before.
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LT(spans[i - 1].second, spans[i].first);
    EXPECT_LE(spans.back().second, OBJECT_NAMES_SIZE);
}

// ---- the record layouts -----------------------------------------------------------------------

// Every field's setter writes its value little-endian at exactly the offset
// and width that the saved records have, and nothing else.
TEST(RecordLayout, SettersWriteTheirFieldsAtTheSavedOffsets) {
    // One row for each field and kind. The same field sits at different offsets in different
    // kinds, so an accessor has to look at the object's kind first.
    struct field_case {
        const char* field;
        int obj;            // an object of the kind
        int offset, width;
        void (*set)(int obj, int32_t value);
        int32_t (*get)(int obj);
    };
    // These lambdas bring the accessors to the one signature the table uses and fix the list
    // number for children and capacities. They must capture nothing, or they would not convert to
    // plain function pointers.
    auto loc = [](int o, int32_t v) { set_obj_loc(o, v); };
    auto get_loc = [](int o) -> int32_t { return obj_loc(o); };
    auto slot = [](int o, int32_t v) { set_obj_slot(o, v); };
    auto get_slot = [](int o) -> int32_t { return obj_slot(o); };
    auto next = [](int o, int32_t v) { set_obj_next(o, v); };
    auto get_next = [](int o) -> int32_t { return obj_next(o); };
    auto c0 = [](int o, int32_t v) { set_obj_child(o, 0, v); };
    auto get_c0 = [](int o) -> int32_t { return obj_child(o, 0); };
    auto c1 = [](int o, int32_t v) { set_obj_child(o, 1, v); };
    auto get_c1 = [](int o) -> int32_t { return obj_child(o, 1); };
    auto c2 = [](int o, int32_t v) { set_obj_child(o, 2, v); };
    auto get_c2 = [](int o) -> int32_t { return obj_child(o, 2); };
    auto cap0 = [](int o, int32_t v) { set_obj_capacity(o, 0, v); };
    auto get_cap0 = [](int o) { return obj_capacity(o, 0); };
    auto cap1 = [](int o, int32_t v) { set_obj_capacity(o, 1, v); };
    auto get_cap1 = [](int o) { return obj_capacity(o, 1); };
    // One object of each kind. The flag test below uses the same five numbers, so they have to
    // keep their kinds.
    const int ROOM = 3, ITEM = 5, CONT = 8, FIXED = 7, ACTOR = 17;
    const field_case cases[] = {
        {"room child0", ROOM, 10, 2, c0, get_c0},
        {"room points", ROOM, 12, 4, set_obj_points, obj_points},
        {"room icon", ROOM, 20, 4, set_obj_icon, obj_icon},
        {"item parent", ITEM, 11, 2, loc, get_loc},
        {"item slot", ITEM, 13, 1, slot, get_slot},
        {"item next", ITEM, 14, 2, next, get_next},
        {"item child0", ITEM, 16, 2, c0, get_c0},
        {"item size", ITEM, 18, 4, set_obj_size, obj_size},
        {"item points", ITEM, 22, 4, set_obj_points, obj_points},
        {"item icon", ITEM, 26, 4, set_obj_icon, obj_icon},
        {"item default verb", ITEM, 30, 4, set_obj_default_verb, obj_default_verb},
        {"container parent", CONT, 11, 2, loc, get_loc},
        {"container slot", CONT, 13, 1, slot, get_slot},
        {"container next", CONT, 14, 2, next, get_next},
        {"container child0", CONT, 16, 2, c0, get_c0},
        {"container child1", CONT, 18, 2, c1, get_c1},
        {"container size", CONT, 20, 4, set_obj_size, obj_size},
        {"container capacity", CONT, 24, 4, cap0, get_cap0},
        {"container points", CONT, 28, 4, set_obj_points, obj_points},
        {"container icon", CONT, 32, 4, set_obj_icon, obj_icon},
        {"container default verb", CONT, 36, 4, set_obj_default_verb, obj_default_verb},
        {"fixed child0", FIXED, 10, 2, c0, get_c0},
        {"fixed default verb", FIXED, 12, 4, set_obj_default_verb, obj_default_verb},
        {"actor parent", ACTOR, 10, 2, loc, get_loc},
        {"actor slot", ACTOR, 12, 1, slot, get_slot},
        {"actor next", ACTOR, 13, 2, next, get_next},
        {"actor child0", ACTOR, 15, 2, c0, get_c0},
        {"actor child1", ACTOR, 17, 2, c1, get_c1},
        {"actor child2", ACTOR, 19, 2, c2, get_c2},
        {"actor size", ACTOR, 21, 4, set_obj_size, obj_size},
        {"actor capacity held", ACTOR, 25, 4, cap0, get_cap0},
        {"actor capacity worn", ACTOR, 29, 4, cap1, get_cap1},
        {"actor icon", ACTOR, 33, 4, set_obj_icon, obj_icon},
        {"actor default verb", ACTOR, 37, 4, set_obj_default_verb, obj_default_verb},
    };
    for (const field_case& c : cases) {
        // Each case starts from the start values, so that a write by the case before cannot hide
        // or cause a difference.
        reset_objects();
        // The bytes within each value differ, so a swapped order is noticed. The two-byte value
        // 0x01C3 is 451, a valid object number, because link setters refuse numbers beyond the
        // table. The four-byte value is negative as an int32_t, which tests that the sign
        // survives.
        int32_t value = c.width == 1 ? 0xA5 : c.width == 2 ? 0x01C3 : int32_t(0x8A3B2C1D);
        std::vector<uint8_t> before = record_bytes(c.obj);
        c.set(c.obj, value);
        std::vector<uint8_t> after = record_bytes(c.obj);
        // The mask keeps as many bits as the field has, such as 0xFFFF for width 2. Width 4 is
        // handled apart because shifting a 32-bit 1 by 32 is undefined.
        EXPECT_EQ(read_le(c.obj, c.offset, c.width), uint32_t(value) & (c.width == 4 ? ~0u : (1u << (8 * c.width)) - 1))
            << c.field;
        EXPECT_EQ(c.get(c.obj), value) << c.field;
        for (int i = 0; i < int(after.size()); ++i)
            if (i < c.offset || i >= c.offset + c.width) {
                EXPECT_EQ(after[i], before[i]) << c.field << " byte " << i;
            }
    }
    // The fields written only by the start values: handler, verb list and exits.
    EXPECT_EQ(read_le(3, 16, 4), uint32_t(obj_handler(3)));
    // The exit count is a single byte, so the first exit that follows starts at the odd offset 25.
    // Raw access to it must go through bytes or memcpy.
    EXPECT_EQ(read_le(3, 24, 1), uint32_t(room_exit_count(3)));
    EXPECT_EQ(read_le(3, 25, 4), uint32_t(room_first_exit(3)));
    EXPECT_EQ(read_le(5, 38, 4), uint32_t(obj_handler(5)));
    EXPECT_EQ(read_le(8, 44, 4), uint32_t(obj_handler(8)));
    EXPECT_EQ(read_le(84, 20, 4), 81u);
    EXPECT_EQ(read_le(1, 41, 4), 1u);   // the player's verb list
    EXPECT_EQ(read_le(1, 45, 4), 1u);   // the player's handler
}

// Each flag with its kinds and byte.bit.  Every defined flag
// toggles exactly its bit; an undefined one reads 0 and changes nothing.
TEST(RecordLayout, FlagsToggleTheirOwnBitOnTheirOwnKindsOnly) {
    // The byte counts from offset 8 of the record, just after the two name positions. Bits are
    // shared between kinds: byte 1 bit 0 is OF_ATTACHED for four kinds but OF_LANDING_KNOWN for
    // rooms, and byte 1 bit 2 is OF_SURFACE or, for actors, OF_FEMALE.
    struct flag_case {
        int flag;
        const char* kinds;   // r i c f a
        int byte, bit;
    };
    const flag_case flags[] = {
        {OF_SOME, "ricfa", 0, 0},        {OF_PROPER, "ricfa", 0, 1},   {OF_PLURAL, "ricfa", 0, 2},
        {OF_AN, "ricfa", 0, 3},          {OF_MAGICAL, "ricfa", 0, 4},  {OF_SCRIPT, "ricfa", 0, 5},
        {OF_MENTIONED, "ricfa", 0, 6},   {OF_SEEN, "ricfa", 0, 7},     {OF_ATTACHED, "icfa", 1, 0},
        {OF_PERSON, "icfa", 1, 1},       {OF_SURFACE, "ric", 1, 2},    {OF_LIGHT, "ric", 1, 3},
        {OF_PORTABLE, "ica", 1, 4},      {OF_TRANSPARENT, "icf", 1, 5}, {OF_OPEN, "icf", 1, 6},
        {OF_OPENABLE, "icf", 1, 7},      {OF_VEHICLE, "ic", 2, 0},     {OF_CONTAINER, "ic", 2, 1},
        {OF_LANDING_KNOWN, "r", 1, 0},   {OF_OPEN_AIR, "r", 1, 1},     {OF_FEMALE, "a", 1, 2},
        {OF_TALKABLE, "a", 1, 3},
    };
    const std::pair<char, int> kinds[] = {{'r', 3}, {'i', 5}, {'c', 8}, {'f', 7}, {'a', 17}};
    for (const flag_case& f : flags)
        for (auto [letter, obj] : kinds) {
            reset_objects();
            // The start values may already have the flag set. Clearing it first makes sure that
            // setting it changes the bit.
            clear_obj_flag(obj, f.flag);
            // All records are copied, not just this object's, so a write that lands in a
            // neighbouring record is caught too.
            const std::vector<uint8_t> before(object_records.begin(), object_records.end());
            set_obj_flag(obj, f.flag);
            const bool defined = std::strchr(f.kinds, letter) != nullptr;
            EXPECT_EQ(obj_flag(obj, f.flag), defined ? 1 : 0) << "flag " << f.flag << " kind " << letter;
            for (int i = 0; i < OBJECT_RECORD_BYTES; ++i) {
                uint8_t expect = before[i];
                // OF_OPEN on the container 8, for example, is byte 1 bit 6, so the byte at its
                // record offset + 9 gains 0x40. For a kind without the flag the expected bytes
                // stay as they were.
                if (defined && i == object_table[obj - 1].offset + 8 + f.byte) expect |= uint8_t(1 << f.bit);
                // An ASSERT, so that one wrong byte ends the test instead of printing a failure
                // for each of the bytes and cases that follow.
                ASSERT_EQ(object_records[i], expect) << "flag " << f.flag << " kind " << letter << " byte " << i;
            }
            clear_obj_flag(obj, f.flag);
            EXPECT_EQ(obj_flag(obj, f.flag), 0);
        }
    // The player has no light flag; a landing place never touches an item.
    set_obj_flag(1, OF_LIGHT);
    EXPECT_EQ(obj_flag(1, OF_LIGHT), 0);
    const int attached_5 = obj_flag(5, OF_ATTACHED);
    // This flag has the same byte and bit as OF_ATTACHED. Setting it on a room must not make the
    // room read as attached.
    set_obj_flag(3, OF_LANDING_KNOWN);
    EXPECT_EQ(obj_flag(3, OF_LANDING_KNOWN), 1);
    EXPECT_EQ(obj_flag(3, OF_ATTACHED), 0);
    EXPECT_EQ(obj_flag(5, OF_ATTACHED), attached_5);
    // Flags are numbered from 1 to 22, so 0 and 23 are the nearest numbers on either side.
    EXPECT_EQ(obj_flag(3, 0), 0);
    EXPECT_EQ(obj_flag(3, 23), 0);
}

// ---- numbers outside the tables -------------------------------------------------------------

TEST(ObjectRange, NumbersOutsideTheTablesReadZeroAndChangeNothing) {
    const std::vector<uint8_t> before(object_records.begin(), object_records.end());
    // 0 and 488 lie just outside the valid range of 1 to 487. The other values are -1 and the two
    // ends of a signed 16-bit number.
    for (int obj : {0, -1, 488, 32767, -32768}) {
        EXPECT_EQ(obj_kind(obj), OBJ_NONE);
        EXPECT_EQ(obj_record(obj), nullptr);
        EXPECT_TRUE(obj_name(obj).is_null());
        EXPECT_TRUE(obj_short_name(obj).is_null());
        EXPECT_EQ(obj_loc(obj) + obj_slot(obj) + obj_next(obj) + obj_child(obj, 0) + obj_size(obj) + obj_points(obj) +
                      obj_icon(obj) + obj_default_verb(obj) + obj_handler(obj) + obj_capacity(obj, 0) +
                      room_exit_count(obj) + room_first_exit(obj),
                  0);
        // The result is read without a null check: an object without verbs gets a list whose first
        // cell is already the ending 0.
        EXPECT_EQ(obj_verbs(obj)[0], 0);
        set_obj_flag(obj, OF_SEEN);
        set_obj_loc(obj, 3);
        set_obj_child(obj, 0, 5);
        set_obj_size(obj, 9);
        set_obj_icon(obj, 9);
        EXPECT_EQ(call_handler(obj, MSG_DOBJ), 0);
    }
    // Fields a kind lacks and slots beyond its lists.
    set_obj_loc(3, 4);              // rooms have no parent
    set_obj_size(7, 4);             // fixed objects have no size
    set_obj_child(8, 2, 5);         // a container has two lists
    set_obj_capacity(5, 0, 10);     // items have no capacity
    set_obj_capacity(17, 2, 10);    // actors: held and worn only
    set_obj_loc(5, 488);            // no such parent
    // The slot is stored in one byte, so 256 does not fit. The setter has to leave the field alone
    // rather than store the low byte.
    set_obj_slot(5, 256);
    // This one comparison covers all the refused writes above, both those to invalid objects and
    // those to fields a kind lacks.
    EXPECT_EQ(std::vector<uint8_t>(object_records.begin(), object_records.end()), before);
    EXPECT_EQ(obj_child(8, 2), 0);
    EXPECT_EQ(obj_child(8, -1), 0);
    EXPECT_EQ(obj_capacity(8, 2), 0);
    // Comes after the comparison because it is a valid write that does change a record. An actor
    // has three child lists but just two capacities.
    set_obj_child(17, 2, 5);
    EXPECT_EQ(obj_child(17, 2), 5);   // an actor's had-list
}

TEST(ObjectRange, CorruptLinksVerbListsAndExitsFromASavedGameAreNotFollowed) {
    // The bytes are written directly, past the setters, because the setters would refuse these
    // numbers. This is the state a loaded record could be in, so the getters have to check the
    // range again.
    uint8_t* item = obj_record(5);
    item[11] = 0xE9, item[12] = 0x03;   // parent 1001
    item[14] = 0xFF, item[15] = 0xFF;   // next 65535
    EXPECT_EQ(obj_loc(5), 0);
    EXPECT_EQ(obj_next(5), 0);
    // List numbers run from 1 to 489 and 0 means no list, so 490 is the first one too high. Offset
    // 34 is the verb list of an item, between the default verb at 30 and the handler at 38.
    for (int32_t cell : {-3, 0, 490, 100000}) {
        std::memcpy(obj_record(5) + 34, &cell, 4);
        // Compares the pointers: a bad number must give the shared empty list, not some place in
        // the pool that happens to hold 0.
        EXPECT_EQ(obj_verbs(5), empty_verb_list) << cell;
    }
    // A list that runs to the end of the pool still ends.
    int32_t last = VERB_POOL_CELLS;
    std::memcpy(obj_record(5) + 34, &last, 4);
    // List number 489 starts at index 488, the last saved cell. With 77 there, the next cell read
    // is index 489, the extra one that stays 0, and the list ends after one verb.
    verb_list_pool[VERB_POOL_CELLS - 1] = 77;
    EXPECT_EQ(obj_verbs(5)[0], 77);
    EXPECT_EQ(obj_verbs(5)[1], 0);
    // Exit rows beyond the table.
    uint8_t* room = obj_record(3);
    // Offset 24 holds the number of exits. Five exits from row 170 would need the rows 170 to 174,
    // so the whole range has to be checked and not just its first row.
    room[24] = 5;
    int32_t first = 170;
    std::memcpy(room + 25, &first, 4);
    int n = -1;
    EXPECT_EQ(room_exits(3, &n), nullptr);
    EXPECT_EQ(n, 0);
    room[24] = 11;   // more than a room has
    // Row 1 is a valid start, so here the refusal comes from the count alone.
    first = 1;
    std::memcpy(room + 25, &first, 4);
    EXPECT_EQ(room_exits(3, &n), nullptr);
    EXPECT_EQ(blocked_exit_text(1), nullptr);
    EXPECT_EQ(blocked_exit_text(-1), nullptr);
}

// ---- dispatch -----------------------------------------------------------------------------

TEST_F(test_world, HandlersAreCalledByTheRecordsHandlerNumberAndOnlyInRange) {
    // Answers are stored by handler number, not by object number, and the log below records the
    // same number.
    world.handler_answer[obj_handler(tw::BOX)] = 42;
    EXPECT_EQ(call_handler(tw::BOX, MSG_DOBJ), 42);
    EXPECT_EQ(world.handler_calls, (std::vector<handler_call>{{obj_handler(tw::BOX), MSG_DOBJ}}));
    world.handler_calls.clear();

    EXPECT_EQ(call_handler(2, MSG_DESCRIBE), 0);   // room 2 has no handler
    EXPECT_EQ(call_handler(0, MSG_DESCRIBE), 0);
    EXPECT_EQ(call_handler(488, MSG_DESCRIBE), 0);
    EXPECT_EQ(call_handler(-1, MSG_DESCRIBE), 0);
    // The number is written straight into the handler field of the container record, at offset 44.
    // The log must stay empty, which shows that the range is checked before anything is called.
    for (int32_t h : {471, -5, 0x7FFFFFFF}) {
        std::memcpy(obj_record(tw::BOX) + 44, &h, 4);
        EXPECT_EQ(call_handler(tw::BOX, MSG_DOBJ), 0) << h;
    }
    EXPECT_TRUE(world.handler_calls.empty());

    // A table gives as many handlers as its count says.
    clear_world_tables();
    world_tables small = test_world_tables();
    // Handlers are numbered from 1, so a count of 10 allows 10 itself and refuses 11.
    small.handler_count = 10;
    install_world_tables(small);
    int32_t h = 11;
    std::memcpy(obj_record(tw::BOX) + 44, &h, 4);
    EXPECT_EQ(call_handler(tw::BOX, MSG_DOBJ), 0);
    h = 10;
    std::memcpy(obj_record(tw::BOX) + 44, &h, 4);
    call_handler(tw::BOX, MSG_DOBJ);
    EXPECT_EQ(world.handler_calls, (std::vector<handler_call>{{10, MSG_DOBJ}}));
}

TEST_F(test_world, InstallingAddsToTheTablesAndTheEnginesOwnHandlersStay) {
    // Has to be static because the handlers below are lambdas without captures. It therefore
    // outlives one run of the test and is emptied at the start.
    static std::vector<std::string> calls;
    calls.clear();
    clear_world_tables();
    // Number 1 is the player's handler.
    install_engine_handler(1, [](int) { calls.push_back("engine"); return 1; });
    // Two areas' tables, each giving one handler and one name function.
    std::array<object_handler, HANDLER_COUNT> first{}, second{};
    first[size_t(obj_handler(tw::BOX) - 1)] = [](int) { calls.push_back("box"); return 1; };
    second[size_t(obj_handler(tw::KEY) - 1)] = [](int) { calls.push_back("key"); return 1; };
    // Name functions come as rows keyed by object number, unlike handlers, whose place in the
    // table is their number.
    static const name_function_row first_names[] = {{tw::PIPE, [](int, int) { return text_ref("pipe"); }}};
    static const name_function_row second_names[] = {{tw::PIPE, [](int, int) { return text_ref("tube"); }},
                                                      {tw::LAMP, [](int, int) { return text_ref("lamp"); }}};
    install_world_tables(world_tables{first.data(), HANDLER_COUNT, nullptr, 0, first_names, 1});
    install_world_tables(world_tables{second.data(), HANDLER_COUNT, nullptr, 0, second_names, 2});
    for (int obj : {int(player), tw::BOX, tw::KEY}) EXPECT_EQ(call_handler(obj, MSG_DOBJ), 1) << obj;
    EXPECT_EQ(calls, (std::vector<std::string>{"engine", "box", "key"}));
    EXPECT_STREQ(get_text(call_name_function(tw::PIPE, MSG_NAME)), "tube") << "a later row replaces the object's";
    EXPECT_STREQ(get_text(call_name_function(tw::LAMP, MSG_NAME)), "lamp");

    // A world's handler of the same number lies on top; clearing leaves the engine's.
    install_world_tables(test_world_tables());
    call_handler(player, MSG_DOBJ);
    // The call reached the world's handler, as its own log shows, although the engine's handler
    // has the same number.
    EXPECT_EQ(world.handler_calls, (std::vector<handler_call>{{1, MSG_DOBJ}}));
    clear_world_tables();
    EXPECT_EQ(call_handler(tw::BOX, MSG_DOBJ), 0);
    EXPECT_EQ(call_handler(player, MSG_DOBJ), 1);
    EXPECT_EQ(calls.back(), "engine");
    // clear_world_tables keeps the engine's handlers, so this one must be taken out by hand or it
    // would still be installed for later tests in the same process.
    install_engine_handler(1, nullptr);
    clear_world_tables();
}

TEST_F(test_world, ExitFunctionsAreNumberedFromZeroAndRefusedOutsideTheTable) {
    // Exit functions count from 0 while handlers count from 1, so no 1 is subtracted here. The
    // highest valid number is 56, and a refused call leaves no entry in the log.
    world.exit_answer[0] = tw::CELLAR;
    world.exit_answer[56] = 7;
    EXPECT_EQ(call_exit_function(0, EXIT_QUERY), tw::CELLAR);
    EXPECT_EQ(call_exit_function(56, EXIT_GO), 7);
    EXPECT_EQ(call_exit_function(57, EXIT_GO), 0);
    EXPECT_EQ(call_exit_function(-1, EXIT_GO), 0);
    EXPECT_EQ(world.exit_calls, (std::vector<handler_call>{{0, EXIT_QUERY}, {56, EXIT_GO}}));
}

TEST_F(test_world, NameFunctionsWinOverTheRecordAndFallBackWhenTheyGiveNothing) {
    EXPECT_EQ(text(obj_name(tw::PIPE)), "pipe");
    world.test_name = "broken pipe";
    EXPECT_EQ(text(obj_name(tw::PIPE)), "broken pipe");
    EXPECT_EQ(text(obj_short_name(tw::PIPE)), "<null>");   // no short name, and the function gives none
    // The function is asked first each time, even for the first lookup, where it gave nothing and
    // the name came from the record.
    EXPECT_EQ(world.name_calls, (std::vector<handler_call>{{tw::PIPE, MSG_NAME}, {tw::PIPE, MSG_NAME},
                                                           {tw::PIPE, MSG_SHORT_NAME}}));
    EXPECT_TRUE(call_name_function(tw::BOX, MSG_NAME).is_null());
    EXPECT_EQ(text(obj_name(tw::BOX)), "box");
    // A position beyond the loaded text names nothing.
    uint32_t far = object_names_count + 1;
    std::memcpy(obj_record(tw::BOX), &far, 4);
    EXPECT_TRUE(obj_name(tw::BOX).is_null());
}

// ---- "object.dat" -------------------------------------------------------------------------

// A started machine with a text window, so that the block reader's report
// of a short read reaches the transcript.
struct names_file : text_fixture {
    names_file() {
        fresh_engine_state();   // no names yet
        window(0, 0, 639, 479);
    }
};

TEST_F(names_file, PlaceholderNamesRoundTripThroughTheFile) {
    std::vector<standin_file> files;
    add_object_standin_files(files);
    ASSERT_EQ(files.size(), 1u);
    ASSERT_TRUE(files[0].write(dir.file(files[0].path)));   // "OBJECT.DAT": found whatever its case
    // The result is -1 when the function returns normally, and the exit code when it ends the
    // program.
    EXPECT_EQ(run_to_exit(load_objects), -1);
    // The last text starts at 4275 and has four characters, so its NUL is at 4279, which is also
    // the count.
    EXPECT_EQ(object_names_count, 4279);
    EXPECT_EQ(text(obj_name(1)), "o1");          // 3 characters of room at position 1
    EXPECT_EQ(text(obj_short_name(1)), "obj1");
    EXPECT_EQ(text(obj_name(2)), "obj2");
    EXPECT_EQ(text(obj_name(44)), "obj44");
    EXPECT_EQ(text(obj_name(487)), "obj487");
    EXPECT_EQ(text(obj_short_name(474)), "o474");   // the last text, at position 4275
    EXPECT_EQ(text(obj_short_name(17)), "obj17");
    EXPECT_TRUE(obj_short_name(5).is_null());
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) EXPECT_FALSE(obj_name(obj).is_null()) << obj;
    // The second argument is the room without the NUL. The longest form that fits is taken: "obj"
    // and the number, then "o" and the number, then the number alone, and at last its first
    // digits.
    EXPECT_EQ(placeholder_name(123, 6), "obj123");
    EXPECT_EQ(placeholder_name(123, 5), "o123");
    EXPECT_EQ(placeholder_name(123, 3), "123");
    EXPECT_EQ(placeholder_name(123, 2), "12");
}

TEST_F(names_file, AMissingFileEndsTheProgramWithCode19) {
    EXPECT_EQ(run_to_exit(load_objects), 19);
    EXPECT_EQ(platform.out, "ERROR: Unable to open the file OBJECT.DAT.  Check for proper installation.\n");
}

TEST_F(names_file, AShortOrOversizedFileEndsTheProgramAndKeepsNothing) {
    const std::string good = build_placeholder_object_dat();
    // The file begins with a two-byte count, and the text follows it.
    const std::string names = good.substr(2);
    struct bad_case {
        const char* what;
        std::string bytes;
        bool short_read;   // the block reader reports it
    };
    // short_read marks the files that end before the bytes their count asks for. The huge count is
    // not one of them although its bytes are lacking too, so the count has to be checked against
    // the buffer before the text is read. The last case has 4274 bytes, one short of where the
    // last name begins at 4275.
    const bad_case cases[] = {
        {"empty", "", true},
        {"half a count", std::string(1, '\x10'), true},
        {"cut short", good.substr(0, good.size() - 1), true},
        {"count beyond the bytes", object_dat_from_text(names, int(names.size()) + 1), true},
        {"count beyond the buffer", object_dat_from_text(names + std::string(2, '\0'), 4281), false},
        {"huge count", object_dat_from_text(names, 0xFFFF), false},
        {"names short of the last name", object_dat_from_text(names.substr(0, 4274)), false},
    };
    for (const bad_case& c : cases) {
        write_file(dir.file("object.dat"), c.bytes);
        // Both outputs are emptied for each case, so a message left by the case before cannot
        // satisfy the checks.
        platform.out.clear();
        restart_transcript();
        // The checker works on bytes in memory and returns nullptr for a good file. It has to
        // agree with the loader on each case.
        EXPECT_NE(check_object_names_file(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), nullptr)
            << c.what;
        EXPECT_EQ(run_to_exit(load_objects), 19) << c.what;
        EXPECT_NE(platform.out.find("ERROR: The file OBJECT.DAT is damaged"), std::string::npos) << c.what;
        // Compares two truth values: the report must appear for the short files and must be absent
        // for the others.
        EXPECT_EQ(transcript() == "[Disk read error]", c.short_read) << c.what << ": " << transcript();
        EXPECT_EQ(object_names_count, 0) << c.what;
        EXPECT_TRUE(obj_name(44).is_null()) << c.what;
    }
    // The full buffer is accepted, and so are bytes after the count's.
    std::string full = object_dat_from_text(names + std::string(OBJECT_NAMES_SIZE - names.size(), '\0'));
    for (const std::string& bytes : {full, good + std::string(100, '\x55')}) {
        write_file(dir.file("object.dat"), bytes);
        EXPECT_EQ(run_to_exit(load_objects), -1);
        // The two files differ in size, which tells them apart here. The 100 extra bytes lie
        // beyond the count and must not be counted as names.
        EXPECT_EQ(object_names_count, bytes.size() == full.size() ? OBJECT_NAMES_SIZE : int(names.size()));
        EXPECT_EQ(text(obj_name(44)), "obj44");
    }
}

TEST_F(names_file, TheLastNameIsEndedEvenWithoutItsNul) {
    // The callback ignores which of the two names is wanted, so an object's short name also
    // becomes "x" and its number.
    std::string names = build_object_names([](int obj, bool) { return "x" + std::to_string(obj); });
    names.back() = 'Z';   // the last name's NUL overwritten
    write_file(dir.file("object.dat"), object_dat_from_text(names));
    ASSERT_EQ(run_to_exit(load_objects), -1);
    // "x474" fills its four places, so the Z in place of the NUL becomes a fifth character. The
    // text must still end there, which needs a NUL behind the loaded bytes.
    EXPECT_EQ(text(obj_short_name(474)), "x474Z");
}

}  // namespace
