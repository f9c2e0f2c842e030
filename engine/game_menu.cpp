// The game menu, the options and score dialogs, the game-over menu and the
// screen mode switch.
#include "engine/game_menu.h"

#include <algorithm>
#include <cctype>

#include "engine/dialogs.h"
#include "engine/player.h"
#include "engine/save.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/listbox.h"
#include "system/input/region.h"
#include "system/sound/audio.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

int32_t volume_level = 10;
int16_t hero_voice = 0;
game_menu_services game_menu_hooks;

namespace {

constexpr int SCROLLBAR_PICTURE = 31;
constexpr int FRAME_BEVEL = BEVEL_SHADED | BEVEL_SUNKEN;   // 20
constexpr int INSET_BEVEL = BEVEL_SHADED | BEVEL_RAISED;   // 24
constexpr text_ref GAME_OVER_TITLE = 0xF0040020;

// Positions matter: menu_dialog returns the 1-based index, which game_menu switches on, and the
// null ends the list. Esc picks the last item, so Cancel has to stay last.
const text_ref game_menu_items[] = {"Help", "Save", "Restore", "Restart", "Music/Voice", "Status/Score", "Quit", "Cancel",
                                    nullptr};
// Esc picks the last item here too, so at the game-over menu it means Quit.
const text_ref game_over_items[] = {"Start over", "Restore", "Undo", "Quit", nullptr};

// A box over the screen: the screen under it kept, a window on it redrawn
// from the background picture inside two bevels; window 0 current meanwhile.
struct screen_box {
    int x1, y1, x2, y2;
    int old_window;
    int window = -1;
    image_record under;

    // The order counts: the current window is noted before window 0 replaces it, and the screen is
    // captured before anything is drawn over it. If open_window fails, window stays negative but
    // the frame is drawn all the same, so callers test window before using it.
    screen_box(int left, int top, int right, int bottom) : x1(left), y1(top), x2(right), y2(bottom) {
        old_window = select_window(0);
        init_image(&under);
        push_origin(0, 0);
        hide_cursor_push();
        capture_image(&under, x1, y1, x2, y2);
        window = open_window(x1, y1, x2, y2);
        restore_background(x1, y1, x2, y2);
        draw_bevel(x1, y1, x2, y2, FRAME_BEVEL);
        draw_bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1, FRAME_BEVEL);
        restore_cursor();
        pop_origin();
    }
    // Runs when the dialog function returns, on whatever path, and hands the window, the capture
    // and the earlier window back together. A dialog therefore needs no closing code of its own.
    ~screen_box() { close_screen_box(window, &under, old_window); }
};

// ---- the options dialog ----------------------------------------------------------------------

constexpr int OPTION_BUTTON_WIDTH = 96;
constexpr int SLIDER_X1 = 218, SLIDER_Y1 = 102, SLIDER_X2 = 410, SLIDER_Y2 = 121;
constexpr int SLIDER_CELL = 19, SLIDER_FIRST_CELL = 224;
constexpr int TOGGLE_X = 330, TOGGLE_END = 431;
constexpr int PICTURE_ON = 37, PICTURE_OFF = 38;

struct option_button {
    int x, y;
    const char* label;
};
// Buttons 1..6 in order; rows 1..4 also have a toggle beside them.
constexpr option_button option_buttons[6] = {
    {218, 66, "Music"}, {218, 158, "Sound"}, {218, 218, "Voice"}, {218, 266, "Midro"}, {218, 328, "Ok"}, {324, 328, "Cancel"},
};

// The options dialog's buttons (regions of its window) while it is shown.
int options_window = -1;
// Entry i holds the region of button i + 1. options_dialog fills the entries; option_at turns a
// region back into a button number.
int option_regions[6] = {-1, -1, -1, -1, -1, -1};

