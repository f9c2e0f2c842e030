// The SDL2 host: the machine a player sits at.
//
// The game draws into an 8-bit frame buffer with a palette of 6-bit DAC
// components; presenting converts that through the palette into a streaming
// texture.  The renderer's logical size is fixed at 640 x 480, so both display
// modes fill the same 4:3 picture (320 x 200 is stretched as a VGA monitor
// stretched it) and SDL letterboxes the picture inside any window shape.
// Scaling is nearest-neighbour so the pixels stay crisp.
//
// Keys arrive as the BIOS would give them: ordinary characters with their US
// keyboard scan code, and extended keys (function keys, cursor keys, Alt
// combinations) as character 0 plus a scan code.  Keys that make no character
// are decoded from SDL_KEYDOWN; characters come from SDL_TEXTINPUT, so the
// player's own keyboard layout decides what a key types.  Each SDL_KEYDOWN
// decides whether the text that may follow it is wanted, so one key stroke
// never yields two key codes.
//
// Waiting sleeps in SDL_WaitEventTimeout until the deadline or the next event,
// and presenting happens only when the caller asks, so a game that waits for
// input costs next to no CPU.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host_impl.h"

namespace {

constexpr int LOGICAL_W = 640;
constexpr int LOGICAL_H = 480;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int texture_w = 0, texture_h = 0;
bool frame_shown = false;          // the texture holds a graphics frame
int mode_w = LOGICAL_W, mode_h = LOGICAL_H;   // pointer positions are mapped to this
int mouse_buttons = 0;
bool text_wanted = false;          // the last key-down leaves its character to SDL_TEXTINPUT
bool started = false;
// sdl_next_event asks the window system for events at most every PUMP_US:
// input stays prompt in a busy loop, and an idle tick costs one look, not two.
constexpr uint64_t PUMP_US = 4000;
uint64_t last_pump_us = 0;
std::string last_error;
std::chrono::steady_clock::time_point start_time;

// ---- BIOS key codes ---------------------------------------------------------

constexpr uint8_t SC_ESC = 0x01, SC_BACKSPACE = 0x0E, SC_TAB = 0x0F, SC_ENTER = 0x1C;
constexpr uint8_t SC_F1 = 0x3B, SC_SHIFT_F1 = 0x54, SC_CTRL_F1 = 0x5E, SC_ALT_F1 = 0x68;
constexpr uint8_t SC_ALT_1 = 0x78;     // Alt+1 .. Alt+0 are 0x78 .. 0x81
constexpr uint8_t SC_ALT_MINUS = 0x82, SC_ALT_EQUALS = 0x83;

// The US keyboard's scan codes for the printable characters 32..126; the
// BIOS reports a typed character together with the key that made it.
constexpr uint8_t char_scan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,   //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,   // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,   // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,   // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,   // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,   // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,   // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,   // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,   // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,   // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,   // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,         // x y z { | } ~
};

uint8_t scan_of_char(unsigned char c) {
    return c >= 32 && c <= 126 ? char_scan[c - 32] : 0;
}

// Cursor and editing keys: scan code alone, and with Ctrl (0: as without).
struct nav_key {
    SDL_Keycode sym;       // grey key
    SDL_Keycode keypad;    // the same key on the keypad with Num Lock off
    uint8_t scan, ctrl_scan;
    char numlock_char;     // what the keypad key types with Num Lock on
};
constexpr nav_key nav_keys[] = {
    {SDLK_HOME,     SDLK_KP_7,      0x47, 0x77, '7'},
    {SDLK_UP,       SDLK_KP_8,      0x48, 0,    '8'},
    {SDLK_PAGEUP,   SDLK_KP_9,      0x49, 0x84, '9'},
    {SDLK_LEFT,     SDLK_KP_4,      0x4B, 0x73, '4'},
    {SDLK_RIGHT,    SDLK_KP_6,      0x4D, 0x74, '6'},
    {SDLK_END,      SDLK_KP_1,      0x4F, 0x75, '1'},
    {SDLK_DOWN,     SDLK_KP_2,      0x50, 0,    '2'},
    {SDLK_PAGEDOWN, SDLK_KP_3,      0x51, 0x76, '3'},
    {SDLK_INSERT,   SDLK_KP_0,      0x52, 0,    '0'},
    {SDLK_DELETE,   SDLK_KP_PERIOD, 0x53, 0,    '.'},
};

// Keypad keys that type the same with or without Num Lock.
struct keypad_char {
    SDL_Keycode sym;
    uint8_t ascii, scan;
};
constexpr keypad_char keypad_chars[] = {
    {SDLK_KP_DIVIDE, '/', 0x35}, {SDLK_KP_MULTIPLY, '*', 0x37},
    {SDLK_KP_MINUS, '-', 0x4A},  {SDLK_KP_PLUS, '+', 0x4E},
    {SDLK_KP_ENTER, 13, SC_ENTER},
};

// The number row by physical position, for Alt+digit.
int digit_row_index(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return sc - SDL_SCANCODE_1;   // 1..9, 0
    return -1;
}

