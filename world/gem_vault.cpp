// The gem vault: the rooms above and below the broken pipe's landing (66,
// 71, 77 and 87), the strongbox and its lock, the box with the device, the
// two characters of room 71 and the sleeper of room 87; the timed chain that
// drives the player from room 66 into the vault after the vault scene, and
// the device scene that takes the ship and shows the city.
#include "world/gem_vault.h"

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/conversation.h"
#include "engine/dialogs.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/base/random.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"
#include "world/objects/gem_vault.h"

namespace {

// Verbs.
constexpr int TAKE = 1, PUT = 2, LOOK_AT = 3, OPEN = 4, CLOSE = 5, TALK_TO = 6, CLIMB = 8, GIVE = 10, WEAR = 18,
              SIT_ON = 21, IDENTIFY = 31, HEAT = 32, COLD = 33, SWAP = 37, ACTIVATE = 49, WAKE = 50, BREAK_WITH = 52,
              UNLOCK_WITH = 59, THROW_AT = 68, DRINK = 74, STRIP = 82;

// Rooms.
constexpr int LANDING = 66, HALL = 71, VAULT = 77, LOFT = 87, GUARD_ROOM = 35, BACK_ALLEY = 152, CELL_LANDING = 93,
              CLEARING = 440, FROZEN_TREE = 461;
// Objects of this area.
constexpr int BOOTH = 69, TABLE = 70, GUARDS = 72, CLERK = 73, RING = 74, STRONGBOX = 80, LOCK = 81,
              BOX = 82, DEVICE = 83, GEMS = 85, PIPE_SECTION = 86, HEAP = 88, FLASK = 89, SLEEPER = 90;
// Objects of other areas that the rows name.
constexpr int PIPE_BOTTOM = 13, PIPE_LOW = 28, PIPE_MID = 34, PIPE_TOP = 55, GUARD_PANEL = 38, FLASK_OIL = 23,
              VAULT_SASH = 56, VAULT_SHROUD = 57, HAMMER = 185, CELL_BLOCK_TOOL = 104, BUYER = 173,
              BUYER_SEAT = 172, BUYER_COIN = 176, FLASK_RACK = 112, SHARD = 354, GEM = 453, TREE_ROOT = 464;
// clearing_scene swaps these when both stones are in the device: 446 and 439 go to nowhere, and
// 444, 443 and 442 are moved into room 440. named_objects at the end lists the same numbers by
// hand, so a change here has to be made there too.
constexpr int CLEARING_STONE = 446, CLEARING_OLD = 439, CLEARING_NEW[] = {444, 443, 442};
// Putting the device at one of these four is turned by object83 into throwing it at the tree root
// (464). The last entry is that root itself, and 461 is also the room where the thrown device
// comes to lie.
constexpr int TREE_PLACES[] = {460, 461, 462, 464};

// Timed events: the guard's (pipe works) and this area's chain.
constexpr int GUARD_EVENT = 1, EVENT_FLIGHT = 3, EVENT_HALL = 4, EVENT_VAULT_LIMIT = 38, EVENT_CLEARING = 39,
              EVENT_CLEARING_OLD = 40;
constexpr int THROW_ONCE = 14;   // once_flags byte of the device's throw at the tree

constexpr int CLERK_PORTRAIT = 0x5100, DEVICE_PORTRAIT = 0x516A, BUYER_PORTRAIT = 0x52AF, BUYER_LAST_PORTRAIT = 0x5300;
constexpr int LOFT_SNORE = 2558, HALL_CLANG = 2520, SCENE_HUM = 2555, SCENE_ZAP = 2556;
constexpr int DEVICE_SONG = 29;

// Possession is read from the object tree each time, so take_obj, move_obj and to_nowhere are all
// it takes to change the answer; no separate flag has to be kept in step.
bool held(int obj) { return obj_in(obj, player); }
bool is_open(int obj) { return obj_flag(obj, OF_OPEN) != 0; }
// C++ leaves open in which order the arguments of a call are evaluated. Handlers that need two or
// three phrases therefore store them in locals first, so that print_obj is called in a fixed
// order.
const char* ph(unsigned mode, int obj, const char* verb = nullptr) { return print_obj(mode, obj, verb); }
void end_char() { print_char(11); }

// ---- overlay predicates -----------------------------------------------------------------------

int vault_idle() { return !gv_vault_scene_done; }
// vault_idle and vault_done are exact opposites, so a pair of rows that uses one of each shows
// exactly one of its two forms. The flag behind them is only read in this area.
int vault_done() { return gv_vault_scene_done != 0; }
// This predicate, guard_idle_idle and done_not_used exclude one another: the first two need the
// vault scene still to come and differ by the guard's event, the third needs the scene done. So at
// most one row of landing_pictures applies, and none once the scene is done and the ship captured.
int guard_queued_idle(int) { return event_scheduled(GUARD_EVENT) && vault_idle(); }
int guard_idle_idle(int) { return !event_scheduled(GUARD_EVENT) && vault_idle(); }
int done_not_used(int) { return vault_done() && !captured_ship; }
int city_hidden(int) { return !ship_in_pellomir; }
int city_shown(int) { return ship_in_pellomir != 0; }
int box_open(int) { return is_open(BOX); }
int box_closed(int) { return !is_open(BOX); }
int strongbox_open(int) { return is_open(STRONGBOX); }
int strongbox_closed(int) { return !is_open(STRONGBOX); }
// OF_SCRIPT on the lock means broken. object81 sets it when the hammer is used and nothing in this
// area clears it, so the change lasts.
int lock_whole(int) { return !obj_flag(LOCK, OF_SCRIPT); }
int idle_pred(int) { return vault_idle(); }
int done_pred(int) { return vault_done(); }

// Room 66: one picture list and two region lists, chosen by the city.
constexpr overlay landing_pictures[] = {{0, 0, 0x301, 0, guard_queued_idle},
                                        {0, 0, 0x302, 0, guard_idle_idle},
                                        {0, 0, 0x303, 0, done_not_used}};
constexpr overlay landing_city_regions[] = {{0, 0, 0}};
// These rows follow the same predicates as landing_pictures: object 37 has region 5 with picture
// 0x302 and region 6 with picture 0x301, and the table and the booth get their regions only while
// picture 0x303 shows. If one list changes its condition, the other has to follow, or clicks and
// picture disagree.
constexpr overlay landing_regions[] = {{39, GUARD_ROOM, 0},
                                       {37, 0, 5, 0, guard_idle_idle},
                                       {37, 0, 6, 0, guard_queued_idle},
                                       {TABLE, 0, 0, 0, done_not_used},
                                       {BOOTH, 0, 0, 0, done_not_used}};

// Room 71: the guards' table animation and their character animation.
constexpr overlay hall_pictures[] = {{0, 0, 0x30C, 0, city_hidden}};
// The two groups of rows are opposites: 10 to 14 apply until the ship is in Pellomir, 5 to 8 from
// then on. device_scene sets that flag and also takes the guards and the clerk out of the world.
constexpr overlay hall_regions[] = {{GUARDS, HALL, 10, 0, city_hidden}, {GUARDS, HALL, 11, 0, city_hidden},
                                    {CLERK, HALL, 12, 0, city_hidden},  {0, 0, 13, 0, city_hidden},
                                    {0, 0, 14, 0, city_hidden},         {0, 0, 5, 0, city_shown},
                                    {0, 0, 6, 0, city_shown},           {0, 0, 7, 0, city_shown},
                                    {0, 0, 8, 0, city_shown}};
// The animation's condition asks where the guards are, not which flags are set. It turns false
// when device_scene sends them to nowhere.
int guards_here() { return obj_in(GUARDS, HALL); }
constexpr fixed_anim hall_anims[] = {{0x33D6, 10}};
constexpr ambience_table hall_ambience = {hall_anims, {}, 0, 0, nullptr, guards_here, {}};
// Unlike the tables it is built from, this object changes as the game runs: it remembers whether
// the view has started. room71 relies on that to begin the guards' moves just once for each visit.
room_view hall_view(hall_ambience, hall_pictures, hall_regions);

// Room 77.
constexpr overlay vault_pictures[] = {{LOCK, VAULT, 0x30F, OF_SCRIPT},
                                      {STRONGBOX, VAULT, 0x30E, OF_OPEN},
                                      {BOX, VAULT, 0x310, OF_OPEN},
                                      {DEVICE, VAULT, 0x311, 0, box_open},
                                      {GEMS, STRONGBOX, 0x312, 0, strongbox_open}};
// Things with two states have two rows each, one tied to the flag and one to a predicate for the
// opposite state, so exactly one fits. The device, the gems and the pipe section have a single
// row, which applies only while the box or the strongbox around them is open.
constexpr overlay vault_regions[] = {{STRONGBOX, VAULT, 8, OF_OPEN},       {STRONGBOX, VAULT, 7, 0, strongbox_closed},
                                     {LOCK, VAULT, 9, 0, lock_whole},      {LOCK, VAULT, 10, OF_SCRIPT},
                                     {BOX, VAULT, 5, OF_OPEN},             {BOX, VAULT, 6, 0, box_closed},
                                     {DEVICE, VAULT, 11, 0, box_open},     {GEMS, STRONGBOX, 13, 0, strongbox_open},
                                     {PIPE_SECTION, STRONGBOX, 14, 0, strongbox_open}};

// Room 87.
constexpr overlay loft_pictures[] = {{HEAP, LOFT, 0x309, 0, done_pred},   {HEAP, LOFT, 0x30A, 0, idle_pred},
                                     {FLASK, LOFT, 0x308, 0, idle_pred},  {SLEEPER, LOFT, 0x306, 0, done_pred},
                                     {SLEEPER, LOFT, 0x307, 0, idle_pred}};
// The heap's two regions go with its two pictures: region 7 with 0x30A before the vault scene,
// region 8 with 0x309 after it. The flask and the sleeper have one row each that does not depend
// on the scene.
constexpr overlay loft_regions[] = {{HEAP, LOFT, 8, 0, done_pred}, {HEAP, LOFT, 7, 0, idle_pred}, {FLASK, LOFT, 0},
                                    {SLEEPER, LOFT, 0}};

// The rooms without animations answer 22 and 23 with their lists alone.
template <size_t N>
int show_overlays(const overlay (&list)[N]) {
    // N is taken from the array's type, so the count passed on cannot drift from the list when
    // rows are added or removed.
    return update_overlays(list, int(N));
}
template <size_t N>
int check_regions(const overlay (&list)[N]) {
    check_overlays(list, int(N));
    return 0;
}

// ---- room 71's character animation ------------------------------------------------------------
//
// The guards' long move (0x3367) and their short one (0x32EE) take turns in
// one anim slot; after the short one a coin decides whether the long one
// comes back or the short one plays again.

constexpr int LONG_MOVE = 0x3367, LONG_FRAMES = 18, SHORT_MOVE = 0x32EE, SHORT_FRAMES = 6;
// Slot of the move now playing, or a negative number for none. The frame callbacks replace the
// move through this variable, so it must not outlive the visit to the room.
int hall_move_slot = -1;

void long_move_frame(int frame);
void short_move_frame(int frame);

void start_move(int first, int frames, int delay, anim_callback callback) {
    // add_anim may return a negative number, and then no callback is set. The chain rests from
    // then on, because only a running move's callback starts the next one.
    hall_move_slot = add_anim(first, frames, 0, delay);
    if (hall_move_slot >= 0) set_anim_callback(hall_move_slot, callback);
}
void replace_move(int first, int frames, int delay, anim_callback callback) {
    // The old move is removed before the new one is added, so the two never play together. This
    // runs from inside the old move's own callback, which for that reason does nothing more after
    // the call.
    if (hall_move_slot >= 0) remove_anim(hall_move_slot);
    start_move(first, frames, delay, callback);
}
void long_move_frame(int frame) {
    if (frame == 2) play_sound(HALL_CLANG, 1, nullptr);
    // Frames count from 0, so 17 is the last of the 18. Changing LONG_FRAMES means changing this
    // number as well, or the switch to the short move comes early or not at all.
    if (frame == 17) replace_move(SHORT_MOVE, SHORT_FRAMES, 500, short_move_frame);
}
void short_move_frame(int frame) {
    // Frame 5 is the last of the 6. When the coin says no, nothing is done and the short move
    // stays in its slot until frame 5 comes round for another toss. With an even coin that makes
    // two short moves, on average, for each long one.
    if (frame == 5 && rt_rand() % 2 == 0) replace_move(LONG_MOVE, LONG_FRAMES, 1500, long_move_frame);
}

// ---- rooms --------------------------------------------------------------------------------------

bool describes(int message) { return message >= MSG_LOOK && message <= MSG_DESCRIBE_VERBOSE; }

int room66(int message) {
    // Every message in the range from MSG_LOOK to MSG_DESCRIBE_VERBOSE gets the same answer here,
    // so this test comes before the switch.
    if (describes(message)) {
        if (ship_in_pellomir) print_text(0xF00D0001, "a small city");
        else print_text(0xF00D0002);
        return 0;
    }
    switch (message) {
    case MSG_DESCRIBED:
        // Printed only on coming from the back alley while sw_south_open is not set; arriving from
        // the guard's room, the loft or the hall does not add it.
        if (previous_room == BACK_ALLEY && !sw_south_open) print_text(0xF00D0000);
        // The panel's verbs are changed on each MSG_DESCRIBED, with no flag to limit it to the
        // first visit. From then on a plain click on the panel looks at it.
        obj_remove_verb(GUARD_PANEL, 11);
        set_obj_default_verb(GUARD_PANEL, LOOK_AT);
        return 0;
    case MSG_COMPOSE_VIEW: return show_overlays(landing_pictures);
    // The pictures need no such choice, since their own predicates switch them off; the regions
    // do, because the rows for 39, the way to the guard's room, carry no predicate and would
    // otherwise stay active beside the city.
    case MSG_VIEW_READY: return ship_in_pellomir ? check_regions(landing_city_regions) : check_regions(landing_regions);
    default: return 0;
    }
}

int room71(int message) {
    if (describes(message)) {
        print_text(ship_in_pellomir ? 0xF00D001B : 0xF00D001A);
        return 0;
    }
    switch (message) {
    case MSG_DESCRIBED:
        // OF_SCRIPT on the room's own record marks the first visit. It is set before the text is
        // shown, so the scene plays once in a game and not once per visit.
        if (!obj_flag(HALL, OF_SCRIPT)) {
            set_obj_flag(HALL, OF_SCRIPT);
            end_char();
            wait_key_animated(0);
            text_box(0xF00D0018);
        }
        return 0;
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE:
        hall_view.stop();
        // The slot number means nothing once the view has stopped. Kept, it could make a later
        // replace_move remove an animation that is not the guards'.
        hall_move_slot = -1;
        // EVENT_HALL is pending between ship_flies and guards_return. In that time leaving up or
        // east is fatal and the way west into the vault is the escape. MSG_STOP_AMBIENCE shares
        // the clean-up above but not the death, since the player is not leaving then.
        if (message == MSG_LEAVE && (current_direction == DIR_UP || current_direction == DIR_E) &&
            event_scheduled(EVENT_HALL)) {
            end_char();
            voice(1383);
            die_with_message(0xF00D0019);
        }
        return 0;
    case MSG_COMPOSE_VIEW: {
        const bool was = hall_view.started();
        const int changed = hall_view.compose();
        // The view can be composed many times during a visit. Comparing started() before and after
        // the call catches the one time it goes from stopped to started; without that, each redraw
        // would add another guards' move.
        if (!was && hall_view.started()) start_move(LONG_MOVE, LONG_FRAMES, 2500, long_move_frame);
        return changed;
    }
    default: return hall_view.message(message);
    }
}

int room77(int message) {
    if (describes(message)) {
        // The extra text goes with the time limit: guards_return schedules it and device_scene
        // cancels it, so the passage appears only while the player is in danger of being found.
        print_text(0xF00D0030, event_scheduled(EVENT_VAULT_LIMIT) ? text_ref(0xF00D0031) : text_ref(""));
        return 0;
    }
    switch (message) {
    case MSG_COMPOSE_VIEW: return show_overlays(vault_pictures);
    case MSG_VIEW_READY: return check_regions(vault_regions);
    default: return 0;
    }
}

int room87(int message) {
    // This test has to come before describes(), whose range begins with MSG_LOOK and would
    // otherwise give a look the longer entry text.
    if (message == MSG_LOOK) {
        print_text(0xF00D0095);
        return 0;
    }
    if (describes(message)) {
        print_text(0xF00D0093, captured_ship ? text_ref(0xF00D0094) : text_ref(""));
        return 0;
    }
    switch (message) {
    case MSG_ARRIVE:
    case MSG_RESUME:
        // Arriving and resuming both lead here, and the snore may still be playing, so it is
        // started only when it is not. Leaving the room or stopping its ambience ends it.
        if (!sound_playing(LOFT_SNORE)) play_sound(LOFT_SNORE, 0, nullptr);
        return 0;
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE: stop_sound(LOFT_SNORE); return 0;
    case MSG_COMPOSE_VIEW: return show_overlays(loft_pictures);
    case MSG_VIEW_READY: return check_regions(loft_regions);
    default: return 0;
    }
}

// ---- objects ------------------------------------------------------------------------------------

int object67(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D0003);
    case LOOK_AT: return answer(0xF00D0004);
    // The direction has to match the landing's exits: south leads somewhere only while the city is
    // hidden, north only once it shows. The comma drops go_dir's result, so the command counts as
    // answered even if the exit refuses.
    case CLIMB: return go_dir(ship_in_pellomir ? DIR_N : DIR_S), 1;
    default: return 0;
    }
}

