// Movement between rooms and the score.
#include "engine/movement.h"

#include "engine/command_state.h"
#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/input/events.h"
#include "system/sound/voice.h"
#include "system/text/textwin.h"

int16_t destination_room = 0;
int32_t description_mode = 1;
uint8_t skip_description = 0;
uint8_t redraw_on_enter = 0;

upper_state_links upper_links;
movement_hooks move_hooks;

namespace {

// Characters whose arrival and departure the move rules handle.
constexpr int SINGER = 326;       // song rooms: joins and leaves the party with the room
constexpr int ANIMAL_FRIEND = 370;
constexpr int WELL_ACTOR = 305;
constexpr int WELL_ACTOR_HOME = 304;
constexpr int CAPTIVE_ROOM = 368;

constexpr int NO_WAY = 0;
const char* const NO_WAY_TEXT = "You can't go that way.";

void redraw(int type) {
    if (move_hooks.redraw_screen) move_hooks.redraw_screen(type);
}
int party_has(int obj) { return move_hooks.in_party ? move_hooks.in_party(obj) : 0; }
void party_join(int obj) {
    if (move_hooks.party_add) move_hooks.party_add(obj);
}
void party_leave(int obj) {
    if (move_hooks.party_remove) move_hooks.party_remove(obj);
}

int cannot_go() {
    print_text(NO_WAY_TEXT);
    return NO_WAY;
}

// The built-in holds: rooms that keep the player in for a reason of their
// own.  Each prints its text and answers 1 (the player stays).
int held_back() {
    text_ref why;
    switch (current_room) {
    case 178:
        if (obj_in(player, 180)) why = 0xF0040013;
        break;
    case CAPTIVE_ROOM:
        if (!animal_mode && held_captive) why = 0xF0040014;
        else if (!animal_mode && event_scheduled(23)) why = 0xF0040015;
        break;
    case 482:
        if (animal_mode && obj_in(ANIMAL_FRIEND, 482)) why = 0xF0040016;
        break;
    case 401:
        if (event_scheduled(30)) why = 0xF0040017;
        break;
    case 208:
        if (event_scheduled(10)) {
            post_event(EV_VOICE, 1229);
            why = 0xF0040018;
        }
        break;
    default:
        break;
    }
    if (why.is_null()) return 0;
    print_text(why);
    return 1;
}

// The outermost object that carries the actor along: the actor itself, or
// the vehicle (of vehicles) it sits in.  The climb is bounded so that a
// containment loop from a damaged saved game cannot hang it.
int carried_mover() {
    int mover = actor;
    for (int steps = 0; steps < OBJECT_COUNT; ++steps) {
        int parent = obj_loc(mover);
        if (!parent || !obj_flag(parent, OF_VEHICLE)) break;
        mover = parent;
    }
    return mover;
}

}  // namespace

int send_room_message(int room, int message) {
    if (redraw_on_enter && (view_mode == 0 || view_mode == 1) && move_hooks.room_picture && move_hooks.view_picture &&
        move_hooks.room_picture(room) != move_hooks.view_picture())
        redraw(EV_REDRAW);
    return call_handler(room, message);
}

