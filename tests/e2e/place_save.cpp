// Writes a saved game placed at one moment of the game, made with the
// game's own state and save code, for the end-to-end runs to restore:
//   tveil-e2e-save SCENE FILE
// SCENE "before_win": in the elemental chamber with 473 in hand and the
// lens on the right rune, a step before the winning move.
// SCENE "before_passage": in the pipe works' room 4 with 29 in hand, once
// the gem vault has taken the ship, a step before the passage east opens.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/objects.h"
#include "engine/save.h"
#include "engine/save_files.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "world/world.h"

namespace {

constexpr int PLAYER = 1, CHAMBER = 432, ENDER = 473, LENS = 422;

bool place(int obj, int parent) {
    if (move_obj(obj, parent, 0)) return true;
    std::fprintf(stderr, "tveil-e2e-save: cannot put %d into %d\n", obj, parent);
    return false;
}

bool before_win() {
    // The three realm items already lie in the chamber's receptacles; the
    // lens rests on rune position 26.
    current_room = CHAMBER;
    if (!place(PLAYER, CHAMBER) || !place(LENS, CHAMBER) || !place(ENDER, PLAYER)) return false;
    for (int obj : {61, 412, 363}) move_obj(obj, 0, 0);
    set_obj_flag(CHAMBER, OF_LIGHT);
    light_source = CHAMBER;
    elements_revealed = 1;
    focus_rune = 26;
    focus_correct = 1;
    score = 1385;
    turn_count = 2200;
    std::strncpy(save_description, "Before the end", SAVE_DESCRIPTION_BYTES - 1);
    return true;
}

bool before_passage() {
    constexpr int ROOM_4 = 4, ITEM_29 = 29;
    current_room = ROOM_4;
    if (!place(PLAYER, ROOM_4) || !place(ITEM_29, PLAYER)) return false;
    light_source = ROOM_4;
    captured_ship = 1;
    gv_vault_scene_done = 1;
    score = 200;
    turn_count = 300;
    std::strncpy(save_description, "Before the passage", SAVE_DESCRIPTION_BYTES - 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc == 3 ? argv[1] : "";
    if (scene != "before_win" && scene != "before_passage") {
        std::fprintf(stderr, "usage: tveil-e2e-save before_win|before_passage FILE\n");
        return 2;
    }
    install_world();
    reset_saved_state();
    reset_objects();
    if (!(scene == "before_win" ? before_win() : before_passage())) return 1;
    static uint8_t image[SAVE_FILE_BYTES];
    state_stream s{image, sizeof image};
    if (transfer_state(TRANSFER_WRITE_FILE, s) != 0) return 1;
    if (const char* why = check_state_image(image, sizeof image, true)) {
        std::fprintf(stderr, "tveil-e2e-save: the image would not restore: %s\n", why);
        return 1;
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(image, 1, sizeof image, f) != sizeof image || std::fclose(f) != 0) {
        std::fprintf(stderr, "tveil-e2e-save: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
