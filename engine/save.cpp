// Saving and restoring the game, the restart image and the undo snapshot.
#include "engine/save.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "engine/command.h"
#include "engine/dialogs.h"
#include "engine/mainloop.h"
#include "engine/newgame.h"
#include "engine/objects.h"
#include "engine/save_dialog.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "engine/globals.h"
#include "engine/timed.h"
#include "engine/verbs.h"
#include "platform/dos.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/graphics/picture.h"
#include "system/text/lineedit.h"
#include "system/text/textwin.h"

// Copies the state of the game to and from one flat byte image, which is either a file with a
// description in front or an undo snapshot in memory without it. One routine walks the state in a
// fixed order for both directions, and the checker and the size sum rely on that same order. A
// restore checks the whole image before it changes any state, then leaves through the restart
// jump, so code after a restore call runs only when it failed or was cancelled. The undo handle,
// its size and its two flags are shared by saving, restoring and the restart steps.
mem_handle undo_handle = nullptr;
uint32_t undo_size = 0;
uint8_t undo_allocated = 0;
uint8_t undo_valid = 0;

namespace {

// The count takes 4 bytes and each slot 3: one for the id and two for the turns, with no padding.
constexpr size_t TIMED_BYTES = 4 + TIMED_QUEUE_SLOTS * 3;
constexpr const char* RESTART_FILE = "RESTART.DAT";
constexpr const char* HELP_FILE = "HELP.DAT";
// A save is written under this name first; it matches no saved game's name.
constexpr const char* TEMPORARY_FILE = "TVEILSAV.TMP";

constexpr text_ref RESTART_FAILED = 0xF0010000;
constexpr text_ref NOTHING_TO_UNDO = 0xF0010001;
constexpr text_ref NO_UNDO_BUFFER = 0xF0010002;

// A mode answers two separate questions: whether state flows into the image, and whether the image
// carries the description.
bool is_write(int mode) { return mode == TRANSFER_WRITE_FILE || mode == TRANSFER_TO_MEMORY; }
bool is_file(int mode) { return mode == TRANSFER_WRITE_FILE || mode == TRANSFER_READ_FILE; }

// Little-endian values into an image.
void put_le(uint8_t* p, uint32_t v, int width) {
    // Lowest byte first: 0x1234 at width 2 becomes 0x34, 0x12.
    for (int i = 0; i < width; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The file offset of a saved block, given its address (SIZE_MAX: none).
size_t block_offset(const void* address) {
    // Counted from the first object record, so the result fits a snapshot; a file has the
    // description before that.
    size_t at = SAVE_BLOCKS_AT - SAVE_OBJECTS_AT;   // within the snapshot
    for (const save_block& b : save_table) {
        if (b.address == address) return at;
        at += b.size;
    }
    return SIZE_MAX;
}

// The error text for a failed file operation; `fallback` when the system
// has none to give (a file that simply ended early).
std::string error_text(const char* fallback) {
    const char* e = rt_strerror();
    return e && *e ? std::string(e) : std::string(fallback);
}

// Writes a whole image to `path` through a temporary file in the same
// folder: the old file is replaced only by a complete, closed new one.
int write_save_file(const std::string& path, const uint8_t* image, size_t size) {
    const std::string temp = save_folder_path(TEMPORARY_FILE);
    int f = file_open(temp.c_str(), "wb");
    if (!f) {
        message_box("Can't open file %s", path.c_str());
        return -1;
    }
    size_t written = file_write(f, image, size);
    std::string why = written == size ? std::string() : error_text("Short write");
    // The close comes first in the condition so that the file is closed even after a failed write,
    // while the earlier error text is kept.
    if (file_close(f) != 0 && why.empty()) why = error_text("Close failed");
    // The rename runs only when writing and closing both succeeded, so a failure up to here leaves
    // the old save as it was.
    if (why.empty() && dos_rename(temp.c_str(), path.c_str()) != 0) why = error_text("Rename failed");
    if (!why.empty()) {
        dos_remove(temp.c_str());
        message_box("%s error: %s", "Write", why.c_str());
        return -1;
    }
    return 0;
}

// Reads a whole saved game into `image`; every failure shows its box.
int read_save_file(const std::string& path, uint8_t* image, size_t size) {
    int f = file_open(path.c_str(), "rb");
    if (!f) {
        message_box("Can't open file %s", path.c_str());
        return -1;
    }
    // Reading stops at `size` bytes, so only the length can show that a file is too long.
    long length = file_length(f);
    size_t got = file_read(f, image, size);
    std::string why;
    if (got != size) why = error_text("Unexpected end of file");
    else if (length != long(size)) why = "Not a saved game";
    file_close(f);
    if (why.empty()) {
        // The contents are checked only once the size is right, as the checker reads at fixed
        // offsets.
        const char* bad = check_state_image(image, size, true);
        if (bad) why = bad;
    }
    if (!why.empty()) {
        message_box("%s error: %s", "Read", why.c_str());
        return -1;
    }
    return 0;
}

// The file of a kind of transfer: the dialog's choice for a saved game
// (0: cancelled), "RESTART.DAT" or "HELP.DAT".  -1 for any other kind.
int file_of(int kind, int restore, std::string& path) {
    if (kind == SAVE_SLOT) {
        int n = choose_save(restore);
        // Slot 0 is a valid choice; only a negative number means cancelled, and `path` is then
        // left unset.
        if (n < 0) return 0;
        path = saved_game_path(n);
        return 1;
    }
    // SAVE_UNDO ends here too, as it lives in memory and has no file.
    if (kind != SAVE_RESTART && kind != SAVE_HELP) return -1;
    path = save_folder_path(kind == SAVE_RESTART ? RESTART_FILE : HELP_FILE);
    return 1;
}

// The restart point's code for a restore of each kind.
int restart_code_of(int kind) {
    return kind == SAVE_RESTART ? RESTART_RESTART : kind == SAVE_UNDO ? RESTART_UNDO : RESTART_RESTORE;
}

}  // namespace

// ---- the copy ----------------------------------------------------------------------------------

void transfer_block(void* address, size_t size, int width, state_stream& s, int mode) {
    auto* p = static_cast<uint8_t*>(address);
    uint8_t* at = s.bytes + s.at;
    // Taking the smaller value keeps the unsigned subtraction from wrapping when the position is
    // past the end. The copies below have no bounds check of their own and rely on the one in
    // transfer_state.
    const le_reader image(at, s.size - std::min(s.at, s.size));
    if (width == 1) {
        if (is_write(mode)) std::memcpy(at, p, size);
        else std::memcpy(p, at, size);
    } else {
        // Each element through a value of its own width, so the image is
        // little-endian whatever the machine's byte order.
        for (size_t i = 0; i + size_t(width) <= size; i += size_t(width)) {
            if (width == 2) {
                uint16_t v;
                if (is_write(mode)) {
                    std::memcpy(&v, p + i, 2);
                    put_le(at + i, v, 2);
                } else {
                    v = image.u16_at(i);
                    std::memcpy(p + i, &v, 2);
                }
            } else {
                uint32_t v;
                if (is_write(mode)) {
                    std::memcpy(&v, p + i, 4);
                    put_le(at + i, v, 4);
                } else {
                    v = image.u32_at(i);
                    std::memcpy(p + i, &v, 4);
                }
            }
        }
    }
    s.at += size;
}

int transfer_state(int mode, state_stream& s) {
    const size_t need = (is_file(mode) ? SAVE_FILE_BYTES : UNDO_SNAPSHOT_BYTES);
    // The one check of room for the whole transfer, made before the first byte moves, so a stream
    // that is too small changes nothing.
    if (!s.bytes || s.size - std::min(s.size, s.at) < need) return -1;
    if (is_file(mode)) transfer_block(save_description, SAVE_DESCRIPTION_BYTES, 1, s, mode);
    // The records already are the little-endian byte image of the file.
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) transfer_block(obj_record(obj), size_t(obj_record_size(obj)), 1, s, mode);
    for (const save_block& b : save_table) transfer_block(b.address, b.size, b.width, s, mode);
    transfer_block(&timed_count, 4, 4, s, mode);
    // All slots are copied, used or not, which keeps the image at one fixed size.
    for (timed_event& e : timed_queue) {
        transfer_block(&e.id, 1, 1, s, mode);
        // The turns pass through a 16-bit copy so that the image holds exactly two bytes, whatever
        // the width of the field.
        int16_t turns = e.turns;
        transfer_block(&turns, 2, 2, s, mode);
        e.turns = turns;
    }
    // A file may fill the description to its last byte, so the end of the text is forced after a
    // read.
    if (!is_write(mode)) save_description[SAVE_DESCRIPTION_BYTES - 1] = 0;
    return 0;
}

// Returns null for an image that may be restored, else the text for the error box. It only reads,
// so a rejected image leaves the running game as it was.
const char* check_state_image(const uint8_t* bytes, size_t length, bool with_description) {
    const size_t size = with_description ? SAVE_FILE_BYTES : UNDO_SNAPSHOT_BYTES;
    if (!bytes || length != size) return "Not a saved game";
    // With the description skipped, the offsets below are the same for files and snapshots.
    const uint8_t* snap = bytes + (with_description ? SAVE_DESCRIPTION_BYTES : 0);
    const le_reader image(snap, UNDO_SNAPSHOT_BYTES);

    // The objects: links to objects, slots their parents have, verb lists in
    // the pool, names in the names text, handlers in the table, exits in the
    // exit table.
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        // The kind comes from the running game, not from the image, and so decides which fields
        // are looked for.
        const int kind = obj_kind(obj);
        // The place of a record in the live array serves as its place in the image, which holds as
        // long as the records lie back to back in object order.
        const size_t rec = size_t(obj_record(obj) - object_records.data());
        auto field = [&](record_field f, int width) -> int64_t {
            int at = field_offset[kind][f];
            // A field this kind of object lacks reads as 0, which passes the range checks below.
            if (at < 0) return 0;
            // Four-byte fields are read signed and need a test for negative values; narrower ones
            // are unsigned, so a stored -1 becomes 65535 in a link and fails the upper limit.
            return width == 4 ? image.int_at(rec + size_t(at), 4) : int64_t(image.uint_at(rec + size_t(at), width));
        };
        for (record_field f : {FIELD_PARENT, FIELD_NEXT, FIELD_CHILD0, FIELD_CHILD1, FIELD_CHILD2})
            if (field(f, 2) > OBJECT_COUNT) return "An object link out of range";
        // The links were checked just above, so the parent number can be used to look up its kind.
        // A holder with one child list accepts slot 0 only.
        if (int parent = int(field(FIELD_PARENT, 2))) {
            if (field(FIELD_SLOT, 1) >= kind_info[obj_kind(parent)].child_lists) return "An object in a slot its holder lacks";
        }
        for (record_field f : {FIELD_NAME, FIELD_SHORT_NAME})
            if (field(f, 4) < 0 || field(f, 4) > OBJECT_NAMES_SIZE) return "An object name out of range";
        if (field(FIELD_VERB_LIST, 4) < 0 || field(FIELD_VERB_LIST, 4) > VERB_POOL_CELLS) return "A verb list out of range";
        if (field(FIELD_HANDLER, 4) < 0 || field(FIELD_HANDLER, 4) > HANDLER_COUNT) return "A handler out of range";
        if (kind == OBJ_ROOM) {
            // Exits are numbered from 1: first 5 with count 3 uses 5 to 7, and 7 must not exceed
            // EXIT_COUNT. With no exits, the first number does not matter.
            int64_t count = field(FIELD_EXIT_COUNT, 1), first = field(FIELD_FIRST_EXIT, 4);
            if (count > MAX_ROOM_EXITS || (count > 0 && (first < 1 || first + count - 1 > EXIT_COUNT)))
                return "A room's exits out of range";
        }
    }

