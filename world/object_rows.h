// The rows from which the object table and the records' start values are
// built.
//
// Each area module lists its own objects in world/objects/<module>.h,
// one row per object:
//
//     room_row(3, 2).with_exits({go(DIR_NW, 25), go(DIR_E, 4), via(DIR_N, 1)}),
//     item_row(28, 25).with_points(5).with_icon(275).at(27),
//     container_row(12, 11).with_flags({OF_SURFACE, OF_PROPER}).at(11),
//
// world/object_data.cpp gathers the modules' rows and builds, at compile
// time, the object table (kind and record offset of every object), the
// 18,096-byte start image of the records, the exit table (each room's rows
// in object order) and the verb-list pool (each list in object order, with
// its spare cells).  Every row is checked while it is built: a flag the kind
// does not have, a slot the parent's kind does not have, a parent that would
// hold itself, an object listed twice or missing, or a pool or exit table
// that overflows stops the build with an error.
//
// Name positions do not appear in the rows: they come from the one table of
// name positions (object_name_table, world/object_data.h) that the names
// file writer also uses.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/objects.h"

// One exit of a room row.
struct exit_row {
    uint8_t direction = 0;
    uint8_t type = 0;
    int32_t value = 0;
};
// An exit to a room, through an exit function, or one that only prints
// blocked_exit_texts[text].
constexpr exit_row go(move_direction d, int room) { return {uint8_t(d), uint8_t(EXIT_ROOM), room}; }
constexpr exit_row via(move_direction d, int function) { return {uint8_t(d), uint8_t(EXIT_HANDLER), function}; }
constexpr exit_row blocked(move_direction d, int text) { return {uint8_t(d), uint8_t(EXIT_MESSAGE), text}; }

constexpr int MAX_START_VERBS = 16;

// The start values of one object's record.
struct object_start {
    int16_t obj = 0;
    uint8_t kind = OBJ_NONE;
    int32_t handler = 0;
    int32_t points = 0;
    int32_t icon = 0;
    int32_t default_verb = 0;
    int32_t size = 0;
    int32_t capacity[2] = {0, 0};
    uint32_t flag_bits = 0;   // bit f - 1 for flag f
    int16_t parent = 0;
    uint8_t slot = 0;
    uint8_t exit_count = 0;
    exit_row exits[MAX_ROOM_EXITS] = {};
    int8_t verb_count = -1;   // -1: no verb list of its own
    int16_t verbs[MAX_START_VERBS] = {};
    uint8_t spare = 0;        // zero cells kept behind the list's terminator

    // Starts in slot `s` of `p` (rows of rooms and fixed objects cannot).
    constexpr object_start at(int p, int s = 0) const {
        object_start r = *this;
        r.parent = int16_t(p);
        r.slot = uint8_t(s);
        return r;
    }
    constexpr object_start with_flags(std::initializer_list<object_flag> flags) const {
        object_start r = *this;
        for (object_flag f : flags) {
            if (!flag_defined(f, kind)) throw "a flag the object's kind does not have";
            r.flag_bits |= 1u << (f - 1);
        }
        return r;
    }
    constexpr object_start with_points(int n) const { object_start r = *this; r.points = n; return r; }
    constexpr object_start with_icon(int n) const { object_start r = *this; r.icon = n; return r; }
    constexpr object_start with_default_verb(int v) const { object_start r = *this; r.default_verb = v; return r; }
    constexpr object_start with_size(int n) const { object_start r = *this; r.size = n; return r; }
    constexpr object_start with_capacity(int c0, int c1 = 0) const {
        object_start r = *this;
        r.capacity[0] = c0;
        r.capacity[1] = c1;
        return r;
    }
    // An own verb list (possibly empty) with `spare_cells` zero cells behind
    // its terminator, into which the game adds verbs.
    constexpr object_start with_verbs(std::initializer_list<int> list, int spare_cells = 0) const {
        if (list.size() > size_t(MAX_START_VERBS)) throw "a verb list longer than a row holds";
        object_start r = *this;
        r.verb_count = 0;
        for (int v : list) {
            if (v <= 0) throw "a verb number of 0 or less would end the list";
            r.verbs[r.verb_count++] = int16_t(v);
        }
        r.spare = uint8_t(spare_cells);
        return r;
    }
    constexpr object_start with_exits(std::initializer_list<exit_row> list) const {
        if (kind != OBJ_ROOM) throw "only rooms have exits";
        if (list.size() > size_t(MAX_ROOM_EXITS)) throw "a room has at most 10 exits";
        object_start r = *this;
        r.exit_count = 0;
        for (const exit_row& e : list) r.exits[r.exit_count++] = e;
        return r;
    }
};

constexpr object_start object_row(int obj, object_kind kind, int handler) {
    object_start r;
    r.obj = int16_t(obj);
    r.kind = kind;
    r.handler = handler;
    return r;
}
// A row of each kind with its handler number (0: none).
constexpr object_start room_row(int obj, int handler = 0) { return object_row(obj, OBJ_ROOM, handler); }
constexpr object_start item_row(int obj, int handler = 0) { return object_row(obj, OBJ_ITEM, handler); }
constexpr object_start container_row(int obj, int handler = 0) { return object_row(obj, OBJ_CONTAINER, handler); }
constexpr object_start fixed_row(int obj, int handler = 0) { return object_row(obj, OBJ_FIXED, handler); }
constexpr object_start actor_row(int obj, int handler = 0) { return object_row(obj, OBJ_ACTOR, handler); }
