// Between start-up and the room view: the preparation of a new or restarted
// game.
#pragma once

#include <cstdint>

void new_game();

// The calls new_game makes into parts that may not be there yet; null calls
// are skipped.
struct newgame_services {
    int (*offer_restore)() = nullptr;              // saving and restoring
    void (*watch_book_page)(int book, int page) = nullptr;
    void (*room_music)(int room) = nullptr;
};
extern newgame_services newgame_hooks;
// 1 until the first new_game has run (a restart then offers no restore).
extern int first_start;

// Puts new_game into the restart steps (start-up).
void install_newgame_handlers();
