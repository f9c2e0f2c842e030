// The automap over a small world of its own exits: the walk over the visited
// rooms and what it draws, when the map is drawn afresh, the corridors, the
// maze's cells, the limits of the walk, and a walk by a click on the map.
#include "engine/automap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/command_state.h"
#include "engine/content.h"
#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/maze.h"
#include "engine/screen_input.h"
#include "screen_fixture.h"
#include "system/base/memmgr.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/video.h"
#include "system/input/region.h"

namespace {

using namespace tw;
constexpr int ATTIC = 35, GARDEN = 25, LOFT = 43, SHED = 44;
constexpr int QUERY_FUNCTION = 5;

std::array<exit_entry, EXIT_COUNT> map_exits{};

// A pixel of a loaded picture.
int picture_pixel(const image_record* r, int x, int y) {
    return static_cast<const uint8_t*>(handle_ptr(r->bits.pixels))[size_t(y) * size_t(r->bits.width) + size_t(x)];
}

exit_entry go(int direction, int room) { return {uint8_t(direction), uint8_t(EXIT_ROOM), room}; }
exit_entry via(int direction, int function) { return {uint8_t(direction), uint8_t(EXIT_HANDLER), function}; }

// The world below, on the real objects with exits of its own:
//
//   LOFT (not seen)   GARDEN (through an exit function)
//              \        |
//               HALL ------ CELLAR ---- SHED (not seen)      ATTIC up from HALL
//                 |       /
//               YARD ----
struct map_world : screen_world {
    int next_row = 1;
    std::vector<std::array<int, 3>> room_rows;   // room, first row, count
    map_world() {
        map_exits = {};
        exits_of(HALL, {via(DIR_N, QUERY_FUNCTION), go(DIR_E, CELLAR), go(DIR_S, YARD), go(DIR_NW, LOFT), go(DIR_UP, ATTIC)});
        exits_of(CELLAR, {go(DIR_W, HALL), go(DIR_E, SHED)});
        exits_of(YARD, {go(DIR_N, HALL), go(DIR_NE, CELLAR)});
        apply();
        install_automap_handlers();
        redraw_screen(EV_REDRAW_ALL);
        view_mode = 1;
        invalidate_map();
    }
    ~map_world() override { install_object_tables(game_content().objects); }

    // Installs the exit table and builds the world on it afresh.
    void apply() {
        object_tables t = game_content().objects;
        t.exits = &map_exits;
        install_object_tables(t);
        build_test_world();
        for (int obj = 1; obj <= OBJECT_COUNT; ++obj)
            if (obj_kind(obj) == OBJ_ROOM) set_exits(obj, 0, 0);
        for (const auto& r : room_rows) set_exits(r[0], r[1], r[2]);
        world.exit_answer[QUERY_FUNCTION] = GARDEN;
        for (int room : {HALL, CELLAR, YARD, GARDEN, ATTIC}) set_obj_flag(room, OF_SEEN);
    }
    static void set_exits(int room, int first, int count) {
        uint8_t* r = obj_record(room);
        r[field_offset[OBJ_ROOM][FIELD_EXIT_COUNT]] = uint8_t(count);
        int32_t v = first;
        std::memcpy(r + field_offset[OBJ_ROOM][FIELD_FIRST_EXIT], &v, 4);
    }
    void exits_of(int room, std::initializer_list<exit_entry> rows) {
        int first = next_row;
        for (const exit_entry& e : rows) map_exits[size_t(next_row++ - 1)] = e;
        room_rows.push_back({room, first, int(rows.size())});
    }
    // The view as the card holds it.
    static uint64_t view_hash() {
        uint64_t h = 1469598103934665603ull;
        for (int y = view_rect.y1; y <= view_rect.y2; ++y)
            for (int x = view_rect.x1; x <= view_rect.x2; ++x) h = (h ^ uint64_t(pixel(x, y))) * 1099511628211ull;
        return h;
    }
    // A room's box was drawn: the middle of its bevel's left edge (colour
    // 15), where no corridor comes.
    static bool box_at(int x, int y) { return pixel(x - 24, y) == 15; }
};

}  // namespace

