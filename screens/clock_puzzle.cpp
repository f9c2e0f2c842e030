// The clock puzzle (see clock_puzzle.h).
//
// The face is one picture; the hand is drawn from two sets of 50 pictures,
// one pair per position: ten positions between one setting and the next,
// position = setting x 10 + step.  The screen under the pair now shown is
// kept, so the hand leaves the face as it was when it moves on.
#include "screens/clock_puzzle.h"

#include <algorithm>
#include <iterator>

#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/text/textwin.h"

namespace {

constexpr int PIC_FACE = 17408;
constexpr int PIC_HAND = 17409;          // + position
constexpr int PIC_HAND_SECOND = 17459;   // + position: drawn with the hand
constexpr int HAND_POSITIONS = CLOCK_SETTINGS * 10;
constexpr int STEPS_PER_SETTING = 10;

// The settings of the first, second and third move that open the clock.
constexpr int hand_answers[CLOCK_MOVES] = {3, 1, 4};

// Each setting's sector of the face: its tick and the area just clockwise of
// it, a six-point polygon from the face's centre; and its key.
struct sector {
    int key;
    region_point points[6];
};
constexpr sector sectors[CLOCK_SETTINGS] = {
    {'M', {{322, 184}, {322, 55}, {306, 16}, {342, 16}, {468, 117}, {440, 153}}},
    {'T', {{322, 184}, {440, 153}, {468, 117}, {486, 153}, {432, 304}, {392, 280}}},
    {'C', {{322, 184}, {392, 280}, {432, 304}, {398, 328}, {244, 326}, {256, 278}}},
    {'W', {{322, 184}, {256, 278}, {244, 326}, {214, 302}, {162, 156}, {208, 156}}},
    {'D', {{322, 184}, {208, 156}, {162, 156}, {178, 117}, {306, 16}, {322, 55}}},
};

enum action { ACT_NONE = 0, ACT_EXIT, ACT_HELP, ACT_UNDO, ACT_RESET };

// The text buttons, regions 1..4 in the order of the actions' numbers.
constexpr screen_button buttons[] = {{268, 440, "Exit"}, {526, 440, "Help"}, {526, 364, "Undo"}, {526, 402, "Reset"}};
constexpr int BUTTON_WIDTH = 104;
constexpr int BUTTON_COUNT = int(std::size(buttons));

constexpr help_box_layout help_layout = {56, 117, 541, 362, 72, 133, 525, 346, 13};
constexpr const char* help_text =
    "The clock has to be set to the right three times, one after the other. To set it to a time, "
    "click the time's mark on the clock face or the area just clockwise of the mark, or press the "
    "letter of the mark: M, T, C, W or D.\n\nUndo takes back the last move; Reset starts again.";

struct clock_screen {
    int window = -1;                            // the buttons are its regions 1..4
    int sector_region[CLOCK_SETTINGS] = {};     // setting -> region index, -1 none
    image_record hands[2 * HAND_POSITIONS];     // the hand's set, then the second set
    image_record under;                         // the face under the pair shown
    int hand_position = -1;                     // the pair shown, -1 none
    int hand_setting = 0;
    int hand_moves[CLOCK_MOVES + 2] = {};       // [1] the start, [2..4] after each move
    int hand_move_count = 0;                    // the index of the last entry
    int hand_direction = HAND_CLOCKWISE;
    int hand_correct = 1;
};

clock_screen* open_clock = nullptr;

// Draws the pair of position p (0..49) in place of the one shown.
void show_hand(clock_screen& c, int p) {
    image_record& hand = c.hands[p];
    image_record& second = c.hands[HAND_POSITIONS + p];
    hide_cursor_push();
    if (c.under.loaded) draw_image(&c.under);
    free_image(&c.under);
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    for (const image_record* r : {&hand, &second}) {
        if (!r->loaded) continue;
        int rx2 = r->x + r->width - 1, ry2 = r->y + r->height - 1;
        if (x2 < x1) {
            x1 = r->x, y1 = r->y, x2 = rx2, y2 = ry2;
        } else {
            x1 = std::min(x1, int(r->x)), y1 = std::min(y1, int(r->y));
            x2 = std::max(x2, rx2), y2 = std::max(y2, ry2);
        }
    }
    if (x2 >= x1) capture_image(&c.under, x1, y1, x2, y2);
    if (hand.loaded) draw_image(&hand);
    if (second.loaded) draw_image(&second);
    restore_cursor();
    c.hand_position = p;
}

// The hand there at once.
void set_hand(clock_screen& c, int setting) {
    show_hand(c, setting * STEPS_PER_SETTING);
    c.hand_setting = setting;
}

// One setting on: the ten positions up to the next setting (clockwise) or
// back to the previous one (counter-clockwise), each after its picture's
// delay and at the retrace.
void step_hand(clock_screen& c, int direction) {
    int from = c.hand_setting * STEPS_PER_SETTING;
    for (int k = 1; k <= STEPS_PER_SETTING; ++k) {
        int p = direction == HAND_CLOCKWISE ? (from + k) % HAND_POSITIONS
                                            : (from - k + HAND_POSITIONS) % HAND_POSITIONS;
        delay(uint32_t(frame_delay(&c.hands[p])));
        wait_retrace();
        show_hand(c, p);
    }
    c.hand_setting = direction == HAND_CLOCKWISE ? (c.hand_setting + 1) % CLOCK_SETTINGS
                                                 : (c.hand_setting + CLOCK_SETTINGS - 1) % CLOCK_SETTINGS;
}

void set_undo_enabled(clock_screen& c, bool on) { set_button_enabled(c.window, ACT_UNDO, on); }

// hand_correct from the moves recorded so far.
void work_out_correct(clock_screen& c) {
    c.hand_correct = 1;
    for (int k = 2; k <= c.hand_move_count; ++k)
        if (c.hand_moves[k] != hand_answers[k - 2]) c.hand_correct = 0;
}

void reset_clock(clock_screen& c) {
    c.hand_move_count = 0;
    c.hand_correct = 1;
    c.hand_direction = HAND_CLOCKWISE;
    set_hand(c, 0);
    c.hand_moves[1] = 0;
    c.hand_move_count = 1;
    set_undo_enabled(c, false);
}

// A setting chosen: the hand walks there and the move is counted.  True
// after the third move.
bool select_setting(clock_screen& c, int setting) {
    if (!move_clock_hand(setting, c.hand_direction)) return false;
    c.hand_direction = c.hand_direction == HAND_CLOCKWISE ? HAND_COUNTER_CLOCKWISE : HAND_CLOCKWISE;
    ++c.hand_move_count;
    c.hand_moves[c.hand_move_count] = setting;
    if (setting != hand_answers[c.hand_move_count - 2]) c.hand_correct = 0;
    if (c.hand_move_count == 2) set_undo_enabled(c, true);
    return c.hand_move_count == CLOCK_MOVES + 1;
}

void undo_move(clock_screen& c) {
    if (c.hand_move_count <= 1) return;
    --c.hand_move_count;
    // The current direction is the opposite of the undone move's, so the
    // hand goes back the way it came.
    move_clock_hand(c.hand_moves[c.hand_move_count], c.hand_direction);
    c.hand_direction = c.hand_direction == HAND_CLOCKWISE ? HAND_COUNTER_CLOCKWISE : HAND_CLOCKWISE;
    work_out_correct(c);
    if (c.hand_move_count == 1) set_undo_enabled(c, false);
}

// A key's action, or a setting (its sector's key) as -1 - setting.
int key_action(int key) {
    switch (key) {
    case 27:
    case 13:
    case 'E':
        return ACT_EXIT;
    case 'H':
    case '?':
        return ACT_HELP;
    case 'U':
        return ACT_UNDO;
    case 'R':
        return ACT_RESET;
    default:
        for (int s = 0; s < CLOCK_SETTINGS; ++s)
            if (sectors[s].key == key) return -1 - s;
        return ACT_NONE;
    }
}

int press_action(const clock_screen& c, const input_event& ev) {
    int window = -1, index = -1;
    if (!find_region(ev.x, ev.y, &window, &index, nullptr) || window != c.window) return ACT_NONE;
    if (index >= ACT_EXIT && index <= BUTTON_COUNT) return index;
    for (int s = 0; s < CLOCK_SETTINGS; ++s)
        if (c.sector_region[s] == index) return -1 - s;
    return ACT_NONE;
}

void build_screen(clock_screen& c) {
    draw_screen_picture(PIC_FACE, 0);
    c.window = open_button_window(buttons, BUTTON_COUNT, BUTTON_WIDTH);
    if (c.window < 0) return;
    load_images(c.hands, HAND_POSITIONS, PIC_HAND, 1);
    load_images(c.hands + HAND_POSITIONS, HAND_POSITIONS, PIC_HAND_SECOND, 1);
    reset_clock(c);
    for (int s = 0; s < CLOCK_SETTINGS; ++s)
        c.sector_region[s] = add_polygon_region(c.window, 0, 0, 0, sectors[s].points, int(std::size(sectors[s].points)));
    set_arrow_cursor();
    show_cursor(1);
    // The whole screen shows at once, with the grey ramp the buttons and the
    // help box are drawn in.
    fade_in_full_screen(true);
}

int run_screen(clock_screen& c) {
    enter_full_screen(MODE_640X480);
    init_images(c.hands, 2 * HAND_POSITIONS);
    init_image(&c.under);
    build_screen(c);
    while (c.window >= 0) {
        input_event ev{};
        wait_screen_event(&ev, EV_KEY | EV_PRESS);
        int act = ev.type == EV_KEY ? key_action(ev.code) : press_action(c, ev);
        if (act == ACT_NONE) continue;
        if (act < 0) {
            bool third = select_setting(c, -1 - act);
            wait_buttons_up();
            if (third) {
                press_region(c.window, ACT_EXIT);
                break;
            }
            continue;
        }
        if (act == ACT_UNDO && c.hand_move_count <= 1) continue;   // greyed
        press_region(c.window, act);
        wait_buttons_up();
        if (act == ACT_EXIT) break;
        if (act == ACT_HELP) {
            const text_ref page[] = {help_text};
            show_help_box(help_layout, page, 1);
        } else if (act == ACT_UNDO) {
            undo_move(c);
        } else if (act == ACT_RESET) {
            if (c.hand_move_count > 1) reset_clock(c);
            else c.hand_correct = 1;
        }
        wait_buttons_up();
    }
    if (c.hand_move_count != CLOCK_MOVES + 1) c.hand_correct = 0;
    free_images(c.hands, 2 * HAND_POSITIONS);
    free_image(&c.under);
    leave_full_screen(1);
    return c.hand_correct;
}

}  // namespace

int move_clock_hand(int target, int direction) {
    if (!open_clock || target < 0 || target >= CLOCK_SETTINGS) return 0;
    if (direction < HAND_AT_ONCE || direction > HAND_COUNTER_CLOCKWISE) return 0;
    clock_screen& c = *open_clock;
    if (c.hand_setting == target) {
        play_refusal_sound();
        return 0;
    }
    if (direction == HAND_AT_ONCE) {
        set_hand(c, target);
        return 1;
    }
    while (c.hand_setting != target) step_hand(c, direction);
    return 1;
}

int run_clock_puzzle() {
    clock_screen c;
    struct opened {
        explicit opened(clock_screen* p) { open_clock = p; }
        ~opened() { open_clock = nullptr; }
    } guard(&c);
    return run_screen(c);
}
