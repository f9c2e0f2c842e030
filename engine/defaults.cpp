// The default verb responses and the "Quit?" question.
//
// Phrases are named by their print_obj mode; a verb given with a phrase is
// written in its plural form and made to agree with the object.
#include "engine/defaults.h"

#include "engine/command_state.h"
#include "engine/content.h"
#include "engine/dialogs.h"
#include "engine/movement.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/sentence.h"
#include "engine/timed.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"

namespace {

// print_obj modes as the responses use them.
constexpr unsigned NAME = PHRASE_NAME;                                     // 1
constexpr unsigned THE = PHRASE_DEFINITE;                                  // 2
constexpr unsigned A = PHRASE_INDEFINITE;                                  // 3
constexpr unsigned HIS = PHRASE_POSSESSIVE;                                // 5
constexpr unsigned HIM = PHRASE_OBJECT;                                    // 6
// The modes are sums of independent bits, so a capital or a full stop is added to a base phrase
// without a mode of its own: 2 + 16 = 18 here, 2 + 32 = 34 for the stop.
constexpr unsigned THE_CAP = PHRASE_DEFINITE | PHRASE_CAPITAL;             // 18
constexpr unsigned THE_STOP = PHRASE_DEFINITE | PHRASE_STOP;               // 34
constexpr unsigned VERB = PHRASE_VERB;                                     // 64
constexpr unsigned THE_VERB = PHRASE_DEFINITE | PHRASE_VERB;               // 66
constexpr unsigned HE_VERB = PHRASE_SUBJECT | PHRASE_VERB;                 // 68
constexpr unsigned HIM_VERB = PHRASE_OBJECT | PHRASE_VERB;                 // 70
// Three bits together: 2 + 16 + 64 = 82 gives the definite name with a capital, followed by the
// verb that the caller passes.
constexpr unsigned THE_CAP_VERB = PHRASE_DEFINITE | PHRASE_CAPITAL | PHRASE_VERB;   // 82
constexpr unsigned HIM_CAP_VERB = PHRASE_OBJECT | PHRASE_CAPITAL | PHRASE_VERB;     // 86

// Builds a phrase as an argument for print_text. One call may hold several results at once, four
// in default_cast_hunger, so the strings that print_obj returns must not overwrite each other
// before the text is printed. The literal formats put no space before %s, as in "You take%s", so a
// phrase in mid-sentence has to bring its own.
const char* ph(unsigned mode, int obj, const char* verb = nullptr) { return print_obj(mode, obj, verb); }

int D() { return direct_object; }
int I() { return indirect_object; }
// Relies on direct_kind having been set together with direct_object. It says nothing about the
// indirect object, which the handlers test with obj_kind instead.
bool d_is_actor() { return direct_kind == OBJ_ACTOR; }

// Where an object keeps what is in or on it: a container's or an actor's
// second list, an item's only one (move_obj files an item's slot 1 there).
int inner_slot(int obj) { return obj_child_lists(obj) >= 2 ? 1 : 0; }

// What lies in an object's list as the player sees it: the player is not
// among the things it sees (standing on a table or sitting in a cart), so
// it is neither counted nor listed.
int count_seen(int obj, int slot) {
    // The step limit ends the walk after OBJECT_COUNT links, so a list that loops back on itself
    // cannot hang the game. The comparison adds 1 for anything but the player and 0 for the
    // player.
    int n = 0, steps = 0;
    for (int c = obj_child(obj, slot); c && steps < OBJECT_COUNT; c = obj_next(c), ++steps) n += c != player;
    return n;
}
// " a X, a Y and a Z" of those things.
void list_seen(int obj, int slot) {
    // The total is needed in advance to choose the separator. With three things, the second gets
    // "," because 2 < 3 and the third gets " and" because 3 < 3 fails; with two things, the second
    // gets " and" straight away.
    int total = count_seen(obj, slot), i = 0, steps = 0;
    for (int c = obj_child(obj, slot); c && steps < OBJECT_COUNT && i < total; c = obj_next(c), ++steps) {
        // The player is skipped before i advances, so i counts printed things alone and agrees
        // with the total from count_seen.
        if (c == player) continue;
        if (i > 0) print_text(i + 1 < total ? "," : " and");
        print_obj(PHRASE_PRINT | PHRASE_INDEFINITE, c);
        ++i;
    }
}

// Slot 0 of the player is what is held and slot 1 what is worn; default_wear and default_remove
// move objects between the two.
int held_by_player(int obj) { return obj_in_slot(obj, player, 0); }
int worn_by_player(int obj) { return obj_in_slot(obj, player, 1); }

// Swaps an object's default verb between two verbs when it is the first.
void swap_default_verb(int obj, int from, int to) {
    // An object whose default verb is something else keeps it, so a special default survives
    // opening, closing, wearing and removing.
    if (obj_default_verb(obj) == from) set_obj_default_verb(obj, to);
}

// These numbers are the keys of the rows in default_verb_table as well as values stored in objects
// as default verbs, so a change here has to be made in both uses.
constexpr int VERB_TAKE = 1, VERB_LOOK_AT = 3, VERB_OPEN = 4, VERB_CLOSE = 5, VERB_REMOVE = 15, VERB_WEAR = 18;
constexpr int VERB_SEARCH = 79;
constexpr int MIRROR_ROOM = 426, MIRROR_REMAINS = 427;
constexpr int GALLERY_ROOM = 440, GALLERY_GUN = 456;

}  // namespace

