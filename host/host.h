// The real machine under the platform layer.  A host is small: it keeps time,
// reports key and pointer events, presents an 8-bit frame buffer with a
// 256-colour palette and takes mixed audio.
//
//   headless  (tests, scripted runs; TVEIL_HOST=headless or TVEIL_SCRIPT set)
//             virtual clock that only moves when the program waits, input from
//             a script, screenshots as PNG, a transcript of the text output.
//   sdl       (play; the default when a display is available) a scaled window,
//             the keyboard and mouse mapped to DOS codes, the real clock.
#pragma once

#include <cstdint>
#include <string>

enum host_kind { HOST_HEADLESS = 0, HOST_SDL = 1 };

enum host_event_type {
    HE_NONE = 0,
    HE_KEY,          // ascii, scan (ascii 0: extended key)
    HE_BREAK,        // Ctrl+Break
    HE_MOUSE,        // x, y in pixels of the current display mode; buttons bit 0 left, bit 1 right
    HE_GAME,         // a request to the game itself (request)
    HE_END,          // the run must end: code, text (a bad script line, a spent script, the idle limit)
};

// What a script line or the window asks of the game itself, parsed once by
// the host.  The game's hook follows it or says why it cannot.
enum game_request_kind {
    GR_QUIT = 1,       // `quit`, the window's close button: the orderly end
    GR_SENTENCE = 2,   // `sentence VERB OBJ1 OBJ2`: build the sentence and run it
    GR_CHOOSE = 3,     // `choose N`: option N of the conversation menu that waits
};
struct game_request {
    game_request_kind kind = GR_QUIT;
    int verb = 0, first = 0, second = 0;   // GR_SENTENCE (0 for none)
    int option = 0;                        // GR_CHOOSE
    int line = 0;                          // the script line, 0 when it comes from no script
    std::string text;                      // the line as written, for messages
};

struct host_event {
    host_event_type type = HE_NONE;
    uint8_t ascii = 0, scan = 0;
    int x = 0, y = 0, buttons = 0;
    int code = 0;
    std::string text;
    game_request request;   // HE_GAME
};

// The host's side of one display frame.
struct host_frame {
    const uint8_t* pixels = nullptr;   // width * height palette indices
    int width = 0, height = 0;         // 640 x 480 or 320 x 200 (0: text mode)
    const uint8_t* palette = nullptr;  // 256 x 3 six-bit components
};

// Chooses and starts the host: TVEIL_HOST=headless|sdl; TVEIL_SCRIPT implies
// headless; otherwise SDL when a display is available, else headless.  The
// output files named by TVEIL_TRANSCRIPT and TVEIL_AUDIO_OUT are made afresh
// here; one that cannot be written makes this return false with the reason
// in *error (the host runs all the same).
bool host_start(std::string* error = nullptr);
void host_stop();
host_kind host_current();

// Microseconds since the host started (virtual in the headless host).
uint64_t host_now_us();

// The next input event, without waiting.  `input_idle` is true when the
// program's own input buffers are empty (the headless host takes its next
// script line only then); `blocking` when the program blocks for input (the
// headless host then ends a run whose script is spent).
bool host_next_event(host_event& ev, bool input_idle, bool blocking);

// The program has nothing to do until `deadline_us` (the next timer tick) or
// the next input.  SDL sleeps; headless jumps its clock to the deadline (or to
// the end of a scripted `wait`, whichever is first).  `blocking` is true when
// the program blocks for input (a DOS key read) and false for an idle loop.
void host_wait(uint64_t deadline_us, bool blocking);

// Something on screen may have changed; the host presents at most once per
// display frame.  The frame source is asked for the pixels when presenting.
using host_frame_source = bool (*)(host_frame& frame);
void host_set_frame_source(host_frame_source source);
void host_frame_changed();
// Presents now if due (called from poll points).
void host_present_if_due();
// Asks the frame source for the screen as it stands (screenshots).
bool host_capture_frame(host_frame& frame);

// The game holds the script: while held, the headless host takes no new
// script line (the events of a line already taken still arrive).
void host_hold_lines(bool hold);

// The program waits for input and none is pending: the script's `sync`
// goes on after this.  The main loop's own wait also ends a run whose
// script is spent.
void host_input_idle();
void host_main_idle();

// The transcript: every character printed to a text window goes to the file
// named by TVEIL_TRANSCRIPT.  host_open_transcript starts the file afresh
// (null path: no transcript); false when it cannot be written.
void host_transcript(const char* text, int length);
bool host_open_transcript(const char* path);

// Headless only: the script (set by TVEIL_SCRIPT, or by tests).
void host_headless_set_script_text(const std::string& text);
// Headless only: the number of script lines consumed so far.
int host_headless_lines_taken();
