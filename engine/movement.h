// Movement between rooms and the score.
//
// go_dir follows the current room's exits in one direction; goto_room makes
// the move itself with all its consequences: the old room may refuse, the
// player gets off furniture that is no vehicle, a vehicle goes along, light
// and music follow the new room, the room describes itself, a first visit
// earns the room's points and a follower comes along.  A few rules of
// particular rooms and characters are built into goto_room as data.
// add_score raises the score and prints the score line; take_obj gives an
// object to the actor silently (scripts use it).
#pragma once

#include <cstdint>

#include "engine/saved_state.h"

// Movement state.  actor lives in engine/objects.h; current_room,
// previous_room (the room left by the last completed move), follower (moved
// along with the player; 0 none) and score (the game's maximum is 1500) are
// saved blocks (engine/saved_state.h).
extern int16_t destination_room;   // the room being entered (read during MSG_LEAVE)
extern int32_t description_mode;   // always 1
extern uint8_t skip_description;   // the next move does not describe the room
extern uint8_t redraw_on_enter;    // redraw the view before room messages when the picture changes

constexpr int SCORE_MAX = 1500;

// The game world's code that the move rules call: the engine reaches the
// world only through tables, so the world fills this at start-up; a null
// function is not called.  (The world's saved flags that the rules read,
// such as held_captive or singer_follows, are saved blocks.)
struct upper_state_links {
    void (*play_song_idle)() = nullptr;      // song rooms: the idle hook while the singer sings
};
extern upper_state_links upper_links;

// 0 when room is outside 1..487 or the old room refused in MSG_LEAVE, else
// 1: moved, or held back by one of the built-in room rules (which print
// their own text).
int goto_room(int room);
// 1 when an exit in that direction was found and handled (moved, printed
// its message, or its exit function dealt with it), else 0 after "You can't
// go that way.".
int go_dir(int direction);
// The room handler's answer; first redraws the screen when the room's
// picture differs from the view's and redraw_on_enter is set.
int send_room_message(int room, int message);
// Adds points (negative lowers) and prints the score line; 0 points do
// nothing.  blank_first puts a blank before it; end_turn ends it with the
// end-of-turn character instead of a blank.
void add_score(int points, int blank_first, int end_turn);
// 1 when obj was moved to the actor's hands, 0 when it encloses the actor.
int take_obj(int obj);

// The calls the move makes into the main screen and the room music, through
// this table so that a test can watch them.  install_movement_handlers puts
// the main screen's in at start-up; the room music's is filled by its unit.
// Each is skipped while null.
struct movement_hooks {
    void (*redraw_screen)(int type) = nullptr;   // 32: compass, verb column, panels and view
    int (*room_picture)(int room) = nullptr;     // the picture the room shows
    int (*view_picture)() = nullptr;             // the picture in the view now
    void (*room_music)(int room) = nullptr;      // start the music of the room entered
    int (*in_party)(int obj) = nullptr;          // the party panel
    void (*party_add)(int obj) = nullptr;
    void (*party_remove)(int obj) = nullptr;
};
extern movement_hooks move_hooks;

// Fills move_hooks with the main screen's calls (start-up).
void install_movement_handlers();
