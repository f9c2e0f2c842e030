// What every area module shares (see common.h).
#include "world/common.h"

#include <array>
#include <utility>

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/dialogs.h"
#include "engine/game_menu.h"
#include "engine/movement.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/sentence.h"
#include "screens/arrows.h"
#include "screens/books.h"
#include "screens/clock_puzzle.h"
#include "screens/focus.h"
#include "screens/framed_scene.h"
#include "screens/pipes.h"
#include "screens/sequences.h"
#include "screens/travel_map.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/graphics/picture.h"
#include "system/input/events.h"
#include "system/sound/audio.h"

namespace {

// Gives the area modules their common ground: it merges an area's bindings into the engine's
// tables, wraps engine calls in short idioms and runs the animations of a room's ambience. A
// room_view starts its ambience on a compose message and publishes itself in running_view. The
// frame callbacks reach it through that pointer and may swap one table row for another, until a
// leave or stop message clears everything. Event handlers and the player's place before a silent
// visit are kept in file-level state between calls.
constexpr int VERB_PUT = 2;
constexpr int VERB_GIVE = 10;

// Gathers the handlers of all installed areas, as each install_area call adds to it and passes the
// whole table on again. When two areas bind the same id, the later one wins.
std::array<timed_handler, TIMED_EVENT_COUNT> event_table{};

}  // namespace

// ---- binding -------------------------------------------------------------------------------------

void install_area(const area_module& area) {
    // Handler numbers count from 1, so handler 1 sits at index 0, while exit numbers below count
    // from 0. Numbers out of range are dropped, and numbers the area does not bind stay null.
    std::array<object_handler, HANDLER_COUNT> handlers{};
    for (const handler_binding& b : area.handlers)
        if (b.number >= 1 && b.number <= HANDLER_COUNT) handlers[size_t(b.number - 1)] = b.handler;
    std::array<exit_function, EXIT_FUNCTION_COUNT> exits{};
    for (const exit_binding& b : area.exits)
        if (b.number >= 0 && b.number < EXIT_FUNCTION_COUNT) exits[size_t(b.number)] = b.function;
    world_tables t;
    t.handlers = handlers.data();
    t.handler_count = HANDLER_COUNT;
    t.exit_functions = exits.data();
    t.exit_function_count = EXIT_FUNCTION_COUNT;
    t.name_functions = area.names.data();
    t.name_function_count = int(area.names.size());
    install_world_tables(t);

    // A null handler is passed over, so it cannot wipe out what an earlier area bound to that id.
    for (const event_binding& b : area.events)
        if (b.id >= 1 && b.id <= TIMED_EVENT_COUNT && b.handler) event_table[size_t(b.id - 1)] = b.handler;
    install_timed_events(event_table.data());
}

void clear_area_events() {
    event_table.fill(nullptr);
    install_timed_events(event_table.data());
}

// ---- idioms ---------------------------------------------------------------------------------------

void voice(int sample) { post_event(EV_VOICE, sample); }
void points(int n) { add_score(n, 0, 0); }
void points_lead(int n) { add_score(n, 1, 0); }
void points_end(int n) { add_score(n, 0, 1); }
void to_nowhere(int obj) { move_obj(obj, 0, 0); }

int quiet_goto(int room) {
    // Set before the move, so that the flag is already up while goto_room runs.
    skip_description = 1;
    return goto_room(room);
}

int rune_transfer_offer(int obj) {
    preset_sentence(VERB_TRANSFER, obj, 0);
    show_sentence(0, VERB_TRANSFER, obj, 0, 0, 0);
    return 1;
}

// Reads the command being carried out, so it has meaning only inside a handler. A put aimed at an
// actor counts like a give, and give_to_character can then reissue it as one with the same two
// objects.
bool aimed_at_character() {
    return (current_verb == VERB_PUT || current_verb == VERB_GIVE) && obj_kind(indirect_object) == OBJ_ACTOR;
}

int give_to_character() { return perform(VERB_GIVE, direct_object, indirect_object); }

void scene_music(int song) { play_music(song, nullptr); }

