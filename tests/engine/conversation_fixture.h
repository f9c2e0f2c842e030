// The test world on the main screen with what conversations need around
// it: the stand-in text file and pictures (the portraits among them), a
// voice file whose voiced entries last two seconds, audio started with
// voices on, and a small conversation of its own installed:
//
//   say 0  narration                 -> say 1 (a key between them)
//   say 1  "Hi," he says.            -> menu 0x8000
//   menu 0x8000 (callback 1)
//     0 key    -> say 2 -> 0x8000    (offers option 1)
//     1 door   -> say 3 -> 0x8000    (withheld at first)
//     2 bye    -> say 4 -> end       (kept)
//     3 other  -> say 5 -> 0x8001
//   menu 0x8001 (callback 2)
//     0 back   -> say 6 -> 0x8000    (kept)
//     1 bye    -> end at once        (kept)
//   say 7  a dynamic text            -> menu 0x8001
//   say 8  a long narration          -> menu 0x8000
//
// Callback 1 withdraws the option chosen (but 2), and 0 offers 1; both
// callbacks record their calls.  The portrait 0x5000 of the game's table
// (with its intro, outro and talk set) serves.
#pragma once

#include <string>
#include <vector>

#include "engine/conversation.h"
#include "screen_fixture.h"

namespace cw {
constexpr int MENU0 = 0x8000, MENU1 = 0x8001;
constexpr int PORTRAIT = 0x5000;
constexpr int VOICED = 1;         // say node 1 has a voice
constexpr int OPTION_VOICE = 1600;   // the voice of 0x8000/0
constexpr int DYNAMIC_VOICE = 1601;  // a voice the dynamic text may choose
}  // namespace cw

struct menu_call {
    int menu, option;
    bool operator==(const menu_call&) const = default;
};

class conversation_world : public screen_world {
public:
    conversation_world();
    ~conversation_world() override;

    // The script the headless host feeds from now on.
    static void script(const std::string& text);
    // The option flags as a game starts.
    static void reset_flags();
    // Runs a conversation; the exit code when it ended the program, else -1.
    static int run(int start, int picture = cw::PORTRAIT);
    // Everything printed to text windows since the fixture started.
    std::string transcript() const;

    static std::vector<menu_call> calls;
    static int dynamic_state;   // which line the dynamic text gives (0 or 1)
    static int dynamic_calls;

private:
    std::string transcript_path;
};
