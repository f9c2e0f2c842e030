// The program's entry: the start-up order and the main loop.
#pragma once

// The introduction that start-up plays lives with the screens, above the
// engine: the program's top installs it.  While null, none plays.
extern void (*play_intro_hook)();

void startup(int argc, char** argv);

// Runs the whole program and returns its exit code (main() and tests).
int tveil_main(int argc, char** argv);
