// The DOS mouse driver (int 33h): the functions the game calls, fed by the
// host's pointer reports (plat_set_mouse_sink in platform/core.h).
//
// The driver keeps its own "virtual" coordinates.  In the 320 x 200 mode (BIOS
// mode 13h) its x runs over 0..639, twice the screen's pixels, as the real
// drivers did: the host's x (in screen pixels) is doubled on the way in, and
// the game halves what function 3 gives and doubles what it passes to
// functions 4 and 7.  In the other modes the driver's coordinates are the
// screen's pixels.
//
// Registers (rm_regs of platform/dpmi.h), function number in AX:
//   0    reset: AX = FFFFh (driver present), BX = 2 buttons.  Range = the whole
//        screen of the current mode, position its centre, counters cleared,
//        the event handler removed.  Without a driver AX stays 0.
//   3    position and buttons: BX = buttons (bit 0 left, bit 1 right), CX = x, DX = y.
//   4    set position: CX = x, DX = y (clamped to the range).
//   5    press count: BX = button index (0 left, 1 right) -> AX = buttons,
//        BX = presses since the last call (then cleared), CX, DX = position
//        at the last press.
//   7    x range: CX = min, DX = max (swapped when reversed); the position is clamped.
//   8    y range: the same for y.
//   0Bh  motion counters: CX, DX = mickeys moved since the last call
//        (signed 16-bit, 8 mickeys per 8 pixels across and 16 per 8 down), cleared.
//   0Ch  event handler: CX = event mask, EDX = mouse_handler_ref(handler)
//        (a host function cannot travel in ES:DX; the reference stands for
//        its far address).  Mask 0 or EDX 0 removes the handler.
//
// The handler runs at interrupt time (inside the poll point that took the
// host's report) with AX = the events that happened, BX = buttons, CX = x,
// DX = y, SI / DI = the motion counters.
#pragma once

#include <cstdint>

struct rm_regs;

constexpr int MOUSE_INT = 0x33;

enum mouse_function : uint16_t {
    MOUSE_RESET = 0x00,
    MOUSE_GET_POSITION = 0x03,
    MOUSE_SET_POSITION = 0x04,
    MOUSE_PRESS_COUNT = 0x05,
    MOUSE_X_RANGE = 0x07,
    MOUSE_Y_RANGE = 0x08,
    MOUSE_MOTION = 0x0B,
    MOUSE_SET_HANDLER = 0x0C,
};
constexpr uint16_t MOUSE_PRESENT = 0xFFFF;

// Event mask bits of function 0Ch (and AX of a handler call).
enum mouse_event_bits : uint16_t {
    MOUSE_EV_MOVE = 0x01,
    MOUSE_EV_LEFT_DOWN = 0x02,
    MOUSE_EV_LEFT_UP = 0x04,
    MOUSE_EV_RIGHT_DOWN = 0x08,
    MOUSE_EV_RIGHT_UP = 0x10,
};

using mouse_event_handler = void (*)(const rm_regs& regs);
// The value to pass in EDX to function 0Ch for this handler (never 0).
uint32_t mouse_handler_ref(mouse_event_handler handler);

// Serves one int 33h call (registered with dpmi_register_real_int).
void mouse_driver_int(rm_regs* regs);

// Registers the int 33h service and the host's pointer sink; the driver
// starts as after a reset.  Call after plat_start (which resets the sink).
void mouse_platform_start();

// The host's report: position in pixels of the current display mode,
// buttons bit 0 left, bit 1 right (what plat_set_mouse_sink delivers).
void mouse_host_report(int x, int y, int buttons);

// Test switch: while set, the driver is absent (int 33h is not answered, so a
// reset leaves AX = 0).
void mouse_test_no_driver(bool absent);
