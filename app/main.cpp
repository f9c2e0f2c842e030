// The program: the world, the spell screen and the sequences are installed
// into the engine, then the game runs.
#include "engine/startup.h"
#include "screens/sequences.h"
#include "screens/spells.h"
#include "world/world.h"

int main(int argc, char** argv) {
    install_world();
    // The command road opens the spell screen for "Use Magic on".
    install_spell_screen();
    // Start-up plays the introduction.
    install_sequences();
    return tveil_main(argc, argv);
}
