// The main screen's input: keys, pointer movement and clicks, the screen
// buttons, and the script line that builds a sentence.
//
// A click on a verb, an icon or a hot-spot grows the sentence being built
// (engine/sentence.h judges and shows it); the keys choose verbs, move the
// player in a direction and reach the screen buttons' actions and the
// menus.
#include "engine/layout.h"
#include "engine/screen_input.h"

#include <cctype>
#include <string>

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/dialogs.h"
#include "engine/mainloop.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/screen.h"
#include "engine/sentence.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/draw.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/region.h"
#include "system/sound/voice.h"
#include "system/text/textwin.h"

// Turns key presses, pointer movement and clicks into changes of the sentence being built and into
// posted events. Verb keys and clicks pass their words to show_sentence, which posts EV_EXECUTE
// once it judges the sentence complete; compass clicks and direction keys skip that judging and
// fill the command cells through post_move. Screen buttons and their keys post EV_BUTTON, and
// do_button carries out the action. hover_verb and hover_object hold what the pointer was last
// over, so a movement redraws the line or the highlight only when one of them changes.
sentence_services sentence_hooks;

namespace {

constexpr int V_TAKE = 1, V_PUT = 2, V_LOOK_AT = 3, V_OPEN = 4, V_CLOSE = 5, V_LOOK = 7, V_GIVE = 10, V_WAIT = 16;
constexpr int BUTTON_WAIT = 2, BUTTON_MENU = 3, BUTTON_TOGGLE = 4, BUTTON_UNDO = 5;
constexpr int RIGHT_BUTTON = 2;
constexpr char VERSION[] = "1.2.0  02-14-1995";

// Fills the command cells directly, so the direction is never looked up as an object. The cells
// are the ones build_sentence writes, and they must be filled before the event that runs them is
// posted.
void post_move(int direction) {
    command_verb = VERB_GO;
    command_first = int16_t(direction);
    command_second = 0;
    post_event(EV_EXECUTE, 0);
}

// Takes the turn's overflow box away and redraws the panels it covered.
void take_box_away() {
    int was = select_window(WIN_TEXT);
    set_overflow_state(2);
    set_overflow_state(0);
    // A negative result cannot be selected again, so the text window then stays selected.
    select_window(was >= 0 ? was : WIN_TEXT);
    if (panels_dirty) {
        draw_panels(0);
        panels_dirty = 0;
    }
}

// The object under the pointer's hot-spot or icon, 0 for none.
int object_at(int x, int y) {
    int window = -1, index = -1, type = 0;
    if (!find_region(x, y, &window, &index, &type)) return 0;
    // Verb rows, the compass and buttons are regions too, but their ids must not be taken for
    // objects.
    if (type != REGION_HOTSPOT && type != REGION_ICON) return 0;
    return region_id(window, index);
}

// Works like clicking the verb and then whatever lies under the pointer: the object fills the
// first empty place, and pointing at the first object again adds nothing. With first object 104
// chosen and the pointer on 433, 'P' judges V_PUT with 104 and 433. Because it posts, one key can
// run a whole sentence.
void choose_verb_key(int verb) {
    // show_sentence leaves the highlight alone when it is given a verb, so an old highlight has to
    // be cleared here.
    highlight_verb(0, 0);
    sentence_verb = verb;
    int x = 0, y = 0;
    get_mouse(&x, &y);
    int obj = object_at(x, y);
    if (obj) {
        if (verb == V_WAIT) sentence_first = sentence_second = 0;
        else if (!sentence_first) sentence_first = obj;
        else if (obj != sentence_first) sentence_second = obj;
    }
    show_sentence(1, sentence_verb, sentence_first, sentence_second, 0, 0);
}

void print_memory() {
    clear_text_window();
    std::string free_text = number_commas(int32_t(total_free(16)));
    std::string local = number_commas(int32_t(local_min_memory()));
    std::string global = number_commas(int32_t(global_min_memory()));
    print_text("Free memory: %s", free_text.c_str());
    print_text("\n");
    print_text("Low memory: %s ", local.c_str());
    print_text("(%s)", global.c_str());
    print_char(END_OF_TURN);
}

// Returns only when no button is down, however long that takes. The room's animations and the idle
// hook keep running meanwhile; animation is skipped when it is switched off or the map is showing
// (view_mode 1).
void keep_alive_while_pressed() {
    while (pointer_buttons()) {
        if (!animation_off && view_mode != 1) {
            origin_to_window(WIN_VIEW);
            step_anims(1);
        }
        run_idle_hook();
        plat_poll(POLL_IDLE | POLL_INPUT);
    }
}

// Blocks for the whole time and polls idle work only, not input. It compares elapsed time rather
// than an end time, so a 32-bit clock may wrap: from 0xFFFFFFF0 to 0x10 counts as 32 ms.
void pause_ms(uint32_t ms) {
    uint32_t start = get_time();
    while (get_time() - start < ms) plat_poll(POLL_IDLE);
}

}  // namespace

