// Between start-up and the room view: the preparation of a new or restarted
// game, the choice of a room's picture, and the grey view of animal mode.
#pragma once

#include <cstdint>

void new_game();
// The room's picture id, -1 for none.
int room_picture(int room);
void grey_palette();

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