// Draws the bar for volume_level and also sets the music volume from it, so each redraw is what
// makes a new level heard. Level 5 gives 127 * 5 / 10 = 63.
void draw_slider() {
    hide_cursor_push();
    push_origin(0, 0);
    // The bar takes colour 45 instead of 66 when music is off or the level is at its lowest, 1.
    int old = set_colour(music_enabled() && volume_level > 1 ? 66 : 45);
    // Level 1 ends the bar at 219 + 19 = 238 and level 10 at 409, the last column inside the
    // frame, which leaves no black remainder to draw.
    int split = SLIDER_X1 + 1 + SLIDER_CELL * volume_level;
    draw_rect(2, SLIDER_X1 + 1, SLIDER_Y1 + 2, split, SLIDER_Y2 - 2);
    set_colour(0);
    if (split < SLIDER_X2 - 1) draw_rect(2, split + 1, SLIDER_Y1 + 2, SLIDER_X2 - 1, SLIDER_Y2 - 2);
    set_colour(old);
    pop_origin();
    restore_cursor();
    set_music_volume(127 * volume_level / 10);
}

void draw_slider_frame() {
    hide_cursor_push();
    push_origin(0, 0);
    draw_bevel(SLIDER_X1 - 2, SLIDER_Y1 - 2, SLIDER_X2 + 2, SLIDER_Y2 + 2, INSET_BEVEL);
    draw_bevel(SLIDER_X1 - 1, SLIDER_Y1 - 1, SLIDER_X2 + 1, SLIDER_Y2 + 1, INSET_BEVEL);
    int old = set_colour(15);
    draw_rect(1, SLIDER_X1, SLIDER_Y1, SLIDER_X2, SLIDER_Y2);
    set_colour(0);
    draw_rect(2, SLIDER_X1 + 1, SLIDER_Y1 + 1, SLIDER_X2 - 1, SLIDER_Y2 - 1);
    set_colour(15);
    // The ten ticks stand at 238, 257 and so on to 409, the same columns where draw_slider ends
    // the bar for levels 1 to 10. They lie in the top and bottom inner rows, which the bar leaves
    // free, so moving the slider does not erase them.
    for (int x = 238; x <= 409; x += SLIDER_CELL) {
        draw_rect(2, x, SLIDER_Y1 + 1, x, SLIDER_Y1 + 1);
        draw_rect(2, x, SLIDER_Y2 - 1, x, SLIDER_Y2 - 1);
    }
    set_colour(old);
    pop_origin();
    restore_cursor();
}

// The toggle of button row n (1..4): picture 37 or 38 and "On" or "Off".
void draw_toggle(int n) {
    // Lets apply_option run while the dialog is not shown: the setting changes and nothing is
    // drawn.
    if (options_window < 0 || n < 1 || n > 4) return;
    // Row 4 reads "On" only while voices as a whole are on, even if hero_voice is set, so a change
    // to row 3 can alter row 4 as well.
    bool on = n == 1 ? music_enabled() : n == 2 ? sound_enabled() : n == 3 ? voice_enabled() : voice_enabled() && hero_voice;
    int y = option_buttons[n - 1].y;
    hide_cursor_push();
    push_origin(0, 0);
    image_record mark;
    init_image(&mark);
    // If the picture cannot be loaded, the row still gets its word.
    if (load_image(&mark, on ? PICTURE_ON : PICTURE_OFF, 0)) {
        draw_image_at(&mark, TOGGLE_X, y);
        free_image(&mark);
    }
    select_font(1);
    // Puts the background back over the previous word, so that "On" and "Off" are not drawn on top
    // of each other.
    restore_background(TOGGLE_X + 40, y, TOGGLE_END, y + line_height);
    set_text_colours(15, -1);
    set_text_pos(TOGGLE_X + 40, y);
    draw_text(on ? "On" : "Off");
    pop_origin();
    restore_cursor();
}

// The button under a screen point, 1..6, or 0.
int option_at(int x, int y) {
    int w = -1, index = -1, type = 0;
    find_region(x, y, &w, &index, &type);
    if (w != options_window || type != REGION_TEXT_BUTTON) return 0;
    for (int i = 0; i < 6; ++i)
        if (option_regions[i] == index) return i + 1;
    return 0;
}

// Letters work in either case. Codes from 256 up bypass toupper, which is defined only for
// character values. The result is the button number, or 0 for a key without a button.
int option_key(int key) {
    switch (key < 256 ? std::toupper(key) : key) {
    case 'M': return 1;
    case 'S': return 2;
    case 'V': return 3;
    case 'H': return 4;
    case 'O': case KEY_ENTER: return 5;
    case 'C': case KEY_ESC: return 6;
    default: return 0;
    }
}

}  // namespace

