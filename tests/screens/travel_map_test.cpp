// The travel map played by scripted clicks and keys on the stand-in maps.
//
// What the map shows while it is open is sampled through the picture
// delays: every picture of a route, opening, arrival or scene sequence takes
// its frame delay once, so counting them tells which sequence played (their
// lengths differ), and the first one shows the map as it stood when the
// sequence began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/mainloop.h"
#include "engine/saved_state.h"
#include "engine/test_audio.h"
#include "host/host.h"
#include "platform/core.h"
#include "screens/screens_fixture.h"
#include "screens/travel_map.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/events.h"
#include "tools/standin_travel.h"

namespace {

// The pictures of sequences played, and the screen when the first began.
struct picture_log {
    int played = 0;
    std::vector<uint8_t> first_screen;
};
picture_log pictures;

int count_picture() {
    if (pictures.played++ == 0) pictures.first_screen = full_screen_world::screen_pixels();
    return 0;
}

const standin_map_destination& destination(int room) {
    for (const standin_map_destination& d : standin_map_destinations)
        if (d.room == room) return d;
    return standin_map_destinations[0];
}

// A point on a destination's label.
std::string at_label(int room) { return std::to_string(destination(room).x + 8) + " " + std::to_string(destination(room).y + 6); }
std::string click_label(int room, int then_ms = 300) {
    return script_click(destination(room).x + 8, destination(room).y + 6, then_ms);
}

class travel_world : public full_screen_world {
protected:
    travel_world() {
        std::fill(std::begin(route_flags), std::end(route_flags), 0);
        ship_landing_room = 471;
        set_picture_random(count_picture);
        pictures = picture_log{};
    }
    ~travel_world() override { set_picture_random(nullptr); }
    // Runs the map on a script; `waited` says whether the screen took every
    // line of it (a key given for a wait that never came stays pending or
    // untaken).  The scripts' last keys are letters: the main screen's
    // redraw takes a waiting Space or Enter.
    static int run(int map, int mode, int argument, const std::string& script, bool* waited = nullptr) {
        pictures = picture_log{};
        while (key_pending()) get_key();
        std::string whole = "wait 1500\n" + script;
        int before = host_headless_lines_taken();
        host_headless_set_script_text(whole);
        int result = run_travel_map(map, mode, argument);
        int lines = int(std::count(whole.begin(), whole.end(), '\n'));
        if (waited) *waited = host_headless_lines_taken() - before == lines && !key_pending();
        return result;
    }
    static void open_all() { std::fill(std::begin(route_flags), std::end(route_flags), 1); }
    static std::vector<int> flags() { return std::vector<int>(std::begin(route_flags), std::end(route_flags)); }
};

// Whether picture id (a placed stand-in picture) is on the screen `screen`.
bool shows(const std::vector<uint8_t>& screen, int id) {
    pic_picture p = standin_travel_picture(id);
    if (p.items.empty() || screen.size() < 640u * 480u) return false;
    int x = p.items[0].x + 1, y = p.items[0].y + 1;
    return screen[size_t(y) * 640 + size_t(x)] == p.pixels[size_t(p.width) + 1];
}

}  // namespace

TEST_F(travel_world, each_open_destination_is_chosen_and_the_ship_flies_its_route) {
    struct trip {
        int map, from, to, pictures;
    };
    const trip trips[] = {
        {1, 93, 43, 70},  {1, 43, 93, 35},  {2, 251, 201, 49}, {2, 201, 251, 72}, {3, 338, 303, 59},
        {3, 338, 357, 21}, {3, 303, 338, 40}, {3, 303, 357, 53}, {3, 357, 338, 44}, {3, 357, 303, 64},
        // Where the ship stands already: no flight, but still the wait.
        {1, 43, 43, 0},   {3, 471, 338, 0},
    };
    open_all();
    for (const trip& t : trips) {
        ship_landing_room = int16_t(t.from);
        bool waited = false;
        EXPECT_EQ(run(t.map, TRAVEL_CHOOSE, -1, "move " + at_label(t.to) + "\nwait 300\n" + click_label(t.to, 6000) + "key x\n", &waited),
                  t.to) << t.from << " -> " << t.to;
        EXPECT_EQ(pictures.played, t.pictures) << t.from << " -> " << t.to;
        EXPECT_TRUE(waited) << t.from << " -> " << t.to << ": a key after the flight";
    }
    // Enter takes the destination under the pointer.
    ship_landing_room = 93;
    EXPECT_EQ(run(1, TRAVEL_CHOOSE, -1, "move " + at_label(43) + "\nwait 300\nkey Enter\nwait 6000\nkey x\n"), 43);
    EXPECT_EQ(pictures.played, 70);
    EXPECT_EQ(screen_mode, MODE_640X480);
    EXPECT_EQ(flags(), std::vector<int>(8, 1)) << "choosing opens nothing";
}

