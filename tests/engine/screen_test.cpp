// The main screen: panel layout by party size, the party list, the object
// panel's scrolling, the room view, the compass mask and the verb column.
#include <gtest/gtest.h>

#include "engine/command.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/newgame.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/sentence.h"
#include "engine/timed.h"
#include "engine/verbs.h"
#include "screen_fixture.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"
#include "system/input/region.h"
#include "system/text/textwin.h"

namespace {

std::vector<int> hall_messages() {
    std::vector<int> m;
    for (const handler_call& c : world.handler_calls)
        if (c.handler == obj_handler(tw::HALL)) m.push_back(c.message);
    return m;
}

// The colour of a panel picture away from its frame and its id text.
int face_colour(int x, int y) { return screen_world::pixel(x + 3, y + 3); }
int picture_colour(int id) { return 20 + (id * 7) % 220; }

}  // namespace

using main_screen = screen_world;

TEST_F(main_screen, WholeRedrawLaysOutWindowsRegionsAndTheRoom) {
    party_layout(1, 0);
    world.handler_calls.clear();
    redraw_screen(EV_REDRAW_ALL);
    for (int w = 0; w <= 5; ++w) EXPECT_TRUE(window_open(w)) << w;
    EXPECT_EQ(win_left[WIN_VIEW], 102);
    EXPECT_EQ(win_bottom[WIN_TEXT], 362);
    EXPECT_EQ(current_window, WIN_TEXT);
    // Window 0: 0 itself, 1 the compass, 2..5 the screen buttons, 6 the verbs.
    ASSERT_EQ(region_count(WIN_SCREEN), 7);
    EXPECT_EQ(get_region(WIN_SCREEN, 1)->type, REGION_PANEL);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(get_region(WIN_SCREEN, i)->type, REGION_SCREEN_BUTTON) << i;
    EXPECT_EQ(get_region(WIN_SCREEN, 3)->x1, 50);
    EXPECT_EQ(get_region(WIN_SCREEN, 4)->y1, 434);
    EXPECT_EQ(get_region(WIN_SCREEN, 6)->type, REGION_VERBS);
    EXPECT_EQ(region_count(WIN_SCROLL), 3);
    EXPECT_EQ(view_picture, room_picture(tw::HALL));
    EXPECT_EQ(view_reloaded, 1);
    EXPECT_TRUE(view_image.loaded);
    EXPECT_EQ(hall_messages(), (std::vector<int>{MSG_COMPOSE_VIEW, MSG_VIEW_READY}));
    EXPECT_EQ(pixel(110, 310), TEXT_FILL_COLOUR);
    EXPECT_GT(magic_region, 0);
    EXPECT_EQ(party_list[0].icon, MAGIC_ICON);
}

TEST_F(main_screen, ViewRedrawOnlyRedrawsTheRoomAndSendsViewReady) {
    redraw_screen(EV_REDRAW_ALL);
    panels_dirty = 7;
    int regions = region_count(WIN_SCREEN);
    world.handler_calls.clear();
    redraw_screen(EV_REDRAW_VIEW);
    EXPECT_EQ(hall_messages(), (std::vector<int>{MSG_COMPOSE_VIEW, MSG_VIEW_READY}));
    EXPECT_EQ(panels_dirty, 7);   // the panels were not touched
    EXPECT_EQ(region_count(WIN_SCREEN), regions);
}

TEST_F(main_screen, DrawRoomLoadsThePictureOnlyWhenItChanges) {
    redraw_screen(EV_REDRAW_ALL);
    draw_room();
    EXPECT_EQ(view_reloaded, 0);   // the same picture: only the palette again
    current_room = 2;              // a room without a picture
    draw_room();
    EXPECT_EQ(view_picture, -1);
    EXPECT_EQ(view_reloaded, 1);
    EXPECT_FALSE(view_image.loaded);
    EXPECT_EQ(view_drawn, 1);
    current_room = tw::HALL;
    draw_room();
    EXPECT_EQ(view_reloaded, 1);
    EXPECT_TRUE(view_image.loaded);
}