void set_screen_mode(int mode, int flags) {
    if (mode != screen_mode) {
        hide_cursor();
        // The old size and pointer position must be read before graphics_mode changes them, as the
        // conversion below needs both.
        int old_width = max_x + 1, old_height = max_y + 1;
        int x = pointer_x, y = pointer_y;
        if (flags & SCREEN_RELOAD_SCROLLBARS) free_scrollbar_images();
        if (flags & SCREEN_RELOAD_FONTS) free_fonts();
        graphics_mode(mode);
        if (flags & SCREEN_RELOAD_SCROLLBARS) load_scrollbar_images(SCROLLBAR_PICTURE);
        if (flags & SCREEN_RELOAD_FONTS) init_fonts();
        if ((flags & SCREEN_RELOAD_BACKGROUND) && background_number >= 0) set_background(background_number);
        reset_mouse();
        // Scales the pointer by new size over old: 400,240 at 640 x 480 becomes 200,100 at 320 x
        // 200. The test keeps a zero size out of the division.
        if (old_width > 0 && old_height > 0) set_mouse_pos(x * (max_x + 1) / old_width, y * (max_y + 1) / old_height);
        set_origin(0, 0);
    }
    blacken_palette();
    if (flags) set_arrow_cursor();
}

// ---- the menus ---------------------------------------------------------------------------------

void game_menu() {
    switch (menu_dialog("", game_menu_items)) {
    case 1:
        if (sentence_hooks.help_menu) sentence_hooks.help_menu();
        break;
    case 2:
        save_game(SAVE_SLOT);
        redraw_screen(EV_REDRAW_ALL);
        break;
    case 3:
        restore_game(SAVE_SLOT);
        // A restore that succeeds jumps to the restart point, so this redraw is reached only after
        // one that did not.
        redraw_screen(EV_REDRAW_ALL);
        break;
    case 4:
        if (yes_no("Restart?")) restore_game(SAVE_RESTART);
        break;
    case 5: options_dialog(); break;
    case 6: score_dialog(); break;
    case 7: ask_quit(); break;
    default: break;   // Cancel, or Esc
    }
}

int ask_game_over() {
    stop_sound(-1);
    return menu_dialog(GAME_OVER_TITLE, game_over_items);
}

// Choices that fail simply return here and the menu comes up again; those that succeed jump away,
// so the loop needs no exit.
void game_over() {
    set_arrow_cursor();
    for (;;) {
        switch (ask_game_over()) {
        case 1: restart_game(); break;
        case 2:
            restore_game(SAVE_SLOT);
            redraw_screen(EV_REDRAW_ALL);
            break;
        case 3: undo(); break;
        case 4:
            if (game_menu_hooks.play_credits) game_menu_hooks.play_credits(1);
            // Never returns, so control cannot run on into the default case.
            quit_game();
        default: break;
        }
    }
}

void score_dialog() {
    screen_box box(168, 117, 561, 148);
    if (box.window >= 0) {
        set_window_style(box.window, 10, 15, -1);
        select_window(box.window);
        print_text("   You have amassed %d of 1500 points.", int(score));
    }
    // Waits even if the window could not be opened. The box is still on the screen here and goes
    // only when the function returns.
    wait_key(0);
    set_arrow_cursor();
}