void make_key(host_event& ev, uint8_t ascii, uint8_t scan) {
    ev = host_event{};
    ev.type = HE_KEY;
    ev.ascii = ascii;
    ev.scan = scan;
}

// Decodes a key press.  Returns true with ev filled for a key code; sets
// text_wanted when the key's character is to come from SDL_TEXTINPUT.
bool decode_key_down(const SDL_KeyboardEvent& k, host_event& ev) {
    text_wanted = false;
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool numlock = (mod & KMOD_NUM) != 0;

    if (sym == SDLK_PAUSE || sym == SDLK_CANCEL) {
        if (!ctrl) return false;
        ev = host_event{};
        ev.type = HE_BREAK;
        return true;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        int n = sym - SDLK_F1;
        uint8_t base = alt ? SC_ALT_F1 : ctrl ? SC_CTRL_F1 : shift ? SC_SHIFT_F1 : SC_F1;
        make_key(ev, 0, uint8_t(base + n));
        return true;
    }
    for (const nav_key& n : nav_keys) {
        if (sym == n.keypad && numlock && !alt && !ctrl) {
            make_key(ev, uint8_t(n.numlock_char), n.scan);
            return true;
        }
        if (sym == n.sym || sym == n.keypad) {
            make_key(ev, 0, ctrl && n.ctrl_scan ? n.ctrl_scan : n.scan);
            return true;
        }
    }
    if (sym == SDLK_KP_5) {   // the keypad's middle key types only with Num Lock
        if (!numlock || alt || ctrl) return false;
        make_key(ev, '5', 0x4C);
        return true;
    }
    for (const keypad_char& c : keypad_chars) {
        if (sym == c.sym) {
            make_key(ev, c.ascii, c.scan);
            return true;
        }
    }
    switch (sym) {
    case SDLK_ESCAPE: make_key(ev, 27, SC_ESC); return true;
    case SDLK_RETURN: make_key(ev, ctrl ? 10 : 13, SC_ENTER); return true;
    case SDLK_BACKSPACE: make_key(ev, ctrl ? 127 : 8, SC_BACKSPACE); return true;
    case SDLK_TAB:
        if (shift) make_key(ev, 0, SC_TAB);
        else make_key(ev, 9, SC_TAB);
        return true;
    default: break;
    }
    if (alt) {
        if (sym >= SDLK_a && sym <= SDLK_z) {
            make_key(ev, 0, scan_of_char(uint8_t(sym)));
            return true;
        }
        int d = digit_row_index(k.keysym.scancode);
        if (d >= 0) {
            make_key(ev, 0, uint8_t(SC_ALT_1 + d));
            return true;
        }
        if (k.keysym.scancode == SDL_SCANCODE_MINUS) { make_key(ev, 0, SC_ALT_MINUS); return true; }
        if (k.keysym.scancode == SDL_SCANCODE_EQUALS) { make_key(ev, 0, SC_ALT_EQUALS); return true; }
        return false;
    }
    if (ctrl) {
        if (sym >= SDLK_a && sym <= SDLK_z) {
            make_key(ev, uint8_t(sym - SDLK_a + 1), scan_of_char(uint8_t(sym)));
            return true;
        }
        return false;
    }
    // A character key: SDL_TEXTINPUT brings what it types.
    text_wanted = true;
    return false;
}

// ---- pointer ----------------------------------------------------------------

// SDL has already turned window positions into the renderer's logical
// 640 x 480; scale them to the pixels of the mode on screen.
void make_mouse(host_event& ev, int lx, int ly) {
    ev = host_event{};
    ev.type = HE_MOUSE;
    ev.x = std::clamp(lx * mode_w / LOGICAL_W, 0, mode_w - 1);
    ev.y = std::clamp(ly * mode_h / LOGICAL_H, 0, mode_h - 1);
    ev.buttons = mouse_buttons;
}

int button_bit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

// ---- screen -----------------------------------------------------------------

void render_current() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (frame_shown && texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void toggle_fullscreen() {
    Uint32 flags = SDL_GetWindowFlags(window);
    bool full = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    render_current();
}

void destroy_all() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texture_w = texture_h = 0;
    frame_shown = false;
}

bool fail(const char* what) {
    last_error = std::string(what) + ": " + SDL_GetError();
    destroy_all();
    SDL_Quit();
    return false;
}

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool sdl_display_available() {
    return env_set("DISPLAY") || env_set("WAYLAND_DISPLAY") || env_set("SDL_VIDEODRIVER");
}

const char* sdl_last_error() { return last_error.c_str(); }

bool sdl_host_start() {
    if (started) return true;
    last_error.clear();
    // The platform layer turns SIGINT into the break handler itself; SDL must
    // not turn it into a quit request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");

    window = SDL_CreateWindow("tveil", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              LOGICAL_W, LOGICAL_H, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("SDL_CreateWindow");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("SDL_CreateRenderer");
    if (SDL_RenderSetLogicalSize(renderer, LOGICAL_W, LOGICAL_H) != 0) return fail("SDL_RenderSetLogicalSize");

    // The game draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    mode_w = LOGICAL_W;
    mode_h = LOGICAL_H;
    mouse_buttons = 0;
    text_wanted = false;
    last_pump_us = 0;
    start_time = std::chrono::steady_clock::now();
    started = true;
    render_current();
    return true;
}

void sdl_host_stop() {
    if (!started) return;
    // Audio output: the SDL audio device will be closed here (see the end of this file).
    SDL_StopTextInput();
    destroy_all();
    SDL_Quit();
    started = false;
}

uint64_t sdl_now_us() {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start_time).count());
}

