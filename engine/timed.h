// Timed events and game time.
//
// The game world makes things happen later with numbered timed events: a
// handler queues event id N with a count of turns, and when the count runs
// out the engine calls the event's handler.  The queue is part of the saved
// game, byte for byte.  pass_time lets turns pass (every command ends with
// it; the default Wait uses it) and runs the game clock of minutes and days.
#pragma once

#include <cstdint>

#include "engine/saved_state.h"

#pragma pack(push, 1)
struct timed_event {
    uint8_t id;       // 1..40
    int16_t turns;    // > 0 counts down; 0 fires at the next turn and is dropped; -1 every turn
};
#pragma pack(pop)
static_assert(sizeof(timed_event) == 3);

constexpr int TIMED_QUEUE_SLOTS = 16;
constexpr int TIMED_EVENT_COUNT = 40;
constexpr int TIMED_NOT_QUEUED = 0x7FFF;
constexpr int32_t CLOCK_START_MINUTES = 720;

extern timed_event timed_queue[TIMED_QUEUE_SLOTS];   // 48 bytes, in order of arrival
extern int32_t timed_count;   // slots in use, 0..16 (saved before the queue)
extern int32_t timed_index;   // the slot pass_time visits, -1 when idle
// game_minutes (0..1439) and day_count are saved blocks.

// The handlers of events 1..40: handlers[id - 1], each answering nonzero
// when something happened.  The game world's table is installed at start-up;
// tests install their own.  Null entries (and a null table) do nothing.
using timed_handler = int (*)();
void install_timed_events(const timed_handler* handlers);

// Queues the event, or re-times the first slot that holds it.  A
// seventeenth event prints "[ERROR: Queue overflow]" and is dropped.
void schedule_event(int id, int turns);
void cancel_event(int id);
int event_scheduled(int id);
int event_turns_left(int id);   // TIMED_NOT_QUEUED when not queued
// Empties the queue (all 48 bytes zero, count 0).  (The input layer's
// clear_events empties the input queue; this is the timed queue's.)
void clear_timed_events();
// The handler's answer for ids 1..40; 0 without a call for any other id.
int fire_event(int id);
// Lets n turns pass; interactive (the player waits) stops after a turn in
// which something happened while turns remain.
void pass_time(int interactive, int n);
// Adds minutes to the clock; answers the whole days carried into day_count.
int advance_clock(int minutes);
// The queue and the clock as a new game starts them (tests and start-up).
void reset_game_time();
