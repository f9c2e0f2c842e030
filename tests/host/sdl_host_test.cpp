// The SDL host on SDL's dummy video and audio drivers: start and stop, a
// presented frame read back through the renderer, key strokes and pointer
// events fed in as SDL events and read out as host events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/host_impl.h"

namespace {

// Runs the SDL host without a screen or sound device. Tests push SDL events into SDL's own queue,
// and drain() reads back what the host makes of them, so the translation is tested from end to
// end. Each test starts and stops the host itself through SetUp and TearDown, and begins with an
// empty queue.
struct sdl_host : ::testing::Test {
    void SetUp() override {
        // SDL picks its drivers when it is initialised, so both variables must be set before the
        // host starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(sdl_host_start()) << sdl_last_error();
        // Events queued by the start-up are thrown away, because the tests compare exact event
        // counts.
        drain();
    }
    // GoogleTest calls this even when the ASSERT in SetUp failed, so the stop also follows a start
    // that did not succeed.
    void TearDown() override { sdl_host_stop(); }

    // Reads until the host has no more to give. SDL events that mean nothing to the game leave no
    // entry, so an empty result is how a test sees that a key was ignored.
    std::vector<host_event> drain() {
        std::vector<host_event> out;
        host_event ev;
        while (sdl_next_event(ev)) out.push_back(ev);
        return out;
    }

    // Queues key down, then the text if there is one, then key up, in the order SDL sends them.
    // The host has to join these into at most one key event.
    static void push_key(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod, const char* text) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            SDL_strlcpy(t.text.text, text, sizeof t.text.text);
            SDL_PushEvent(&t);
        }
        // The copy keeps the key and its modifiers. A release must not add an event, or the count
        // of one in the key test would fail.
        SDL_Event u = e;
        u.type = SDL_KEYUP;
        u.key.state = SDL_RELEASED;
        SDL_PushEvent(&u);
    }

    // SDL_Event is a union, so only the member that belongs to `type` may be filled: motion for a
    // move, button for a press or release.
    static void push_mouse(Uint32 type, int x, int y, Uint8 button = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

// A key press as SDL delivers it (with the text a real keyboard would send
// after it), and the one BIOS key word it must become.
struct key_case {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode sc;
    Uint16 mod;
    // Null when SDL would send no text event for the key.
    const char* text;
    host_event_type type;   // HE_NONE: no event at all
    // Compared only for HE_KEY; a break carries neither.
    uint8_t ascii, scan;
};

TEST_F(sdl_host, keys_become_bios_key_words_once) {
    // Some rows pull key and text apart: Alt+D must drop its "d", Tab must not count twice, and
    // the two-byte UTF-8 text must yield nothing, not even a plain "e" from the key down. Keypad 8
    // keeps scan 0x48 either way, while Num Lock decides its ascii.
    const key_case cases[] = {
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, nullptr, HE_KEY, 0, 0x3B},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, nullptr, HE_KEY, 0, 0x44},
        {"Alt+F8", SDLK_F8, SDL_SCANCODE_F8, KMOD_LALT, nullptr, HE_KEY, 0, 0x6F},
        {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_RALT, nullptr, HE_KEY, 0, 0x71},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, nullptr, HE_KEY, 0, 0x47},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, nullptr, HE_KEY, 0, 0x51},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, nullptr, HE_KEY, 0, 0x53},
        {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, nullptr, HE_KEY, 0, 0x48},
        {"keypad 8, Num Lock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, "8", HE_KEY, '8', 0x48},
        {"keypad 5, Num Lock on", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, "5", HE_KEY, '5', 0x4C},
        {"keypad 5, Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, nullptr, HE_NONE, 0, 0},
        {"Alt+D", SDLK_d, SDL_SCANCODE_D, KMOD_LALT, "d", HE_KEY, 0, 0x20},
        {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, nullptr, HE_KEY, 3, 0x2E},
        {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a", HE_KEY, 'a', 0x1E},
        {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", HE_KEY, 'A', 0x1E},
        {"?", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT, "?", HE_KEY, '?', 0x35},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, " ", HE_KEY, ' ', 0x39},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, nullptr, HE_KEY, 13, 0x1C},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr, HE_KEY, 27, 0x01},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, nullptr, HE_KEY, 8, 0x0E},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t", HE_KEY, 9, 0x0F},
        {"Ctrl+Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, nullptr, HE_BREAK, 0, 0},
        {"Pause alone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, nullptr, HE_NONE, 0, 0},
        {"Alt+Enter (fullscreen)", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, nullptr, HE_NONE, 0, 0},
        {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr, HE_NONE, 0, 0},
        {"non-ASCII text", SDLK_e, SDL_SCANCODE_E, KMOD_NONE, "\xC3\xA9", HE_NONE, 0, 0},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        push_key(c.sym, c.sc, c.mod, c.text);
        std::vector<host_event> got = drain();
        if (c.type == HE_NONE) {
            EXPECT_TRUE(got.empty());
            // Leaves before got[0], which does not exist for an ignored key.
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, c.type);
        if (c.type == HE_KEY) {
            EXPECT_EQ(got[0].ascii, c.ascii);
            EXPECT_EQ(got[0].scan, c.scan);
        }
    }
}

TEST_F(sdl_host, closing_the_window_asks_the_game_to_quit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    std::vector<host_event> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, HE_GAME);
    // The same request kind that a script's "quit" line produces.
    EXPECT_EQ(got[0].request.kind, GR_QUIT);
}

