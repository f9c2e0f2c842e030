// The tutorial script's writer (see tutorial_writer.h).
#include "tools/tutorial_writer.h"

#include <fstream>

#include "tools/standin.h"

namespace {

// Event types as the input events number them, and the script's own two.
constexpr int32_t KEY = 1, MOVE = 2, PRESS = 4, UP = 8, REDRAW_ALL = 16, REDRAW = 32, REDRAW_VIEW = 64,
                  VIEW_MODE = 128, BUTTON = 256, EXECUTE = 512, MUSIC = 1024, VOICE = 2048;
constexpr int32_t CAPTION = 0x4000, END = 0x8000;
// Keys (256 + scan code for extended keys).
constexpr int32_t KEY_LEFT = 331, KEY_F3 = 317, KEY_SPACE = 32;

tutorial_line caption(int32_t delay, const std::string& text) { return {delay, CAPTION, 0, 0, 0, text}; }
tutorial_line event(int32_t delay, int32_t type, int32_t x = 0, int32_t y = 0, int32_t code = 0) {
    return {delay, type, x, y, code, {}};
}

bool write_standin_tutorial(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << build_tutorial_script(standin_tutorial());
    return bool(f);
}

}  // namespace

std::string build_tutorial_script(const std::vector<tutorial_line>& lines) {
    std::string out;
    for (const tutorial_line& l : lines) {
        out += std::to_string(l.delay) + " " + std::to_string(l.type) + " " + std::to_string(l.x) + " " +
               std::to_string(l.y) + " " + std::to_string(l.code);
        if (l.type == CAPTION) out += " " + l.caption;
        out += "\r\n";
    }
    return out;
}

std::vector<tutorial_line> standin_tutorial() {
    // The main screen's places: the compass's east button, the map's centre
    // (366, 156) and a point west of it, the verb column.  After every input
    // that runs a command come pointer moves without a button: the game
    // waits for the buttons to be up after a command, and in the tutorial
    // that wait takes the script's records until it sees one.
    return {
        caption(300, "0,0,160, This is the tutorial: the game plays itself for a while."),
        event(400, MOVE, 40, 60, 0),
        caption(300, "-10,20,120, The verbs are on the left, the compass below them."),
        event(600, KEY, 0, 0, KEY_LEFT),            // walks west
        event(100, MOVE, 60, 330, 0),
        event(100, MOVE, 70, 335, 0),
        event(300, KEY, 0, 0, KEY_SPACE),           // no verb: nothing happens
        caption(300, "20,-20,140, The arrow keys walk. A click on the compass walks too."),
        event(300, MOVE, 76, 338, 0),
        event(200, PRESS, 76, 338, 1),              // the compass's east button: walks back
        event(100, UP, 76, 338, 0),
        event(100, MOVE, 76, 338, 0),
        event(600, MOVE, 76, 338, 0),
        event(300, KEY, 0, 0, KEY_F3),              // the automap
        event(100, MOVE, 300, 200, 0),
        caption(300, "0,10,150, The map shows the rooms you have seen. Click on it to walk."),
        event(300, MOVE, 290, 156, 0),
        event(200, PRESS, 290, 156, 1),             // west of the centre: walks west
        event(100, UP, 290, 156, 0),
        event(100, MOVE, 290, 156, 0),
        event(600, MOVE, 290, 156, 0),
        event(600, VIEW_MODE, 0, 0, 0),             // back to the room view
        event(300, REDRAW_ALL),
        event(300, REDRAW),
        event(300, REDRAW_VIEW),
        event(300, BUTTON, 0, 0, 2),                // the Wait button: time passes
        event(300, KEY, 0, 0, KEY_SPACE),           // a key for the wait that follows
        event(100, MOVE, 300, 200, 0),
        event(100, MOVE, 300, 200, 0),
        event(100, MOVE, 300, 200, 0),
        event(100, MOVE, 300, 200, 0),
        event(100, MOVE, 300, 200, 0),
        event(300, MUSIC, 0, 0, 13),
        event(600, VOICE, 0, 0, 1313),
        event(300, EXECUTE),                        // the last command (west) again
        event(100, MOVE, 300, 200, 0),
        event(100, MOVE, 300, 200, 0),
        caption(300, "0,-10,160, That is all. Your own game comes back now."),
        event(300, END),
    };
}

void add_tutorial_standin_files(std::vector<standin_file>& files) {
    files.push_back({"TVEIL000.HLP", "tutorial script", write_standin_tutorial});
}
