// Poll points, the exit list, interrupt vectors, the console and the game hook.
#include "platform/core.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "platform/platform_internal.h"

namespace {

// ---- exit list ----
constexpr int EXIT_LIST_SIZE = 32;
void (*exit_list[EXIT_LIST_SIZE])();
int exit_count = 0;

// ---- vectors ----
break_vector break_1b = nullptr;
break_vector break_23 = nullptr;
critical_vector critical_24 = nullptr;

volatile std::sig_atomic_t sigint_count = 0;
int pending_breaks = 0;

// ---- console capture ----
std::string* out_sink = nullptr;
std::string* err_sink = nullptr;

// ---- hooks ----
game_request_hook game_hook = nullptr;
script_gate gate = nullptr;
plat_trace_fn trace_fn = nullptr;
mouse_sink mouse = nullptr;

// A pointer report that changes the buttons again before the program's
// event reader has seen the last change waits, and everything the host has
// after it, until the reader has seen it (or the program has polled for
// input this many times without looking), so that a press and a release,
// however close, are each seen as the game's press edge needs.
constexpr int UNREAD_POINTER_POLLS = 64;
int last_reported_buttons = 0;
int unread_pointer_polls = -1;   // -1: the last change has been seen
bool have_held_report = false;
host_event held_report;

// Gives one pointer report to the mouse driver.
void report_pointer(const host_event& ev) {
    if (mouse) mouse(ev.x, ev.y, ev.buttons);
    if (ev.buttons != last_reported_buttons) unread_pointer_polls = 0;
    last_reported_buttons = ev.buttons;
}

// ---- poll state ----
constexpr uint64_t FRAME_SLEEP_US = 16667;
// A sleep until input wakes at least this often (the host resumes it).
constexpr uint64_t SLEEP_PIECE_US = 1000000;
bool in_poll = false;
int empty_streak = 0;        // consecutive polls that found nothing (SDL)
uint64_t last_poll_end = 0;  // host time at which the previous poll returned

struct device_call { void (*fn)(void*); void* arg; };
std::vector<device_call> device_calls;

volatile std::sig_atomic_t sigterm_seen = 0;

void on_sigint(int) { sigint_count = sigint_count + 1; }
// Being asked to end (a desktop logout, `kill`) ends the game as closing its
// window does: through the game's orderly quit.
void on_sigterm(int) { sigterm_seen = 1; }

struct poll_guard {
    poll_guard() { in_poll = true; }
    ~poll_guard() { in_poll = false; }
};

// Runs the break handler once per break that arrived since the last poll.
int deliver_breaks() {
    int n = pending_breaks;
    if (sigint_count) {
        n += sigint_count;
        sigint_count = 0;
    }
    pending_breaks = 0;
    for (int i = 0; i < n; ++i) {
        if (break_1b) break_1b();
        else if (break_23) break_23();
    }
    return n;
}

// Takes what the host has to report.  Game lines and the end of the run are
// returned to the caller, which acts on them outside the interrupt context.
int pump_host(bool input_poll, bool blocking, std::vector<host_event>& actions) {
    int n = 0;
    host_event ev;
    if (input_poll && unread_pointer_polls >= 0 && ++unread_pointer_polls > UNREAD_POINTER_POLLS)
        unread_pointer_polls = -1;
    if (have_held_report) {
        if (unread_pointer_polls >= 0) return 0;
        have_held_report = false;
        report_pointer(held_report);
        return 1;
    }
    host_hold_lines(gate && !gate());
    for (int guard = 0; guard < 256; ++guard) {
        // Script lines are taken only by polls that read input, and only
        // while nothing typed is still waiting.
        bool input_idle = input_poll && !bios_key_available_nopoll();
        if (!host_next_event(ev, input_idle, blocking && input_idle)) break;
        ++n;
        switch (ev.type) {
        case HE_KEY: bios_key_push(ev.ascii, ev.scan); break;
        case HE_BREAK: ++pending_breaks; break;
        case HE_MOUSE:
            // One pointer report a poll.
            if (ev.buttons != last_reported_buttons && unread_pointer_polls >= 0) {
                held_report = ev;
                have_held_report = true;
                return n - 1;
            }
            report_pointer(ev);
            return n;
        case HE_GAME:
        case HE_END: actions.push_back(ev); return n;
        case HE_NONE: break;
        }
    }
    return n;
}

void write_stream(std::string* sink, FILE* f, const char* text) {
    if (!text) return;
    if (sink) *sink += text;
    else {
        std::fputs(text, f);
        std::fflush(f);
    }
}

void run_actions(std::vector<host_event>& actions) {
    for (host_event& a : actions) {
        if (a.type == HE_END) {
            con_err(a.text);
            con_err("\n");
            dos_exit(a.code);
        }
        if (a.type == HE_GAME) {
            const game_request& r = a.request;
            if (!game_hook) {
                if (r.kind == GR_QUIT) dos_exit(0);   // no game yet: end in order
                continue;
            }
            if (const char* why = game_hook(r)) {
                std::string where = r.line ? "script line " + std::to_string(r.line) + " (" + r.text + ")" : "script";
                con_err(where + ": " + why + "\n");
                dos_exit(3);
            }
        }
    }
}

void poll_impl(int flags, uint64_t extra_deadline) {
    const int kind = flags & 3;
    const bool input = (flags & POLL_INPUT) != 0;
    if (in_poll) return;
    std::vector<host_event> actions;
    {
        poll_guard guard;
        uint64_t now = host_now_us();
        // Time the program spent working since the last poll ends a streak.
        if (now - last_poll_end > 200) empty_streak = 0;

        // A caller that waits for input and has none: a script's `sync` goes on.
        if (input && kind != POLL_WORK && !bios_key_available_nopoll() && !have_held_report) host_input_idle();
        int happened = deliver_breaks();
        if (sigterm_seen) {
            sigterm_seen = 0;
            host_event quit;
            quit.type = HE_GAME;
            quit.request.kind = GR_QUIT;
            actions.push_back(quit);
        }
        happened += pump_host(input, kind == POLL_BLOCKING, actions);
        happened += deliver_breaks();
        while (!device_calls.empty()) {
            std::vector<device_call> calls;
            calls.swap(device_calls);
            for (auto& c : calls) c.fn(c.arg);
            happened += int(calls.size());
        }
        uint64_t next_due = UINT64_MAX, next_wake = UINT64_MAX;
        happened += audio_lib_run_due_timers(now, &next_due, &next_wake);
        const bool sleep = (flags & POLL_SLEEP) && host_current() == HOST_SDL;

        if (sleep && !happened && actions.empty()) {
            // Only input or a waking timer ends the sleep; the ticks that
            // fell due meanwhile (the clock's, the cursor's) run at once.
            uint64_t deadline = next_wake < extra_deadline ? next_wake : extra_deadline;
            if (deadline > now + SLEEP_PIECE_US) deadline = now + SLEEP_PIECE_US;
            host_wait(deadline, false);
            audio_lib_run_due_timers(host_now_us(), &next_due);
            pump_host(input, false, actions);
        } else if (!happened && actions.empty()) {
            ++empty_streak;
            uint64_t deadline = next_due < extra_deadline ? next_due : extra_deadline;
            // An idle main loop need not wake for every tick: the clock and
            // the cycling tick catch up, and input wakes the host at once.
            if ((flags & POLL_FRAME) && host_current() == HOST_SDL && deadline != UINT64_MAX &&
                deadline < now + FRAME_SLEEP_US)
                deadline = now + FRAME_SLEEP_US;
            bool wait = host_current() == HOST_HEADLESS || kind != POLL_WORK || empty_streak > 64;
            if (wait && deadline != UINT64_MAX) {
                host_wait(deadline, kind == POLL_BLOCKING);
                audio_lib_run_due_timers(host_now_us(), &next_due);
                pump_host(input, kind == POLL_BLOCKING, actions);
            } else if (wait && (kind == POLL_BLOCKING || host_current() == HOST_SDL)) {
                // No timer runs: wait for input, in short steps so that a
                // window that must be presented is not kept waiting.
                host_wait(host_current() == HOST_SDL ? now + 10000 : UINT64_MAX, kind == POLL_BLOCKING);
                pump_host(input, kind == POLL_BLOCKING, actions);
            }
        } else {
            empty_streak = 0;
        }
        host_present_if_due();
        last_poll_end = host_now_us();
    }
    run_actions(actions);
}

}  // namespace

