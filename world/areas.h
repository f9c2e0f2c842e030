// The area modules of the game world: the ones built, which install_world
// installs, and the ones still to come.
//
// An area still to come is named by its objects' start rows: the handler
// and exit-function numbers those rows name may be unbound until the area
// lands.  When it lands, its area_module joins built_areas and its rows
// leave areas_to_come, so the data check holds it to its numbers.
#pragma once

#include <span>

#include "world/common.h"

std::span<const area_module* const> built_areas();
std::span<const std::span<const object_start>> areas_to_come();
// Exit functions that an area still to come binds for a room of a built
// area (the ship's west exit into the rune stone's pocket).
std::span<const int16_t> exit_functions_to_come();
// install_area of every built area (start-up).
void install_areas();