TEST_F(map_world, TheWalkDrawsTheVisitedRoomsAroundThePlayer) {
    set_obj_icon(CELLAR, 300);   // an icon picture; the others are bevelled boxes
    draw_map();

    // The current room is framed in yellow.
    EXPECT_EQ(pixel(MAP_CENTRE_X - 25, MAP_CENTRE_Y + 10), 16);
    EXPECT_EQ(pixel(MAP_CENTRE_X + 10, MAP_CENTRE_Y + 24), 16);
    // Every seen room one step away in its direction (the exit function's
    // answer for the way north); CELLAR shows its icon.
    EXPECT_TRUE(box_at(366, 96));    // GARDEN, north
    EXPECT_TRUE(box_at(366, 216));   // YARD, south
    image_record* icon = get_icon(300);
    ASSERT_TRUE(icon && icon->loaded);
    EXPECT_EQ(pixel(426 - 24 + 10, 156 - 24 + 10), picture_pixel(icon, 10, 10));
    // Unvisited rooms get their corridor but no box.
    EXPECT_FALSE(box_at(306, 96));   // LOFT, north-west
    EXPECT_FALSE(box_at(486, 156));  // SHED, east of CELLAR
    EXPECT_EQ(pixel(366 + 25 + 60, 156 - 3), 15);   // the corridor from CELLAR toward SHED
    // The way up: a wedge at the box's top right.
    EXPECT_EQ(pixel(366 + 28, 156 - 19), 15);
    // CELLAR is entered from HALL and again from YARD; rooms on the way back
    // are passed over.
    EXPECT_EQ(map_rooms_entered, 5);
    EXPECT_EQ(map_depth, 0);
    EXPECT_EQ(map_stack_count, 0);

    EXPECT_EQ(map_exit_rooms[DIR_N - 1], GARDEN);
    EXPECT_EQ(map_exit_rooms[DIR_E - 1], CELLAR);
    EXPECT_EQ(map_exit_rooms[DIR_NW - 1], LOFT);
    EXPECT_EQ(map_exit_rooms[DIR_UP - 1], ATTIC);
    EXPECT_EQ(map_exit_rooms[DIR_DOWN - 1], 0);
    // The exit function was asked in query mode with its direction.
    EXPECT_EQ(world.exit_calls.back(), (handler_call{QUERY_FUNCTION, EXIT_QUERY}));
    EXPECT_EQ(current_direction, 0);

    // The view's regions are one plain area for the clicks.
    EXPECT_EQ(region_count(WIN_VIEW), 1);
    EXPECT_EQ(get_region(WIN_VIEW, 0)->type, REGION_WINDOW);
    EXPECT_EQ(view_hash(), 12462528868975244573ull) << "the map's picture";
}

TEST_F(map_world, TheMapIsDrawnAfreshOnlyWhenTheRoomOrItsExitsChange) {
    draw_map();
    const int mark_x = view_rect.x1 + 3, mark_y = view_rect.y1 + 3;   // nothing of the map lies there
    const int background = pixel(mark_x, mark_y);
    auto mark = [&] { put_pixel(mark_x, mark_y, 200); };
    auto marked = [&] { return pixel(mark_x, mark_y) == 200; };

    mark();
    draw_map();   // the same room: drawn over, not afresh
    EXPECT_TRUE(marked());
    EXPECT_TRUE(box_at(366, 96));

    // A door closing: the exit function answers no room now.
    world.exit_answer[QUERY_FUNCTION] = 0;
    draw_map();
    EXPECT_FALSE(marked());
    EXPECT_EQ(pixel(mark_x, mark_y), background);
    EXPECT_FALSE(box_at(366, 96));
    EXPECT_EQ(map_exit_rooms[DIR_N - 1], 0);

    // Opening it again draws the new corridor and room over the map.
    mark();
    world.exit_answer[QUERY_FUNCTION] = GARDEN;
    draw_map();
    EXPECT_TRUE(marked());
    EXPECT_TRUE(box_at(366, 96));

    invalidate_map();
    draw_map();
    EXPECT_FALSE(marked());

    mark();
    current_room = CELLAR;
    draw_map();
    EXPECT_FALSE(marked());
    EXPECT_TRUE(box_at(306, 156));   // HALL west of CELLAR now
}

TEST_F(map_world, CorridorsByTheirSteps) {
    set_clip(0, 0, max_x, max_y);
    // East, one step: light edge, four rows inside, dark edge, from the box's
    // edge to the neighbour's.
    draw_map_link(200, 100, 1, 0, 1, 1);
    EXPECT_EQ(pixel(225, 97), 15);
    for (int y = 98; y <= 101; ++y) EXPECT_EQ(pixel(225, y), 10);
    EXPECT_EQ(pixel(235, 102), 6);
    EXPECT_NE(pixel(236, 100), 10);
    // South over two steps: 60 pixels more.
    draw_map_link(200, 300, 0, 1, 0, 2);
    EXPECT_EQ(pixel(197, 325), 15);
    for (int x = 198; x <= 202; ++x) EXPECT_EQ(pixel(x, 394), 10);
    EXPECT_EQ(pixel(203, 394), 6);
    // North-east: the first line is the light one on the way up.
    draw_map_link(450, 300, 1, -1, 1, 1);
    EXPECT_EQ(pixel(450 + 21, 299 - 24), 15);

    EXPECT_EQ(map_link_length(472, 471), 2);
    EXPECT_EQ(map_link_length(471, 472), 2);
    EXPECT_EQ(map_link_length(440, 460), 2 << 8);
    EXPECT_EQ(map_link_length(MAZE_ROOM, 358), 2 << 8);
    EXPECT_EQ(map_link_length(361, MAZE_ROOM), 2 << 8);
    EXPECT_EQ(map_link_length(3, 4), 1 | 1 << 8);
}

