// The engine's tests run over the game's own objects and content, installed
// as the program installs them at start-up.
#include "world/world.h"

namespace {
const bool installed = (install_world(), true);
}  // namespace