int ladder_climb() {
    // One ladder object serves several rooms, so the way it leads depends on where the player
    // stands: down from 198, north from 479, up from anywhere else. A new room whose ladder does
    // not lead up needs its own case.
    switch (current_room) {
    case 198: go_dir(DIR_DOWN); break;
    case 479: go_dir(DIR_N); break;
    default: go_dir(DIR_UP); break;
    }
    return 1;
}

int object68(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        const char* a = ph(2, direct_object);
        const char* b = ph(6, direct_object);
        return answer(0xF00D0005, a, b);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    // Taking the ladder is read as climbing it: the text is printed first and then the player
    // moves, just as for CLIMB.
    case TAKE: print_text(0xF00D0006); return ladder_climb();
    case CLIMB: return ladder_climb();
    case LOOK_AT:
        switch (current_room) {
        case HALL: return answer(0xF00D0007);
        case LANDING: return answer(0xF00D0008);
        case 191: return answer(0xF00D0009);
        case 198: return answer(0xF00D000A);
        case 479: return answer(0xF00D000B);
        case 319: return answer(0xF00D000C);
        default: return answer(0xF00D000D);
        }
    default: return 0;
    }
}

// The table (70) and the booth (69) answer alike, each with its own texts.
struct scenery_texts {
    uint32_t refuse, look, heat, cold, swap;
};
// Both objects share this set of verbs, and only the texts differ. The refusal serves five
// commands: putting or giving something to the object, and taking, opening or closing it. Other
// verbs return 0 and are left unanswered here.
int scenery(int message, const scenery_texts& t) {
    if (message == MSG_IOBJ) return current_verb == PUT || current_verb == GIVE ? answer(t.refuse) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
    case OPEN:
    case CLOSE: return answer(t.refuse);
    case LOOK_AT: return answer(t.look);
    case HEAT: return answer(t.heat);
    case COLD: return answer(t.cold);
    case SWAP: return answer(t.swap);
    default: return 0;
    }
}
// The texts are matched by position: refuse, look, heat, cold, swap. The look text has the highest
// number of the five but stands second, so the list must not be sorted.
int object70(int message) { return scenery(message, {0xF00D000E, 0xF00D0012, 0xF00D000F, 0xF00D0010, 0xF00D0011}); }
int object69(int message) { return scenery(message, {0xF00D0013, 0xF00D0017, 0xF00D0014, 0xF00D0015, 0xF00D0016}); }

