// The pipe puzzle (see pipes.h).
//
// Drawing: the background picture (which the screen makes the background
// picture, so any part of the board can be laid again from it), the two pipe
// ends over it, the text buttons, then the sections on the board.  The
// section being carried is drawn last, over a saved copy of the screen under
// it.  A section lifted off the board is laid again from the background, the
// pipe ends, the buttons and the other sections under its rectangle.
#include "screens/pipes.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/game_menu.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"

// Outline corners: the last pixel of a cell run is 19k - 1 across and 16k - 1
// down, so the polygons of two neighbouring sections never share a pixel.
const pipe_shape pipe_shapes[PIPE_SHAPE_COUNT] = {
    {3, 2, {0x9, 0x5, 0x5, 0xA, 0x0, 0x0}, 6, 15889, 18, 16037, 9, {{0, 0}, {56, 0}, {56, 15}, {18, 15}, {18, 31}, {0, 31}}},
    {3, 2, {0xA, 0x0, 0x0, 0xC, 0x5, 0x5}, 6, 15907, 19, 16046, 9, {{0, 0}, {18, 0}, {18, 16}, {56, 16}, {56, 31}, {0, 31}}},
    {3, 2, {0x0, 0x0, 0xA, 0x5, 0x5, 0x6}, 6, 15926, 19, 16055, 9, {{38, 0}, {56, 0}, {56, 31}, {0, 31}, {0, 16}, {38, 16}}},
    {3, 2, {0x5, 0x5, 0x3, 0x0, 0x0, 0xA}, 6, 15945, 19, 16064, 9, {{0, 0}, {56, 0}, {56, 31}, {38, 31}, {38, 15}, {0, 15}}},
    {2, 3, {0xA, 0x0, 0xA, 0x0, 0xC, 0x5}, 6, 15964, 18, 16073, 9, {{0, 0}, {18, 0}, {18, 32}, {37, 32}, {37, 47}, {0, 47}}},
    {2, 3, {0x0, 0xA, 0x0, 0xA, 0x5, 0x6}, 6, 15982, 19, 16082, 9, {{19, 0}, {37, 0}, {37, 47}, {0, 47}, {0, 32}, {19, 32}}},
    {2, 3, {0x5, 0x3, 0x0, 0xA, 0x0, 0xA}, 6, 16001, 19, 16091, 10, {{0, 0}, {37, 0}, {37, 47}, {19, 47}, {19, 15}, {0, 15}}},
    {2, 3, {0x9, 0x5, 0xA, 0x0, 0xA, 0x0}, 6, 16020, 17, 16101, 9, {{0, 0}, {37, 0}, {37, 15}, {18, 15}, {18, 47}, {0, 47}}},
    {3, 3, {0x5, 0x1, 0x5, 0x0, 0xA, 0x0, 0x0, 0xA, 0x0}, 8, 16128, 18, 16203, 9,
     {{0, 0}, {56, 0}, {56, 15}, {37, 15}, {37, 47}, {19, 47}, {19, 15}, {0, 15}}},
    {3, 3, {0x0, 0xA, 0x0, 0x0, 0xA, 0x0, 0x5, 0x4, 0x5}, 8, 16146, 19, 16212, 9,
     {{19, 0}, {37, 0}, {37, 32}, {56, 32}, {56, 47}, {0, 47}, {0, 32}, {19, 32}}},
    {3, 3, {0xA, 0x0, 0x0, 0x8, 0x5, 0x5, 0xA, 0x0, 0x0}, 8, 16165, 19, 16221, 9,
     {{0, 0}, {18, 0}, {18, 16}, {56, 16}, {56, 31}, {18, 31}, {18, 47}, {0, 47}}},
    {3, 3, {0x0, 0x0, 0xA, 0x5, 0x5, 0x2, 0x0, 0x0, 0xA}, 8, 16184, 19, 16230, 9,
     {{38, 0}, {56, 0}, {56, 47}, {38, 47}, {38, 31}, {0, 31}, {0, 16}, {38, 16}}},
    {4, 1, {0x5, 0x5, 0x5, 0x5}, 4, 16239, 19, 16258, 8, {{0, 0}, {75, 0}, {75, 15}, {0, 15}}},
    {1, 4, {0xA, 0xA, 0xA, 0xA}, 4, -1, -1, 16266, 8, {{0, 0}, {18, 0}, {18, 63}, {0, 63}}},
};

