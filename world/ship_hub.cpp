// The ship and the hub (see ship_hub.h): texts of section 0x1D.
#include "world/ship_hub.h"

#include <initializer_list>

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/dialogs.h"
#include "engine/conversation.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/music.h"
#include "engine/numbers.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "screens/spells.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "world/objects/ship_hub.h"

namespace {

// Verbs the rows answer.
enum : int {
    TAKE = 1, PUT = 2, LOOK_AT = 3, OPEN = 4, CLOSE = 5, TALK_TO = 6, CLIMB = 8, ENTER = 9, GIVE = 10,
    GO_TO = 11, IDENTIFY = 31, HEAT = 32, COLD = 33, CAST_TRANSFER = 34, SWAP = 37, POSSESSION = 40,
    HUNGER = 42, RESURRECTION = 44, FOLLOW = 51, USE = 55, SHOOT_AT = 78,
};

// Wraps an entry number of section 0x1D, so the rows below need only the number; `0x0000` is a
// real entry here, not a sign for no text.
constexpr text_ref t(int n) { return text_ref::entry(0x1D, n); }

// Objects of other areas that these rows name.
enum : int {
    // Plain enums rather than constants, so these numbers can be passed as ints, listed in int16_t
    // tables and used as case labels without casts.
    ITEM_61 = 61, ITEM_146 = 146, ITEM_245 = 245, ITEM_278 = 278, BOOK = 342, BOOK_COPY = 343, ITEM_363 = 363,
    ITEM_375 = 375, ITEM_400 = 400, ROOM_411 = 411, ITEM_412 = 412, STONE = 413, POCKET = 414,
    POCKET_ROOM = 417, LENS = 422, ROOM_460 = 460, WAY_NORTH = 461,
};
// This area's own.
enum : int {
    SHIP = 466, SHIP_OUTSIDE = 467, MAP_DEVICE = 468, SURFACE = 469, RUNES = 470, HUB_LANDING = 471,
    HUB_ROOM = 472, ROOM_479 = 479, ENDER = 473, HUB_CHARACTER = 474, REALM_ONE_ITEM = 475, ITEM_476 = 476,
    SET_DOWN_ITEM = 477, SET_DOWN_PICTURE = 478, GATE = 480, CLIFFS = 481,
};

constexpr int PORTRAIT_474 = 0x5000;

bool held(int obj) { return obj_in(obj, player); }
// A linear search meant for short literal lists; an empty list answers false.
bool one_of(int x, std::initializer_list<int> list) {
    for (int v : list)
        if (x == v) return true;
    return false;
}

// 477 counts as aboard once set down in the ship or while the player holds it.
bool set_down_aboard() { return hub_object_placed || held(SET_DOWN_ITEM); }
// 480 looks open once the wall is open or 480 itself is.
int gate_looks_open(int = 0) { return wall_opened || obj_flag(GATE, OF_OPEN); }
// The exact negation of gate_looks_open, so of two rows using this pair one applies and never
// both. The unused int gives both functions the shape an overlay condition needs, and its default
// lets other code call them without an argument.
int gate_looks_closed(int = 0) { return !gate_looks_open(); }

// ---- room 466, the ship ------------------------------------------------------------------------------

int attuned_one(int) { return realm_one_attuned; }
int attuned_two(int) { return realm_two_attuned; }
int attuned_three(int) { return realm_three_attuned; }
int attuned_four(int) { return realm_four_attuned; }
// OF_SCRIPT on the pocket serves as its open state, so it must not be used for anything else on
// that object.
int pocket_open(int) { return obj_flag(POCKET, OF_SCRIPT); }
int pocket_closed(int) { return !obj_flag(POCKET, OF_SCRIPT); }
int rune_passed(int) { return stone_rune_passed; }
// Takes no int because it is no overlay condition itself, only the shared half of the three that
// follow. They add the stone inside the pocket's room to the ship's view only while the pocket
// lies on 469.
bool pocket_on_surface() { return obj_in(POCKET, SURFACE); }
int pocket_aboard_closed(int) { return pocket_on_surface() && !obj_flag(POCKET, OF_SCRIPT); }
int pocket_aboard_open(int) { return pocket_on_surface() && obj_flag(POCKET, OF_SCRIPT); }
int rune_passed_aboard(int) { return stone_rune_passed && pocket_on_surface(); }

// The conditions are not all exclusive. With realms one and two attuned and 470 aboard, the
// conditions of 4869 and 4870 hold together, next to the unconditional 4868. The stone has rows
// for lying in the ship and others for lying in the pocket's room, where 4877 and 4876 exclude
// each other by the pocket's state.
constexpr overlay ship_pictures[] = {
    {RUNES, SHIP, 4869, 0, attuned_one},
    {RUNES, SHIP, 4870, 0, attuned_two},
    {RUNES, SHIP, 4871, 0, attuned_three},
    {RUNES, SHIP, 4872, 0, attuned_four},
    {RUNES, SHIP, 4868},
    {POCKET, SURFACE, 4874, 0, pocket_open},
    {POCKET, SURFACE, 4875, 0, pocket_closed},
    {STONE, SHIP, 4879},
    {239, SHIP, 4873},
    {STONE, SHIP, 4880, 0, rune_passed},
    {STONE, POCKET_ROOM, 4877, 0, pocket_aboard_closed},
    {STONE, POCKET_ROOM, 4876, 0, pocket_aboard_open},
    {STONE, POCKET_ROOM, 4878, 0, rune_passed_aboard},
};
// These rows have no conditions of their own and depend only on where each object is, unlike the
// pictures above.
constexpr overlay ship_regions[] = {
    {MAP_DEVICE, SHIP}, {RUNES, SHIP}, {SURFACE, SHIP}, {POCKET, SURFACE},
    {239, SHIP},        {STONE, SHIP, 7}, {SET_DOWN_ITEM, SHIP},
};
// The overlays of a room without an ambience of its own.
template <size_t N>
int compose(const overlay (&pictures)[N]) {
    // N is deduced from the array, so the count passed on follows the table when rows are added or
    // removed.
    return update_overlays(pictures, int(N));
}
template <size_t N>
int ready(const overlay (&regions)[N]) {
    check_overlays(regions, int(N));
    return 0;
}

// The prince asks for the way to his own landing place: the ship flies from
// 357 to 338 of its own accord.
void prince_course() {
    // Called from ship_room at MSG_DESCRIBED, and it enters the ship again itself, so the order of
    // the writes to ship_landing_room below matters.
    print_char(END_OF_TURN);
    voice(1247);
    text_box(t(0x0000));
    const int16_t kept = ship_landing_room;
    skip_description = 1;
    // Set before goto_room: while the landing room reads 338, the test in ship_room that leads
    // here fails, so entering the ship again cannot start this scene a second time.
    ship_landing_room = 338;
    goto_room(SHIP);
    // The old landing room is put back just for the map scene, which therefore runs with the ship
    // still at its starting place; 338 becomes final only afterwards.
    ship_landing_room = kept;
    set_conv_flag(0x806D, 15, 0);
    world_screens.travel_map(3, 4, 7);
    ship_landing_room = 338;
    points(15);
}

int ship_room(int message) {
    switch (message) {
    case MSG_BEFORE:
        // Once the realm-runes object has left the ship, the stone that took
        // its place flies the ship with Use.
        if (current_verb == USE && direct_object == STONE && !obj_in(RUNES, SHIP)) return ship_flight();
        // Zero means not answered here; the replacement flight above is the one case this message
        // takes over.
        return 0;
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE:
        // A held 477 already counts as aboard, so the description and the pictures show the ship
        // with it even before MSG_DESCRIBED has moved it there. The test for 477 comes first:
        // without it aboard, wall_opened makes no difference to the text.
        if (!set_down_aboard()) print_text(t(0x0004));
        else if (wall_opened) print_text(t(0x0005)), print_text(obj_in(STONE, SHIP) ? t(0x0007) : t(0x0006));
        else print_text(t(0x0008));
        return 0;
    case MSG_DESCRIBED:
        // Flags 6 and 7 act as requests and 8 and 9 as their results. Where the stone is decides
        // the pair: in room 411, flag 6 is exchanged for 8, otherwise 7 for 9. Before the wall is
        // open the requests simply wait.
        if (wall_opened && (conv_flag(0x808B, 6) || conv_flag(0x808B, 7))) {
            if (obj_within(STONE, ROOM_411)) set_conv_flag(0x808B, 6, 0), set_conv_flag(0x808B, 8, 1);
            else set_conv_flag(0x808B, 7, 0), set_conv_flag(0x808B, 9, 1);
        }
        // The test on 338 makes this a single trip: prince_course ends with the ship there.
        if (prince_companion && !prince_met && !animal_mode && ship_landing_room != 338) prince_course();
        // Happens once, as hub_object_placed then blocks it. The flag has to be set along with the
        // move: the player no longer holds 477, so set_down_aboard would otherwise turn false and
        // the ship would lose its pictures.
        if (!hub_object_placed && held(SET_DOWN_ITEM)) {
            move_obj(SET_DOWN_ITEM, SHIP, 0);
            hub_object_placed = 1;
            text_box(t(0x0001));
            text_box(t(0x0002));
            text_box(t(0x0003));
        }
        return 0;
    // Without 477 aboard no overlays are composed at all, whatever the other conditions say.
    case MSG_COMPOSE_VIEW: return set_down_aboard() ? compose(ship_pictures) : 0;
    case MSG_VIEW_READY: return ready(ship_regions);
    default: return 0;
    }
}

// Leaving the ship: out through the landing room's way in, the other way round.
int leave_ship(int) {
    // Searches the exits of the room where the ship stands, not those of the ship. Leaving in
    // direction 1 looks for an exit there with direction 5 that leads to the ship; if one exists
    // the landing room is the destination, otherwise 0 means no way out.
    int count = 0;
    const exit_entry* exits = room_exits(ship_landing_room, &count);
    const int back = opposite_direction(current_direction);
    for (int i = 0; i < count; ++i)
        if (exits[i].type == EXIT_ROOM && exits[i].value == SHIP && exits[i].direction == back) return ship_landing_room;
    return 0;
}

text_ref ship_name(int message, int) { return name_answer(message, wall_opened ? "Ebrik's Ship" : "Your Ship"); }

// ---- the ship's objects --------------------------------------------------------------------------------

int ship_outside(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(wall_opened ? t(0x000C) : t(0x000D));
    case ENTER:
        // The direction of the ship is fixed by the room, so a new landing room needs an entry
        // here as well as in landing_rooms.
        if (one_of(current_room, {43, 93, 201, 303, 338, 357, 394})) go_dir(DIR_SW);
        else if (current_room == 251) go_dir(DIR_S);
        else if (current_room == HUB_LANDING) go_dir(DIR_W);
        return 1;
    case IDENTIFY: return answer(t(0x0009));
    case HEAT: return answer(t(0x000A));
    case COLD: return answer(t(0x000B));
    default: return 0;
    }
}

