// Input events (see events.h).
#include "system/input/events.h"

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/palcycle.h"
#include "system/sound/voice.h"

input_event input_queue[INPUT_QUEUE_SIZE];
int input_read = 0, input_write = 0;
int last_buttons = 0;

input_hook_test_fn input_hook_test = nullptr;
input_hook_source_fn input_hook_source = nullptr;
int32_t input_hook_word1 = 0, input_hook_word2 = 0;

static int next_index(int i) { return (i + 1) % INPUT_QUEUE_SIZE; }

int pending_events() { return (input_write - input_read + INPUT_QUEUE_SIZE) % INPUT_QUEUE_SIZE; }

void clear_events() { input_read = input_write = 0; }

// Takes the oldest queued record whose type is in the mask; the records
// before it and after it keep their order.
static bool take_queued(int mask, input_event* event) {
    for (int i = input_read; i != input_write; i = next_index(i)) {
        if (!(input_queue[i].type & mask)) continue;
        *event = input_queue[i];
        // Close the gap: the older records move up one place.
        for (int j = i; j != input_read;) {
            int before = (j - 1 + INPUT_QUEUE_SIZE) % INPUT_QUEUE_SIZE;
            input_queue[j] = input_queue[before];
            j = before;
        }
        input_read = next_index(input_read);
        return true;
    }
    return false;
}

int get_event(int mask, input_event* event) {
    input_event none = {EV_NONE, 0, 0, 0};
    input_event& ev = event ? *event : none;
    // While scripted input is active the devices are not polled at all (not
    // even the mouse position), so the script alone drives the game.
    const bool scripted = input_hook_test && input_hook_source && input_hook_test();
    int x = 0, y = 0;
    int buttons = scripted ? last_buttons : get_mouse(&x, &y);
    if (!scripted) plat_note_buttons_seen();
    int result = 0;
    if ((mask & EV_POSTED_MASK) && input_read != input_write && take_queued(mask, &ev)) {
        result = 1;
    } else if (scripted) {
        ev = none;
        result = input_hook_source(mask, &ev) ? 1 : 0;
        if (!result) ev.type = EV_NONE;
    } else if ((mask & EV_KEY) && key_pending()) {
        ev = {EV_KEY, 0, 0, get_key()};
        result = 1;
    } else if ((mask & EV_PRESS) && buttons && !last_buttons) {
        ev = {EV_PRESS, x, y, buttons};
        start_double_click(buttons);
        result = 1;
    } else if ((mask & EV_MOVE) && pointer_moved(&x, &y)) {
        // The position is the one the motion was counted at: the key check
        // above may have polled and taken a newer pointer report.
        ev = {EV_MOVE, x, y, buttons};
        result = 1;
    } else if ((mask & EV_UP) && !buttons) {
        ev = {EV_UP, x, y, 0};
        result = 1;
    } else {
        ev = none;
    }
    // Whatever the path, the press edge is measured from the buttons read
    // here: a press seen while a queued event is returned makes no EV_PRESS.
    last_buttons = buttons;
    // A poll that found nothing is a waiting caller's poll: let time pass.
    // A caller that asks for the devices' events waits for input.
    if (!result) plat_poll(POLL_IDLE | ((mask & EV_DEVICE_MASK) ? POLL_INPUT : 0));
    return result;
}

int post_event_record(const input_event& event) {
    // A record no mask can take would hold a queue place for good.
    if ((event.type & EV_ALL) == 0) return 0;
    if (next_index(input_write) == input_read) {
        // Seven are pending: the ring would read as empty if this one went
        // in, losing all of them.  The new event is refused instead.
        con_err("[ERROR: Event queue overflow]\n");
        return 0;
    }
    input_queue[input_write] = event;
    input_write = next_index(input_write);
    return 1;
}

int post_event(int type, int code) { return post_event_record({type, 0, 0, code}); }

void wait_buttons_up() {
    input_event ev;
    while (!get_event(EV_UP, &ev)) {
    }
}

void set_input_hook(input_hook_test_fn test, input_hook_source_fn source, int32_t word1, int32_t word2) {
    input_hook_test = test;
    input_hook_source = source;
    input_hook_word1 = word1;
    input_hook_word2 = word2;
}

bool only_input_can_wake() {
    if (idle_callback || cycle_enabled) return false;
    return !(input_hook_test && input_hook_source && input_hook_test());
}

void poll_for_input(bool busy) {
    plat_poll(POLL_IDLE | POLL_INPUT | (!busy && only_input_can_wake() ? POLL_FRAME | POLL_SLEEP : 0));
}
