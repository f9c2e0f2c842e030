// The pipe works area (see pipe_works.h): rooms 43, 44, 3, 4, 58, 11, 25 and
// 35 with their objects, the east passage (exit function 0), the way north
// past the guard (exit function 1), the names of the guard and the pipe, and
// the end of the guard's distraction (timed event 1).
//
// Each handler follows its object's table row by row: one case per verb,
// conditions tried top to bottom, effects in order.  The scenes that wait
// for an animation's frame wait at most PW_FRAME_WAIT_MS of the clock, or
// until the animation is gone, and then go on as if the frame had come.
#include "world/pipe_works.h"

#include <algorithm>
#include <iterator>

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/dialogs.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/region.h"
#include "system/sound/audio.h"
#include "world/objects/pipe_works.h"

// Animation state of room 11, shared by choose_character_anim, apply_region_step, character_frame
// and room11. A slot of -1 means that no character animation is listed, and code that uses the
// slot tests for it first.
pipe_works_character pw_character;
// State of room 25's drip and gush. The frame callbacks write the ended flags and the slots, while
// water_sequence waits on them; the started flags tell room25 whether its animations still have to
// be added.
pipe_works_water pw_water;

namespace {

// ---- verbs, objects, texts -----------------------------------------------------------------------

enum : int {
    // Verb numbers as they arrive in current_verb. The object tables use the same numbers for
    // default verbs and verb lists (23 is Push in both), so a value changed here would part the
    // handlers from the tables.
    TAKE = 1, PUT = 2, LOOK_AT = 3, OPEN = 4, CLOSE = 5, TALK_TO = 6, ENTER = 9, GIVE = 10, GO_TO = 11,
    READ = 14, REMOVE = 15, WEAR = 18, FIX_WITH = 19, LISTEN = 20, SIT_ON = 21, KICK = 22, PUSH = 23,
    PUT_OUT = 25, PULL = 27, EAT = 28, TURN = 29, IDENTIFY = 31, HEAT = 32, COLD = 33, RUNE_TRANSFER = 34,
    SPELL_35 = 35, SHROUD = 36, SWAP = 37, MOTION = 38, WAKE = 50, SHOW_TO = 61, THROW_AT = 68,
    TRANSFER_ONTO = 77, MAKE = 85,
};

constexpr int PLAYER = 1;
constexpr int VIEW = 1;   // the room view's window
constexpr int EVENT_GUARD = 1;
constexpr int EVENT_VAULT = 3;
constexpr int VAULT_ROOM = 66;
constexpr int PORTRAIT_49 = 0x5044, PORTRAIT_17 = 0x506D, PORTRAIT_27 = 0x509C, PORTRAIT_27_WORK = 0x50C1,
              PORTRAIT_27_GLAD = 0x50C2;
constexpr int SOUND_GUARD = 2547, SOUND_CHARACTER = 2521;

// The texts of this area all come from group 0x0C, so a handler names just the entry. Several
// handlers add a small index to n, which makes the order of neighbouring entries part of the code.
constexpr text_ref T(int n) { return text_ref::entry(0x0C, n); }

int verb() { return current_verb; }
bool held(int obj) { return obj_in(obj, PLAYER); }               // directly in the player's hands
bool carried(int obj) { return obj_within(obj, PLAYER) != 0; }   // anywhere inside the player
bool in(int obj, int parent) { return obj_in(obj, parent) != 0; }
bool flag(int obj, int f) { return obj_flag(obj, f) != 0; }
// The scheduled event and guard_down are two separate facts. heat_41 schedules the event, redraws,
// and sets guard_down afterwards, so for one redraw the event is pending while the guard is still
// up. Pictures and names that depend on the one must not be switched to the other.
bool guard_event() { return event_scheduled(EVENT_GUARD) != 0; }
const char* ph(unsigned mode, int obj, const char* agreeing = nullptr) { return print_obj(mode, obj, agreeing); }

// The sample is started before the text is put out, and the result of answer is passed on, so a
// handler can return say(...) just as it returns answer(...).
int say(int sample, text_ref text) {
    voice(sample);
    return answer(text);
}

// The five pipe sections, in the puzzle's order.
constexpr int pipe_sections[] = {55, 28, 34, 13, 86};
// Object 23 is not among the five. That is why Put 23 on 30 passes through object30 untouched, and
// why Fix with 23 has to be caught there before this test is reached.
bool pipe_section(int obj) {
    for (int s : pipe_sections)
        if (s == obj) return true;
    return false;
}

// ---- waits for an animation's frame ------------------------------------------------------------------

// Steps the animations until `done` holds, the slot kept in `slot` is gone
// (-1), or the clock has run PW_FRAME_WAIT_MS: then the scene goes on as if
// the frame had come.
void step_until(const uint8_t& done, const int& slot) {
    // Both arguments are references because the frame callbacks change them while step_anims runs.
    // With copies the loop could end by the clock alone, even when the frame had come or the
    // animation had been removed.
    if (!anims_running) start_anims();
    const uint32_t start = get_time();
    while (!done && slot >= 0 && get_time() - start < PW_FRAME_WAIT_MS) {
        step_anims(1);
        plat_poll(POLL_IDLE);
    }
}

// Stops the room's animations and empties the slots (the rooms' started
// flags are each handler's own business).
void stop_and_clear() {
    // Once the list is cleared, an old slot number could name some other animation added later.
    // With -1 in all three slots, remove_character_anim and remove_water_slot do nothing harmful
    // and step_until returns at once.
    stop_anims();
    clear_anims();
    pw_character.slot = -1;
    pw_water.drip_slot = pw_water.gush_slot = -1;
}

// ---- predicates -----------------------------------------------------------------------------------

int vault_idle(int = 0) { return !gv_vault_scene_done; }
// The ambience table takes a test without a parameter, whereas overlays call theirs with an int.
// The default argument of vault_idle does not change its type, so this wrapper is needed for the
// table.
int vault_idle_now() { return vault_idle(); }
// vault_scene sets the variable to 1, the value tested here, while vault_idle tests for zero. Any
// other value would satisfy neither of the two and would leave out the pictures of both states.
int vault_done(int) { return gv_vault_scene_done == 1; }
int passage_open(int) { return pw_passage_open != 0; }
int set_60(int) { return obj_in(60, 59); }
int not_set_60(int) { return !obj_in(60, 59); }
// Object 14 can sit in either holder: giving 24 to 17 moves it into 24. Testing both keeps its
// region in room 11 alive across that exchange.
int item_14_placed(int) { return obj_in(14, 13) || obj_in(14, 24); }
int held_28(int) { return obj_in(28, 27); }
int not_held_28(int) { return !obj_in(28, 27); }
int valve_open(int) { return old_dwarf_happy != 0; }
// This test and the next split the fixed state by whether 23 sits in 86, so a fixed pipe satisfies
// exactly one of them and a broken pipe neither.
int fixed_with_23(int) { return pipe_fixed && obj_in(23, 86); }
int fixed_without_23(int) { return pipe_fixed && !obj_in(23, 86); }
int fixed(int) { return pipe_fixed != 0; }
int broken(int) { return !pipe_fixed; }
int guard_up(int) { return !guard_down; }
int guard_is_down(int) { return guard_down != 0; }
// The next four tests pair guard_down with the vault's state or with the pending event. They are
// not exclusive: while the event is pending, the guard up and the vault scene not done,
// idle_and_up and queued_and_up both hold.
int idle_and_down(int) { return vault_idle() && guard_down; }
int idle_and_up(int) { return vault_idle() && !guard_down; }
int queued_and_up(int) { return guard_event() && !guard_down; }
int queued_and_down(int) { return guard_event() && guard_down; }

// ---- room 43: the landing ------------------------------------------------------------------------

constexpr overlay room43_regions[] = {{0, 0, 0, 0, nullptr}};
// Shared by rooms 43 and 58, which have regions but no animations of their own.
constexpr ambience_table no_ambience = {{}, {}, 0, 0, nullptr, nullptr, {}};
room_view room43_view(no_ambience, {}, room43_regions);

int room43(int message) {
    switch (message) {
    case MSG_LOOK: print_text(T(0x01)); return 0;
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(T(0x00)); return 0;
    // The view is told just that its regions are due. Room 43 has no picture rows, so the compose
    // message falls to the default and returns 0.
    case MSG_VIEW_READY: return room43_view.ready();
    default: return 0;
    }
}

// ---- room 44 -----------------------------------------------------------------------------------------

constexpr fixed_anim room44_anims[] = {{0x38E3, 2}, {0x38E5, 4}, {0x38E9, 4}};
constexpr ambience_table room44_ambience = {room44_anims, {}, 0, 0, nullptr, nullptr, {}};
constexpr overlay room44_pictures[] = {{49, 44, 0x202}, {54, 53, 0x204}, {55, 44, 0x205}, {56, 44, 0x203}};
constexpr overlay room44_regions[] = {{45, 44, 0}, {49, 44, 0}, {50, 53, 0}, {0, 0, 10}, {52, 44, 0},
                                      {53, 44, 0}, {54, 53, 0}, {55, 44, 0}, {56, 44, 0}};
room_view room44_view(room44_ambience, room44_pictures, room44_regions);

int room44(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(T(0x03)); return 0;
    case MSG_DESCRIBED:
        // OF_SCRIPT is a private one-bit memory, and its meaning differs by object. On 49 and 17
        // it means that the first talk is over, on 26 that 27 has been talked to once, on 51 that
        // Eat was used, on 55 that it was taken, on 57 that it is shrouded. Here it is set after
        // the conversation returns, so later descriptions go straight past this block.
        if (!flag(49, OF_SCRIPT)) {
            print_text(T(0x02));
            print_char(END_OF_TURN);   // the first words are read before the talk
            wait_key_animated(0);
            run_conversation(38, PORTRAIT_49);
            set_obj_flag(49, OF_SCRIPT);
        }
        return 0;
    default: return room44_view.message(message);
    }
}

// ---- room 3, the crossing ----------------------------------------------------------------------------

int room3(int message) {
    // The range test relies on the look and describe messages being numbered in one unbroken run.
    // A message number inserted between MSG_LOOK and MSG_DESCRIBE_VERBOSE would print this text
    // too.
    if (message >= MSG_LOOK && message <= MSG_DESCRIBE_VERBOSE) print_text(T(0x9A));
    return 0;
}

// ---- room 4 and the east passage -------------------------------------------------------------------