// Use 468: the travel map within the realm where the ship stands.
int map_device_use() {
    // The refusals run from the most specific to the most general, and nothing is changed until
    // the map has answered with a valid landing room.
    if (animal_mode) return answer(t(0x000F));
    if (ship_landing_room == 338 && !prince_met && prince_companion) {
        voice(1248);
        return answer(t(0x0010));
    }
    const int realm = landing_realm(ship_landing_room);
    // Counts known landing rooms of every realm, not only this one. That works because fly_home
    // and fly_from_hub clear OF_LANDING_KNOWN on the places left behind; a flag left set elsewhere
    // would open a map with nowhere to go.
    int known = 0;
    for (const landing_row& l : landing_rooms)
        if (obj_flag(l.room, OF_LANDING_KNOWN) && l.room != ship_landing_room) ++known;
    // A landing room that is none (from a saved game) offers no map.
    if (known == 0 || realm == 0) return answer(t(0x0013));
    const int d = world_screens.travel_map(realm, 1, -1);
    // The map answers a landing room; anything else moves the ship nowhere.
    if (d == -1 || d == ship_landing_room || landing_realm(d) == 0) return answer(t(0x0012));
    // Stored before the ship is entered again, so whatever that entry triggers already sees the
    // new landing place.
    ship_landing_room = int16_t(d);
    quiet_goto(SHIP);
    return answer(t(0x0011));
}

int map_device(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(t(0x000E));
    case USE: return map_device_use();
    default: return 0;
    }
}