int script_sentence(int verb, int first, int second) {
    // For this verb `first` is a direction, and build_sentence would ask for the flags and name of
    // an object with that number.
    if (verb == VERB_GO) {
        reset_sentence(0);
        post_move(first);
        return 1;
    }
    // Keeping the words lets later clicks complete a sentence the script left unfinished.
    sentence_verb = verb;
    sentence_first = first;
    sentence_second = second;
    return show_sentence(1, verb, first, second, 0, 0);
}

// ---- keys ----------------------------------------------------------------------------------------

// A key that prints outside a command ends its text as a command does, with
// the end-of-turn character, so that it is shown at once and is not left
// for the next text to release.
void handle_key(int key) {
    take_box_away();
    // std::toupper is defined only for unsigned character values and EOF, so other key codes pass
    // through unchanged. Letters then match in either case.
    if (key > 0 && key < 256) key = std::toupper(key);
    switch (key) {
    case 'T': choose_verb_key(V_TAKE); return;
    case 'P': choose_verb_key(V_PUT); return;
    case 'O': choose_verb_key(V_OPEN); return;
    case 'C': choose_verb_key(V_CLOSE); return;
    case 'G': choose_verb_key(V_GIVE); return;
    case 'L': choose_verb_key(V_LOOK); return;
    case KEY_UP: post_move(DIR_N); return;
    case KEY_PGUP: post_move(DIR_NE); return;
    case KEY_RIGHT: post_move(DIR_E); return;
    case KEY_PGDN: post_move(DIR_SE); return;
    case KEY_DOWN: post_move(DIR_S); return;
    case KEY_END: post_move(DIR_SW); return;
    case KEY_LEFT: post_move(DIR_W); return;
    case KEY_HOME: post_move(DIR_NW); return;
    case KEY_INS: post_move(DIR_UP); return;
    case KEY_DEL: post_move(DIR_DOWN); return;
    // The button keys post the same event as a click on the button, without press_button's pressed
    // picture and its wait for the release.
    case KEY_F1: case 'Z': reset_sentence(0); post_event(EV_BUTTON, BUTTON_WAIT); return;
    case KEY_F2: reset_sentence(0); post_event(EV_BUTTON, BUTTON_MENU); return;
    case KEY_F3: reset_sentence(0); post_event(EV_BUTTON, BUTTON_TOGGLE); return;
    case KEY_F4: case 'U': reset_sentence(0); post_event(EV_BUTTON, BUTTON_UNDO); return;
    case KEY_F5: case 'S':
        reset_sentence(0);
        if (sentence_hooks.save_game) sentence_hooks.save_game();
        redraw_screen(EV_REDRAW_ALL);
        return;
    case KEY_F6: case 'R':
        reset_sentence(0);
        if (sentence_hooks.restore_game) sentence_hooks.restore_game();
        // A restored game does not come back from the hook, so this redraw serves a restore that
        // did not take place.
        redraw_screen(EV_REDRAW_ALL);
        return;
    case KEY_F7:
        // Switched before printing, so the message names the new state: pressed while animations
        // run, it says "Animation disabled".
        animation_off = !animation_off;
        print_text("Animation %sabled", animation_off ? "dis" : "en");
        print_char(END_OF_TURN);
        return;
    case 'H': case '?': case '/':
        reset_sentence(0);
        if (sentence_hooks.help_menu) sentence_hooks.help_menu();
        return;
    case 'D': clear_text_window(); say_date(); return;
    case 'V':
        clear_text_window();
        print_text("Version: %s", VERSION);
        print_char(END_OF_TURN);
        return;
    case 'M': print_memory(); return;
    case 'Q': case KEY_ESC: case KEY_BREAK:
        reset_sentence(0);
        ask_quit();
        return;
    case KEY_ALT_F8: case KEY_ALT_F9: case KEY_ALT_F10: {
        void (*debug)() = key == KEY_ALT_F8 ? sentence_hooks.debug_flags
                          : key == KEY_ALT_F9 ? sentence_hooks.debug_take : sentence_hooks.debug_teleport;
        // The dialog is tested before debug_allowed, which may ask for the access word, so nobody
        // is asked for a dialog that is not there.
        if (!debug || !sentence_hooks.debug_allowed || !sentence_hooks.debug_allowed()) return;
        reset_sentence(0);
        debug();
        redraw_screen(EV_REDRAW);
        print_char(END_OF_TURN);
        return;
    }
    default:
        return;
    }
}

// ---- the pointer ---------------------------------------------------------------------------------