constexpr fixed_anim room4_anims[] = {{0x3600, 11}};
constexpr ambient_row room4_rows[] = {
    {0x3613, 2, 1, 25},  {0x3615, 8, 7, 13},  {0x361D, 8, 7, 13}, {0x3625, 8, 7, 13}, {0x3677, 11, 10, 9},
    {0x3682, 6, 5, 19},  {0x3688, 40, 39, 5}, {0x36B0, 7, 6, 11}, {0x36C4, 12, 11, 9}, {0x36D0, 6, 5, 19},
    {0x36D6, 4, 3, 25},  {0x36DA, 6, 5, 21},  {0x33E0, 28, 27, 11},
    {0x360B, 8},         {0x362D, 74},        {0x36B7, 13},
};
// There are 16 rows: thirteen with four values and three with two. The passage scene draws from
// all 16, including the short ones, because it needs just the first picture and the frame count.
constexpr int ROOM4_ROWS = int(std::size(room4_rows));
constexpr ambience_table room4_ambience = {room4_anims, room4_rows, 2, 13, vault_idle_now, nullptr, {}};
constexpr overlay room4_pictures[] = {{0, 0, 0x226, 0, vault_idle},   {5, 4, 0x221, 0, vault_idle},
                                      {5, 4, 0x222, 0, vault_done},   {0, 0, 0x223, 0, passage_open},
                                      {8, 4, 0x224, OF_OPEN, nullptr}, {29, 8, 0x225}};
constexpr overlay room4_regions[] = {{0, 0, 7, 0, vault_idle},    {5, 4, 3},  {6, 4, 0},
                                     {9, 0, 4, 0, vault_idle},    {10, 0, 5, 0, passage_open}, {8, 4, 0}};
room_view room4_view(room4_ambience, room4_pictures, room4_regions);

int room4(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(T(0x9B)); return 0;
    default: return room4_view.message(message);
    }
}

// Returns the room behind the exit, or 0 while the passage is closed. Unlike way_north it ignores
// the mode and prints nothing, so asking about the exit and going through it give the same result.
int east_passage(int) { return pw_passage_open ? 58 : 0; }

// The passage scene: 29 put into the open 8.
int passage_scene() {
    stop_anims();
    clear_anims();
    // 29 is placed in 8 just for the first redraw, which shows it there. It then leaves play, 8 is
    // closed, and a second redraw shows that result before the slides begin. Removing 29 earlier
    // would lose the first of the two views.
    move_obj(29, 8, 1);
    redraw_screen(EV_REDRAW);
    to_nowhere(29);
    clear_obj_flag(8, OF_OPEN);
    redraw_screen(EV_REDRAW);
    set_wait_cursor();

    origin_to_window(VIEW);
    stop_anims();
    clear_anims();
    // Picks five different rows. A row already in use is drawn again; at the fifth draw at most 4
    // of the 16 are taken, so a free one turns up. With fewer than five rows in the table the
    // inner loop could not end.
    bool in_use[ROOM4_ROWS] = {};
    for (int k = 0; k < 5; ++k) {
        int row = rt_rand() % ROOM4_ROWS;
        while (in_use[row]) row = rt_rand() % ROOM4_ROWS;
        in_use[row] = true;
        add_anim(room4_rows[row].first, room4_rows[row].frames, 0, 0);
    }
    start_anims();

    text_box(T(0xAA));
    text_box(T(0xAB));
    play_sound(2514, 1, nullptr);
    play_slides(-1, 0x3300, 103);
    stop_sound(2514);

    // The lasting changes come after the slides: 5 leaves play and the flag makes east_passage
    // return 58 instead of 0. Until this point the exit is still closed.
    to_nowhere(5);
    pw_passage_open = 1;
    stop_anims();
    clear_anims();
    points(10);
    // The open flag of 8 and its default verb go in pairs: closed offers Open, open offers Close.
    // The flag was cleared for the redraw above, and this brings the verb into line with it.
    set_obj_default_verb(8, OPEN);
    clear_obj_flag(8, OF_OPEN);
    return 1;
}

int object5(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0xAF));
    case LOOK_AT: return answer(T(0xB1));
    case OPEN:
    // With captured_ship set, 0 is returned and no text comes from here. The same pattern recurs
    // in this file: 0 means that the handler has nothing of its own to say about the command.
    case CLOSE: return captured_ship ? 0 : answer(T(0xAE));
    case PUSH: return answer(captured_ship ? T(0xB0) : T(0xAE));
    default: return 0;
    }
}

// Put onto 6 (also 7's answer).
int put_on_scenery() {
    // Shared by the handlers of 6 and 7, which check the verb first, so this code can take for
    // granted that something is being put. The phrases describe the thing put, not the scenery.
    if (captured_ship) {
        const char* the = ph(2, direct_object);
        const char* it = ph(6, direct_object);
        return answer(T(0xB3), the, it);
    }
    return answer(T(0xB2));
}

int object6(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? put_on_scenery() : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0xB4));
    case LOOK_AT: return answer(captured_ship ? T(0xB9) : T(0xB8));
    case OPEN:
    case CLOSE:
    case PUSH: return answer(captured_ship ? T(0xB7) : T(0xB2));
    case HEAT: return captured_ship ? 0 : say(1285, T(0xB5));
    case COLD: return captured_ship ? 0 : say(1286, T(0xB6));
    default: return 0;
    }
}

int object7(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? put_on_scenery() : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0xB4));
    case LOOK_AT: return answer(T(0xBB));
    case OPEN:
    case CLOSE: return captured_ship ? 0 : answer(T(0xBA));
    default: return 0;
    }
}

int object8(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        if (direct_object == 23) {
            if (flag(8, OF_OPEN)) {
                text_box(T(0x9D));
                return 1;
            }
            return answer(T(0x9C));
        }
        // 0 leaves 29 to its own handler, whose Put row checks whether 8 is open and runs the
        // passage scene. Any answer given here would stand in the way of that scene.
        if (direct_object == 29) return 0;
        if (captured_ship) return answer(T(0x9F), ph(2, direct_object));
        return answer(T(0x9E));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0xA0), flag(8, OF_OPEN) ? "open" : "closed");
    case OPEN:
        // Open is refused until captured_ship is set. That makes it an earlier step of the passage
        // chain: capture the ship, open 8, put 29 into it, and passage_scene then opens the way
        // east.
        if (!captured_ship) return answer(T(0xA1));
        if (flag(8, OF_OPEN)) return answer(T(0xA2));
        print_text(T(0xA3));
        set_obj_flag(8, OF_OPEN);
        set_obj_default_verb(8, CLOSE);
        return 1;
    case CLOSE:
        if (!captured_ship) return answer(T(0xA4));
        if (flag(8, OF_OPEN)) {
            // The text is printed before the state changes; then the default verb and the flag are
            // switched together, the reverse of the Open case.
            print_text(T(0xA6));
            set_obj_default_verb(8, OPEN);
            clear_obj_flag(8, OF_OPEN);
            return 1;
        }
        return answer(T(0xA5));
    default: return 0;
    }
}

int object9(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0xBC), ph(18, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0xBD));
    case LOOK_AT: return answer(T(0xBE));
    default: return 0;
    }
}

int object10(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT:
        if (current_room == 4) print_text(T(0xBF));
        else if (current_room == 43) print_text(T(0xC0));
        // Returns 1 even in a room without a text, so looking at 10 counts as answered wherever it
        // is seen.
        return 1;
    case ENTER:
        // The comma drops the result of go_dir and returns 1: the command is dealt with even if
        // the exit turns out to be closed. The direction depends on the room because the same
        // object stands for both ends, east from 4 and north-east from 43.
        if (current_room == 4) return go_dir(DIR_E), 1;
        if (current_room == 43) return go_dir(DIR_NE), 1;
        return 0;
    default: return 0;
    }
}

int object29(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case PUT:
        if (indirect_object != 8) return 0;
        // The lid is checked before the scene starts. passage_scene itself does not test OF_OPEN,
        // so this is the one guard against running it with 8 closed.
        if (!flag(8, OF_OPEN)) return answer(T(0xAC));
        return passage_scene();
    case LOOK_AT: return answer(T(0xAD));
    case COLD: return answer(T(0xA9));
    case HEAT: return answer(held(29) ? T(0xA7) : T(0xA8));
    default: return 0;
    }
}

// ---- objects of room 44 ----------------------------------------------------------------------------------

int object45(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        // Phrases are fetched into named locals because C++ leaves the order in which call
        // arguments are evaluated open. This way print_obj is called in the written order.
        const char* slides = ph(82, direct_object, "slide");
        const char* the = ph(2, direct_object);
        return answer(T(0x04), slides, the);
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x07));
    case LOOK_AT: return answer(T(0x08));
    case HEAT: return answer(T(0x05));
    case COLD: return answer(T(0x06));
    default: return 0;
    }
}

int object46(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        voice(1339);
        return answer(T(0x09), ph(1, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return say(1340, T(0x0A));
    case LOOK_AT: return answer(T(0x0F));
    case REMOVE: return say(1342, T(0x0D));
    case PUSH:
    case PULL: return say(1343, T(0x0E));
    case HEAT: return say(1341, T(0x0B));
    case COLD: return answer(T(0x0C));
    default: return 0;
    }
}

// Object 47 answers in room 87 and elsewhere. It counts as taken just when the player is in 87 and
// 90 is there too, so with 90 absent the ordinary texts of room 87 return.
bool bed_taken() { return current_room == 87 && in(90, 87); }

int object47(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        if (bed_taken()) return answer(T(0x10));
        if (current_room == 87) return answer(T(0x11));
        return answer(T(0x12), ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(bed_taken() ? T(0x10) : T(0x15));
    case LOOK_AT: return answer(current_room == 87 ? T(0x16) : T(0x17));
    case SIT_ON: return bed_taken() ? answer(T(0x10)) : 0;
    case MAKE: return answer(current_room == 87 ? T(0x14) : T(0x13));
    default: return 0;
    }
}

int object48(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        // Object 48 serves several rooms with one handler. The room decides both the name and the
        // possessive, so the two choices have to be made from the same test.
        const bool here = current_room == 44;
        return answer(T(0x18), here ? "Wemma" : "the dwarf", here ? "her" : "his", ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x1E));
    case LOOK_AT: return answer(T(0x1F));
    case SIT_ON: return answer(T(0x1D));
    case KICK: return answer(current_room == 35 ? T(0x1A) : T(0x1B));
    case HEAT:
        // In room 35, heating or cooling 48 is handed to 36, whose handler picks its answer by the
        // pending event. The rules for the guard thus stay in one place.
        if (current_room == 35) return perform(HEAT, 36, 0);
        return answer(T(0x19));
    case COLD:
        if (current_room == 35) return perform(COLD, 36, 0);
        return say(1344, T(0x1C));
    default: return 0;
    }
}

