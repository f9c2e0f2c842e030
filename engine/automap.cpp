// The automap (see automap.h).
#include "engine/automap.h"

#include <cstdlib>
#include <cstring>

#include "engine/command_state.h"
#include "engine/layout.h"
#include "engine/maze.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/region.h"

// Draws the room map by walking exits outward from the current room. draw_map decides whether the
// background must be reloaded, refreshes map_exit_rooms, then hands over to draw_map_rooms, which
// draws boxes and links as it goes and keeps its way back in map_stack. Drawing lands on the
// off-screen page when one is active and is then copied to the screen in one move. map_click reads
// the exits left by the last draw_map, so its answers for the centre box are only as current as
// that drawing.
int32_t map_room = -1;
int32_t map_maze_cell = -1;
int32_t map_exit_rooms[10];
map_frame map_stack[MAP_STACK_SIZE];
int32_t map_stack_count = 0;
int32_t map_depth = 0;
int32_t map_rooms_entered = 0;

namespace {

// One step of each direction 1..10 on the map (up and down have none).
constexpr int step_x[11] = {0, 0, 1, 1, 1, 0, -1, -1, -1, 0, 0};
// Screen y grows downward, so direction 1 (north) is {0, -1}.
constexpr int step_y[11] = {0, -1, -1, 0, 1, 1, 1, 0, -1, 0, 0};

// Room pairs whose link is longer or shorter than one step in each axis.
struct map_link_row {
    // A pair is listed once and matches both ways round. Zero steps on an axis means that the
    // neighbour is not shifted along it.
    int16_t a, b;
    uint8_t x_steps, y_steps;
};
constexpr map_link_row map_link_lengths[] = {
    {440, 460, 0, 2},
    {472, 471, 2, 0},
    {MAZE_SOUTH_ROOM, MAZE_ROOM, 0, 2},
    {MAZE_ROOM, MAZE_NORTH_ROOM, 0, 2},
};

constexpr int FRAME_COLOUR = 16;
constexpr int WEDGE_COLOUR = 15;
constexpr int LINK_LIGHT = 15, LINK_INSIDE = 10, LINK_DARK = 6;

// The whole box must fit, since a box is either drawn complete or left out. The walk still passes
// through rooms that fail this test, because their exits may lead back into view.
bool box_inside_view(int x, int y) {
    return x - MAP_BOX_HALF >= view_rect.x1 && y - MAP_BOX_HALF >= view_rect.y1 && x + MAP_BOX_HALF <= view_rect.x2 &&
           y + MAP_BOX_HALF <= view_rect.y2;
}

// Where an exit leads, as the mover would be told in query mode.
int exit_target(const exit_entry& e) {
    if (e.type == EXIT_ROOM) return e.value;
    if (e.type != EXIT_HANDLER) return 0;
    // The exit function takes its direction from the global, so the exit's own is lent to it for
    // the query and the player's put back. Without the restore, drawing the map would alter the
    // direction of the running command.
    const uint8_t saved = current_direction;
    current_direction = e.direction;
    int target = call_exit_function(e.value, EXIT_QUERY);
    current_direction = saved;
    return target;
}

// Leaves the drawing colour changed; draw_map saves and restores it around the whole drawing.
void line(int x1, int y1, int x2, int y2, int colour) {
    set_colour(colour);
    draw_line(x1, y1, x2, y2);
}

// A small filled wedge through the three points (apex first).
void wedge(int ax, int ay, int bx, int by, int cx, int cy) {
    line(ax, ay, bx, by, WEDGE_COLOUR);
    line(ax, ay, cx, cy, WEDGE_COLOUR);
    line(bx, by, cx, cy, WEDGE_COLOUR);
    // Fills the middle from the apex to the centre of the base. It uses only by for the height, so
    // the base has to be horizontal.
    line(ax, ay, (bx + cx) / 2, by, WEDGE_COLOUR);
}

void draw_room_box(int room, bool maze, int x, int y) {
    // Depth 0 is the starting room alone, because every descent raises map_depth first. The frame
    // lies one pixel outside the box: at x = 366 the box covers 342 to 389 and the frame stands at
    // 341 and 390.
    if (map_depth == 0) {
        set_colour(FRAME_COLOUR);
        draw_rect(1, x - MAP_BOX_HALF - 1, y - MAP_BOX_HALF - 1, x + MAP_BOX_HALF, y + MAP_BOX_HALF);
    }
    if (!box_inside_view(x, y)) return;
    const int picture = maze ? maze_cell_picture() : obj_icon(room);
    image_record* icon = picture >= 1 ? get_icon(picture) : nullptr;
    if (icon && icon->loaded) draw_image_at(icon, x - MAP_BOX_HALF, y - MAP_BOX_HALF);
    else draw_bevel(x - MAP_BOX_HALF, y - MAP_BOX_HALF, x + MAP_BOX_HALF - 1, y + MAP_BOX_HALF - 1, BEVEL_SUNKEN);
}

// The target is one of the rooms the walk came through (inside the maze,
// the same cell).
bool on_stack(int target, bool maze_step, int cell) {
    // Only the current path is checked, not every room drawn so far, so a room reached along two
    // paths is walked and drawn twice. That is why the walk needs its limit.
    for (int i = 0; i < map_stack_count; ++i) {
        if (map_stack[i].room != target) continue;
        if (!maze_step || map_stack[i].maze_cell == cell) return true;
    }
    return false;
}

}  // namespace