// ---- handlers that act ----------------------------------------------------------------------

int default_go_direction() {
    // Without a direction there is nowhere to go and a text is printed instead. Like each handler
    // in the table, this one returns 1 even when nothing was done, so the result does not tell
    // success from refusal.
    if (current_direction) go_dir(current_direction);
    else print_text(0xF0060000);
    return 1;
}

int default_wait() {
    // The waiting itself is done by pass_time below, so the command's own turn length is set to
    // zero beforehand.
    turn_length = 0;
    // Five turns is the wait when no row applies, or when the row that applies has no turn count.
    int n = 5;
    // The first row whose event is scheduled and whose room is 0 or the current one decides, and
    // the search stops there, so the order of the rows is their priority even if a later event is
    // due sooner. An event with 3 turns left gives a wait of 4; a count of -1 leaves the 5.
    for (const wait_event_row& row : game_content().wait_events) {
        if (!event_scheduled(row.event) || (row.room != 0 && row.room != current_room)) continue;
        int left = event_turns_left(row.event);
        if (left != -1) n = left + 1;
        break;
    }
    // Printed before the time passes, so that whatever the passing turns print comes after it.
    print_text("Time passes. ");
    pass_time(1, n);
    return 1;
}

int default_look() {
    // The description comes from the room's own handler, which receives MSG_LOOK.
    call_handler(current_room, MSG_LOOK);
    return 1;
}

int default_look_at() {
    int d = D();
    // No object, or the room the player is in, means a look around.
    if (d == 0 || d == current_room) return default_look();
    // An actor with empty hands does not stop here but falls through to the tests below and may
    // end at the plain text. This branch uses the unfiltered count_contents and list_contents, not
    // the pair that leaves out the player.
    if (d_is_actor() && count_contents(d, 0) > 0) {
        print_text("%s holding", ph(THE_CAP_VERB, d, "are"));
        list_contents(d, 0);
        print_text(".");
    } else if (obj_flag(d, OF_SURFACE)) {
        // The surface test comes before the container test, so an object with both flags is
        // described by what is on it. A surface that carries nobody but the player counts as
        // empty.
        int slot = inner_slot(d);
        if (count_seen(d, slot) == 0) {
            print_text(0xF0060006, ph(THE, d));
        } else {
            print_text("On%s you see", ph(THE, d));
            list_seen(d, slot);
            print_text(".");
        }
    } else if (obj_flag(d, OF_CONTAINER)) {
        bool closed = !obj_flag(d, OF_OPEN);
        // A closed container that cannot be seen through ends here without a word, so its contents
        // are not given away.
        if (closed && !obj_flag(d, OF_TRANSPARENT)) return 1;   // nothing to see
        // Closed but transparent: the state is told first, then the contents are listed as for an
        // open one.
        if (closed) print_text("%s closed. ", ph(THE_CAP_VERB, d, "are"));
        int slot = inner_slot(d);
        bool inside = obj_in(player, d);
        if (count_seen(d, slot) > 0) {
            // Only the start of the sentence depends on where the player is; text 0xF0060008
            // continues either start and names the container.
            if (inside) print_text(0xF0060007);
            else print_char('W');
            print_text(0xF0060008, ph(THE, d));
            list_seen(d, slot);
            print_text(".");
        } else if (inside) {
            // The player is inside and nothing else is. Since count_seen leaves out the player,
            // this case needs its own text rather than "empty".
            print_text(0xF0060009, ph(THE_VERB, d, "are"));
        } else {
            print_text("%s empty.", ph(THE_CAP_VERB, d, "are"));
        }
    } else {
        print_text(0xF006000A, ph(THE, d));
    }
    return 1;
}

