// Timed events: scheduling, the walk of pass_time with its re-queue and
// cancel rules, the interactive stop and the clock.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/command_fixture.h"
#include "engine/mainloop.h"
#include "engine/timed.h"

namespace {

// Each event's handler records the turn it fired in and runs the test's action.
std::vector<std::pair<int, int>> fired;   // (turn, id)
int turn_no = 0;
std::array<std::function<int()>, TIMED_EVENT_COUNT + 1> action;

template <int Id>
int event_handler() {
    fired.push_back({turn_no, Id});
    return action[Id] ? action[Id]() : 0;
}
template <int... I>
constexpr std::array<timed_handler, sizeof...(I)> handlers_of(std::integer_sequence<int, I...>) {
    return {event_handler<I + 1>...};
}
const auto handlers = handlers_of(std::make_integer_sequence<int, TIMED_EVENT_COUNT>());

}  // namespace

class timed_test : public command_world {
protected:
    timed_test() {
        fired.clear();
        turn_no = 0;
        action = {};
        install_timed_events(handlers.data());
    }
    // n turns, one pass_time call each, numbered from 1.
    void turns(int n) {
        for (int i = 0; i < n; ++i) {
            ++turn_no;
            pass_time(0, 1);
        }
    }
    std::vector<std::pair<int, int>> fired_events() const { return fired; }
};

TEST_F(timed_test, SchedulingTwiceKeepsOneSlot) {
    schedule_event(5, 3);
    schedule_event(7, 1);
    schedule_event(5, 3);
    EXPECT_EQ(timed_count, 2);
    EXPECT_EQ(event_turns_left(5), 3);
    schedule_event(5, 0);
    EXPECT_EQ(timed_count, 2);
    EXPECT_EQ(event_turns_left(5), 0);
    EXPECT_EQ(event_turns_left(9), TIMED_NOT_QUEUED);
    EXPECT_EQ(event_scheduled(7), 1);
    cancel_event(5);
    EXPECT_EQ(event_scheduled(5), 0);
    EXPECT_EQ(timed_queue[0].id, 7);
    clear_timed_events();
    EXPECT_EQ(timed_count, 0);
    EXPECT_EQ(timed_queue[0].id, 0);
}

TEST_F(timed_test, CountsDownAndFiresInTurnNPlusOne) {
    schedule_event(1, 0);
    schedule_event(2, 2);
    schedule_event(3, -1);
    turns(4);
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 3}, {3, 2}, {3, 3}, {4, 3}}));
    EXPECT_EQ(timed_count, 1);   // only the every-turn event stays
    EXPECT_EQ(timed_index, -1);
}

TEST_F(timed_test, SeventeenthEventOverflows) {
    for (int id = 1; id <= 16; ++id) schedule_event(id, 5);
    schedule_event(17, 1);
    EXPECT_EQ(world.printed, "[ERROR: Queue overflow]");
    EXPECT_EQ(timed_count, 16);
    EXPECT_EQ(event_scheduled(17), 0);
    schedule_event(3, 1);   // re-timing a queued one still works
    EXPECT_EQ(event_turns_left(3), 1);
}

TEST_F(timed_test, SelfCancelContinuesWithTheNextSlot) {
    // Cancelling slot 0 while it fires: the walk goes on with the event that moved into it.
    schedule_event(1, 0);
    schedule_event(2, 0);
    schedule_event(3, 0);
    action[1] = [] { return cancel_event(1), 0; };
    action[2] = [] { return cancel_event(2), 0; };
    turns(1);
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(timed_count, 0);
}

TEST_F(timed_test, RequeueRules) {
    // From a 0-turn slot, again with 0: the event is lost.
    schedule_event(1, 0);
    action[1] = [] { return schedule_event(1, 0), 0; };
    // From a 0-turn slot, with 2 turns: counted down once at once, fires two turns later.
    schedule_event(2, 0);
    action[2] = [] {
        if (turn_no == 1) schedule_event(2, 2);
        return 0;
    };
    turns(4);
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {3, 2}}));
    EXPECT_EQ(timed_count, 0);
}