int object49(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != GIVE) return 0;
        // The position in the list selects both voice and text: 83 gives 1345 and 0x20, 57 gives
        // 1347 and 0x22. A gift not listed ends with k at 5 and gets 1350 and 0x25. Voice 1351 and
        // text 0x26 already belong to Heat, so a sixth gift in this list would run into them.
        constexpr int gifts[] = {83, 56, 57, 54, 51};
        int k = 0;
        while (k < 5 && gifts[k] != direct_object) ++k;
        return say(1345 + k, T(0x20 + k));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0x29));
    case TALK_TO:
        // pw_talk_done is tested first and wins over captured_ship: with both set, conversation 48
        // is run, not 72.
        run_conversation(pw_talk_done ? 48 : captured_ship ? 72 : 39, PORTRAIT_49);
        return 1;
    case HEAT: return say(1351, T(0x26));
    case COLD: return say(1352, T(0x27));
    case SWAP: return say(1353, T(0x28));
    default: return 0;
    }
}

int object50(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        // The order of the refusals matters. Once 15 has come loose, or the player holds 15, 29 or
        // 61, the vessel 51 is no longer handed out. Next comes the case that it is already
        // carried, then the frozen one. What is left is passed to Take on 51, which does the
        // actual taking.
        if (!flag(15, OF_ATTACHED) || held(15) || held(29) || held(61)) return answer(T(0x2C));
        if (carried(51)) return answer(T(0x2E));
        if (pw_frozen) return answer(T(0x2D));
        return perform(TAKE, 51, 0);
    case LOOK_AT:
        print_text(T(0x2F));
        // Opening 54 reads this flag: its extra sentence appears after 50 has been looked at.
        set_obj_flag(50, OF_MENTIONED);
        return 1;
    case HEAT: return answer(T(0x2A));
    case COLD: return answer(T(0x2B));
    default: return 0;
    }
}

// Indexed by fill level, 0 to 3. The value 267 is also written directly where the vessel is
// emptied, so the first entry and those places must agree.
constexpr int fill_icons[] = {267, 268, 269, 270};

int object51(int message) {
    if (message == MSG_IOBJ) {
        // 0 for object 54 leaves the pouring to object54, which owns the fill level and its texts.
        if (verb() != PUT || direct_object == 54) return 0;
        return answer(T(0x30), ph(82, direct_object, "do"));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        print_text(T(0x33));
        set_obj_icon(51, 267);
        take_obj(51);
        clear_obj_flag(51, OF_SCRIPT);
        return 1;
    case LOOK_AT: {
        print_text(T(0x35));
        constexpr int levels[] = {0x36, 0x37, 0x38, 0x39};
        // The level is described just while 51 is held directly; inside something else the player
        // carries it gets the general text alone. Level 2, for instance, adds text 0x38.
        if (held(51)) print_text(T(saved_entry(levels, pw_fill_level)));
        return 1;
    }
    case EAT:
        print_text(T(0x34));
        // Marks that 51 was eaten from. The flag is read when 51 is put into 53, where it chooses
        // the remark for a vessel whose level is 0.
        set_obj_flag(51, OF_SCRIPT);
        return 1;
    case HEAT: return answer(T(0x31));
    case COLD: return answer(T(0x32));
    default: return 0;
    }
}

int object52(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x3A)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x3B));
    case LOOK_AT: return answer(T(0x3E));
    case OPEN: return answer(T(0x3C));
    case CLOSE: return answer(T(0x3D));
    default: return 0;
    }
}

int object53(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        if (direct_object == 51) {
            print_text(T(0x3F));
            // A level above 0 takes precedence over the Eat mark, so at most one remark is added.
            // Afterwards mark, level and icon are all reset whichever remark was printed, which
            // keeps the icon 267 in step with level 0.
            if (pw_fill_level != 0) print_text(T(0x40));
            else if (flag(51, OF_SCRIPT)) print_text(T(0x41));
            clear_obj_flag(51, OF_SCRIPT);
            pw_fill_level = 0;
            set_obj_icon(51, 267);
            move_obj(51, 53, 1);
            return 1;
        }
        const char* the = ph(2, direct_object);
        const char* throws = ph(70, direct_object, "throw");
        const char* it = ph(6, direct_object);
        return answer(T(0x42), the, throws, in(54, 53) ? text_ref(T(0x43)) : text_ref("alone"), it);
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x47));
    case LOOK_AT: return answer(T(0x48));
    case HEAT:
        if (pw_frozen) {
            // Heat undoes Cold on 53. While pw_frozen is set, both Take on 50 and Take on 54 are
            // refused, so this is how the player gets access to them again.
            pw_frozen = 0;
            return answer(T(0x45));
        }
        return answer(T(0x46));
    case COLD:
        print_text(T(0x44));
        pw_frozen = 1;
        return 1;
    default: return 0;
    }
}

int object54(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x49), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return pw_frozen ? answer(T(0x5C)) : 0;
    case PUT:
        // Putting 54 on 228 is the same act as throwing it. Going through perform keeps the single
        // set of effects in the Throw at row.
        if (indirect_object == 228) return perform(THROW_AT, 54, 228);
        if (indirect_object == 50) return answer(held(51) ? T(0x4F) : T(0x50));
        if (indirect_object == 51) {
            print_text(T(0x51));
            play_sound(2518, 1, nullptr);
            constexpr int poured[] = {0x52, 0x53, 0x54};
            // The level before pouring selects the text and the level after it selects the icon.
            // From 0 the text is 0x52, the icon 268 and the new level 1; from 2 they are 0x54, 270
            // and 3. At 3 just text 0x55 is printed and the level stays. Three pours therefore
            // fill the vessel to the level that object 17 wants, and 54 is not used up.
            const int level = int(saved_clamp(pw_fill_level, 0, 3));
            if (level <= 2) {
                print_text(T(poured[level]));
                set_obj_icon(51, fill_icons[level + 1]);
            } else {
                print_text(T(0x55));
            }
            pw_fill_level = std::min(level + 1, 3);
            return 1;
        }
        // This general test comes after 228, 50 and 51, which have their own answers whatever
        // their kind. Other actors and containers return 0 here; the refusal below is for
        // everything else.
        if (obj_kind(indirect_object) == OBJ_ACTOR || obj_kind(indirect_object) == OBJ_CONTAINER) return 0;
        return answer(T(0x56), ph(82, indirect_object, "are"));
    case LOOK_AT: return answer(T(0x5D));
    case CLOSE: return answer(T(0x57));
    case EAT: return answer(T(0x5B));
    case HEAT: return answer(T(0x4A));
    case COLD: return answer(T(0x4B));
    case OPEN: {
        // Opening 54 from anywhere but the player's hands takes it first, so the rest of the case
        // can assume that it is held.
        if (!held(54)) {
            take_obj(54);
            print_text(T(0x58));
        }
        // The extra sentence 0x5A is told once, at the first opening after 50 was looked at. The
        // mark on 54 is set just when 50 has been noticed, so opening 54 too early does not use
        // the sentence up. The text must be printed before the mark is set.
        const bool noticed = flag(50, OF_MENTIONED);
        print_text(T(0x59), !flag(54, OF_SCRIPT) && noticed ? text_ref(T(0x5A)) : text_ref(""));
        if (noticed) set_obj_flag(54, OF_SCRIPT);
        return 1;
    }
    case THROW_AT:
        if (indirect_object != 228) return 0;
        play_sound(2525, 1, nullptr);
        text_box(T(0x4C));
        // 54 leaves play whether or not the creature was roused, and the points are given either
        // way. creature_roused decides between the two closing texts and whether creature_dead is
        // set.
        to_nowhere(54);
        set_obj_flag(228, OF_SCRIPT);
        if (creature_roused) {
            creature_dead = 1;
            text_box(T(0x4D));
        } else {
            text_box(T(0x4E));
        }
        points(10);
        return 1;
    default: return 0;
    }
}

// Put a pipe section onto another one.
int section_on_section(bool second_ok) {
    // The caller judges whether the second object is another section; if not, 0 is returned
    // without a text. With 28 put on 34 the test passes and text 0x5F names both.
    if (!second_ok) return 0;
    const char* the = ph(18, direct_object);
    const char* other = ph(2, indirect_object);
    return answer(T(0x5F), the, other);
}

int object55(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        print_text(T(0x60));
        take_obj(55);
        // Records that 55 was picked up, after which looking at it leaves out the added sentence
        // 0x62, even if it is put down again.
        set_obj_flag(55, OF_SCRIPT);
        return 1;
    case PUT: {
        const int i = indirect_object;
        return section_on_section(i == 13 || i == 28 || i == 34 || i == 86);
    }
    case LOOK_AT: return answer(T(0x61), flag(55, OF_SCRIPT) ? text_ref("") : text_ref(T(0x62)));
    case HEAT:
    case COLD: return answer(T(0x5E));
    default: return 0;
    }
}

int object56(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        print_text(T(0x68));
        take_obj(56);
        // Taking 56 brings 55 into room 44, where it can then be seen and taken. This is the step
        // of this handler that leads to the first pipe section.
        move_obj(55, 44, 0);
        // Flag 1 is exchanged for flag 2 just while 1 is still set. If a conversation has already
        // cleared it, neither is touched.
        if (conv_flag(0x800D, 1)) {
            set_conv_flag(0x800D, 1, 0);
            set_conv_flag(0x800D, 2, 1);
        }
        return 1;
    case PUT:
        if (indirect_object == 88) return answer(T(0x64));
        if (indirect_object == 36) return answer(T(0x65));
        if (indirect_object == 22) {
            // 23 in 22 stands for a closed 22, so it must be out of the way first. Otherwise 56 is
            // exchanged for 57: the one goes to nowhere, the other into the player's hands, with 5
            // points.
            if (in(23, 22)) return answer(T(0x66));
            play_sound(2522, 1, nullptr);
            text_box(T(0x67));
            to_nowhere(56);
            take_obj(57);
            points(5);
            return 1;
        }
        // Reached for targets without a row above. A character as target turns Put into giving;
        // object57 ends its Put rows the same way.
        if (aimed_at_character()) return give_to_character();
        return 0;
    case LOOK_AT: return answer(carried(56) ? T(0x69) : T(0x6A));
    case WEAR: return answer(T(0x6B));
    case SHROUD: return answer(T(0x63));
    default: return 0;
    }
}

