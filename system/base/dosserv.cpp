// DOS services, the 100 Hz millisecond clock, the keyboard with one key of
// push-back, and small shared utilities.
#include "system/base/dosserv.h"

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/dos.h"
#include "platform/keyboard.h"

uint32_t ms_clock = 0;
int break_count = 0;

namespace {

int clock_timer = -1;
uint32_t timeout_deadline = 0;
int pushed_key = -1;
int (*button_probe)() = nullptr;

break_vector saved_1b = nullptr, saved_23 = nullptr;
critical_vector saved_24 = nullptr;

void (*quit_steps[QUIT_STEPS])() = {};

// Both break vectors point here: a break only counts, and the program
// decides what a reported KEY_BREAK means.
void break_handler() { ++break_count; }

// Critical errors (a drive that is not ready, a disk error) never reach the
// player as a DOS prompt: the operation fails, and its caller reports the
// missing data file or CD-ROM.
int critical_error_handler(int, int) { return CRIT_FAIL; }

void restore_break_handlers() {
    dos_set_break_vector(0x1B, saved_1b);
    dos_set_break_vector(0x23, saved_23);
}

void restore_critical_handler() { dos_set_critical_vector(saved_24); }

// The clock read of a waiting loop: lets the host sleep or jump ahead.
uint32_t wait_time() {
    if (clock_timer < 0) start_timer();
    plat_poll(POLL_IDLE);
    return ms_clock;
}

}  // namespace

// ---- start-up and end ----

void install_break_handlers() {
    saved_1b = dos_get_break_vector(0x1B);
    saved_23 = dos_get_break_vector(0x23);
    dos_set_break_vector(0x1B, break_handler);
    dos_set_break_vector(0x23, break_handler);
    dos_atexit(restore_break_handlers);
}

void install_critical_handler() {
    saved_24 = dos_get_critical_vector();
    dos_set_critical_vector(critical_error_handler);
    dos_atexit(restore_critical_handler);
}

void set_quit_step(quit_step step, void (*fn)()) {
    if (step >= 0 && step < QUIT_STEPS) quit_steps[step] = fn;
}

void quit_program() {
    for (auto* step : quit_steps)
        if (step) step();
    dos_exit(0);
}

// ---- clock and timers ----

void update_timer() { ms_clock += 10; }

void start_timer() {
    int h = audio_lib_add_timer(update_timer);
    if (h < 0) {
        con_out("ERROR: Unable to register update_timer()\n");
        dos_exit(20);
    }
    clock_timer = h;
    audio_lib_timer_rate(h, 100);
    // The clock is read through a poll, which brings it up to date first, so
    // a program that sleeps until input need not wake for its ticks.
    audio_lib_timer_wakes(h, false);
    audio_lib_run_timer(h);
    dos_atexit(stop_timer);
}

void stop_timer() {
    if (clock_timer < 0) return;
    audio_lib_pause_timer(clock_timer);
    audio_lib_remove_timer(clock_timer);
    clock_timer = -1;
}

uint32_t get_time() {
    if (clock_timer < 0) start_timer();
    plat_poll(POLL_WORK);
    return ms_clock;
}

uint32_t delay(uint32_t ms) {
    uint32_t start = get_time();
    uint32_t last = start;
    long unchanged = 0;
    while (last - start < ms) {
        uint32_t t = wait_time();
        if (t == last) {
            // A clock that does not run must not hang the game.
            if (++unchanged >= 1500000) break;
        } else {
            unchanged = 0;
            last = t;
        }
    }
    return last;
}

void set_timeout(uint32_t ms) { timeout_deadline = get_time() + ms; }

int timeout_expired() { return int32_t(get_time() - timeout_deadline) > 0 ? 1 : 0; }

// ---- keyboard ----

int key_pending() {
    if (break_count > 0 || pushed_key >= 0) return 1;
    // The keyboard check is a poll point, and a break may arrive in it.
    bool key = bios_key_available();
    return key || break_count > 0 ? 1 : 0;
}

int get_key() {
    // Wait here rather than inside DOS, so that a Ctrl-Break during the wait
    // is reported at once.
    while (break_count <= 0 && pushed_key < 0 && !bios_key_available()) plat_poll(POLL_BLOCKING | POLL_INPUT);
    if (break_count > 0) {
        --break_count;
        dos_flush_keyboard();
        return KEY_BREAK;
    }
    if (pushed_key >= 0) {
        int k = pushed_key;
        pushed_key = -1;
        return k;
    }
    int c = dos_direct_input();
    if (c != 0) return c;
    return 256 + dos_direct_input();
}

void push_key(int k) {
    if (k >= 0) pushed_key = k;
}

int poll_key() { return key_pending() ? get_key() : 0; }

void flush_keys() {
    while (key_pending()) get_key();
}

int skip_confirm_key() {
    if (!key_pending()) return 0;
    int k = get_key();
    if (k != KEY_SPACE && k != KEY_ENTER) push_key(k);
    return k;
}

int input_pending() {
    if (button_probe && button_probe()) push_key(KEY_SPACE);
    return key_pending();
}

int get_key_upper() {
    int k = get_key();
    return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k;
}

void set_button_probe(int (*held)()) { button_probe = held; }

// ---- utilities ----

uint32_t parse_hex(const char* text) {
    if (!text) return 0;
    while (*text == ' ') ++text;
    uint32_t v = 0;
    for (;; ++text) {
        char c = *text;
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else break;
        v = v * 16 + uint32_t(d);
    }
    return v;
}

int has_prefix(const char* text, const char* prefix) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (; *prefix; ++prefix, ++text) {
        if (!*text || lower(*text) != lower(*prefix)) return 0;
    }
    return 1;
}

int direction_octant(int dx, int dy) {
    enum { VERTICAL, HORIZONTAL, DIAGONAL } cls;
    if (dx == 0) {
        cls = VERTICAL;
    } else {
        long ady = dy < 0 ? -long(dy) : dy;
        long adx = dx < 0 ? -long(dx) : dx;
        long ratio = ady * 100 / adx;
        cls = ratio <= 40 ? HORIZONTAL : ratio <= 240 ? DIAGONAL : VERTICAL;
    }
    switch (cls) {
    case VERTICAL: return dy >= 0 ? 0 : 4;
    case HORIZONTAL: return dx > 0 ? 2 : 6;
    case DIAGONAL:
        if (dx > 0) return dy >= 0 ? 1 : 3;
        return dy < 0 ? 5 : 7;
    }
    return 0;
}

namespace {

// Three two-digit numbers joined by `sep` ("%02d/%02d/%02d"), 8 characters and a NUL.
void two_digit_triple(char* buffer, int a, int b, int c, char sep) {
    const int v[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        unsigned n = unsigned(v[i] < 0 ? -v[i] : v[i]) % 100;
        buffer[i * 3] = char('0' + n / 10);
        buffer[i * 3 + 1] = char('0' + n % 10);
        if (i < 2) buffer[i * 3 + 2] = sep;
    }
    buffer[8] = 0;
}

}  // namespace

void date_string(char* buffer) {
    dos_date d = dos_get_date();
    two_digit_triple(buffer, d.month, d.day, d.year, '/');
}

void time_string(char* buffer) {
    dos_time t = dos_get_time();
    two_digit_triple(buffer, t.hour, t.minute, t.second, ':');
}
