// Input events: one polling call, get_event, merges the keyboard, the mouse,
// a small queue of events the program posts to itself and an optional
// scripted source (the tutorial's replay) into one stream of records.
//
// The queue holds at most 7 pending records.  A post into a full queue is
// refused (the new event is dropped and reported) rather than letting the
// ring wrap and lose every pending event.  Queued records are taken by mask:
// get_event returns the oldest queued record whose type is in the mask and
// leaves the others queued in their order, so the end of a command can drain
// only the voice and music events (mask 0xC00) while the rest wait for the
// main loop.
#pragma once

#include <cstdint>

enum event_type : int32_t {
    EV_NONE = 0,
    EV_KEY = 1,            // code = the key (get_key)
    EV_MOVE = 2,           // x, y, code = buttons
    EV_PRESS = 4,          // a button went down; x, y, code = buttons
    EV_UP = 8,             // no button is down; x, y, code 0
    EV_REDRAW_ALL = 16,
    EV_REDRAW = 32,
    EV_REDRAW_VIEW = 64,
    EV_VIEW_MODE = 128,
    EV_BUTTON = 256,
    EV_EXECUTE = 512,
    EV_MUSIC = 1024,
    EV_VOICE = 2048,
};
constexpr int EV_DEVICE_MASK = 0x00F;
constexpr int EV_POSTED_MASK = 0xFF0;
constexpr int EV_ALL = 0xFFF;

struct input_event {
    int32_t type;   // event_type
    int32_t x, y;
    int32_t code;
};

constexpr int INPUT_QUEUE_SIZE = 8;   // ring of 8: at most 7 pending

extern input_event input_queue[INPUT_QUEUE_SIZE];
extern int input_read, input_write;
extern int last_buttons;

// Fills *event and returns nonzero when an event of a type in `mask` is
// available, else returns 0 with type 0.  Every call is a poll point.
int get_event(int mask, input_event* event);

// Appends {type, 0, 0, code} / a whole record to the queue.  Returns 1, or
// 0 when 7 events are pending already: the event is dropped and
// "[ERROR: Event queue overflow]" goes to the error stream.
int post_event(int type, int code);
int post_event_record(const input_event& event);
// Number of pending queued records.
int pending_events();
// Empties the queue.
void clear_events();

// Polls get_event with mask EV_UP until it yields an event.
void wait_buttons_up();

// True when nothing but input can give a waiting caller work: no idle
// callback (a streaming voice), no palette cycling and no scripted input to
// replay.
bool only_input_can_wake();
// The poll of a loop that waits for input.  When only input can give it
// work (only_input_can_wake, and `busy` false: the caller has no animation or
// time limit of its own), the SDL host sleeps until input or the tick of a
// waking timer; otherwise the poll waits for the next due tick.
void poll_for_input(bool busy = false);

// The scripted-input hook.  `test` says whether scripted input is active;
// while it is, `source` (mask, event) replaces the keyboard and the mouse:
// it fills the event and returns nonzero when it delivered one.  The two
// words are stored for the hook's owner and never read here.  Nulls remove
// the hook.
using input_hook_test_fn = int (*)();
using input_hook_source_fn = int (*)(int mask, input_event* event);
void set_input_hook(input_hook_test_fn test, input_hook_source_fn source, int32_t word1, int32_t word2);
extern input_hook_test_fn input_hook_test;
extern input_hook_source_fn input_hook_source;
extern int32_t input_hook_word1, input_hook_word2;
