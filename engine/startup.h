// The program's entry: the start-up order and the main loop.
#pragma once

// The introduction that start-up plays lives with the screens, above the
// engine: the program's top installs it.  While null, none plays.
extern void (*play_intro_hook)();

void startup(int argc, char** argv);

// The main screen, the sentence builder, the command road, the default verbs,
// the menus and the room music take their places in the dispatch and restart
// tables, the engine's own object handlers theirs in the handler table
// (start-up; tests that run the main loop).
void install_game_handlers();

// What the script's lines and the window's close button ask of the game
// (`quit`, `sentence`, `choose`): the game hook that start-up installs.
// Null when done, else why the request cannot be followed.
struct game_request;
const char* game_request_line(const game_request& request);

// Runs the whole program and returns its exit code (main() and tests).
int tveil_main(int argc, char** argv);
