// The mouse and the software cursor.  See system/cursor.h.
//
// The cursor lives on the screen page whatever the drawing target: every
// cursor write switches drawing to the screen and puts the target and the
// VESA bank back afterwards, from the main loop as from the tick, so a
// routine drawing off-screen or holding a banked address is never disturbed.
// The save-under belongs to the display mode it was taken in; after a mode
// change it is dropped rather than written over the new screen.
#include "system/input/cursor.h"

#include <algorithm>
#include <cstring>

#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/dpmi.h"
#include "platform/mouse.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"

// AND rows then XOR rows; hotspot (1, 0).
const cursor_shape builtin_arrow = {
    {0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F, 0x8007, 0x807F, 0x887F,
     0xBC3F, 0xFC3F, 0xFE3F},
    {0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00, 0x3F80, 0x3FC0, 0x3FE0, 0x3F00, 0x2300, 0x0300,
     0x0180, 0x0180, 0x0000},
};

int pointer_state = 0;
int pointer_x = 0, pointer_y = 0;
int cursor_x = 0, cursor_y = 0;
int cursor_box_x = 0, cursor_box_y = 0;
int saved_box_x = 0, saved_box_y = 0;
uint8_t cursor_save_under[256];
uint8_t cursor_draw_buffer[256];
const cursor_shape* cursor_shape_ptr = &builtin_arrow;
int cursor_hot_x = 1, cursor_hot_y = 0;
int cursor_depth = 0;
uint8_t cursor_counts[CURSOR_STACK_RUNS] = {1};
int guard_x1 = -1, guard_y1 = 0, guard_x2 = 0, guard_y2 = 0;
volatile int cursor_busy = 0;
int cursor_timer = -1;
int handler_installed = 0;
uint32_t double_click_deadline = 0;