int surface(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        // The pocket is the one thing that may lie here, so it is left unanswered for the general
        // Put code; everything else gets the refusal.
        if (direct_object == POCKET) return 0;
        return answer(t(0x0085), print_obj(18, direct_object));
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(t(0x0086));
    case LOOK_AT: return answer(t(0x0087));
    default: return 0;
    }
}

// Transfer 470 onto X: attunes a realm (or spends the stone's runes).
int attune(uint8_t& attuned, text_ref already, int realm, int x) {
    // The guard makes the scene and the points happen once for each realm; a repeat only prints
    // `already`.
    if (attuned) return answer(already);
    attuned = 1;
    // The flag on X matters most for 375: transfer_runes reads it to tell the first transfer onto
    // that object from the second.
    set_obj_flag(x, OF_SCRIPT);
    world_screens.realm_travel(realm);
    // The names are fetched in separate statements because C++ leaves the order of calls within
    // one argument list open. The other p1, p2, p3 groups below do the same.
    const char* p1 = print_obj(2, x);
    const char* p2 = print_obj(2, RUNES);
    print_text(t(0x0022), p1, p2);
    points_lead(10);
    return 1;
}

// Expects 470 as the thing transferred and the target in indirect_object; runes() turns sentences
// the other way round before they get here.
int transfer_runes() {
    const int x = indirect_object;
    // With 470 gone from the ship nothing can be attuned any more, except that 375 is still let
    // through, because its second transfer concerns the stone's runes.
    if (!obj_in(RUNES, SHIP) && x != ITEM_375) {
        if (x == REALM_ONE_ITEM || x == ITEM_278) {
            const char* p1 = print_obj(18, x);
            const char* p2 = print_obj(2, x);
            return answer(t(0x0018), p1, p2);
        }
        return answer(t(0x0019), print_obj(2, x));
    }
    if (one_of(x, {ITEM_245, ITEM_363, ITEM_61})) return answer(t(0x001A));
    switch (x) {
    case REALM_ONE_ITEM: return attune(realm_one_attuned, t(0x001B), 1, x);
    case ITEM_146: return attune(realm_two_attuned, t(0x001C), 2, x);
    case ITEM_278: return attune(realm_three_attuned, t(0x001D), 3, x);
    case ITEM_375:
        // 375 is used twice. The first transfer finds OF_SCRIPT clear, and attune sets both the
        // flag and realm_four_attuned. The second finds it set, skips attune and spends the
        // stone's runes; a third stops at stone_runes_spent with text 0x001F.
        if (!obj_flag(ITEM_375, OF_SCRIPT)) return attune(realm_four_attuned, t(0x001E), 4, x);
        if (stone_runes_spent) return answer(t(0x001F));
        set_obj_flag(ITEM_375, OF_SCRIPT);
        stone_runes_spent = 1;
        stone_rune_passed = 1;
        print_text(t(0x0020), print_obj(2, x));
        points_lead(10);
        // Use becomes the stone's default verb, which ship_room turns into a flight once 470 has
        // left the ship.
        set_obj_default_verb(STONE, USE);
        return 1;
    default: return answer(t(0x0021), print_obj(2, x));
    }
}

// The flight home from a realm: what it needs, its refusal, its changes.
struct homeward_row {
    // Unused places in landings hold 0 and are skipped. Both needed objects must be held, or the
    // text numbered `refusal` is printed; `flown` points at the flag that records the departure.
    int16_t landings[3];
    int16_t needed[2];
    int refusal;
    uint8_t* flown;
};

// Does no checking of its own: the caller must have passed every refusal first, since the known
// landings are gone afterwards.
int fly_home(const homeward_row& row) {
    print_text(t(0x0025));
    for (int16_t room : row.landings)
        if (room) clear_obj_flag(room, OF_LANDING_KNOWN);
    *row.flown = 1;
    return 1;
}

int fly_from_realm() {
    // Copied and looked up before anything changes; ship_landing_room is overwritten further down.
    const int16_t landing = ship_landing_room;
    static const homeward_row rows[] = {
        {{43, 93, 0}, {ITEM_146, ITEM_61}, 0x0024, &realm_one_flown},
        {{201, 251, 0}, {ITEM_278, ITEM_245}, 0x0026, &realm_two_flown},
        {{303, 357, 338}, {ITEM_375, ITEM_363}, 0x0027, &realm_three_flown},
    };
    const int realm = landing_realm(landing);
    // The rows stand in realm order, so realm 2 uses rows[1] and needs 278 and 245 in the player's
    // hands. Inserting a row elsewhere would give a realm the wrong requirements.
    if (realm >= 1 && realm <= 3) {
        const homeward_row& row = rows[realm - 1];
        if (!held(row.needed[0]) || !held(row.needed[1])) return answer(t(row.refusal));
        fly_home(row);
    } else {
        // ship_flight calls this for realms 1 to 4 only, so this branch is realm four. Its needs
        // are story flags as well as an object, each with its own refusal, and so it has no row in
        // the table.
        if (!wall_opened) return answer(t(0x0028));
        if (!stone_runes_spent) return answer(t(0x0029));
        if (!held(ITEM_400)) return answer(t(0x002A));
        // A row built for this one call; needed and refusal are left at 0 because fly_home does
        // not read them. The temporary lives until the call ends, which is long enough for the
        // reference.
        fly_home({{394, 0, 0}, {0, 0}, 0, &realm_four_flown});
        // The last return changes the hub: 473 and 474 are gone, both books can be carried, and
        // OF_OPEN on 480 lets north_of_479 pass the player on.
        to_nowhere(ENDER);
        to_nowhere(HUB_CHARACTER);
        for (int book : {BOOK, BOOK_COPY}) clear_obj_flag(book, OF_ATTACHED), set_obj_flag(book, OF_PORTABLE);
        set_obj_flag(GATE, OF_OPEN);
    }
    // Reached only when no refusal returned above, so a refused flight leaves the ship and all
    // flags as they were. fly_from_hub clears this flag again on the way out.
    set_obj_flag(HUB_LANDING, OF_LANDING_KNOWN);
    ship_landing_room = HUB_LANDING;
    print_char(END_OF_TURN);
    // Waits for a key so the farewell text can be read before the scene takes over the screen.
    wait_key(0);
    world_screens.departure_scene();
    redraw_screen(EV_REDRAW_ALL);
    room_music(current_room);
    return 1;
}

