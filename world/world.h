// The game world: its content, the conversation scripts, the areas' handlers
// and the full screens the areas open.  install_world hands all of it to the
// engine; the program calls it once at start-up, before anything reads the
// objects.
#pragma once

void install_world();
