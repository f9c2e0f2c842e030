// The object table and the start values of the records, built at compile
// time from the area modules' rows (world/objects/) and the engine's own
// three objects.
//
// The build lays the records out object 1 first with each kind's size, so the
// image is exactly the block that the saved game holds; the totals that fix
// that block's size (85 rooms, 182 items, 68 containers, 109 fixed objects,
// 43 actors, 18,096 bytes, 172 exit rows, 489 pool cells) are checked here at
// compile time and again by the tests.
#include <array>
#include <cstring>
#include <span>

#include "world/objects/back_alley.h"
#include "world/objects/bottle_rack.h"
#include "world/objects/cell_block.h"
#include "world/objects/chime_clock.h"
#include "world/objects/forest_road.h"
#include "world/objects/gem_vault.h"
#include "world/objects/hub_outskirts.h"
#include "world/objects/lava_maze.h"
#include "world/objects/mirror_double.h"
#include "world/objects/pail_well.h"
#include "world/objects/pipe_works.h"
#include "world/objects/refugee_camp.h"
#include "world/objects/rope_swing.h"
#include "world/objects/rune_stone.h"
#include "world/objects/shell_cove.h"
#include "world/objects/ship_hub.h"
#include "world/objects/sliding_wall.h"
#include "world/objects/song_rooms.h"
#include "world/objects/swing_crossing.h"
#include "world/object_data.h"
#include "world/object_rows.h"
#include "engine/objects.h"

namespace {

// The engine's own objects: the player, the room that only has a name, and
// the fixed object that stands for the way out of four rooms.
constexpr object_start engine_objects[] = {
    actor_row(1, 1)
        .with_flags({OF_PROPER, OF_MAGICAL, OF_PERSON, OF_TALKABLE})
        .at(472)
        .with_capacity(1000, 50)
        .with_default_verb(6)
        .with_verbs({}),
    room_row(2),
    fixed_row(84, 81).with_default_verb(4),
};

constexpr std::span<const object_start> object_areas[] = {
    engine_objects,      pipe_works_objects,   gem_vault_objects,   cell_block_objects, sliding_wall_objects,
    back_alley_objects,  swing_crossing_objects, rope_swing_objects, shell_cove_objects, chime_clock_objects,
    refugee_camp_objects, pail_well_objects,  song_rooms_objects,  bottle_rack_objects, rune_stone_objects,
    mirror_double_objects, forest_road_objects, hub_outskirts_objects, ship_hub_objects, lava_maze_objects,
};

// ---- name positions -------------------------------------------------------------------------
//
// No names table comes with the program's data, so the layout of the names
// text is the program's own: the player's name at 1 and short name at 5,
// every other object's name in an 8-byte slot from position 11 in object
// order, then short names for the other actors in 8-byte slots, the last of
// them at position 4275 so that the text fills the 4280 bytes that the names
// buffer holds.
constexpr int NAME_SLOT = 8;
constexpr int LAST_NAME_POSITION = 4275;

using kind_list = std::array<uint8_t, OBJECT_COUNT + 1>;

constexpr kind_list collect_kinds() {
    kind_list kinds{};
    for (std::span<const object_start> area : object_areas)
        for (const object_start& row : area) {
            if (row.obj < 1 || row.obj > OBJECT_COUNT) throw "an object number outside 1..487";
            if (kinds[row.obj] != OBJ_NONE) throw "an object listed twice";
            if (row.kind < OBJ_ROOM || row.kind > OBJ_ACTOR) throw "a row without a kind";
            kinds[row.obj] = row.kind;
        }
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj)
        if (kinds[obj] == OBJ_NONE) throw "an object that no area lists";
    return kinds;
}
constexpr kind_list object_kinds = collect_kinds();

constexpr std::array<object_name_pos, OBJECT_COUNT> layout_names() {
    std::array<object_name_pos, OBJECT_COUNT> names{};
    names[0] = {1, 5};
    int pos = 11;
    for (int obj = 2; obj <= OBJECT_COUNT; ++obj, pos += NAME_SLOT) names[obj - 1].name = uint16_t(pos);
    int last_actor = 0;
    for (int obj = 2; obj <= OBJECT_COUNT; ++obj)
        if (object_kinds[obj] == OBJ_ACTOR) last_actor = obj;
    for (int obj = 2; obj <= OBJECT_COUNT; ++obj) {
        if (object_kinds[obj] != OBJ_ACTOR) continue;
        if (obj == last_actor) {
            if (pos > LAST_NAME_POSITION) throw "the names do not fit the names text";
            names[obj - 1].short_name = uint16_t(LAST_NAME_POSITION);
        } else {
            names[obj - 1].short_name = uint16_t(pos);
            pos += NAME_SLOT;
        }
    }
    return names;
}
constexpr std::array<object_name_pos, OBJECT_COUNT> name_layout = layout_names();