bool party_full() { return party_count >= PARTY_MAX; }

// True means the object joined and left the object tree. With a full party it returns false and
// makes sure the object is in the current room, leaving it alone if it is already there, even
// inside something else.
bool join_party(int obj) {
    if (party_full()) {
        if (!obj_is_or_within(obj, current_room)) move_obj(obj, current_room, 0);
        return false;
    }
    party_add(obj);
    to_nowhere(obj);
    return true;
}

namespace {
// Where the player was before a silent presence: its list and slot.
int silent_parent = 0, silent_slot = 0;
}  // namespace

// Only one place is remembered, so each entry must be matched by leave_room_silently before the
// next. List and slot are read before move_obj changes them.
void enter_room_silently(int room) {
    silent_parent = obj_loc(player);
    silent_slot = obj_slot(player);
    previous_room = current_room;
    current_room = int16_t(room);
    move_obj(player, room, 0);
}

void leave_room_silently() {
    current_room = previous_room;
    // If the old list no longer takes the player, slot 0 of the restored room does.
    if (!move_obj(player, silent_parent, silent_slot)) move_obj(player, current_room, 0);
}

void die_with_message(text_ref text) {
    text_box(text);
    game_over();
}

// ---- once_flags -----------------------------------------------------------------------------------

int once_flag(int n) { return n >= 1 && n <= ONCE_FLAG_COUNT ? once_flags[n - 1] : 0; }

void set_once_flag(int n) {
    if (n >= 1 && n <= ONCE_FLAG_COUNT) once_flags[n - 1] = 1;
}

// Tests and sets in one call. A number out of range gives false, so whatever the caller guards
// with it does not run.
bool first_time(int n) {
    if (n < 1 || n > ONCE_FLAG_COUNT || once_flags[n - 1]) return false;
    once_flags[n - 1] = 1;
    return true;
}

// ---- chains of objects put aside -------------------------------------------------------------------

void stash_list(int16_t& head, int holder, int slot) {
    // The caller's head becomes the only hold on the chain once the holder's slot is cleared. The
    // links between the objects are kept, and stashed_chain later walks them.
    head = int16_t(obj_child(holder, slot));
    int steps = 0;
    // The step limit ends the walk even if the links run in a circle.
    for (int obj = head; obj && steps < OBJECT_COUNT; obj = obj_next(obj), ++steps) set_obj_loc(obj, 0);
    set_obj_child(holder, slot, 0);
}

// Returns the part of the chain that is still put aside, ending at the first object that has a
// location again, has a kind without a parent, or was met before. Links 5, 9, 5 give 5 and 9.
std::vector<int> stashed_chain(int head) {
    std::vector<int> chain;
    std::array<bool, OBJECT_COUNT + 1> met{};
    for (int obj = head; obj >= 1 && obj <= OBJECT_COUNT && !met[size_t(obj)]; obj = obj_next(obj)) {
        if (!kind_info[obj_kind(obj)].has_parent || obj_loc(obj) != 0) break;
        met[size_t(obj)] = true;
        chain.push_back(obj);
    }
    return chain;
}

// ---- a room's ambience --------------------------------------------------------------------------------

room_view* running_view = nullptr;

namespace {

// Each table row's frame callback: the row is fixed by the callback, the
// table by the room whose ambience runs.
template <int Row>
void row_callback(int frame) {
    if (running_view) running_view->row_frame(Row, frame);
}
// An animation callback is told only the frame, so one function is made per row number, and
// element k reports row k.
template <size_t... Rows>
constexpr std::array<anim_callback, sizeof...(Rows)> row_callbacks(std::index_sequence<Rows...>) {
    return {row_callback<int(Rows)>...};
}
constexpr std::array<anim_callback, AMBIENT_ROWS_MAX> ambient_callbacks =
    row_callbacks(std::make_index_sequence<AMBIENT_ROWS_MAX>{});

int table_rows(const ambience_table& s) { return std::min(int(s.rows.size()), AMBIENT_ROWS_MAX); }
// Limits random draws to the first rows of the table; zero or a value too large means all of them.
// With 10 rows and drawable 6, draws give rows 0 to 5, while show_row can still add 6 to 9.
int drawable_rows(const ambience_table& s) {
    int n = table_rows(s);
    return s.drawable > 0 && s.drawable < n ? s.drawable : n;
}

}  // namespace

