// The gem vault area module (rooms 66, 71, 77 and 87).
#pragma once

#include "world/common.h"

extern const area_module gem_vault_area;