namespace {

// The display mode the save-under was taken in (MODE_TEXT: none held).
int save_under_mode = MODE_TEXT;

// The guards of the enclosing hide_cursor_rect calls.  A nested bracket
// (an image drawn inside a drawing that set a guard) must not lift the outer
// guard while the outer drawing goes on: each hiding call keeps the guard it
// found, restore_cursor puts it back, and the tick stays out of all of them.
struct guard_rect {
    int x1, y1, x2, y2;   // x1 -1: none
};
constexpr int GUARD_SAVES = 32;
guard_rect saved_guards[GUARD_SAVES];
int guard_saves = 0;   // hiding calls not yet restored (may exceed GUARD_SAVES)

void save_guard() {
    if (guard_saves < GUARD_SAVES) saved_guards[guard_saves] = {guard_x1, guard_y1, guard_x2, guard_y2};
    ++guard_saves;
}

void put_back_guard() {
    guard_x1 = -1;
    if (guard_saves <= 0) return;
    --guard_saves;
    if (guard_saves < GUARD_SAVES) {
        const guard_rect& g = saved_guards[guard_saves];
        guard_x1 = g.x1, guard_y1 = g.y1, guard_x2 = g.x2, guard_y2 = g.y2;
    }
}

bool in_rect_guard(int bx, int by, int x1, int y1, int x2, int y2) {
    if (x1 == -1) return false;
    if (x2 >= max_x - CURSOR_SIZE) x2 = max_x;
    if (y2 >= max_y - CURSOR_SIZE) y2 = max_y;
    return x1 - CURSOR_SIZE <= bx && bx <= x2 && y1 - CURSOR_SIZE <= by && by <= y2;
}

// Marks the cursor busy for the life of a main-loop operation; nests.
struct busy_scope {
    int was;
    busy_scope() : was(cursor_busy) { cursor_busy = 1; }
    ~busy_scope() { cursor_busy = was; }
};

// Drawing goes to the screen for the life of a cursor write; the target and
// the bank are put back afterwards.
struct screen_scope {
    int offscreen, bank;
    screen_scope() : offscreen(set_draw_offscreen(0)), bank(current_bank()) {}
    ~screen_scope() {
        set_draw_offscreen(offscreen);
        select_bank(bank);
    }
};

bool low_res() { return screen_mode == MODE_320X200; }

rm_regs mouse_call(uint16_t function, int bx = 0, int cx = 0, int dx = 0, uint32_t edx = 0) {
    rm_regs r = {};
    r.eax = function;
    r.ebx = uint16_t(bx);
    r.ecx = uint16_t(cx);
    r.edx = edx ? edx : uint16_t(dx);
    real_mode_int(MOUSE_INT, &r);
    return r;
}

// The driver's movement handler (interrupt time): it only records the position.
void pointer_event_handler(const rm_regs& r) {
    int x = int16_t(r.ecx), y = int16_t(r.edx);
    pointer_x = low_res() ? x / 2 : x;
    pointer_y = y;
}

void install_handler() {
    mouse_call(MOUSE_SET_HANDLER, 0, MOUSE_EV_MOVE, 0, mouse_handler_ref(pointer_event_handler));
}

void start_tick() {
    if (cursor_timer >= 0) return;
    int h = audio_lib_add_timer(cursor_tick);
    if (h < 0) return;   // no timer left: the cursor moves when the program polls
    cursor_timer = h;
    audio_lib_timer_rate(h, CURSOR_TICK_HZ);
    // The tick only follows the pointer, and a pointer move wakes a program
    // that sleeps until input.
    audio_lib_timer_wakes(h, false);
    audio_lib_run_timer(h);
}

void stop_tick() {
    if (cursor_timer < 0) return;
    audio_lib_pause_timer(cursor_timer);
    audio_lib_remove_timer(cursor_timer);
    cursor_timer = -1;
}

bool can_draw() { return screen_mode != MODE_TEXT && max_x >= CURSOR_SIZE - 1 && max_y >= CURSOR_SIZE - 1; }

void box_for(int x, int y, int* bx, int* by) {
    *bx = std::clamp(x - cursor_hot_x, 0, std::max(max_x - (CURSOR_SIZE - 1), 0));
    *by = std::clamp(y - cursor_hot_y, 0, std::max(max_y - (CURSOR_SIZE - 1), 0));
}

void read_box(int bx, int by, uint8_t* buffer) {
    for (int row = 0; row < CURSOR_SIZE; ++row) read_span(bx, by + row, buffer + row * CURSOR_SIZE, CURSOR_SIZE);
}

void write_box(int bx, int by, const uint8_t* buffer) {
    for (int row = 0; row < CURSOR_SIZE; ++row) write_span(bx, by + row, buffer + row * CURSOR_SIZE, CURSOR_SIZE);
}

// Composes the shape over the buffer of the box; when the box was clamped at
// a screen edge the shape is shifted inside it and what falls outside is
// left out.
void draw_cursor_mask() {
    const cursor_shape* s = cursor_shape_ptr ? cursor_shape_ptr : &builtin_arrow;
    int dx = (cursor_x - cursor_hot_x) - cursor_box_x;
    int dy = (cursor_y - cursor_hot_y) - cursor_box_y;
    for (int row = 0; row < CURSOR_SIZE; ++row) {
        int by = dy + row;
        if (by < 0 || by >= CURSOR_SIZE) continue;
        for (int col = 0; col < CURSOR_SIZE; ++col) {
            int bx = dx + col;
            if (bx < 0 || bx >= CURSOR_SIZE) continue;
            uint16_t bit = uint16_t(0x8000 >> col);
            uint8_t& p = cursor_draw_buffer[by * CURSOR_SIZE + bx];
            if (s->xor_mask[row] & bit) p = 15;
            else if (!(s->and_mask[row] & bit)) p = 0;
        }
    }
}

// Takes the screen under the current box and draws the cursor there.  The
// caller has directed drawing to the screen (screen_scope).
void draw_at_current() {
    box_for(cursor_x, cursor_y, &cursor_box_x, &cursor_box_y);
    if (!can_draw()) {
        save_under_mode = MODE_TEXT;
        return;
    }
    saved_box_x = cursor_box_x;
    saved_box_y = cursor_box_y;
    read_box(saved_box_x, saved_box_y, cursor_save_under);
    save_under_mode = screen_mode;
    std::memcpy(cursor_draw_buffer, cursor_save_under, sizeof cursor_draw_buffer);
    draw_cursor_mask();
    write_box(saved_box_x, saved_box_y, cursor_draw_buffer);
}

// Puts the screen under the cursor back (when it belongs to this mode); the
// caller has directed drawing to the screen.
void erase() {
    if (save_under_mode == screen_mode && can_draw()) write_box(saved_box_x, saved_box_y, cursor_save_under);
    save_under_mode = MODE_TEXT;
}

void push_state(int state) {
    state = state ? 1 : 0;
    if (state == (cursor_depth & 1)) {
        if (cursor_counts[cursor_depth] < 255) ++cursor_counts[cursor_depth];
    } else if (cursor_depth < CURSOR_STACK_RUNS - 1) {
        ++cursor_depth;
        cursor_counts[cursor_depth] = 1;
    }
    // At depth 15 a state of the other parity is not recorded.
}

int button_held() { return pointer_buttons() != 0 ? 1 : 0; }

int button_index(int buttons) {
    if (buttons & BUTTON_LEFT) return 0;
    if (buttons & BUTTON_RIGHT) return 1;
    if (buttons & BUTTON_MIDDLE) return 2;
    return 0;
}

}  // namespace