const pipe_section_start pipe_section_starts[PIPE_SECTION_COUNT] = {
    {55, 2, 1, {3, 5, 1, 7, 0, 4, 2, 6}, 0, 1},
    {28, 6, 1, {3, 5, 1, 7, 0, 4, 2, 6}, 2, 1},
    {34, 10, 1, {3, 5, 1, 7, 0, 4, 2, 6}, 4, -1},
    {13, 2, 4, {12, 13, 12, 13, 12, 13, 12, 13}, 0, 0},
    {86, 7, 4, {10, 8, 11, 9, 11, 8, 10, 9}, 0, 2},
};

pipe_section pipe_sections[PIPE_SECTION_COUNT] = {
    {0, 0, 0, 1, -1, {}}, {0, 0, 2, 1, -1, {}}, {0, 0, 4, -1, -1, {}}, {0, 0, 0, 0, -1, {}}, {0, 0, 0, 2, -1, {}},
};

uint16_t pipe_occupancy[PIPE_ROWS] = {};

int pipe_section_shape(int section) {
    if (section < 0 || section >= PIPE_SECTION_COUNT) return 0;
    int o = pipe_sections[section].orientation;
    return pipe_section_starts[section].shapes[o >= 0 && o < PIPE_ORIENTATIONS ? o : 0];
}

namespace {

// ---- the board ----------------------------------------------------------------------------

enum side { SIDE_UP = 0, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT };
constexpr uint8_t side_bit(int s) { return uint8_t(1u << s); }
constexpr int opposite(int s) { return (s + 2) % 4; }
constexpr int step_x[4] = {0, 1, 0, -1};
constexpr int step_y[4] = {-1, 0, 1, 0};

constexpr int START_COLUMN = 2, START_ROW = 6;
constexpr int GOAL_COLUMN = 14, GOAL_ROW = 6;

uint8_t shape_wall(const pipe_shape& s, int cx, int cy) { return s.walls[cy * s.width + cx]; }

bool on_board(int column, int row) { return column >= 1 && column <= PIPE_COLUMNS && row >= 1 && row <= PIPE_ROWS; }

bool taken(int column, int row) {
    return on_board(column, row) && (pipe_occupancy[row - 1] >> (column - 1) & 1u);
}

void set_taken(int column, int row, bool on) {
    if (!on_board(column, row)) return;
    uint16_t bit = uint16_t(1u << (column - 1));
    if (on) pipe_occupancy[row - 1] |= bit;
    else pipe_occupancy[row - 1] &= uint16_t(~bit);
}

// Every covered cell of a shape laid with its corner in (column, row).
template <class F>
void for_each_cell(int shape, int column, int row, F f) {
    const pipe_shape& s = pipe_shapes[shape];
    for (int cy = 0; cy < s.height; ++cy)
        for (int cx = 0; cx < s.width; ++cx)
            if (uint8_t w = shape_wall(s, cx, cy)) f(column + cx, row + cy, w);
}

bool fits(int shape, int column, int row) {
    bool ok = true;
    for_each_cell(shape, column, row, [&](int c, int r, uint8_t) { ok = ok && on_board(c, r) && !taken(c, r); });
    return ok;
}

void mark_cells(int section, bool on) {
    const pipe_section& p = pipe_sections[section];
    for_each_cell(pipe_section_shape(section), p.column, p.row, [&](int c, int r, uint8_t) { set_taken(c, r, on); });
}

}  // namespace

