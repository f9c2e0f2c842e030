// Shared between the platform's own units only.
#pragma once

#include <cstdint>

void dpmi_reset();
void keyboard_reset();
void audio_lib_timer_reset();
void console_reset();

// Device callbacks queued for the next poll point (audio end-of-sample and
// trigger callbacks queued by the mixer, for example).
void plat_queue_device_callback(void (*fn)(void*), void* arg);

// The keyboard buffer's state without a poll point (used inside a poll).
bool bios_key_available_nopoll();
