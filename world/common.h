// What every area module of the game world shares: how a module is bound
// into the engine's tables, the handler convention, the idioms the handlers
// are written in, a room's ambience, death with a message, the one-time
// flags, the checked use of values that come from saved games, and the full
// screens an area opens.
//
// ---- how an area is written -------------------------------------------------------------------
//
// An area lives in world/<area>.cpp (its objects' start rows stay in
// world/objects/<area>.h) and exports one area_module:
//
//     namespace {
//     int room4(int message) { ... }                     // handler 3
//     int object5(int message) { ... }                   // handler 4
//     int east_passage(int mode) { ... }                 // exit function 0
//     text_ref pipe_name(int message, int obj) { ... }   // name function of object 30
//     int guard_wakes() { ... }                          // timed event 1
//     constexpr handler_binding handlers[] = {{3, room4}, {4, object5}};
//     constexpr exit_binding exits[] = {{0, east_passage}};
//     constexpr name_function_row names[] = {{30, pipe_name}};
//     constexpr event_binding events[] = {{1, guard_wakes}};
//     }
//     const area_module pipe_works_area = {"pipe_works", pipe_works_objects, handlers, exits, names, events,
//                                          overlay_lists, named_objects};
//
// world/areas.cpp lists the built modules (install_world installs each with
// install_area) and the areas still to come; when an area lands it moves
// from the second list to the first.  The data check (world/data_check.h)
// then requires every handler and exit-function number its rows name to be
// bound.
//
// The area's start data are its rows in world/objects/<area>.h
// (world/object_rows.h): place and slot (.at), flags (.with_flags), icon,
// default verb, points, size and capacities, the verb list with the spare
// cells the handlers add verbs into (.with_verbs), a room's exits; the
// build checks each row, and new_game and "RESTART.DAT" start from them.
//
// A room with animations and overlays keeps one room_view:
//
//     constexpr fixed_anim room4_anims[] = {{0x3600, 11}};
//     constexpr ambient_row room4_rows[] = {{0x3613, 2, 1, 25}, {0x3615, 8, 7, 13}, ...};
//     constexpr ambience_table room4_ambience = {room4_anims, room4_rows, 2, 13, vault_idle};
//     constexpr overlay room4_pictures[] = {{0, 0, 0x226, 0, vault_idle}, {29, 8, 0x225}};
//     constexpr overlay room4_regions[] = {{5, 4, 3}, {8, 4, 0}};
//     room_view room4_view(room4_ambience, room4_pictures, room4_regions);
//     int room4(int message) {
//         switch (message) { case MSG_TURN: ...; default: return room4_view.message(message); }
//     }
//
// tests/world/world_harness.h installs one area over the game's objects and
// runs its sentences through the command road.
//
// ---- the handler convention ----------------------------------------------------------------------
//
// A handler is int handler(int message).  It reads the command from
// current_verb, direct_object, indirect_object and current_direction, the
// place from current_room, and answers nonzero when it has handled the
// message, which ends perform's chain.  It never writes the command objects
// (it calls perform instead).  Written as the area tables read: one case per
// (object or room, message, verb) row, conditions tried top to bottom,
// effects in the table's order; a row that reads "pass" answers 0, every
// other row 1, and a message or verb the table does not list answers 0 (the
// default verbs then answer).
//
//   message               sent to          the area's answer
//   4  MSG_IOBJ           second object    the verbs aimed at it (Put, Give, Throw at, Transfer onto)
//   6  MSG_DOBJ           first object     a switch on current_verb
//   8..11 MSG_LOOK ...    room             prints the description; 0
//   13 MSG_ARRIVE         new room         places actors, resets states; 0
//   14 MSG_DESCRIBED      new room         first-visit scenes, talks, events; 0
//   15 MSG_LEAVE          old room         stops the ambience; nonzero refuses the move
//   22 MSG_COMPOSE_VIEW   room             room_view::compose: the ambience once, update_overlays
//   23 MSG_VIEW_READY     room             room_view::ready: check_overlays; 0
//   24 MSG_STOP_AMBIENCE  current room     room_view::stop; 0
//   25 MSG_RESUME         room             rebuilds unsaved room state; 0
//   27 MSG_TURN           current room     per-turn behaviour; nonzero: something happened
//
// Other slots: an exit function int exit(int mode) answers EXIT_QUERY (1)
// silently and without effect with the room the way leads to (or 0), and
// EXIT_GO (15) with the room to move to, or 0 after dealing with the
// attempt itself (a refusal printed, a scene played).  A name function
// text_ref name(int message, int obj) answers MSG_NAME only (name_answer)
// and null for every other message.  A timed event int event() answers
// nonzero when something happened; one that waits for the player queues
// itself again with schedule_event(id, 1).  An overlay predicate
// int predicate(int obj) answers 1 to show the record.  Frame callbacks
// (set_anim_callback), framed-scene callbacks and idle callbacks
// (set_idle_hook) are handed over where they are used.
//
// ---- the area tables' notation in C++ --------------------------------------------------------------
//
//   print T (P2 direct)       print_text(T, print_obj(2, direct_object)) (phrases into locals first,
//                             in the listed order: they share print_obj's ring)
//   answer T                  return answer(T)
//   box T / die T             text_box(T) / die_with_message(T)
//   voice N                   voice(N), before the text it belongs to
//   sound N / looped / stop   play_sound(N, 1, nullptr) / play_sound(N, 0, nullptr) / stop_sound(N)
//   +N / +N lead / +N end     points(N) / points_lead(N) / points_end(N); both: add_score(N, 1, 1)
//   take O                    take_obj(O)
//   O to P / slot 1 / nowhere move_obj(O, P, 0) / move_obj(O, P, 1) / to_nowhere(O)
//   O.F on / off              set_obj_flag(O, F) / clear_obj_flag(O, F)
//   icon, default verb, verbs set_obj_icon, set_obj_default_verb, obj_add_verb / obj_remove_verb
//   event E in N / cancel E   schedule_event(E, N) / cancel_event(E); E queued: event_scheduled(E)
//   talk S with P             run_conversation(S, P)
//   menu M option k on/off    set_conv_flag(M, k, 1 / 0)
//   perform V on O, P         return perform(V, O, P)
//   go D / goto R / quiet     go_dir(D) / goto_room(R) / quiet_goto(R)
//   redraw / view / end char  redraw_screen(EV_REDRAW) / redraw_screen(EV_REDRAW_VIEW) / print_char(11)
//   rune transfer offer       return rune_transfer_offer(O)
//   give to a character       if (aimed_at_character()) return give_to_character();
//   silent presence in R      in_room_silently(R, [] { ... })
//   O joins the party         if (join_party(O)) follows_flag = 1;  (a full party keeps O in the room)
//   music N / room's music    scene_music(N) / room_music(current_room)
//   points once               if (first_time(byte)) points(N);  (or a state byte or OF_SCRIPT, tested and set)
//   full screens              world_screens.book(...), .framed_scene(...) and the rest (never the
//                             screens directly); learn_spell is called as it is
//
// ---- state ------------------------------------------------------------------------------------------
//
// Every saved variable of the areas is declared once in
// engine/saved_state.h; an area uses those and declares no saved variable
// of its own.  What an area keeps outside the saved game is only the room
// state that the next message 22 or 25 rebuilds: a room's room_view (its
// ambience's started flag, anim slots and in-use flags) and the working
// variables of its frame callbacks.  A saved counter or index that selects
// an entry of a table goes through saved_index / saved_entry / saved_clamp
// where it is used, since a saved game can hold any value.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/objects.h"
#include "engine/overlays.h"
#include "engine/saved_state.h"
#include "engine/timed.h"
#include "screens/framed_scene.h"
#include "system/anim/anim.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"
#include "world/object_rows.h"