void invalidate_map() { map_room = -1; }

int map_link_length(int a, int b) {
    for (const map_link_row& r : map_link_lengths)
        if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) return r.x_steps | r.y_steps << 8;
    // One step on each axis, 257 as a packed value; the axis a direction does not move along is
    // cancelled later by its zero dx or dy.
    return 1 | 1 << 8;
}

void load_map_background() {
    if (alloc_offscreen()) set_draw_offscreen(1);
    restore_background(view_rect.x1, view_rect.y1, view_rect.x2, view_rect.y2);
    // The map shows the default palette with the icon colours of its own
    // picture.
    load_picture_palette(MAP_BACKGROUND_PALETTE);
    uint8_t icons[48 * 3];
    // Colours 32 to 79 must be copied out before build_default_palette overwrites them. The result
    // reaches the display only when draw_map calls apply_palette.
    std::memcpy(icons, screen_palette + 32 * 3, sizeof icons);
    build_default_palette();
    std::memcpy(screen_palette + 32 * 3, icons, sizeof icons);
}

void draw_map_link(int x, int y, int dx, int dy, int lx, int ly) {
    // A box reaches 24 pixels left and up of its centre but 23 right and down, so corridors going
    // left or up start one pixel further out.
    if (dx < 0) --x;
    if (dy < 0) --y;
    // The fixed lengths below already span the first step, so only further steps add MAP_STEP: two
    // steps give 60 extra pixels.
    if (lx > 0) --lx;
    if (ly > 0) --ly;
    const int extra_x = lx * MAP_STEP * dx, extra_y = ly * MAP_STEP * dy;
    if (dy == 0) {
        // Going east from x = 366 this fills 391 to 401, between the frame at 390 and the
        // neighbour's box, which starts at 402.
        const int x1 = x + 25 * dx, x2 = x + 35 * dx + extra_x;
        line(x1, y - 3, x2, y - 3, LINK_LIGHT);
        for (int k = -2; k <= 1; ++k) line(x1, y + k, x2, y + k, LINK_INSIDE);
        line(x1, y + 2, x2, y + 2, LINK_DARK);
    } else if (dx == 0) {
        const int y1 = y + 25 * dy, y2 = y + 34 * dy + extra_y;
        line(x - 3, y1, x - 3, y2, LINK_LIGHT);
        for (int k = -2; k <= 2; ++k) line(x + k, y1, x + k, y2, LINK_INSIDE);
        line(x + 3, y1, x + 3, y2, LINK_DARK);
    } else {
        const int x0 = x + 21 * dx, y0 = y + 24 * dy;
        const int x1 = x0 + 14 * dx + extra_x, y1 = y0 + 14 * dy + extra_y;
        const bool upward = dy < 0;
        // The first line is the upper edge when the corridor rises and the lower edge when it
        // falls; swapping the colours with the last line keeps the light edge on top.
        line(x0, y0, x1, y1, upward ? LINK_LIGHT : LINK_DARK);
        line(x0 + dx, y0, x1, y1 - dy, LINK_INSIDE);
        line(x0 + 2 * dx, y0, x1, y1 - 2 * dy, LINK_INSIDE);
        line(x0 + 2 * dx, y0 - dy, x1, y1 - 3 * dy, LINK_INSIDE);
        line(x0 + 2 * dx, y0 - 2 * dy, x1 + dx, y1 - 3 * dy, LINK_INSIDE);
        line(x0 + 2 * dx, y0 - 3 * dy, x1 + 2 * dx, y1 - 3 * dy, upward ? LINK_DARK : LINK_LIGHT);
    }
}