int object72(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != GIVE) return 0;
        const char* a = ph(2, direct_object);
        const char* b = ph(6, direct_object);
        return answer(0xF00D001C, a, b);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D001E);
    case LOOK_AT: return answer(0xF00D0021);
    case TALK_TO: return answer(0xF00D0020);
    case HEAT:
    case COLD: return answer(0xF00D001F);
    // The code counts on die_with_message not returning: there is no return after it here, and
    // landing_up ends with it although a room number is due.
    case SWAP: die_with_message(0xF00D001D);
    default: return 0;
    }
}

int clerk_talk() {
    // While the guards are out of the hall this one conversation replaces all the others, so
    // neither the first-meeting flag nor the deal can change during the escape.
    if (event_scheduled(EVENT_HALL)) {
        run_conversation(148, CLERK_PORTRAIT);
        return 1;
    }
    if (!gv_asked_73 && !held(RING)) {
        // The first talk runs 128 and sets the flag, and later ones run 129. That lasts until
        // gv_asked_73 is set or the player holds the ring, when 130 takes over.
        run_conversation(obj_flag(CLERK, OF_SCRIPT) ? 129 : 128, CLERK_PORTRAIT);
        set_obj_flag(CLERK, OF_SCRIPT);
    } else {
        // The conversation flag must be set before the script starts, so that the script can
        // already take the ring into account.
        if (held(RING)) set_conv_flag(0x8019, 5, 1);
        run_conversation(130, CLERK_PORTRAIT);
    }
    // The deal struck: the ring changes hands and the way to the cell
    // block shows on the map.
    if (gv_deal_made && !held(RING) && !given_ring) {
        // The landing is marked as known before the travel map is shown, so that the map can
        // already include it.
        set_obj_flag(CELL_LANDING, OF_LANDING_KNOWN);
        take_obj(RING);
        world_screens.travel_map(1, 2, 1);
    }
    return 1;
}