// The flight from the hub on to the realm after the last one flown from.
struct outward_row {
    int realm;
    const uint8_t* attuned;
    int refusal, text;
    // `known` rooms get OF_LANDING_KNOWN on departure and `unknown` ones lose it, so a realm can
    // start with just some of its landing places on the map.
    int16_t known[2], unknown[2];   // 0: none
    int16_t landing;
};

int fly_from_hub() {
    // After the flight home from realm four there is no further realm, so this comes before any
    // row is chosen.
    if (realm_four_flown) return answer(t(0x002B));
    // A permission for one flight: character_talk grants it and the departure below takes it back,
    // so the hub's character has to be spoken to between two flights.
    if (!hub_departure_allowed) return answer(t(0x002C));
    static const outward_row rows[] = {
        {1, &realm_one_attuned, 0x0034, 0x0033, {43, 0}, {93, 0}, 43},
        {2, &realm_two_attuned, 0x0032, 0x0031, {201, 251}, {0, 0}, 251},
        {3, &realm_three_attuned, 0x0030, 0x002F, {303, 0}, {357, 338}, 303},
        {4, &realm_four_attuned, 0x002E, 0x002D, {394, 0}, {0, 0}, 394},
    };
    // The latest realm flown from picks the next row, tested from the highest down. With realms
    // one and two flown and three not, the index is 2: realm 3, landing at 303, which needs
    // realm_three_attuned.
    const outward_row& row = rows[realm_three_flown ? 3 : realm_two_flown ? 2 : realm_one_flown ? 1 : 0];
    if (!*row.attuned) return answer(t(row.refusal));
    print_text(t(row.text));
    // Spent only after the attunement check, so a refusal for missing runes does not cost the
    // permission.
    hub_departure_allowed = 0;
    print_char(END_OF_TURN);
    wait_key(0);
    world_screens.departure_scene();
    // For realm 1 this marks 43 as known and clears 93, which then stays off the map until
    // something marks it.
    for (int16_t room : row.known)
        if (room) set_obj_flag(room, OF_LANDING_KNOWN);
    for (int16_t room : row.unknown)
        if (room) clear_obj_flag(room, OF_LANDING_KNOWN);
    clear_obj_flag(HUB_LANDING, OF_LANDING_KNOWN);
    // Set before the travel map is shown, so the map scene already finds the ship at its new
    // landing place; its answer is not used.
    ship_landing_room = int16_t(row.landing);
    world_screens.travel_map(row.realm, 3, -1);
    room_music(current_room);
    return 1;
}

int runes(int message) {
    if (message == MSG_IOBJ) {
        switch (current_verb) {
        case PUT: {
            // These objects share one answer; the rest get a refusal built from the object's own
            // name and word forms.
            if (one_of(direct_object, {348, 349, 350, 351, ITEM_375, REALM_ONE_ITEM, ITEM_146, ITEM_278}))
                return answer(t(0x0014));
            const char* p1 = print_obj(2, direct_object);
            const char* p2 = print_obj(82, direct_object, "slip");
            const char* p3 = print_obj(6, direct_object);
            return answer(t(0x0015), p1, p2, p3);
        }
        case VERB_TRANSFER:
            // 470 onto itself is a transfer like any other (turning the
            // sentence round would only ask the same again).
            if (direct_object == RUNES) return transfer_runes();
            // The second copy of 475 carries the same runes as 475.
            return perform(VERB_TRANSFER, RUNES, direct_object == ITEM_476 ? int(REALM_ONE_ITEM) : direct_object);
        default: return 0;
        }
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(t(0x0036));
    case IDENTIFY: return answer(t(0x0017));
    case CAST_TRANSFER: return answer(t(0x0016));
    case LOOK_AT:
        print_text(t(0x0037));
        // The three names appear only between texts 0x0039 and 0x003A, so they need realm one
        // attuned too. With realms one and three attuned the output is 0x0039, "Nemolith, ",
        // 0x003A.
        if (realm_one_attuned) {
            print_text(t(0x0039));
            if (realm_four_attuned) print_text("Umbrivane, ");
            if (realm_three_attuned) print_text("Nemolith, ");
            if (realm_two_attuned) print_text("Kuvad, ");
            print_text(t(0x003A));
        } else {
            print_text(t(0x0038));
        }
        return 1;
    case USE: return ship_flight();
    // Sentences turned round by perform above come back through here, with 470 as the direct
    // object and the target as the indirect one.
    case VERB_TRANSFER: return transfer_runes();
    default: return 0;
    }
}

// ---- the hub rooms -------------------------------------------------------------------------------------

constexpr overlay landing_pictures[] = {{GATE, 0, 4865, 0, gate_looks_open}};
// The closed row and the two open ones use complementary conditions, so the gate's regions change
// together with its picture.
constexpr overlay landing_regions[] = {
    {GATE, 0, 3, 0, gate_looks_open}, {GATE, 0, 4, 0, gate_looks_open}, {GATE, 0, 5, 0, gate_looks_closed}};

int hub_landing(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(t(0x003B)); return 0;
    // Go to on 480 belongs to this room alone, since gate() answers it by walking north-east. It
    // is added on arrival and must be removed on leaving, or the verb would stay on offer where
    // that direction means something else.
    case MSG_ARRIVE:
        obj_add_verb(GATE, GO_TO);
        set_obj_default_verb(GATE, GO_TO);
        return 0;
    case MSG_LEAVE:
        obj_remove_verb(GATE, GO_TO);
        set_obj_default_verb(GATE, LOOK_AT);
        return 0;
    case MSG_COMPOSE_VIEW: return compose(landing_pictures);
    case MSG_VIEW_READY: return ready(landing_regions);
    default: return 0;
    }
}

// Room 472: the hub's character moves through five runs of pictures.
struct actor_phase {
    // The first three go to add_anim unchanged. at_frame is the frame on which the next run is
    // chosen; in each row it is frames - 1, so a run changes after its last picture. A change to
    // frames needs the same change there.
    int first, frames, step;
    int at_frame;
};
constexpr actor_phase phases[] = {
    {14769, 3, 1, 2}, {14772, 4, 1, 3}, {14776, 4, 0, 3}, {14780, 16, 1, 15}, {14796, 2, 1, 1},
};
// These three belong together: the slot is valid only while the animations are started, and -1
// means none. hub_room resets the first and the last when the room is left.
int room472_anims_started = 0;
int actor474_phase = 0;
int actor474_anim_slot = -1;