int default_open() {
    int d = D();
    if (direct_kind == OBJ_ROOM) {
        // The verb is made to agree first and "n't" is joined to it by the format: a singular
        // object gives "is" and so "isn't closed", a plural one "aren't closed". Another room or
        // an open-air one gets this answer; the current closed-in room gets the other text.
        if (d != current_room || obj_flag(d, OF_OPEN_AIR)) print_text("%sn't closed.", ph(THE_CAP_VERB, d, "are"));
        else print_text(0xF006000B, ph(THE, d));
    } else if (d_is_actor()) {
        // Actors are turned away before the open flags are read, so those flags have no effect on
        // them here.
        print_text(0xF006000C);
    } else if (obj_flag(d, OF_OPEN)) {
        print_text(0xF006000D, ph(THE_CAP_VERB, d, "are"));
    } else if (obj_flag(d, OF_OPENABLE)) {
        set_obj_flag(d, OF_OPEN);
        set_obj_flag(d, OF_SEEN);
        print_text("You open%s", ph(THE, d));
        int slot = inner_slot(d);
        // Contents are announced only for an opaque container, since those of a transparent one
        // could be seen before. A thing that opens but is no container, and one that holds just
        // the player, print the short sentence.
        bool discovered = obj_flag(d, OF_CONTAINER) && !obj_flag(d, OF_TRANSPARENT) && count_seen(d, slot) > 0;
        if (discovered) {
            print_text(" and discover");
            list_seen(d, slot);
        }
        print_text(".");
        // What came to light may be a light.
        if (discovered) update_light(1);
        // The object now offers closing as its default verb; default_close swaps it back.
        swap_default_verb(d, VERB_OPEN, VERB_CLOSE);
    } else {
        print_text(0xF006000E, ph(THE, d));
    }
    return 1;
}

int default_close() {
    int d = D();
    // The order of the tests picks the answer: the player, then anything that can be talked to,
    // then what cannot be opened at all. Only after these does the open flag matter.
    if (d == player) print_text(0xF0060001, "yourself");
    else if (obj_flag(d, OF_TALKABLE)) print_text(0xF0060001, ph(THE, d));
    else if (!obj_flag(d, OF_OPENABLE)) print_text(0xF0060002, ph(THE, d));
    else if (obj_flag(d, OF_OPEN)) {
        print_text("You close%s.", ph(THE, d));
        clear_obj_flag(d, OF_OPEN);
        swap_default_verb(d, VERB_CLOSE, VERB_OPEN);
    } else {
        print_text("%sn't open.", ph(THE_CAP_VERB, d, "are"));
    }
    return 1;
}