void options_dialog() {
    // Declared first so that it outlives the loop: its destructor puts the screen back after the
    // settings are final.
    screen_box box(202, 50, 433, 369);
    options_window = box.window;
    select_font(1);
    set_text_colours(15, -1);
    for (int i = 0; i < 6; ++i)
        option_regions[i] = add_text_button(option_buttons[i].x, option_buttons[i].y, option_buttons[i].label, OPTION_BUTTON_WIDTH);
    int slider = box.window >= 0 ? add_region(box.window, SLIDER_X1, SLIDER_Y1, SLIDER_X2, SLIDER_Y2, REGION_PLAIN, 0, 0) : -1;
    draw_slider_frame();

    // The settings take effect while the dialog is open, so their values are kept for Cancel. This
    // must come before the first draw_slider, which already sets the volume.
    const int kept_volume = music_volume();
    const int kept_music = music_enabled(), kept_sound = sound_enabled(), kept_voice = voice_enabled();
    const int16_t kept_hero = hero_voice;
    // Converts the volume to the nearest level: 63 gives (630 + 64) / 127 = 5, and level 5 gives
    // 63 again. A volume of 0 would give level 0 and is raised to 1.
    volume_level = std::clamp((kept_volume * 10 + 64) / 127, 1, 10);
    draw_slider();
    for (int n = 1; n <= 4; ++n) draw_toggle(n);

    input_event ev{};
    int chosen = 0;
    while (chosen != 5 && chosen != 6) {
        // Cleared on every pass, so a toggle chosen earlier is not applied again by the next
        // event.
        chosen = 0;
        if (!get_event(EV_KEY | EV_PRESS | EV_MOVE, &ev)) {
            poll_for_input();
            continue;
        }
        if (ev.type == EV_KEY) {
            if (ev.code == KEY_LEFT || ev.code == KEY_RIGHT) {
                volume_level = std::clamp(volume_level + (ev.code == KEY_LEFT ? -1 : 1), 1, 10);
                draw_slider();
                continue;
            }
            chosen = option_key(ev.code);
        } else if (ev.type == EV_PRESS || (ev.type == EV_MOVE && ev.code)) {
            chosen = option_at(ev.x, ev.y);
            int w = -1, index = -1, type = 0;
            find_region(ev.x, ev.y, &w, &index, &type);
            // The slider is tried only when no button was hit. Points left of 224 are ignored, so
            // the subtraction below cannot go negative.
            if (!chosen && w == box.window && index == slider && slider >= 0 && ev.x >= SLIDER_FIRST_CELL) {
                // Cells are 19 pixels wide: x 224 to 242 is level 1, 243 starts level 2, and the
                // right edge, 410, gives 186 / 19 + 1 = 10.
                int level = (ev.x - SLIDER_FIRST_CELL) / SLIDER_CELL + 1;
                if (level >= 1 && level <= 10 && level != volume_level) {
                    volume_level = level;
                    draw_slider();
                }
            }
        }
        if (!chosen) continue;
        if (box.window >= 0 && option_regions[chosen - 1] >= 0) press_region(box.window, option_regions[chosen - 1]);
        if (chosen <= 4) apply_option(chosen);
    }
    // Only Cancel needs work, since Ok keeps what is already in effect. volume_level is left alone
    // because the next opening derives it from the volume.
    if (chosen == 6) {
        enable_music(kept_music);
        enable_sound(kept_sound);
        enable_voice(kept_voice);
        set_music_volume(kept_volume);
        hero_voice = kept_hero;
    }
    options_window = -1;
}

void apply_option(int n) {
    set_wait_cursor();
    switch (n) {
    case 1:
        enable_music(!music_enabled());
        // The bar's colour depends on the music switch. draw_slider does not check for the dialog
        // itself, so the test is made here.
        if (options_window >= 0) draw_slider();
        draw_toggle(1);
        break;
    case 2:
        enable_sound(!sound_enabled());
        draw_toggle(2);
        break;
    case 3:
        // Without a first voice buffer, neither this switch nor the hero's does anything.
        if (voice_buffers[0]) {
            enable_voice(!voice_enabled());
            draw_toggle(3);
            draw_toggle(4);
        }
        break;
    case 4:
        if (voice_buffers[0]) {
            if (!voice_enabled()) {
                enable_voice(1);
                hero_voice = 1;
            } else {
                // Flips the hero's voice alone while voices are on. With voices off, the branch
                // above turns both on, whatever hero_voice held before.
                hero_voice = hero_voice ? 0 : 1;
            }
            draw_toggle(3);
            draw_toggle(4);
        }
        break;
    default: break;
    }
    set_arrow_cursor();
}

void set_voice_switches() { hero_voice = int16_t(voice_enabled() ? 1 : 0); }

void install_game_menu_handlers() {
    sentence_hooks.game_menu = game_menu;
    game_over_hook = game_over;
}
