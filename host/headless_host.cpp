// The headless host.  Its clock is virtual: it stands still while the program
// works and jumps to the next due tick when the program waits, so every wait
// ends at once and a scripted run repeats exactly.  Input comes from a script
// (TVEIL_SCRIPT), one line at a time, taken when the program polls for input
// and nothing is pending.
#include "host/headless_host.h"

#include <png.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/keycodes.h"

namespace {

uint64_t now_us = 0;

// One line of the script, parsed when the script is given.  A line that
// cannot be read keeps its reason, reported when the run reaches it.
enum line_kind { LINE_KEY, LINE_WAIT, LINE_SYNC, LINE_MOVE, LINE_CLICK, LINE_PRESS, LINE_RELEASE, LINE_SHOT,
                 LINE_GAME, LINE_BAD };
struct script_line {
    line_kind kind = LINE_BAD;
    int number = 0;          // 1-based line of the script
    std::string text;        // as written, without its comment
    host_event key;          // LINE_KEY
    long value = 0;          // LINE_WAIT: milliseconds
    int x = 0, y = 0;        // the pointer lines
    int button = 1;          // LINE_CLICK, LINE_PRESS: 1 left, 2 right, 3 both
    std::string file;        // LINE_SHOT
    game_request request;    // LINE_GAME
    std::string error;       // LINE_BAD
};

std::vector<script_line> lines;
size_t next_line = 0;
int lines_taken = 0;
uint64_t ready_at = 0;          // no line is taken before this moment
uint64_t last_taken_at = 0;     // for the idle limit
bool sync_wait = false;         // a `sync` waits for the program to wait for input
bool input_idle_seen = false;   // the program waited for input (since the sync)
bool main_idle_seen = false;    // the main loop waited for input (a spent script ends then)
bool have_script = false;       // a script was given (a spent one ends idle runs)
bool lines_held = false;        // the game takes no new line now
int mouse_buttons = 0;
std::deque<host_event> queued;  // events of one line still to deliver

// A run that takes no script line for an hour of game time ends.
constexpr uint64_t IDLE_LIMIT_US = 3600ull * 1000000;

host_event end_event(const std::string& text) {
    host_event ev;
    ev.type = HE_END;
    ev.code = 3;
    ev.text = text;
    return ev;
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool parse_int(const std::string& s, long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtol(s.c_str(), &end, 10);
    return end && *end == 0 && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

host_event mouse_event(int x, int y, int buttons) {
    host_event ev;
    ev.type = HE_MOUSE;
    ev.x = x;
    ev.y = y;
    ev.buttons = buttons;
    return ev;
}

// Reads one line (without its comment) into its typed form.
script_line parse_line(const std::string& text, int number) {
    script_line l;
    l.number = number;
    l.text = text;
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    auto bad = [&](const char* why) {
        l.kind = LINE_BAD;
        l.error = why;
        return l;
    };

    if (word == "key") {
        if (args.size() != 1 || !parse_key_name(args[0], l.key)) return bad("unknown key");
        l.kind = LINE_KEY;
    } else if (word == "wait") {
        if (args.size() != 1 || !parse_int(args[0], l.value) || l.value < 0)
            return bad("wait needs a number of milliseconds");
        l.kind = LINE_WAIT;
    } else if (word == "sync") {
        if (!args.empty()) return bad("sync takes nothing");
        l.kind = LINE_SYNC;
    } else if (word == "move" || word == "click" || word == "press" || word == "release") {
        long x, y;
        if (args.size() < 2 || args.size() > 3 || !parse_int(args[0], x) || !parse_int(args[1], y))
            return bad("needs X and Y");
        l.x = int(x);
        l.y = int(y);
        if (args.size() == 3) {
            if (word == "move" || word == "release") return bad("needs X and Y only");
            if (args[2] == "left") l.button = 1;
            else if (args[2] == "right") l.button = 2;
            else if (args[2] == "both") l.button = 3;
            else return bad("button is left, right or both");
        }
        l.kind = word == "move" ? LINE_MOVE : word == "click" ? LINE_CLICK : word == "press" ? LINE_PRESS : LINE_RELEASE;
    } else if (word == "shot") {
        if (args.size() != 1) return bad("shot needs a file name");
        l.file = args[0];
        l.kind = LINE_SHOT;
    } else if (word == "quit") {
        if (!args.empty()) return bad("quit takes nothing");
        l.kind = LINE_GAME;
        l.request.kind = GR_QUIT;
    } else if (word == "sentence") {
        long v[3];
        if (args.size() != 3 || !parse_int(args[0], v[0]) || !parse_int(args[1], v[1]) || !parse_int(args[2], v[2]))
            return bad("sentence needs a verb and two objects (0 for none)");
        l.kind = LINE_GAME;
        l.request.kind = GR_SENTENCE;
        l.request.verb = int(v[0]);
        l.request.first = int(v[1]);
        l.request.second = int(v[2]);
    } else if (word == "choose") {
        long option;
        if (args.size() != 1 || !parse_int(args[0], option) || option < 0 || option > 255)
            return bad("choose needs an option number from 0 to 255");
        l.kind = LINE_GAME;
        l.request.kind = GR_CHOOSE;
        l.request.option = int(option);
    } else {
        return bad("unknown command");
    }
    l.request.line = number;
    l.request.text = text;
    return l;
}

// Carries out one line: queues its events or acts on the host's own state.
void take_line(const script_line& l) {
    switch (l.kind) {
    case LINE_KEY: queued.push_back(l.key); break;
    case LINE_WAIT: ready_at = now_us + uint64_t(l.value) * 1000; break;
    case LINE_SYNC:
        sync_wait = true;
        input_idle_seen = false;
        break;
    case LINE_MOVE: queued.push_back(mouse_event(l.x, l.y, mouse_buttons)); break;
    case LINE_PRESS:
        mouse_buttons |= l.button;
        queued.push_back(mouse_event(l.x, l.y, mouse_buttons));
        break;
    case LINE_RELEASE:
        mouse_buttons = 0;
        queued.push_back(mouse_event(l.x, l.y, 0));
        break;
    case LINE_CLICK:
        queued.push_back(mouse_event(l.x, l.y, mouse_buttons | l.button));
        queued.push_back(mouse_event(l.x, l.y, mouse_buttons));
        break;
    case LINE_SHOT: {
        host_frame frame;
        if (!host_capture_frame(frame) || !write_frame_png(l.file, frame))
            std::fprintf(stderr, "script: could not write the screenshot %s\n", l.file.c_str());
        break;
    }
    case LINE_GAME: {
        host_event ev;
        ev.type = HE_GAME;
        ev.request = l.request;
        queued.push_back(ev);
        break;
    }
    case LINE_BAD: break;
    }
}

}  // namespace

std::string headless_start() {
    now_us = 0;
    lines.clear();
    next_line = 0;
    lines_taken = 0;
    ready_at = last_taken_at = 0;
    sync_wait = input_idle_seen = main_idle_seen = false;
    have_script = false;
    lines_held = false;
    mouse_buttons = 0;
    queued.clear();
    if (const char* path = std::getenv("TVEIL_SCRIPT")) {
        std::ifstream f(path);
        if (!f) {
            host_headless_set_script_text("");
            return std::string("cannot read the script ") + path;
        }
        std::ostringstream s;
        s << f.rdbuf();
        host_headless_set_script_text(s.str());
    }
    return "";
}

void host_headless_set_script_text(const std::string& text) {
    lines.clear();
    next_line = 0;
    have_script = true;
    std::istringstream in(text);
    int number = 0;
    for (std::string l; std::getline(in, l);) {
        ++number;
        size_t hash = l.find('#');
        if (hash != std::string::npos) l = l.substr(0, hash);
        l = trim(l);
        if (!l.empty()) lines.push_back(parse_line(l, number));
    }
}

int host_headless_lines_taken() { return lines_taken; }

uint64_t headless_now_us() { return now_us; }

bool headless_next_event(host_event& ev, bool input_idle, bool blocking) {
    if (!queued.empty() && input_idle) {
        ev = queued.front();
        queued.pop_front();
        return true;
    }
    if (now_us - last_taken_at > IDLE_LIMIT_US) {
        ev = end_event("script: no script line was taken for an hour of game time; ending the run");
        return true;
    }
    if (!input_idle || lines_held || now_us < ready_at) return false;
    if (sync_wait) {
        if (!input_idle_seen) return false;
        sync_wait = false;
    }
    if (next_line < lines.size()) {
        const script_line& l = lines[next_line++];
        ++lines_taken;
        last_taken_at = now_us;
        // A spent script ends the run when the main loop waits again after
        // its last line has been acted on.
        main_idle_seen = false;
        if (l.kind == LINE_BAD) {
            ev = end_event("script line " + std::to_string(l.number) + " (" + l.text + "): " + l.error);
            return true;
        }
        take_line(l);
        if (!queued.empty()) {
            ev = queued.front();
            queued.pop_front();
            return true;
        }
        // wait, sync and shot deliver nothing themselves.
        return false;
    }
    if (blocking || (have_script && main_idle_seen)) {
        ev = end_event("script: the script ran out while the game waits for input");
        return true;
    }
    return false;
}

void headless_wait(uint64_t deadline_us, bool) {
    uint64_t to = deadline_us;
    if (ready_at > now_us && ready_at < to) to = ready_at;
    if (to != UINT64_MAX && to > now_us) now_us = to;
}

void headless_input_idle() { input_idle_seen = true; }
void headless_main_idle() { input_idle_seen = main_idle_seen = true; }
void headless_hold_lines(bool hold) { lines_held = hold; }

bool parse_key_name(const std::string& name, host_event& ev) {
    ev = host_event{};
    ev.type = HE_KEY;
    std::string n = name;
    bool alt = false, ctrl = false;
    for (;;) {
        if (n.rfind("Alt+", 0) == 0 && n.size() > 4) {
            alt = true;
            n = n.substr(4);
        } else if (n.rfind("Ctrl+", 0) == 0 && n.size() > 5) {
            ctrl = true;
            n = n.substr(5);
        } else {
            break;
        }
    }
    if (n.size() == 1) {
        char c = n[0];
        uint8_t scan = letter_scan_code(c);
        if (alt) {
            if (!scan) return false;
            ev.ascii = 0;
            ev.scan = scan;
        } else if (ctrl) {
            if (!scan) return false;
            ev.ascii = uint8_t(std::tolower(static_cast<unsigned char>(c)) - 'a' + 1);
            ev.scan = scan;
        } else {
            ev.ascii = uint8_t(c);
            ev.scan = scan;
        }
        return true;
    }
    if (ctrl && n == "Break") {
        ev.type = HE_BREAK;
        return true;
    }
    struct named { const char* name; uint8_t ascii, scan; };
    static const named plain[] = {
        {"Esc", 27, SCAN_ESC}, {"Enter", 13, SCAN_ENTER}, {"Space", 32, SCAN_SPACE},
        {"Backspace", 8, SCAN_BACKSPACE}, {"Tab", 9, SCAN_TAB},
        {"Up", 0, SCAN_UP}, {"Down", 0, SCAN_DOWN}, {"Left", 0, SCAN_LEFT}, {"Right", 0, SCAN_RIGHT},
        {"Home", 0, SCAN_HOME}, {"End", 0, SCAN_END}, {"PgUp", 0, SCAN_PGUP}, {"PgDn", 0, SCAN_PGDN},
        {"Ins", 0, SCAN_INS}, {"Del", 0, SCAN_DEL},
    };
    if (n.size() >= 2 && n[0] == 'F') {
        long f;
        if (!parse_int(n.substr(1), f) || f < 1 || f > 10) return false;
        ev.ascii = 0;
        // F1-F10, Ctrl+F1-F10 and Alt+F1-F10 have scan codes of their own.
        ev.scan = uint8_t((alt ? SCAN_ALT_F1 : ctrl ? 0x5E : SCAN_F1) + f - 1);
        return true;
    }
    for (const named& k : plain) {
        if (n == k.name) {
            if (alt || ctrl) return false;
            ev.ascii = k.ascii;
            ev.scan = k.scan;
            return true;
        }
    }
    return false;
}

bool write_frame_png(const std::string& path, const host_frame& frame) {
    if (!frame.pixels || !frame.palette || frame.width <= 0 || frame.height <= 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    std::vector<uint8_t> row(size_t(frame.width) * 3);
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* c = frame.palette + 3 * frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)];
                for (int k = 0; k < 3; ++k) {
                    uint8_t v = c[k] & 0x3F;
                    row[size_t(x) * 3 + size_t(k)] = uint8_t(v << 2 | v >> 4);
                }
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}
