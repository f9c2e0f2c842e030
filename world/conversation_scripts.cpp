// The conversation scripts (see conversation_scripts.h): the menu
// callbacks of every area, as rows, and the dynamic texts.
#include "world/conversation_scripts.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/movement.h"
#include "engine/music.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/base/random.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/sound/audio.h"
#include "world/common.h"

// Runs what happens in the conversation menus when the player picks an option, and produces the
// lines whose wording, voice or side effects depend on the state of the game. Each menu callback
// has one row saying which options stay offered after being picked, plus any number of rule rows
// that offer or withdraw options, set bytes, add companions or call small actions. run_menu_script
// first decides which rules apply, then withdraws the picked option, then carries the rules out in
// table order. dynamic_line turns an identifier into a text and may set the voice, the music or
// the palette on the way. install_world_conversation_scripts hands both to the engine as function
// tables.
uint8_t pocket_cut_short = 0;

namespace {

// ---- writing the rows ---------------------------------------------------------------------------------

constexpr uint32_t EVERY = 0xFFFFFFFFu;

// Packs option numbers into a mask with bit o standing for option o, so opts({1, 2, 4, 7}) is 2 +
// 4 + 16 + 128 = 0x96. Numbers must lie in 0..31: in the constexpr tables below a larger or
// negative shift does not compile.
constexpr uint32_t opts(std::initializer_list<int> list) {
    uint32_t m = 0;
    for (int o : list) m |= 1u << o;
    return m;
}
// Mask of a run of options with both ends included: upto(0, 3) is 0xF, and opts({0}) | upto(2, 8)
// covers 0 and 2..8, leaving out 1. A last below first gives an empty mask, which if_none would
// treat as no test at all.
constexpr uint32_t upto(int first, int last) {
    uint32_t m = 0;
    for (int o = first; o <= last; ++o) m |= 1u << o;
    return m;
}

// Option o (or each of several options) of callback cb ...
struct on {
    // The number of the callback, counted from 1 and not to be mixed up with the 0x80xx menu id.
    // It is matched against the callback argument of run_menu_script.
    int16_t cb;
    // Mask of the options that trigger the row, one bit each, so a single row can serve several
    // choices.
    uint32_t o;
    // A negative option stands for ANY_OPTION; the row of callback 114 uses -1 so that its action
    // follows each choice.
    constexpr on(int callback, int option) : cb(int16_t(callback)), o(option < 0 ? ANY_OPTION : 1u << option) {}
    constexpr on(int callback, std::initializer_list<int> options) : cb(int16_t(callback)), o(opts(options)) {}
    // ... offers option j of its own menu, or of menu m.
    constexpr choice_rule offers(int j) const { return {cb, o, SCRIPT_OFFER, 0, int16_t(j)}; }
    // The menu is stored as uint16_t because ids such as 0x8001 do not fit in an int16_t. Menu 0
    // is reserved for "the menu being run", which is what the one-argument form stores.
    constexpr choice_rule offers(int m, int j) const { return {cb, o, SCRIPT_OFFER, uint16_t(m), int16_t(j)}; }
    // Clears the offer flag of option j in the callback's own menu. That also works on options
    // that the script row keeps: 0x8033 keeps all its options, yet its rules withdraw 0, 1 and 2
    // together once one of them is picked.
    constexpr choice_rule withdraws(int j) const { return {cb, o, SCRIPT_WITHDRAW, 0, int16_t(j)}; }
    constexpr choice_rule withdraws(int m, int j) const { return {cb, o, SCRIPT_WITHDRAW, uint16_t(m), int16_t(j)}; }
    // Stores the address of the byte, not its present value, so the write happens when the rule is
    // carried out. The byte must be a global for its address to go into a constexpr table, and the
    // value is cut to eight bits.
    constexpr choice_rule sets(uint8_t& byte, int value) const {
        choice_rule r{cb, o, SCRIPT_SET};
        r.byte = &byte;
        r.value = uint8_t(value);
        return r;
    }
    // Here the target is an object number, not an option. A join row can also veto the whole
    // choice: see the party_full test in run_menu_script.
    constexpr choice_rule joins(int obj) const { return {cb, o, SCRIPT_JOIN, 0, int16_t(obj)}; }
    // The function gets no arguments, so an action that needs an object or a menu has to name it
    // itself, as the small wrappers below do.
    constexpr choice_rule calls(void (*fn)()) const {
        choice_rule r{cb, o, SCRIPT_CALL};
        r.fn = fn;
        return r;
    }
};
// The closing rule and the tests of the world, on a row.
constexpr choice_rule if_none(choice_rule r, uint32_t options) {
    // The mask is tested against the menu in which the choice is made, even when the rule changes
    // another menu. It is read before the picked option is withdrawn, so the mask must leave that
    // option out, or the rule could not apply while it is still offered. A mask of 0 means no such
    // test.
    r.none_of = options;
    return r;
}
constexpr choice_rule only_if(choice_rule r, int (*when)()) {
    // Adds a second condition beside none_of; a row with both, such as callback 71 option 9, needs
    // both to hold. A null function means no test.
    r.when = when;
    return r;
}

// ---- the tests and actions that rows name ----------------------------------------------------------------

constexpr int PLAYER = 1;
// Added to object 235 when the song starts and removed when it ends, so the verb is there only
// during the song.
constexpr int VERB_LISTEN = 20;
// The same number must be used to schedule and to cancel, or the event would outlive the song.
constexpr int EVENT_COMPANION_SONG = 15;
constexpr int OVERLAY_PICTURE = 0x5582;

// These tests answer nonzero for true and must change nothing: they run in the first pass of
// run_menu_script, which may still drop the whole choice. This one and the next work as a pair.
// Picking option 1 of 0x8013 offers option 2 only if 3 was picked before, and the other way round,
// so option 2 appears after the second of the two, whichever comes first.
int topic_3_asked() { return pw_topic_3_asked; }
int topic_1_asked() { return pw_topic_1_asked; }
int talk_closed() { return closing_talk_done; }
// Reads the byte that callback 83 sets on option 3, so 0x8064 option 0 offers 0x8062 option 4 only
// after that talk.
int shell_talk_done() { return shell_cove_talk; }
int prince_away_from_landing() { return !prince_at_landing; }
// The row that asks this stands beside one that sets camp_menu_once on the same choice. As
// conditions are read before any change, the first pick of option 0 or 4 in 0x8079 still sees 0
// and offers option 1; later picks do not.
int camp_menu_first_time() { return !camp_menu_once; }
int flag_9_set() { return outskirts_flag_9; }
// The exact opposite of flag_9_set, so 0x8091 option 1 offers exactly one of options 3 and 2.
int flag_9_clear() { return !outskirts_flag_9; }
// Lets 0x805A option 4 offer 0x805D option 3, the choice that hands object 146 over, only while
// object 235 does not have it yet.
int shell_not_with_companion() { return !obj_in(146, 235); }
int camp_item_used() { return obj_flag(355, OF_SCRIPT); }
// Used by prince_topics rather than by a row, so it reads the flag while the rules are being
// carried out, not before.
int offered_9() { return conv_flag(0x806D, 9); }
int offered_3() { return conv_flag(0x806D, 3); }
// 0x8054's closing: its options 0 and 2..8 (checked by the row) and
// options 0..3 of 0x8053 are all withdrawn.
int crossing_topics_done() {
    // Needed as a function because none_of can only look at the menu being run, and these options
    // belong to another one. One option still offered is enough to answer no.
    for (int o = 0; o <= 3; ++o)
        if (conv_flag(0x8053, o)) return 0;
    return 1;
}

// Each of these actions fixes its object number, because a rule stores a plain function without
// arguments.
void mark_171() { set_obj_flag(171, OF_SCRIPT); }
void take_176_away() { to_nowhere(176); }
void mark_273() { set_obj_flag(273, OF_SCRIPT); }
void give_273() { take_obj(273); }
void give_306() { take_obj(306); }
void mark_475() { set_obj_flag(475, OF_SCRIPT); }
// After this move shell_not_with_companion answers no, which keeps option 3 of 0x805D from being
// offered again by 0x805A.
void shell_to_companion() { move_obj(146, 235, 0); }

// 0x805d/2 and 0x805c/0: the second companion sings.
void companion_sings() {
    // Both ways into the song share this function so that the byte, the verb and the event stay in
    // step with companion_stops_singing.
    companion235_song = 1;
    obj_add_verb(235, VERB_LISTEN);
    // The event is scheduled only while companion235_free is clear; the byte and the verb are set
    // in either case.
    if (!companion235_free) schedule_event(EVENT_COMPANION_SONG, 2);
}
// 0x805b/0: the song ends.
void companion_stops_singing() {
    companion235_song = 0;
    obj_remove_verb(235, VERB_LISTEN);
    // Cancels without asking whether companion_sings scheduled the event, since that depended on
    // companion235_free at the time.
    cancel_event(EVENT_COMPANION_SONG);
}

// 0x806d/2: the prince's topics once he is a companion.
void prince_topics() {
    // Swaps a topic for its later form only if it is still offered: 9 becomes 10 and 3 becomes 4.
    // With 9 still open and 3 already withdrawn, 10 appears but 4 does not, so a finished topic
    // does not come back in its new form.
    if (offered_9()) {
        set_conv_flag(0x806D, 9, 0);
        set_conv_flag(0x806D, 10, 1);
    }
    if (offered_3()) {
        set_conv_flag(0x806D, 3, 0);
        set_conv_flag(0x806D, 4, 1);
    }
}

// 0x8046/4 and 0x804c/4: which gifts the first companion (219) still
// lacks decides what the player may say next in 0x8049.
void object_219_choice() {
    // All three are read once, up front, so the options below are chosen from one consistent
    // picture.
    const bool has_232 = obj_in(232, 219), has_192 = obj_in(192, 219), has_165 = obj_in(165, 219);
    // Options 16, 17 and 18 each stand for one missing object, and several can be offered
    // together. They are not among the options 0x8049 keeps, so each goes away once picked.
    if (!has_232) set_conv_flag(0x8049, 16, 1);
    if (!has_192) set_conv_flag(0x8049, 17, 1);
    if (!has_165) set_conv_flag(0x8049, 18, 1);
    int option;
    // Exactly one of options 9..15 is offered, and the pairs must be tested before the single
    // objects. With 232 and 165 present, the result is 17 for the missing 192, plus 12. With
    // nothing present it is 16, 17, 18 and 9. With all three, this first test wins and only 10 is
    // offered.
    if (has_165 && has_192) option = 10;
    else if (has_232 && has_165) option = 12;
    else if (has_232 && has_192) option = 11;
    else if (has_232) option = 15;
    else if (has_165) option = 14;
    else if (has_192) option = 13;
    else option = 9;
    set_conv_flag(0x8049, option, 1);
}

// 0x8086: every choice lays the overlay onto the portrait again.
void portrait_overlay() {
    // Composing changes the portrait picture in memory; the draw that follows is what brings it to
    // the screen, so the order matters.
    compose_picture(&portrait_image, OVERLAY_PICTURE, 1);
    draw_image(&portrait_image);
}

// ---- the scripts, by area --------------------------------------------------------------------------------

constexpr menu_script scripts[] = {
    // pipe_works
    {1, 0x8000, opts({0, 1})},   {2, 0x8001, opts({0, 3})},  {3, 0x8002, opts({4})},
    {4, 0x8003, opts({1, 2, 4, 7})}, {5, 0x8004, opts({4, 5})}, {6, 0x8005, opts({5})},
    {7, 0x8006, opts({6})},      {8, 0x8008, opts({4})},     {9, 0x8009, opts({3})},
    {10, 0x800A, opts({2, 3})},  {11, 0x800B, opts({3})},    {12, 0x800C, opts({4, 5})},
    {13, 0x800D, opts({5, 6})},  {14, 0x800E, opts({3, 4})}, {15, 0x800F, opts({5})},
    {16, 0x8010, opts({5, 6, 7})}, {17, 0x8011, opts({6})},  {18, 0x8012, opts({3, 7, 8})},
    {19, 0x8013, opts({4, 5})},  {20, 0x8014, opts({1, 5})}, {21, 0x8015, opts({6})},
    // gem_vault and cell_block
    {22, 0x8016, opts({4})},     {23, 0x8017, 0},            {24, 0x8018, EVERY},
    {25, 0x8019, opts({6})},     {26, 0x801A, opts({5})},    {27, 0x801B, opts({1, 5})},
    {28, 0x801C, opts({3, 7})},  {131, 0x809A, 0},           {132, 0x809B, 0},
    {133, 0x809C, 0},            {134, 0x809D, 0},           {135, 0x809E, 0},
    {136, 0x809F, opts({11})},
    // back_alley
    {29, 0x8021, opts({5})},     {30, 0x8023, opts({5})},    {31, 0x8024, opts({4, 5})},
    {32, 0x8025, EVERY & ~opts({4})}, {33, 0x8026, EVERY & ~opts({5})}, {34, 0x8029, EVERY},
    {35, 0x802A, EVERY},         {36, 0x802B, EVERY},        {37, 0x802C, opts({0, 1, 2, 3, 7})},
    {38, 0x802E, EVERY},         {39, 0x802F, EVERY},        {40, 0x8030, opts({3, 4})},
    {41, 0x8031, EVERY},         {42, 0x8032, EVERY},        {43, 0x8033, EVERY},
    {44, 0x8035, 0},             {45, 0x8036, 0},            {46, 0x8037, opts({1, 5, 6})},
    {47, 0x8038, opts({3})},
    // rope_swing
    {48, 0x8039, 0},             {49, 0x803A, 0},            {50, 0x803B, EVERY},
    {51, 0x803C, opts({4})},     {52, 0x803D, opts({2, 3})}, {53, 0x803E, opts({4})},
    {54, 0x803F, 0},             {55, 0x8040, opts({1, 7, 8})}, {56, 0x8042, opts({2})},
    {57, 0x8043, opts({1})},     {58, 0x8044, opts({3})},    {59, 0x8046, opts({6})},
    {60, 0x8047, EVERY & ~opts({1, 2})}, {61, 0x8049, opts({2, 9, 10, 11, 12, 13, 14, 15, 23})},
    {62, 0x804A, 0},             {63, 0x804C, opts({6})},    {64, 0x804D, opts({6})},
    {75, 0x8059, opts({9, 12})}, {76, 0x805A, opts({2, 7})}, {77, 0x805B, EVERY},
    {78, 0x805C, EVERY},         {79, 0x805D, opts({2, 5})},
    // swing_crossing
    {65, 0x804E, opts({1, 5, 6, 7, 10})}, {66, 0x804F, opts({5})}, {67, 0x8050, opts({4})},
    {68, 0x8051, opts({5})},     {69, 0x8052, EVERY},        {70, 0x8053, opts({4})},
    {71, 0x8054, opts({2, 9})},  {72, 0x8055, opts({4})},    {73, 0x8057, 0},
    {74, 0x8058, opts({7})},
    // shell_cove
    {80, 0x805E, opts({2, 5})},  {81, 0x805F, opts({0})},    {82, 0x8060, opts({2, 4, 7})},
    {83, 0x8061, opts({6})},     {84, 0x8062, opts({5})},    {85, 0x8063, opts({7})},
    {86, 0x8064, opts({0})},
    // pail_well
    {87, 0x8066, opts({3, 5, 6})}, {110, 0x8080, opts({6, 7})}, {111, 0x8081, opts({3, 5})},
    // song_rooms
    {88, 0x8067, opts({1, 4})},  {89, 0x8068, opts({3, 4, 5, 7})}, {90, 0x8069, opts({2, 4, 8, 9})},
    {91, 0x806A, opts({8})},     {92, 0x806B, opts({6})},    {93, 0x806C, opts({6})},
    // bottle_rack
    {94, 0x806D, opts({1, 3, 11, 14, 19})}, {95, 0x806E, opts({0, 4})}, {96, 0x806F, opts({7})},
    {97, 0x8070, opts({7})},     {112, 0x8082, 0},           {113, 0x8084, 0},
    {114, 0x8086, EVERY},
    // refugee_camp
    {98, 0x8071, opts({1, 2, 7, 8, 9})}, {99, 0x8072, EVERY & ~opts({0})}, {100, 0x8073, opts({0, 6})},
    {101, 0x8074, opts({6})},    {102, 0x8075, opts({1, 2})}, {103, 0x8076, EVERY},
    {104, 0x8079, opts({5})},    {105, 0x807B, opts({1, 2, 3, 4, 8})}, {106, 0x807C, opts({5})},
    {107, 0x807D, opts({5})},    {108, 0x807E, opts({3})},   {109, 0x807F, opts({6})},
    {115, 0x8087, 0},
    // rune_stone
    {116, 0x8088, 0},            {117, 0x808B, opts({5, 12, 13})}, {118, 0x808C, opts({5})},
    {119, 0x808D, opts({3})},
    // hub_outskirts
    {120, 0x808F, opts({0, 4})}, {121, 0x8090, opts({1, 3})}, {122, 0x8091, opts({6})},
    {123, 0x8092, opts({4, 5})}, {124, 0x8093, opts({0, 2})},
    // ship_hub
    {125, 0x8094, opts({1, 5, 8, 9})}, {126, 0x8095, opts({2, 9, 10})}, {127, 0x8096, opts({7})},
    {128, 0x8097, opts({6})},    {129, 0x8098, opts({6, 7})}, {130, 0x8099, opts({3})},
};

// Rows are found by callback number, so the order between callbacks is free, but rows of the same
// choice are carried out from top to bottom. A common pattern closes a topic in the parent menu:
// on{3, 4} with upto(0, 3) means that leaving 0x8002 by option 4, once 0..3 are used up, also
// withdraws option 4 of 0x8003. While one of 0..3 is still offered, the parent topic stays.
constexpr choice_rule rules[] = {
    // ---- pipe_works
    on{1, 1}.withdraws(0x8001, 1),
    on{3, 1}.offers(2), on{3, 1}.offers(3), if_none(on{3, 4}.withdraws(0x8003, 4), upto(0, 3)),
    on{4, 1}.withdraws(0x8010, 1), on{4, 1}.offers(0x8010, 0),
    if_none(on{5, 5}.withdraws(0x8003, 2), upto(0, 4)),
    on{6, 1}.offers(2), on{6, 1}.offers(3), if_none(on{6, 5}.withdraws(0x8004, 4), upto(0, 4)),
    on{7, 0}.offers(1), on{7, 0}.offers(2), on{7, 0}.offers(3), if_none(on{7, 6}.withdraws(0x8003, 1), upto(0, 5)),
    on{10, 2}.sets(pw_talk_done, 0), on{10, 3}.sets(pw_talk_done, 1),
    on{11, 0}.offers(2),
    if_none(on{13, 6}.withdraws(0x800C, 4), upto(0, 5)),
    if_none(on{14, {3, 4}}.withdraws(0x800D, 5), upto(0, 2)),
    on{15, 0}.offers(1), on{15, 0}.offers(0x8014, 3), on{15, 2}.offers(3),
    on{16, 1}.offers(0x8011, 0), on{16, 1}.withdraws(0x8011, 1), on{16, 3}.offers(4),
    on{17, 0}.offers(1), on{17, 1}.offers(2), on{17, 3}.offers(4),
    on{18, 2}.offers(3), on{18, 4}.offers(5),
    if_none(on{18, {7, 8}}.withdraws(0x8010, 5), upto(0, 6)),
    on{19, 1}.sets(pw_topic_1_asked, 1), only_if(on{19, 1}.offers(2), topic_3_asked),
    on{19, 2}.sets(pw_promised, 1),
    on{19, 3}.sets(pw_topic_3_asked, 1), only_if(on{19, 3}.offers(2), topic_1_asked),
    if_none(on{19, {4, 5}}.withdraws(0x8012, 3), upto(0, 3)),
    on{21, 0}.offers(1), on{21, 1}.offers(2), if_none(on{21, 6}.withdraws(0x8014, 1), opts({0, 1, 2, 3, 5})),

    // ---- gem_vault and cell_block
    on{22, {0, 2}}.sets(gv_asked_73, 1), on{24, {0, 2}}.sets(gv_asked_73, 1),
    on{25, 1}.offers(2), on{25, 2}.sets(gv_deal_made, 1), on{25, 2}.sets(conv_redraw, 0),
    on{136, 0}.offers(1), on{136, 1}.offers(2), on{136, 2}.offers(3), on{136, 3}.offers(4),
    on{136, 4}.offers(5), on{136, 5}.offers(6), on{136, 8}.offers(9), on{136, 9}.offers(10),
    on{135, 2}.offers(3), on{135, 3}.offers(4),
    on{26, 0}.offers(1),
    on{28, 2}.offers(3), on{28, 3}.sets(cb_113_agreed, 1),

    // ---- back_alley
    on{29, 3}.offers(4), on{29, 5}.sets(rat_gift_given, 1),
    on{30, 1}.offers(2), on{30, 1}.offers(3),
    on{33, 5}.offers(4), on{33, 4}.offers(0x802B, 4), on{33, 4}.withdraws(0x802B, 5),
    on{33, 6}.sets(pocket_cut_short, 1),
    on{34, {0, 1, 3, 4}}.withdraws(0x802B, 4), on{34, {0, 1, 3, 4}}.offers(0x802B, 5),
    on{35, {0, 2, 3, 4}}.withdraws(0x802B, 4), on{35, {0, 2, 3, 4}}.offers(0x802B, 5),
    on{36, 4}.sets(got_amulet, 1),
    on{37, 6}.calls(mark_171),
    // 0x802e and 0x8031: 0, 1 and 3; 0x802f and 0x8032: 0 .. 3.
    on{38, {0, 1, 3}}.withdraws(0x802C, 0), on{38, {0, 1, 3}}.withdraws(0x802C, 2),
    on{38, {0, 1, 3}}.offers(0x802C, 1), on{38, {0, 1, 3}}.offers(0x802C, 3),
    on{39, {0, 1, 2, 3}}.withdraws(0x802C, 0), on{39, {0, 1, 2, 3}}.withdraws(0x802C, 2),
    on{39, {0, 1, 2, 3}}.offers(0x802C, 1), on{39, {0, 1, 2, 3}}.offers(0x802C, 3),
    on{40, 4}.sets(actor173_fatal, 1), on{40, 4}.calls(take_176_away),
    on{41, {0, 1, 3}}.withdraws(0x802C, 0), on{41, {0, 1, 3}}.withdraws(0x802C, 2),
    on{41, {0, 1, 3}}.offers(0x802C, 1), on{41, {0, 1, 3}}.offers(0x802C, 3),
    on{42, {0, 1, 2, 3}}.withdraws(0x802C, 0), on{42, {0, 1, 2, 3}}.withdraws(0x802C, 2),
    on{42, {0, 1, 2, 3}}.offers(0x802C, 1), on{42, {0, 1, 2, 3}}.offers(0x802C, 3),
    on{43, {0, 1, 2}}.withdraws(0), on{43, {0, 1, 2}}.withdraws(1), on{43, {0, 1, 2}}.withdraws(2),
    on{43, {0, 1, 2}}.offers(3),
    on{44, 0}.offers(1), on{44, 5}.withdraws(6), on{44, 5}.offers(7),
    on{46, 0}.offers(1), on{46, 5}.sets(amulet_offer_made, 1),
    if_none(on{47, 3}.withdraws(0x8037, 0), upto(0, 2)), if_none(on{47, 3}.withdraws(0x8037, 1), upto(0, 2)),

    // ---- rope_swing
    on{50, 1}.sets(room208_send_out, 1),
    on{52, {2, 3}}.sets(room208_send_out, 1),
    on{55, 0}.offers(1), on{55, 7}.sets(companion_waits_b, 1),
    on{56, 2}.sets(companion_waits_a, 1),
    on{57, 1}.withdraws(0x8040, 7), on{57, 1}.offers(0x8040, 8),
    on{58, 1}.offers(2), on{58, 1}.withdraws(0x8049, 4), on{58, 1}.offers(0x8049, 5), on{58, 1}.sets(rope_swing_talk_b, 1),
    on{58, 2}.offers(0x8049, 2), on{58, 2}.withdraws(0x8049, 5), on{58, 2}.sets(rope_swing_talk_a, 1),
    if_none(on{58, 3}.withdraws(0x8040, 0), upto(0, 2)), if_none(on{58, 3}.withdraws(0x8040, 1), upto(0, 2)),
    on{60, 0}.sets(companion_waits_a, 0), on{60, {1, 2, 3}}.sets(companion_waits_a, 1),
    on{75, 1}.offers(2), on{75, 5}.offers(6), on{75, 8}.offers(9), on{75, 10}.offers(11),
    on{59, 0}.withdraws(0x804C, 0), on{59, 0}.offers(3), on{59, 0}.offers(0x804C, 3),
    on{59, 2}.withdraws(0x804C, 2), on{59, 2}.offers(4), on{59, 2}.offers(0x804C, 4), on{59, 2}.offers(0x8049, 7),
    on{59, 3}.offers(0x8049, 3), on{59, 3}.withdraws(0x804C, 3),
    on{59, 4}.withdraws(0x804C, 4), on{59, 4}.offers(5), on{59, 4}.offers(0x804C, 5), on{59, 4}.calls(object_219_choice),
    if_none(on{59, 6}.withdraws(0x8049, 2), upto(0, 5)), if_none(on{59, 6}.withdraws(0x8049, 5), upto(0, 5)),
    on{61, 0}.offers(1), on{61, 5}.offers(2), on{61, 5}.sets(rope_swing_talk_a, 1), on{61, 7}.offers(8),
    on{61, 18}.offers(19),
    on{62, 0}.offers(1), on{62, 0}.sets(rope_swing_talk_b, 1),
    on{62, 1}.withdraws(0x8049, 4), on{62, 1}.offers(0x8049, 2), on{62, 1}.sets(rope_swing_talk_a, 1),
    on{63, 0}.offers(3), on{63, 2}.offers(4), on{63, 2}.offers(0x8049, 7), on{63, 3}.offers(0x8049, 3),
    on{63, 4}.offers(5), on{63, 4}.calls(object_219_choice), on{63, 5}.withdraws(0x8049, 2),
    if_none(on{63, 6}.withdraws(0x8049, 2), upto(0, 5)), if_none(on{63, 6}.withdraws(0x8049, 5), upto(0, 5)),
    on{64, 4}.sets(companion219_takes_278, 1),
    only_if(on{76, 4}.offers(0x805D, 3), shell_not_with_companion),
    on{79, 0}.joins(235), on{79, 0}.sets(second_companion_joined, 1), on{79, 0}.withdraws(0x804D, 0),
    on{79, 2}.calls(companion_sings),
    on{79, 3}.calls(shell_to_companion), on{79, 3}.offers(2), on{79, 3}.withdraws(1), on{79, 3}.withdraws(3),
    on{77, 0}.calls(companion_stops_singing),
    on{78, 0}.calls(companion_sings),

    // ---- swing_crossing
    on{65, 0}.offers(1), on{65, 2}.offers(3), on{65, 3}.offers(4),
    on{66, 1}.offers(2), on{66, 2}.offers(3), on{66, 3}.offers(4),
    if_none(on{66, 5}.withdraws(0x804E, 0), upto(0, 4)), if_none(on{66, 5}.withdraws(0x804E, 1), upto(0, 4)),
    on{67, 0}.offers(1), on{67, 2}.offers(3), if_none(on{67, 4}.withdraws(0x804E, 5), upto(0, 3)),
    on{68, 1}.offers(2), if_none(on{68, 5}.withdraws(0x804E, 6), upto(0, 4)),
    on{69, 1}.sets(fatal_talk_198, 1),
    on{70, 2}.offers(3),
    on{71, 0}.offers(3), on{71, 0}.offers(7), on{71, 0}.offers(8), on{71, 3}.offers(4), on{71, 4}.offers(5),
    on{71, 4}.offers(6),
    only_if(if_none(on{71, 9}.withdraws(0x804E, 7), opts({0}) | upto(2, 8)), crossing_topics_done),
    on{72, 0}.offers(1), if_none(on{72, 4}.withdraws(0x8054, 2), upto(0, 3)),
    on{73, 0}.offers(1), on{73, 0}.offers(2), on{73, 6}.offers(7),
    on{74, 1}.offers(2), on{74, 2}.offers(3), on{74, 2}.offers(4), on{74, 4}.offers(5), on{74, 6}.offers(7),

    // ---- shell_cove
    on{82, 1}.offers(2), on{82, 3}.offers(4), on{82, 6}.offers(7),
    only_if(on{83, 3}.offers(0x8062, 4), talk_closed), on{83, 3}.calls(give_273),
    on{83, 3}.sets(shell_cove_talk, 1), on{83, 3}.calls(mark_273),
    if_none(on{83, 6}.withdraws(0x8060, 7), upto(0, 5)), if_none(on{83, 6}.withdraws(0x8060, 6), upto(0, 5)),
    on{84, 0}.offers(3), if_none(on{84, 5}.withdraws(0x8060, 3), upto(0, 4)),
    on{85, 0}.offers(1), on{85, 0}.offers(2), on{85, 0}.offers(3), on{85, 0}.offers(4),
    if_none(on{85, 7}.withdraws(0x8060, 1), upto(0, 6)), if_none(on{85, 7}.withdraws(0x8060, 2), upto(0, 6)),
    only_if(on{86, 0}.offers(0x8062, 4), shell_talk_done),

    // ---- pail_well
    on{87, 3}.sets(well_actor_will_follow, 1), on{87, 4}.calls(give_306), on{87, 5}.sets(well_actor_holds_snake, 1),
    on{110, 0}.offers(1), on{110, 4}.withdraws(0x8081, 1), on{110, 4}.offers(5), on{110, 4}.offers(0x8081, 2),
    on{110, 5}.withdraws(0x8081, 2), on{110, 6}.sets(companion317_joined, 1),
    on{111, 1}.offers(2),

    // ---- song_rooms
    on{88, 1}.sets(singer_gives_book, 1),
    on{89, 3}.sets(singer_will_follow, 1), on{89, 4}.sets(singer_takes_book, 1), on{89, 5}.sets(singer_stays, 1),
    on{90, 0}.offers(1),
    on{91, 0}.offers(1), on{91, 3}.offers(4), on{91, 4}.offers(5), on{91, 6}.offers(7),
    if_none(on{91, 8}.withdraws(0x8069, 2), upto(0, 7)),
    on{92, 3}.offers(4), if_none(on{92, 6}.withdraws(0x8069, 4), upto(0, 5)),
    if_none(on{93, 6}.withdraws(0x8069, 8), upto(0, 5)),

    // ---- bottle_rack
    on{94, 5}.offers(6), on{94, 7}.offers(8),
    on{94, 2}.joins(374), on{94, 2}.sets(prince_companion, 1),
    on{94, 2}.withdraws(0), on{94, 2}.withdraws(1), on{94, 2}.withdraws(5), on{94, 2}.withdraws(6),
    on{94, 2}.withdraws(7), on{94, 2}.withdraws(8), on{94, 2}.withdraws(12), on{94, 2}.withdraws(14),
    on{94, 2}.calls(prince_topics), on{94, 2}.offers(15), on{94, 2}.offers(19),
    if_none(on{95, 4}.withdraws(0x806D, 3), upto(0, 2)),
    only_if(on{96, 2}.offers(3), prince_away_from_landing), if_none(on{96, 7}.withdraws(0x806E, 0), upto(0, 6)),
    if_none(on{97, 7}.withdraws(0x806D, 11), upto(0, 6)),
    on{112, 1}.offers(2), on{112, 7}.offers(8),
    on{114, -1}.calls(portrait_overlay),

    // ---- refugee_camp
    on{98, 0}.offers(1), on{98, 5}.offers(6),
    on{99, 0}.offers(1), on{99, 1}.withdraws(0x8071, 7), on{99, 1}.sets(refugees_accepted, 1),
    if_none(on{100, 6}.withdraws(0x8071, 2), upto(0, 5)),
    on{101, 0}.offers(1), if_none(on{101, 6}.withdraws(0x8073, 0), upto(0, 4)),
    on{103, 0}.sets(camp_talk_fatal, 1),
    only_if(on{104, {0, 4}}.offers(1), camp_menu_first_time), on{104, {0, 4}}.sets(camp_menu_once, 1),
    on{104, 1}.offers(2), if_none(on{104, 5}.withdraws(0x8071, 0), upto(0, 4)),
    if_none(on{104, 5}.withdraws(0x8071, 1), upto(0, 4)),
    only_if(on{105, 5}.offers(6), camp_item_used), if_none(on{105, 8}.withdraws(0x8071, 8), upto(0, 7)),
    if_none(on{106, 5}.withdraws(0x807B, 4), upto(0, 4)),
    on{107, 2}.offers(3), if_none(on{107, 5}.withdraws(0x807B, 3), upto(0, 4)),
    if_none(on{108, 3}.withdraws(0x807B, 1), upto(0, 2)),
    if_none(on{109, 6}.withdraws(0x807B, 2), upto(0, 5)),
    on{115, 1}.offers(2), on{115, 3}.offers(5),

    // ---- rune_stone
    on{116, 0}.offers(1), on{116, 3}.offers(4),
    on{117, 0}.offers(1), on{117, 2}.offers(3), on{117, 6}.offers(10), on{117, 8}.offers(10),
    on{118, 2}.offers(3), on{118, 2}.offers(4), if_none(on{118, 5}.withdraws(0x808B, 5), upto(0, 4)),
    on{119, 1}.offers(2), if_none(on{119, 3}.withdraws(0x808B, 12), upto(0, 2)),

    // ---- hub_outskirts
    on{121, 1}.sets(outskirts_flag_15, 1),
    only_if(on{122, 1}.offers(3), flag_9_set), only_if(on{122, 1}.offers(2), flag_9_clear),
    on{124, 0}.joins(444), on{124, 0}.sets(outskirts_flag_8, 1),

    // ---- ship_hub
    on{125, 7}.withdraws(0x8097, 4), on{125, 7}.offers(0x8097, 5), on{125, 7}.calls(mark_475),
    if_none(on{125, 8}.withdraws(0x8095, 9), upto(0, 7)),
    on{126, 9}.offers(0x8094, 8),
    if_none(on{127, 7}.withdraws(0x8095, 2), upto(0, 6)), if_none(on{127, 7}.offers(0x8095, 10), upto(0, 5)),
    if_none(on{127, 7}.offers(0x8094, 9), upto(0, 5)),
    if_none(on{128, 6}.withdraws(0x8094, 5), upto(0, 5)),
    if_none(on{129, 7}.withdraws(0x8094, 1), upto(0, 6)),
    if_none(on{130, 3}.withdraws(0x8098, 6), upto(0, 2)),
};

// Callback n's script, or null.
constexpr std::array<const menu_script*, MENU_CALLBACK_COUNT + 1> by_callback = [] {
    // Indexed by the callback number itself, so there is one entry more than there are callbacks
    // and entry 0 stays null. The pointers lead into the scripts table, which lives as long as the
    // program.
    std::array<const menu_script*, MENU_CALLBACK_COUNT + 1> t{};
    for (const menu_script& s : scripts) t[size_t(s.callback)] = &s;
    return t;
}();
// This compares only the number of rows. Each callback number must also be used exactly once,
// since a repeated one would overwrite its entry and leave another null.
static_assert(std::size(scripts) == MENU_CALLBACK_COUNT, "one script for each callback");

// Takes the menu being run, not the rule's own menu field, because none_of speaks of the options
// beside the one picked.
bool rule_applies(const choice_rule& r, int menu) {
    if (r.none_of) {
        // Looks only at the options named in the mask; a single one still offered rules the row
        // out.
        for (int o = 0; o < 32; ++o)
            if ((r.none_of >> o & 1) && conv_flag(menu, o)) return false;
    }
    // Reached only when the none_of test has passed, so the world test is not called for a row
    // already ruled out.
    return !r.when || r.when();
}

}  // namespace

