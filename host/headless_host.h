// The headless host: virtual time and scripted input.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

// Starts the virtual clock and reads the script named by TVEIL_SCRIPT; the
// reason when it cannot be read, else "".
std::string headless_start();
uint64_t headless_now_us();
bool headless_next_event(host_event& ev, bool input_idle, bool blocking);
void headless_wait(uint64_t deadline_us, bool blocking);
void headless_input_idle();
void headless_main_idle();
void headless_hold_lines(bool hold);

// Parses one `key` argument ("v", "?", "Esc", "Alt+F8", "Ctrl+Break") into
// an event (HE_KEY or HE_BREAK).  False for a name it does not know.
bool parse_key_name(const std::string& name, host_event& ev);

// Writes the frame (through its 6-bit palette) as an RGB PNG.
bool write_frame_png(const std::string& path, const host_frame& frame);