// ---- binding a module into the engine's tables -------------------------------------------------------

struct handler_binding {
    int16_t number;   // 1..470, the number the objects' records name
    object_handler handler;
};
struct exit_binding {
    int16_t number;   // 0..56, the number the exit rows name
    exit_function function;
};
struct event_binding {
    int16_t id;       // 1..40
    timed_handler handler;
};

struct area_module {
    const char* name;
    // The start rows of the area's objects (world/objects/<area>.h).
    std::span<const object_start> objects;
    std::span<const handler_binding> handlers;
    std::span<const exit_binding> exits;
    std::span<const name_function_row> names;
    std::span<const event_binding> events;
    // The room overlay lists, and every other object the area's tables name
    // (the data check finds each in the object table).
    std::span<const std::span<const overlay>> overlay_lists;
    std::span<const int16_t> named_objects;
};

// Adds the module's handlers, exit functions and name functions to the
// engine's tables (install_world_tables: the engine's own handlers stay)
// and its timed events to the world's event table, which it installs.  An
// entry outside its table's range is left out.  Several modules may be
// installed; a test installs only the one it tests.
void install_area(const area_module& area);
// Empties the world's timed-event table (tests).
void clear_area_events();

// ---- idioms ---------------------------------------------------------------------------------------

// Answer: prints T (with its "%s" arguments) and handles the message.
template <class... A>
int answer(text_ref text, const A&... args) {
    print_text(text, args...);
    return 1;
}
// Voice: a conversation-free voice line, queued to play after the turn's
// output; post it before the text it belongs to.
void voice(int sample);
// Points: add_score with neither flag, with a blank before the score line
// (lead), or with the end-of-output character after it (end).
void points(int n);
void points_lead(int n);
void points_end(int n);
// Parent 0: the object is out of play (its sibling link is left).
void to_nowhere(int obj);
// skip_description, then goto_room; goto_room's answer.
int quiet_goto(int room);
// Verb 34 on an object that carries a rune: the sentence line offers
// "Transfer onto" with the object as the first object; handled.
int rune_transfer_offer(int obj);
// Put (2) or Give (10) aimed at a character: the indirect object is an actor.
bool aimed_at_character();
// Give direct to indirect instead: the character's handler answers the gift.
int give_to_character();
// Music of a scene, without a trigger callback.
void scene_music(int song);
// A name function's answer: the name for MSG_NAME, null for every other
// message (the record's names and descriptions then apply).
inline text_ref name_answer(int message, text_ref name) { return message == MSG_NAME ? name : text_ref(); }