// Scene A of the vault: the sack's glow and the run across the deck.
const scene_step vault_scene_steps[] = {
    {"GLOWFIN.FLI", 157, T(0x6C)},
    {"DECKRUN.FLI", 48, T(0x6D)},
    {"DECKRUN.FLI", 48, T(0x6E)},
};

// 57 put into 88 with 57.6 set.
int vault_scene() {
    // Set before draw_room, so that the view shown during the wait is already composed with the
    // vault scene counted as done. The predicates vault_idle and vault_done read this variable.
    gv_vault_scene_done = 1;
    draw_room();
    wait_key(1000);
    stop_sound(2558);
    text_box(T(0x78));

    // The steps run inside the vault room's setting while the player's real move comes later, with
    // quiet_goto. The count 3 is the length of vault_scene_steps and has to follow it if a step is
    // added.
    in_room_silently(VAULT_ROOM, [] { world_screens.framed_scene(vault_scene_steps, 3, nullptr); });

    // Object 39 asks whether this event is still pending when it is cooled in the vault, and gives
    // its own answer as long as it is.
    schedule_event(EVENT_VAULT, 1);
    set_obj_icon(57, 272);
    // Both 57 and 88 leave play, so the Put that started the scene cannot be given again with
    // them. The player is moved after that, and the points come last.
    to_nowhere(57);
    to_nowhere(88);
    quiet_goto(VAULT_ROOM);
    points_lead(15);
    return 1;
}

int object57(int message) {
    if (message != MSG_DOBJ) return 0;
    // Read once, before the switch, since Put, Look at, Identify and Shroud all depend on it. Of
    // the Put targets, 88 starts the vault scene when the mark is set; 114 and 477 merely change
    // their text.
    const bool shrouded = flag(57, OF_SCRIPT);
    switch (verb()) {
    case PUT:
        switch (indirect_object) {
        case 36: return answer(T(0x65));
        case 22: return answer(in(23, 22) ? T(0x66) : T(0x72));
        case 114:
            if (shrouded) return text_box(T(0x74)), 1;
            return answer(T(0x73));
        case 477:
            if (shrouded) return text_box(T(0x76)), 1;
            return answer(T(0x75));
        case 88: return shrouded ? vault_scene() : answer(T(0x77));
        default: return aimed_at_character() ? give_to_character() : 0;
        }
    case LOOK_AT: return answer(shrouded ? T(0x7A) : T(0x79));
    case WEAR: return answer(T(0x6B));
    case IDENTIFY: return shrouded ? answer(T(0x6F)) : 0;
    case SHROUD:
        // A second Shroud is answered before anything changes, so the 5 points are given once. The
        // icon 273 and the flag are set together and describe the same state.
        if (shrouded) return answer(T(0x70));
        print_text(T(0x71));
        set_obj_icon(57, 273);
        set_obj_flag(57, OF_SCRIPT);
        points_lead(5);
        return 1;
    default: return 0;
    }
}

// ---- room 58 -----------------------------------------------------------------------------------------

constexpr overlay room58_pictures[] = {{60, 59, 0x217}, {61, 58, 0x215, 0, set_60}, {0, 0, 0x216, 0, set_60},
                                       {0, 0, 0x218, 0, set_60}};
constexpr overlay room58_regions[] = {{60, 59, 0}, {61, 58, 6, 0, set_60}, {0, 0, 2, 0, set_60},
                                      {0, 0, 1, 0, not_set_60}};
room_view room58_view(no_ambience, room58_pictures, room58_regions);

int room58(int message) {
    switch (message) {
    case MSG_LOOK: print_text(T(0x7C), in(60, 59) ? T(0x7D) : T(0x7E)); return 0;
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(T(0x7B)); return 0;
    case MSG_COMPOSE_VIEW:
    // Just the two view messages are passed on; the describing ones are answered above and others
    // return 0.
    case MSG_VIEW_READY: return room58_view.message(message);
    default: return 0;
    }
}

int object59(int message) {
    if (message == MSG_IOBJ) {
        // 60 is left to the general handling, since it is the one thing meant to go into 59. Its
        // presence there is what set_60 and not_set_60 test for the pictures and regions of this
        // room.
        if (verb() != PUT || direct_object == 60) return 0;
        if (in(60, 59)) return answer(T(0x7F), ph(2, direct_object));
        const char* the = ph(2, direct_object);
        const char* it = ph(6, direct_object);
        const char* it2 = ph(6, direct_object);
        return answer(T(0x80), the, it, it2);
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x81));
    case IDENTIFY: return answer(T(0x82));
    case MOTION: return answer(T(0x83));
    case LOOK_AT: return answer(T(0x84), in(60, 59) ? T(0x86) : T(0x85));
    default: return 0;
    }
}

int object61(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    // The refusal applies while 61 is inside 425. Elsewhere 0 is returned and Take is not answered
    // here.
    case TAKE: return in(61, 425) ? answer(T(0x87)) : 0;
    case LOOK_AT: return answer(T(0x89));
    case IDENTIFY: return answer(T(0x88));
    case RUNE_TRANSFER: return rune_transfer_offer(61);
    default: return 0;
    }
}

int object62(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        const char* the = ph(2, direct_object);
        const char* it = ph(6, direct_object);
        if (in(60, 59)) return answer(T(0x8B), the, it);
        const char* it2 = ph(6, direct_object);
        return answer(T(0x8A), the, it, it2);
    }
    if (message != MSG_DOBJ) return 0;
    // Added to a text number to choose between neighbours: Look at gives 0x93 without 60 in place
    // and 0x94 with it. The texts for Open and Close must likewise stay in pairs, the one for 60
    // in place second.
    const int higher = in(60, 59) ? 1 : 0;
    switch (verb()) {
    case TAKE: return answer(T(0x8D));
    case IDENTIFY: return answer(T(0x8E));
    case HEAT:
    case COLD: return answer(T(0x8C));
    case LOOK_AT: return answer(T(0x93 + higher));
    case OPEN: return answer(T(0x91 + higher));
    case CLOSE: return answer(T(0x8F + higher));
    default: return 0;
    }
}

int object63(int message) {
    if (message == MSG_IOBJ) return verb() == TRANSFER_ONTO ? answer(T(0x95), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0x99));
    case HEAT: return answer(T(0x96));
    case COLD: return answer(T(0x97));
    case RUNE_TRANSFER: return answer(T(0x98));
    default: return 0;
    }
}

// ---- room 11 and its character --------------------------------------------------------------------

constexpr overlay room11_pictures[] = {{13, 12, 0x209}, {15, 11, 0x20B}, {17, 11, 0x207}, {23, 22, 0x208},
                                       {24, 12, 0x20A}};
constexpr overlay room11_regions[] = {{12, 11, 0},  {13, 12, 2},  {14, 0, 0, 0, item_14_placed}, {15, 11, 5},
                                      {17, 11, 4},  {22, 11, 0},  {23, 22, 13},                  {24, 12, 14}};
// True while room 11's animations are in the list. A view can be composed several times during one
// stay, and without this mark each time would add the character and the second animation again.
bool room11_started = false;

struct character_anim {
    int first, frames;
};
// Kinds 0 and 1 are chosen just while 15 is in 12; kinds 2 to 9 can come at any time. The row
// number is also the index into character_steps, so both tables must keep the same order.
constexpr character_anim character_kinds[10] = {
    {0x3214, 17}, {0x3247, 21}, {0x3225, 34}, {0x35E0, 27}, {0x35C5, 12},
    {0x35D1, 6},  {0x35D7, 9},  {0x32E8, 6},  {0x36E0, 19}, {0x3736, 78},
};
struct region_step {
    int frame, rect;   // frame -1: none
};
// Three steps per kind: from which frame on which rectangle applies. Kind 0 uses rectangle 0 from
// frame 0, rectangle 2 from frame 4 and rectangle 0 again from frame 13. Kinds 3 to 8 keep
// rectangle 0 for their whole run.
constexpr region_step character_steps[10][3] = {
    {{0, 0}, {4, 2}, {13, 0}},  {{0, 0}, {3, 2}, {16, 0}},  {{0, 0}, {6, 1}, {29, 0}},
    {{0, 0}, {-1, 0}, {-1, 0}}, {{0, 0}, {-1, 0}, {-1, 0}}, {{0, 0}, {-1, 0}, {-1, 0}},
    {{0, 0}, {-1, 0}, {-1, 0}}, {{0, 0}, {-1, 0}, {-1, 0}}, {{0, 0}, {-1, 0}, {-1, 0}},
    {{0, 0}, {6, 1}, {76, 0}},
};
struct view_rect {
    int x1, y1, x2, y2;
};
constexpr view_rect character_rects[3] = {{166, 120, 217, 144}, {152, 136, 217, 151}, {164, 79, 215, 132}};
constexpr int CHARACTER_REGION = 6;
constexpr int VIEW_LEFT = 102, VIEW_TOP = 9;

// Moves region 6 to the rectangle of the character's current step and
// remembers the frame of the next step.
void apply_region_step() {
    pipe_works_character& c = pw_character;
    const int kind = saved_index(c.kind, 10);
    const int step = saved_index(c.region_step, 3);
    const view_rect& r = character_rects[saved_index(character_steps[kind][step].rect, 3)];
    // The rectangles are measured from the view's corner and the window offset is added here.
    // Rectangle 0, for instance, goes from (166, 120)-(217, 144) to (268, 129)-(319, 153).
    set_region_rect(VIEW, CHARACTER_REGION, r.x1 + VIEW_LEFT, r.y1 + VIEW_TOP, r.x2 + VIEW_LEFT, r.y2 + VIEW_TOP);
    // After the third step this wraps round to the first. A frame of -1 becomes 0, a frame that
    // has already gone by in the running animation, so such a kind gets no further change.
    const int next = character_steps[kind][(step + 1) % 3].frame;
    c.next_region_frame = next < 0 ? 0 : next;
}

// Declared ahead because the two functions need each other: choosing an animation installs this
// callback, and the callback chooses the next animation at the last frame.
void character_frame(int frame);

