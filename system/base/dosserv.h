// DOS services, the millisecond clock, timers and the keyboard, and a few text
// and geometry utilities that the whole game shares.
#pragma once

#include <cstdint>

enum key_code {
    KEY_BREAK = 3,
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_SPACE = 32,
    KEY_F1 = 315, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
    KEY_HOME = 327, KEY_UP = 328, KEY_PGUP = 329, KEY_LEFT = 331, KEY_RIGHT = 333,
    KEY_END = 335, KEY_DOWN = 336, KEY_PGDN = 337, KEY_INS = 338, KEY_DEL = 339,
    KEY_ALT_F8 = 367, KEY_ALT_F9 = 368, KEY_ALT_F10 = 369,
};

extern uint32_t ms_clock;
extern int break_count;

// Start-up and end.
void install_break_handlers();
void install_critical_handler();
[[noreturn]] void quit_program();

// Later subsystems hook their part of the orderly end in here (icons,
// background picture, mouse, fonts, picture file, text mode), in that order.
enum quit_step { QUIT_ICONS, QUIT_BACKGROUND, QUIT_MOUSE, QUIT_FONTS, QUIT_PICTURE_FILE, QUIT_TEXT_MODE, QUIT_STEPS };
void set_quit_step(quit_step step, void (*fn)());

// Clock and timers.
void update_timer();
void start_timer();
void stop_timer();
uint32_t get_time();
uint32_t delay(uint32_t ms);
void set_timeout(uint32_t ms);
int timeout_expired();

// Keyboard.
int key_pending();
int get_key();
void push_key(int k);
int poll_key();
void flush_keys();
int skip_confirm_key();
int input_pending();
int get_key_upper();
// The mouse layer installs the test of a held button used by input_pending.
void set_button_probe(int (*held)());

// Utilities.
uint32_t parse_hex(const char* text);
int has_prefix(const char* text, const char* prefix);
int direction_octant(int dx, int dy);
void date_string(char* buffer);   // at least 9 bytes
void time_string(char* buffer);   // at least 9 bytes