// A depth-first walk with an explicit stack: each room is drawn as it is
// entered, then its exits are followed in table order; after its last exit
// the walk goes back to the room it came from.  Inside the maze every cell
// is a room of its own, reached through the maze's cursor.
void draw_map_rooms(int room, int x, int y) {
    map_stack_count = 0;
    map_rooms_entered = 0;
    int cell = -1;
    int next_exit = 0;
    bool entering = true;
    for (;;) {
        const bool maze = room == MAZE_ROOM;
        if (entering) {
            entering = false;
            next_exit = 0;
            ++map_rooms_entered;
            // Coming from outside, the maze's cursor is placed by the room left behind, or 0 at
            // the start of the walk. Between cells maze_step has already moved it, and entering
            // again would lose the cell.
            if (maze && (map_stack_count == 0 || map_stack[map_stack_count - 1].room != MAZE_ROOM))
                cell = maze_enter(MAZE_ROOM, map_stack_count ? map_stack[map_stack_count - 1].room : 0);
            draw_room_box(room, maze, x, y);
        }
        int count = 0;
        const exit_entry* exits = room_exits(room, &count);
        bool descended = false;
        while (next_exit < count && !descended) {
            const exit_entry& e = exits[next_exit++];
            const int direction = e.direction;
            if (direction < DIR_N || direction > DIR_DOWN) continue;
            maze_neighbour neighbour;
            // maze_exit answers for the cell under the cursor, so the cursor must match `cell`
            // whenever exits are read.
            const int target = maze && e.type == EXIT_HANDLER ? maze_exit(direction, &neighbour) : exit_target(e);
            const bool within_maze = maze && target == MAZE_ROOM;
            // Skips the corridor too, not just the descent.
            if (on_stack(target, within_maze, neighbour.cell)) continue;
            if (direction == DIR_UP || direction == DIR_DOWN) {
                // The ways up and down have no place on the grid: a wedge
                // beside the box tells of them.
                if (!target) continue;
                if (direction == DIR_UP) wedge(x + 28, y - 19, x + 30, y - 16, x + 26, y - 16);
                else wedge(x - 30, y + 16, x - 32, y + 14, x - 28, y + 14);
                continue;
            }
            // Drops closed exits and values that are not rooms before they are used to look up an
            // object's flags.
            if (target < 1 || target > OBJECT_COUNT) continue;
            const int dx = step_x[direction], dy = step_y[direction];
            const int steps = map_link_length(room, target);
            const int lx = steps & 0xFF, ly = steps >> 8;
            if (box_inside_view(x, y)) draw_map_link(x, y, dx, dy, lx, ly);
            // The corridor is already drawn, so an unseen neighbour still shows as a way out. A
            // room leading to itself is not on the stack and has to be refused here.
            const bool go_on = within_maze ? neighbour.cell >= 0 && neighbour.visited
                                           : target != room && obj_flag(target, OF_SEEN);
            // At either limit the walk stops going deeper but still finishes the exits of the
            // rooms on the stack.
            if (!go_on || map_stack_count >= MAP_STACK_SIZE || map_rooms_entered >= MAP_WALK_LIMIT) continue;
            // Must be saved before the position, cell and room change below; next_exit already
            // points past this exit, so the return does not follow it again.
            map_stack[map_stack_count++] = {int16_t(room), int16_t(maze ? cell : -1), int16_t(x), int16_t(y),
                                            int16_t(count - next_exit), int16_t(next_exit)};
            ++map_depth;
            if (within_maze) {
                maze_step(direction);
                cell = maze_cell();
            }
            // With a link of 0 by 2 steps northward, x stays and y falls by 120.
            x += dx * MAP_STEP * lx;
            y += dy * MAP_STEP * ly;
            room = target;
            entering = true;
            descended = true;
        }
        if (descended) continue;
        if (map_stack_count == 0) break;
        const map_frame& f = map_stack[--map_stack_count];
        --map_depth;
        room = f.room;
        cell = f.maze_cell;
        x = f.x;
        y = f.y;
        next_exit = f.exit_index;
        // Returning puts the cursor back on this cell; otherwise its remaining exits would be read
        // from the deeper cell.
        if (room == MAZE_ROOM) set_maze_cell(cell);
    }
}

