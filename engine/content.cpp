// The world's content, installed once at start-up.
#include "engine/content.h"

#include <algorithm>

namespace {
// Keeps one copy of the world's tables; the spans in it still point at the caller's arrays.
world_content content;
}  // namespace

void install_world_content(const world_content& c) {
    content = c;
    install_saved_content(c.saved);
    // Comes after install_saved_content, which supplies the first values it restores.
    reset_saved_state();
    install_object_tables(c.objects);
}

const world_content& game_content() { return content; }

int listed(std::span<const int16_t> list, int obj) {
    return std::find(list.begin(), list.end(), obj) != list.end() ? 1 : 0;
}