constexpr uint16_t highest_name_position() {
    uint16_t high = 0;
    for (const object_name_pos& n : name_layout) {
        if (n.name > high) high = n.name;
        if (n.short_name > high) high = n.short_name;
    }
    return high;
}

// ---- the build ------------------------------------------------------------------------------

struct built_objects {
    std::array<object_entry, OBJECT_COUNT> table{};
    std::array<uint8_t, OBJECT_RECORD_BYTES> records{};
    std::array<int32_t, VERB_POOL_CELLS + 1> pool{};
    std::array<exit_entry, EXIT_COUNT> exits{};
    int kind_counts[OBJECT_KINDS] = {};
    int record_bytes = 0;
    int exit_rows = 0;
    int exit_rows_by_type[5] = {};
    int pool_cells = 0;
};

constexpr void put_field(built_objects& b, int obj, record_field field, int64_t value) {
    int kind = b.table[obj - 1].kind;
    int offset = field_offset[kind][field];
    if (offset < 0) throw "a field the object's kind does not have";
    int width = 4;
    if (field == FIELD_SLOT || field == FIELD_EXIT_COUNT) width = 1;
    else if (field == FIELD_PARENT || field == FIELD_NEXT || field == FIELD_CHILD0 || field == FIELD_CHILD1 ||
             field == FIELD_CHILD2)
        width = 2;
    uint8_t* p = b.records.data() + b.table[obj - 1].offset + offset;
    uint64_t v = uint64_t(value);
    for (int i = 0; i < width; ++i) p[i] = uint8_t(v >> (8 * i));
}

constexpr int get_u16(const built_objects& b, int obj, record_field field) {
    const uint8_t* p = b.records.data() + b.table[obj - 1].offset + field_offset[b.table[obj - 1].kind][field];
    return p[0] | (p[1] << 8);
}

constexpr record_field child_field(int slot) {
    return slot == 0 ? FIELD_CHILD0 : slot == 1 ? FIELD_CHILD1 : FIELD_CHILD2;
}