void draw_map() {
    bool fresh = false;
    if (current_room != map_room) {
        map_room = current_room;
        fresh = true;
    }
    if (current_room == MAZE_ROOM) {
        int cell = maze_enter(MAZE_ROOM, 0);
        if (cell != map_maze_cell) {
            map_maze_cell = cell;
            fresh = true;
        }
    }
    const int old_colour = draw_colour;
    const int ox = origin_x, oy = origin_y;
    // Map coordinates are absolute screen positions, so a window's origin must not shift them.
    set_origin(0, 0);
    if (fresh) {
        // Exits kept from the former room would look like changed ones below and load the
        // background again.
        for (int32_t& r : map_exit_rooms) r = 0;
        load_map_background();
    }
    map_depth = 0;
    hide_cursor_rect(view_rect.x1, view_rect.y1, view_rect.x2, view_rect.y2);
    int count = 0;
    const exit_entry* exits = room_exits(current_room, &count);
    for (int i = 0; i < count; ++i) {
        const int direction = exits[i].direction;
        if (direction < DIR_N || direction > DIR_DOWN) continue;
        const int target = exit_target(exits[i]);
        int32_t& slot = map_exit_rooms[direction - 1];
        // An exit that led elsewhere before: the old corridor must go.
        if (slot && slot != target) {
            load_map_background();
            fresh = true;
        }
        slot = target;
    }

    delete_regions(WIN_VIEW, 1);
    set_region_type(WIN_VIEW, 0, REGION_WINDOW, 0, 0);
    set_clip(view_rect.x1, view_rect.y1, view_rect.x2, view_rect.y2);
    draw_map_rooms(current_room, MAP_CENTRE_X, MAP_CENTRE_Y);
    set_clip(0, 0, max_x, max_y);
    if (drawing_offscreen()) {
        // Drawing goes back to the screen before the page is copied and freed, so nothing later
        // draws into a released page.
        set_draw_offscreen(0);
        move_screen_rect(view_rect.x1, view_rect.y1, view_rect.x2, view_rect.y2, PAGE_OFFSCREEN, view_rect.x1, view_rect.y1,
                         PAGE_SCREEN);
        free_offscreen();
    }
    // The new colours wait until the finished map is on the screen.
    if (fresh) apply_palette();
    restore_cursor();
    set_origin(ox, oy);
    set_colour(old_colour);
}

int map_click(int x, int y) {
    const int dx = x - MAP_CENTRE_X, dy = MAP_CENTRE_Y - y;   // up is positive
    if (std::abs(dx) <= 32 && std::abs(dy) <= 24) {
        // The diagonal splits the centre box to match the wedges: the up wedge near dx 28, dy 19
        // has dx above dy, the down wedge near dx -30, dy -16 has it below.
        const int index = dx < dy ? DIR_DOWN - 1 : DIR_UP - 1;
        return map_exit_rooms[index] ? index : -1;
    }
    return direction_octant(dx, dy);
}

void install_automap_handlers() {
    screen_hooks.draw_map = draw_map;
    screen_hooks.invalidate_map = invalidate_map;
    sentence_hooks.map_click = map_click;
}