    // The engine's blocks that pick table entries.
    auto block = [&](const void* address, int width, int index = 0) {
        size_t at = block_offset(address);
        // An address not in save_table reads as 0 instead of some other block's bytes.
        return at == SIZE_MAX ? 0 : image.int_at(at + size_t(index * width), width);
    };
    int room = block(&current_room, 2);
    if (obj_kind(room) != OBJ_ROOM) return "The current room is no room";
    for (const void* obj : {static_cast<const void*>(&previous_room), static_cast<const void*>(&follower),
                            static_cast<const void*>(&light_source)}) {
        int v = block(obj, 2);
        // 0 is accepted here, unlike for the current room, which must be a room.
        if (v < 0 || v > OBJECT_COUNT) return "An object number out of range";
    }
    int party = block(&party_count, 4);
    if (party < 0 || party > PARTY_SLOTS) return "The party out of range";
    for (int i = 0; i < party; ++i) {
        // The list holds two numbers per member and the object is the second: member 0 is at index
        // 1, member 2 at index 5.
        int obj = block(party_list, 4, 2 * i + 1);
        if (obj < 0 || obj > OBJECT_COUNT) return "A party member out of range";
    }
    for (int i = 0; i < VERB_POOL_CELLS; ++i) {
        int verb = block(verb_list_pool.data(), 4, i);
        if (verb < 0 || verb > VERB_HIGHEST) return "A verb list cell out of range";
    }

