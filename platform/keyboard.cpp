// The BIOS type-ahead buffer and DOS direct character input.
#include "platform/keyboard.h"

#include "platform/core.h"
#include "platform/platform_internal.h"

namespace {

uint16_t buffer[BIOS_KEY_BUFFER];  // scan << 8 | ascii
int head = 0, count = 0;
int pending_scan = -1;             // second half of an extended key being read

uint16_t take() {
    uint16_t w = buffer[head];
    head = (head + 1) % BIOS_KEY_BUFFER;
    --count;
    return w;
}

}  // namespace

void bios_key_push(uint8_t ascii, uint8_t scan) {
    if (count >= BIOS_KEY_BUFFER) return;  // the BIOS beeps and drops the key
    // Grey keys report 0xE0 as their character; DOS programs see them as 0.
    if (ascii == 0xE0 && scan != 0) ascii = 0;
    buffer[(head + count) % BIOS_KEY_BUFFER] = uint16_t(scan << 8 | ascii);
    ++count;
}

bool bios_key_available_nopoll() { return count > 0 || pending_scan >= 0; }

bool bios_key_available() {
    plat_poll(POLL_WORK | POLL_INPUT);
    return bios_key_available_nopoll();
}

int dos_direct_input() {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    plat_poll(POLL_WORK | POLL_INPUT);
    while (count == 0) plat_poll(POLL_BLOCKING | POLL_INPUT);
    uint16_t w = take();
    int ascii = w & 0xFF;
    if (ascii == 0) pending_scan = w >> 8;
    return ascii;
}

void dos_flush_keyboard() {
    head = count = 0;
    pending_scan = -1;
}

uint8_t letter_scan_code(char letter) {
    static const uint8_t scans[26] = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (letter >= 'a' && letter <= 'z') return scans[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return scans[letter - 'A'];
    return 0;
}

void keyboard_reset() { dos_flush_keyboard(); }