constexpr built_objects build_objects() {
    built_objects b;
    // Each object's row, found in one pass (collect_kinds has checked that
    // every object has exactly one), so that the build stays well inside
    // the compilers' limits on compile-time work.
    std::array<const object_start*, OBJECT_COUNT + 1> rows{};
    for (std::span<const object_start> area : object_areas)
        for (const object_start& row : area) rows[row.obj] = &row;

    // The table: each record follows the one before it.
    int offset = 0;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        int kind = object_kinds[obj];
        b.table[obj - 1] = {uint8_t(kind), uint16_t(offset)};
        offset += kind_info[kind].record_size;
        ++b.kind_counts[kind];
    }
    b.record_bytes = offset;
    if (offset != OBJECT_RECORD_BYTES) throw "the records do not fill 18,096 bytes";

    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        const object_start& row = *rows[obj];
        int kind = row.kind;
        put_field(b, obj, FIELD_NAME, name_layout[obj - 1].name);
        put_field(b, obj, FIELD_SHORT_NAME, name_layout[obj - 1].short_name);
        for (int f = 1; f <= FLAG_COUNT; ++f) {
            if (!(row.flag_bits & (1u << (f - 1)))) continue;
            if (!flag_defined(f, kind)) throw "a flag the object's kind does not have";
            int bit = flag_def[f].bit;
            b.records[b.table[obj - 1].offset + field_offset[kind][FIELD_FLAGS] + bit / 8] |= uint8_t(1u << (bit % 8));
        }
        if (row.handler < 0 || row.handler > HANDLER_COUNT) throw "a handler number outside 0..470";
        if (row.handler) put_field(b, obj, FIELD_HANDLER, row.handler);
        if (row.points) put_field(b, obj, FIELD_POINTS, row.points);
        if (row.icon) put_field(b, obj, FIELD_ICON, row.icon);
        if (row.default_verb) put_field(b, obj, FIELD_DEFAULT_VERB, row.default_verb);
        if (row.size) put_field(b, obj, FIELD_SIZE, row.size);
        if (row.capacity[0]) put_field(b, obj, FIELD_CAPACITY, row.capacity[0]);
        if (row.capacity[1]) put_field(b, obj, FIELD_CAPACITY1, row.capacity[1]);

        // Exits: each room's rows in object order.
        if (row.exit_count) {
            if (b.exit_rows + row.exit_count > EXIT_COUNT) throw "more than 172 exit rows";
            put_field(b, obj, FIELD_EXIT_COUNT, row.exit_count);
            put_field(b, obj, FIELD_FIRST_EXIT, b.exit_rows + 1);
            for (int i = 0; i < row.exit_count; ++i) {
                const exit_row& e = row.exits[i];
                if (e.direction < DIR_N || e.direction > DIR_DOWN) throw "an exit without a direction";
                if (e.type == EXIT_ROOM && (e.value < 1 || e.value > OBJECT_COUNT || object_kinds[e.value] != OBJ_ROOM))
                    throw "an exit to something that is no room";
                if (e.type == EXIT_HANDLER && (e.value < 0 || e.value >= EXIT_FUNCTION_COUNT))
                    throw "an exit function outside 0..56";
                if (e.type != EXIT_ROOM && e.type != EXIT_HANDLER && e.type != EXIT_MESSAGE) throw "an exit type";
                b.exits[b.exit_rows++] = exit_entry{e.direction, e.type, e.value};
                ++b.exit_rows_by_type[e.type];
            }
        }

        // The object's own verb list: its verbs, the terminator, its spare cells.
        if (row.verb_count >= 0) {
            if (kind == OBJ_ROOM) throw "rooms have no verb list";
            int need = row.verb_count + 1 + row.spare;
            if (b.pool_cells + need > VERB_POOL_CELLS) throw "the verb lists overflow the pool's 489 cells";
            put_field(b, obj, FIELD_VERB_LIST, b.pool_cells + 1);
            for (int i = 0; i < row.verb_count; ++i) b.pool[b.pool_cells + i] = row.verbs[i];
            b.pool_cells += need;
        }
    }

    // Containment: each list runs in object order, so objects are put at the
    // heads of their lists from the highest number down.
    for (int obj = OBJECT_COUNT; obj >= 1; --obj) {
        const object_start& row = *rows[obj];
        if (!row.parent) continue;
        if (!kind_info[row.kind].has_parent) throw "a room or fixed object given a place";
        if (row.parent < 1 || row.parent > OBJECT_COUNT) throw "a parent outside 1..487";
        if (row.slot >= kind_info[object_kinds[row.parent]].child_lists) throw "a slot the parent's kind does not have";
        for (int p = row.parent, steps = 0; p; p = rows[p]->parent) {
            if (p == obj || ++steps > OBJECT_COUNT) throw "an object placed inside itself";
        }
        put_field(b, obj, FIELD_PARENT, row.parent);
        put_field(b, obj, FIELD_SLOT, row.slot);
        put_field(b, obj, FIELD_NEXT, get_u16(b, row.parent, child_field(row.slot)));
        put_field(b, row.parent, child_field(row.slot), obj);
    }
    return b;
}

constexpr built_objects built = build_objects();

static_assert(built.kind_counts[OBJ_ROOM] == 85 && built.kind_counts[OBJ_ITEM] == 182 &&
                  built.kind_counts[OBJ_CONTAINER] == 68 && built.kind_counts[OBJ_FIXED] == 109 &&
                  built.kind_counts[OBJ_ACTOR] == 43,
              "the world holds 85 rooms, 182 items, 68 containers, 109 fixed objects and 43 actors");
static_assert(built.record_bytes == OBJECT_RECORD_BYTES);
static_assert(built.exit_rows == EXIT_COUNT && built.exit_rows_by_type[EXIT_ROOM] == 103 &&
                  built.exit_rows_by_type[EXIT_MESSAGE] == 1 && built.exit_rows_by_type[EXIT_HANDLER] == 68,
              "172 exit rows: 103 to rooms, 1 message, 68 through exit functions");
static_assert(built.pool_cells <= VERB_POOL_CELLS);
static_assert(highest_name_position() == LAST_NAME_POSITION);

}  // namespace

const std::array<object_entry, OBJECT_COUNT> world_object_table = built.table;
const std::array<exit_entry, EXIT_COUNT> world_exit_table = built.exits;
const std::array<uint8_t, OBJECT_RECORD_BYTES> world_first_records = built.records;
const std::array<int32_t, VERB_POOL_CELLS + 1> world_first_verb_pool = built.pool;
const std::array<object_name_pos, OBJECT_COUNT> object_name_table = name_layout;
const uint16_t object_names_highest = highest_name_position();

const char* const blocked_exit_texts[] = {
    "Even if you COULD climb the sheer trees, it would take weeks to reach the top.",
};
const std::span<const char* const> world_blocked_exit_texts = blocked_exit_texts;
