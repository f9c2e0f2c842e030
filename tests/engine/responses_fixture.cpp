/*
 * Sets up a whole game around a test and turns what it prints into short strings that can be
 * compared. The constructor writes its own fonts and text file, opens them, builds the test world,
 * and then resets the globals that commands, movement and timed events share, so nothing carries
 * over from an earlier test. Each text entry prints its own number and arguments, which shows what
 * a handler chose without the game's real texts. Tests set a command, call a handler and read the
 * answer with out(), which remembers how far it has read.
 */
#include "engine/responses_fixture.h"

#include <cstdio>
#include <cstring>

#include "engine/mainloop.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/text/font.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"
#include "system/sound/voice.h"
#include "tools/font_writer.h"
#include "tools/textfile_writer.h"

void clear_area_bytes() {
    held_captive = singer_follows = singer_singing = 0;
    song_stage = 0;
    well_actor_follows = well_actor_waiting = double_spell_done = 0;
    current_spell = 0;
}

namespace {

// An entry that names itself and prints the arguments it is given: "%s"
// slots for phrases, "%c" where the response passes a letter, and the score
// line's four parts.
std::string entry_text(int section, int n) {
    char head[16];
    std::snprintf(head, sizeof head, "[%02X:%04X", section, n);
    const std::string h = head;
    // The slots must agree in type and order with the arguments that the caller passes, as the
    // text is used as a format. That is why this entry needs a "%d" and a "%c" where the general
    // one has only "%s".
    if (section == 4 && n == 0x1F) return h + "%s%d point%s]%c";
    if (section == 4 && (n == 0x1B || n == 0x1C)) return h + "]";   // printed as arguments
    if (section == 6 && (n == 0x12 || n == 0x14)) return h + "%s %cnto%s]";
    return h + "%s%s%s%s]";
}

}  // namespace

responses_world::responses_world() {
    for (int n : {10, 110}) {
        char name[32];
        std::snprintf(name, sizeof name, "TVEIL%03d.FNT", n);
        EXPECT_TRUE(write_fnt_file(name, builtin_fnt_font(1, LINE, 0, false)));
    }
    init_mouse(0);
    text_file_contents contents;
    contents.sections.resize(7);
    // The index is the section, so section 4 gets entries 0 to 0x2F, and sections 0, 2 and 3 stay
    // empty.
    const int counts[7] = {0, 0x10, 0, 0, 0x30, 0x4C, 0x24};
    for (int s = 1; s <= 6; ++s)
        for (int n = 0; n < counts[s]; ++n) contents.sections[size_t(s)].push_back(entry_text(s, n));
    EXPECT_TRUE(write_text_file("TVEILSTR.DAT", contents));
    open_text_file();

    build_test_world();
    clear_area_bytes();
    // This must follow build_test_world for the window to receive the lists; tests on this fixture
    // read out() and not world.printed.
    set_print_hook(nullptr);   // phrase lists go to the window too
    window(0, 0, 639, 479);
    window(102, 9, 629, 300);
    window(0, 309, 639, 479);
    EXPECT_EQ(current_window, 2);

    upper_links = upper_state_links{};
    move_hooks = movement_hooks{};

    install_timed_events(nullptr);
    reset_game_time();
    clear_events();
    previous_room = destination_room = follower = 0;
    skip_description = redraw_on_enter = 0;
    score = 0;
    animal_mode = 0;
    view_mode = 0;
    current_verb = 0;
    direct_object = indirect_object = 0;
    direct_kind = 0;
    current_direction = 0;
    turn_length = 1;
}

responses_world::~responses_world() {
    leave_test_world();
    close_text_file();
}

std::string responses_world::out() {
    std::string all = transcript();
    // The bound keeps substr from throwing if the transcript has become shorter than the position
    // last read.
    std::string fresh = all.substr(size_t(std::min<size_t>(all.size(), size_t(transcript_read))));
    transcript_read = int(all.size());
    // Each answer starts at the window's top left, so short answers never
    // wrap; a cleared window (the text box's) marks the transcript, which
    // is left out.
    set_window_cursor(2, 0, 0);
    for (size_t at; (at = fresh.find("\f\n")) != std::string::npos;) fresh.erase(at, 2);
    return fresh;
}

std::vector<int> responses_world::messages_of(int obj) {
    std::vector<int> m;
    // The match is by handler number, so objects that share a handler also share the messages
    // found here.
    for (const handler_call& c : world.handler_calls)
        if (c.handler == obj_handler(obj)) m.push_back(c.message);
    return m;
}

void responses_world::command(int verb, int direct, int indirect) {
    current_verb = verb;
    direct_object = int16_t(direct);
    indirect_object = int16_t(indirect);
    direct_kind = obj_kind(direct);
}

void responses_world::set_room_exits(int room, int first, int count) {
    uint8_t* r = obj_record(room);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(obj_kind(room), OBJ_ROOM);
    r[field_offset[OBJ_ROOM][FIELD_EXIT_COUNT]] = uint8_t(count);
    int32_t v = first;
    // The field is copied byte by byte because a record gives no promise of alignment for a 4-byte
    // value.
    std::memcpy(r + field_offset[OBJ_ROOM][FIELD_FIRST_EXIT], &v, 4);
}