int object73(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != GIVE) return 0;
        if (direct_object == RING) {
            voice(1237);
            return answer(0xF00D0022);
        }
        voice(1238);
        return answer(0xF00D0023);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D0027);
    case LOOK_AT: return answer(0xF00D0026);
    case HEAT:
    case COLD: return answer(0xF00D0025);
    // No break is needed before TALK_TO because the death does not return. If it ever did, a swap
    // would run on into the clerk's conversation.
    case SWAP: voice(1239); die_with_message(0xF00D0024);
    case TALK_TO: return clerk_talk();
    default: return 0;
    }
}

int object74(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case PUT:
        // Putting the ring on a person is performed again as giving it, so both wordings end at
        // the receiver's GIVE answer. For anything that is not an actor the command is left alone.
        if (obj_kind(indirect_object) == OBJ_ACTOR) return perform(GIVE, RING, indirect_object);
        return 0;
    case LOOK_AT: return answer(0xF00D0029);
    case WEAR: return answer(0xF00D0028);
    default: return 0;
    }
}

int object75(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        if (captured_ship) {
            const char* a = ph(2, direct_object);
            const char* b = ph(2, direct_object);
            return answer(0xF00D002B, a, b);
        }
        return answer(0xF00D002A, ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
    case SIT_ON: return answer(0xF00D002C);
    case LOOK_AT: return answer(0xF00D002D);
    default: return 0;
    }
}

int object76(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D002E);
    case LOOK_AT: return answer(0xF00D002F);
    default: return 0;
    }
}

int object78(int message) {
    if (message == MSG_IOBJ) return current_verb == PUT ? answer(0xF00D0032, ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(0xF00D0035);
    case OPEN: return answer(0xF00D0033);
    case CLOSE: return answer(0xF00D0034);
    default: return 0;
    }
}

int object79(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        const char* a = ph(2, direct_object);
        const char* b = ph(2, direct_object);
        const char* c = ph(6, direct_object);
        return answer(0xF00D0036, a, b, c);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
    case OPEN: return answer(0xF00D0039);
    case CLOSE: return answer(0xF00D0038);
    case COLD: return answer(0xF00D0037);
    case LOOK_AT:
        return answer(0xF00D003A, is_open(BOX) && !held(DEVICE) ? text_ref(0xF00D003B) : text_ref(0xF00D003C));
    default: return 0;
    }
}

// Opening the strongbox names what lies in it.
int open_strongbox() {
    print_text(0xF00D0044);
    // Slot 1 is where back_into_strongbox puts the gems and the section, so this asks whether
    // anything lies inside. The sentence is then built in pieces: with both present it reads "to
    // reveal a sack of gems and", then the section's text; with one, the "and" drops out; with
    // none, only the full stop follows.
    if (obj_child(STRONGBOX, 1)) {
        print_text(" to reveal ");
        const bool gems = obj_in(GEMS, STRONGBOX), section = obj_in(PIPE_SECTION, STRONGBOX);
        if (gems) print_text("a sack of gems");
        if (gems && section) print_text(" and ");
        if (section) print_text(0xF00D0045);
    }
    print_text(".");
    set_obj_flag(STRONGBOX, OF_OPEN);
    // The flag and the default verb change together, here and in CLOSE below. If only one changed,
    // a plain click would offer to open a strongbox that is already open.
    set_obj_default_verb(STRONGBOX, CLOSE);
    return 1;
}

int object80(int message) {
    const bool broken = obj_flag(LOCK, OF_SCRIPT);
    if (message == MSG_IOBJ) {
        // Returning 0 for the gems and the pipe section leaves the command to their own handlers,
        // which put them back through back_into_strongbox. Anything else is refused here, with a
        // text for the open or the closed strongbox.
        if (current_verb != PUT || direct_object == GEMS || direct_object == PIPE_SECTION) return 0;
        if (is_open(STRONGBOX)) {
            const char* a = ph(2, direct_object);
            const char* b = ph(6, direct_object);
            return answer(0xF00D003E, a, b);
        }
        return answer(0xF00D003D, ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D0041);
    case HEAT: return answer(0xF00D003F);
    case COLD: return answer(0xF00D0040);
    case LOOK_AT:
        if (!broken) return answer(0xF00D0049);
        if (is_open(STRONGBOX)) {
            print_text(0xF00D004A);
            if (!describe_contents(STRONGBOX)) print_text("It is empty.");
            return 1;
        }
        return answer(0xF00D004B);
    case OPEN:
        // The lock is asked before the lid: a whole lock refuses at once, and only a broken one
        // lets open_strongbox run. LOOK_AT tests in the same order.
        if (!broken) return answer(0xF00D0042);
        if (is_open(STRONGBOX)) return answer(0xF00D0043);
        return open_strongbox();
    case CLOSE:
        if (is_open(STRONGBOX)) {
            print_text(0xF00D0047);
            clear_obj_flag(STRONGBOX, OF_OPEN);
            set_obj_default_verb(STRONGBOX, OPEN);
            return 1;
        }
        return answer(0xF00D0046);
    case BREAK_WITH:
        // Breaking the strongbox means breaking its lock. The command is performed again on the
        // lock, so the tool check, the points and the flag stay in one place, object81.
        if (!broken) return perform(BREAK_WITH, LOCK, indirect_object);
        return answer(0xF00D0048);
    default: return 0;
    }
}

