// The test world on a started main screen: the headless video card and
// mouse in 640 x 480, the stand-in pictures, fonts and region files in the
// current folder, and init_screen done.  redraw_screen(EV_REDRAW_ALL) then
// lays the whole screen out.
#pragma once

#include <string>

#include "engine/screen.h"
#include "system/input/events.h"
#include "test_world.h"

class screen_world : public test_world {
public:
    screen_world();
    ~screen_world() override;
    // A click or pointer movement at (x, y) as the input layer reports it.
    static input_event pointer(int type, int x, int y, int buttons = 1) { return input_event{type, x, y, buttons}; }
    // The screen pixel as the card holds it.
    static int pixel(int x, int y);
    // Moves every pending event out of the queue; returns their types.
    static std::string drain_events();
    // The row top of entry `row` of the general verb list.
    static int general_row_y(int row);
};