int default_take() {
    int d = D();
    // Results 1 and 2 are two different refusals, each with its own text. They are tested before
    // portability, so an object that fails both tests is refused for its fit.
    switch (obj_fits(d, player, 0)) {
    case 1:
        print_text(0xF006001D, ph(THE, d));
        return 1;
    case 2:
        print_text(0xF006001F, ph(THE_STOP, d));
        return 1;
    default:
        break;
    }
    if (!obj_flag(d, OF_PORTABLE)) {
        if (d_is_actor()) print_text(0xF0060021, ph(THE_CAP, d));
        else print_text(0xF0060022, ph(THE, d));
        return 1;
    }
    // Tested before anything changes, so taking a held object again neither moves it nor scores.
    if (held_by_player(d)) {
        print_text(0xF0060020, ph(THE_STOP, d));
        return 1;
    }
    print_text("You take%s", ph(THE, d));
    // The old holder must be read before move_obj changes it. It is named only when it is not the
    // room itself: a coin from a box gives "You take the coin from the box.", one from the floor
    // just "You take the coin."
    int from = obj_loc(d);
    if (from && from != current_room) print_text(" from%s", ph(THE, from));
    print_text(".");
    move_obj(d, actor, 0);
    // The points are cleared once they are paid, so dropping the object and taking it again scores
    // nothing more.
    if (int32_t points = obj_points(d)) {
        add_score(points, 1, 0);
        set_obj_points(d, 0);
    }
    set_obj_flag(d, OF_SEEN);
    return 1;
}

int default_put() {
    int d = D(), i = I();
    // "into" or "onto", as the text builds it from this letter.
    int c = obj_flag(i, OF_CONTAINER) || obj_flag(i, OF_SOME) ? 'i' : 'o';
    // None of these branches moves anything; the handler just chooses the reason for refusing. The
    // first match wins: not portable, target is a room, container closed, surface but the object
    // is not on the player, and last a general text.
    if (!obj_flag(d, OF_PORTABLE)) print_text(0xF0060012, ph(THE, d), c, ph(THE, i));
    else if (obj_kind(i) == OBJ_ROOM) print_text(0xF0060013, ph(THE_CAP, i), ph(THE, d));
    else if (obj_flag(i, OF_CONTAINER) && !obj_flag(i, OF_OPEN)) print_text("%sn't open.", ph(THE_CAP_VERB, i, "are"));
    else if (obj_flag(i, OF_SURFACE) && !obj_within(d, player)) print_text(0xF0060015, ph(THE, d));
    else print_text(0xF0060014, ph(THE, d), c, ph(THE, i));
    return 1;
}

int default_give() {
    int d = D(), i = I();
    // Both flags are needed for the answer with the recipient's pronoun and verb; a recipient
    // lacking either gets the other text.
    if (obj_flag(i, OF_TALKABLE) && obj_flag(i, OF_PERSON))
        print_text(0xF0060004, ph(THE, d), ph(THE, i), ph(HE_VERB, i, "do"));
    else
        print_text(0xF0060005, ph(THE_CAP_VERB, i, "do"), ph(THE_STOP, d));
    return 1;
}

int default_talk_to() {
    int d = D();
    // The verb agrees with the actor: one guard "ignores you", several "ignore you".
    if (d_is_actor()) print_text("%s you.", ph(THE_CAP_VERB, d, "ignore"));
    else print_text(0xF0060023, ph(THE_CAP_VERB, d, "do"));
    return 1;
}

int default_remove() {
    int d = D();
    // Undoes default_wear: the object goes from the worn slot 1 to the held slot 0, and its
    // default verb turns from removing to wearing.
    if (worn_by_player(d)) {
        print_text("You remove%s.", ph(THE, d));
        move_obj(d, player, 0);
        swap_default_verb(d, VERB_REMOVE, VERB_WEAR);
    } else {
        print_text(0xF0050005, ph(THE, d));
    }
    return 1;
}

int default_wear() {
    int d = D();
    if (worn_by_player(d)) {
        print_text(0xF0050006, ph(THE, d));
    } else {
        print_text("You put on%s.", ph(THE, d));
        move_obj(d, player, 1);
        swap_default_verb(d, VERB_WEAR, VERB_REMOVE);
    }
    return 1;
}

int default_use_magic() {
    print_text(0xF005000A);
    // The chosen spell is dropped, so it is not still pending at the next command.
    current_spell = 0;
    return 1;
}