int object81(int message) {
    if (message != MSG_DOBJ) return 0;
    const bool broken = obj_flag(LOCK, OF_SCRIPT);
    switch (current_verb) {
    case TAKE: return answer(broken ? 0xF00D0051 : 0xF00D0050);
    case LOOK_AT: return answer(broken ? 0xF00D0057 : 0xF00D0056);
    case HEAT: return broken ? 0 : answer(0xF00D004D);
    case COLD: return broken ? 0 : answer(0xF00D004C);
    case BREAK_WITH:
        if (indirect_object == HAMMER) {
            // This early answer also guards the points: after the first blow the flag is set, so a
            // second one ends here and cannot score again.
            if (broken) return answer(0xF00D0052);
            print_text(0xF00D0053);
            points_lead(10);
            // This one flag does several things: it changes the lock's picture and region in the
            // vault view, lets the strongbox be opened, and switches the answers of both handlers.
            set_obj_flag(LOCK, OF_SCRIPT);
            return 1;
        }
        if (indirect_object == PIPE_BOTTOM) return answer(0xF00D0054);
        if (indirect_object == CELL_BLOCK_TOOL) return answer(0xF00D0055);
        return 0;
    case UNLOCK_WITH:
        if (broken) return answer(0xF00D004E);
        // Unlocking with the hammer becomes breaking with it, which leads to the case above. Other
        // tools get a text that names them.
        if (indirect_object == HAMMER) return perform(BREAK_WITH, LOCK, HAMMER);
        return answer(0xF00D004F, ph(82, indirect_object, "do"));
    default: return 0;
    }
}

int object82(int message) {
    const bool open = is_open(BOX);
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        return open ? answer(0xF00D0058) : answer(0xF00D0059, ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(open ? 0xF00D005A : 0xF00D005B);
    case LOOK_AT: return answer(open ? 0xF00D0061 : 0xF00D0060);
    case CLOSE: return answer(open ? 0xF00D005E : 0xF00D005F);
    case OPEN:
        if (open) return answer(0xF00D005C);
        print_text(0xF00D005D);
        set_obj_flag(BOX, OF_OPEN);
        // The device comes into the room only now, where the vault's overlay rows look for it.
        // CLOSE never clears the flag, so this runs once; a second run would fetch the device back
        // from wherever the player had taken it.
        move_obj(DEVICE, current_room, 0);
        return 1;
    default: return 0;
    }
}

// ---- the device ---------------------------------------------------------------------------------

bool device_holds(int obj) { return obj_in(obj, DEVICE) != 0; }

// The scene's sounds: a hum that fades from frame 140, zaps at chosen frames.
int zap_volume(int v) { return 127 - 13 * (v - 140) / 4; }
constexpr int16_t scene_zaps[] = {2550, 2551, 2552, 2553, 2554};
constexpr int16_t scene_last_zap[] = {SCENE_ZAP};
void device_scene_frame(int v) {
    switch (v) {
    case 1:
        preload_sounds(scene_zaps, 5);
        play_sound(SCENE_HUM, 0, nullptr);
        break;
    case 14: case 22: case 33: case 39: case 43: case 48: case 58: case 72: case 81: case 87: case 91:
        play_sound(scene_zaps[rt_rand() % 5], 1, nullptr);
        // The remainder by 5 gives 0 to 4, one index for each entry of scene_zaps. The 5 here and
        // in the preload has to follow the array's size.
        break;
    // Frame 92 lies between the last random zap, at 91, and the first of the final kind, at 97, so
    // the sound is loaded before it is needed.
    case 92: preload_sounds(scene_last_zap, 1); break;
    case 97: case 114: case 128: case 148: case 158: case 166: case 175:
        play_sound(SCENE_ZAP, 1, nullptr);
        // The late zaps fade along with the hum. Those at 97, 114 and 128 keep their own volume;
        // the one at 148 gets 127 - 13 * 8 / 4 = 101, and the one at 175 gets 127 - 113 = 14.
        if (v >= 140) set_sound_volume(SCENE_ZAP, zap_volume(v));
        break;
    default: break;
    }
    // The fade starts at 127 on frame 140 and loses 13 every four frames: 114 at 144, and 1 at
    // 179, the frame number in the scene's steps. A longer scene would push the volume below zero,
    // so the formula and the step length belong together.
    if (v >= 140) set_sound_volume(SCENE_HUM, zap_volume(v));
}

// Both steps use the same film and differ only in their text. Their number is passed by hand in
// device_scene, so a third step needs that 2 changed too.
constexpr scene_step device_scene_steps[] = {{"ZINGER.FLI", 179, 0xF00D0062}, {"ZINGER.FLI", 179, 0xF00D0063}};

void device_scene() {
    scene_redraw = 0;
    world_screens.framed_scene(device_scene_steps, 2, device_scene_frame);
    stop_sound(-1);
    scene_music(DEVICE_SONG);
    conv_redraw = 0;
    run_conversation(1115, DEVICE_PORTRAIT);

    // The ship is taken: the travel map shows its flight from the landing,
    // with the player counted there for the map; then back into the vault.
    const int16_t room = current_room;
    // The player's parent and slot are kept as well as the room, because the parent need not be
    // the room itself. Restoring all three puts the player back exactly, whatever he was in or on.
    const int parent = obj_loc(player), slot = obj_slot(player);
    current_room = LANDING;
    move_obj(player, LANDING, 0);
    // Setting this before the map also ends the vault's danger: vault_east stops killing,
    // landing_up starts to refuse, and device_activate can no longer start this scene again.
    captured_ship = 1;
    ship_in_pellomir = 1;
    // The icon is set here because device_activate returns straight after this scene and skips its
    // own choice of icon at the end.
    set_obj_icon(DEVICE, 288);
    world_screens.travel_map(1, 4, 2);
    current_room = room;
    move_obj(player, parent, slot);

    to_nowhere(SLEEPER);
    to_nowhere(CLERK);
    to_nowhere(GUARDS);
    // The player leaves the vault for the landing without walking through the hall. The old place
    // had to be restored first, so that this move starts from the vault and not from the landing
    // used for the map.
    quiet_goto(LANDING);
    // Without this the limit set by guards_return would still run out, and vault_found_out kills
    // wherever the player is.
    cancel_event(EVENT_VAULT_LIMIT);
    points(10);
}

