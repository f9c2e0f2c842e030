// The lists of the area modules (see areas.h).
#include "world/areas.h"

#include <array>

#include "world/gem_vault.h"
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
#include "world/objects/refugee_camp.h"
#include "world/objects/rope_swing.h"
#include "world/objects/rune_stone.h"
#include "world/objects/shell_cove.h"
#include "world/objects/ship_hub.h"
#include "world/objects/sliding_wall.h"
#include "world/objects/song_rooms.h"
#include "world/objects/swing_crossing.h"
#include "world/pipe_works.h"
#include "world/ship_hub.h"

namespace {

// The modules built, in the order they are installed.
constexpr auto built = std::to_array<const area_module*>({&pipe_works_area, &gem_vault_area, &ship_hub_area});

// The modules still to come, by their objects' rows.
constexpr std::span<const object_start> to_come[] = {
    cell_block_objects,   sliding_wall_objects,  back_alley_objects,
    swing_crossing_objects, rope_swing_objects, shell_cove_objects,   chime_clock_objects,   refugee_camp_objects,
    pail_well_objects,    song_rooms_objects,   bottle_rack_objects,  rune_stone_objects,    mirror_double_objects,
    forest_road_objects,  hub_outskirts_objects, lava_maze_objects,
};

// Exit functions of the areas still to come that rooms of built areas name.
constexpr int16_t exits_to_come[] = {54};

}  // namespace

std::span<const int16_t> exit_functions_to_come() { return exits_to_come; }

std::span<const area_module* const> built_areas() { return built; }

std::span<const std::span<const object_start>> areas_to_come() { return to_come; }

void install_areas() {
    for (const area_module* area : built_areas()) install_area(*area);
}