int default_use_magic_47() {
    // double_spell_done makes this a single event: the score of 25 and the changes to the remains
    // happen at the first cast in this room, and later casts, like casts elsewhere, get the plain
    // text.
    if (current_room == MIRROR_ROOM && !double_spell_done) {
        double_spell_done = 1;
        // The double is gone; what is left of it can be searched.
        set_obj_flag(MIRROR_REMAINS, OF_PLURAL);
        obj_add_verb(MIRROR_REMAINS, VERB_SEARCH);
        set_obj_default_verb(MIRROR_REMAINS, VERB_LOOK_AT);
        text_box(0xF005002B);
        add_score(25, 0, 0);
    } else {
        print_text(0xF005002A);
    }
    return 1;
}

int default_shoot() {
    int i = I();
    // The room is tested first, so in the gallery the answer is the same whatever is used to
    // shoot. Elsewhere, a carried object other than GALLERY_GUN gets a text without a name, while
    // that gun and things not carried are named.
    if (current_room == GALLERY_ROOM) {
        post_event(EV_VOICE, 1316);
        print_text(0xF0050043);
    } else if (obj_within(i, player) && i != GALLERY_GUN) {
        print_text(0xF0050044);
    } else {
        print_text(0xF0050045, ph(THE, i));
    }
    return 1;
}

int default_bark() {
    play_sound(2526, 1, nullptr);
    print_text("\"Wuff.\"");
    return 1;
}

// ---- handlers that print one text with the direct object ---------------------------------------

namespace {
// The number is turned into a text_ref explicitly, and the text receives a single argument, the
// direct object with its definite article. Handlers built on this change no game state.
int say_the(uint32_t text) {
    print_text(text_ref(text), ph(THE, D()));
    return 1;
}
}  // namespace

int default_climb() { return say_the(0xF0050000); }
int default_enter() { return say_the(0xF0050001); }
int default_go_to() { return say_the(0xF0050002); }
int default_listen() { return say_the(0xF005000C); }
int default_sit_on() { return say_the(0xF005000E); }
int default_kick() { return say_the(0xF005000F); }
int default_push() { return say_the(0xF0050010); }
int default_light() { return say_the(0xF0050012); }
int default_put_out() { return say_the(0xF0050013); }
int default_eat() { return say_the(0xF0050014); }
int default_exit() { return say_the(0xF0050015); }
int default_turn() { return say_the(0xF0050016); }
int default_cast_rune_transfer() { return say_the(0xF005001C); }
int default_cast_unravel_illusion() { return say_the(0xF0050025); }
int default_cast_self_immolation() { return say_the(0xF0050028); }
int default_activate() { return say_the(0xF005002E); }
int default_jiggle() { return say_the(0xF0050030); }
int default_use() { return say_the(0xF0050031); }
int default_get_on() { return say_the(0xF0050034); }
int default_jump() { return say_the(0xF005003C); }
int default_drink() { return say_the(0xF005003E); }
int default_search() { return say_the(0xF0050046); }
int default_attack() { return say_the(0xF0050048); }
int default_strip() { return say_the(0xF0050049); }
int default_knead() { return say_the(0xF005004A); }
int default_make() { return say_the(0xF005004B); }
int default_tilt() {
    print_text("You tilt%s.", ph(THE, D()));
    return 1;
}

// ---- other printing handlers --------------------------------------------------------------------

namespace {
// The texts of the spells whose default names the object and says what it
// is (or does) now: phrase 2 and phrase 66 with the verb.
int say_spell(uint32_t text, const char* verb) {
    int d = D();
    print_text(text_ref(text), ph(THE, d), ph(THE_VERB, d, verb));
    return 1;
}
}  // namespace