// The clearing of the hub outskirts: the device gathers its two stones there.
void clearing_scene() {
    // What the device holds decides between four outcomes: with neither stone only a text, with
    // the gem alone the gem comes back to the player, with the shard alone two texts, and with
    // both the clearing is changed for good.
    const bool shard = device_holds(SHARD), gem = device_holds(GEM);
    if (!shard && !gem) {
        text_box(0xF00D0071);
    } else if (gem && !shard) {
        text_box(0xF00D0072);
        text_box(0xF00D0073);
        take_obj(GEM);
        obj_remove_verb(DEVICE, STRIP);
    } else if (shard && !gem) {
        text_box(0xF00D0074);
        text_box(0xF00D0075);
    } else {
        for (uint32_t t = 0xF00D0076; t <= 0xF00D0079; ++t) text_box(t);
        // The two clearing events take turns: 39 is set to come in 40 and 40 is cancelled, so the
        // old one cannot fire in the changed clearing.
        schedule_event(EVENT_CLEARING, 40);
        cancel_event(EVENT_CLEARING_OLD);
        // The device goes while both stones are inside it, so they leave play with it. With the
        // old stone gone too, device_activate cannot reach this scene a second time.
        to_nowhere(DEVICE);
        to_nowhere(CLEARING_STONE);
        for (int obj : CLEARING_NEW) move_obj(obj, CLEARING, 0);
        to_nowhere(CLEARING_OLD);
        points(20);
    }
}

int device_activate() {
    if (!held(DEVICE)) return answer(0xF00D006F);
    // OF_SCRIPT means the device is already active. In this area only device_throw clears it, so
    // after its use in the vault the device must be thrown at the tree, and taken back, before it
    // can be activated in the clearing.
    if (obj_flag(DEVICE, OF_SCRIPT)) return answer(0xF00D0070);
    set_obj_flag(DEVICE, OF_SCRIPT);
    // All three conditions matter: in another room, before the ship has flown, or after it is
    // captured, activation falls through to the ordinary outcomes below.
    if (current_room == VAULT && flown_elf_ship && !captured_ship) {
        device_scene();
        return 1;
    }
    if (current_room == CLEARING && obj_in(CLEARING_STONE, CLEARING)) {
        // Away from the clearing's stone the device keeps a gem only together with a shard. An
        // empty device, or one with a shard, just prints a text; one with the gem alone gives the
        // gem back.
        clearing_scene();
    } else if (!device_holds(GEM) || device_holds(SHARD)) {
        print_text(0xF00D007A);
    } else {
        text_box(0xF00D007B);
        take_obj(GEM);
    }
    // The contents are read again because the branches above may have taken the gem out. A gem
    // alone cannot remain at this point, so the icons cover only three cases: both stones, shard
    // alone, and empty.
    const bool shard = device_holds(SHARD), gem = device_holds(GEM);
    set_obj_icon(DEVICE, shard && gem ? 370 : shard ? 368 : 288);
    return 1;
}

int device_throw() {
    if (!held(DEVICE)) return answer(0xF00D0067);
    // Throwing at anything but the tree root is left unanswered here. PUT at one of TREE_PLACES
    // arrives with the root already filled in.
    if (indirect_object != TREE_ROOT) return 0;
    if (forest_frozen) return answer(0xF00D0068);
    end_char();
    // The text depends on whether the device was active, so it has to be chosen before the flag is
    // cleared two lines below.
    text_box(obj_flag(DEVICE, OF_SCRIPT) ? 0xF00D006A : 0xF00D0069);
    move_obj(DEVICE, FROZEN_TREE, 0);
    clear_obj_flag(DEVICE, OF_SCRIPT);
    const bool shard = device_holds(SHARD), gem = device_holds(GEM);
    // The inactive device has icons of its own: 369 with both stones, 367 with the shard, 365 with
    // the gem, 289 empty. The active ones in device_activate are 370, 368 and 288. Whoever changes
    // the contents or the flag must set the icon again.
    set_obj_icon(DEVICE, shard && gem ? 369 : shard ? 367 : gem ? 365 : 289);
    if (first_time(THROW_ONCE)) points(10);
    return 1;
}

int device_strip() {
    // This asks obj_within where the other verbs ask held(), so the two tests should not be
    // exchanged without thought.
    if (!obj_within(DEVICE, player)) return answer(0xF00D007C);
    const bool shard = device_holds(SHARD), gem = device_holds(GEM);
    if (shard && gem) {
        print_text(0xF00D007D);
        take_obj(GEM);
        take_obj(SHARD);
    } else if (shard) {
        print_text(0xF00D007E);
        take_obj(SHARD);
    } else {
        print_text(0xF00D007F);
        take_obj(GEM);
    }
    // The stones are out by now, so only the active flag still matters for the icon: 288 if
    // active, 289 if not.
    set_obj_icon(DEVICE, obj_flag(DEVICE, OF_SCRIPT) ? 288 : 289);
    obj_remove_verb(DEVICE, STRIP);
    return 1;
}

bool one_of(int obj, std::initializer_list<int> list) {
    for (int o : list)
        if (o == obj) return true;
    return false;
}

