// The travel map (see travel_map.h).
//
// The map's click regions come from the region file of the map picture, one
// region per destination numbered from 1; the regions of destinations whose
// route flag is clear are disabled through the map's overlay list, so the
// pointer finds only open destinations.  The label of the destination under
// the pointer is drawn over the map with the screen under it kept in the
// sentence line's save-under image, which the main screen builds again when
// it is redrawn.
#include "screens/travel_map.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/dialogs.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/overlays.h"
#include "engine/saved_state.h"
#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

namespace {

constexpr int PIC_MAP = 19200;   // + map - 1, maps 1..4; also their region entries
constexpr int MAPS_WITH_PICTURES = 4;

// ---- the destinations -------------------------------------------------------------------------

struct destination {
    int map, region, room, flag;
    text_ref label, second_line;   // second_line: null for a one-line label
    int x, y;                      // the label's top-left
};
constexpr destination destinations[] = {
    {1, 1, 43, 0, "Halvost", nullptr, 404, 324},
    {1, 2, 93, 1, 0xF02F0006, nullptr, 122, 117},
    {2, 1, 201, 3, "Tree City", nullptr, 370, 12},
    {2, 2, 251, 4, "Citadel", nullptr, 132, 244},
    {3, 1, 303, 5, "Dusmoren", nullptr, 46, 187},
    {3, 2, 357, 6, "Zuvenor'", "Palace", 544, 182},
    {3, 3, 338, 7, "Secret Cave", nullptr, 330, 213},
};

const destination* destination_of(int map, int region) {
    for (const destination& d : destinations)
        if (d.map == map && d.region == region) return &d;
    return nullptr;
}

// ---- working state ------------------------------------------------------------------------------

int travel_map_number = 0;
int travel_choice = -1;        // the landing room under the pointer, -1 none
int travel_map_window = -1;
int label_room = -1;           // the room whose label is shown, -1 none

bool route_set(int flag) { return flag >= 0 && flag < ROUTE_FLAG_COUNT && route_flags[flag] != 0; }

void set_route(int flag) {
    if (flag >= 0 && flag < ROUTE_FLAG_COUNT) route_flags[flag] = 1;
}

// A destination's region counts while the map shown is its map and its
// route flag is set.
template <int Map, int Flag>
int route_open(int) {
    return travel_map_number == Map && route_set(Flag);
}
constexpr overlay_predicate route_1a_open = route_open<1, 0>;
constexpr overlay_predicate route_1b_open = route_open<1, 1>;
constexpr overlay_predicate route_2a_open = route_open<2, 3>;
constexpr overlay_predicate route_2b_open = route_open<2, 4>;
constexpr overlay_predicate route_3a_open = route_open<3, 5>;
constexpr overlay_predicate route_3b_open = route_open<3, 6>;
constexpr overlay_predicate route_3c_open = route_open<3, 7>;

// Per map, its destinations' regions (the picture field names the region).
const overlay map_1_destinations[] = {{0, 0, 1, 0, route_1a_open}, {0, 0, 2, 0, route_1b_open}};
const overlay map_2_destinations[] = {{0, 0, 1, 0, route_2a_open}, {0, 0, 2, 0, route_2b_open}};
const overlay map_3_destinations[] = {
    {0, 0, 1, 0, route_3a_open}, {0, 0, 2, 0, route_3b_open}, {0, 0, 3, 0, route_3c_open}};
struct overlay_list {
    const overlay* list;
    int count;
};
const overlay_list map_destination_overlays[] = {
    {map_1_destinations, int(std::size(map_1_destinations))},
    {map_2_destinations, int(std::size(map_2_destinations))},
    {map_3_destinations, int(std::size(map_3_destinations))},
};

// ---- pictures ----------------------------------------------------------------------------------------

// The route overlays drawn while their flag is set.
struct route_overlay {
    int map, flag, picture;
};
constexpr int PIC_OVERLAY_ROUTE_1 = 19204, PIC_OVERLAY_ROUTE_2 = 19205;
constexpr int PIC_OVERLAY_ROUTE_7 = 19206, PIC_OVERLAY_ROUTE_6 = 19207;
constexpr route_overlay route_overlays[] = {
    {1, 1, PIC_OVERLAY_ROUTE_1}, {1, 2, PIC_OVERLAY_ROUTE_2}, {3, 7, PIC_OVERLAY_ROUTE_7}, {3, 6, PIC_OVERLAY_ROUTE_6}};

// The ship where it stands.
struct ship_picture {
    int room, picture;
};
constexpr ship_picture ship_pictures[] = {{43, 19208},  {93, 19209},  {251, 19211}, {201, 19212},
                                          {303, 19213}, {338, 19214}, {357, 19215}};

// The ship's flight from one landing room to another.
struct route {
    int from, to, first, count;
};
constexpr route routes[] = {
    {93, 43, 19491, 70},  {43, 93, 19456, 35},  {251, 201, 19561, 49}, {201, 251, 19610, 72},
    {338, 303, 19712, 59}, {338, 357, 19682, 21}, {303, 338, 19968, 40}, {303, 357, 20008, 53},
    {357, 338, 19835, 44}, {357, 303, 19771, 64},
};

// A realm's first arrival, maps 1..3 (map 4 has none): its picture, its
// animation and the route flags it opens.
struct arrival {
    int picture, first, count;
    int flags[2];   // -1: none
};
constexpr arrival arrivals[] = {
    {19251, 19252, 33, {0, -1}},
    {19285, 19286, 39, {3, 4}},
    {19325, 19326, 27, {5, -1}},
};

const arrival* arrival_of(int map) {
    return map >= 1 && map <= int(std::size(arrivals)) ? &arrivals[map - 1] : nullptr;
}

// Two narrations per map, shown in turn on a first arrival.
constexpr uint32_t map_narrations[MAPS_WITH_PICTURES][2] = {
    {0xF02F0000, 0xF02F0001}, {0xF02F0002, 0xF02F0003}, {0xF02F0004, 0}, {0xF02F0005, 0}};

// Route openings and the scripted scenes: consecutive pictures played
// forwards, the overlays they leave, the ships of the two scenes of map 1,
// and the narrations and voices of scene 2.
struct picture_run {
    int first, count;
};
constexpr picture_run ROUTE_1_OPENING = {19217, 10}, ROUTE_6_OPENING = {19244, 7};
constexpr picture_run ROUTE_2_OPENING = {19227, 10}, ROUTE_7_OPENING = {19237, 7};
constexpr picture_run SCENE_0_FLIGHT = {19921, 37}, SCENE_2_FLIGHT = {19879, 42};
constexpr int PIC_SCENE_0_SHIP = 19210, PIC_SCENE_2_SHIP = 19216;
constexpr uint32_t SCENE_2_TEXTS[4] = {0xF02F0007, 0xF02F0008, 0xF02F0009, 0xF02F000A};
constexpr int SCENE_2_VOICES[2] = {1240, 1241};   // with the third and fourth text
constexpr uint32_t PAUSE_MS = 1000;

void play_run(const picture_run& r) { play_pictures(r.first, r.count, 0); }

constexpr int LABEL_FONT = 1, LABEL_COLOUR = 15, LABEL_OUTLINE = 0;
constexpr int NARRATION_WIDTH = 480;
constexpr int NARRATION_MARGIN = 9;   // the frame above and below the text

// The ship's route to `to` from where it stands, when there is one.
void play_route(int to, int from) {
    for (const route& r : routes)
        if (r.from == from && r.to == to) {
            play_run({r.first, r.count});
            return;
        }
}

// ---- labels ---------------------------------------------------------------------------------------------

void take_label_away() {
    if (sentence_image.magic == IMAGE_MAGIC && sentence_image.loaded) {
        hide_cursor_push();
        draw_image(&sentence_image);
        restore_cursor();
    }
    free_image(&sentence_image);
    label_room = -1;
}

void show_label(const destination& d) {
    take_label_away();
    // Copied one at a time: a text from the text file lives in its cache.
    const char* text = get_text(d.label);
    std::string first = text ? text : "";
    text = get_text(d.second_line);
    std::string second = text ? text : "";
    select_font(LABEL_FONT);
    int colour = 0, background = 0;
    get_text_colours(&colour, &background);
    int outline = set_outline_colour(LABEL_OUTLINE);
    set_text_colours(LABEL_COLOUR, -1);
    int h = font_line_height();
    int wide = std::max(text_width(first.c_str()), second.empty() ? 0 : text_width(second.c_str()));
    int lines = second.empty() ? 2 : 3;
    hide_cursor_push();
    init_image(&sentence_image);
    capture_image(&sentence_image, d.x, d.y, d.x + wide + 2 - 1, d.y + lines * h - 1);
    set_text_pos(d.x, d.y);
    draw_text(first.c_str());
    if (!second.empty()) {
        set_text_pos(d.x, d.y + h);
        draw_text(second.c_str());
    }
    restore_cursor();
    set_text_colours(colour, background);
    set_outline_colour(outline);
    label_room = d.room;
}

// The pointer over region r of the map window (0: none).
void hover(int r) {
    travel_choice = -1;
    if (r == 0) {
        take_label_away();
        return;
    }
    const destination* d = destination_of(travel_map_number, r);
    if (!d) return;   // not a destination of this map: the label stays
    travel_choice = d->room;
    if (label_room != d->room) show_label(*d);
}

// The region id under (x, y) in the map window; 0 for none (disabled
// regions are skipped).
int region_under(int x, int y) {
    int window = -1, index = -1;
    if (!find_region(x, y, &window, &index, nullptr) || window != travel_map_window || index <= 0) return 0;
    return region_id(window, index);
}

// ---- opening and closing -------------------------------------------------------------------------

void draw_map(int map, int mode, int argument) {
    bool pictured = map >= 1 && map <= MAPS_WITH_PICTURES;
    if (pictured) {
        int picture = PIC_MAP + map - 1;
        if (mode == TRAVEL_CHOOSE) {
            set_rgn_window(travel_map_window);
            load_regions(picture);
            if (map <= int(std::size(map_destination_overlays)))
                check_overlays(map_destination_overlays[map - 1].list, map_destination_overlays[map - 1].count);
        }
        draw_screen_picture(picture, 0);
    }
    if (mode != TRAVEL_FIRST_ARRIVAL) {
        for (const route_overlay& o : route_overlays)
            if (o.map == map && route_set(o.flag)) draw_screen_picture(o.picture, 1);
        for (const ship_picture& s : ship_pictures)
            if (s.room == ship_landing_room) draw_screen_picture(s.picture, 1);
    } else if (const arrival* a = arrival_of(map)) {
        draw_screen_picture(a->picture, 1);
    }
    if (mode == TRAVEL_SCENE && map == 1) {
        if (argument == 2) draw_screen_picture(PIC_SCENE_2_SHIP, 1);
        else if (argument == 0) draw_screen_picture(PIC_SCENE_0_SHIP, 1);
    }
}

void open_map(int map, int mode, int argument) {
    enter_full_screen(MODE_640X480);
    travel_map_window = open_window(0, 0, max_x, max_y);
    travel_map_number = map;
    travel_choice = -1;
    label_room = -1;
    free_image(&sentence_image);
    select_window(travel_map_window);
    if (mode == TRAVEL_CHOOSE) {
        set_arrow_cursor();
    } else {
        if (mode == TRAVEL_FIRST_ARRIVAL)
            if (const arrival* a = arrival_of(map))
                for (int flag : a->flags) set_route(flag);
        set_wait_cursor();
    }
    show_cursor(1);
    draw_map(map, mode, argument);
    // Set after drawing: the new route shows from the next drawing of the map.
    if (mode == TRAVEL_OPEN_ROUTE) set_route(argument);
    fade_in_full_screen(false);
    std::copy(background_colours, background_colours + 48, screen_palette + 48);
    set_palette(screen_palette);
}

int close_map() {
    free_image(&sentence_image);
    label_room = -1;
    leave_full_screen(1);
    travel_map_window = -1;
    return travel_choice;
}

// ---- the modes ---------------------------------------------------------------------------------------

void choose_destination() {
    for (;;) {
        input_event ev{};
        wait_screen_event(&ev);
        if (ev.type == EV_MOVE) {
            hover(region_under(ev.x, ev.y));
        } else if (ev.type == EV_PRESS) {
            hover(region_under(ev.x, ev.y));
            break;
        } else if (ev.type == EV_KEY && ev.code == 13) {
            int x = 0, y = 0;
            get_mouse(&x, &y);
            hover(region_under(x, y));
            break;
        } else if (ev.type == EV_KEY && ev.code == 27) {
            travel_choice = -1;
            break;
        }
    }
    if (travel_choice == -1) return;
    play_route(travel_choice, ship_landing_room);
    wait_key_or_click();
}

void open_route(int argument) {
    hide_cursor();
    delay(PAUSE_MS);
    if (argument == 1) {
        play_run(ROUTE_1_OPENING);
        draw_screen_picture(PIC_OVERLAY_ROUTE_1, 1);
    } else if (argument == 6) {
        play_run(ROUTE_6_OPENING);
        draw_screen_picture(PIC_OVERLAY_ROUTE_6, 1);
    }
    wait_key_or_click();
}

void first_arrival(int map) {
    if (map >= 1 && map <= MAPS_WITH_PICTURES)
        for (uint32_t text : map_narrations[map - 1]) {
            const char* t = text ? get_text(text) : nullptr;
            if (t && *t) show_map_narration(text);
        }
    if (const arrival* a = arrival_of(map)) play_run({a->first, a->count});
    wait_key_or_click();
}

void play_scene(int argument) {
    hide_cursor();
    delay(PAUSE_MS);
    switch (argument) {
    case 0:
        play_run(SCENE_0_FLIGHT);
        wait_key_or_click();
        break;
    case 2:
        // No wait of its own at the end: the last narration's is enough.
        set_route(2);
        play_run(ROUTE_2_OPENING);
        draw_screen_picture(PIC_OVERLAY_ROUTE_2, 1);
        delay(PAUSE_MS);
        show_map_narration(SCENE_2_TEXTS[0]);
        show_map_narration(SCENE_2_TEXTS[1]);
        play_run(SCENE_2_FLIGHT);
        // Each voice plays while its narration is shown.
        post_event(EV_VOICE, SCENE_2_VOICES[0]);
        show_map_narration(SCENE_2_TEXTS[2]);
        post_event(EV_VOICE, SCENE_2_VOICES[1]);
        show_map_narration(SCENE_2_TEXTS[3]);
        break;
    case 7:
        set_route(7);
        play_run(ROUTE_7_OPENING);
        draw_screen_picture(PIC_OVERLAY_ROUTE_7, 1);
        delay(PAUSE_MS);
        play_route(338, 357);
        wait_key_or_click();
        break;
    default:
        wait_key_or_click();
        break;
    }
}

// Waits for a key or a press (then for the buttons to be up).  Voice and
// music events play as they come; the main screen's events are not for
// this screen and stay queued.
void wait_reading() {
    for (;;) {
        input_event ev{};
        if (!get_event(EV_KEY | EV_PRESS | EV_MUSIC | EV_VOICE, &ev)) continue;
        if (ev.type == EV_KEY) return;
        if (ev.type == EV_PRESS) {
            wait_buttons_up();
            return;
        }
        dispatch_event(ev);
    }
}

}  // namespace

void show_map_narration(text_ref text) {
    // Centred on the screen, and never taller than it.
    int h = text_box_height(text, max_y - 2 * NARRATION_MARGIN - 2);
    int left = (max_x + 1 - NARRATION_WIDTH) / 2;
    int top = (max_y + 1 - h) / 2;
    image_record under;
    init_image(&under);
    int was = current_window;
    draw_text_box(text, left, top, top + h, &under);
    set_check_cursor();
    show_cursor(1);
    wait_reading();
    close_screen_box(-1, &under, was);
    set_wait_cursor();
}

int run_travel_map(int map, int mode, int argument) {
    open_map(map, mode, argument);
    switch (mode) {
    case TRAVEL_CHOOSE:
        choose_destination();
        break;
    case TRAVEL_OPEN_ROUTE:
        open_route(argument);
        break;
    case TRAVEL_FIRST_ARRIVAL:
        first_arrival(map);
        break;
    case TRAVEL_SCENE:
        play_scene(argument);
        break;
    default:
        break;
    }
    int choice = close_map();
    return mode == TRAVEL_CHOOSE ? choice : -1;
}
