// The main screen of the test world with what the full screens need beside
// it: the stand-in text file opened and the main screen drawn whole, so that
// a screen can be entered from it and the main screen's return checked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/screen_fixture.h"

// Script lines of a click held for a moment (a press and its release at two
// successive polls could fall between two reads of the buttons), then
// `then_ms` of waiting.  `button`: left, right or both.
std::string script_click(int x, int y, int then_ms = 300, const std::string& button = "left");

// A screenshot (`shot` line) read back: 8-bit RGB, row by row.  Empty when
// the file cannot be read.
struct screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // 0xRRGGBB; 0 outside the picture.
    uint32_t at(int x, int y) const;
    // The pixels that differ between two shots of one size, leaving out
    // the given rectangles (x1, y1, x2, y2 inclusive).
    int differences(const screenshot& other, const std::vector<std::array<int, 4>>& left_out = {}) const;
};
screenshot read_screenshot(const std::string& path);

class full_screen_world : public screen_world {
public:
    full_screen_world();
    ~full_screen_world() override;
    // The whole screen as the card holds it (the current mode's size).
    static std::vector<uint8_t> screen_pixels();
    // The messages the current room's handler received.
    static std::vector<int> room_messages();
};