    // The timed queue: the count, and every event in use.
    const size_t timed = SAVE_TIMED_AT - SAVE_OBJECTS_AT;
    int count = image.s32_at(timed);
    if (count < 0 || count > TIMED_QUEUE_SLOTS) return "The timed events out of range";
    for (int i = 0; i < count; ++i) {
        // Event 2 starts 10 bytes into the queue, its id at 10 and its turns at 11. Slots beyond
        // the count are not checked.
        const size_t e = timed + 4 + 3 * size_t(i);
        int id = image.u8_at(e);
        if (id < 1 || id > TIMED_EVENT_COUNT || image.s16_at(e + 1) < -1) return "A timed event out of range";
    }
    return nullptr;
}

// ---- saving and restoring ------------------------------------------------------------------------

int save_game(int kind) {
    if (kind == SAVE_UNDO) {
        // Cleared before anything can fail, so a snapshot that was not completed is never offered
        // for undo.
        undo_valid = 0;
        if (!undo_allocated) alloc_undo();
        if (!undo_allocated) return -1;
        // The pointer is fetched under the lock and used only until the unlock below.
        lock_handle(undo_handle);
        state_stream s{static_cast<uint8_t*>(handle_ptr(undo_handle)), undo_size};
        int result = transfer_state(TRANSFER_TO_MEMORY, s);
        unlock_handle(undo_handle);
        if (result == 0) undo_valid = 1;
        return result;
    }
    std::string path;
    // A cancelled dialog and a kind without a file both give -1.
    if (file_of(kind, 0, path) != 1) return -1;
    std::array<uint8_t, SAVE_FILE_BYTES> image{};
    state_stream s{image.data(), image.size()};
    transfer_state(TRANSFER_WRITE_FILE, s);
    int result = write_save_file(path, image.data(), image.size());
    // Done even when the write failed: after any save to a file, undo has nothing to return to
    // until the next snapshot is taken.
    undo_valid = 0;
    if (kind == SAVE_SLOT || kind == SAVE_HELP) {
        free_undo();
        alloc_undo();
    }
    return result;
}