void handle_mouse_move(const input_event& ev) {
    // The overflow state is set with the text window selected, and the window selected before is
    // put back afterwards.
    int was = select_window(WIN_TEXT);
    if (ev.x >= PANEL_AREA_LEFT && ev.y >= PANEL_AREA_TOP) {
        set_overflow_state(2);
        if (panels_dirty) {
            draw_panels(0);
            panels_dirty = 0;
            set_overflow_state(3);
        }
    } else {
        set_overflow_state(1);
    }
    select_window(was >= 0 ? was : WIN_TEXT);
    int window = -1, index = -1, type = 0;
    find_region(ev.x, ev.y, &window, &index, &type);
    int verb = 0, obj = 0, y = ev.y;
    if (type == REGION_VERBS) {
        verb = verb_at(window, index, &y);
    } else if (type == REGION_HOTSPOT || type == REGION_ICON) {
        // With neither a verb nor a first object chosen, an object in WIN_SCREEN is not previewed;
        // in other windows it is.
        if (!(window == WIN_SCREEN && !sentence_verb && !sentence_first)) obj = region_id(window, index);
    }
    // This must come before the highlight below: with no verb chosen, show_sentence sets or clears
    // the highlight itself and would wipe out that of a verb the pointer has just reached.
    if (obj != hover_object) show_sentence(0, sentence_verb, sentence_first, sentence_second, 0, obj);
    // A chosen verb keeps its highlight; only without one does the highlight follow the pointer.
    // With a first object chosen, resting on V_OPEN previews opening it, and nothing is posted
    // because the first argument is 0.
    if (!sentence_verb && verb != hover_verb) {
        highlight_verb(verb, y);
        if (sentence_first) show_sentence(0, 0, sentence_first, sentence_second, verb, 0);
    }
    // Stored last, since both tests above compare with the previous position.
    hover_verb = verb;
    hover_object = obj;
}

// Handles one press up to its release. `chose` records whether the click added to the sentence or
// did something that should leave it standing; any other click that reaches the end clears a
// half-built sentence. The right button works with right_verb, a verb remembered from the general
// verb column and applied to each object right-clicked while no other verb is chosen.
void handle_click(const input_event& ev) {
    take_box_away();
    int window = -1, index = -1, type = 0;
    find_region(ev.x, ev.y, &window, &index, &type);
    bool right = (ev.code & RIGHT_BUTTON) != 0;
    if (right) {
        // A right click on the view's background forgets the remembered verb. Without one, a right
        // click means something only on a verb row; the early return also spares the half-built
        // sentence.
        if (window == WIN_VIEW && index == 0) right_verb = 0;
        if (type != REGION_VERBS && !right_verb) return;
    }
    bool chose = false;
    switch (type) {
    case REGION_VERBS: {
        int y = ev.y;
        int verb = verb_at(window, index, &y);
        if (!verb) break;
        if (right) {
            // The remembered verb is meant for an object, so V_LOOK (7) is stored as V_LOOK_AT
            // (3).
            if (verb == V_LOOK) verb = V_LOOK_AT;
            // In the general column a right click only remembers the verb. In the object-verb list
            // it goes on as a left click would.
            if (window == WIN_SCREEN && index == SCREEN_REGION_VERBS) {
                right_verb = verb;
                return;
            }
        }
        chose = true;
        // Clicking the chosen verb again takes it back, and the objects stay.
        if (verb == sentence_verb) {
            highlight_verb(0, 0);
            verb = 0;
        } else {
            highlight_verb(verb, y);
        }
        sentence_verb = verb;
        show_sentence(1, verb, sentence_first, sentence_second, verb, 0);
        break;
    }
    case REGION_HOTSPOT:
    case REGION_ICON: {
        int obj = region_id(window, index);
        if (obj <= 0) break;   // the room view's own region: its background
        chose = true;
        if (type == REGION_ICON) {
            const region* r = get_region(window, index);
            if (r) {
                hide_cursor_push();
                // Inverting the same rectangle twice restores its pixels, and the cursor stays
                // hidden throughout so that it cannot change them in between. Region corners are
                // inclusive, hence the + 1: x1 = 10 and x2 = 41 are 32 pixels.
                xor_rect(r->x1, r->y1, r->x2 - r->x1 + 1, r->y2 - r->y1 + 1, 0xFF);
                pause_ms(100);
                xor_rect(r->x1, r->y1, r->x2 - r->x1 + 1, r->y2 - r->y1 + 1, 0xFF);
                restore_cursor();
            }
        }
        if (!sentence_verb && right) sentence_verb = right_verb;
        // The object goes in as the hovered one, and show_sentence places it in its own copies
        // only. If nothing was posted, the object must therefore be stored in the sentence below.
        int posted = show_sentence(1, sentence_verb, sentence_first, sentence_second, 0, obj);
        if (!posted) {
            // The list shown belongs to the first object even when the second has just been
            // clicked.
            object_verb_list = obj_verbs(sentence_first ? sentence_first : obj);
            draw_object_verbs(object_verb_list);
            if (!sentence_first || obj == sentence_first) sentence_first = obj;
            else sentence_second = obj;
        } else {
            // Holds the finished sentence on screen for half a second before going on.
            if (right) pause_ms(500);
            highlight_verb(0, 0);
            // Forgetting the hover makes the next movement draw its preview afresh, even over the
            // same object.
            hover_verb = hover_object = 0;
        }
        break;
    }
    case REGION_PANEL: {
        int button = click_compass(ev.x, ev.y);
        if (button >= 0) {
            reset_sentence(0);
            // Compass indexes start at 0 and directions at 1, so index 0 moves in direction 1; a
            // negative index is a miss.
            post_move(button + 1);
            chose = true;
        }
        break;
    }
    case REGION_WINDOW:
        if (window == WIN_VIEW && view_mode == 1 && sentence_hooks.map_click) {
            int button = sentence_hooks.map_click(ev.x, ev.y);
            if (button >= 0) {
                reset_sentence(0);
                post_move(button + 1);
                chose = true;
            }
        } else if (window == WIN_SCROLL && (index == 1 || index == 2)) {
            // Scrolling to find an object keeps the half-built sentence.
            scroll_panel(index);
            chose = true;
        }
        break;
    case REGION_SCREEN_BUTTON:
        // press_button returns after the release, and the event is posted then. The region index
        // doubles as the button number do_button switches on. `chose` stays false, so a half-built
        // sentence is dropped.
        press_button(window, index);
        post_event(EV_BUTTON, index);
        break;
    case REGION_TEXT_BUTTON:
        press_region(window, index);
        post_event(EV_BUTTON, index);
        break;
    default:
        break;
    }
    keep_alive_while_pressed();
    if (!chose && (sentence_verb || sentence_first || sentence_second)) reset_sentence(0);
}

