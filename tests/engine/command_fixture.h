// The test world with what the command road needs around it: a 640 x 480
// screen and a mouse, a text file whose entries of sections 5 and 6 name
// themselves and show their arguments ("[06:001B the bag]"), and a
// default-verb table whose every row records the command it was called for.
#pragma once

#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/test_world.h"
#include "engine/verbs.h"

struct default_call {
    int verb, direct, indirect;
    bool operator==(const default_call&) const = default;
};
struct command_log {
    std::vector<default_call> defaults;
    int default_answer = 0;
    void (*on_default)() = nullptr;   // runs inside every recorded default
    std::vector<std::string> steps;   // the turn's services, in the order called
};
extern command_log cmd;

class command_world : public test_world {
protected:
    command_world();
    ~command_world() override;
};