// ---- poll points ----

void plat_poll(int kind) { poll_impl(kind, UINT64_MAX); }
void plat_poll_until(uint64_t deadline_us) { poll_impl(POLL_IDLE, deadline_us); }
bool plat_in_interrupt() { return in_poll; }
uint64_t plat_now_us() { return host_now_us(); }

void plat_queue_device_callback(void (*fn)(void*), void* arg) { device_calls.push_back({fn, arg}); }

// ---- start and end ----

void plat_start() {
    // What a run before this one set up and did not give back (a test that
    // did not end the program) is released first.
    plat_run_exit_list();
    std::string why;
    bool ok = host_start(&why);
    plat_reset();
    // The card and the mouse driver are there from power-on.
    video_platform_start();
    mouse_platform_start();
    struct sigaction sa = {};
    sa.sa_handler = on_sigint;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = on_sigterm;
    sigaction(SIGTERM, &sa, nullptr);
    if (!ok) {
        con_err("tveil: " + why + "\n");
        dos_exit(3);
    }
}

void plat_reset() {
    exit_count = 0;
    break_1b = break_23 = nullptr;
    critical_24 = nullptr;
    sigint_count = 0;
    pending_breaks = 0;
    game_hook = nullptr;
    gate = nullptr;
    trace_fn = nullptr;
    mouse = nullptr;
    last_reported_buttons = 0;
    unread_pointer_polls = -1;
    have_held_report = false;
    device_calls.clear();
    empty_streak = 0;
    dpmi_reset();
    keyboard_reset();
    audio_lib_timer_reset();
}

