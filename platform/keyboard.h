// The keyboard as DOS and the BIOS gave it: a type-ahead buffer of 15 key
// words (scan code and character code) filled by the host, read through DOS
// direct character input (int 21h AH=07h) and flushed by AX=0C00h.
#pragma once

#include <cstdint>

constexpr int BIOS_KEY_BUFFER = 15;

// Host side: one key stroke.  For ordinary keys `ascii` is the character code;
// for extended keys (function keys, cursor keys, Alt+letter) `ascii` is 0 and
// `scan` the scan code.  A full buffer drops the key, as the BIOS did.
void bios_key_push(uint8_t ascii, uint8_t scan);

// True when a key word waits in the buffer (int 16h AH=01h).  A poll point.
bool bios_key_available();

// int 21h AH=07h: the next character without echo, waiting for one if none is
// waiting.  An extended key yields 0, and the next call yields its scan code.
// While it waits, the poll points keep running the timers.
int dos_direct_input();

// int 21h AX=0C00h: empties the type-ahead buffer (and a half-read extended key).
void dos_flush_keyboard();

// Scan codes the game uses.
enum scan_code : uint8_t {
    SCAN_ESC = 0x01, SCAN_BACKSPACE = 0x0E, SCAN_TAB = 0x0F, SCAN_ENTER = 0x1C, SCAN_SPACE = 0x39,
    SCAN_F1 = 0x3B, SCAN_F10 = 0x44,
    SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PGUP = 0x49, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PGDN = 0x51, SCAN_INS = 0x52, SCAN_DEL = 0x53,
    SCAN_ALT_F1 = 0x68, SCAN_ALT_F8 = 0x6F, SCAN_ALT_F9 = 0x70, SCAN_ALT_F10 = 0x71,
};

// The scan code of a letter key (a..z, either case), 0 for other characters;
// Alt+letter is delivered as ascii 0 with this scan code.
uint8_t letter_scan_code(char letter);