// A companion joins the party: its icon goes into the party panel and the
// companion itself out of play.  A party that holds four entries already
// takes no one: the companion then stays in play in the current room (moved
// there when it is out of play or elsewhere) and the answer is false, so the
// caller leaves the flag that says it follows clear.
bool join_party(int obj);
bool party_full();

// Silent presence in another room: for the scene, the player and
// current_room are in `room` (previous_room holds the room the player was
// in); afterwards current_room is that room again and the player is back
// in the list and slot it was in.
void enter_room_silently(int room);
void leave_room_silently();
template <class F>
void in_room_silently(int room, F scene) {
    enter_room_silently(room);
    scene();
    leave_room_silently();
}

// Death with a message: a text box of T, then the game-over menu, which is
// left only through a restart, a restore or an undo (or the end of the
// program).  A handler writes `die_with_message(T);` where the table says
// "die T"; it does not come back.
[[noreturn]] void die_with_message(text_ref text);

// ---- once_flags -----------------------------------------------------------------------------------

// Byte n (1..17) of once_flags; 0 for any other n.
int once_flag(int n);
void set_once_flag(int n);
// True the first time: the byte was clear, and is set now (the scene's
// one-time part goes with it).  False for n outside 1..17.
bool first_time(int n);

// ---- values from saved games ----------------------------------------------------------------------------
//
// A saved game can hold any value in any block, so a saved counter or index
// that selects an entry of a table is checked where it is used: below the
// table it is its first entry, above it its last.  The saved game keeps the
// value as it was.