// The runs go 4, 0, then 2 or 3, and by way of 1 back to 4. From 0 and 2 a draw of one in three
// leads to 3; from 3 the same odds lead to 1, which is the only way out of the moving part. Phase
// 2 can follow itself.
int next_phase(int phase) {
    switch (phase) {
    case 0: return rt_rand() % 3 == 0 ? 3 : 2;
    case 1: return 4;
    case 2: return rt_rand() % 3 == 0 ? 3 : 2;
    case 3: return rt_rand() % 3 == 0 ? 1 : 2;
    default: return 0;
    }
}

// Declared early because the step function and add_actor_run refer to each other.
void actor474_anim_step(int frame);

void add_actor_run() {
    // The 5 here and in the step function is the number of rows in `phases` and must change with
    // it.
    const actor_phase& p = phases[saved_index(actor474_phase, 5)];
    actor474_anim_slot = add_anim(p.first, p.frames, p.step, 0);
    // add_anim can fail with a negative slot; then no callback is set, and no further run follows
    // until the view is composed again.
    if (actor474_anim_slot >= 0) set_anim_callback(actor474_anim_slot, actor474_anim_step);
}

void actor474_anim_step(int frame) {
    const int phase = saved_index(actor474_phase, 5);
    // Called for the frames of the current run but acts on the last one only.
    if (frame != phases[phase].at_frame) return;
    const int next = next_phase(phase);
    // Only phase 2 can draw itself again; the run then simply goes on in its slot.
    if (next == phase) return;
    origin_to_window(1);
    // The old run has to go before the new one is added, and the phase must be stored in between,
    // because add_actor_run reads it to choose its row.
    if (actor474_anim_slot >= 0) remove_anim(actor474_anim_slot);
    actor474_phase = next;
    add_actor_run();
    start_anims();
}

void actor474_animation() {
    // Once 474 has left the hub no run is started, and the room keeps its still pictures only.
    if (!obj_in(HUB_CHARACTER, HUB_ROOM)) return;
    origin_to_window(1);
    if (!room472_anims_started) {
        stop_anims();
        clear_anims();
        // The first composition starts with the resting run 4, whose successor is 0.
        actor474_phase = 4;
        add_actor_run();
        room472_anims_started = 1;
    } else if (actor474_phase != 1) {
        // A later composition of the view throws the character back to phase 0. Phase 1 is spared
        // and plays to its end, after which the callback goes on to 4.
        if (actor474_anim_slot >= 0) remove_anim(actor474_anim_slot);
        actor474_phase = 0;
        add_actor_run();
        start_anims();
    }
}

// Phases 0 and 4 use picture 4882 and phases 1 to 3 use 4883, so exactly one of the two rows holds
// for a phase from 0 to 4.
int actor_still(int) { return actor474_phase == 0 || actor474_phase == 4; }
int actor_moving(int) { return actor474_phase >= 1 && actor474_phase <= 3; }
int picture_not_taken(int) { return !obj_flag(SET_DOWN_PICTURE, OF_SCRIPT); }

constexpr overlay hub_room_pictures[] = {
    {ENDER, HUB_ROOM, 4886},
    {HUB_CHARACTER, HUB_ROOM, 4882, 0, actor_still},
    {HUB_CHARACTER, HUB_ROOM, 4883, 0, actor_moving},
    {BOOK, HUB_ROOM, 4885},
    {SET_DOWN_PICTURE, HUB_ROOM, 4884, 0, picture_not_taken},
};
constexpr overlay hub_room_regions[] = {
    {ENDER, HUB_ROOM}, {HUB_CHARACTER, HUB_ROOM}, {BOOK, HUB_ROOM}, {SET_DOWN_PICTURE, HUB_ROOM, 2, 0, picture_not_taken}};

int hub_room(int message) {
    switch (message) {
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE:
        print_text(t(0x0058));
        if (obj_in(HUB_CHARACTER, current_room)) print_text(t(0x0059));
        return 0;
    // Both messages tear the animations down. Clearing the started flag makes the next composition
    // begin afresh, and the slot is dropped because clear_anims has made it meaningless.
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE:
        stop_anims();
        clear_anims();
        room472_anims_started = 0;
        actor474_anim_slot = -1;
        return 0;
    case MSG_COMPOSE_VIEW:
        // Must come before compose: it may change the phase, and actor_still and actor_moving read
        // the phase to choose the picture underneath.
        actor474_animation();
        return compose(hub_room_pictures);
    case MSG_VIEW_READY: return ready(hub_room_regions);
    default: return 0;
    }
}

void room479_frame_sound(int frame) {
    // Both animations share this callback. With the gate closed the wall is closed too, so only
    // frame 29 sounds. With the wall open only frame 2 does. With just 480 open and the wall not,
    // both frames do.
    if ((frame == 2 && gate_looks_open()) || (frame == 29 && !wall_opened)) play_sound(2549, 1, nullptr);
}
int anims_on() { return !animation_off; }
// The animation table takes conditions without arguments, and a default argument does not change a
// function's pointer type, so these two wrap the overlay conditions.
int gate_open_now() { return gate_looks_open(); }
int gate_closed_now() { return gate_looks_closed(); }
constexpr fixed_anim room479_anims[] = {
    {14450, 31, 0, 0, room479_frame_sound, gate_open_now},
    {14394, 56, 0, 0, room479_frame_sound, gate_closed_now},
};
// anims_on guards the whole table, while each of its rows adds its own gate condition.
constexpr ambience_table room479_ambience = {room479_anims, {}, 0, 0, nullptr, anims_on, {}};
constexpr overlay room479_pictures[] = {{GATE, 0, 4888, 0, gate_looks_open}};
constexpr overlay room479_regions[] = {
    {GATE, 0, 4, 0, gate_looks_open}, {GATE, 0, 5, 0, gate_looks_open}, {GATE, 0, 6, 0, gate_looks_closed},
    {GATE, 0, 1, 0, gate_looks_open}, {GATE, 0, 2, 0, gate_looks_open}, {GATE, 0, 3, 0, gate_looks_closed},
};
room_view room479_view(room479_ambience, room479_pictures, room479_regions);

