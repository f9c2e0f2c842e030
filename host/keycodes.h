// The PC keyboard's scan codes as the BIOS reports them, shared by the hosts
// (which turn the real keyboard and the script's key names into them) and
// the platform's type-ahead buffer.
#pragma once

#include <cstdint>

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