// ---- screen buttons ------------------------------------------------------------------------------

void do_button(int n) {
    switch (n) {
    case BUTTON_WAIT:
        show_sentence(1, V_WAIT, 0, 0, 0, 0);
        // Gives the player up to half a second to see the sentence, less if a key or a click
        // comes.
        wait_key(500);
        break;
    case BUTTON_MENU:
        if (sentence_hooks.game_menu) sentence_hooks.game_menu();
        break;
    case BUTTON_TOGGLE:
        // The mode must change before the button is drawn, because the picture follows view_mode.
        set_view_mode(view_mode ? 0 : 1);
        draw_view_toggle();
        break;
    case BUTTON_UNDO:
        // An undo that comes back has printed why it could not undo.
        if (sentence_hooks.undo) {
            sentence_hooks.undo();
            print_char(END_OF_TURN);
        }
        break;
    case BUTTON_PRESET:
        // Shown without posting, then copied into the sentence: the preset is an offer that the
        // next click can complete or change.
        show_sentence(0, preset_verb, preset_first, preset_second, 0, 0);
        sentence_verb = preset_verb;
        sentence_first = preset_first;
        sentence_second = preset_second;
        break;
    default:
        break;
    }
}

// Shows the pressed picture for at least 150 ms and until the button is released, then puts back
// the pixels saved beneath it. An index without a picture returns before any image is set up, so
// there is nothing to free.
void press_button(int window, int index) {
    const region* r = get_region(window, index);
    if (!r) return;
    int picture = 0;
    switch (index) {
    case BUTTON_WAIT: picture = 26; break;
    case BUTTON_MENU: picture = 27; break;
    case BUTTON_TOGGLE: picture = view_mode == 1 ? 29 : 28; break;
    case BUTTON_UNDO: picture = 30; break;
    default: return;
    }
    int x = r->x1, y = r->y1;
    image_record under;
    init_image(&under);
    push_origin(0, 0);
    // Hidden before the capture, or the cursor would be saved as part of the background and drawn
    // back later.
    hide_cursor_push();
    capture_image(&under, x, y, x + 37, y + 30);
    set_origin(x, y);
    draw_picture(picture, 0);
    restore_cursor();
    pop_origin();
    pause_ms(150);
    wait_mouse_release();
    // The toggle is not restored, since do_button redraws it for the new view mode.
    if (index != BUTTON_TOGGLE && under.loaded) {
        push_origin(0, 0);
        hide_cursor_push();
        draw_image(&under);
        restore_cursor();
        pop_origin();
    }
    free_image(&under);
}

// ---- wiring ------------------------------------------------------------------------------------

void install_sentence_handlers() {
    dispatch.key = handle_key;
    dispatch.mouse_move = handle_mouse_move;
    dispatch.click = handle_click;
    dispatch.button = do_button;
}
