// The two object handlers that belong to the engine rather than to an area
// module: the player's own (handler 1) and that of object 84 (handler 81),
// the fixed object standing for the way out of rooms 77, 87, 143 and 202.
// Both are reached only through the object handler table.
#pragma once

constexpr int PLAYER_HANDLER = 1;
constexpr int OBJECT84_HANDLER = 81;
constexpr int OBJECT84 = 84;

int player_handler(int message);
int object84_handler(int message);
// Puts both into the object handler table (start-up, every run).
void install_player_handlers();

// The game-over menu, reached through a hook until its unit is installed;
// it does not return.  While null, the game ends through quit_game.
extern void (*game_over_hook)();
[[noreturn]] void end_in_game_over();
