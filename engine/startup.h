// The program's entry: the start-up order and the main loop.
#pragma once

void startup(int argc, char** argv);

// Runs the whole program and returns its exit code (main() and tests).
int tveil_main(int argc, char** argv);
