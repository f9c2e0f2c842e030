// Room overlays: composing the pictures whose condition holds into the room
// image, taking out those whose condition stopped holding, and disabling
// the click regions of absent overlays.
//
// XOR-drawn pictures come out by being drawn again, so only a copy-drawn
// picture that goes forces the plain room picture to be reloaded and every
// present overlay to be composed anew.
#include "engine/overlays.h"

#include <cstring>

#include "engine/globals.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "system/graphics/bitmap.h"
#include "system/graphics/picture.h"
#include "system/input/region.h"
#include "system/sound/audio.h"

uint8_t overlay_shown_flags[OVERLAY_FLAGS];

namespace {

// The placement item of the pictures in the room view.
constexpr int VIEW_ITEM = 1;

int is_xor(int picture) { return picture_blit_mode(picture) == BLIT_XOR; }

// Composes one picture into the room image; a compose that fails while a
// song plays (memory held by the music) stops the songs and tries once more.
int compose_overlay(int picture) {
    if (compose_picture(&view_image, picture, VIEW_ITEM)) return 1;
    if (music_playing(-2)) {
        stop_music(-1);
        return compose_picture(&view_image, picture, VIEW_ITEM);
    }
    return 0;
}

void reload_room_picture() {
    free_image(&view_image);
    if (view_picture >= 0) load_image(&view_image, view_picture, VIEW_ITEM);
}

}  // namespace

int overlay_shown(const overlay* r) {
    if (!r) return 0;
    if (r->predicate && !r->predicate(r->object)) return 0;
    if (r->object && !r->location && !r->predicate && !r->flag && !obj_visible(r->object)) return 0;
    if (r->location && !obj_in(r->object, r->location)) return 0;
    if (r->flag && !obj_flag(r->object, r->flag)) return 0;
    return 1;
}

int update_overlays(const overlay* list, int count) {
    if (!list || count <= 0) return 0;
    if (count > OVERLAY_FLAGS) count = OVERLAY_FLAGS;
    int changed = 0;
    // The mark of a freshly loaded picture is used once: a second update
    // before the next load composes only the differences.
    if (view_reloaded) {
        std::memset(overlay_shown_flags, 0, sizeof overlay_shown_flags);
        view_reloaded = 0;
    }
    for (int i = 0; i < count; ++i) {
        if (!overlay_shown_flags[i] || overlay_shown(&list[i])) continue;
        changed = 1;
        if (is_xor(list[i].picture)) {
            compose_overlay(list[i].picture);
            overlay_shown_flags[i] = 0;
        } else {
            reload_room_picture();
            std::memset(overlay_shown_flags, 0, sizeof overlay_shown_flags);
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (overlay_shown_flags[i] || !overlay_shown(&list[i])) continue;
        changed = 1;
        // A failed compose counts as shown (a copy-drawn picture then comes
        // back with the next full recomposition), except for an XOR picture:
        // drawing it again to "remove" it would put it in.
        if (compose_overlay(list[i].picture) || !is_xor(list[i].picture)) overlay_shown_flags[i] = 1;
    }
    return changed;
}

void check_overlays(const overlay* list, int count) {
    if (!list || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        if (overlay_shown(&list[i])) continue;
        if (list[i].picture) disable_regions_by_id(list[i].picture);
        else if (list[i].object > 0) disable_regions_by_id(list[i].object);
    }
}