TEST_F(travel_world, a_closed_route_or_no_destination_answers_minus_1_at_once) {
    struct miss {
        const char* what;
        std::vector<int> open;   // route flags set
        int map;
        std::string script;
    };
    const miss misses[] = {
        {"no route of the map open", {}, 1, click_label(43)},
        {"the other route open", {1}, 1, click_label(43)},
        {"that route open, on another map", {0, 1, 2, 3, 4}, 3, click_label(303)},
        {"the sea", {0, 1}, 1, script_click(600, 450)},
        {"Esc over an open destination", {0, 1}, 1, "move " + at_label(43) + "\nwait 300\nkey Esc\n"},
        {"map 4 has no destination", {0, 1, 2, 3, 4, 5, 6, 7}, 4, click_label(43)},
        {"map 5 has no picture", {0, 1, 2, 3, 4, 5, 6, 7}, 5, click_label(43)},
        {"no such map", {0, 1, 2, 3, 4, 5, 6, 7}, 9, click_label(43)},
    };
    ship_landing_room = 93;
    for (const miss& m : misses) {
        std::fill(std::begin(route_flags), std::end(route_flags), 0);
        for (int f : m.open) route_flags[f] = 1;
        bool waited = true;
        EXPECT_EQ(run(m.map, TRAVEL_CHOOSE, -1, m.script + "key x\n", &waited), -1) << m.what;
        EXPECT_EQ(pictures.played, 0) << m.what;
        EXPECT_FALSE(waited) << m.what << ": no wait after nothing chosen";
    }
}

TEST_F(travel_world, the_label_of_the_destination_under_the_pointer_follows_it) {
    open_all();
    // The label's left end is left out: the first picture of a flight
    // covers it.
    auto label_shown = [](const std::vector<uint8_t>& screen, int room) {
        const standin_map_destination& d = destination(room);
        pic_picture map = standin_travel_picture(0x4B00 + d.map - 1);
        int differ = 0;
        for (int y = d.y; y < d.y + 12; ++y)
            for (int x = d.x + 8; x < d.x + 48; ++x) differ += screen[size_t(y) * 640 + size_t(x)] != map.pixels[size_t(y) * 640 + size_t(x)];
        return differ > 20;
    };
    ship_landing_room = 93;
    EXPECT_EQ(run(1, TRAVEL_CHOOSE, -1, "move " + at_label(93) + "\nwait 300\nmove " + at_label(43) + "\nwait 300\n" + click_label(43, 6000) + "key x\n"), 43);
    ASSERT_EQ(pictures.played, 70);
    EXPECT_TRUE(label_shown(pictures.first_screen, 43));
    EXPECT_FALSE(label_shown(pictures.first_screen, 93)) << "the map put back under the old label";
    EXPECT_TRUE(shows(pictures.first_screen, 19209)) << "the ship at 93";
    EXPECT_TRUE(shows(pictures.first_screen, 19204)) << "route 1";
    EXPECT_TRUE(shows(pictures.first_screen, 19205)) << "the scripted route";

    // Off every destination the label goes; a press there chooses nothing.
    EXPECT_EQ(run(1, TRAVEL_CHOOSE, -1, "move " + at_label(43) + "\nwait 300\n" + script_click(600, 450)), -1);
}