// ---- driver and position ------------------------------------------------------------

void init_mouse(int install_handler_wanted) {
    if (pointer_state & POINTER_READY) return;
    rm_regs r = mouse_call(MOUSE_RESET);
    if (uint16_t(r.eax) != MOUSE_PRESENT) {
        text_mode();
        con_out("ERROR: No mouse driver found.\n");
        dos_exit(18);
    }
    pointer_state = POINTER_READY;
    save_under_mode = MODE_TEXT;
    reset_mouse_range();
    if (install_handler_wanted) {
        install_handler();
        start_tick();
        handler_installed = 1;
    }
    set_cursor_fence(cursor_fence{hide_cursor_rect, hide_cursor_push, restore_cursor});
    set_button_probe(button_held);
    dos_atexit(close_mouse);
    set_quit_step(QUIT_MOUSE, close_mouse);
}

void close_mouse() {
    if (!pointer_state) return;
    hide_cursor();
    mouse_call(MOUSE_RESET);
    stop_tick();
    handler_installed = 0;
    pointer_state = 0;
    set_button_probe(nullptr);
}

void reset_mouse() {
    if (!pointer_state) return;
    busy_scope busy;
    hide_cursor();
    mouse_call(MOUSE_RESET);
    reset_mouse_range();
    if (handler_installed) {
        install_handler();
        start_tick();
    }
}

void set_mouse_range(int x1, int y1, int x2, int y2) {
    if (!pointer_state) return;
    busy_scope busy;
    if (low_res()) {
        x1 *= 2;
        x2 = 2 * x2 + 1;
    }
    mouse_call(MOUSE_X_RANGE, 0, x1, x2);
    mouse_call(MOUSE_Y_RANGE, 0, y1, y2);
    guard_x1 = -1;
    set_mouse_pos((max_x + 1) / 2, (max_y + 1) / 2);
}

void reset_mouse_range() { set_mouse_range(0, 0, max_x, max_y); }

void set_mouse_pos(int x, int y) {
    if (!pointer_state) return;
    busy_scope busy;
    x = std::clamp(x, 0, std::max(max_x, 0));
    y = std::clamp(y, 0, std::max(max_y, 0));
    mouse_call(MOUSE_SET_POSITION, 0, low_res() ? 2 * x : x, y);
    pointer_x = x;
    pointer_y = y;
    move_cursor(x, y);
}

namespace {

// The driver's position and buttons as they stand, without a poll; the
// software cursor follows.
int read_position(int* x, int* y) {
    busy_scope busy;
    rm_regs r = mouse_call(MOUSE_GET_POSITION);
    int px = int16_t(r.ecx), py = int16_t(r.edx);
    if (low_res()) px /= 2;
    pointer_x = px;
    pointer_y = py;
    move_cursor(px, py);
    if (x) *x = px;
    if (y) *y = py;
    return int(uint16_t(r.ebx)) & (BUTTON_LEFT | BUTTON_RIGHT | BUTTON_MIDDLE);
}

}  // namespace

int get_mouse(int* x, int* y) {
    if (!pointer_state) {
        if (x) *x = 0;
        if (y) *y = 0;
        return 0;
    }
    plat_poll(POLL_WORK | POLL_INPUT);
    return read_position(x, y);
}

int pointer_buttons() {
    int x, y;
    return get_mouse(&x, &y);
}

void wait_mouse_release() {
    while (pointer_buttons()) plat_poll(POLL_IDLE | POLL_INPUT);
}

int pointer_moved(int* x, int* y) {
    if (!pointer_state) return 0;
    // No poll between the motion and the position: a poll may take the
    // host's next pointer report, and a motion read after it would go out
    // with the position from before.
    rm_regs r = mouse_call(MOUSE_MOTION);
    if (!uint16_t(r.ecx) && !uint16_t(r.edx)) return 0;
    read_position(x, y);
    return 1;
}

void start_double_click(int buttons) {
    if (!pointer_state) return;
    mouse_call(MOUSE_PRESS_COUNT, button_index(buttons));
    double_click_deadline = get_time() + DOUBLE_CLICK_MS;
}

