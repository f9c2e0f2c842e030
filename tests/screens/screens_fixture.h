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

// Audio for a screen's test (music and sound on): songs 0 .. 50, and the
// sound effects 2400 .. 2599, a tenth of a second each, told apart by their
// samples; the plays and halts of effects are logged from the start.
struct sound_event {
    uint32_t time;
    bool play;    // else a halt
    int entry;
    bool operator==(const sound_event&) const = default;
};
void start_screen_audio();
// The log so far (and clears it).
std::vector<sound_event> take_sound_log();
// The entries played, in order, from a log.
std::vector<int> played(const std::vector<sound_event>& log);

class full_screen_world : public screen_world {
public:
    full_screen_world();
    ~full_screen_world() override;
    // The whole screen as the card holds it (the current mode's size).
    static std::vector<uint8_t> screen_pixels();
    // The messages the current room's handler received.
    static std::vector<int> room_messages();
};
