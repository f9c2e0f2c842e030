// The program: the world is installed into the engine, then the game runs.
#include "engine/startup.h"
#include "world/world.h"

int main(int argc, char** argv) {
    install_world();
    return tveil_main(argc, argv);
}