void choose_character_anim() {
    pipe_works_character& c = pw_character;
    origin_to_window(VIEW);
    int kind;
    // With 15 in 12, kinds 0 and 1 come up one time in six each and the eight others one time in
    // twelve each. Without it the last eight share the choice evenly, one in eight.
    if (in(15, 12) && rt_rand() % 3 == 0) kind = rt_rand() % 2 ? 0 : 1;
    else kind = 2 + rt_rand() % 8;
    const character_anim& a = character_kinds[kind];
    c.slot = add_anim(a.first, a.frames, 0, 0);
    c.last_frame = a.frames - 1;
    c.kind = kind;
    if (c.slot >= 0) set_anim_callback(c.slot, character_frame);
    // The rectangle of step 0 is applied at once, then the next frame is set back to 0. So frame 0
    // applies step 0 again and moves region_step to 1, with its frame as the next one. For kind 0
    // the changes then follow at frames 4 and 13. Without the last assignment step 0 would be
    // applied a second time at frame 4.
    c.region_step = 0;
    apply_region_step();
    c.next_region_frame = 0;
}

void remove_character_anim() {
    pipe_works_character& c = pw_character;
    // A slot outside the list is left alone. This covers both -1 and a number that the list has
    // since outgrown.
    if (c.slot < 0 || c.slot >= anim_count) return;
    remove_anim(c.slot);
    c.slot = -1;
}

void character_frame(int frame) {
    pipe_works_character& c = pw_character;
    // The last frame is tested first: the old animation is removed before a new one is added, and
    // the other branches are skipped because they would work on the new animation's values. For
    // kind 9, the region changes at frames 6 and 76 do not meet the sound frames 30, 57 and 70.
    if (frame == c.last_frame) {
        remove_character_anim();
        choose_character_anim();
    } else if (frame == c.next_region_frame) {
        apply_region_step();
        c.region_step = (c.region_step + 1) % 3;
    } else if (c.kind == 9) {
        if (frame == 30 || frame == 57) play_sound(SOUND_CHARACTER, 1, nullptr);
        else if (frame == 70) stop_sound(SOUND_CHARACTER);
    }
}

void stop_character_sound() {
    if (sound_playing(SOUND_CHARACTER)) stop_sound(SOUND_CHARACTER);
}

int room11(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(T(0xC2)); return 0;
    case MSG_DESCRIBED:
        if (!flag(17, OF_SCRIPT)) {
            print_text(T(0xC1));
            print_char(END_OF_TURN);   // the first words are read before the talk
            wait_key_animated(0);
            run_conversation(0, PORTRAIT_17);
            set_obj_flag(17, OF_SCRIPT);
        }
        return 0;
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE:
        stop_character_sound();
        stop_and_clear();
        // Clearing the mark makes the next compose build the animations anew. Leaving it set after
        // stop_and_clear would give a room without moving figures.
        room11_started = false;
        return 0;
    case MSG_COMPOSE_VIEW:
        if (!room11_started) {
            stop_and_clear();
            choose_character_anim();
            // This animation's slot is not kept, since nothing removes it on its own;
            // stop_and_clear takes it out along with the rest.
            add_anim(0x3200, 20, 0, 0);
            room11_started = true;
        } else {
            stop_character_sound();
            // On a repeated compose the animation goes on, but its region returns to step 0 and
            // waits for frame 0. The rectangle therefore stays the same until the next animation
            // is chosen, which brings region and picture together again.
            pw_character.region_step = 0;
            apply_region_step();
            pw_character.next_region_frame = 0;
        }
        return update_overlays(room11_pictures, int(std::size(room11_pictures)));
    case MSG_VIEW_READY: check_overlays(room11_regions, int(std::size(room11_regions))); return 0;
    default: return 0;
    }
}

int object12(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0xC3), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0xC4));
    case LOOK_AT: return answer(T(0xC7));
    case HEAT: return answer(T(0xC5));
    case COLD: return answer(T(0xC6));
    default: return 0;
    }
}

// The rows that the sections 13, 28 and 34 share.
int shared_section_row() {
    // Called from the default case of the three handlers, so a row of their own for the same verb
    // wins. A section may be put on any of the other four but not on itself.
    switch (verb()) {
    case HEAT:
    case COLD: return answer(T(0xC8));
    case PUT: return section_on_section(pipe_section(indirect_object) && indirect_object != direct_object);
    default: return 0;
    }
}

int object13(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return say(1361, T(0xCA));
    case LOOK_AT: return answer(in(13, 12) ? T(0xCB) : T(0xCC));
    case GIVE: return indirect_object == 17 ? say(1360, T(0xC9)) : 0;
    default: return shared_section_row();
    }
}

int object14(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        // Putting 24 into 14 and putting 14 into 24 both become giving 24 to 17. The exchange and
        // its points are thus written once, in object24.
        if (direct_object == 24) return perform(GIVE, 24, 17);
        voice(1362);
        return answer(T(0xCD), ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return say(1363, T(0xD2));
    case PUT:
        if (indirect_object == 24) return perform(GIVE, 24, 17);
        if (indirect_object == 89) return answer(T(0xD0));
        return 0;
    case LOOK_AT: return answer(T(0xD3), in(14, 13) ? text_ref("a long pipe") : text_ref(T(0xD4)));
    case PUT_OUT: return answer(T(0xD1));
    case HEAT: return answer(T(0xCE));
    case COLD: return answer(T(0xCF));
    default: return 0;
    }
}

// Heat and Cold on 15 while it is held in place (16 answers the same).
int notice_heat_cold() {
    // Once 15 has come loose, 0 is returned for 16 as well, because both handlers ask about 15's
    // flag. The callers pass in Heat and Cold alone; any other verb would be answered as Cold.
    if (!flag(15, OF_ATTACHED)) return 0;
    return verb() == HEAT ? say(1365, T(0xD7)) : say(1366, T(0xD8));
}

int object15(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT || held(15)) return 0;
        voice(1364);
        return answer(T(0xDD), ph(3, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        // 15 stays in place until 17 has been given a vessel filled to level 3, which clears the
        // flag. The first successful Take then makes Read the default verb.
        if (flag(15, OF_ATTACHED)) return say(1367, T(0xDA));
        print_text(T(0xE1));
        take_obj(15);
        set_obj_default_verb(15, READ);
        return 1;
    case LOOK_AT:
    case READ: return answer(in(15, 11) ? T(0xE2) : held(15) ? T(0xE3) : T(0xDB));
    case GIVE:
    case SHOW_TO:
        if (indirect_object != 27) return 0;
        // The exchange with 27 needs old_dwarf_happy, which is set when 32 is turned with the pipe
        // fixed and 23 in 86. It works once: 15 leaves play and the player gets 29, the thing that
        // opens the passage when put into 8.
        if (!old_dwarf_happy) return answer(T(0xDF));
        if (pw_reward_given) return say(1291, T(0xE0));
        pw_reward_given = 1;
        run_conversation(126, PORTRAIT_27_GLAD);
        to_nowhere(15);
        take_obj(29);
        points(10);
        return 1;
    case HEAT:
    case COLD: return notice_heat_cold();
    case RUNE_TRANSFER: return answer(T(0xD6));
    case SPELL_35: return answer(T(0xDE));
    default: return 0;
    }
}

int object16(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        voice(1364);
        return answer(T(0xD5), ph(3, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return say(1367, T(0xDA));
    case LOOK_AT:
    case READ: return answer(flag(15, OF_ATTACHED) ? T(0xDB) : T(0xDC));
    case HEAT:
    case COLD: return notice_heat_cold();
    case RUNE_TRANSFER: return answer(T(0xD6));
    case SPELL_35: return answer(T(0xD9));
    default: return 0;
    }
}

int object17(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != GIVE) return 0;
        switch (direct_object) {
        // 0 leaves 24 to its own Give row, which checks that it is held and makes the exchange.
        case 24: return 0;
        case 51: {
            // A vessel below the full level gets one of three replies: level 0 uses voice 1368 and
            // text 0xE4, level 2 uses 1370 and 0xE6. Just level 3 has lasting effects, which make
            // 15 available.
            const int level = int(saved_clamp(pw_fill_level, 0, 3));
            if (level <= 2) {
                constexpr int texts[] = {0xE4, 0xE5, 0xE6};
                say(1368 + level, T(texts[level]));
            } else {
                voice(1371);
                text_box(T(0xE7));
                set_conv_flag(0x800F, 2, 0);
                set_conv_flag(0x800F, 4, 0);
                move_obj(15, 11, 0);
                // 15 must already have been moved out of 12 when the new animation is chosen.
                // Kinds 0 and 1 require it there, so a running one of these is replaced and cannot
                // be picked again. In another room, or without a character animation, there is
                // nothing to replace.
                if (current_room == 11 && pw_character.slot >= 0) {
                    remove_character_anim();
                    choose_character_anim();
                }
                // Both flags are needed for what follows: 15 is no longer held in place, and it
                // may be carried. Clearing the first also ends the supply of 51 from 50.
                clear_obj_flag(15, OF_ATTACHED);
                set_obj_flag(15, OF_PORTABLE);
            }
            // Every gift empties the vessel: it leaves play until Take on 50
            // brings it back.
            pw_fill_level = 0;
            to_nowhere(51);
            return 1;
        }
        case 54: return say(1374, T(0xEA));
        case 56: return say(1372, T(0xE8));
        case 57: return say(1373, T(0xE9));
        default: voice(1375); return answer(T(0xEB), ph(2, direct_object));
        }
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0xEF));
    case SWAP: return answer(T(0xEE));
    // The conversation depends on whether the vault scene is over, not on what has been exchanged
    // with 17.
    case TALK_TO: run_conversation(gv_vault_scene_done ? 37 : 1, PORTRAIT_17); return 1;
    case HEAT: return say(1376, T(0xEC));
    case COLD: return say(1377, T(0xED));
    default: return 0;
    }
}

int object18(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return say(1378, T(0xF1));
    case LOOK_AT: return answer(T(0xF2));
    case READ: return answer(T(0xF0));
    default: return 0;
    }
}

// 19 to 21: the ways through of several rooms.
int ways_through(int message) {
    if (message != MSG_DOBJ) return 0;
    if (verb() == LOOK_AT) {
        switch (current_room) {
        case 3: print_text(T(0xF3)); break;
        case 11: print_text(T(0xF5)); break;
        case 44: print_text(T(0xF4)); break;
        case 178: print_text(T(0xF6)); break;
        case 182: print_text(T(0xF7)); break;
        case 417: print_text(T(0xF8)); break;
        default: break;
        }
        // Counts as answered in a room without a text as well; just the listed rooms print
        // something.
        return 1;
    }
    if (verb() != ENTER) return 0;
    int direction = 0;
    switch (current_room) {
    // Room 3 is the one place where the object matters: 19 leads north-west, 20 north and 21 east.
    // In the other rooms the room alone gives the direction. An unlisted room returns 0 before
    // go_dir, so the initial 0 is not used as a direction.
    case 3: direction = direct_object == 19 ? DIR_NW : direct_object == 20 ? DIR_N : DIR_E; break;
    case 11: direction = DIR_N; break;
    case 44: direction = DIR_SW; break;
    case 178: direction = DIR_NW; break;
    case 182: direction = DIR_SE; break;
    case 417: direction = DIR_E; break;
    default: return 0;
    }
    go_dir(direction);
    return 1;
}