int object83(int message) {
    if (message == MSG_IOBJ) {
        // The shard and the gem are let through with 0 because they can go into the device;
        // everything else is refused with a text naming it.
        if (current_verb != PUT || direct_object == SHARD || direct_object == GEM) return 0;
        return answer(0xF00D0064, ph(2, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
        if (held(DEVICE)) return 0;
        set_obj_default_verb(DEVICE, ACTIVATE);
        // Once thrown, the device cannot be fetched back until the forest is frozen. After that
        // the take succeeds, with a text of its own for picking it up at the tree.
        if (obj_in(DEVICE, FROZEN_TREE) && !forest_frozen) return answer(0xF00D006C);
        print_text(obj_in(DEVICE, FROZEN_TREE) ? 0xF00D006D : 0xF00D006E);
        take_obj(DEVICE);
        return 1;
    case PUT:
        if (indirect_object == BOX) return answer(0xF00D006B);
        for (int place : TREE_PLACES)
            if (indirect_object == place) return perform(THROW_AT, DEVICE, TREE_ROOT);
        return 0;
    case LOOK_AT: {
        print_text(0xF00D0080, obj_flag(DEVICE, OF_SCRIPT) ? text_ref(0xF00D0081) : text_ref(0xF00D0082));
        const bool shard = device_holds(SHARD), gem = device_holds(GEM);
        if (gem && shard) print_text(0xF00D0083);
        else if (shard) print_text(0xF00D0084);
        else if (gem) print_text(0xF00D0085);
        return 1;
    }
    case IDENTIFY: return answer(0xF00D0066);
    // Only an active device has an answer of its own to heat; an inactive one leaves the command
    // unanswered here.
    case HEAT: return obj_flag(DEVICE, OF_SCRIPT) ? answer(0xF00D0065) : 0;
    case ACTIVATE: return device_activate();
    case THROW_AT: return device_throw();
    case STRIP: return device_strip();
    default: return 0;
    }
}

// ---- the gems and the fifth pipe section ---------------------------------------------------------

int take_gems_and_section() {
    // The gems and the pipe section are taken as a pair, whichever of them the player names. With
    // the gems already in hand this returns 0 and prints nothing.
    if (held(GEMS)) return 0;
    print_text(0xF00D0088);
    take_obj(GEMS);
    take_obj(PIPE_SECTION);
    return 1;
}

// Put back into the strongbox: the two go in together.
int back_into_strongbox(bool needs_gems) {
    if (!is_open(STRONGBOX)) return answer(0xF00D0089);
    // Only the section's handler asks for this check. Both objects are moved below, so putting the
    // section back while the gems are elsewhere would pull them into the strongbox from there.
    if (needs_gems && !held(GEMS)) return answer(0xF00D0090);
    print_text(0xF00D008A);
    // Slot 1 is the one open_strongbox looks into; in another slot the pair would not be named
    // when the lid opens.
    move_obj(GEMS, STRONGBOX, 1);
    move_obj(PIPE_SECTION, STRONGBOX, 1);
    return 1;
}

int give_gems() {
    // Other receivers get 0, so the sale below runs for this buyer alone. From here on the order
    // matters: the first conversation, then the flags, points and text, then the second
    // conversation, and last the exchange of coin and gems.
    if (indirect_object != BUYER) return 0;
    run_conversation(0x802D, BUYER_PORTRAIT);
    set_conv_flag(0x802F, 4, 1);
    set_conv_flag(0x8032, 4, 1);
    points_end(10);
    text_box(0xF00D008B);
    run_conversation(289, BUYER_LAST_PORTRAIT);
    ready_to_kill = 1;
    take_obj(BUYER_COIN);
    to_nowhere(GEMS);
    return 1;
}

int object85(int message) {
    if (message == MSG_IOBJ) return current_verb == PUT ? answer(0xF00D0086, ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return take_gems_and_section();
    case PUT:
        // Putting the gems on the buyer's seat counts as giving them to the buyer, and reaches
        // give_gems through perform.
        if (indirect_object == BUYER_SEAT) return perform(GIVE, GEMS, BUYER);
        if (indirect_object == STRONGBOX) return back_into_strongbox(false);
        return 0;
    case LOOK_AT: return answer(0xF00D008E);
    case OPEN: return answer(0xF00D008C);
    case CLOSE: return answer(0xF00D008D);
    case HEAT: return answer(0xF00D0087);
    case GIVE: return give_gems();
    default: return 0;
    }
}

int object86(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return take_gems_and_section();
    case LOOK_AT: return answer(0xF00D0092);
    case HEAT:
    case COLD: return answer(0xF00D008F);
    case PUT:
        // The other four pipe sections share one text that names both pieces. Nothing is moved, so
        // the section stays where it was.
        if (one_of(indirect_object, {PIPE_BOTTOM, PIPE_LOW, PIPE_MID, PIPE_TOP})) {
            const char* a = ph(18, direct_object);
            const char* b = ph(2, indirect_object);
            return answer(0xF00D0091, a, b);
        }
        if (indirect_object == STRONGBOX) return back_into_strongbox(true);
        return 0;
    default: return 0;
    }
}

// ---- room 87 ------------------------------------------------------------------------------------

int object88(int message) {
    if (message == MSG_IOBJ) {
        // The sash and the shroud are left to other handling with 0; all other things put here get
        // the same text, filled with three forms of their name.
        if (current_verb != PUT || direct_object == VAULT_SASH || direct_object == VAULT_SHROUD) return 0;
        const char* a = ph(2, direct_object);
        const char* b = ph(20, direct_object);
        const char* c = ph(64, direct_object, "fall");
        return answer(0xF00D0096, a, b, c);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D009A);
    case LOOK_AT: return answer(0xF00D009B);
    case IDENTIFY: return answer(0xF00D0099);
    case COLD: return answer(0xF00D0098);
    case HEAT: voice(1284); return answer(0xF00D0097);
    default: return 0;
    }
}

int object89(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        if (direct_object == FLASK_OIL) return answer(0xF00D009C);
        return answer(0xF00D009D, ph(18, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    // Only a flask still in the rack has an answer of its own to TAKE. Elsewhere the command is
    // left alone with 0.
    case TAKE: return obj_in(FLASK, FLASK_RACK) ? answer(0xF00D00A2) : 0;
    case LOOK_AT: return answer(obj_in(FLASK, FLASK_RACK) ? 0xF00D00A3 : 0xF00D00A4);
    case HEAT: return answer(0xF00D009E);
    case COLD: return answer(0xF00D009F);
    case DRINK: return answer(held(FLASK) ? 0xF00D00A1 : 0xF00D00A0);
    default: return 0;
    }
}

int object90(int message) {
    if (message == MSG_IOBJ) return current_verb == GIVE ? answer(0xF00D00A5) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(0xF00D00AB);
    case IDENTIFY: return answer(0xF00D00A9);
    case HEAT: return answer(0xF00D00A7);
    case COLD: return answer(0xF00D00A8);
    case SWAP: return answer(0xF00D00A6);
    case TAKE:
    case WAKE:
        end_char();
        voice(1385);
        // Touching or waking the sleeper is fatal. The snore has to be silenced here, since
        // otherwise only leaving the room or stopping its ambience does that.
        stop_sound(LOFT_SNORE);
        die_with_message(0xF00D00AA);
    default: return 0;
    }
}

int object91(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        const char* a = ph(2, direct_object);
        // One object stands in several rooms, so the texts go by the room. For PUT, a room other
        // than these three leaves the command unanswered; LOOK_AT below has a general text
        // instead.
        switch (current_room) {
        case LOFT: return answer(0xF00D00AD, a);
        case 319: return answer(0xF00D00AC, a);
        case 332: return answer(0xF00D00AE, a);
        default: return 0;
        }
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D00AF);
    case LOOK_AT:
        if (current_room == LOFT) return answer(0xF00D00B0);
        if (current_room == 319 || current_room == 332) return answer(0xF00D00B1);
        return answer(0xF00D00B2);
    default: return 0;
    }
}