int default_read() {
    print_text(0xF0050004, ph(THE_STOP, D()));
    return 1;
}
int default_fix() {
    print_text(0xF005000D, ph(THE_CAP, I()), ph(THE, D()));
    return 1;
}
int default_pull() {
    int d = D();
    print_text(0xF0050011, ph(THE, d), ph(HIM_VERB, d, "do"));
    return 1;
}
int default_cast_identify() { return say_spell(0xF0050017, "are"); }
int default_cast_heat() {
    int d = D();
    // A held object gets a text that names nothing. Otherwise three phrases are filled in, the
    // last being the verb alone, "settles" or "settle", for a subject already named.
    // default_cast_cold is built the same way.
    if (held_by_player(d)) print_text(0xF0050018);
    else print_text(0xF0050019, ph(THE, d), ph(THE_CAP_VERB, d, "warm"), ph(VERB, d, "settle"));
    return 1;
}
int default_cast_cold() {
    int d = D();
    if (held_by_player(d)) print_text(0xF005001A);
    else print_text(0xF005001B, ph(THE, d), ph(THE_CAP_VERB, d, "cool"), ph(VERB, d, "warm"));
    return 1;
}
int default_cast_reality_pocket() { return say_spell(0xF005001D, "are"); }
int default_cast_shroud() { return say_spell(0xF005001E, "are"); }
int default_cast_motion() { return say_spell(0xF005001F, "are"); }
int default_cast_swap() { return say_spell(0xF0050020, "are"); }
int default_cast_transportation() { return say_spell(0xF0050021, "are"); }
int default_cast_possession() { return say_spell(0xF0050022, "are"); }
int default_cast_hunger() {
    int d = D();
    // The actor's text takes four phrases and the other takes two, so the arguments must be
    // changed together with the text they belong to.
    if (d_is_actor())
        print_text(0xF0050024, ph(THE, d), ph(HIM_CAP_VERB, d, "begin"), ph(THE_CAP_VERB, d, "cast"), ph(HIS, d));
    else
        print_text(0xF0050023, ph(THE, d), ph(THE_VERB, d, "do"));
    return 1;
}
int default_cast_resurrection() {
    int d = D();
    // This catches an object that is flagged as a person but is not an actor. Actors and ordinary
    // things share the general text below.
    if (!d_is_actor() && obj_flag(d, OF_PERSON)) {
        print_text(0xF0050026);
        return 1;
    }
    return say_spell(0xF0050027, "are");
}
int default_cast_null_water() {
    int d = D();
    print_text(0xF0050029, ph(THE, d), ph(HE_VERB, d, "are"));
    return 1;
}
int default_cast_ward() {
    print_text(0xF005002C);
    return 1;
}
int default_lift() {
    print_text(0xF005002D, ph(THE, D()), ph(THE, I()));
    return 1;
}
int default_wake() {
    print_text("%sn't asleep.", ph(THE_CAP_VERB, D(), "are"));
    return 1;
}
int default_follow() {
    print_text("%s right here.", ph(THE_CAP_VERB, D(), "are"));
    return 1;
}
int default_break() {
    print_text(0xF005002F, ph(THE_CAP_VERB, D(), "are"));
    return 1;
}
int default_apply() {
    int i = I();
    // obj_kind is asked because direct_kind describes the direct object, and this test is about
    // the indirect one.
    if (obj_kind(i) == OBJ_ACTOR) print_text("%sn't hurt.", ph(THE_CAP_VERB, i, "are"));
    else print_text(0xF0050032, ph(A, i));
    return 1;
}
int default_unlock() {
    print_text(0xF0050033, ph(THE_CAP_VERB, I(), "are"), ph(THE, D()));
    return 1;
}
int default_show() {
    print_text(0xF0050035, ph(THE_CAP_VERB, D(), "are"), ph(THE, I()));
    return 1;
}
int default_drop() {
    print_text("No way.");
    return 1;
}
int default_throw_into() {
    print_text(0xF0050036, ph(THE, D()), ph(THE, I()));
    return 1;
}
int default_tie() {
    print_text(0xF0050037, ph(THE, D()), ph(THE, I()));
    return 1;
}
int default_swing() {
    print_text(0xF0050038);
    return 1;
}
int default_smell() {
    int d = D();
    // The same object appears twice, first definite with its verb and then indefinite: "The rose
    // smells just like a rose."
    print_text("%s just like%s.", ph(THE_CAP_VERB, d, "smell"), ph(A, d));
    return 1;
}
int default_throw_at() {
    print_text(0xF0050039, ph(THE, D()), ph(THE, I()));
    return 1;
}
int default_take_with() {
    print_text(0xF005003A, ph(THE_CAP_VERB, I(), "are"), ph(THE, D()));
    return 1;
}
int default_cut() {
    print_text(0xF005003B, ph(THE, D()), ph(THE, I()));
    return 1;
}
int default_touch() {
    int d = D();
    print_text(0xF005003D, ph(THE_CAP_VERB, d, "feel"), ph(HIM, d));
    return 1;
}
int default_tighten() {
    int d = D();
    print_text(0xF005003F, ph(THE_CAP_VERB, d, "are"), ph(HIM_VERB, d, "are"));
    return 1;
}
int default_loosen() {
    int d = D();
    print_text(0xF0050040, ph(THE_CAP_VERB, d, "are"), ph(HIM_VERB, d, "are"));
    return 1;
}
int default_transfer() {
    // Without an indirect object nothing is printed, yet the handler still returns 1.
    if (int i = I()) print_text(0xF0050041, ph(THE_CAP_VERB, i, "have"), ph(THE, D()));
    return 1;
}
int default_move() {
    print_text(0xF0050047, ph(THE_CAP_VERB, D(), "are"));
    return 1;
}
int default_pet() {
    // The bare name carries no article, so a dog gives "Good dog!"
    print_text("\"Good%s!\"", ph(NAME, D()));
    return 1;
}