// Returns 1 when the player cancels and -1 on failure; success leaves through jump_to_restart and
// does not come back to the caller.
int restore_game(int kind) {
    free_image(&sentence_image);
    // Taken before the transfer overwrites current_room, because the room being left must stop its
    // ambience.
    const int room_before = current_room;
    if (kind == SAVE_UNDO) {
        if (!undo_allocated || !undo_handle) return -1;
        lock_handle(undo_handle);
        state_stream s{static_cast<uint8_t*>(handle_ptr(undo_handle)), undo_size};
        // The snapshot passes the same checks as a file, and a failed check skips the transfer
        // entirely.
        int result = check_state_image(s.bytes, s.size, false) ? -1 : transfer_state(TRANSFER_FROM_MEMORY, s);
        unlock_handle(undo_handle);
        if (result != 0) return -1;
    } else {
        std::string path;
        int chosen = file_of(kind, 1, path);
        if (chosen != 1) return chosen == 0 ? 1 : -1;
        // The whole file is read and checked before anything changes.
        std::array<uint8_t, SAVE_FILE_BYTES> scratch{};
        if (read_save_file(path, scratch.data(), scratch.size()) != 0) return -1;
        state_stream s{scratch.data(), scratch.size()};
        transfer_state(TRANSFER_READ_FILE, s);
    }
    reset_panel_scroll();
    call_handler(room_before, MSG_STOP_AMBIENCE);
    // A snapshot serves once; a second undo needs a new one.
    if (kind == SAVE_UNDO) undo_valid = 0;
    first_start = 0;
    jump_to_restart(restart_code_of(kind));
}

