// Saving and restoring: the file's layout, round trips through files and the
// undo snapshot, failed writes and bad files, the saved-game list and the
// dialog by keys.
#include "engine/save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/mainloop.h"
#include "engine/newgame.h"
#include "engine/responses_fixture.h"
#include "engine/save_dialog.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/globals.h"
#include "engine/timed.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "system/base/files.h"

namespace {

// Every byte that a saved game holds besides the description.
std::vector<uint8_t> world_bytes() {
    // The parts are joined in a fixed order, so two snapshots can be compared with a single ==.
    // The timed queue goes in whole, with its unused entries, so a restore has to bring those back
    // too.
    std::vector<uint8_t> v(object_records.begin(), object_records.end());
    for (const save_block& b : save_table) {
        auto* p = static_cast<const uint8_t*>(b.address);
        v.insert(v.end(), p, p + b.size);
    }
    auto* t = reinterpret_cast<const uint8_t*>(&timed_count);
    v.insert(v.end(), t, t + 4);
    auto* q = reinterpret_cast<const uint8_t*>(timed_queue);
    v.insert(v.end(), q, q + sizeof timed_queue);
    return v;
}

// Changes every part of the state.
void stir_world() {
    move_obj(tw::COIN, tw::CELLAR, 0);
    set_obj_flag(tw::APPLE, OF_SEEN);
    // Three blocks are kept from the fill because they must hold usable values: a restore sends a
    // message to the room being left, so current_room has to be a real room. They get valid but
    // different values below.
    for (const save_block& b : save_table)
        if (b.address != &current_room && b.address != &party_count && b.address != verb_list_pool.data())
            std::memset(b.address, 0x21, b.size);
    current_room = tw::CELLAR;
    party_count = 2;
    verb_list_pool[3] = 9;
    schedule_event(7, 4);
    schedule_event(9, -1);
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, which then fails the size or content
    // checks of the caller.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The restart code a restore jumped with; -100 when it returned (with its
// result in *result).
int restore_code(int kind, int* result = nullptr) {
    try {
        // A restore that succeeds does not return here but throws restart_jump. Reaching the next
        // line therefore means it was refused or had nothing to restore.
        int r = restore_game(kind);
        if (result) *result = r;
        return -100;
    } catch (const restart_jump& j) {
        return j.code;
    }
}

struct save_world : responses_world {
    save_world() {
        std::filesystem::create_directory("SAVES");
        std::strcpy(save_data_path, "SAVES");
        set_data_path(DATA_SAV_IN, save_data_path);
        set_data_path(DATA_SAV_OUT, save_data_path);
        // Set so that a round trip can show that a restore clears it.
        first_start = 1;
        // Without this buffer an undo is answered with its "no buffer" text, so it must exist
        // before any undo snapshot is taken.
        alloc_undo();
    }
    ~save_world() override {
        free_undo();
        // The simulated disk faults are global. Clearing them here also covers a test that stops
        // early at a failed ASSERT.
        dos_test_disk_space(-1);
        dos_test_fail_close(false);
    }
    static std::string host(const char* name) { return std::string("SAVES/") + name; }
    // Codes from 256 up stand for keys without a character: the character byte is 0 and the rest
    // is the scan code. 'h' is pushed as (104, 0), while 256 + 72 would be pushed as (0, 72).
    static void press(int key) { bios_key_push(uint8_t(key < 256 ? key : 0), uint8_t(key < 256 ? 0 : key - 256)); }
};

using save_test = save_world;

}  // namespace

TEST_F(save_test, TheFileHoldsEveryFieldAtItsOffset) {
    std::strcpy(save_description, "A walk in the hall");
    schedule_event(5, 7);
    song_stage = 3;
    ASSERT_EQ(save_game(SAVE_RESTART), 0);
    std::vector<uint8_t> f = file_bytes(host("RESTART.DAT"));
    // The description takes the first 32 bytes and the object records follow. The timed events
    // come last: a count at 23208, then 48 bytes of queue up to 23260.
    ASSERT_EQ(f.size(), 23260u);
    EXPECT_FALSE(std::filesystem::exists(host("TVEILSAV.TMP")));

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "A walk in the hall");
    EXPECT_TRUE(std::equal(object_records.begin(), object_records.end(), f.begin() + 32));
    struct field {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Numbers are stored low byte first: 720 is 0x02D0, so D0 comes before 02. Fields are packed
    // without padding, which is how current_room can sit at the odd offset 18133. A timed event
    // takes 3 bytes, one for the id and two for the turns.
    const field fields[] = {
        {18128, {0x01, 0, 0, 0}},                 // day_count 1
        {18133, {uint8_t(tw::HALL), 0}},          // current_room
        {18145, {0xD0, 0x02, 0, 0}},              // game_minutes 720
        {22548, {0x03, 0, 0, 0}},                 // song_stage
        {22688, {28, 0, 0, 0}},                   // focus_rune
        {23171, {0xFF, 0xFF, 0xFF, 0xFF}},        // watched_pages[0].book, free
        {23208, {0x01, 0, 0, 0}},                 // timed_count
        {23212, {0x05, 0x07, 0x00}},              // the first event: id 5, 7 turns
    };
    for (const field& x : fields) {
        SCOPED_TRACE(x.offset);
        EXPECT_EQ(std::vector<uint8_t>(f.begin() + long(x.offset), f.begin() + long(x.offset + x.bytes.size())), x.bytes);
    }
    EXPECT_EQ(undo_size, UNDO_SNAPSHOT_BYTES);
}

TEST_F(save_test, RoundTripsBringBackTheWholeState) {
    world.handler_calls.clear();
    schedule_event(3, 2);
    party_count = 1;
    party_list[0] = {40, tw::MAN};
    // One reference serves all three trips, because each restore must return the world to exactly
    // this state before the next trip saves it again.
    const std::vector<uint8_t> before = world_bytes();

    struct trip {
        int kind, code;
    };
    for (trip t : {trip{SAVE_RESTART, RESTART_RESTART}, trip{SAVE_HELP, RESTART_RESTORE}, trip{SAVE_UNDO, RESTART_UNDO}}) {
        SCOPED_TRACE(t.kind);
        ASSERT_EQ(save_game(t.kind), 0);
        if (t.kind == SAVE_UNDO) {
            EXPECT_EQ(undo_valid, 1);
        }
        stir_world();
        // Guards the test itself: if stirring changed nothing, the comparison after the restore
        // would prove nothing.
        ASSERT_NE(world_bytes(), before);
        // Moving objects and scheduling may call handlers too, so the record is emptied here and
        // holds only what the restore sends.
        world.handler_calls.clear();
        EXPECT_EQ(restore_code(t.kind), t.code);
        EXPECT_EQ(world_bytes(), before);
        EXPECT_EQ(first_start, 0);
        // The room left behind hears that its ambience must stop.
        EXPECT_EQ(messages_of(tw::CELLAR), std::vector<int>{MSG_STOP_AMBIENCE});
        EXPECT_TRUE(messages_of(tw::HALL).empty());
    }
    EXPECT_EQ(undo_valid, 0);   // an undo reaches back one command only
}

TEST_F(save_test, UndoIsRefusedWithoutASnapshot) {
    // No command yet: nothing to undo.
    undo_valid = 0;
    EXPECT_EQ(undo(), -1);
    EXPECT_EQ(out(), "[01:0001]");

    // A save drops the snapshot.
    ASSERT_EQ(save_game(SAVE_UNDO), 0);
    // Any save to a file makes the snapshot invalid but keeps its buffer, so the refusal is the
    // same as before the first command and not the one for a missing buffer.
    ASSERT_EQ(save_game(SAVE_HELP), 0);
    EXPECT_EQ(undo_valid, 0);
    EXPECT_EQ(undo_allocated, 1);
    EXPECT_EQ(undo(), -1);
    EXPECT_EQ(out(), "[01:0001]");

    // One undo, then a second one finds nothing.
    ASSERT_EQ(save_game(SAVE_UNDO), 0);
    try {
        // A successful undo leaves by the throw, so the line after it runs only if the undo
        // wrongly returned.
        undo();
        ADD_FAILURE() << "undo came back";
    } catch (const restart_jump& j) {
        EXPECT_EQ(j.code, RESTART_UNDO);
    }
    // The first undo used up the snapshot, though it was never replaced by a save.
    EXPECT_EQ(undo(), -1);
    EXPECT_EQ(out(), "[01:0001]");

    // No buffer at all.
    free_undo();
    EXPECT_EQ(undo(), -1);
    // A missing buffer has a text of its own, entry 2, checked apart from entry 1 for a missing
    // snapshot.
    EXPECT_EQ(out(), "[01:0002]");
}

TEST_F(save_test, AFailedWriteLeavesTheOldSaveIntact) {
    ASSERT_EQ(save_game(SAVE_HELP), 0);
    const std::vector<uint8_t> old = file_bytes(host("HELP.DAT"));
    // The running game now differs from the saved one, so even a partly successful write would
    // change the bytes compared below.
    stir_world();
    struct failure {
        const char* what;
        long space;
        bool close_fails;
        const char* text;
    };
    // The space is in bytes and -1 lifts the limit. The file needs 23260, so 23259 fails only on
    // the last byte. A failing close is tested with ample space, since a write error may be
    // reported only then.
    const failure failures[] = {
        {"disk full at the start", 0, false, "Write error: No space left on device"},
        {"disk full part-way", 9000, false, "Write error: No space left on device"},
        {"disk full at the last byte", 23259, false, "Write error: No space left on device"},
        {"the close fails", -1, true, "Write error: Input/output error"},
    };
    for (const failure& x : failures) {
        SCOPED_TRACE(x.what);
        // Reading and dropping the earlier output keeps the message of the previous case from
        // satisfying this one.
        out();
        dos_test_disk_space(x.space);
        dos_test_fail_close(x.close_fails);
        // The save shows its error in a box that waits for a key, so the key must already be in
        // the buffer.
        press(KEY_ENTER);   // closes the message box
        EXPECT_EQ(save_game(SAVE_HELP), -1);
        dos_test_disk_space(-1);
        dos_test_fail_close(false);
        EXPECT_NE(out().find(x.text), std::string::npos);
        // The old file must survive every kind of failure, which requires that it is not touched
        // until the new one is completely written and closed.
        EXPECT_EQ(file_bytes(host("HELP.DAT")), old);
        EXPECT_FALSE(std::filesystem::exists(host("TVEILSAV.TMP")));
    }
    // A folder that cannot take the file at all.
    std::strcpy(save_data_path, "NOWHERE");
    press(KEY_ENTER);
    EXPECT_EQ(save_game(SAVE_HELP), -1);
    EXPECT_NE(out().find("Can't open file NOWHERE\\HELP.DAT"), std::string::npos);
}

TEST_F(save_test, BadFilesAreRefusedWithTheGameUnchanged) {
    schedule_event(2, 3);
    ASSERT_EQ(save_game(SAVE_HELP), 0);
    const std::vector<uint8_t> good = file_bytes(host("HELP.DAT"));
    // Blocks lie one after another in the file in the order of save_table, so the offset of a
    // block is the sum of the sizes before it. An address that is not in the table gives 0.
    auto at = [&](const void* block) {
        size_t offset = SAVE_BLOCKS_AT;
        for (const save_block& b : save_table) {
            if (b.address == block) return offset;
            offset += b.size;
        }
        return size_t(0);
    };
    // The records are stored in the file just as they lie in memory, so a field's place is the
    // start of the records, plus the distance to this object's record, plus the field's offset for
    // that kind of object.
    auto record = [&](int obj, record_field f) {
        return SAVE_OBJECTS_AT + size_t(obj_record(obj) - object_records.data()) + size_t(field_offset[obj_kind(obj)][f]);
    };
    struct bad {
        const char* what;
        size_t offset;   // where to write `value` (4 bytes, or 2 for a link), or the new length
        int32_t value;
        int width;
    };
    // Every file here is a good save with one thing spoiled. A width of -1 makes the offset the
    // new length, as in 23259 and 23261 on either side of the right size. The other rows keep the
    // right length, so only a check of the values can refuse them.
    const bad bads[] = {
        {"empty", 0, 0, -1},
        {"description only", 31, 0, -1},
        {"one byte short", 23259, 0, -1},
        {"one byte long", 23261, 0, -1},
        {"1000 timed events", SAVE_TIMED_AT, 1000, 4},
        {"a timed event 41", SAVE_TIMED_AT + 4, 41, 1},
        {"a party of 9", at(&party_count), 9, 4},
        {"the current room an item", at(&current_room), tw::COIN, 2},
        {"a verb-list cell 500", at(verb_list_pool.data()) + 8, 500, 4},
        {"a parent of 999", record(tw::COIN, FIELD_PARENT), 999, 2},
        {"a slot its parent lacks", record(tw::COIN, FIELD_SLOT), 2, 1},
        {"a verb list of 5000", record(tw::COIN, FIELD_VERB_LIST), 5000, 4},
        {"a first exit of 200", record(tw::HALL, FIELD_FIRST_EXIT), 200, 4},
    };
    // The running game is made different from the file, so a restore that copied some parts before
    // finding the error would show up in the comparison.
    stir_world();
    const std::vector<uint8_t> running = world_bytes();
    for (const bad& b : bads) {
        SCOPED_TRACE(b.what);
        std::vector<uint8_t> f = good;
        if (b.width < 0) {
            f.resize(b.offset, 0);
        } else {
            // Writes the value low byte first: 1000 is 0x03E8 and becomes E8 03 00 00.
            for (int i = 0; i < b.width; ++i) f[b.offset + size_t(i)] = uint8_t(uint32_t(b.value) >> (8 * i));
        }
        put_file(host("HELP.DAT"), f);
        out();
        press(KEY_ENTER);
        int result = 0;
        // -100 says that no restart took place, and the -1 checked next that the restore reported
        // a failure.
        EXPECT_EQ(restore_code(SAVE_HELP, &result), -100);
        EXPECT_EQ(result, -1);
        EXPECT_NE(out().find("Read error: "), std::string::npos);
        EXPECT_EQ(world_bytes(), running);
        EXPECT_EQ(file_bytes(host("HELP.DAT")), f);   // a refused file stays
    }
    // The good file still restores.
    put_file(host("HELP.DAT"), good);
    // Shows that the refusals came from the spoiled values and that none of them left the game
    // unable to restore.
    EXPECT_EQ(restore_code(SAVE_HELP), RESTART_RESTORE);
}

TEST_F(save_test, TheListTakesOnlyTheGamesOwnNames) {
    // A larger number means a newer file: 30 gives a time 30 minutes ago, and 1 gives 59 minutes
    // ago. Setting the times explicitly keeps the order from depending on how fast the files are
    // written.
    auto stamp = [](const char* name, int minutes) {
        std::filesystem::last_write_time(host(name), std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::minutes(60 - minutes));
    };
    auto save_file = [&](const char* name, const char* description, int minutes) {
        // The rest of the file is zero, which ends the description. The list needs only the
        // description, so the contents need not be a valid game.
        std::vector<uint8_t> f(SAVE_FILE_BYTES, 0);
        std::memcpy(f.data(), description, std::strlen(description));
        put_file(host(name), f);
        stamp(name, minutes);
    };
    save_file("TVEIL000.SAV", "Oldest", 1);
    save_file("TVEIL001.SAV", "Newest", 30);
    save_file("tveil003.sav", "Middle", 10);
    save_file("TVEIL7.SAV", "Stray", 40);
    save_file("TVEILX.SAV", "Stray", 40);
    save_file("TVEIL.SAV", "Stray", 40);
    save_file("TVEIL300.SAV", "Out of range", 40);
    put_file(host("TVEIL004.SAV"), std::vector<uint8_t>(10, 'x'));   // too short to have a description
    // No zero byte anywhere, so the description has no end of its own and the reader has to supply
    // one.
    std::vector<uint8_t> unended(SAVE_FILE_BYTES, 'a');
    put_file(host("TVEIL005.SAV"), unended);
    stamp("TVEIL005.SAV", 20);

    ASSERT_EQ(list_saves(), 1);
    // The newest comes first: 001 at 30, 005 at 20, 003 at 10, 000 at 1. The lower-case file name
    // counts like the others.
    ASSERT_EQ(save_count, 4);
    EXPECT_STREQ(save_names[0], "Newest");
    EXPECT_EQ(std::string(save_names[1]), std::string(31, 'a'));   // forced to end at 31
    EXPECT_STREQ(save_names[2], "Middle");
    EXPECT_STREQ(save_names[3], "Oldest");
    // The list of names ends with a null pointer, so it can be walked without the count.
    EXPECT_EQ(save_names[4], nullptr);
    EXPECT_EQ(save_list[2].number, 3);
    // The lowest free number is taken, not the one after the highest: 0 and 1 are in use, 2 is
    // not.
    EXPECT_EQ(next_save_number, 2);

    // The second argument asks for the whole description when 1 and only for its beginning when 0.
    // Case is ignored either way, and the result is an index in the list or -1.
    EXPECT_EQ(find_save("middle", 1), 2);
    EXPECT_EQ(find_save("Mid", 1), -1);
    EXPECT_EQ(find_save("mid", 0), 2);
    EXPECT_EQ(find_save("Nothing", 0), -1);
    EXPECT_EQ(text_differs("Hall", "hALL"), 0);
    EXPECT_NE(text_differs("Hall", "Halls"), 0);

    // Deleting an entry deletes its own file only.
    ASSERT_EQ(delete_save(2), 1);
    EXPECT_FALSE(std::filesystem::exists(host("tveil003.sav")));
    EXPECT_TRUE(std::filesystem::exists(host("TVEIL7.SAV")));
    EXPECT_EQ(save_count, 3);
    EXPECT_STREQ(save_names[2], "Oldest");
    EXPECT_EQ(next_save_number, 2);
    free_save_list();

    // All 256 numbers taken: none is left for a new save.
    for (int n = 0; n < SAVE_FILE_LIMIT; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "TVEIL%03d.SAV", n);
        // Files already there are left alone, including the 10-byte one with number 4. The result
        // below shows that its number counts as taken even though the list leaves it out.
        if (!std::filesystem::exists(host(name))) put_file(host(name), std::vector<uint8_t>(SAVE_FILE_BYTES, 0));
    }
    ASSERT_EQ(list_saves(), 1);
    EXPECT_EQ(next_save_number, SAVE_FILE_LIMIT);
    free_save_list();
}

