// The main screen of the test world with what the full screens need beside
// it: the stand-in text file opened and the main screen drawn whole, so that
// a screen can be entered from it and the main screen's return checked.
#pragma once

#include <string>
#include <vector>

#include "engine/screen_fixture.h"

class full_screen_world : public screen_world {
public:
    full_screen_world();
    ~full_screen_world() override;
    // The whole screen as the card holds it (the current mode's size).
    static std::vector<uint8_t> screen_pixels();
    // The messages the current room's handler received.
    static std::vector<int> room_messages();
};
