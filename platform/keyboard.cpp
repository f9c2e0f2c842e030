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


void keyboard_reset() { dos_flush_keyboard(); }