TEST_F(map_world, ClicksOnTheMapWalk) {
    draw_map();
    struct click {
        int x, y, index;
    };
    const click clicks[] = {
        {366, 50, 0},    {470, 60, 1},   {480, 156, 2},  {470, 250, 3},  {366, 260, 4},
        {260, 250, 5},   {250, 156, 6},  {260, 60, 7},
        {390, 140, DIR_UP - 1},    // the centre box, above its diagonal: up (there is a way up)
        {340, 170, -1},            // below it: down, and there is none
    };
    for (const click& c : clicks) EXPECT_EQ(map_click(c.x, c.y), c.index) << c.x << "," << c.y;
    map_exit_rooms[DIR_UP - 1] = 0;
    EXPECT_EQ(map_click(390, 140), -1);
    map_exit_rooms[DIR_DOWN - 1] = CELLAR;
    EXPECT_EQ(map_click(340, 170), DIR_DOWN - 1);

    // A click east of the centre in the map view walks east.
    install_sentence_handlers();
    drain_events();
    dispatch_event(pointer(EV_PRESS, 480, 156));
    input_event ev{};
    ASSERT_TRUE(get_event(EV_EXECUTE, &ev));
    EXPECT_EQ(command_verb, VERB_GO);
    EXPECT_EQ(command_first, DIR_E);
}

TEST_F(map_world, InTheMazeTheCellsAreTheRooms) {
    // A maze of three visited cells in a row west to east, entered at (4, 3).
    exits_of(MAZE_ROOM, {via(DIR_N, 56), via(DIR_S, 56), via(DIR_E, 56), via(DIR_W, 56)});
    apply();
    std::memset(maze_cells, 0, sizeof maze_cells);
    std::memset(maze_visited, 0, sizeof maze_visited);
    maze_cells[43] = MAZE_EAST;
    maze_cells[44] = MAZE_EAST | MAZE_WEST;
    maze_cells[45] = MAZE_WEST | MAZE_NORTH;   // north: a cell not visited
    maze_visited[4] = 0x38;
    maze_row = 4;
    maze_column = 4;
    current_room = MAZE_ROOM;
    draw_map();
    EXPECT_EQ(map_maze_cell, 44);
    EXPECT_EQ(map_rooms_entered, 3);
    // Each cell shows its map picture: 447 in the middle, 451 west, 449 east.
    for (auto [x, picture] : {std::pair{366, 447}, std::pair{306, 451}, std::pair{426, 449}}) {
        image_record* icon = get_icon(picture);
        ASSERT_TRUE(icon && icon->loaded);
        EXPECT_EQ(pixel(x - 24 + 20, 156 - 24 + 20), picture_pixel(icon, 20, 20)) << picture;
    }
    // The cursor is back on the player's cell after the walk.
    EXPECT_EQ(maze_cell(), 44);

    // Another cell: the map is drawn afresh.
    put_pixel(view_rect.x1 + 3, view_rect.y1 + 3, 200);
    maze_column = 3;
    draw_map();
    EXPECT_EQ(map_maze_cell, 43);
    EXPECT_NE(pixel(view_rect.x1 + 3, view_rect.y1 + 3), 200);
}

TEST_F(map_world, TheWalkIsBounded) {
    // Every archway of the maze open and every cell visited: the walk would
    // follow every path through the grid.
    exits_of(MAZE_ROOM, {via(DIR_N, 56), via(DIR_S, 56), via(DIR_E, 56), via(DIR_W, 56)});
    apply();
    for (int r = 0; r < MAZE_SIZE; ++r)
        for (int c = 0; c < MAZE_SIZE; ++c)
            maze_cells[r * MAZE_SIZE + c] = (r < 9 ? MAZE_NORTH : 0) | (r > 0 ? MAZE_SOUTH : 0) |
                                            (c < 9 ? MAZE_EAST : 0) | (c > 0 ? MAZE_WEST : 0);
    for (int32_t& row : maze_visited) row = 0x3FF;
    current_room = MAZE_ROOM;
    draw_map();
    EXPECT_EQ(map_rooms_entered, MAP_WALK_LIMIT);
    EXPECT_EQ(map_stack_count, 0);

    // A chain of rooms longer than the stack: the walk stops descending there.
    int previous = 0, rooms = 0;
    map_exits = {};
    room_rows.clear();
    next_row = 1;
    std::vector<int> chain;
    for (int obj = 1; obj <= OBJECT_COUNT && next_row < EXIT_COUNT; ++obj) {
        if (obj_kind(obj) != OBJ_ROOM) continue;
        if (previous) exits_of(previous, {go(DIR_E, obj)});
        chain.push_back(obj);
        previous = obj;
        ++rooms;
    }
    apply();
    for (int room : chain) set_obj_flag(room, OF_SEEN);
    current_room = chain[0];
    ASSERT_GT(rooms, MAP_STACK_SIZE + 1);
    invalidate_map();
    draw_map();
    EXPECT_EQ(map_rooms_entered, MAP_STACK_SIZE + 1);
}