int object22(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        // These two have their own Put rows for 22, which also check whether 23 is in the way.
        // They must be let through before the closed case below answers for them.
        if (direct_object == 56 || direct_object == 57) return 0;
        if (in(23, 22)) return answer(T(0xF9));
        switch (direct_object) {
        case 15: return answer(T(0xFA));
        case 74: return answer(T(0xFB));
        case 187: print_text(T(0xFC)); to_nowhere(187); return 1;
        // Reached when 22 is open, as a 23 already in place was answered above. object23 then does
        // the moving.
        case 23: return 0;
        default: return answer(T(0xFD), ph(2, direct_object));
        }
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x102));
    case PUSH: return answer(T(0xFE));
    case COLD: return answer(T(0x101));
    case LOOK_AT: return answer(T(0x105), in(23, 22) ? text_ref(T(0x106)) : text_ref(""));
    // 22 has no open flag: it is closed exactly while 23 is in it. Open is therefore taking 23 and
    // Close is putting it back, which object23 does just when 23 is held.
    case OPEN: return in(23, 22) ? perform(TAKE, 23, 0) : answer(T(0x103));
    case CLOSE: return in(23, 22) ? answer(T(0x104)) : perform(PUT, 23, 22);
    case HEAT:
        if (in(23, 22)) {
            print_text(T(0xFF));
            play_sound(2513, 1, nullptr);
            // Heat has the same outcome as taking 23, with the same sound, but its own text.
            take_obj(23);
            return 1;
        }
        return answer(T(0x100));
    default: return 0;
    }
}

int object23(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        // After the repair, 23 in 86 belongs to the finished pipe and cannot be taken. Before it,
        // this test fails and 0 is returned further down, so 23 can still be got back from 86.
        if (pipe_fixed && in(23, 86)) return answer(T(0x107));
        if (in(23, 22)) {
            play_sound(2513, 1, nullptr);
            print_text(T(0x108));
            take_obj(23);
            return 1;
        }
        return 0;
    case PUT:
        switch (indirect_object) {
        case 22:
            if (!held(23)) return 0;
            print_text(T(0x109));
            move_obj(23, 22, 1);
            return 1;
        case 86:
            print_text(T(0x10A));
            move_obj(23, 86, 1);
            // Icon 284 goes with 23 being inside 86. pipe_puzzle restores 283 when it takes 23 out
            // again.
            set_obj_icon(86, 284);
            return 1;
        case 30:
            if (!pipe_fixed) return answer(T(0x10C));
            print_text(T(0x10B));
            // By now pipe_puzzle has sent 86 to nowhere, yet 23 still goes into it. That place is
            // the record that the repaired pipe has its 23: fixed_with_23, the talk with 27 and
            // Turn on 32 all ask for it.
            move_obj(23, 86, 1);
            set_obj_icon(86, 284);
            points_lead(10);
            return 1;
        case 13:
        case 55:
        case 28:
        case 34:
            if (held(indirect_object)) return answer(T(0x10E));
            return answer(T(0x10D), ph(2, indirect_object));
        default: return 0;
        }
    case LOOK_AT: return answer(in(23, 22) ? T(0x10F) : T(0x110));
    default: return 0;
    }
}

int object24(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    // Refused while 24 is in 12, where the exchange with 17 leaves it.
    case TAKE: return in(24, 12) ? say(1379, T(0x113)) : 0;
    case PUT:
        if (indirect_object == 14) return perform(GIVE, 24, 17);
        if (indirect_object == 107) {
            print_text(T(0x111));
            // The player aims at 107, but 24 ends up in 105.
            move_obj(24, 105, 0);
            return 1;
        }
        return 0;
    case LOOK_AT: return answer(T(0x115));
    case HEAT: return answer(T(0x112));
    case GIVE:
        // 24 must be directly in the player's hands; inside another carried thing it does not
        // count. The player receives 13, then 14 goes into 24 and 24 into 12. item_14_placed
        // remains true through its second half, and Take on 24 is refused from then on.
        if (indirect_object != 17 || !held(24)) return 0;
        voice(1380);
        text_box(T(0x114));
        take_obj(13);
        points(5);
        move_obj(14, 24, 1);
        move_obj(24, 12, 1);
        return 1;
    default: return 0;
    }
}

// ---- room 25, the broken pipe ----------------------------------------------------------------------

constexpr overlay room25_pictures[] = {{27, 26, 0x20E, 0, held_28},         {27, 26, 0x20F, 0, not_held_28},
                                       {27, 26, 0x210, 0, valve_open},      {30, 25, 0x211, 0, fixed_with_23},
                                       {30, 25, 0x212, 0, fixed_without_23}, {34, 33, 0x213}};
constexpr overlay room25_regions[] = {{27, 26, 3, 0, held_28},     {27, 26, 2, 0, not_held_28},
                                      {27, 26, 4, 0, valve_open},  {28, 27, 6, 0, held_28},
                                      {30, 25, 7, 0, fixed},       {30, 25, 8, 0, broken},
                                      {30, 25, 9, 0, broken},      {23, 86, 10, 0, fixed_with_23},
                                      {34, 33, 0}};

// Removes an animation of room 25 by its slot, keeping the drip's and the
// gush's slot numbers right.
void remove_water_slot(int& slot) {
    // Removing an entry moves later ones down by one, so the other remembered slot has to follow.
    // With the drip at 2 and the gush at 3, removing the drip leaves -1 and 2. The number is
    // copied first because slot refers to one of the two values that the loop goes over; being -1
    // by then, it is not lowered itself.
    if (slot < 0 || slot >= anim_count) {
        slot = -1;
        return;
    }
    const int removed = slot;
    remove_anim(removed);
    slot = -1;
    for (int* s : {&pw_water.drip_slot, &pw_water.gush_slot})
        if (*s > removed) --*s;
}

// Frame 11 is the last of the drip's 12. The flag holds for that frame alone and is cleared again
// as the drip repeats, so a wait on it ends with a whole drop and not in the middle of one.
void drip_frame(int frame) { pw_water.drip_ended = frame == 11; }

void add_drip() {
    pw_water.drip_slot = add_anim(0x327E, 12, 0, 0);
    // Adding can fail with a negative slot; then there is no drip, and step_until does not wait
    // for one.
    if (pw_water.drip_slot >= 0) set_anim_callback(pw_water.drip_slot, drip_frame);
}

void gush_frame(int frame) {
    if (frame == 10) play_sound(2511, 1, nullptr);
    // Frame 36 is the last of 37. The end is recorded, the gush removes itself, and the drip
    // returns if the pipe is still broken. Whoever waits is released by the flag and also by the
    // slot, which becomes -1.
    pw_water.gush_ended = frame == 36;
    if (frame == 36) {
        remove_water_slot(pw_water.gush_slot);
        if (!pipe_fixed) add_drip();
    }
}

void room25_stop() {
    pw_water.gush_slot = -1;
    stop_and_clear();
    // Both marks must be cleared, as room25 starts its animations just when neither is set.
    pw_water.room_started = pw_water.drip_started = false;
}

int room25(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE:
        print_text(T(0x116), old_dwarf_happy ? text_ref(" here") : text_ref(T(0x117)));
        return 0;
    case MSG_ARRIVE:
    case MSG_RESUME: pw_water.gush_slot = -1; return 0;
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE: room25_stop(); return 0;
    case MSG_COMPOSE_VIEW:
        // The set depends on the state of the repair: two animations once old_dwarf_happy is set,
        // two others before that, plus the drip while the pipe is broken. Code that changes this
        // state stops the animations and clears both marks, so that the next compose arrives here
        // and picks the new set.
        if (!pw_water.room_started && !pw_water.drip_started) {
            stop_and_clear();
            origin_to_window(VIEW);
            if (old_dwarf_happy) {
                add_anim(0x3A9E, 5, 0, 0);
                add_anim(0x3A88, 20, 0, 0);
            } else {
                add_anim(0x3A82, 6, 0, 0);
                add_anim(0x3A9C, 2, 0, 0);
                if (!pipe_fixed) {
                    add_drip();
                    pw_water.drip_started = true;
                    pw_water.drip_ended = 0;
                }
            }
            pw_water.room_started = true;
        }
        return update_overlays(room25_pictures, int(std::size(room25_pictures)));
    case MSG_VIEW_READY: check_overlays(room25_regions, int(std::size(room25_regions))); return 0;
    default: return 0;
    }
}

// The water sequence, after Close or Turn on 32.
void water_sequence() {
    pipe_works_water& w = pw_water;
    set_wait_cursor();
    // In view mode 1 the flag is set instead of waiting. Otherwise the current drop is allowed to
    // finish; with a fixed pipe there is no drip slot and step_until returns at once.
    if (view_mode == 1) w.drip_ended = 1;
    else step_until(w.drip_ended, w.drip_slot);
    wait_mouse_release();
    origin_to_window(VIEW);
    set_wait_cursor();

    if (!pipe_fixed) {
        // The gush takes the drip's place while the pipe is broken. A gush already running is not
        // added twice, and view mode 1 gets none. If adding fails, the slot stays negative and the
        // later wait ends by that.
        remove_water_slot(w.drip_slot);
        if (view_mode == 1 || w.gush_slot >= 0) {
            w.gush_ended = 1;
        } else {
            w.gush_slot = add_anim(0x328A, 37, 0, 0);
            if (w.gush_slot >= 0) {
                set_anim_callback(w.gush_slot, gush_frame);
                w.gush_ended = 0;
            }
        }
    }

    play_sound(2510, 3, nullptr);
    play_slides(-1, 0x325C, 34);

    if (view_mode == 1) {
        remove_water_slot(w.gush_slot);
        w.gush_ended = 1;
    } else {
        // The slides may end before the gush does. Waiting here keeps the cursor in its waiting
        // form until gush_frame has removed the gush and put the drip back.
        step_until(w.gush_ended, w.gush_slot);
    }
    set_arrow_cursor();
}

