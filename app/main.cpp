// The program: the world and the spell screen are installed into the
// engine, then the game runs.
#include "engine/startup.h"
#include "screens/spells.h"
#include "world/world.h"

int main(int argc, char** argv) {
    install_world();
    // The command road opens the spell screen for "Use Magic on".
    install_spell_screen();
    return tveil_main(argc, argv);
}