int room_view::compose() {
    const ambience_table& s = *ambience_;
    // The setup runs once until stop. While the table's condition is false started_ stays false,
    // so a later compose message tries again; the overlays are updated either way.
    if (!started_ && (!s.when || s.when())) {
        stop_anims();
        clear_anims();
        origin_to_window(1);
        std::fill(std::begin(fixed_slots_), std::end(fixed_slots_), int8_t(-1));
        std::fill(std::begin(shown_rows_), std::end(shown_rows_), int8_t(-1));
        std::fill(std::begin(shown_slots_), std::end(shown_slots_), int8_t(-1));
        std::fill(std::begin(in_use_), std::end(in_use_), uint8_t(0));
        for (size_t i = 0; i < s.fixed.size() && i < size_t(ANIM_SLOTS); ++i) {
            const fixed_anim& a = s.fixed[i];
            if (a.when && !a.when()) continue;
            int slot = add_anim(a.first, a.frames, a.step, a.delay);
            if (slot < 0) continue;
            if (a.callback) set_anim_callback(slot, a.callback);
            fixed_slots_[i] = int8_t(slot);
        }
        running_view = this;
        if (!s.rows_when || s.rows_when()) {
            // K distinct rows; a table that cannot give K free rows gives what it has.
            int shown = std::min(s.shown, drawable_rows(s));
            for (int k = 0; k < shown; ++k) {
                int row = draw_free_row();
                if (row >= 0) add_row(row);
            }
        }
        started_ = true;
    }
    return update_overlays(pictures_.data(), int(pictures_.size()));
}

int room_view::ready() {
    check_overlays(regions_.data(), int(regions_.size()));
    return 0;
}

void room_view::stop() {
    stop_anims();
    clear_anims();
    started_ = false;
    std::fill(std::begin(fixed_slots_), std::end(fixed_slots_), int8_t(-1));
    std::fill(std::begin(shown_rows_), std::end(shown_rows_), int8_t(-1));
    std::fill(std::begin(shown_slots_), std::end(shown_slots_), int8_t(-1));
    std::fill(std::begin(in_use_), std::end(in_use_), uint8_t(0));
    for (int16_t sound : ambience_->looping_sounds) stop_sound(sound);
    // Another view may have started in the meantime, and its callbacks must keep working.
    if (running_view == this) running_view = nullptr;
}

int room_view::message(int msg) {
    switch (msg) {
    case MSG_COMPOSE_VIEW: return compose();
    case MSG_VIEW_READY: return ready();
    case MSG_LEAVE:
    case MSG_STOP_AMBIENCE: stop(); return 0;
    default: return 0;
    }
}

// Slots move down when a lower one is removed, so ask again after a removal instead of keeping the
// number.
int room_view::fixed_slot(int i) const { return i >= 0 && i < ANIM_SLOTS ? fixed_slots_[i] : -1; }

int room_view::row_slot(int row) const {
    for (int k = 0; k < ANIM_SLOTS; ++k)
        if (shown_rows_[k] == row && row >= 0) return shown_slots_[k];
    return -1;
}

bool room_view::row_in_use(int row) const { return row >= 0 && row < AMBIENT_ROWS_MAX && in_use_[row]; }

int room_view::draw_free_row() const {
    const int n = drawable_rows(*ambience_);
    int free_rows = 0;
    // An empty table also leaves this count at 0, and the return below then keeps the remainder by
    // n from dividing by zero.
    for (int r = 0; r < n; ++r) free_rows += !in_use_[r];
    if (free_rows == 0) return -1;   // every row shown: none to draw (the draw would never end)
    for (;;) {
        int row = rt_rand() % n;
        if (!in_use_[row]) return row;
    }
}