TEST_F(timed_test, EveryTurnEventRetimedToZeroFiresTwice) {
    schedule_event(4, -1);
    action[4] = [] {
        if (event_turns_left(4) == -1) schedule_event(4, 0);
        return 0;
    };
    turns(2);
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{1, 4}, {1, 4}}));
    EXPECT_EQ(event_scheduled(4), 0);

    // Unless the second call queues it again.
    fired.clear();
    schedule_event(4, -1);
    action[4] = [] {
        schedule_event(4, event_turns_left(4) == -1 ? 0 : -1);
        return 0;
    };
    turns(1);
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{3, 4}, {3, 4}}));
    EXPECT_EQ(event_turns_left(4), -1);
}

TEST_F(timed_test, DamagedQueueNeitherHangsNorOverruns) {
    // A saved game with a count past the queue and a stale negative count.
    timed_count = 40;
    for (int i = 0; i < TIMED_QUEUE_SLOTS; ++i) timed_queue[i] = {uint8_t(i + 1), 5};
    timed_queue[3].turns = -3;
    turns(1);
    EXPECT_EQ(timed_count, TIMED_QUEUE_SLOTS);
    EXPECT_LE(fired.size(), 9u);   // slot 3 fires, and is not visited without end
    EXPECT_EQ(fired.front(), (std::pair<int, int>{1, 4}));
}

namespace {
int room_turns = 0;
int busy_room(int message) {
    if (message == MSG_TURN) ++room_turns;
    return message == MSG_TURN && room_turns == 1;
}
}  // namespace

TEST_F(timed_test, InteractiveWaitStopsAfterAnEventfulTurn) {
    world_tables t;
    std::array<object_handler, HANDLER_COUNT> table{};
    table[size_t(obj_handler(tw::HALL) - 1)] = busy_room;
    t.handlers = table.data();
    t.handler_count = HANDLER_COUNT;
    install_world_tables(t);

    room_turns = 0;
    pass_time(1, 5);
    EXPECT_EQ(room_turns, 1);
    EXPECT_EQ(game_minutes, CLOCK_START_MINUTES + 1);

    room_turns = 0;
    pass_time(0, 5);
    EXPECT_EQ(room_turns, 5);

    // An event that answers nonzero stops the wait too; the last turn needs no stop.
    room_turns = 10;
    schedule_event(6, 1);
    action[6] = [] { return 1; };
    pass_time(1, 5);
    EXPECT_EQ(room_turns, 12);
    room_turns = 10;
    schedule_event(6, 0);
    pass_time(1, 1);
    EXPECT_EQ(room_turns, 11);
}

TEST_F(timed_test, NestedPassTimeKeepsTheOuterWalk) {
    schedule_event(1, 0);
    schedule_event(2, 0);
    static int depth = 0;
    depth = 0;
    action[1] = [] {
        if (++depth == 1) pass_time(0, 1);   // the event's own wait, which fires it again
        return 0;
    };
    turns(1);
    // The nested turn fired both 0-turn events and removed them; the outer
    // walk, back at its own slot, finds nothing more to visit.
    EXPECT_EQ(fired_events(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 2}}));
    EXPECT_EQ(timed_index, -1);
    EXPECT_EQ(timed_count, 0);
}

// A handler that ends the game or restores one leaves the walk by the jump
// to the restart point; the walk's index is put back all the same.
TEST_F(timed_test, AJumpOutOfTheWalkPutsItsIndexBack) {
    schedule_event(3, 0);
    action[3] = [] () -> int { jump_to_restart(RESTART_RESTORE); };
    EXPECT_THROW(pass_time(1, 5), restart_jump);
    EXPECT_EQ(timed_index, -1);
}

TEST_F(timed_test, FireEventOnlyForKnownIds) {
    EXPECT_EQ(fire_event(0), 0);
    EXPECT_EQ(fire_event(41), 0);
    action[40] = [] { return 3; };
    EXPECT_EQ(fire_event(40), 3);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(timed_test, ClockCarriesDays) {
    EXPECT_EQ(game_minutes, 720);
    EXPECT_EQ(day_count, 1);
    pass_time(0, 1440);
    EXPECT_EQ(game_minutes, 720);
    EXPECT_EQ(day_count, 2);
    EXPECT_EQ(advance_clock(719), 0);
    EXPECT_EQ(advance_clock(1), 1);
    EXPECT_EQ(game_minutes, 0);
    EXPECT_EQ(advance_clock(2 * 1440 + 5), 2);
    EXPECT_EQ(game_minutes, 5);
    EXPECT_EQ(day_count, 5);
}