constexpr int64_t saved_clamp(int64_t value, int64_t lowest, int64_t highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}
// An index into a table of `count` entries (count >= 1).
constexpr int saved_index(int64_t value, int count) { return int(saved_clamp(value, 0, count - 1)); }
template <class T, size_t N>
constexpr const T& saved_entry(const T (&table)[N], int64_t index) {
    return table[saved_index(index, int(N))];
}
template <class T, size_t N>
constexpr const T& saved_entry(const std::array<T, N>& table, int64_t index) {
    return table[size_t(saved_index(index, int(N)))];
}

// The chains of objects put aside (stashed_objects, stashed_worn): the
// objects of a holder's list leave play with their sibling links kept, and
// come back later one by one.
//
// Puts aside every object of holder's `slot` list: head becomes the first,
// each gets parent 0 (its link to the next stays), the list is emptied.
void stash_list(int16_t& head, int holder, int slot);
// The chain from head, in order, read before anything of it moves: it ends
// at a link that is no object out of play (number outside 1..487, a kind
// without a parent, a parent other than 0) and at an object met before, so
// a chain from a saved game can neither leave the objects put aside nor
// run for ever.
std::vector<int> stashed_chain(int head);

// ---- a room's ambience and overlays --------------------------------------------------------------------

// An animation that a room starts with its view.
struct fixed_anim {
    int32_t first;                    // first picture
    int32_t frames;
    int8_t step = 0;                  // add_anim's step: 0 cyclic, +1 back and forth
    int32_t delay = 0;                // before the first frame
    anim_callback callback = nullptr;
    int (*when)() = nullptr;          // started only while it answers 1 (null: always)
};

// One row of a room's random ambient table: a run of pictures that, when
// its trigger frame is drawn, gives way to another row with a chance of 1
// in `chance`.
struct ambient_row {
    int32_t first;
    int32_t frames;
    int16_t trigger = -1;   // -1: the row never gives way (it has no frame callback)
    int16_t chance = 1;
};

constexpr int AMBIENT_ROWS_MAX = 32;

struct ambience_table {
    std::span<const fixed_anim> fixed;
    // The random ambient table: `shown` rows at a time (K), drawn among rows
    // 0 .. drawable - 1 (0: all rows), while rows_when answers 1.
    std::span<const ambient_row> rows;
    int shown = 0;
    int drawable = 0;
    int (*rows_when)() = nullptr;
    // The room's own condition for starting at all (null: always).
    int (*when)() = nullptr;
    // The room's looping sounds, which 15 and 24 stop.
    std::span<const int16_t> looping_sounds;
};

// A room's view: its ambience (not saved: rebuilt by the next message 22)
// and its two overlay lists.
class room_view {
public:
    constexpr room_view(const ambience_table& table, std::span<const overlay> pictures, std::span<const overlay> regions)
        : ambience_(&table), pictures_(pictures), regions_(regions) {}

    // Message 22: the ambience is started once (until the next stop), then
    // update_overlays on the picture list is the answer.
    int compose();
    // Message 23: check_overlays on the region list; 0.
    int ready();
    // Messages 15 and 24: the animations stopped and cleared, the started
    // flag and every in-use flag cleared, the looping sounds stopped.
    void stop();
    // The standard answer to 15, 22, 23 and 24 (0 for any other message).
    int message(int msg);

    bool started() const { return started_; }
    // The anim slot of fixed animation i, or of table row `row`; -1 when
    // not shown.
    int fixed_slot(int i) const;
    int row_slot(int row) const;
    bool row_in_use(int row) const;
    // The random swap of a shown row (its frame callback calls it when the
    // trigger frame came and the chance fell): another row not in use takes
    // its place.  Nothing when the row is not shown.
    void swap_row(int row);
    // Shows row `row` beside the others (a scene's own rows); its slot, -1
    // when it is in use or cannot be added.
    int show_row(int row);
    // Removes an animation of this room by its slot, lowering every slot
    // number kept above it.
    void remove_slot(int slot);
    // A row's frame callback: at the trigger frame, the chance is drawn.
    void row_frame(int row, int frame);