// ---- the default-verb table -------------------------------------------------------------------

const default_verb_entry default_verb_table[] = {
    {VERB_TAKE, default_take},
    {2, default_put},
    {VERB_LOOK_AT, default_look_at},
    {VERB_LOOK_AT, default_look_at},   // a second, identical row: the first wins
    {VERB_OPEN, default_open},
    {VERB_CLOSE, default_close},
    {6, default_talk_to},
    {7, default_look},
    {8, default_climb},
    {9, default_enter},
    {86, default_enter},
    {10, default_give},
    {11, default_go_to},
    {14, default_read},
    {VERB_REMOVE, default_remove},
    {16, default_wait},
    {VERB_GO, default_go_direction},
    {VERB_WEAR, default_wear},
    {19, default_fix},
    {20, default_listen},
    {21, default_sit_on},
    {22, default_kick},
    {23, default_push},
    {24, default_light},
    {25, default_put_out},
    {26, default_exit},
    {27, default_pull},
    {28, default_eat},
    {29, default_turn},
    {54, default_turn},
    {VERB_USE_MAGIC, default_use_magic},
    {31, default_cast_identify},
    {32, default_cast_heat},
    {33, default_cast_cold},
    {34, default_cast_rune_transfer},
    {35, default_cast_reality_pocket},
    {36, default_cast_shroud},
    {37, default_cast_swap},
    {38, default_cast_motion},
    {39, default_cast_transportation},
    {40, default_cast_possession},
    {41, default_cast_ward},
    {42, default_cast_hunger},
    {43, default_cast_unravel_illusion},
    {44, default_cast_resurrection},
    {45, default_cast_self_immolation},
    {46, default_cast_null_water},
    {47, default_use_magic_47},
    {48, default_lift},
    {49, default_activate},
    {50, default_wake},
    {51, default_follow},
    {52, default_break},
    {66, default_break},
    {53, default_jiggle},
    {56, default_jiggle},
    {55, default_use},
    {57, default_tilt},
    {58, default_apply},
    {59, default_unlock},
    {60, default_get_on},
    {61, default_show},
    {62, default_drop},
    {63, default_throw_into},
    {64, default_tie},
    {65, default_swing},
    {67, default_smell},
    {68, default_throw_at},
    {69, default_take_with},
    {70, default_cut},
    {71, default_jump},
    {72, default_touch},
    {73, default_bark},
    {74, default_drink},
    {87, default_drink},
    {75, default_tighten},
    {76, default_loosen},
    {VERB_TRANSFER, default_transfer},
    {78, default_shoot},
    {VERB_SEARCH, default_search},
    {80, default_move},
    {81, default_attack},
    {82, default_strip},
    {83, default_pet},
    {84, default_knead},
    {85, default_make},
};

// The table is handed over with DEFAULT_VERB_ROWS as its length, so that constant must match the
// number of rows, the duplicate row included, whenever one is added or removed. Several verbs may
// share a handler, as 9 and 86 do, but each needs its own row.
void install_default_verb_table() { install_default_verbs(default_verb_table, DEFAULT_VERB_ROWS); }