TEST_F(sdl_host, pointer_maps_to_the_pixels_of_the_presented_mode) {
    // Before any frame: the 640 x 480 mode.
    push_mouse(SDL_MOUSEMOTION, 100, 50);
    std::vector<host_event> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, HE_MOUSE);
    EXPECT_EQ(got[0].x, 100);
    EXPECT_EQ(got[0].y, 50);

    std::vector<uint8_t> pixels(320 * 200, 0), palette(768, 0);
    // From here on the 640 x 480 window shows a 320 x 200 frame, so x is scaled by 320/640 and y
    // by 200/480.
    sdl_present({pixels.data(), 320, 200, palette.data()});
    push_mouse(SDL_MOUSEMOTION, 320, 240);
    // The last window pixel maps to the last frame pixel: 639 * 320 / 640 = 319 and 479 * 200 /
    // 480 = 199, both rounded down.
    push_mouse(SDL_MOUSEBUTTONDOWN, 639, 479, SDL_BUTTON_LEFT);
    push_mouse(SDL_MOUSEBUTTONDOWN, 900, -5, SDL_BUTTON_RIGHT);   // outside: clamped
    push_mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE);   // not reported
    push_mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT);
    got = drain();
    ASSERT_EQ(got.size(), 4u);
    // Each row is x, y and the buttons held after the event, left being 1 and right 2. They run 0,
    // 1, 3 and, once left is released, 2. The middle button adds no row, hence four events from
    // five pushes.
    const int want[4][3] = {{160, 100, 0}, {319, 199, 1}, {319, 0, 3}, {0, 0, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, HE_MOUSE);
        EXPECT_EQ(got[i].x, want[i][0]);
        EXPECT_EQ(got[i].y, want[i][1]);
        EXPECT_EQ(got[i].buttons, want[i][2]);
    }
}

TEST_F(sdl_host, present_shows_the_frame_through_the_six_bit_dac) {
    // 320 x 200: left half colour 1, right half colour 2.
    std::vector<uint8_t> pixels(320 * 200), palette(768, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = x < 160 ? 1 : 2;
    // Six bits widen to eight as (v << 2) | (v >> 4): 63 gives 255, 32 gives 128 + 2 = 0x82, and 1
    // gives 4.
    palette[3] = 63; palette[4] = 32; palette[5] = 1;     // colour 1 -> FF 82 04
    // 0x7F & 0x3F is 63, which widens to FF.
    palette[6] = 0;  palette[7] = 0;  palette[8] = 0x7F;  // colour 2: only the low 6 bits count -> 00 00 FF
    sdl_present({pixels.data(), 320, 200, palette.data()});

    SDL_Renderer* r = nullptr;
    // The host's window is looked up by its SDL id, which counts from 1. The search stops at the
    // first window that has a renderer.
    for (Uint32 id = 1; id < 16 && !r; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) r = SDL_GetRenderer(w);
    ASSERT_NE(r, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(r, &w, &h), 0);
    // The pixel positions below, such as column 319 for the seam, hold only for this size, so
    // another size stops the test here.
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    std::vector<Uint32> shown(size_t(w) * size_t(h));
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0)
        << SDL_GetError();
    // The picture fills the whole 4:3 window: corners and the seam at x 320.
    EXPECT_EQ(shown[0] & 0xFFFFFF, 0xFF8204u);
    // Frame column 159 covers window columns 318 and 319, and column 160 begins at 320. The mask
    // drops the alpha byte.
    EXPECT_EQ(shown[size_t(h - 1) * w + 319] & 0xFFFFFF, 0xFF8204u);
    EXPECT_EQ(shown[320] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown[size_t(h - 1) * w + w - 1] & 0xFFFFFF, 0x0000FFu);

    // Text mode: black.
    sdl_present({});
    // The pixels must be read again, since `shown` still holds the previous frame.
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0);
    EXPECT_EQ(shown[0] & 0xFFFFFF, 0u);
}

TEST_F(sdl_host, wait_ends_at_the_deadline_or_at_an_event) {
    uint64_t t0 = sdl_now_us();
    // Deadlines are absolute times on the clock of sdl_now_us, in microseconds. Nothing was
    // pushed, so this wait should last its full 30 ms.
    sdl_wait(t0 + 30000, false);
    uint64_t t1 = sdl_now_us();
    EXPECT_GE(t1, t0 + 30000);

    push_mouse(SDL_MOUSEMOTION, 1, 1);
    sdl_wait(t1 + 10'000'000, true);           // returns because an event is queued
    // Half of the ten-second deadline is a wide margin: a slow machine still passes, a wait that
    // missed the event does not.
    EXPECT_LT(sdl_now_us(), t1 + 5'000'000);
    // The wait only notices the event and leaves it queued for the next read.
    EXPECT_EQ(drain().size(), 1u);

    // Nothing is checked afterwards; the call just has to return.
    sdl_wait(t0, true);                         // a deadline already passed
}

// The whole host through its public calls: TVEIL_HOST=sdl chooses SDL, and a
// window close reaches the game as its orderly quit.
TEST(sdl_host_public, chosen_by_tveil_host_and_quits_on_close) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TVEIL_HOST", "sdl", 1);
    // A script variable inherited from the caller's environment must not influence this run.
    unsetenv("TVEIL_SCRIPT");
    host_start();
    ASSERT_EQ(host_current(), HOST_SDL);
    host_event ev;
    while (host_next_event(ev, true, false)) {}   // the window's own start-up events
    uint64_t t0 = host_now_us();
    host_wait(t0 + 20000, false);
    EXPECT_GE(host_now_us(), t0 + 20000);

    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    bool got = false;
    // Reads to the end of the queue and accepts other events beside the quit, unlike the fixture's
    // exact counts.
    while (host_next_event(ev, true, false))
        if (ev.type == HE_GAME && ev.request.kind == GR_QUIT) got = true;
    EXPECT_TRUE(got);
    host_stop();
    // SDL reports no flag for a subsystem that is shut down, so zero shows that host_stop gave
    // video back.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
