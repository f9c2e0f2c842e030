// The game world: its content and, as the areas come, their handlers.
// install_world hands all of it to the engine; the program calls it once at
// start-up, before anything reads the objects.
#pragma once

void install_world();