int pipes_connected() {
    uint8_t grid[PIPE_ROWS + 1][PIPE_COLUMNS + 1] = {};   // [row][column], both from 1
    for (int s = 0; s < PIPE_SECTION_COUNT; ++s) {
        const pipe_section& p = pipe_sections[s];
        if (p.region < 0) return 0;
        for_each_cell(pipe_section_shape(s), p.column, p.row, [&](int c, int r, uint8_t w) {
            if (on_board(c, r)) grid[r][c] = w;
        });
    }
    bool visited[PIPE_ROWS + 1][PIPE_COLUMNS + 1] = {};
    int column = START_COLUMN, row = START_ROW, entry = SIDE_LEFT;
    visited[row][column] = true;
    bool have_branch = false;
    int branch_column = 0, branch_row = 0, branch_entry = 0;
    for (;;) {
        bool stepped = false;
        const uint8_t walls = grid[row][column];
        for (int k = 1; k <= 3 && !stepped; ++k) {
            int s = (entry + k) % 4;
            if (walls & side_bit(s)) continue;
            // A cell open on more than the way in and this way is a fork:
            // the walk can come back to the latest one.
            if ((~walls & 0xF) != (side_bit(entry) | side_bit(s))) {
                have_branch = true;
                branch_column = column, branch_row = row, branch_entry = entry;
            }
            // Up and left steps stay off the first two rows and columns.
            bool inside = s == SIDE_UP ? row >= 3 : s == SIDE_LEFT ? column >= 3
                        : s == SIDE_DOWN ? row + 1 <= PIPE_ROWS : column + 1 <= PIPE_COLUMNS;
            if (!inside) continue;
            int nc = column + step_x[s], nr = row + step_y[s];
            uint8_t next = grid[nr][nc];
            if (!next || (next & side_bit(opposite(s))) || visited[nr][nc]) continue;
            column = nc, row = nr, entry = opposite(s);
            visited[row][column] = true;
            stepped = true;
        }
        if (stepped) {
            if (column == GOAL_COLUMN && row == GOAL_ROW) return 1;
            continue;
        }
        if (have_branch && (branch_column != column || branch_row != row)) {
            column = branch_column, row = branch_row, entry = branch_entry;
            have_branch = false;
            continue;
        }
        return 0;
    }
}