// Finds a free record before starting the animation, so that none runs untracked. A row out of
// range or already shown, a full record or a failed add_anim gives -1 and changes no bookkeeping.
int room_view::add_row(int row) {
    if (row < 0 || row >= table_rows(*ambience_) || in_use_[row]) return -1;
    int k = 0;
    while (k < ANIM_SLOTS && shown_rows_[k] >= 0) ++k;
    if (k == ANIM_SLOTS) return -1;
    const ambient_row& r = ambience_->rows[size_t(row)];
    int slot = add_anim(r.first, r.frames, 0, 0);
    if (slot < 0) return -1;
    if (r.trigger >= 0) set_anim_callback(slot, ambient_callbacks[size_t(row)]);
    in_use_[row] = 1;
    shown_rows_[k] = int8_t(row);
    shown_slots_[k] = int8_t(slot);
    return slot;
}

int room_view::show_row(int row) { return add_row(row); }

// Slots above the removed one move down by one, and both records must follow. With fixed
// animations in slots 0 and 1 and rows in 2 and 3, removing 1 leaves the fixed ones at 0 and -1
// and the rows at 1 and 2.
void room_view::remove_slot(int slot) {
    if (slot < 0 || slot >= anim_count) return;
    remove_anim(slot);
    for (int8_t& s : fixed_slots_) {
        if (s == slot) s = -1;
        else if (s > slot) --s;
    }
    for (int k = 0; k < ANIM_SLOTS; ++k) {
        if (shown_slots_[k] == slot) {
            if (shown_rows_[k] >= 0 && shown_rows_[k] < AMBIENT_ROWS_MAX) in_use_[shown_rows_[k]] = 0;
            shown_rows_[k] = shown_slots_[k] = -1;
        } else if (shown_slots_[k] > slot) {
            --shown_slots_[k];
        }
    }
}

void room_view::swap_row(int row) {
    int k = 0;
    while (k < ANIM_SLOTS && !(shown_rows_[k] == row && row >= 0)) ++k;
    if (k == ANIM_SLOTS) return;   // not one of the rows shown: nothing happens
    // Removing first frees both the slot and the row, so the same row may be drawn again. If no
    // drawable row is free, one row fewer is shown.
    remove_slot(shown_slots_[k]);
    int next = draw_free_row();
    if (next >= 0) add_row(next);
}

void room_view::row_frame(int row, int frame) {
    if (row < 0 || row >= table_rows(*ambience_)) return;
    const ambient_row& r = ambience_->rows[size_t(row)];
    if (r.trigger < 0 || frame != r.trigger) return;
    // A chance of 1 or less swaps every time the trigger frame comes; 4 swaps about one time in
    // four, and otherwise the row plays on.
    if (r.chance <= 1 || rt_rand() % r.chance == 0) swap_row(row);
}

// ---- sounds that swell and fade -------------------------------------------------------------------

namespace {
void wait_volume_step() {
    set_timeout(25);
    while (!timeout_expired()) {
    }
}
}  // namespace

void fade_in_sound(int sound) {
    play_sound(sound, 0, nullptr);
    // Takes 31 steps, from 3 to 63, and returns only when the last wait is over.
    for (int v = 3; v <= 63; v += 2) {
        set_sound_volume(sound, v);
        wait_volume_step();
    }
}

void fade_out_sound(int sound) {
    if (!sound_playing(sound)) return;
    for (int v = 63; v >= 1; v -= 2) {
        set_sound_volume(sound, v);
        wait_volume_step();
    }
    // The last step leaves the volume at 1, so the sound still has to be stopped.
    stop_sound(sound);
}

// ---- full screens ----------------------------------------------------------------------------------

world_screen_calls world_screens;

void install_world_screens() {
    // The functions are matched by position, so their order must follow the members of
    // world_screen_calls.
    world_screens = world_screen_calls{run_clock_puzzle,  run_pipe_puzzle,      read_book,
                                       run_arrows_puzzle, run_focus_puzzle,     run_travel_map,
                                       play_departure_scene, play_endgame,     play_framed_scene};
}