int goto_room(int room) {
    if (room < 1 || room > OBJECT_COUNT) return 0;
    if (held_back()) return 1;

    // Off the furniture first: a chair stays behind, a vehicle comes along.
    int seat = obj_loc(player);
    if (seat && seat != current_room && !obj_flag(seat, OF_VEHICLE)) {
        print_text(0xF0040019, obj_flag(seat, OF_SURFACE) ? "off" : "out", print_obj(PHRASE_DEFINITE, seat));
        move_obj(player, current_room, 0);
    }

    destination_room = int16_t(room);
    if (call_handler(current_room, MSG_LEAVE)) return 0;

    // The companions shown in the party panel follow their rooms.
    if (!singer_follows && obj_in(SINGER, current_room)) party_leave(SINGER);
    if (singer_follows && obj_in(SINGER, current_room) && !party_has(SINGER) && !(current_room == 290 && room == 293))
        party_join(SINGER);
    if (animal_mode) party_leave(ANIMAL_FRIEND);

    previous_room = current_room;
    current_room = int16_t(room);
    move_obj(carried_mover(), room, 0);

    update_light(0);
    if (move_hooks.room_music) move_hooks.room_music(room);
    call_handler(room, MSG_ARRIVE);

    bool first_visit = !obj_flag(room, OF_SEEN);
    // description_mode is always 1; 2 and 0 would ask for the verbose and
    // the brief descriptions.
    int message = first_visit ? MSG_DESCRIBE_FIRST : MSG_DESCRIBE;
    if (description_mode == 2) message = MSG_DESCRIBE_VERBOSE;
    else if (description_mode == 0) message = MSG_DESCRIBE_BRIEF;
    if (!skip_description) send_room_message(room, message);
    else if (redraw_on_enter) redraw(EV_REDRAW);

    if (obj_within(SINGER, room) && singer_singing && upper_links.play_song_idle) set_idle_hook(upper_links.play_song_idle);

    call_handler(room, MSG_DESCRIBED);

    if (first_visit) {
        if (int32_t points = obj_points(room)) {
            add_score(points, 1, 0);
            set_obj_points(room, 0);
        }
        set_obj_flag(room, OF_SEEN);
    }

    if (follower && !obj_in(follower, room)) {
        move_obj(follower, room, 0);
        if (!call_handler(follower, MSG_FOLLOWED) && !skip_description)
            print_text(" %s you.", print_obj(PHRASE_DEFINITE | PHRASE_CAPITAL | PHRASE_VERB, follower, "follow"));
    }

    // The well's helper will not stay near the singer's song.
    if (well_actor_follows && obj_within(SINGER, room) && singer_singing &&
        !(room == 312 && song_stage == 5) && !animal_mode) {
        print_text(0xF004001A, song_stage == 5 ? text_ref(0xF004001B) : text_ref(""),
                   room == WELL_ACTOR_HOME ? text_ref(0xF004001C) : text_ref("wanders off"));
        cancel_event(22);
        well_actor_waiting = 0;
        well_actor_follows = 0;
        party_leave(WELL_ACTOR);
        if (room != WELL_ACTOR_HOME) move_obj(WELL_ACTOR, WELL_ACTOR_HOME, 0);
    }

    if (obj_in(ANIMAL_FRIEND, room) && animal_mode && room != CAPTIVE_ROOM) {
        print_text(0xF004001D);
        party_join(ANIMAL_FRIEND);
    }
    if (obj_in(SINGER, room) && !singer_follows && !animal_mode && room != 312) {
        print_text(0xF004001E);
        party_join(SINGER);
    }

    skip_description = 0;
    return 1;
}

int go_dir(int direction) {
    int count = 0;
    const exit_entry* exits = room_exits(current_room, &count);
    for (int i = 0; i < count; ++i) {
        const exit_entry& e = exits[i];
        if (e.direction != direction) continue;
        // The first exit in the direction decides; later rows are never looked at.
        current_direction = uint8_t(direction);
        switch (e.type) {
        case EXIT_ROOM:
            goto_room(e.value);
            return 1;
        case EXIT_MESSAGE:
            print_text("%s", blocked_exit_text(e.value));
            return 1;
        case EXIT_HANDLER: {
            int r = call_exit_function(e.value, EXIT_GO);
            if (r == 0 || r == current_room) return 1;
            if (r >= 1 && r <= OBJECT_COUNT) {
                goto_room(r);
                return 1;
            }
            return cannot_go();
        }
        default:
            return cannot_go();
        }
    }
    return cannot_go();
}

void add_score(int points, int blank_first, int end_turn) {
    if (points == 0) return;
    score += points;
    print_text(0xF004001F, blank_first ? " " : "", points, points > 1 ? "s" : "", end_turn ? END_OF_TURN : ' ');
}

int take_obj(int obj) {
    if (obj_fits(obj, actor, 0) == 2) return 0;
    // Size and capacity are not tested: scripts hand things over as the
    // story needs.  A room or fixed object cannot be carried at all.
    if (!move_obj(obj, actor, 0)) return 0;
    if (int32_t points = obj_points(obj)) {
        add_score(points, 1, 0);
        set_obj_points(obj, 0);
    }
    set_obj_flag(obj, OF_SEEN);
    clear_obj_flag(obj, OF_ATTACHED);
    set_obj_flag(obj, OF_PORTABLE);
    set_obj_flag(obj, OF_MENTIONED);
    return 1;
}

void install_movement_handlers() {
    move_hooks.redraw_screen = redraw_screen;
    move_hooks.room_picture = room_picture;
    move_hooks.view_picture = [] { return int(view_picture); };
    move_hooks.in_party = in_party;
    move_hooks.party_add = party_add;
    move_hooks.party_remove = party_remove;
}
