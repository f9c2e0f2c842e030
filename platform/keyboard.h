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

#include "host/keycodes.h"