TEST_F(save_test, TheDialogSavesAndRestoresByKeys) {
    // Restoring with no saved game shows nothing.
    int result = 0;
    EXPECT_EQ(restore_code(SAVE_SLOT, &result), -100);
    // With no saves the answer is 1, distinct from the -1 of a failed or refused restore.
    EXPECT_EQ(result, 1);

    // A new save: type the description, Enter.
    for (char c : std::string("Hall")) press(c);
    press(KEY_ENTER);
    ASSERT_EQ(save_game(SAVE_SLOT), 0);
    ASSERT_TRUE(std::filesystem::exists(host("TVEIL000.SAV")));
    EXPECT_STREQ(reinterpret_cast<const char*>(file_bytes(host("TVEIL000.SAV")).data()), "Hall");

    // The same description in other letters: asked to overwrite; No goes
    // back to the dialog, where Esc cancels.
    for (char c : std::string("hALL")) press(c);
    press(KEY_ENTER);
    press('n');
    press(KEY_ESC);
    EXPECT_EQ(save_game(SAVE_SLOT), -1);
    EXPECT_FALSE(std::filesystem::exists(host("TVEIL001.SAV")));

    // A second game, then restore the first by typing its start.
    move_obj(tw::COIN, tw::CELLAR, 0);
    const std::vector<uint8_t> second = world_bytes();
    for (char c : std::string("Cellar")) press(c);
    press(KEY_ENTER);
    ASSERT_EQ(save_game(SAVE_SLOT), 0);
    ASSERT_TRUE(std::filesystem::exists(host("TVEIL001.SAV")));

    // If the 'x' were kept, the typed text would be "xh" and would match no game. As it is
    // dropped, 'h' alone selects "Hall".
    press('x');   // matches nothing: dropped
    press('h');
    press(KEY_ENTER);
    EXPECT_EQ(restore_code(SAVE_SLOT), RESTART_RESTORE);
    EXPECT_STREQ(save_description, "Hall");
    EXPECT_NE(world_bytes(), second);
    // The first game was saved before the coin was moved, so finding it in the box again confirms
    // which file was loaded.
    EXPECT_EQ(obj_loc(tw::COIN), tw::BOX);
}
