// The rune-focus puzzle (see focus.h).
//
// The screen without the lens is kept in a copy, taken once the sheet and
// the buttons are drawn: moving the lens puts that copy back under its old
// and its new place, then draws the magnified sheet inside the lens and the
// lens's frame over it.  A change of the Undo button's look is made in the
// copy too, so the lens passing over the button never brings an old look back.
#include "screens/focus.h"

#include <algorithm>

#include "engine/game_menu.h"
#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/bitmap.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

const region_point rune_positions[RUNE_POSITION_COUNT] = {
    {93, 40},   {115, 40},  {137, 40},  {181, 40},  {201, 40},  {222, 40},                                 // 0..5
    {84, 55},   {105, 55},  {127, 55},  {147, 55},  {170, 55},  {190, 55},  {212, 55},  {232, 55},         // 6..13
    {73, 71},   {94, 71},   {115, 71},  {137, 71},  {159, 71},  {180, 71},  {201, 71},  {223, 71},  {242, 71},   // 14..22
    {83, 86},   {105, 86},  {126, 86},  {148, 86},  {170, 86},  {191, 86},  {211, 86},  {232, 86},         // 23..30
    {94, 101},  {115, 101}, {137, 101}, {159, 101}, {180, 101}, {201, 101}, {222, 101},                    // 31..37
    {83, 116},  {104, 116}, {125, 116}, {147, 116}, {169, 116}, {191, 116}, {211, 116}, {232, 116},        // 38..45
    {72, 131},  {93, 131},  {115, 131}, {137, 131}, {159, 131}, {180, 131}, {201, 131}, {223, 131}, {243, 131},  // 46..54
    {83, 147},  {103, 147}, {126, 147}, {148, 147}, {170, 147}, {190, 147}, {212, 147}, {232, 147},        // 55..62
    {94, 162},  {115, 162}, {136, 162}, {180, 162}, {201, 162}, {222, 162},                                // 63..68
};

int focus_position = FOCUS_FIRST_POSITION;

int find_nearest_rune(int x, int y) {
    int best = 0;
    long best_distance = -1;
    for (int n = 0; n < RUNE_POSITION_COUNT; ++n) {
        long dx = x - rune_positions[n].x;
        long e = long(y - rune_positions[n].y) * 6 / 5;
        long d = dx * dx + e * e;
        if (best_distance < 0 || d < best_distance) {
            best = n;
            best_distance = d;
        }
    }
    return best;
}

namespace {

constexpr int PIC_LENS = 16896, PIC_SHEET = 16897, PIC_MAGNIFIED = 16898;
constexpr int SCREEN_FONT = 0;
constexpr int LENS_WIDTH = 66, LENS_HEIGHT = 63;   // when the frame picture is missing
constexpr region_point lens_outline[] = {{0, 13}, {28, 0}, {38, 0}, {66, 13}, {66, 49}, {37, 63}, {29, 63}, {0, 50}};
// The view inside the lens and where in the magnified sheet it looks.
constexpr int VIEW_X = 14, VIEW_Y = 14, VIEW_WIDTH = 38, VIEW_HEIGHT = 36;
constexpr int MAGNIFIED_X = 72, MAGNIFIED_Y = 44;

enum button { BUTTON_EXIT = 1, BUTTON_HELP, BUTTON_UNDO, BUTTON_RESET };
// Regions 1..4 of the screen's window, in this order.
constexpr screen_button buttons[] = {{34, 184, "Exit"}, {263, 184, "Help"}, {263, 152, "Undo"}, {263, 168, "Reset"}};
constexpr int BUTTON_WIDTH = 52;

constexpr help_box_layout help_layout = {18, 39, 281, 161, 26, 46, 273, 154, 15};
constexpr const char* help_text =
    "Set the focus on the rune that begins the last spell. Click a rune to move the focus there, or "
    "click the focus, carry it and click again to put it down: between runes, it settles on the "
    "nearest one. Undo takes back a move, Reset starts again.";

struct focus_screen {
    int window = -1;
    int lens_region = -1;
    image_record lens, magnified;
    image_record bare;           // the screen without the lens
    int start = 0;               // the first entry of the history
    undo_list<int32_t> moves;    // the positions the lens was put on since
    int x = 0, y = 0;            // the lens's corner
    bool carried = false;
    int grab_x = 0, grab_y = 0;  // the lens's corner less the pointer
};

int lens_width(const focus_screen& s) { return s.lens.loaded ? s.lens.width : LENS_WIDTH; }
int lens_height(const focus_screen& s) { return s.lens.loaded ? s.lens.height : LENS_HEIGHT; }

// The position the lens rests on: the last one put down, else the start.
int resting(const focus_screen& s) {
    int32_t last = 0;
    return s.moves.last(&last) ? last : s.start;
}

void put_back_bare(focus_screen& s, int x1, int y1, int x2, int y2) {
    if (s.bare.loaded) bitmap_to_screen(&s.bare.bits, x1, y1, x1, y1, x2, y2, BLIT_COPY);
}

// The lens with its corner at (x, y): the bare screen back under its old
// and new places, the magnified sheet in its view, its frame on top.
void draw_lens(focus_screen& s, int x, int y) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    int w = lens_width(s), h = lens_height(s);
    hide_cursor_push();
    put_back_bare(s, s.x, s.y, s.x + w - 1, s.y + h - 1);
    put_back_bare(s, x, y, x + w - 1, y + h - 1);
    s.x = x;
    s.y = y;
    // Cut to the magnified sheet: what lies past it shows the sheet below.
    if (s.magnified.loaded)
        bitmap_to_screen(&s.magnified.bits, 2 * x + MAGNIFIED_X, 2 * y + MAGNIFIED_Y, x + VIEW_X, y + VIEW_Y,
                         x + VIEW_X + VIEW_WIDTH - 1, y + VIEW_Y + VIEW_HEIGHT - 1, BLIT_TRANSPARENT);
    if (s.lens.loaded) draw_image_keyed_at(&s.lens, x, y);
    restore_cursor();
    move_region(s.window, s.lens_region, x, y);
}