int restart_game() {
    free_image(&view_image);
    call_handler(current_room, MSG_STOP_AMBIENCE);
    restore_game(SAVE_RESTART);
    // Reached only when the restore failed: the room picture was freed and the ambience stopped
    // above, so the screen is drawn again and the room told to resume.
    redraw_screen(EV_REDRAW);
    call_handler(current_room, MSG_RESUME);
    print_text(RESTART_FAILED);
    return -1;
}

int undo() {
    if (undo_valid && undo_allocated) restore_game(SAVE_UNDO);
    // Also reached when the restore itself failed. The text depends on whether a buffer exists,
    // not on why there was no undo.
    print_text(undo_allocated ? NOTHING_TO_UNDO : NO_UNDO_BUFFER);
    return -1;
}

int offer_restore() {
    // The order matters: the question appears only on a first start with saved games present.
    if (first_start && saved_games_exist() && yes_no("Restore?")) {
        first_start = 0;
        restore_game(SAVE_SLOT);
    }
    // A refused, cancelled or failed restore ends here, and the 0 lets the caller go on; the offer
    // is not made again.
    first_start = 0;
    return 0;
}

void alloc_undo() {
    free_undo();
    // Adds up what transfer_state copies for a snapshot, without the description. The sum must
    // equal UNDO_SNAPSHOT_BYTES, or the transfer or the check refuses it.
    uint32_t size = 0;
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) size += uint32_t(obj_record_size(obj));
    for (const save_block& b : save_table) size += b.size;
    size += uint32_t(TIMED_BYTES);
    undo_handle = alloc_handle(size);
    // On failure free_undo has already cleared the flags, so undo counts as unavailable and
    // save_game tries again at the next snapshot.
    if (!undo_handle) return;
    set_handle_type(undo_handle, MEM_UNDO);
    undo_size = size;
    undo_allocated = 1;
}

// May be called with no buffer held; clearing all four values together keeps the flags from
// outliving the memory.
void free_undo() {
    if (undo_handle) free_handle(undo_handle);
    undo_handle = nullptr;
    undo_size = 0;
    undo_valid = 0;
    undo_allocated = 0;
}

// Whatever the state is at this call is what restart_game later brings back, so it has to run
// before play changes anything.
void save_initial_state() {
    alloc_undo();
    save_game(SAVE_RESTART);
}

void install_save_handlers() {
    // The wrappers drop the result codes, so a failed snapshot is noticed only through undo_valid
    // staying 0.
    command_hooks.save_undo = [] { save_game(SAVE_UNDO); };
    restart_steps.free_undo = free_undo;
    restart_steps.alloc_undo = alloc_undo;
    newgame_hooks.offer_restore = offer_restore;
    sentence_hooks.undo = [] { undo(); };
    sentence_hooks.save_game = [] { save_game(SAVE_SLOT); };
    sentence_hooks.restore_game = [] { restore_game(SAVE_SLOT); };
}
