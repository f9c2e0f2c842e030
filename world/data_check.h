// The check of the world's data against the installed tables: run by the
// tests over the game's own data, and over small bad tables.
//
// It finds, one line each:
//   - an object record whose handler number is bound neither by the engine
//     nor by an installed area, unless an area still to come names it;
//   - an exit row whose target is no room, whose exit function is unbound
//     (with the same exception) or outside 0..56, whose blocked text does
//     not exist, or whose direction is none; a room whose exit rows lie
//     outside the exit table;
//   - a verb list that starts outside the verb-list pool's 489 cells, or
//     that holds a number the verb table does not know;
//   - an object that a table names (overlay records, a module's named
//     objects and name functions, the conversation scripts' objects, the
//     world's content lists) that the object table does not know, and a
//     room field that names no room;
//   - a binding outside its table, or a number that two modules bind.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/content.h"
#include "world/common.h"

struct world_data_view {
    std::span<const area_module* const> built;                // installed modules
    std::span<const std::span<const object_start>> to_come;   // areas not yet built, by their rows
    std::span<const int16_t> exits_to_come;                   // bound by such areas for rooms of built ones
    std::span<const int16_t> script_objects;                  // the conversation scripts' objects
    const world_content* content = nullptr;                   // the world's content lists (null: none)
};

// The world as install_world installs it.
world_data_view installed_world_data();
std::vector<std::string> check_world_data(const world_data_view& data);