int room479(int message) {
    switch (message) {
    case MSG_DOBJ:
        // Open or Close aimed at the room itself is passed on to 480, so both ways of saying it
        // get the same answers.
        if (current_verb == OPEN || current_verb == CLOSE) return perform(current_verb, GATE, indirect_object);
        return 0;
    case MSG_LOOK:
    case MSG_DESCRIBE_FIRST:
    case MSG_DESCRIBE:
    case MSG_DESCRIBE_VERBOSE: print_text(t(0x003C)); return 0;
    // The other messages, composing and region checks among them, go to the room view that owns
    // the three tables above.
    default: return room479_view.message(message);
    }
}

// North of room 479: open once 480 is.
int north_of_479(int mode) {
    // A query learns the destination even while the way is shut and prints nothing; only a real
    // attempt gets the refusal. OF_OPEN alone counts here: wall_opened changes how 480 looks, not
    // whether the player may pass.
    if (mode == EXIT_QUERY || obj_flag(GATE, OF_OPEN)) return WAY_NORTH;
    print_text(t(0x009C));
    return 0;
}

// ---- the hub's objects -----------------------------------------------------------------------------------

int way_onward(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != PUT) return 0;
        const char* p1 = print_obj(2, direct_object);
        const char* p2 = print_obj(2, direct_object);
        const char* p3 = print_obj(6, direct_object);
        return answer(t(0x0054), p1, p2, p3);
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
    // Take and Follow are both read as walking, so the usual exit rules decide whether the player
    // gets through.
    case FOLLOW: go_dir(DIR_N); return 1;
    case LOOK_AT: return answer(t(0x0057));
    case IDENTIFY: return answer(t(0x0056));
    case HEAT:
    case COLD: return answer(t(0x0055));
    default: return 0;
    }
}

// The end of the game: 473 put on the focus lens.
int put_on_lens() {
    // Checked before the focus, so holding any one of these three objects prevents both the ending
    // and the deaths.
    if (held(ITEM_61) || held(ITEM_412) || held(ITEM_363)) return answer(t(0x0093));
    if (focus_correct) {
        // Adds just what is missing to 1500: a score of 1240 gets 260. It has to happen before the
        // endgame scene and the exit.
        add_score(1500 - score, 0, 1);
        wait_key(0);
        fade_out_sound(2572);
        world_screens.endgame();
        quit_program();
    }
    // A wrong rune has three outcomes: 28 has its own death, the four in the list below share
    // another, and any other rune only prints a text and lets the player try again.
    if (focus_rune == 28) {
        text_box(t(0x0094));
        voice(1491);
        text_box(t(0x0095));
        die_with_message(t(0x0096));
    }
    if (one_of(focus_rune, {17, 34, 35, 40})) {
        text_box(t(0x0097));
        die_with_message(t(0x0098));
    }
    return answer(t(0x0099));
}

int ender(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(t(0x009A));
    case LOOK_AT: return answer(t(0x009B));
    case IDENTIFY: return answer(t(0x0092));
    case CAST_TRANSFER: return rune_transfer_offer(ENDER);
    // Only the lens is special; a zero for any other target leaves the sentence to be answered
    // elsewhere.
    case PUT: return indirect_object == LENS ? put_on_lens() : 0;
    default: return 0;
    }
}

// What the hub's character says to a gift: {first object, last, voice, text}.
struct gift_row {
    // Both ends count: object 350 lies within 348 to 351 and gets voice 1515 with text 0x005C. A
    // single object has the same number twice.
    int16_t first, last;
    int16_t voice;
    int text;
};
// No two ranges overlap, so the order of the rows does not matter. Objects that character_gift
// deals with before its search, such as 278, need no row.
constexpr gift_row gifts[] = {
    {348, 351, 1515, 0x005C}, {354, 354, 1516, 0x005D}, {355, 355, 1517, 0x005E}, {335, 335, 1520, 0x0061},
    {54, 54, 1521, 0x0062},   {83, 83, 1522, 0x0063},   {118, 118, 1523, 0x0064}, {146, 146, 1524, 0x0065},
    {147, 147, 1525, 0x0066}, {104, 104, 1526, 0x0067}, {109, 109, 1527, 0x0068}, {475, 475, 1528, 0x0069},
    {477, 477, 1529, 0x006A}, {373, 373, 1530, 0x006B}, {375, 375, 1531, 0x006C}, {388, 388, 1532, 0x006D},
    {169, 169, 1533, 0x006E}, {179, 179, 1534, 0x006F}, {226, 226, 1535, 0x0070},
};

int character_gift() {
    const int d = direct_object;
    if (elements_revealed) return answer(t(0x005A), print_obj(2, d));
    // The three objects exempt here lead to a talk that grants the departure itself. Any other
    // gift, 412 included, is turned away until a conversation has taken place.
    if (!one_of(d, {ITEM_61, ITEM_245, ITEM_363}) && !hub_departure_allowed) {
        voice(1514);
        return answer(t(0x005B));
    }
    if (one_of(d, {ITEM_61, ITEM_245, ITEM_363, ITEM_412})) {
        // The gift becomes a Talk to, and character_talk chooses by what the player holds, not by
        // what was offered: giving 245 while still holding 61 starts the conversation for 61.
        perform(TALK_TO, HUB_CHARACTER, 0);
        return 1;
    }
    if (d == ITEM_278) {
        voice(held(ITEM_375) ? 1519 : 1518);
        print_text(t(0x005F));
        if (!held(ITEM_375)) print_text(t(0x0060));
        return 1;
    }
    for (const gift_row& g : gifts)
        if (d >= g.first && d <= g.last) {
            voice(g.voice);
            return answer(t(g.text));
        }
    voice(1536);
    return answer(t(0x0071));
}

