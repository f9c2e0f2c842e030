// Saving and restoring the game, the restart image, the tutorial's put-aside
// game and the one-step undo.
//
// The whole game state is the object records, the saved blocks
// (engine/saved_state.h) and the timed-event queue.  transfer_state copies
// exactly these, in one fixed order, between the game and a byte image:
// a saved game is that image after a 32-byte description (23,260 bytes), the
// undo snapshot the same image without it (23,228 bytes).  Every value is
// written and read at its own width, little-endian, so the files are the
// same on every machine.
//
// A file is written under a temporary name in the same folder, flushed and
// closed with every result checked, and only then renamed over the old file,
// so a failed save leaves the previous one intact.  A restore reads the
// whole file into a scratch image and checks it (exact size, object links
// and slots, the verb lists, the rooms' exits, the timed queue, the party,
// the current room) before anything in the game changes; a file that fails
// is refused with the Read error and the game goes on as it was.
//
// A successful restore, restart or undo does not return: it throws to the
// restart point (engine/mainloop.h) with the code of its kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/save_files.h"
#include "system/base/memmgr.h"

enum save_kind { SAVE_RESTART = 1, SAVE_SLOT = 2, SAVE_UNDO = 3, SAVE_HELP = 4 };

// Stream modes of transfer_state: to a file image, from one, to the undo
// snapshot, from it.
enum transfer_mode { TRANSFER_WRITE_FILE = 2, TRANSFER_READ_FILE = 10, TRANSFER_TO_MEMORY = 3, TRANSFER_FROM_MEMORY = 11 };

constexpr size_t UNDO_SNAPSHOT_BYTES = 23228;
constexpr size_t SAVE_FILE_BYTES = SAVE_DESCRIPTION_BYTES + UNDO_SNAPSHOT_BYTES;   // 23,260
constexpr size_t SAVE_OBJECTS_AT = 32, SAVE_BLOCKS_AT = 18128, SAVE_TIMED_AT = 23208;

// ---- engine state (not saved) ----------------------------------------------------------------

extern mem_handle undo_handle;
extern uint32_t undo_size;
extern uint8_t undo_allocated;
extern uint8_t undo_valid;   // a snapshot of the state before the last command exists

// ---- the copy ----------------------------------------------------------------------------------

// The byte image that transfer_state works on.
struct state_stream {
    uint8_t* bytes;
    size_t size;
    size_t at = 0;
};
// Copies the state to (modes 2, 3) or from (modes 10, 11) the stream; the
// file modes include the description.  0, or -1 when the stream is too short
// (nothing of the game has changed then: a read checks its length first).
int transfer_state(int mode, state_stream& stream);
// One block of `size` bytes at `address`, elements of `width` bytes.
void transfer_block(void* address, size_t size, int width, state_stream& stream, int mode);
// Null when the image (a saved game when `with_description`, else an undo
// snapshot) can be restored, else why not.
const char* check_state_image(const uint8_t* bytes, size_t length, bool with_description);

// ---- saving and restoring ------------------------------------------------------------------------

// 0 on success, -1 on failure or a cancelled dialog.
int save_game(int kind);
// Does not return on success; -1 on failure, 1 when the player cancelled the
// dialog or there is no saved game.
int restore_game(int kind);
// Restores "RESTART.DAT"; when that fails the screen is redrawn, the room
// resumed, the failure reported in the text window, and -1 returned.
int restart_game();
// Restores the snapshot taken before the last command; reports that there
// is none and returns -1 otherwise.
int undo();
// At the first start only: when a saved game exists, asks "Restore?".
int offer_restore();
void alloc_undo();
void free_undo();


// Puts the undo snapshot, the restart steps and the menu keys' calls in
// their places (start-up).
void install_save_handlers();
// Start-up steps 18 and 19: the undo buffer, and the initial state written
// to "RESTART.DAT".
void save_initial_state();
