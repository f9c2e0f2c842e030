// Saved games through the whole restore path: the file in the place of the
// tutorial's put-aside game (SAVEDATA\HELP.DAT, which is restored without
// the save dialog) read and checked by restore_game, and when it is
// accepted, the state applied and the game brought back through the restart
// point as after any restore: the main screen redrawn, the room described
// and its music started.
//
// The game runs on the stand-in data set written at build time, started once
// per process as the program starts it (the world, the spell screen, start-up
// and the main screen); after each input the state of the start is put back.
#include <filesystem>
#include <vector>

#include "engine/mainloop.h"
#include "engine/save.h"
#include "engine/screen.h"
#include "engine/startup.h"
#include "fuzz_support.h"
#include "platform/keyboard.h"
#include "screens/spells.h"
#include "system/base/dosserv.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* INPUT_FILE = "SAVES/HELP.DAT";

std::vector<uint8_t> start_state(UNDO_SNAPSHOT_BYTES);
bool accepted = false;   // the input's state was applied

// The work folder becomes the data folder: the stand-in set's files linked
// in, and a folder of saved games of its own.
void link_standin_set() {
    static bool linked = false;
    if (linked) return;
    for (const fs::directory_entry& e : fs::directory_iterator(TVEIL_FUZZ_STANDIN_DIR))
        if (e.path().filename() != "SAVES") fs::create_symlink(e.path(), e.path().filename());
    fs::create_directory("SAVES");
    linked = true;
}

void setup() {
    link_standin_set();
    install_world();
    install_spell_screen();
    char name[] = "TVEIL.EXE";
    char* argv[] = {name, nullptr};
    startup(1, argv);
    install_game_handlers();
    init_screen();
    try {
        enter_restart_point(RESTART_FIRST);
    } catch (const restart_jump&) {
    }
    state_stream s{start_state.data(), start_state.size()};
    transfer_state(TRANSFER_TO_MEMORY, s);
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(INPUT_FILE, data, size);
    // A refused file shows its message box, which this key closes.
    bios_key_push(KEY_ESC, 1);
    accepted = false;
    try {
        restore_game(SAVE_HELP);
    } catch (const restart_jump& j) {
        accepted = true;
        enter_restart_point(j.code);
    }
}

// A refused file changed nothing (the whole file is checked before any of
// it is applied), so only an accepted one has the start's state put back.
void cleanup() {
    flush_keys();
    if (!accepted) return;
    state_stream s{start_state.data(), start_state.size()};
    transfer_state(TRANSFER_FROM_MEMORY, s);
}

const fuzz_target target = {setup, run, cleanup, true, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