int object26(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x118), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x11E));
    case LOOK_AT: return answer(T(0x11D));
    case KICK: return answer(T(0x11B));
    case SIT_ON: return say(1294, T(0x11C));
    case HEAT: return say(1292, T(0x119));
    case COLD: return say(1293, T(0x11A));
    default: return 0;
    }
}

int object27(int message) {
    if (message == MSG_IOBJ) {
        if (verb() == PUT) return direct_object == 54 ? answer(T(0x11F)) : 0;
        if (verb() != GIVE) return 0;
        // After the reward, other gifts get this one refusal. Before it, sections and other things
        // have their own replies, and 15 is left to object15, where the exchange is made.
        if (pw_reward_given) return answer(T(0x120), ph(2, direct_object));
        if (pipe_section(direct_object)) return say(1295, T(0x121));
        if (direct_object == 15) return 0;
        voice(1296);
        return answer(T(0x122), ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0x129));
    case LISTEN: return answer(pw_reward_given ? T(0x127) : T(0x128));
    case TALK_TO:
        // The stages are tested in this order: 28 still with 27, pipe fixed but old_dwarf_happy
        // not yet set, then set with or without the reward, and last the broken pipe. While 27
        // still has 28, nothing later in the list is reached.
        if (in(28, 27)) {
            if (flag(26, OF_SCRIPT)) {
                run_conversation(80, PORTRAIT_27);
            } else {
                run_conversation(79, PORTRAIT_27);
                set_obj_flag(26, OF_SCRIPT);
            }
            // Asked after the conversation has returned, so a promise made during this very talk
            // hands over 28 at once. As 28 is then no longer in 27, the next talk takes another
            // branch.
            if (pw_promised) take_obj(28);
            return 1;
        }
        if (pipe_fixed && !old_dwarf_happy) {
            run_conversation(in(23, 86) ? 111 : 110, PORTRAIT_27_WORK);
            return 1;
        }
        if (old_dwarf_happy) {
            if (pw_reward_given) return answer(T(0x126));
            run_conversation(112, PORTRAIT_27_GLAD);
            return 1;
        }
        run_conversation(109, PORTRAIT_27_WORK);
        return 1;
    case HEAT: return say(1298, T(0x124));
    case COLD: return say(1299, T(0x125));
    case SWAP: return say(1297, T(0x123));
    default: return 0;
    }
}

int object28(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return flag(28, OF_ATTACHED) ? say(1300, T(0x12A)) : 0;
    case LOOK_AT: return answer(in(28, 27) ? T(0x12B) : T(0x12C));
    default: return shared_section_row();
    }
}

// Fix 30 with a held pipe section.
int pipe_puzzle() {
    // 23 is taken out of 86 before the puzzle opens and goes back to the player with the matching
    // icon. It thus stays with the player when success sends 86 and the other sections to nowhere.
    if (in(23, 86)) {
        print_text(T(0x133));
        set_obj_icon(86, 283);
        move_obj(23, PLAYER, 0);
        print_char(END_OF_TURN);   // read before the puzzle takes the screen
        wait_key(0);
    }
    pipe_fixed = uint8_t(world_screens.pipe_puzzle() ? 1 : 0);
    // On success the drip is ended and the marks are cleared, so the next compose builds the room
    // without it. The verb Fix with is removed from 30, which closes this route for good, and the
    // five sections leave play.
    if (pipe_fixed) {
        pw_water.drip_ended = 1;
        stop_and_clear();
        obj_remove_verb(30, FIX_WITH);
        pw_water.room_started = pw_water.drip_started = false;
        print_text(T(0x134));
        points_lead(20);
        for (int s : pipe_sections) to_nowhere(s);
        return 1;
    }
    // One held section is enough to open the puzzle. After a failure the reply depends on whether
    // all five are directly in hand: 0x135 if so, 0x136 if one or more are elsewhere.
    bool all = true;
    for (int s : pipe_sections) all = all && held(s);
    return answer(all ? T(0x135) : T(0x136));
}

int object30(int message) {
    if (message == MSG_IOBJ) {
        // Put with a section becomes Fix with. For 23 this returns 0, so the way from Fix with
        // back to Put below does not run in a circle.
        if (verb() != PUT || !pipe_section(direct_object)) return 0;
        return perform(FIX_WITH, 30, direct_object);
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(pipe_fixed ? T(0x12D) : T(0x12E));
    case LOOK_AT: return answer(pipe_fixed ? T(0x138) : T(0x137));
    case FIX_WITH: {
        const int tool = indirect_object;
        // The order of the tests gives the most fitting refusal: 23 has its own way of being
        // fitted, 28 may still belong to 27, then the tool must be held, and last it must be a
        // section.
        if (tool == 23) return perform(PUT, 23, 30);
        if (tool == 28 && in(28, 27)) return answer(T(0x12F));
        if (!held(tool)) return answer(T(0x130), ph(2, tool));
        if (!pipe_section(tool)) return answer(T(0x131), ph(2, tool));
        return pipe_puzzle();
    }
    default: return 0;
    }
}

int object31(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(pipe_fixed ? T(0x13A) : T(0x139));
    case LOOK_AT: return answer(T(0x13C));
    case HEAT: return say(1301, T(0x13B));
    default: return 0;
    }
}

int object32(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x143));
    case LOOK_AT: return answer(T(0x144));
    // The three verbs pass work to one another without going round in a circle. Open goes to Turn
    // just while old_dwarf_happy is 0, and Turn goes to Close just when it is set, where Close
    // acts by itself.
    case OPEN: return old_dwarf_happy ? answer(T(0x13F)) : perform(TURN, 32, 0);
    case CLOSE:
        if (!old_dwarf_happy) return answer(T(0x13D));
        print_text(T(0x13E));
        water_sequence();
        return 1;
    case TURN:
        if (old_dwarf_happy) return perform(CLOSE, 32, 0);
        if (!pipe_fixed) {
            print_text(T(0x140));
        } else if (in(23, 86)) {
            // The old animations are stopped and the marks cleared before the state changes, so
            // the next compose starts the other pair. old_dwarf_happy is set in this case alone:
            // the pipe fixed and 23 in 86. The other two cases print their text, and all three
            // then show the water sequence.
            stop_and_clear();
            pw_water.room_started = pw_water.drip_started = false;
            obj_remove_verb(30, FIX_WITH);
            text_box(T(0x142));
            old_dwarf_happy = 1;
        } else {
            print_text(T(0x141));
        }
        water_sequence();
        return 1;
    default: return 0;
    }
}

int object33(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x145)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x146));
    case OPEN: return answer(T(0x147));
    case CLOSE: return answer(T(0x148));
    case LOOK_AT:
        print_text(T(0x149));
        if (in(34, 33)) print_text(T(0x14A));
        return 1;
    default: return 0;
    }
}

int object34(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE:
        print_text(T(0x14B));
        take_obj(34);
        return 1;
    case LOOK_AT: return answer(T(0x14C), in(34, 33) ? text_ref(T(0x14D)) : text_ref(""));
    default: return shared_section_row();
    }
}

// ---- room 35, the guard ---------------------------------------------------------------------------

constexpr overlay room35_pictures[] = {{36, 35, 0x21B, 0, guard_up},        {0, 0, 0x21D, 0, idle_and_down},
                                       {0, 0, 0x21C, 0, idle_and_up},       {0, 0, 0x21A, 0, vault_idle},
                                       {0, 0, 0x21F, 0, queued_and_up},     {0, 0, 0x21E, 0, queued_and_down}};
constexpr overlay room35_regions[] = {{36, 35, 9, 0, guard_up}, {36, 35, 10, 0, guard_is_down},
                                      {0, 0, 7, 0, idle_and_up}, {0, 0, 8, 0, idle_and_down},
                                      {0, 0, 1, 0, vault_idle},  {39, 35, 0}, {40, 39, 0}, {42, 39, 0}, {41, 39, 0}};
// Plays the same part as in room 11: compose adds the guard's animation when it is false. heat_41
// sets it to true because it adds the loop itself.
bool room35_started = false;

// The guard's sound keeps going while his animation runs.
void keep_guard_sound(int) {
    if (!sound_playing(SOUND_GUARD)) play_sound(SOUND_GUARD, 0, nullptr);
}
void guard_sound_on_10(int frame) {
    // Used for the single run of the opening animation, where the sound is to begin at frame 10
    // and not with the first picture.
    if (frame == 10 && !sound_playing(SOUND_GUARD)) play_sound(SOUND_GUARD, 0, nullptr);
}

void room35_stop() {
    stop_and_clear();
    stop_sound(SOUND_GUARD);
    room35_started = false;
}

int room35(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE:
        print_text(T(0x14E));
        // The pending event decides between the two situations; captured_ship just varies the text
        // while it is pending.
        if (guard_event()) print_text(captured_ship ? T(0x150) : T(0x14F));
        else print_text(T(0x151));
        return 0;
    case MSG_ARRIVE:
        // 38 is seen from the vault room as well, where Go to returns 0. The verb is therefore
        // offered on arrival and withdrawn on leaving; the two cases have to stay matched.
        obj_add_verb(38, GO_TO);
        set_obj_default_verb(38, GO_TO);
        return 0;
    case MSG_LEAVE:
        obj_remove_verb(38, GO_TO);
        room35_stop();
        return 0;
    case MSG_STOP_AMBIENCE: room35_stop(); return 0;
    case MSG_COMPOSE_VIEW:
        if (!room35_started) {
            stop_and_clear();
            origin_to_window(VIEW);
            // With the event pending the 42-frame loop runs and its callback renews the sound;
            // otherwise the short 4-frame animation runs in silence.
            if (guard_event()) {
                int slot = add_anim(0x32AF, 42, 0, 0);
                if (slot >= 0) set_anim_callback(slot, keep_guard_sound);
            } else {
                add_anim(0x32D9, 4, 0, 0);
            }
            room35_started = true;
        }
        return update_overlays(room35_pictures, int(std::size(room35_pictures)));
    case MSG_VIEW_READY: check_overlays(room35_regions, int(std::size(room35_regions))); return 0;
    default: return 0;
    }
}

int way_north(int mode) {
    // In any mode but EXIT_GO the caller is told where the way leads, with no text and no test.
    // Going itself is refused with 0, first for realm_one_departed and then while the guard is up.
    if (mode != EXIT_GO) return VAULT_ROOM;
    if (realm_one_departed) return print_text(T(0x18D)), 0;
    if (!guard_down) return print_text(T(0x18F)), 0;
    print_text(T(0x18E));
    return VAULT_ROOM;
}

