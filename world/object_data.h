// The tables that world/object_data.cpp builds from the area modules' rows
// (world/object_rows.h): the object table, the exit table, the first values
// of the records and the verb-list pool, which the world installs into the
// engine at start-up, and the table of name positions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/objects.h"
#include "engine/saved_state.h"

extern const std::array<object_entry, OBJECT_COUNT> world_object_table;
extern const std::array<exit_entry, EXIT_COUNT> world_exit_table;
extern const std::array<uint8_t, OBJECT_RECORD_BYTES> world_first_records;
extern const std::array<int32_t, VERB_POOL_CELLS + 1> world_first_verb_pool;
// The texts of the exits that only print why they cannot be taken.
extern const std::span<const char* const> world_blocked_exit_texts;

// The one table of name positions that the records start with and the names
// file writer lays the names out by.  Positions are 1-based byte positions in
// the names text; 0 = none.
struct object_name_pos {
    uint16_t name, short_name;
};
extern const std::array<object_name_pos, OBJECT_COUNT> object_name_table;
extern const uint16_t object_names_highest;   // highest position in the table