bool sdl_next_event(host_event& ev) {
    if (!started) return false;
    // SDL_PollEvent stops at the sentinel that SDL_WaitEventTimeout leaves in
    // the queue, which would hold back an event queued behind it for a whole
    // round; taking events with SDL_PeepEvents skips (and drops) sentinels.
    // Asking the window system for new events costs a few system calls, so it
    // is done at most once per PUMP_US; a wait has just done it.
    SDL_Event e;
    bool pumped = false;
    for (;;) {
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            if (pumped) return false;
            pumped = true;
            uint64_t now = sdl_now_us();
            if (now - last_pump_us < PUMP_US) return false;
            SDL_PumpEvents();
            last_pump_us = now;
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            // Closing the window asks the game to quit through its orderly end.
            ev = host_event{};
            ev.type = HE_GAME;
            ev.request.kind = GR_QUIT;
            return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                text_wanted = false;
                if (!e.key.repeat) toggle_fullscreen();
                break;
            }
            if (decode_key_down(e.key, ev)) return true;
            break;
        case SDL_TEXTINPUT: {
            if (!text_wanted) break;
            text_wanted = false;
            // Only plain ASCII reaches the game; the first such character of
            // the text is the key's (a key types one character).
            for (const char* p = e.text.text; *p; ++p) {
                unsigned char c = static_cast<unsigned char>(*p);
                if (c >= 32 && c <= 126) {
                    make_key(ev, c, scan_of_char(c));
                    return true;
                }
            }
            break;
        }
        case SDL_MOUSEMOTION:
            make_mouse(ev, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = button_bit(e.button.button);
            if (!bit) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) mouse_buttons |= bit;
            else mouse_buttons &= ~bit;
            make_mouse(ev, e.button.x, e.button.y);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                render_current();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                text_wanted = false;
            break;
        default:
            break;
        }
    }
}

void sdl_wait(uint64_t deadline_us, bool /*blocking*/) {
    if (!started) return;
    for (;;) {
        uint64_t now = sdl_now_us();
        // A paused audio device is closed in the course of a long wait.
        sdl_audio_idle(now);
        if (now >= deadline_us) return;
        uint64_t until = std::min(deadline_us, sdl_audio_close_due());
        // Round up so that waking finds the time passed.  Long waits are cut
        // into pieces of at most a second; the loop resumes them.
        uint64_t ms = (until - now + 999) / 1000;
        int timeout = int(std::min<uint64_t>(ms, 1000));
        int got = SDL_WaitEventTimeout(nullptr, timeout);
        // SDL_WaitEventTimeout has looked for window-system events on its way out.
        last_pump_us = sdl_now_us();
        if (got) return;
    }
}

void sdl_present(const host_frame& frame) {
    if (!started) return;
    if (!frame.pixels || !frame.palette || frame.width <= 0 || frame.height <= 0) {
        // Text mode: the window shows black; the pointer maps to 640 x 480.
        frame_shown = false;
        mode_w = LOGICAL_W;
        mode_h = LOGICAL_H;
        render_current();
        return;
    }
    if (!texture || texture_w != frame.width || texture_h != frame.height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
        if (!texture) {
            last_error = std::string("SDL_CreateTexture: ") + SDL_GetError();
            texture_w = texture_h = 0;
            frame_shown = false;
            return;
        }
        texture_w = frame.width;
        texture_h = frame.height;
    }
    mode_w = frame.width;
    mode_h = frame.height;

    // The DAC's 6-bit components widened to 8 bits, the top bits repeated so
    // that 63 becomes 255.
    Uint32 colours[256];
    for (int i = 0; i < 256; ++i) {
        auto widen = [](uint8_t v) -> Uint32 { v &= 63; return Uint32((v << 2) | (v >> 4)); };
        colours[i] = 0xFF000000u | widen(frame.palette[i * 3]) << 16 |
                     widen(frame.palette[i * 3 + 1]) << 8 | widen(frame.palette[i * 3 + 2]);
    }
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &dst, &pitch) != 0) {
        last_error = std::string("SDL_LockTexture: ") + SDL_GetError();
        return;
    }
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* src = frame.pixels + size_t(y) * size_t(frame.width);
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(dst) + size_t(y) * size_t(pitch));
        for (int x = 0; x < frame.width; ++x) row[x] = colours[src[x]];
    }
    SDL_UnlockTexture(texture);
    frame_shown = true;
    render_current();
}

// ---- audio output -------------------------------------------------------------
// The SDL audio device (opened in sdl_host_start, fed with the platform's mixed
// samples from its callback, closed in sdl_host_stop) comes with the audio work.
