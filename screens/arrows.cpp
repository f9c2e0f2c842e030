// The arrows puzzle (see arrows.h).
//
// Each stone is drawn over a saved copy of the floor under it.  The undo
// list holds the player's own moves only: the moves a hint step plays are
// not recorded, so they cannot be undone.
#include "screens/arrows.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/game_menu.h"
#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/sound/audio.h"
#include "system/text/textwin.h"

int stone_orientations[STONE_COUNT] = {};
const int arrows_solution[ARROWS_SOLUTION_MOVES] = {0, 2, 6, 8, 1, 3, 5, 7, 1, 3, 5, 7, 4};
int frustration_count = 0;
int hint_step = 0;

namespace {

constexpr int PIC_FLOOR = 16384;
constexpr int PIC_FIRST_STONE = 16385;   // + orientation x 10 + frame
constexpr int TURN_FRAMES = 10;
constexpr int STONE_PICTURES = 4 * TURN_FRAMES;
constexpr int SOUND_TURN = 2519;

constexpr region_point stone_corners[STONE_COUNT] = {{86, 62},  {139, 59},  {193, 62},  {83, 103}, {139, 101},
                                                     {197, 104}, {78, 145}, {141, 145}, {199, 145}};
constexpr region_point stone_outline[] = {{13, 0}, {35, 0}, {48, 13}, {48, 27}, {36, 39}, {13, 39}, {0, 28}, {0, 11}};
constexpr int UNDER_WIDTH = 44, UNDER_HEIGHT = 37;

enum button { BUTTON_UNDO = 1, BUTTON_RESET, BUTTON_HELP, BUTTON_EXIT };
// Regions 1..4 of the screen's window, in this order; the Hint button comes
// after them when it is offered at the opening, else after the stones.
constexpr screen_button buttons[] = {{263, 136, "Undo"}, {263, 152, "Reset"}, {263, 168, "Help"}, {263, 184, "Exit"}};
constexpr screen_button hint_button = {263, 120, "Hint"};
constexpr int BUTTON_WIDTH = 52;

constexpr help_box_layout help_layout = {32, 36, 288, 164, 40, 43, 280, 157, 13};
constexpr const char* help_text =
    "Turn all nine arrows the right way. A click turns a stone a quarter turn clockwise, and with "
    "it the stones beside it, above and below it.\n"
    "Undo takes back a turn and Reset starts again. After a few tries a Hint button is offered.";
constexpr const char* hint_text =
    "Here is a small hint: turn the four corners together, then the four sides together, and the "
    "centre stone alone at the end.\n"
    "Press Hint again and the stones are turned for you, one step at a time.";

struct arrows_screen {
    int window = -1;
    image_record stones[STONE_PICTURES];
    image_record under[STONE_COUNT];   // the floor under each stone
    int stone_region[STONE_COUNT] = {};
    int hint_region = -1;              // while the Hint button is shown
    undo_list<int32_t> undo;           // stones turned by the player
    bool solved = false;
    bool moved = false;                // made, undone or reset since the last hint step
    bool hinting = false;              // a hint step plays its moves
};

arrows_screen* open_screen = nullptr;

bool all_at_goal() {
    return std::all_of(std::begin(stone_orientations), std::end(stone_orientations), [](int o) { return o == STONE_GOAL; });
}

// The stones a click on `stone` turns: itself and its orthogonal neighbours.
int affected_stones(int stone, int* list) {
    int n = 0;
    list[n++] = stone;
    if (stone % 3 != 2) list[n++] = stone + 1;
    if (stone % 3 != 0) list[n++] = stone - 1;
    if (stone >= 3) list[n++] = stone - 3;
    if (stone < 6) list[n++] = stone + 3;
    return n;
}

void draw_stone(arrows_screen& s, int stone, int frame) {
    int o = stone_orientations[stone] & 3;
    hide_cursor_push();
    if (s.under[stone].loaded) draw_image(&s.under[stone]);
    image_record& r = s.stones[o * TURN_FRAMES + frame];
    if (r.loaded) draw_image_keyed_at(&r, stone_corners[stone].x, stone_corners[stone].y);
    restore_cursor();
}

void set_undo_button(arrows_screen& s, bool enabled) { set_button_enabled(s.window, BUTTON_UNDO, enabled); }

// Every stone back at its start, no moves to undo.
void reset_stones(arrows_screen& s) {
    for (int k = 0; k < STONE_COUNT; ++k) {
        stone_orientations[k] = 0;
        draw_stone(s, k, 0);
    }
    s.undo.clear();
    set_undo_button(s, false);
}

// The quarter turn on the open screen: recorded unless a hint plays it, its
// sound, then ten frames, each the delay of the first stone picture long;
// the tenth shows the stones in their new orientation.
void animate_turn(arrows_screen& s, int stone, const int* list, int n) {
    if (!s.hinting) {
        s.undo.push(stone);
        set_undo_button(s, s.undo.count() > 0);
    }
    play_sound(SOUND_TURN, 1, nullptr);
    for (int frame = 1; frame <= TURN_FRAMES; ++frame) {
        for (int k = 0; k < n; ++k) {
            if (frame == TURN_FRAMES) stone_orientations[list[k]] = (stone_orientations[list[k]] + 1) & 3;
            draw_stone(s, list[k], frame % TURN_FRAMES);
        }
        delay(uint32_t(frame_delay(&s.stones[0])));
    }
}

}  // namespace