// A view of the static table, without a copy, so it stays valid for the whole run of the program.
std::span<const menu_script> menu_scripts() { return scripts; }
std::span<const choice_rule> choice_rules() { return rules; }

void run_menu_script(int callback, int menu, int option) {
    // A number out of range, or one without a script, leaves the conversation untouched: not even
    // the picked option is withdrawn.
    if (callback < 1 || callback > MENU_CALLBACK_COUNT || !by_callback[size_t(callback)]) return;
    const menu_script& s = *by_callback[size_t(callback)];

    // The conditions are read before anything changes.
    std::array<bool, std::size(rules)> applies{};
    // Remembers whether a rule applies at all, which spares the second walk through the table for
    // choices that only use up their option.
    bool any = false;
    for (size_t i = 0; i < std::size(rules); ++i) {
        const choice_rule& r = rules[i];
        // The range test must come before the shift, since shifting a 32-bit mask by 32 or more,
        // or by a negative count, is undefined.
        if (r.callback != callback || option < 0 || option >= 32 || !(r.options >> option & 1)) continue;
        applies[i] = rule_applies(r, menu);
        any = any || applies[i];
        // This can back out cleanly only because the first pass has changed nothing yet. The
        // picked option has not been withdrawn, and bytes such as prince_companion, set by a row
        // after the join, keep their old value.
        if (r.action == SCRIPT_JOIN && applies[i] && party_full()) {
            join_party(r.target);   // the companion stays in the room
            return;                 // and nothing of the choice happens: the topic stays offered
        }
    }

    // The picked option goes away unless its bit is in the script's kept mask. For 0x8003, which
    // keeps 1, 2, 4 and 7, picking 3 withdraws it while picking 4 leaves it. This comes before the
    // rules, so a rule that offers or withdraws the same option has the last word.
    if (option < 0 || option >= 32 || !(s.kept >> option & 1)) set_conv_flag(menu, option, 0);
    if (!any) return;
    for (size_t i = 0; i < std::size(rules); ++i) {
        // Uses the answers stored by the first pass and must not test again: by now the flags and
        // bytes that the conditions read may have changed.
        if (!applies[i]) continue;
        const choice_rule& r = rules[i];
        // Menu 0 in a rule means the menu in which the choice was made.
        const int target_menu = r.menu ? r.menu : menu;
        switch (r.action) {
        case SCRIPT_OFFER: set_conv_flag(target_menu, r.target, 1); break;
        case SCRIPT_WITHDRAW: set_conv_flag(target_menu, r.target, 0); break;
        case SCRIPT_SET: *r.byte = r.value; break;
        // The party had room when the first pass looked, so a join reached here is carried out
        // along with the rest of the choice.
        case SCRIPT_JOIN: join_party(r.target); break;
        // Unlike the conditions, a called function sees what the rows above it have already done.
        // For 0x806D option 2, the join, the byte and the withdrawals come before prince_topics.
        case SCRIPT_CALL: r.fn(); break;
        }
    }
}