TEST_F(main_screen, PanelsWidenAtThreePartyEntriesAndNarrowAgain) {
    redraw_screen(EV_REDRAW_ALL);
    party_layout(1, 1);
    party_add(tw::MAN);
    EXPECT_EQ(party_count, 2);
    EXPECT_EQ(panel_capacity, 14);
    EXPECT_EQ(party_panel_right, 165);
    party_add(tw::WOMAN);
    EXPECT_EQ(party_count, 3);
    EXPECT_EQ(panel_capacity, 12);
    EXPECT_EQ(party_panel_right, 221);
    EXPECT_EQ(object_panel_left, 232);
    EXPECT_EQ(face_colour(102, 363), picture_colour(259));   // the wide panel pictures
    EXPECT_EQ(face_colour(232, 363), picture_colour(260));
    party_add(tw::ANNA);
    party_add(tw::APPLE);   // a fifth entry is ignored
    EXPECT_EQ(party_count, 4);
    EXPECT_TRUE(in_party(tw::ANNA));
    EXPECT_FALSE(in_party(tw::APPLE));
    EXPECT_EQ(panels_dirty, 1);

    party_remove(tw::WOMAN);
    EXPECT_EQ(party_count, 3);
    EXPECT_EQ(party_list[1].object, tw::MAN);
    EXPECT_EQ(party_list[2].object, tw::ANNA);
    EXPECT_EQ(party_list[3].object, 0);
    party_remove(tw::WOMAN);   // not in the list: nothing
    EXPECT_EQ(party_count, 3);
    party_remove(tw::MAN);
    EXPECT_EQ(party_count, 2);
    EXPECT_EQ(panel_capacity, 14);
    EXPECT_EQ(object_panel_left, 176);
    EXPECT_EQ(face_colour(102, 363), picture_colour(257));
    EXPECT_EQ(face_colour(176, 363), picture_colour(258));
    // The object icons now land in the object panel's window.
    draw_panels(0);
    EXPECT_EQ(window_at(183 + 5, 364 + 5), WIN_OBJECTS);
}

// A restore brings back a party of three while the panels are laid out for
// one: the whole redraw lays them out for the count it finds.
TEST_F(main_screen, AWholeRedrawLaysThePanelsOutForThePartyItFinds) {
    party_layout(1, 0);
    redraw_screen(EV_REDRAW_ALL);
    party_list[1] = {obj_icon(tw::MAN), tw::MAN};
    party_list[2] = {obj_icon(tw::WOMAN), tw::WOMAN};
    party_count = 3;
    redraw_screen(EV_REDRAW_ALL);
    EXPECT_EQ(panel_capacity, 12);
    EXPECT_EQ(party_panel_right, 221);
    EXPECT_EQ(face_colour(102, 363), picture_colour(259));
    EXPECT_EQ(face_colour(232, 363), picture_colour(260));
}

TEST_F(main_screen, AnimalModeRemovesTheMagicCell) {
    party_layout(1, 0);
    redraw_screen(EV_REDRAW_ALL);
    ASSERT_GT(magic_region, 0);
    set_animal_mode(1);
    EXPECT_EQ(party_count, 0);
    EXPECT_EQ(party_list[0].icon, 0);
    draw_panels(0);
    EXPECT_EQ(magic_region, 0);
    EXPECT_EQ(party_list[0].icon, 0);
    set_animal_mode(0);
    EXPECT_EQ(party_count, 1);
    draw_panels(0);
    EXPECT_GT(magic_region, 0);
    EXPECT_EQ(party_list[0].icon, MAGIC_ICON);

    // While event 29 is queued there is no magic button either.
    schedule_event(TIMED_NO_MAGIC, 3);
    draw_panels(0);
    EXPECT_EQ(magic_region, 0);
    cancel_event(TIMED_NO_MAGIC);
    magic_pending = 1;   // choosing a target: the player stands in the cell
    draw_panels(0);
    EXPECT_EQ(party_list[0].icon, MAGIC_TARGET_ICON);
    EXPECT_EQ(party_list[0].object, 1);
    EXPECT_EQ(magic_region, 0);
}

TEST_F(main_screen, ObjectPanelScrollsByHalfItsCapacityAndNeverPastTheEnd) {
    party_layout(1, 0);
    redraw_screen(EV_REDRAW_ALL);
    collect_panel_objects();
    int carried = panel_count;
    EXPECT_EQ(face_colour(586, 363), picture_colour(262));
    scroll_panel(2);   // everything fits: the scroll buttons do nothing
    EXPECT_EQ(panel_scroll, 0);
    // Give the player plain items until 20 objects show.
    for (int obj = 100; obj <= OBJECT_COUNT && panel_count < 20; ++obj) {
        if (obj_kind(obj) != OBJ_ITEM || obj_loc(obj)) continue;
        move_obj(obj, player, 0);
        collect_panel_objects();
    }
    ASSERT_EQ(panel_count, 20) << carried;
    draw_panels(0);
    EXPECT_EQ(face_colour(586, 363), picture_colour(261));
    scroll_panel(2);
    EXPECT_EQ(panel_scroll, 7);
    scroll_panel(2);   // 7..19 shows the last object: no further
    EXPECT_EQ(panel_scroll, 7);
    scroll_panel(1);
    EXPECT_EQ(panel_scroll, 0);
    scroll_panel(1);
    EXPECT_EQ(panel_scroll, 0);
}