int rotate_stones(int stone, int direction) {
    if (stone < 0 || stone >= STONE_COUNT) return all_at_goal() ? 1 : 0;
    int list[5];
    int n = affected_stones(stone, list);
    if (direction >= 0 && open_screen) {
        animate_turn(*open_screen, stone, list, n);
    } else {
        for (int k = 0; k < n; ++k) {
            int& o = stone_orientations[list[k]];
            o = (o + (direction >= 0 ? 1 : 3)) & 3;
            if (open_screen) draw_stone(*open_screen, list[k], 0);
        }
    }
    return all_at_goal() ? 1 : 0;
}

namespace {

enum outcome { GO_ON, LEAVE };

void show_hint_button(arrows_screen& s) {
    s.hint_region = add_text_button(hint_button.x, hint_button.y, hint_button.label, BUTTON_WIDTH);
}

void undo_move(arrows_screen& s) {
    int32_t stone = 0;
    if (s.undo.count() == 0) return;
    s.moved = true;
    s.undo.pop(&stone);
    rotate_stones(stone, -1);
    set_undo_button(s, s.undo.count() > 0);
}

void reset_action(arrows_screen& s) {
    s.moved = true;
    if (s.undo.count() > 0 && ++frustration_count == FRUSTRATION_FOR_HINT && s.hint_region < 0) show_hint_button(s);
    reset_stones(s);
}

outcome give_hint(arrows_screen& s) {
    if (hint_step <= 0) {
        show_help_box(help_layout, hint_text);
        hint_step = 1;
        return GO_ON;
    }
    if (hint_step > ARROWS_SOLUTION_MOVES) return GO_ON;
    s.hinting = true;
    if (s.moved || s.undo.count() > 0) {
        // The player changed something since the last step: the solution is
        // played again from the start up to this step.
        s.moved = false;
        reset_stones(s);
        for (int k = 0; k < hint_step; ++k) rotate_stones(arrows_solution[k], 1);
    } else {
        rotate_stones(arrows_solution[hint_step - 1], 1);
    }
    s.hinting = false;
    if (++hint_step > ARROWS_SOLUTION_MOVES) {
        disable_text_button(s.window, s.hint_region);
        s.solved = true;
        return LEAVE;
    }
    return GO_ON;
}

outcome action(arrows_screen& s, int b) {
    return run_puzzle_button(
               b, {BUTTON_EXIT, BUTTON_HELP, BUTTON_UNDO, BUTTON_RESET}, help_layout, help_text, [&] { undo_move(s); },
               [&] { reset_action(s); })
               ? LEAVE
               : GO_ON;
}

// A press, or Enter, at (x, y): a text button's action (shown pressed
// first), or a stone turned.
outcome act_at(arrows_screen& s, int x, int y) {
    int window = -1, index = -1, type = 0;
    if (!find_region(x, y, &window, &index, &type) || window != s.window || index <= 0) return GO_ON;
    if (type == REGION_TEXT_BUTTON) {
        press_region(s.window, index);
        if (index == s.hint_region) return give_hint(s);
        return action(s, index);
    }
    for (int k = 0; k < STONE_COUNT; ++k) {
        if (s.stone_region[k] != index) continue;
        s.moved = true;
        if (rotate_stones(k, 1)) {
            s.solved = true;
            return LEAVE;
        }
        break;
    }
    return GO_ON;
}

outcome handle(arrows_screen& s, const input_event& ev) {
    if (ev.type == EV_PRESS) return act_at(s, ev.x, ev.y);
    if (ev.type != EV_KEY) return GO_ON;
    switch (ev.code) {
    case KEY_ENTER: {
        int x = 0, y = 0;
        get_mouse(&x, &y);
        return act_at(s, x, y);
    }
    case 'U':
        return action(s, BUTTON_UNDO);
    case 'R':
        return action(s, BUTTON_RESET);
    case '?':
        return action(s, BUTTON_HELP);
    case KEY_ESC:
        return action(s, BUTTON_EXIT);
    case 'H':
        return s.hint_region >= 0 ? give_hint(s) : GO_ON;
    default:
        return GO_ON;
    }
}

bool open_floor(arrows_screen& s) {
    if (!draw_screen_picture(PIC_FLOOR, 0)) return false;
    s.window = open_button_window(buttons, int(std::size(buttons)), BUTTON_WIDTH);
    if (s.window < 0) return false;
    if (frustration_count >= FRUSTRATION_FOR_HINT) {
        // Offered at once: the text hint was had in an earlier opening.
        show_hint_button(s);
        hint_step = 1;
    }
    load_images(s.stones, STONE_PICTURES, PIC_FIRST_STONE, 0);
    hide_cursor_push();
    for (int k = 0; k < STONE_COUNT; ++k) {
        const region_point& at = stone_corners[k];
        s.stone_region[k] = add_polygon_region(s.window, 0, at.x, at.y, stone_outline, int(std::size(stone_outline)));
        capture_image(&s.under[k], at.x, at.y, at.x + UNDER_WIDTH - 1, at.y + UNDER_HEIGHT - 1);
    }
    restore_cursor();
    reset_stones(s);
    // The buttons' bevels take their shades from the main screen's colours.
    std::memcpy(screen_palette + 16 * 3, background_colours, sizeof background_colours);
    set_arrow_cursor();
    show_cursor(1);
    fade_in_full_screen(true);
    return true;
}

int run_screen(arrows_screen& s) {
    init_images(s.stones, STONE_PICTURES);
    init_images(s.under, STONE_COUNT);
    enter_full_screen(MODE_320X200);
    s.undo.take();
    if (open_floor(s)) {
        for (;;) {
            input_event ev{};
            wait_screen_event(&ev, EV_KEY | EV_PRESS);
            if (handle(s, ev) == LEAVE) break;
        }
    }
    s.undo.release();
    free_images(s.stones, STONE_PICTURES);
    free_images(s.under, STONE_COUNT);
    if (!s.solved) ++frustration_count;
    leave_full_screen(1);
    return s.solved ? 1 : 0;
}

}  // namespace

int run_arrows_puzzle() {
    arrows_screen s;
    struct opened {
        explicit opened(arrows_screen* p) { open_screen = p; }
        ~opened() { open_screen = nullptr; }
    } guard(&s);
    return run_screen(s);
}