region_point lens_corner_on(const focus_screen& s, int position) {
    const region_point& p = rune_positions[position];
    return {p.x - (lens_width(s) / 2 + 2), p.y - (lens_height(s) / 2 - 2)};
}

void set_undo_button(focus_screen& s, bool enabled) {
    const region* r = get_region(s.window, BUTTON_UNDO);
    if (!r || enabled == !(r->flags & REGION_FLAG_DISABLED)) return;
    int x1 = r->x1, y1 = r->y1, x2 = r->x2, y2 = r->y2;
    // The lens off the button while its look changes, the new look into the
    // bare screen, then the lens back.
    hide_cursor_push();
    put_back_bare(s, s.x, s.y, s.x + lens_width(s) - 1, s.y + lens_height(s) - 1);
    set_button_enabled(s.window, BUTTON_UNDO, enabled);
    if (s.bare.loaded) screen_to_bitmap(x1, y1, x2, y2, &s.bare.bits, x1, y1);
    draw_lens(s, s.x, s.y);
    restore_cursor();
}

// The lens onto rune `position`; with `record` a new place is added to the
// history.
void settle(focus_screen& s, int position, bool record) {
    if (record && position != resting(s)) {
        s.moves.push(position);
        set_undo_button(s, s.moves.count() > 0);
    }
    region_point at = lens_corner_on(s, position);
    draw_lens(s, at.x, at.y);
}

// While the lens is carried the pointer stays where the whole lens lies on
// the screen.  Limiting the range moves the pointer, so it is put back.
void limit_pointer(focus_screen& s) {
    int px = 0, py = 0;
    get_mouse(&px, &py);
    s.grab_x = s.x - px;
    s.grab_y = s.y - py;
    set_mouse_range(std::max(-s.grab_x, 0), std::max(-s.grab_y, 0), std::min(max_x + 1 - lens_width(s) - s.grab_x, max_x),
                    std::min(max_y + 1 - lens_height(s) - s.grab_y, max_y));
    set_mouse_pos(px, py);
}

void pick_up(focus_screen& s) {
    s.carried = true;
    hide_cursor();
    limit_pointer(s);
}

void put_down(focus_screen& s) {
    int old_x = s.x, old_y = s.y;
    settle(s, find_nearest_rune(s.x + lens_width(s) / 2, s.y + lens_height(s) / 2), true);
    s.carried = false;
    int px = 0, py = 0;
    get_mouse(&px, &py);
    reset_mouse_range();
    set_mouse_pos(px + s.x - old_x, py + s.y - old_y);
    show_cursor(1);
}

// Undo and Reset while the lens is carried leave it carried from its new place.
void after_jump(focus_screen& s) {
    if (s.carried) limit_pointer(s);
}

void undo_move(focus_screen& s) {
    int32_t dropped = 0;
    if (!s.moves.pop(&dropped)) return;
    settle(s, resting(s), false);
    set_undo_button(s, s.moves.count() > 0);
    after_jump(s);
}