// ---- the dynamic texts ------------------------------------------------------------------------------------

namespace {

// Ties a text to the voice number that belongs to it. The text may be an identifier or, as with
// voice 379, the words themselves.
struct voiced_line {
    uint16_t voice;   // NO_VOICE: the say node's own voice stays
    text_ref text;
};

// The lines 0x8001 .. 0x8014; 0x8015 .. 0x8025 repeat 0x8001 .. 0x8011.
constexpr voiced_line fixed_lines[] = {
    {370, 0xF0080001}, {371, 0xF008000B}, {372, 0xF008000C}, {373, 0xF008000D}, {374, 0xF008000E},
    {375, 0xF0080000}, {376, 0xF0080002}, {377, 0xF008000F}, {378, 0xF0080003}, {379, "\"All right.\""},
    {380, 0xF0080004}, {381, 0xF0080005}, {382, 0xF0080006}, {383, 0xF0080010}, {384, 0xF0080007},
    {385, 0xF0080008}, {386, 0xF0080009}, {422, 0xF008000A}, {422, 0xF008000A}, {422, 0xF008000A},
};
// Runs parallel to the array of texts that follows: entry n of one belongs to entry n of the
// other, so both must keep the same length and order.
constexpr uint16_t random_line_voices[] = {1204, 1205, 1206, 1207, 1208};
constexpr text_ref random_line_texts[] = {0xF009000E, 0xF009000F, 0xF0090010, 0xF0090011, 0xF0090012};

constexpr int PORTRAIT_PALETTE = 0x5688;
constexpr int SONG_OF_0x802F = 23;

// Returns the text and, as a side effect, chooses the voice through the global voice_sample. With
// NO_VOICE the global is left as it was.
text_ref voiced(const voiced_line& line) {
    if (line.voice != NO_VOICE) voice_sample = line.voice;
    return line.text;
}
// Only the chosen line goes through voiced, so the voice of the other one is not touched.
text_ref by_state(bool state, voiced_line when_set, voiced_line otherwise) { return voiced(state ? when_set : otherwise); }

// 0x802e: the player is human again, and the portrait's own colours come
// back before the line is shown.
void end_animal_mode() {
    // Cleared first; dynamic_line calls this only while animal_mode is set, so showing the line
    // again does not load the palette a second time.
    animal_mode = 0;
    load_picture_palette(PORTRAIT_PALETTE);
    // The offset of 16 * 3 skips the first 16 colours at three components each, so those entries
    // of the screen palette keep their values.
    std::copy(std::begin(background_colours), std::end(background_colours), screen_palette + 16 * 3);
    // Marks the palette as changed before apply_palette is called, once the new colours are in
    // place.
    palette_pending = 1;
    apply_palette();
}

}  // namespace