TEST_F(main_screen, ExitMaskAsksExitFunctionsQuietly) {
    // A room with an exit function among its exits.
    int room = 0, function = -1, direction = 0;
    for (int r = 1; r <= OBJECT_COUNT && !room; ++r) {
        int count = 0;
        const exit_entry* exits = room_exits(r, &count);
        for (int i = 0; i < count; ++i)
            if (exits[i].type == EXIT_HANDLER) {
                room = r;
                function = exits[i].value;
                direction = exits[i].direction;
            }
    }
    ASSERT_GT(room, 0);
    current_room = int16_t(room);
    current_direction = 0;
    int bit = 1 << (direction - 1);
    for (int answer : {0, -1, 488}) {
        world.exit_answer[function] = answer;
        EXPECT_EQ(exit_mask() & bit, 0) << answer;
    }
    world.exit_answer[function] = 5;
    world.exit_calls.clear();
    EXPECT_EQ(exit_mask() & bit, bit);
    EXPECT_EQ(current_direction, 0);
    ASSERT_FALSE(world.exit_calls.empty());
    for (const handler_call& c : world.exit_calls) EXPECT_EQ(c.message, EXIT_QUERY);
    // Room and message exits always show.
    int count = 0;
    const exit_entry* exits = room_exits(room, &count);
    for (int i = 0; i < count; ++i) {
        if (exits[i].type == EXIT_HANDLER) continue;
        EXPECT_NE(exit_mask() & (1 << (exits[i].direction - 1)), 0);
    }
}

TEST_F(main_screen, VerbColumnRowsAndHighlight) {
    party_layout(1, 0);
    redraw_screen(EV_REDRAW_ALL);
    int row1 = general_row_y(1);
    int y = row1 + 3;
    EXPECT_EQ(verb_at(WIN_SCREEN, SCREEN_REGION_VERBS, &y), normal_verbs[1]);
    EXPECT_EQ(y, row1);
    EXPECT_EQ(verb_row_y(normal_verbs[3], 0), general_row_y(3));
    EXPECT_EQ(verb_row_y(85, 0), 0);
    y = 9;
    EXPECT_EQ(verb_at(WIN_PARTY, magic_region, &y), VERB_USE_MAGIC);

    highlight_verb(2, row1);
    EXPECT_EQ(highlighted_verb, 2);
    bool yellow = false;
    for (int x = VERB_X; x < 60 && !yellow; ++x)
        for (int yy = row1; yy < general_row_y(2); ++yy) yellow |= pixel(x, yy) == HIGHLIGHT_COLOUR;
    EXPECT_TRUE(yellow);
    highlight_verb(2, general_row_y(3));   // already highlighted: nothing moves
    EXPECT_EQ(highlighted_verb_y, row1);
    highlight_verb(VERB_USE_MAGIC, 370);   // the magic cell is highlighted instead
    EXPECT_EQ(highlighted_verb, VERB_USE_MAGIC);
    bool verb_yellow = false;
    for (int x = VERB_X; x < 60; ++x)
        for (int yy = row1; yy < general_row_y(2); ++yy) verb_yellow |= pixel(x, yy) == HIGHLIGHT_COLOUR;
    EXPECT_FALSE(verb_yellow);
    highlight_verb(3, 0);   // y 0 only takes the highlight away
    EXPECT_EQ(highlighted_verb, 0);
    highlight_verb(2, row1);
    highlight_verb(0, 0);
    EXPECT_EQ(highlighted_verb, 0);
}

TEST_F(main_screen, WaitKeyEndsOnTimeOrOnAKey) {
    uint32_t start = get_time();
    EXPECT_EQ(wait_key(500), 0);
    EXPECT_GE(get_time() - start, 500u);
    push_key('x');
    EXPECT_EQ(wait_key(0), 'x');
}

TEST_F(main_screen, ViewModeSwitchRedrawsAndSkipsTheRoomInMapView) {
    redraw_screen(EV_REDRAW_ALL);
    screen_hooks.draw_map = [] { ++view_drawn; };
    world.handler_calls.clear();
    set_view_mode(1);
    EXPECT_EQ(view_mode, 1);
    EXPECT_TRUE(hall_messages().empty());
    set_view_mode(0);
    EXPECT_EQ(hall_messages(), (std::vector<int>{MSG_COMPOSE_VIEW, MSG_VIEW_READY}));
    screen_hooks = screen_services{};
}