int wait_double_click(int buttons) {
    if (!pointer_state) return 0;
    int index = button_index(buttons);
    for (;;) {
        plat_poll(POLL_WORK | POLL_INPUT);
        rm_regs r = mouse_call(MOUSE_PRESS_COUNT, index);
        int count = uint16_t(r.ebx);
        if (count) return count;
        if (int32_t(get_time() - double_click_deadline) >= 0) return 0;
        plat_poll(POLL_IDLE | POLL_INPUT);
    }
}

// ---- cursor -----------------------------------------------------------------------------

void set_cursor_shape(const cursor_shape* shape, int hot_x, int hot_y) {
    if (!pointer_state) return;
    busy_scope busy;
    int was = hide_cursor();
    if (shape) {
        cursor_shape_ptr = shape;
        cursor_hot_x = hot_x;
        cursor_hot_y = hot_y;
    } else {
        cursor_shape_ptr = &builtin_arrow;
        cursor_hot_x = 1;
        cursor_hot_y = 0;
    }
    if (was) show_cursor(1);
}

int show_cursor(int flag) {
    if (!pointer_state) return 0;
    int was = (pointer_state & POINTER_SHOWN) ? 1 : 0;
    if (flag && !was) {
        busy_scope busy;
        screen_scope screen;
        pointer_state |= POINTER_SHOWN;
        draw_at_current();
    }
    return was;
}

int hide_cursor() {
    if (!pointer_state || !(pointer_state & POINTER_SHOWN)) return 0;
    busy_scope busy;
    {
        screen_scope screen;
        erase();
    }
    pointer_state &= ~POINTER_SHOWN;
    return 1;
}

void move_cursor(int x, int y) {
    if (!pointer_state) return;
    busy_scope busy;
    if (!(pointer_state & POINTER_SHOWN)) {
        cursor_x = x;
        cursor_y = y;
        return;
    }
    if (x == cursor_x && y == cursor_y) return;
    // As for the tick: a visible cursor does not move into or out of an
    // area that is being drawn.
    if (cursor_in_guard(x, y) || cursor_in_guard(cursor_x, cursor_y)) return;
    screen_scope screen;
    erase();
    cursor_x = x;
    cursor_y = y;
    draw_at_current();
}

void hide_cursor_push() {
    if (!pointer_state) return;
    busy_scope busy;
    save_guard();
    push_state(hide_cursor());
}

void hide_cursor_rect(int x1, int y1, int x2, int y2) {
    if (!pointer_state) return;
    busy_scope busy;
    save_guard();
    push_state(pointer_state & POINTER_SHOWN);
    // Off-screen parts of the rectangle need no guard (and -1 means none).
    guard_x1 = std::max(std::min(x1, x2), 0);
    guard_x2 = std::max(x1, x2);
    guard_y1 = std::min(y1, y2);
    guard_y2 = std::max(y1, y2);
    if ((pointer_state & POINTER_SHOWN) && cursor_in_guard(cursor_x, cursor_y)) hide_cursor();
}

void restore_cursor() {
    if (!pointer_state) return;
    busy_scope busy;
    put_back_guard();
    show_cursor(cursor_depth & 1);
    if (cursor_counts[cursor_depth]) {
        if (--cursor_counts[cursor_depth] == 0 && cursor_depth > 0) --cursor_depth;
    }
}

// The guard is widened by the cursor's size up and left, and reaches the
// screen edge when it ends within 16 pixels of it.  The test is made on the
// cursor's box (its position minus the hotspot, clamped to the screen), which
// is where the cursor is drawn.  The guards of enclosing brackets count too.
int cursor_in_guard(int x, int y) {
    int bx, by;
    box_for(x, y, &bx, &by);
    if (in_rect_guard(bx, by, guard_x1, guard_y1, guard_x2, guard_y2)) return 1;
    for (int k = 0; k < std::min(guard_saves, GUARD_SAVES); ++k) {
        const guard_rect& g = saved_guards[k];
        if (in_rect_guard(bx, by, g.x1, g.y1, g.x2, g.y2)) return 1;
    }
    return 0;
}

void cursor_tick() {
    if (cursor_busy) return;
    if (!(pointer_state & POINTER_SHOWN)) return;
    if (pointer_x == cursor_x && pointer_y == cursor_y) return;
    if (cursor_in_guard(pointer_x, pointer_y) || cursor_in_guard(cursor_x, cursor_y)) return;
    cursor_busy = 1;
    {
        screen_scope screen;
        erase();
        cursor_x = pointer_x;
        cursor_y = pointer_y;
        draw_at_current();
    }
    cursor_busy = 0;
}