namespace {

// ---- pictures, sounds and layout -------------------------------------------------------------

constexpr int PIC_BOARD = 15872;
constexpr int PIC_LEFT_END = 15873, PIC_RIGHT_END = 15874;
constexpr int PIC_FIRST_SHAPE = 15875;
constexpr int PIC_MAIN_BACKGROUND = 36;
constexpr int SOUND_LAID = 2515;
constexpr int LEFT_END_X = 0, RIGHT_END_X = 266, ENDS_Y = 96;

constexpr int PLAYER = 1;

enum button { BUTTON_EXIT = 1, BUTTON_HELP, BUTTON_UNDO, BUTTON_RESET };
// Regions 1..4 of the screen's window, in this order.
constexpr screen_button buttons[] = {{134, 184, "Exit"}, {263, 184, "Help"}, {263, 152, "Undo"}, {263, 168, "Reset"}};
constexpr int BUTTON_WIDTH = 52;

constexpr help_box_layout help_layout = {20, 20, 300, 185, 24, 23, 296, 182, 13, 6};
constexpr const char* help_text =
    "The great pipe of Welmora is broken. Lay the pipe sections you carry on the grid so that one "
    "unbroken run of pipe leads from the pipe end on the left to the one on the right.\n\n"
    "Click a section to pick it up, carry it with the mouse and click again to put it down. The right "
    "button (or the Right arrow) turns it clockwise, the Left arrow the other way; both buttons (or "
    "the Up arrow) turn it over.\n\n"
    "Undo takes back a move, Reset starts again and Exit leaves.";

// ---- working state ----------------------------------------------------------------------------

struct pipe_undo_entry {
    int32_t column, row, section, orientation, handedness;
};

struct pipe_screen {
    int window = -1;
    image_record shapes[PIPE_SHAPE_COUNT];
    image_record left_end, right_end;
    undo_list<pipe_undo_entry> undo;
    int held = -1;              // the section carried, -1 none
    int x = 0, y = 0;           // the carried section's corner
    int grab_x = 0, grab_y = 0; // the pointer's offset from that corner
    bool connected = false;
};

struct rect {
    int x1, y1, x2, y2;
    bool meets(const rect& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

int shape_pixel_width(int shape) { return pipe_shapes[shape].width * PIPE_CELL_WIDTH; }
int shape_pixel_height(int shape) { return pipe_shapes[shape].height * PIPE_CELL_HEIGHT; }

rect image_rect(const image_record& r, int x, int y) { return {x, y, x + r.width - 1, y + r.height - 1}; }

rect section_rect(const pipe_screen& s, int section) {
    const pipe_section& p = pipe_sections[section];
    int shape = pipe_section_shape(section);
    const image_record& r = s.shapes[shape];
    int x = p.column * PIPE_CELL_WIDTH, y = p.row * PIPE_CELL_HEIGHT;
    if (r.loaded) return image_rect(r, x, y);
    return {x, y, x + shape_pixel_width(shape) - 1, y + shape_pixel_height(shape) - 1};
}

void draw_keyed(image_record& r, int x, int y) {
    if (!r.loaded) return;
    draw_image_keyed_at(&r, x, y);
}

void draw_ends(pipe_screen& s) {
    draw_keyed(s.left_end, LEFT_END_X, ENDS_Y);
    draw_keyed(s.right_end, RIGHT_END_X, ENDS_Y);
}

void draw_on_board(pipe_screen& s, int section) {
    const pipe_section& p = pipe_sections[section];
    draw_keyed(s.shapes[pipe_section_shape(section)], p.column * PIPE_CELL_WIDTH, p.row * PIPE_CELL_HEIGHT);
}

// A button drawn again over the background: its bevel, its label and, while
// it is disabled, the greyed label.
void redraw_button(pipe_screen& s, int index) {
    region* r = get_region(s.window, index);
    if (!r) return;
    bool disabled = r->flags & REGION_FLAG_DISABLED;
    draw_bevel(r->x1, r->y1, r->x2, r->y2, BEVEL_SUNKEN);
    draw_button_label(s.window, index);
    if (disabled) disable_text_button(s.window, index);
}

// Lays a rectangle of the board again: the background, the pipe ends, the
// buttons and every section on the board that reaches into it.
void relay(pipe_screen& s, const rect& area) {
    hide_cursor_push();
    restore_background(area.x1, area.y1, area.x2, area.y2);
    draw_ends(s);
    for (int b = BUTTON_EXIT; b <= BUTTON_RESET; ++b) {
        region* r = get_region(s.window, b);
        if (r && area.meets({r->x1, r->y1, r->x2, r->y2})) redraw_button(s, b);
    }
    for (int k = 0; k < PIPE_SECTION_COUNT; ++k)
        if (pipe_sections[k].region >= 0 && area.meets(section_rect(s, k))) draw_on_board(s, k);
    restore_cursor();
}

// The click regions of the sections on the board, after the buttons.
void rebuild_regions(pipe_screen& s) {
    delete_regions(s.window, BUTTON_RESET + 1);
    for (int k = 0; k < PIPE_SECTION_COUNT; ++k) {
        pipe_section& p = pipe_sections[k];
        if (p.region < 0) continue;
        const pipe_shape& shape = pipe_shapes[pipe_section_shape(k)];
        p.region = add_polygon_region(s.window, k + 1, p.column * PIPE_CELL_WIDTH, p.row * PIPE_CELL_HEIGHT,
                                      shape.outline, shape.point_count);
        // A region that could not be added still counts as on the board.
        if (p.region < 0) p.region = 0;
    }
}

void set_undo_button(pipe_screen& s, bool enabled) { set_button_enabled(s.window, BUTTON_UNDO, enabled); }

// Puts a section on the board at its cell: drawn, its cells taken, its
// click region given.
void place(pipe_screen& s, int section) {
    hide_cursor_push();
    draw_on_board(s, section);
    restore_cursor();
    mark_cells(section, true);
    pipe_sections[section].region = 0;
    rebuild_regions(s);
}

// Takes a section off the board: its cells freed, its region gone, the board
// under it laid again.
void lift(pipe_screen& s, int section) {
    pipe_section& p = pipe_sections[section];
    if (p.region < 0) return;
    rect area = section_rect(s, section);
    mark_cells(section, false);
    p.region = -1;
    rebuild_regions(s);
    relay(s, area);
}

// ---- the carried section --------------------------------------------------------------------

void hide_carried(int section) {
    image_record& under = pipe_sections[section].under;
    if (under.magic != IMAGE_MAGIC) return;
    if (under.loaded) {
        hide_cursor_push();
        draw_image(&under);
        restore_cursor();
    }
    free_image(&under);
}

// Draws a picture for the carried section at (x, y), over a saved copy of
// the screen under it.
void show_carried(int section, image_record& picture, int x, int y) {
    image_record& under = pipe_sections[section].under;
    hide_carried(section);
    init_image(&under);
    if (!picture.loaded) return;
    hide_cursor_push();
    rect r = image_rect(picture, x, y);
    capture_image(&under, r.x1, r.y1, r.x2, r.y2);
    draw_image_keyed_at(&picture, x, y);
    restore_cursor();
}

void show_held(pipe_screen& s) { show_carried(s.held, s.shapes[pipe_section_shape(s.held)], s.x, s.y); }

bool refused_while_turning(const input_event& ev) {
    if (ev.type == EV_PRESS) return true;
    if (ev.type != EV_KEY) return false;
    return ev.code == KEY_ENTER || ev.code == KEY_LEFT || ev.code == KEY_RIGHT || ev.code == KEY_UP || ev.code == KEY_DOWN;
}

// Waits `ms`; a click, Enter, an arrow key, a turn or a turning over meanwhile
// is refused with its sound.
void turning_pause(uint32_t ms) {
    uint32_t start = get_time();
    while (get_time() - start < ms) {
        input_event ev{};
        if (screen_event(&ev) && refused_while_turning(ev)) play_refusal_sound();
    }
}

// Plays `count` pictures from `first` (backwards with `backward`) centred on
// (cx, cy), each for its own delay.
void play_turn(pipe_screen& s, int first, int count, bool backward, int cx, int cy) {
    if (first < 0 || count <= 0) return;
    std::vector<image_record> frames(size_t(std::min(count, 256)));
    init_images(frames.data(), int(frames.size()));
    int got = load_images(frames.data(), int(frames.size()), first, 0);
    for (int k = 0; k < got; ++k) {
        image_record& f = frames[size_t(backward ? got - 1 - k : k)];
        show_carried(s.held, f, cx - f.width / 2, cy - f.height / 2);
        turning_pause(uint32_t(frame_delay(&f)));
    }
    free_images(frames.data(), got);
}

// The index step of a clockwise turn for a handedness: +1 for 1, -1 for -1;
// the straight piece (0) and the T (2) turn clockwise by -1, and a T turned
// over (-2) the other way, as a flip reverses 1 into -1.
int clockwise_step(int handedness) { return handedness == 1 || handedness == -2 ? 1 : -1; }

// A new orientation for the carried section, shown centred where the old
// one was.
void show_orientation(pipe_screen& s, int orientation, int cx, int cy) {
    pipe_section& p = pipe_sections[s.held];
    p.orientation = orientation;
    int shape = pipe_section_shape(s.held);
    s.x = cx - shape_pixel_width(shape) / 2;
    s.y = cy - shape_pixel_height(shape) / 2;
    int px = 0, py = 0;
    get_mouse(&px, &py);
    s.grab_x = px - s.x;
    s.grab_y = py - s.y;
    show_held(s);
}

void turn(pipe_screen& s, bool clockwise) {
    pipe_section& p = pipe_sections[s.held];
    int shape = pipe_section_shape(s.held);
    const pipe_shape& sh = pipe_shapes[shape];
    int cx = s.x + shape_pixel_width(shape) / 2, cy = s.y + shape_pixel_height(shape) / 2;
    int step = clockwise ? clockwise_step(p.handedness) : -clockwise_step(p.handedness);
    int group = p.orientation / 4 * 4;
    int next = group + (p.orientation - group + step + 4) % 4;
    play_turn(s, sh.turn_first, sh.turn_count, !clockwise, cx, cy);
    show_orientation(s, next, cx, cy);
}

void turn_over(pipe_screen& s) {
    pipe_section& p = pipe_sections[s.held];
    int shape = pipe_section_shape(s.held);
    const pipe_shape& sh = pipe_shapes[shape];
    int cx = s.x + shape_pixel_width(shape) / 2, cy = s.y + shape_pixel_height(shape) / 2;
    int next = p.orientation < 4 ? p.orientation + 4 : p.orientation - 4;
    p.handedness = -p.handedness;
    play_turn(s, sh.flip_first, sh.flip_count, false, cx, cy);
    show_orientation(s, next, cx, cy);
}

void follow(pipe_screen& s, int px, int py) {
    int x = px - s.grab_x, y = py - s.grab_y;
    if (x == s.x && y == s.y) return;
    s.x = x;
    s.y = y;
    show_held(s);
}

void pick_up(pipe_screen& s, int section, int px, int py) {
    pipe_section& p = pipe_sections[section];
    s.undo.push({p.column, p.row, section, p.orientation, p.handedness});
    lift(s, section);
    s.held = section;
    s.x = p.column * PIPE_CELL_WIDTH;
    s.y = p.row * PIPE_CELL_HEIGHT;
    // The pointer stays where the section was taken hold of.
    s.grab_x = px - s.x;
    s.grab_y = py - s.y;
    show_held(s);
}

// The nearest cell for a corner, the section kept on the screen.
int snap(int v, int cell, int span, int screen) {
    int last = std::max(0, (screen - span) / cell);
    return std::clamp((std::max(v, 0) + cell / 2) / cell, 0, last);
}

// Puts the carried section down; true when it lies on the board.
bool drop(pipe_screen& s) {
    int section = s.held;
    pipe_section& p = pipe_sections[section];
    int shape = pipe_section_shape(section);
    int column = snap(s.x, PIPE_CELL_WIDTH, shape_pixel_width(shape), max_x + 1);
    int row = snap(s.y, PIPE_CELL_HEIGHT, shape_pixel_height(shape), max_y + 1);
    if (!fits(shape, column, row)) {
        play_refusal_sound();
        return false;
    }
    hide_carried(section);
    s.held = -1;
    p.column = column;
    p.row = row;
    place(s, section);
    // Put back where it was taken from, unturned: no move.
    pipe_undo_entry last{};
    if (s.undo.last(&last) && last.section == section && last.column == column && last.row == row &&
        last.orientation == p.orientation)
        s.undo.pop(&last);
    set_undo_button(s, s.undo.count() > 0);
    play_sound(SOUND_LAID, 1, nullptr);
    return true;
}

// Every section back at its start: the carried ones on the board, the
// others off it; no moves to undo.
void reset_board(pipe_screen& s) {
    for (int k = 0; k < PIPE_SECTION_COUNT; ++k) lift(s, k);
    std::fill(std::begin(pipe_occupancy), std::end(pipe_occupancy), uint16_t(0));
    for (const screen_button& b : buttons) {
        set_taken(b.x / PIPE_CELL_WIDTH, b.y / PIPE_CELL_HEIGHT, true);
        set_taken(b.x / PIPE_CELL_WIDTH + 1, b.y / PIPE_CELL_HEIGHT, true);
    }
    for (int k = 0; k < PIPE_SECTION_COUNT; ++k) {
        const pipe_section_start& start = pipe_section_starts[k];
        pipe_section& p = pipe_sections[k];
        p.column = p.row = 0;
        p.orientation = start.orientation;
        p.handedness = start.handedness;
        p.region = -1;
        if (obj_loc(start.object) == PLAYER) {
            p.column = start.column;
            p.row = start.row;
            place(s, k);
        }
    }
    s.undo.clear();
    set_undo_button(s, false);
}

void undo_move(pipe_screen& s) {
    pipe_undo_entry e{};
    if (!s.undo.pop(&e) || e.section < 0 || e.section >= PIPE_SECTION_COUNT) return;
    pipe_section& p = pipe_sections[e.section];
    lift(s, e.section);
    p.column = e.column;
    p.row = e.row;
    p.orientation = std::clamp(e.orientation, 0, PIPE_ORIENTATIONS - 1);
    p.handedness = e.handedness;
    place(s, e.section);
    set_undo_button(s, s.undo.count() > 0);
}

// ---- input ------------------------------------------------------------------------------------

enum outcome { GO_ON, LEAVE };

outcome button_action(pipe_screen& s, int b) {
    // Undo and Reset with nothing to take back do nothing.
    if ((b == BUTTON_UNDO || b == BUTTON_RESET) && s.undo.count() == 0) return GO_ON;
    press_region(s.window, b);
    return run_puzzle_button(
               b, {BUTTON_EXIT, BUTTON_HELP, BUTTON_UNDO, BUTTON_RESET}, help_layout, help_text, [&] { undo_move(s); },
               [&] { reset_board(s); })
               ? LEAVE
               : GO_ON;
}

// A click (or Enter) at (x, y) while nothing is carried.
outcome click_at(pipe_screen& s, int x, int y) {
    int window = -1, index = -1, type = 0;
    if (!find_region(x, y, &window, &index, &type) || window != s.window) return GO_ON;
    if (type == REGION_TEXT_BUTTON && index >= BUTTON_EXIT && index <= BUTTON_RESET) return button_action(s, index);
    if (type == REGION_HOTSPOT) {
        int section = region_id(s.window, index) - 1;
        if (section >= 0 && section < PIPE_SECTION_COUNT && pipe_sections[section].region >= 0) pick_up(s, section, x, y);
    }
    return GO_ON;
}

int key_button(int key) {
    switch (key) {
    case 'E':
    case KEY_ESC:
        return BUTTON_EXIT;
    case 'H':
    case '?':
        return BUTTON_HELP;
    case 'U':
        return BUTTON_UNDO;
    case 'R':
        return BUTTON_RESET;
    default:
        return 0;
    }
}

// A drop that connects the pipes closes the puzzle.
outcome put_down(pipe_screen& s) {
    if (drop(s) && pipes_connected()) {
        s.connected = true;
        return LEAVE;
    }
    return GO_ON;
}

outcome handle(pipe_screen& s, const input_event& ev) {
    if (s.held < 0) {
        if (ev.type == EV_PRESS) return click_at(s, ev.x, ev.y);
        if (ev.type != EV_KEY) return GO_ON;
        if (ev.code == KEY_ENTER) {
            int x = 0, y = 0;
            get_mouse(&x, &y);
            return click_at(s, x, y);
        }
        if (int b = key_button(ev.code)) return button_action(s, b);
        return GO_ON;
    }
    switch (ev.type) {
    case EV_MOVE:
        follow(s, ev.x, ev.y);
        return GO_ON;
    case EV_PRESS:
        if ((ev.code & (BUTTON_LEFT | BUTTON_RIGHT)) == (BUTTON_LEFT | BUTTON_RIGHT)) turn_over(s);
        else if (ev.code & BUTTON_RIGHT) turn(s, true);
        else if (ev.code & BUTTON_LEFT) return put_down(s);
        return GO_ON;
    case EV_KEY:
        if (ev.code == KEY_RIGHT) turn(s, true);
        else if (ev.code == KEY_LEFT) turn(s, false);
        else if (ev.code == KEY_UP) turn_over(s);
        else if (ev.code == KEY_ENTER) return put_down(s);
        return GO_ON;
    default:
        return GO_ON;
    }
}

// ---- opening and leaving ----------------------------------------------------------------------

bool open_board(pipe_screen& s) {
    // Drawn now and shown by the fade-in once the whole screen is laid.
    if (!draw_screen_picture(PIC_BOARD, 0)) return false;
    set_background(PIC_BOARD);
    s.window = open_button_window(buttons, int(std::size(buttons)), BUTTON_WIDTH);
    if (s.window < 0) return false;
    for (int k = 0; k < PIPE_SHAPE_COUNT; ++k) load_image(&s.shapes[k], PIC_FIRST_SHAPE + k, 0);
    load_image(&s.left_end, PIC_LEFT_END, 0);
    load_image(&s.right_end, PIC_RIGHT_END, 0);
    reset_board(s);
    hide_cursor_push();
    draw_ends(s);
    restore_cursor();
    set_arrow_cursor();
    show_cursor(1);
    fade_in_full_screen(true);
    return true;
}

void free_screen(pipe_screen& s) {
    s.undo.release();
    for (pipe_section& p : pipe_sections) {
        if (p.under.magic == IMAGE_MAGIC) free_image(&p.under);
        p.region = -1;
    }
    free_images(s.shapes, PIPE_SHAPE_COUNT);
    free_image(&s.left_end);
    free_image(&s.right_end);
}

}  // namespace

int run_pipe_puzzle() {
    const bool fixed_before = pipe_fixed != 0;
    pipe_screen s;
    init_images(s.shapes, PIPE_SHAPE_COUNT);
    init_image(&s.left_end);
    init_image(&s.right_end);
    for (pipe_section& p : pipe_sections) {
        init_image(&p.under);
        p.region = -1;
    }
    enter_full_screen(MODE_320X200);
    s.undo.take();
    if (open_board(s)) {
        for (;;) {
            input_event ev{};
            wait_screen_event(&ev);
            if (handle(s, ev) == LEAVE) break;
        }
    }
    free_screen(s);
    fade_out();
    set_background(PIC_MAIN_BACKGROUND);
    leave_full_screen(1, SCREEN_RELOAD_BACKGROUND);
    return fixed_before || s.connected ? 1 : 0;
}