// Besides returning a text, a call can change the voice, the music, the palette and animal_mode,
// and it can draw a random number. It should therefore be called when the line is really shown,
// not merely to look at the text.
text_ref dynamic_line(int id) {
    const int k = id - int(DYNAMIC_TEXT);
    // The table starts at 0 and the identifiers at 1, so k = 1 takes entry 0 and k = 0x14 takes
    // entry 19, the last of the 20.
    if (k >= 1 && k <= 0x14) return voiced(fixed_lines[k - 1]);
    // The second run reuses the start of the same table: k = 0x15 takes entry 0 with voice 370,
    // and k = 0x25 takes entry 16 with voice 386, just as k = 0x11 does. The last three entries
    // are not repeated.
    if (k >= 0x15 && k <= 0x25) return voiced(fixed_lines[k - 0x15]);
    switch (k) {
    case 0x00: return by_state(obj_in(34, PLAYER), {1214, 0xF0070001}, {1213, 0xF0070000});
    // The wording depends on the state here but the voice does not, so both lines leave
    // voice_sample alone.
    case 0x26: return by_state(well_actor_follows, {NO_VOICE, 0xF0090000}, {NO_VOICE, 0xF0090001});
    case 0x27: return by_state(snake_held, {NO_VOICE, 0xF0090002}, {NO_VOICE, 0xF0090003});
    case 0x28: return by_state(snake_held, {NO_VOICE, 0xF0090004}, {NO_VOICE, 0xF0090005});
    case 0x29: return by_state(obj_in(330, 320), {1203, 0xF0090007}, {1202, 0xF0090006});
    case 0x2A: return by_state(obj_in(330, 320), {1201, 0xF0090009}, {1200, 0xF0090008});
    case 0x2B: return by_state(prince_drank, {1212, 0xF009000B}, {1211, 0xF009000A});
    case 0x2C: return by_state(prince_at_landing, {1210, 0xF009000D}, {1209, 0xF009000C});
    case 0x2D: {
        // One draw picks both voice and text, so the two match. The 5 must equal the length of the
        // two random_line arrays.
        const int n = rt_rand() % 5;
        return voiced({random_line_voices[n], random_line_texts[n]});
    }
    case 0x2E:
        if (animal_mode) end_animal_mode();
        return 0xF00A0000;
    case 0x2F:
        play_music(SONG_OF_0x802F, nullptr);
        return 0xF00A0001;
    case 0x30:
        // Goes back to the music of the current room, the counterpart of the song started by the
        // case above.
        room_music(current_room);
        return 0xF00A0002;
    // Identifiers without a case of their own give an empty text and change nothing.
    default: return "";
    }
}