int dos_atexit(void (*fn)()) {
    if (!fn || exit_count >= EXIT_LIST_SIZE) return -1;
    exit_list[exit_count++] = fn;
    return 0;
}

int dos_atexit_count() { return exit_count; }

void dos_atexit_truncate(int count) {
    if (count >= 0 && count < exit_count) exit_count = count;
}

void plat_run_exit_list() {
    // Each handler is taken off the list before it runs, so a handler that
    // exits again does not run twice and the rest still run.
    while (exit_count > 0) {
        void (*fn)() = exit_list[--exit_count];
        fn();
    }
}

void dos_exit(int code) {
    plat_run_exit_list();
    std::fflush(stdout);
    throw program_exit{code};
}

// ---- vectors ----

break_vector dos_get_break_vector(int vector) { return vector == 0x1B ? break_1b : vector == 0x23 ? break_23 : nullptr; }
void dos_set_break_vector(int vector, break_vector fn) {
    if (vector == 0x1B) break_1b = fn;
    else if (vector == 0x23) break_23 = fn;
}
critical_vector dos_get_critical_vector() { return critical_24; }
void dos_set_critical_vector(critical_vector fn) { critical_24 = fn; }
int dos_critical_error(int drive, int error) { return critical_24 ? critical_24(drive, error) : CRIT_FAIL; }
void plat_raise_break() { ++pending_breaks; }

// ---- console ----

void con_out(const char* text) { write_stream(out_sink, stdout, text); }
void con_err(const char* text) { write_stream(err_sink, stderr, text); }
void con_out(const std::string& text) { con_out(text.c_str()); }
void con_err(const std::string& text) { con_err(text.c_str()); }
void plat_capture_console(std::string* out, std::string* err) {
    out_sink = out;
    err_sink = err;
}

void plat_report_missing(const char* what) {
    static std::vector<std::string> reported;
    if (!what || host_current() != HOST_HEADLESS) return;
    for (const std::string& r : reported)
        if (r == what) return;
    reported.emplace_back(what);
    con_err(std::string("tveil: missing from the data set: ") + what + "\n");
}

// ---- hooks ----

void plat_set_trace(plat_trace_fn fn) { trace_fn = fn; }

void plat_trace(plat_trace_kind kind, const void* data, int value) {
    if (trace_fn) trace_fn(kind, data, value);
}

void plat_set_game_hook(game_request_hook hook) { game_hook = hook; }
void plat_set_script_gate(script_gate g) { gate = g; }
game_request_hook plat_game_hook() { return game_hook; }
void plat_note_main_idle() { host_main_idle(); }
void plat_note_buttons_seen() { unread_pointer_polls = -1; }
void plat_transcript(const char* text, int length) { host_transcript(text, length); }
void plat_set_mouse_sink(mouse_sink sink) { mouse = sink; }