int character_talk() {
    // Tested before elements_revealed, which stays set after the revival and would otherwise hide
    // the thanks.
    if (actor474_revived) {
        voice(1538);
        print_text(t(0x0082));
        actor474_thanked = 1;
        // first_time(17) lets the points through once, while the thanks can be heard again.
        if (first_time(17)) points_lead(10);
        return 1;
    }
    if (elements_revealed) return answer(t(0x0083));
    // One object is dealt with in each talk, in the order 61, 245, 363. Each is removed from the
    // player, so the next talk moves on to the next one. The conversation flags are set before the
    // conversation runs, so it starts with the right ones.
    if (held(ITEM_61)) {
        to_nowhere(ITEM_61);
        set_conv_flag(0x8095, 2, 1), set_conv_flag(0x8095, 0, 1), set_conv_flag(0x8095, 1, 1);
        set_conv_flag(0x8095, 10, 0), set_conv_flag(0x8094, 9, 0);
        run_conversation(1084, PORTRAIT_474);
    } else if (held(ITEM_245)) {
        to_nowhere(ITEM_245);
        set_conv_flag(0x8095, 0, 0), set_conv_flag(0x8095, 1, 0);
        set_conv_flag(0x8095, 3, 1), set_conv_flag(0x8095, 4, 1), set_conv_flag(0x8095, 5, 1);
        run_conversation(1087, PORTRAIT_474);
    } else if (held(ITEM_363)) {
        // Clears the three flags that the branch for 245 set and raises those of this stage.
        set_conv_flag(0x8095, 3, 0), set_conv_flag(0x8095, 4, 0), set_conv_flag(0x8095, 5, 0);
        set_conv_flag(0x8095, 6, 1), set_conv_flag(0x8095, 7, 1);
        // Flag 2 is set in the branch for 61, so flag 8 marks a player who comes with 363 without
        // having had that talk.
        if (!conv_flag(0x8095, 2)) set_conv_flag(0x8095, 8, 1);
        to_nowhere(ITEM_363);
        run_conversation(1090, PORTRAIT_474);
    } else if (realm_one_flown) {
        run_conversation(1008, PORTRAIT_474);
    } else if (obj_flag(HUB_ROOM, OF_SCRIPT)) {
        run_conversation(1007, PORTRAIT_474);
    } else {
        run_conversation(1006, PORTRAIT_474);
        // Marks the first meeting: from then on 1007 replaces 1006, until realm one has been flown
        // from and 1008 takes over.
        set_obj_flag(HUB_ROOM, OF_SCRIPT);
    }
    // Every conversation above ends here and allows the next flight; the two early returns do not.
    hub_departure_allowed = 1;
    // Tested after the conversation, so a flag it has just changed already counts. Holding 475 or
    // having flown from realm one prevents a second handing over. The landing flag and the two
    // spells come with it, and the runes cannot be transferred without that spell.
    if (!held(REALM_ONE_ITEM) && obj_flag(REALM_ONE_ITEM, OF_SCRIPT) && !realm_one_flown) {
        take_obj(REALM_ONE_ITEM);
        set_obj_flag(HUB_LANDING, OF_LANDING_KNOWN);
        learn_spell(CAST_TRANSFER);
        learn_spell(IDENTIFY);
        print_text(t(0x0084));
    }
    return 1;
}

int character(int message) {
    if (message == MSG_IOBJ) return current_verb == GIVE ? character_gift() : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT:
        if (actor474_revived) return answer(t(0x007B));
        if (elements_revealed) return answer(t(0x007C));
        print_text(t(0x007D));
        if (obj_in(HUB_CHARACTER, HUB_ROOM)) print_text(t(0x007E));
        return 1;
    case TALK_TO: return character_talk();
    case IDENTIFY:
        if (elements_revealed) return answer(t(0x0072));
        return answer(actor474_revived ? t(0x0073) : t(0x0074));
    case HEAT:
    case COLD:
    case HUNGER:
    case POSSESSION:
    case SWAP:
    case CAST_TRANSFER: {
        // Before elements_revealed all six spells share one voiced refusal; afterwards each has
        // its own text, except that Heat and Cold both fall through to 0x0075.
        if (!elements_revealed) {
            voice(1537);
            return answer(t(0x007A));
        }
        const int text = current_verb == HUNGER ? 0x0076 : current_verb == POSSESSION ? 0x0077
                       : current_verb == SWAP ? 0x0078 : current_verb == CAST_TRANSFER ? 0x0079 : 0x0075;
        return answer(t(text));
    }
    case RESURRECTION:
        // Already revived is tested first because elements_revealed stays true. That also keeps
        // the 25 points from being given twice.
        if (actor474_revived) return answer(t(0x007F));
        if (!elements_revealed) return answer(t(0x0080));
        print_char(END_OF_TURN);
        text_box(t(0x0081));
        actor474_revived = 1;
        points(25);
        return 1;
    default: return 0;
    }
}

int realm_one_item(int message) {
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case LOOK_AT: return answer(t(0x0088));
    case CAST_TRANSFER: return rune_transfer_offer(direct_object);
    // Turned round so that 470 is the direct object; this and the opposite wording both end in
    // transfer_runes with 475 as the target.
    case VERB_TRANSFER: return indirect_object == RUNES ? perform(VERB_TRANSFER, RUNES, REALM_ONE_ITEM) : 0;
    default: return 0;
    }
}

// 477 and its picture 478 look alike.
int set_down_look() {
    if (current_verb == LOOK_AT) {
        print_text(t(0x008E));
        if (current_room == HUB_ROOM) print_text(t(0x008F));
        return 1;
    }
    return answer(t(0x008D));
}

int set_down_item(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb != SHOOT_AT) return 0;
        print_text(t(0x0090));
        to_nowhere(SET_DOWN_ITEM);
        // Cleared together with the removal, so set_down_aboard turns false and the ship goes back
        // to text 0x0004 and no overlays.
        hub_object_placed = 0;
        return 1;
    }
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
        // The free taking belongs to the hub room; anywhere else 477 stays where it was set down.
        if (current_room != HUB_ROOM) return answer(t(0x0091));
        voice(1539);
        print_text(t(0x008A));
        take_obj(SET_DOWN_ITEM);
        return 1;
    case LOOK_AT:
    case IDENTIFY: return set_down_look();
    default: return 0;
    }
}

