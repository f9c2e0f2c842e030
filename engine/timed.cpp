// Timed events and game time.
//
// The queue comes back from saved games unchecked, so every walk and search
// bounds itself by the 16 slots whatever timed_count says.
#include "engine/timed.h"

#include <cstring>

#include "engine/objects.h"

timed_event timed_queue[TIMED_QUEUE_SLOTS] = {};
int32_t timed_count = 0;
int32_t timed_index = -1;

namespace {

const timed_handler* event_handlers = nullptr;

// A slot that keeps asking to be visited again without counting down (a
// negative count other than -1, as a damaged saved game could hold) is
// left for the next turn after this many visits in a row.
constexpr int MAX_REVISITS = 8;

// timed_count, put back into 0..16 when a saved game brought something else.
int used_slots() {
    if (timed_count < 0) timed_count = 0;
    if (timed_count > TIMED_QUEUE_SLOTS) timed_count = TIMED_QUEUE_SLOTS;
    return timed_count;
}

int find_slot(int id) {
    int count = used_slots();
    for (int i = 0; i < count; ++i)
        if (timed_queue[i].id == id) return i;
    return -1;
}

void remove_slot(int j) {
    int count = used_slots();
    if (j < 0 || j >= count) return;
    std::memmove(&timed_queue[j], &timed_queue[j + 1], sizeof(timed_event) * size_t(count - j - 1));
    timed_count = count - 1;
}

}  // namespace

void install_timed_events(const timed_handler* handlers) { event_handlers = handlers; }

void schedule_event(int id, int turns) {
    int target = find_slot(id);
    bool fresh = target < 0;
    if (fresh) target = used_slots();
    if (target >= TIMED_QUEUE_SLOTS) {
        print_plain("[ERROR: Queue overflow]");
        return;
    }
    timed_queue[target].id = uint8_t(id);
    timed_queue[target].turns = int16_t(turns);
    if (fresh) ++timed_count;
}

void cancel_event(int id) {
    int j = find_slot(id);
    if (j < 0) return;
    remove_slot(j);
    // A walk in progress visits the event that moved into the slot next.
    if (timed_index >= j) --timed_index;
}

int event_scheduled(int id) { return find_slot(id) >= 0 ? 1 : 0; }

int event_turns_left(int id) {
    int j = find_slot(id);
    return j < 0 ? TIMED_NOT_QUEUED : timed_queue[j].turns;
}

void clear_timed_events() {
    std::memset(timed_queue, 0, sizeof timed_queue);
    timed_count = 0;
}

int fire_event(int id) {
    if (id < 1 || id > TIMED_EVENT_COUNT || !event_handlers || !event_handlers[id - 1]) return 0;
    return event_handlers[id - 1]();
}

void pass_time(int interactive, int n) {
    // The walk's index is put back on every way out, also when a handler
    // jumps to the restart point or ends the game from inside the walk.
    struct index_keeper {
        int32_t kept = timed_index;
        ~index_keeper() { timed_index = kept; }
    } keep;
    for (int t = 0; t < n; ++t) {
        bool happened = call_handler(current_room, MSG_TURN) != 0;
        int revisits = 0;
        for (timed_index = 0; timed_index < used_slots(); ++timed_index) {
            timed_event& slot = timed_queue[timed_index];
            if (slot.turns > 0) {
                --slot.turns;
                revisits = 0;
                continue;
            }
            int id = slot.id;
            int old = slot.turns;
            if (fire_event(id)) happened = true;
            // The handler may have cancelled or moved events: the slot is
            // looked at again only when it still holds the same event.
            if (timed_index < 0 || timed_index >= used_slots() || timed_queue[timed_index].id != id) {
                revisits = 0;
                continue;
            }
            int now = timed_queue[timed_index].turns;
            if (now == 0 && old == 0) {
                remove_slot(timed_index);
                --timed_index;
                revisits = 0;
            } else if (now != -1 && old <= 0 && revisits < MAX_REVISITS) {
                // Re-queued while firing: visit the same slot again now.
                --timed_index;
                ++revisits;
            } else {
                revisits = 0;
            }
        }
        advance_clock(1);
        if (interactive && t + 1 < n && happened) break;
    }
}

int advance_clock(int minutes) {
    uint32_t total = uint32_t(game_minutes) + uint32_t(minutes);
    int days = int(total / 1440);
    day_count += days;
    game_minutes = int32_t(total % 1440);
    return days;
}

void reset_game_time() {
    clear_timed_events();
    timed_index = -1;
    game_minutes = CLOCK_START_MINUTES;
    day_count = 1;
}