void reset_moves(focus_screen& s) {
    if (s.moves.count() == 0) return;
    s.moves.clear();
    settle(s, s.start, false);
    set_undo_button(s, false);
    after_jump(s);
}

enum outcome { GO_ON, LEAVE };

outcome button_action(focus_screen& s, int b) {
    if (b == BUTTON_UNDO && s.moves.count() == 0) return GO_ON;
    press_region(s.window, b);
    // The pressed look may have been drawn over the lens.
    draw_lens(s, s.x, s.y);
    return run_puzzle_button(
               b, {BUTTON_EXIT, BUTTON_HELP, BUTTON_UNDO, BUTTON_RESET}, help_layout, help_text, [&] { undo_move(s); },
               [&] { reset_moves(s); })
               ? LEAVE
               : GO_ON;
}

bool on_lens(const focus_screen& s, int x, int y) {
    int window = -1, index = -1;
    return find_region(x, y, &window, &index, nullptr) && window == s.window && index == s.lens_region;
}

// A press, or Enter, at (x, y).
outcome act_at(focus_screen& s, int x, int y, bool enter) {
    if (s.carried) {
        if (!enter || on_lens(s, x, y)) put_down(s);
        return GO_ON;
    }
    int window = -1, index = -1, type = 0;
    if (!find_region(x, y, &window, &index, &type) || window != s.window) return GO_ON;
    if (type == REGION_TEXT_BUTTON && index >= BUTTON_EXIT && index <= BUTTON_RESET) return button_action(s, index);
    if (index == s.lens_region) pick_up(s);
    else settle(s, find_nearest_rune(x, y), true);
    return GO_ON;
}

outcome handle(focus_screen& s, const input_event& ev) {
    switch (ev.type) {
    case EV_MOVE:
        if (s.carried) draw_lens(s, ev.x + s.grab_x, ev.y + s.grab_y);
        return GO_ON;
    case EV_PRESS:
        return act_at(s, ev.x, ev.y, false);
    case EV_KEY:
        break;
    default:
        return GO_ON;
    }
    switch (ev.code) {
    case KEY_ENTER: {
        int x = 0, y = 0;
        get_mouse(&x, &y);
        return act_at(s, x, y, true);
    }
    case KEY_ESC:
    case 'E':
        return s.carried ? GO_ON : button_action(s, BUTTON_EXIT);
    case 'H':
    case '?':
        return s.carried ? GO_ON : button_action(s, BUTTON_HELP);
    case 'U':
        return s.carried ? (undo_move(s), GO_ON) : button_action(s, BUTTON_UNDO);
    case 'R':
        return s.carried ? (reset_moves(s), GO_ON) : button_action(s, BUTTON_RESET);
    default:
        return GO_ON;
    }
}

bool open_sheet(focus_screen& s) {
    if (!draw_screen_picture(PIC_SHEET, 0)) return false;
    s.window = open_button_window(buttons, int(std::size(buttons)), BUTTON_WIDTH);
    if (s.window < 0) return false;
    // Nothing to undo yet (the lens is not drawn yet either).
    set_button_enabled(s.window, BUTTON_UNDO, false);
    load_image(&s.lens, PIC_LENS, 0);
    load_image(&s.magnified, PIC_MAGNIFIED, 0);
    region_point at = lens_corner_on(s, s.start);
    s.x = std::max(at.x, 0);
    s.y = std::max(at.y, 0);
    s.lens_region = add_polygon_region(s.window, 0, s.x, s.y, lens_outline, int(std::size(lens_outline)));
    hide_cursor_push();
    capture_image(&s.bare, 0, 0, max_x, max_y);
    restore_cursor();
    draw_lens(s, s.x, s.y);
    set_arrow_cursor();
    show_cursor(1);
    fade_in_full_screen(false);
    return true;
}

}  // namespace

int run_focus_puzzle(int start) {
    focus_screen s;
    init_image(&s.lens);
    init_image(&s.magnified);
    init_image(&s.bare);
    // A start from a saved game outside the sheet counts as its nearest end.
    s.start = std::clamp(start, 0, RUNE_POSITION_COUNT - 1);
    enter_full_screen(MODE_320X200);
    select_font(SCREEN_FONT);
    s.moves.take();
    if (open_sheet(s)) {
        for (;;) {
            input_event ev{};
            wait_screen_event(&ev);
            if (handle(s, ev) == LEAVE) break;
        }
    }
    if (s.carried) reset_mouse_range();
    int result = resting(s);
    s.moves.release();
    free_image(&s.lens);
    free_image(&s.magnified);
    free_image(&s.bare);
    leave_full_screen(1);
    focus_position = result;
    return result;
}
