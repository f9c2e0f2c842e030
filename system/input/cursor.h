// The mouse and the software cursor.
//
// The mouse is read through the DOS mouse driver (int 33h), but the cursor is
// the program's own 16 x 16 two-colour shape drawn into video memory, which
// works in the banked 640 x 480 mode where the driver's cursor does not.  The
// driver's movement handler only records the position; a 60 Hz tick on the
// audio library's timer service moves the cursor at interrupt time.  Without
// the handler and tick ("XMOUSE") the cursor follows the mouse whenever the
// program polls it.
//
// Every drawing routine brackets its screen access with hide_cursor_push or
// hide_cursor_rect and restore_cursor; they nest through a run-length stack
// of saved states.  Main-loop cursor operations set cursor_busy for their
// duration, and the tick skips its turn while it is set.
#pragma once

#include <cstdint>

// pointer_state bits.
constexpr int POINTER_SHOWN = 0x01;
constexpr int POINTER_READY = 0x80;

// Button bits.
constexpr int BUTTON_LEFT = 1;
constexpr int BUTTON_RIGHT = 2;
constexpr int BUTTON_MIDDLE = 4;

constexpr int CURSOR_SIZE = 16;
constexpr int CURSOR_STACK_RUNS = 16;     // runs 0..15
constexpr int CURSOR_TICK_HZ = 60;
constexpr uint32_t DOUBLE_CLICK_MS = 300;

// 16 AND-mask rows, then 16 XOR-mask rows; bit 15 is the leftmost pixel.  A
// set XOR bit draws colour 15, else a clear AND bit draws colour 0, else the
// screen shows through.
struct cursor_shape {
    uint16_t and_mask[16];
    uint16_t xor_mask[16];
};
static_assert(sizeof(cursor_shape) == 64);

extern const cursor_shape builtin_arrow;   // hotspot (1, 0)

extern int pointer_state;
extern int pointer_x, pointer_y;
extern int cursor_x, cursor_y;
extern int cursor_box_x, cursor_box_y;
extern int saved_box_x, saved_box_y;
extern uint8_t cursor_save_under[256];
extern uint8_t cursor_draw_buffer[256];
extern const cursor_shape* cursor_shape_ptr;
extern int cursor_hot_x, cursor_hot_y;
extern int cursor_depth;
extern uint8_t cursor_counts[CURSOR_STACK_RUNS];
extern int guard_x1, guard_y1, guard_x2, guard_y2;   // guard_x1 -1: none
extern volatile int cursor_busy;
extern int cursor_timer;
extern int handler_installed;
extern uint32_t double_click_deadline;

// ---- driver and position ----------------------------------------------------------------

// Once: resets the driver (none: text mode, "ERROR: No mouse driver found.",
// exit 18), the whole screen as range, and with `install_handler` the
// movement handler and the 60 Hz tick.  close_mouse goes on the exit list.
void init_mouse(int install_handler);
void close_mouse();
// After a display-mode change: the driver is reset and set up again.
void reset_mouse();
void set_mouse_range(int x1, int y1, int x2, int y2);
void reset_mouse_range();
void set_mouse_pos(int x, int y);
// Buttons, and the position in pixels of the current mode; the software
// cursor follows.  0 without a mouse.
int get_mouse(int* x, int* y);
int pointer_buttons();
void wait_mouse_release();
// Whether the pointer moved since the last call, counted up to the last
// poll (it polls nothing itself); when it did, x and y (may be null) get the
// position it moved to, read with the motion.
int pointer_moved(int* x = nullptr, int* y = nullptr);
void start_double_click(int buttons);
int wait_double_click(int buttons);

// ---- cursor ------------------------------------------------------------------------------

// Null selects builtin_arrow with hotspot (1, 0).
void set_cursor_shape(const cursor_shape* shape, int hot_x, int hot_y);
int show_cursor(int flag);
int hide_cursor();
void move_cursor(int x, int y);
void hide_cursor_push();
void hide_cursor_rect(int x1, int y1, int x2, int y2);
void restore_cursor();
int cursor_in_guard(int x, int y);

// The driver's handler and the tick (interrupt time).
void cursor_tick();