// Timed event 1: the guard's distraction ends.
int guard_wakes() {
    // Clearing the mark after stopping the animations lets the next compose show the guard in his
    // other state. In the vault there is a text just before captured_ship is set, and elsewhere
    // the change passes unannounced.
    if (current_room == 35) {
        print_text(T(0x190), captured_ship ? text_ref("") : text_ref(T(0x191)));
        stop_sound(SOUND_GUARD);
        stop_and_clear();
        room35_started = false;
    } else if (current_room == VAULT_ROOM && !captured_ship) {
        print_text(T(0x192));
    }
    // These two apply wherever the player is. With guard_down at 0 the way north is closed again,
    // and Listen is taken from 42, to which heat_41 added it.
    guard_down = 0;
    obj_remove_verb(42, LISTEN);
    return 1;
}

// Heat on 41 with the guard up and no distraction running.
int heat_41() {
    set_wait_cursor();
    origin_to_window(VIEW);
    stop_and_clear();
    // The event is scheduled before this first redraw while guard_down is still 0, so the view is
    // composed with queued_and_up. After the animation guard_down is set and the second redraw
    // uses queued_and_down. Swapping these steps would skip the view in between.
    schedule_event(EVENT_GUARD, 30);
    redraw_screen(EV_REDRAW);

    const int slot = add_anim(0x32D9, 15, 1, 0);
    if (slot >= 0) {
        set_anim_callback(slot, guard_sound_on_10);
        enable_anim(slot);
        run_anims(0);
    }
    clear_anims();

    // The callback normally starts the sound at frame 10. This covers the case that the animation
    // could not be added or the sound is not playing any more, without starting it twice.
    if (!sound_playing(SOUND_GUARD)) play_sound(SOUND_GUARD, 0, nullptr);
    guard_down = 1;
    redraw_screen(EV_REDRAW);
    text_box(T(0x178));
    // Tells room35 that the animations are in hand, so a later compose does not add a second loop
    // beside the one started below.
    room35_started = true;

    // The distraction can be repeated, but first_time limits its points to one award.
    if (first_time(1)) points(10);

    origin_to_window(VIEW);
    const int loop = add_anim(0x32AF, 42, 0, 0);
    if (loop >= 0) set_anim_callback(loop, keep_guard_sound);
    start_anims();
    obj_add_verb(42, LISTEN);
    return 1;
}

int object36(int message) {
    if (message == MSG_IOBJ) return verb() == GIVE ? answer(guard_event() ? T(0x152) : T(0x153)) : 0;
    if (message != MSG_DOBJ) return 0;
    const bool frantic = guard_event();
    switch (verb()) {
    case LOOK_AT: return answer(frantic ? T(0x15F) : T(0x15E));
    case HEAT: return frantic ? answer(T(0x158)) : say(1389, T(0x159));
    case COLD: return frantic ? answer(T(0x15A)) : say(1390, T(0x15B));
    case WAKE: return frantic ? answer(T(0x15C)) : say(1391, T(0x15D));
    case SWAP:
        if (frantic) return answer(T(0x154));
        return answer(T(0x155), captured_ship ? T(0x157) : T(0x156));
    default: return 0;
    }
}

int object37(int message) {
    if (message == MSG_IOBJ) return verb() == PUT || verb() == GIVE ? answer(T(0x160)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT:
        // The texts about the guard are for the two rooms beside him; seen from anywhere else the
        // object has one text regardless of the event.
        if (current_room == 35 || current_room == VAULT_ROOM) return answer(guard_event() ? T(0x167) : T(0x168));
        return answer(T(0x169));
    case OPEN:
    case CLOSE: return answer(T(0x160));
    case IDENTIFY: return answer(T(0x161));
    case SWAP: return answer(T(0x162));
    case HEAT: return current_room == 4 ? say(1282, T(0x163)) : answer(T(0x164));
    case COLD: return current_room == 4 ? say(1283, T(0x165)) : answer(T(0x166));
    default: return 0;
    }
}

int object38(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        if (current_room == VAULT_ROOM) return answer(T(0x16B), ph(2, direct_object));
        return answer(T(0x16A));
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT:
        if (current_room == 35) print_text(T(0x16D));
        else if (current_room == VAULT_ROOM) print_text(T(0x16E));
        return 1;
    case GO_TO: return current_room == 35 ? (go_dir(DIR_N), 1) : 0;
    case IDENTIFY: return answer(T(0x16C));
    case HEAT:
    case COLD: return answer(T(0x166));
    default: return 0;
    }
}

int object39(int message) {
    if (message == MSG_IOBJ) {
        if (verb() != PUT) return 0;
        if (guard_event()) return answer(T(0x16F), ph(2, direct_object));
        const char* does = ph(82, direct_object, "do");
        const char* he = ph(20, direct_object);
        const char* falls = ph(64, direct_object, "fall");
        return answer(T(0x170), does, he, falls);
    }
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x171));
    case LOOK_AT: return answer(T(0x176));
    case HEAT:
        // Heating 39 has its effect in the vault room alone. With the guard already down the event
        // is scheduled again for 30; otherwise he is put down from here too, without the animation
        // that heat_41 plays in room 35.
        if (current_room != VAULT_ROOM) return 0;
        if (gv_vault_scene_done) return answer(T(0x173));
        if (guard_down) {
            print_text(T(0x174));
            schedule_event(EVENT_GUARD, 30);
            return 1;
        }
        print_char(11);
        text_box(T(0x175));
        schedule_event(EVENT_GUARD, 30);
        guard_down = 1;
        return 1;
    case COLD:
        if (current_room != VAULT_ROOM) return 0;
        // Without a pending vault event, Cold is handed to 41, which can end the distraction.
        if (!event_scheduled(EVENT_VAULT)) return perform(COLD, 41, 0);
        return answer(T(0x172));
    default: return 0;
    }
}

int object40(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0x177));
    case HEAT:
    // 40 has no state of its own: the same verb is passed on, so 40 and 41 react alike.
    case COLD: return perform(verb(), 41, 0);
    default: return 0;
    }
}

int object41(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case LOOK_AT: return answer(T(0x17F));
    case HEAT:
        // heat_41 expects the guard up, no event and the vault scene not done. If any of these
        // fails the animation is skipped: after the vault scene there is just a text, otherwise
        // the event is scheduled again for 30.
        if (guard_down || gv_vault_scene_done || guard_event()) {
            if (gv_vault_scene_done) return text_box(T(0x179)), 1;
            print_text(T(0x17A));
            schedule_event(EVENT_GUARD, 30);
            return 1;
        }
        return heat_41();
    case COLD:
        if (guard_down) {
            print_text(current_room == 35 ? T(0x17B) : T(0x17C));
            stop_sound(SOUND_GUARD);
            stop_and_clear();
            room35_started = false;
            // Cold ends the distraction before its time. The event must be cancelled along with
            // it, or guard_wakes would still come later and announce the end a second time.
            cancel_event(EVENT_GUARD);
            guard_down = 0;
            return 1;
        }
        return answer(current_room == 35 ? T(0x17D) : T(0x17E));
    default: return 0;
    }
}

int object42(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x180));
    case LOOK_AT: return answer(T(0x183));
    case LISTEN: return answer(T(0x181));
    case HEAT:
    // Answered just while the distraction lasts; otherwise 0 is returned without a text.
    case COLD: return guard_event() ? answer(T(0x182)) : 0;
    default: return 0;
    }
}

int object64(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x188), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x18B));
    case LOOK_AT: return answer(T(0x18C));
    case HEAT: return answer(T(0x18A));
    case COLD: return answer(T(0x189));
    default: return 0;
    }
}

int object65(int message) {
    if (message == MSG_IOBJ) return verb() == PUT ? answer(T(0x184), ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (verb()) {
    case TAKE: return answer(T(0x185));
    case LOOK_AT: return answer(T(0x187));
    case HEAT:
    case COLD: return answer(T(0x186));
    default: return 0;
    }
}

// ---- names ----------------------------------------------------------------------------------------

text_ref guard_name(int message, int) { return name_answer(message, guard_event() ? "frantic dwarf" : "sleeping dwarf"); }
text_ref pipe_name(int message, int) { return name_answer(message, pipe_fixed ? "fixed pipe" : "broken pipe"); }

// ---- the module ------------------------------------------------------------------------------------

constexpr handler_binding handlers[] = {
    {2, room3},      {3, room4},      {4, object5},    {5, object6},    {6, object7},    {7, object8},
    {8, object9},    {9, object10},   {10, room11},    {11, object12},  {12, object13},  {13, object14},
    {14, object15},  {15, object16},  {16, object17},  {17, object18},  {18, ways_through}, {19, object22},
    {20, object23},  {21, object24},  {22, room25},    {23, object26},  {24, object27},  {25, object28},
    {26, object29},  {27, object30},  {28, object31},  {29, object32},  {30, object33},  {31, object34},
    {32, room35},    {33, object36},  {34, object37},  {35, object38},  {36, object39},  {37, object40},
    {38, object41},  {39, object42},  {40, room43},    {41, room44},    {42, object45},  {43, object46},
    {44, object47},  {45, object48},  {46, object49},  {47, object50},  {48, object51},  {49, object52},
    {50, object53},  {51, object54},  {52, object55},  {53, object56},  {54, object57},  {55, room58},
    {56, object59},  {58, object61},  {59, object62},  {60, object63},  {61, object64},  {62, object65},
};
// The numbers are those by which a room's row names its exit function. They must match the rows in
// the object table.
constexpr exit_binding exits[] = {{0, east_passage}, {1, way_north}};
// These rows are keyed by object number, unlike the handler table, which is keyed by handler
// number: the guard is object 36 here, while his handler is number 33.
constexpr name_function_row names[] = {{36, guard_name}, {30, pipe_name}};
constexpr event_binding events[] = {{EVENT_GUARD, guard_wakes}};
constexpr std::span<const overlay> overlay_lists[] = {
    room43_regions, room44_pictures, room44_regions, room4_pictures, room4_regions, room58_pictures,
    room58_regions, room11_pictures, room11_regions, room25_pictures, room25_regions, room35_pictures,
    room35_regions,
};
// Objects of other areas that these tables name.
constexpr int16_t named_objects[] = {60, 66, 83, 86, 87, 88, 89, 90, 105, 107, 114, 187, 228, 425, 466, 477};

}  // namespace

// The values are given by position, so their order must follow the members of area_module. The
// handlers above are local to this file and are reached through this table.
const area_module pipe_works_area = {"pipe_works", pipe_works_objects, handlers, exits, names, events,
                                     overlay_lists, named_objects};
