// A small world for the engine's tests, laid on the real object table (so
// the real kinds, record layouts, handler numbers and exits apply):
//
//   HALL (lit) ---- east ---- CELLAR (dark)          YARD (south of HALL)
//     player, holding BAG (open) with KEY inside     PLATE (an item with
//     TABLE (a surface) with BOX (closed) on it,       a surface)
//       COIN inside the box                          SAND (a mass noun)
//     PLIERS (plural), APPLE ("an"), MAN             WOMAN
//   CHEST (closed, opaque) in CELLAR
//   LAMP (a light) and ANNA (a proper name) start nowhere; DOOR is a fixed
//   object (a root, in no room).
//
// Every object handler and exit function of the installed tables records
// the calls it receives and answers what the test sets; object 30 has a name
// function that answers MSG_NAME with `test_name` while it is set.  Printed
// text (print_plain) is collected in `printed`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects.h"
#include "support/test_support.h"

namespace tw {
constexpr int HALL = 3, CELLAR = 4, YARD = 11;
constexpr int TABLE = 12, BOX = 8, BAG = 22, CHEST = 13;
constexpr int COIN = 5, KEY = 23, LAMP = 14, PLIERS = 6, APPLE = 15, SAND = 16, PLATE = 59, PIPE = 30;
constexpr int MAN = 17, WOMAN = 49, ANNA = 37;
constexpr int DOOR = 7;
}  // namespace tw

struct handler_call {
    int handler;   // handler or exit-function number
    int message;   // message or exit mode
    bool operator==(const handler_call&) const = default;
};

struct test_world_state {
    std::vector<handler_call> handler_calls;
    std::vector<handler_call> exit_calls;
    std::vector<handler_call> name_calls;   // (object, message)
    int handler_answer[HANDLER_COUNT + 1] = {};
    int exit_answer[EXIT_FUNCTION_COUNT] = {};
    const char* test_name = nullptr;
    std::string printed;
    // When set, a handler's answer comes from here (after the call is recorded).
    int (*on_message)(int handler, int message) = nullptr;
};
extern test_world_state world;

// Puts what the system and the engine keep between calls back as a
// program starts with it: windows, the input queue, the idle and input
// hooks, the animations, every hook table of the engine, the saved state,
// the timed queue and the command's state.  build_test_world starts with it.
void fresh_engine_state();
// Builds the world above: fresh records, the test tables installed, the
// names written with the project's writer into the current folder and read
// with load_objects, current_room HALL, light_source updated.
void build_test_world();
// The tables build_test_world installs: every handler and exit function
// records its calls.
const world_tables& test_world_tables();
// What a fixture that built the world gives back at its end: the print
// hook, the installed tables, the engine's state (fresh_engine_state) and
// the object records as the program starts with them.
void leave_test_world();
// The names the world's objects read ("you" for the player, "hall", "box",
// ...; others keep their placeholder names).
std::string test_world_name(int obj, bool short_name);

// A test fixture with a started platform and memory manager, a temporary
// current folder and the world built.
class test_world : public ::testing::Test {
protected:
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd;
    test_world();
    ~test_world() override;
};