    const ambience_table& ambience() const { return *ambience_; }

private:
    int add_row(int row);
    int draw_free_row() const;

    const ambience_table* ambience_;
    std::span<const overlay> pictures_;
    std::span<const overlay> regions_;
    bool started_ = false;
    int8_t fixed_slots_[ANIM_SLOTS] = {-1, -1, -1, -1, -1};
    int8_t shown_rows_[ANIM_SLOTS] = {-1, -1, -1, -1, -1};   // table rows shown, by order of showing
    int8_t shown_slots_[ANIM_SLOTS] = {-1, -1, -1, -1, -1};
    uint8_t in_use_[AMBIENT_ROWS_MAX] = {};
};

// The room view whose ambience runs now (the frame callbacks of its rows
// reach it through this); null when none.
extern room_view* running_view;

// ---- full screens ----------------------------------------------------------------------------------
//
// The areas open the full screens through this table, so that a test can
// give each a chosen result (the real screens run in the end-to-end runs).
// install_world puts the real screens in; an empty slot gives the result of
// a screen left at once.
struct world_screen_calls {
    int (*run_clock_puzzle)() = nullptr;                             // 1 solved, 0 not
    int (*run_pipe_puzzle)() = nullptr;                              // 1 connected, 0 not
    int (*read_book)(int book, int page) = nullptr;                  // the last page shown, -1 closed unread
    int (*run_arrows_puzzle)() = nullptr;                            // 1 solved, 0 not
    int (*run_focus_puzzle)(int start) = nullptr;                    // the rune position 0..68 of the lens
    int (*run_travel_map)(int map, int mode, int argument) = nullptr;   // the landing room in mode 1, else -1
    void (*play_departure_scene)() = nullptr;
    void (*play_endgame)() = nullptr;
    void (*play_framed_scene)(const scene_step* steps, int count, scene_frame_callback callback) = nullptr;
    void (*play_realm_travel)(int realm) = nullptr;                  // the ship's realm-travel scene

    // The calls as the areas make them: a missing screen answers as one left at once.
    int clock_puzzle() const { return run_clock_puzzle ? run_clock_puzzle() : 0; }
    int pipe_puzzle() const { return run_pipe_puzzle ? run_pipe_puzzle() : 0; }
    int book(int number, int page) const { return read_book ? read_book(number, page) : -1; }
    int arrows_puzzle() const { return run_arrows_puzzle ? run_arrows_puzzle() : 0; }
    int focus_puzzle(int start) const { return run_focus_puzzle ? run_focus_puzzle(start) : start; }
    int travel_map(int map, int mode, int argument) const {
        return run_travel_map ? run_travel_map(map, mode, argument) : -1;
    }
    void departure_scene() const {
        if (play_departure_scene) play_departure_scene();
    }
    void endgame() const {
        if (play_endgame) play_endgame();
    }
    void framed_scene(const scene_step* steps, int count, scene_frame_callback callback) const {
        if (play_framed_scene) play_framed_scene(steps, count, callback);
    }
    void realm_travel(int realm) const {
        if (play_realm_travel) play_realm_travel(realm);
    }
};
extern world_screen_calls world_screens;
// The real screens (install_world; the realm-travel scene comes with the
// ship's area).
void install_world_screens();

// ---- sounds that swell and fade -------------------------------------------------------------------

// Starts the sound looping and raises its volume 3, 5, ... 63, 25 ms a step.
void fade_in_sound(int sound);
// A playing sound's volume lowered 63, 61, ... 1, 25 ms a step, then the
// sound stopped; nothing when it is not playing.
void fade_out_sound(int sound);
