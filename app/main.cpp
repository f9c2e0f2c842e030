// The program: the world, the spell screen and the sequences are installed
// into the engine, then the game runs.
#include "engine/startup.h"
#include "screens/books.h"
#include "screens/sequences.h"
#include "screens/spells.h"
#include "world/world.h"

int main(int argc, char** argv) {
    install_world();
    // The command road opens the spell screen for "Use Magic on".
    install_spell_screen();
    // A new game registers the watched book pages with the reader.
    install_book_reader();
    // Start-up plays the introduction.
    install_sequences();
    return tveil_main(argc, argv);
}