namespace {

// The objects that the tests, actions, join rows and dynamic texts above refer to by number, in
// ascending order; PLAYER is not among them. A row or text that names a further object needs its
// number added here.
constexpr int16_t script_objects[] = {34,  146, 165, 171, 176, 192, 219, 232, 235,
                                      273, 306, 320, 330, 355, 374, 444, 475};

// The engine's callback type passes only the menu and the option, so the callback number is built
// into the function as a template argument.
template <int N>
void callback(int menu, int option) {
    run_menu_script(N, menu, option);
}
template <size_t... N>
constexpr std::array<menu_callback, sizeof...(N)> callbacks_of(std::index_sequence<N...>) {
    // The sequence counts from 0 and the callbacks from 1. Entry 0 of the resulting table
    // therefore runs callback 1, unlike by_callback, where the index is the number itself.
    return {callback<int(N) + 1>...};
}
constexpr std::array<menu_callback, MENU_CALLBACK_COUNT> callback_table =
    callbacks_of(std::make_index_sequence<MENU_CALLBACK_COUNT>{});

// Every identifier's function gets the identifier itself.
constexpr std::array<dynamic_text_fn, DYNAMIC_TEXT_COUNT> text_table = [] {
    std::array<dynamic_text_fn, DYNAMIC_TEXT_COUNT> t{};
    // One function can serve all the entries because it is handed the identifier and does its own
    // selection.
    t.fill(dynamic_line);
    return t;
}();

}  // namespace

std::span<const int16_t> conversation_script_objects() { return script_objects; }

void install_world_conversation_scripts() {
    // The engine receives pointers and lengths. Both tables have static storage, so the pointers
    // stay good after this call returns.
    install_conversation_scripts(callback_table.data(), MENU_CALLBACK_COUNT, text_table.data(), DYNAMIC_TEXT_COUNT);
}