int set_down_picture(int message) {
    if (message == MSG_IOBJ) return current_verb == SHOOT_AT ? answer(t(0x0089)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE:
        // The picture stands for 477 until it is taken: the player receives the real object, and
        // OF_SCRIPT on the picture hides its overlay and region through picture_not_taken. Look at
        // replaces the default verb, as a second Take only gets an answer that depends on whether
        // 474 is in the room.
        if (!obj_flag(SET_DOWN_PICTURE, OF_SCRIPT)) {
            voice(1539);
            print_text(t(0x008A));
            set_obj_flag(SET_DOWN_PICTURE, OF_SCRIPT);
            take_obj(SET_DOWN_ITEM);
            set_obj_default_verb(SET_DOWN_PICTURE, LOOK_AT);
            return 1;
        }
        return answer(obj_within(HUB_CHARACTER, current_room) ? t(0x008B) : t(0x008C));
    case LOOK_AT:
    case IDENTIFY: return set_down_look();
    default: return 0;
    }
}

int gate(int message) {
    if (message == MSG_IOBJ) {
        if (current_verb == PUT) {
            if (current_room == ROOM_479) return answer(t(0x003E));
            return answer(forest_frozen || current_room == HUB_LANDING ? t(0x003F) : t(0x0040));
        }
        if (current_verb == SHOOT_AT && current_room == ROOM_460 && !forest_frozen) return answer(t(0x003D));
        return 0;
    }
    if (message != MSG_DOBJ) return 0;
    // The flag alone, not gate_looks_open, decides these answers. Open and Close merely report and
    // never change it; fly_from_realm is what sets it.
    const bool open = obj_flag(GATE, OF_OPEN);
    switch (current_verb) {
    case TAKE: return answer(t(0x0047));
    case LOOK_AT: return answer(one_of(current_room, {ROOM_479, HUB_LANDING}) ? t(0x0048) : t(0x0049));
    case OPEN:
        if (open) return answer(t(0x0041));
        return answer(current_room == HUB_LANDING ? t(0x0042) : t(0x0043));
    case CLOSE:
        if (!open) return answer(t(0x0044));
        if (current_room == HUB_LANDING) return answer(t(0x0042));
        return answer(current_room == ROOM_460 ? t(0x0045) : t(0x0046));
    case GO_TO: go_dir(DIR_NE); return 1;
    default: return 0;
    }
}

int cliffs(int message) {
    if (message == MSG_IOBJ) return current_verb == SHOOT_AT ? answer(t(0x004A)) : 0;
    if (message != MSG_DOBJ) return 0;
    switch (current_verb) {
    case TAKE: return answer(t(0x004B));
    case LOOK_AT:
        switch (current_room) {
        case POCKET_ROOM: return answer(t(0x0050));
        case 43: return answer(t(0x0051));
        // Only room 66 depends on a flag as well; the other rooms have a fixed text.
        case 66: return answer(ship_in_pellomir ? t(0x0052) : t(0x0051));
        case ROOM_460:
        case HUB_LANDING:
        case ROOM_479: return answer(t(0x0053));
        // In a room without a text of its own the sentence still counts as answered, and nothing
        // is printed.
        default: return 1;
        }
    case CLIMB:
        switch (current_room) {
        case POCKET_ROOM: return answer(t(0x004C));
        case 66: return answer(t(0x004D));
        case 43: return answer(t(0x004E));
        case ROOM_460:
        case HUB_LANDING:
        case ROOM_479: return answer(t(0x004F));
        default: return 1;
        }
    default: return 0;
    }
}

// The first numbers are handler numbers, not objects. The ship is object 466 but its handler is
// 455, while 466 here is the handler of picture 478, so the two series must not be mixed up.
constexpr handler_binding handlers[] = {
    {455, ship_room},   {456, ship_outside}, {457, map_device},     {458, surface},          {459, runes},
    {460, hub_landing}, {461, hub_room},     {462, ender},          {463, character},        {464, realm_one_item},
    {465, set_down_item}, {466, set_down_picture}, {467, room479}, {468, gate},            {469, cliffs},
    {470, way_onward},
};
constexpr exit_binding exits[] = {{53, leave_ship}, {55, north_of_479}};
constexpr name_function_row names[] = {{SHIP, ship_name}};
// All eight overlay tables of this area are listed, each span carrying its own length; a new table
// has to be added by hand.
constexpr std::span<const overlay> overlay_lists[] = {ship_pictures,     ship_regions,      landing_pictures,
                                                      landing_regions,   hub_room_pictures, hub_room_regions,
                                                      room479_pictures,  room479_regions};
// Also holds the objects that the code above writes as bare numbers, such as 239 in the ship's
// overlays. The gift range 348 to 351 appears here as four separate entries.
constexpr int16_t named_objects[] = {ITEM_61,  ITEM_146, ITEM_245, ITEM_278, BOOK,  BOOK_COPY, ITEM_363, ITEM_375,
                                     ITEM_400, ROOM_411, ITEM_412, STONE,    POCKET, POCKET_ROOM, LENS,   ROOM_460,
                                     WAY_NORTH, 239,     348,      349,      350,   351,       354,      355,
                                     335,      54,       83,       118,      147,   104,       109,      373,
                                     388,      169,      179,      226,      43,    93,        201,      251,
                                     303,      338,      357,      394,      66};

}  // namespace

int landing_realm(int room) {
    // Returns 0 for a room that is no landing place; map_device_use and ship_flight rely on that
    // to catch a bad ship_landing_room.
    for (const landing_row& l : landing_rooms)
        if (l.room == room) return l.realm;
    return 0;
}

int opposite_direction(int direction) {
    // Four steps round a ring of eight: 1 gives 5, 5 gives 1 and 8 gives 4. Directions 9 and 10
    // are each other's opposite, and anything else gives 0.
    if (direction >= 1 && direction <= 8) return (direction + 3) % 8 + 1;
    if (direction == 9) return 10;
    if (direction == 10) return 9;
    return 0;
}

int ship_flight() {
    // Both Use of 470 and Use of the stone end here, so this refusal covers either way of flying
    // the ship.
    if (animal_mode) return answer(t(0x0023));
    const int realm = landing_realm(ship_landing_room);
    if (realm >= 1 && realm <= 4) return fly_from_realm();
    // Realm 5 is the hub. A landing room outside the table gives realm 0 and falls through to the
    // last answer, with nothing changed.
    if (realm == 5) return fly_from_hub();
    return answer(t(0x0035));
}

const area_module ship_hub_area = {"ship_hub", ship_hub_objects, handlers, exits, names, {}, overlay_lists, named_objects};
