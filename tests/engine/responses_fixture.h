// The test world on a started machine, for the movement, dialog, player
// and default-verb tests: a 640 x 480 screen with a mouse, fixed-width test
// fonts (fonts 10 and 110 for the text box), the main screen's windows 0, 1
// and 2 (the text window is wide, so that short answers never wrap), a text
// file whose entries of sections 1, 4, 5 and 6 name themselves and show their
// arguments ("[06:000A the box]"), and the saved bytes of the area modules
// that the move rules and the default verbs read, all 0.
//
// Everything printed, by print_text and by the phrase lists alike, reaches
// the text window and so the transcript; out() gives what was printed since
// its last call (the transcript's marks of a cleared window left out).
#pragma once

#include <string>

#include "engine/command.h"
#include "engine/movement.h"
#include "engine/test_world.h"
#include "system/text_fixture.h"

// Clears the saved bytes of the areas that the move rules, the player's
// handler and the default verbs read.
void clear_area_bytes();

struct responses_world : text_fixture {
    int transcript_read = 0;
    responses_world();
    ~responses_world() override;
    // What the windows printed since the last call.
    std::string out();
    // The messages the handler of obj received, in order.
    static std::vector<int> messages_of(int obj);
    // Sets the command as perform would for a default handler.
    static void command(int verb, int direct, int indirect = 0);
    // Points a room's exits at rows first .. first + count - 1 of the exit table.
    static void set_room_exits(int room, int first, int count);
};