TEST_F(travel_world, opening_a_route_sets_its_flag_after_the_map_is_drawn) {
    ship_landing_room = 43;
    bool waited = false;
    EXPECT_EQ(run(1, TRAVEL_OPEN_ROUTE, 1, "wait 3000\nkey x\n", &waited), -1);
    EXPECT_TRUE(waited);
    EXPECT_EQ(flags(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pictures.played, 10);
    EXPECT_FALSE(shows(pictures.first_screen, 19204)) << "the route is drawn by its animation, not yet as an overlay";

    // The new destination is offered from the next opening on, its overlay drawn.
    EXPECT_EQ(run(1, TRAVEL_CHOOSE, -1, "move " + at_label(93) + "\nwait 300\n" + click_label(93, 6000) + "key x\n"), 93);
    EXPECT_EQ(pictures.played, 35);
    EXPECT_TRUE(shows(pictures.first_screen, 19204));

    struct opening {
        int map, argument, pictures;
        std::vector<int> flags;
    };
    const opening openings[] = {
        {3, 6, 7, {0, 1, 0, 0, 0, 0, 1, 0}},
        {2, 4, 0, {0, 1, 0, 0, 1, 0, 1, 0}},    // a flag without an animation
        {2, 8, 0, {0, 1, 0, 0, 1, 0, 1, 0}},    // no such flag
        {2, -1, 0, {0, 1, 0, 0, 1, 0, 1, 0}},
    };
    for (const opening& o : openings) {
        EXPECT_EQ(run(o.map, TRAVEL_OPEN_ROUTE, o.argument, "wait 3000\nkey x\n", &waited), -1) << o.argument;
        EXPECT_TRUE(waited) << o.argument;
        EXPECT_EQ(pictures.played, o.pictures) << o.argument;
        EXPECT_EQ(flags(), o.flags) << o.argument;
    }
}

TEST_F(travel_world, a_first_arrival_opens_the_realm_after_its_narrations) {
    struct arrival {
        int map;
        std::vector<int> flags;
        int narrations, pictures, picture;
    };
    const arrival arrivals[] = {
        {1, {1, 0, 0, 0, 0, 0, 0, 0}, 2, 33, 19251},
        {2, {0, 0, 0, 1, 1, 0, 0, 0}, 2, 39, 19285},
        {3, {0, 0, 0, 0, 0, 1, 0, 0}, 1, 27, 19325},
        {4, {0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 0},
    };
    ship_landing_room = 93;
    for (const arrival& a : arrivals) {
        std::fill(std::begin(route_flags), std::end(route_flags), 0);
        std::string keys;
        for (int n = 0; n <= a.narrations; ++n) keys += "sync\nkey x\n";
        bool waited = false;
        EXPECT_EQ(run(a.map, TRAVEL_FIRST_ARRIVAL, -1, keys, &waited), -1) << a.map;
        EXPECT_TRUE(waited) << a.map << ": a key for each narration and one at the end";
        EXPECT_EQ(flags(), a.flags) << a.map;
        EXPECT_EQ(pictures.played, a.pictures) << a.map;
        if (a.picture) {
            EXPECT_TRUE(shows(pictures.first_screen, a.picture)) << a.map;
            EXPECT_FALSE(shows(pictures.first_screen, 19209)) << a.map << ": no ship on a first arrival";
        }
    }
}

TEST_F(travel_world, the_scripted_scenes) {
    struct scene {
        int map, argument;
        int keys, pictures;
        std::vector<int> flags;
    };
    const scene scenes[] = {
        {1, 0, 1, 37, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 7, 1, 7 + 44, {0, 0, 0, 0, 0, 0, 0, 1}},
        {1, 2, 4, 10 + 42, {0, 0, 1, 0, 0, 0, 0, 1}},   // four narrations and no wait of its own
        {1, 5, 1, 0, {0, 0, 1, 0, 0, 0, 0, 1}},
    };
    ship_landing_room = 93;
    for (const scene& s : scenes) {
        std::string keys;
        for (int k = 0; k < s.keys; ++k) keys += "sync\nkey x\n";
        bool waited = false;
        EXPECT_EQ(run(s.map, TRAVEL_SCENE, s.argument, keys, &waited), -1) << s.argument;
        EXPECT_TRUE(waited) << s.argument;
        EXPECT_EQ(pictures.played, s.pictures) << s.argument;
        EXPECT_EQ(flags(), s.flags) << s.argument;
    }
}

namespace {

struct voice_start {
    int lines_taken;
    bool box_shown;
};
std::vector<voice_start> voice_starts;
std::vector<uint8_t> map_1;
int lines_before = 0;

void note_voice(plat_trace_kind kind, const void*, int) {
    if (kind != TRACE_SAMPLE_PLAY) return;
    // The narration box's frame stands left of the text, 240 pixels down.
    bool box = full_screen_world::pixel(74, 240) != map_1[240 * 640 + 74];
    voice_starts.push_back({host_headless_lines_taken() - lines_before, box});
}

}  // namespace

TEST_F(travel_world, narrations_play_the_voices_posted_for_them_and_leave_the_main_screens_events) {
    std::vector<std::vector<uint8_t>> voc(1242);
    voc[1240] = voc[1241] = std::vector<uint8_t>(11025, 150);   // half a second each
    ASSERT_EQ(start_test_audio(1, voc), -1) << platform.out << platform.err;
    map_1 = standin_travel_picture(0x4B00).pixels;
    voice_starts.clear();
    static int commands = 0, redraws = 0;
    dispatch.execute = [] { ++commands; };
    dispatch.redraw = [](int) { ++redraws; };
    drain_events();
    post_event(EV_EXECUTE, 0);
    post_event(EV_BUTTON, 8);
    plat_set_trace(note_voice);
    lines_before = host_headless_lines_taken();
    // Lines: 2 the first narration's key, 4 the second's, 7 the third's
    // (after its voice), 10 the fourth's.
    EXPECT_EQ(run(1, TRAVEL_SCENE, 2, "sync\nkey x\nsync\nkey x\nsync\nwait 2000\nkey x\nsync\nwait 2000\nkey x\n"), -1);
    plat_set_trace(nullptr);
    ASSERT_EQ(voice_starts.size(), 2u);
    EXPECT_TRUE(voice_starts[0].box_shown && voice_starts[1].box_shown);
    EXPECT_GE(voice_starts[0].lines_taken, 1 + 4);
    EXPECT_LT(voice_starts[0].lines_taken, 1 + 7);
    EXPECT_GE(voice_starts[1].lines_taken, 1 + 7);
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(drain_events(), "512,256:8") << "the main screen's events wait for it";
    stop_test_audio();
}
