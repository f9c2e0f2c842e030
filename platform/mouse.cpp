// The DOS mouse driver (int 33h) over the host's pointer reports.
//
// The host reports absolute positions in the current mode's pixels; the
// driver turns them into its own coordinates (x doubled in mode 13h, as the
// real drivers kept a 640-wide space there), clamps them to the range the
// game set, counts presses and motion, and calls the game's event handler
// from the poll point that took the report, which is the interrupt context.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/core.h"
#include "platform/dpmi.h"
#include "platform/video.h"

namespace {

bool absent = false;

int pos_x = 0, pos_y = 0;                  // driver coordinates
int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
int buttons = 0;
int presses[2] = {0, 0};
int press_x[2] = {0, 0}, press_y[2] = {0, 0};
int mickeys_x = 0, mickeys_y = 0;
int last_host_x = 0, last_host_y = 0;
bool have_host_report = false;

uint16_t handler_mask = 0;
mouse_event_handler handler = nullptr;

constexpr int HANDLER_REFS = 8;
mouse_event_handler handler_refs[HANDLER_REFS];

int x_scale() { return video_bios_mode() == BIOS_MODE_13H ? 2 : 1; }

void clamp_position() {
    pos_x = std::clamp(pos_x, min_x, max_x);
    pos_y = std::clamp(pos_y, min_y, max_y);
}

int16_t to16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

void set16(uint32_t& reg, int v) { reg = (reg & 0xFFFF0000u) | uint16_t(int16_t(v)); }

void reset_driver() {
    min_x = 0;
    max_x = 639;
    min_y = 0;
    max_y = video_bios_mode() == VBE_MODE_101H ? 479 : 199;
    pos_x = (max_x + 1) / 2;
    pos_y = (max_y + 1) / 2;
    presses[0] = presses[1] = 0;
    press_x[0] = press_x[1] = press_y[0] = press_y[1] = 0;
    mickeys_x = mickeys_y = 0;
    handler = nullptr;
    handler_mask = 0;
}

void set_range(int& lo, int& hi, int a, int b) {
    lo = std::min(a, b);
    hi = std::max(a, b);
    clamp_position();
}

}  // namespace

uint32_t mouse_handler_ref(mouse_event_handler h) {
    if (!h) return 0;
    for (int i = 0; i < HANDLER_REFS; ++i) {
        if (handler_refs[i] == h) return uint32_t(i + 1);
        if (!handler_refs[i]) {
            handler_refs[i] = h;
            return uint32_t(i + 1);
        }
    }
    return 0;
}

void mouse_driver_int(rm_regs* r) {
    if (absent) return;
    uint16_t function = uint16_t(r->eax);
    int16_t cx = int16_t(r->ecx), dx = int16_t(r->edx);
    switch (function) {
    case MOUSE_RESET:
        reset_driver();
        set16(r->eax, MOUSE_PRESENT);
        set16(r->ebx, 2);
        break;
    case MOUSE_GET_POSITION:
        set16(r->ebx, buttons);
        set16(r->ecx, pos_x);
        set16(r->edx, pos_y);
        break;
    case MOUSE_SET_POSITION:
        pos_x = cx;
        pos_y = dx;
        clamp_position();
        break;
    case MOUSE_PRESS_COUNT: {
        int b = uint16_t(r->ebx);
        set16(r->eax, buttons);
        if (b > 1) {
            set16(r->ebx, 0);
            break;
        }
        set16(r->ebx, presses[b]);
        set16(r->ecx, press_x[b]);
        set16(r->edx, press_y[b]);
        presses[b] = 0;
        break;
    }
    case MOUSE_X_RANGE: set_range(min_x, max_x, cx, dx); break;
    case MOUSE_Y_RANGE: set_range(min_y, max_y, cx, dx); break;
    case MOUSE_MOTION:
        set16(r->ecx, to16(mickeys_x));
        set16(r->edx, to16(mickeys_y));
        mickeys_x = mickeys_y = 0;
        break;
    case MOUSE_SET_HANDLER: {
        uint32_t ref = r->edx;
        handler_mask = uint16_t(r->ecx);
        handler = ref >= 1 && ref <= HANDLER_REFS ? handler_refs[ref - 1] : nullptr;
        if (!handler) handler_mask = 0;
        break;
    }
    default: break;
    }
}

void mouse_host_report(int x, int y, int host_buttons) {
    if (absent) return;
    int scale = x_scale();
    // Before the host's first report the pointer stands where the driver
    // put it, so the first report counts its travel from there: a pointer
    // that arrives somewhere else has moved.
    if (!have_host_report) {
        last_host_x = pos_x / scale;
        last_host_y = pos_y;
        have_host_report = true;
    }
    mickeys_x += (x - last_host_x) * scale;
    mickeys_y += (y - last_host_y) * 2;
    last_host_x = x;
    last_host_y = y;

    int old_x = pos_x, old_y = pos_y;
    pos_x = x * scale;
    pos_y = y;
    clamp_position();
    uint16_t events = 0;
    if (pos_x != old_x || pos_y != old_y) events |= MOUSE_EV_MOVE;
    host_buttons &= 3;
    for (int b = 0; b < 2; ++b) {
        int bit = 1 << b;
        bool was = buttons & bit, now = host_buttons & bit;
        if (now && !was) {
            ++presses[b];
            press_x[b] = pos_x;
            press_y[b] = pos_y;
            events |= b == 0 ? MOUSE_EV_LEFT_DOWN : MOUSE_EV_RIGHT_DOWN;
        } else if (!now && was) {
            events |= b == 0 ? MOUSE_EV_LEFT_UP : MOUSE_EV_RIGHT_UP;
        }
    }
    buttons = host_buttons;
    if (handler && (events & handler_mask)) {
        rm_regs regs = {};
        regs.eax = events & handler_mask;
        regs.ebx = uint32_t(buttons);
        regs.ecx = uint16_t(pos_x);
        regs.edx = uint16_t(pos_y);
        regs.esi = uint16_t(to16(mickeys_x));
        regs.edi = uint16_t(to16(mickeys_y));
        handler(regs);
    }
}

void mouse_platform_start() {
    absent = false;
    buttons = 0;
    have_host_report = false;
    last_host_x = last_host_y = 0;
    for (auto& h : handler_refs) h = nullptr;
    reset_driver();
    dpmi_register_real_int(MOUSE_INT, mouse_driver_int);
    plat_set_mouse_sink(mouse_host_report);
}

void mouse_test_no_driver(bool no_driver) { absent = no_driver; }