int object92(int message) {
    if (message == MSG_IOBJ) return current_verb == PUT ? answer(0xF00D00B3, ph(2, direct_object)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(0xF00D00B4);
    case LOOK_AT: return answer(0xF00D00B5);
    default: return 0;
    }
}

// ---- exits --------------------------------------------------------------------------------------

// 66 south, back to the guard's room.
int landing_south(int mode) {
    // A query only wants to know where the exit leads, so it must not print, kill or change
    // anything. It names the guard's room even while the guard would still turn the player back; 0
    // means there is no way.
    if (mode == EXIT_QUERY) return ship_in_pellomir ? 0 : GUARD_ROOM;
    if (ship_in_pellomir) return 0;
    // This comes before the guard is considered: while the ship's flight is pending, going back is
    // fatal whether or not the guard is down.
    if (event_scheduled(EVENT_FLIGHT)) {
        end_char();
        die_with_message(0xF00D00B9);
    }
    if (guard_down) {
        print_text(0xF00D00BA);
        return GUARD_ROOM;
    }
    print_text(0xF00D00BB);
    return 0;
}

// 66 up, to the sleeper's loft.
int landing_up(int mode) {
    if (mode == EXIT_QUERY) return LOFT;
    if (captured_ship) {
        print_text(0xF00D00B7);
        return 0;
    }
    // With no flight pending the way up is open. Otherwise the function ends in the death below,
    // which is why no return follows it.
    if (!event_scheduled(EVENT_FLIGHT)) return LOFT;
    end_char();
    die_with_message(0xF00D00B8);
}

// 66 north, into the back alley once the city shows.
int landing_north(int) { return ship_in_pellomir ? BACK_ALLEY : 0; }

// 71 west, into the vault once the ship has flown.
int hall_west(int mode) {
    if (mode == EXIT_QUERY) return flown_elf_ship ? VAULT : 0;
    if (flown_elf_ship) {
        // The extra text is printed only while the vault has not yet been mentioned, so later
        // visits pass through in silence.
        if (!obj_flag(VAULT, OF_MENTIONED)) print_text(0xF00D00BC);
        return VAULT;
    }
    print_text(0xF00D00BD);
    return 0;
}

// 77 east, back to the hall: fatal until the device has been used.
int vault_east(int mode) {
    if (mode == EXIT_QUERY) return HALL;
    // The hall lets the player in only after the ship has flown, so the way out stays fatal from
    // entry until device_scene captures the ship. A query still reports the hall, so the danger
    // does not show beforehand.
    if (flown_elf_ship && !captured_ship) {
        end_char();
        voice(1384);
        die_with_message(0xF00D00B6);
    }
    return HALL;
}

// ---- timed events -------------------------------------------------------------------------------

// The elf ship flies: the guards run out of the hall.
int ship_flies() {
    // Where the player stands decides the outcome: on the landing he dies, in the hall he sees the
    // guards run, and anywhere else the ship leaves without a word. In the last two cases the
    // chain goes on.
    if (current_room == LANDING) {
        end_char();
        die_with_message(0xF00D00BE);
    }
    if (current_room == HALL) {
        end_char();
        voice(1242);
        text_box(0xF00D00BF);
    }
    // This opens the hall's west exit and allows the device scene. It is set before the next event
    // is queued, so the player can already use the way west during the short time EVENT_HALL
    // leaves him.
    flown_elf_ship = 1;
    schedule_event(EVENT_HALL, 1);
    return 0;
}

// The guards come back to the hall.
int guards_return() {
    // Still being in the hall is fatal. Anywhere else the player has escaped: he gets the text and
    // 5 points, and the next limit starts, 30 long, which only device_scene cancels.
    if (current_room == HALL) {
        end_char();
        die_with_message(0xF00D00C0);
    }
    end_char();
    text_box(0xF00D00C1);
    points(5);
    schedule_event(EVENT_VAULT_LIMIT, 30);
    return 1;
}

// The vault's time is up.
int vault_found_out() {
    // No room or flag is checked here. Cancelling the event in time is the only thing that saves
    // the player.
    end_char();
    die_with_message(0xF00D00C2);
}

// Each number here is three less than the number in its function's name, from 63 for room66 to 89
// for object92. Number 81 is skipped, as there is no function for 84. The data check reports an
// object record whose handler number nobody binds, and a number bound by two modules.
constexpr handler_binding handlers[] = {
    {63, room66},   {64, object67}, {65, object68}, {66, object69}, {67, object70}, {68, room71},
    {69, object72}, {70, object73}, {71, object74}, {72, object75}, {73, object76}, {74, room77},
    {75, object78}, {76, object79}, {77, object80}, {78, object81}, {79, object82}, {80, object83},
    {82, object85}, {83, object86}, {84, room87},   {85, object88}, {86, object89}, {87, object90},
    {88, object91}, {89, object92},
};
constexpr exit_binding exits[] = {{2, landing_south}, {3, landing_up}, {4, landing_north}, {5, hall_west}, {6, vault_east}};
// Only the three events of the flight chain are bound here. The guard's event and the two clearing
// events are merely asked about, scheduled or cancelled by this area.
constexpr event_binding events[] = {{EVENT_FLIGHT, ship_flies}, {EVENT_HALL, guards_return}, {EVENT_VAULT_LIMIT, vault_found_out}};
// The data check finds the objects in overlay rows through this table. A new list must be added
// here as well, or its objects go unchecked.
constexpr std::span<const overlay> overlay_lists[] = {landing_pictures, landing_city_regions, landing_regions,
                                                      hall_pictures,    hall_regions,         vault_pictures,
                                                      vault_regions,    loft_pictures,        loft_regions};
// Objects that the code names outside its overlay rows, entered by hand so that the data check can
// look them up. Adding a constant for another area's object above does not add it here.
constexpr int16_t named_objects[] = {PIPE_BOTTOM, PIPE_LOW,   PIPE_MID,    PIPE_TOP,   GUARD_PANEL, FLASK_OIL,
                                     VAULT_SASH,  VAULT_SHROUD, HAMMER,   CELL_BLOCK_TOOL,    BUYER,       BUYER_SEAT,
                                     BUYER_COIN,  FLASK_RACK, SHARD,       GEM,        TREE_ROOT,   CLEARING_STONE,
                                     CLEARING_OLD, 444,        443,         442,        460,         461,
                                     462,         CLEARING,   CELL_LANDING, BACK_ALLEY, GUARD_ROOM, 37, 39};

}  // namespace

// The fields are matched by position. The empty braces hold the place between the exits and the
// events, and leaving them out would shift every table after them.
const area_module gem_vault_area = {"gem_vault", gem_vault_objects, handlers, exits, {}, events, overlay_lists,
                                    named_objects};
