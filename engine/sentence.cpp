// Sentence building and the main screen's input: keys, pointer movement,
// clicks, the screen buttons and the centred menu dialog.
//
// The sentence being built (sentence_verb, sentence_first, sentence_second)
// grows with every click; build_sentence judges it (is it complete, does it
// suit its objects) and writes the finished sentence into command_verb,
// command_first and command_second, which the command road runs when
// EV_EXECUTE arrives.  While the pointer moves, the sentence line previews
// the sentence with the verb or object under the pointer filled in.
#include "engine/sentence.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/command.h"
#include "engine/content.h"
#include "engine/defaults.h"
#include "engine/dialogs.h"
#include "engine/mainloop.h"
#include "engine/numbers.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/startup.h"
#include "engine/verbs.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/input/region.h"
#include "system/text/textwin.h"
#include "system/sound/voice.h"

int32_t sentence_verb = 0;
int32_t sentence_first = 0;
int32_t sentence_second = 0;
int32_t hover_verb = 0;
int32_t hover_object = 0;
int32_t right_verb = 0;
int32_t magic_pending = 0;
int32_t preset_verb = 0;
int16_t preset_first = 0;
int16_t preset_second = 0;
const int32_t* object_verb_list = empty_verb_list;

sentence_services sentence_hooks;

namespace {

constexpr int V_TAKE = 1, V_PUT = 2, V_LOOK_AT = 3, V_OPEN = 4, V_CLOSE = 5, V_TALK = 6, V_LOOK = 7;
constexpr int V_GIVE = 10, V_WAIT = 16, V_LISTEN = 20, V_SWING = 65, V_SMELL = 67, V_THROW_INTO = 63;
constexpr int V_THROW_AT = 68, V_JUMP = 71, V_DRINK = 74;
constexpr int BUTTON_WAIT = 2, BUTTON_MENU = 3, BUTTON_TOGGLE = 4, BUTTON_UNDO = 5, BUTTON_PRESET = 8;
constexpr int PANEL_AREA_X = 102, PANEL_AREA_Y = 363;
constexpr int RIGHT_BUTTON = 2;
constexpr char VERSION[] = "1.2.0  02-14-1995";

const verb_pair_row* find_pair(int verb, int first, int second) {
    if (!first || !second) return nullptr;
    for (const verb_pair_row& r : game_content().verb_pairs)
        if (r.first == first && r.second == second && (verb == 0 || r.verb == verb)) return &r;
    return nullptr;
}

bool in_list(const int32_t* list, int verb) {
    for (int i = 0; list && list[i] && i < VERB_POOL_CELLS; ++i)
        if (list[i] == verb) return true;
    return false;
}

bool flag(int obj, int f) { return obj_flag(obj, f) != 0; }
bool is_actor(int obj) { return obj_kind(obj) == OBJ_ACTOR; }

std::string text_of(text_ref ref) {
    const char* t = get_text(ref);
    return t ? std::string(t) : std::string();
}

std::string last_word(const std::string& s) {
    size_t at = s.find_last_of(' ');
    return at == std::string::npos ? s : s.substr(at + 1);
}

// The rules that make a sentence applicable when no handler had an opinion.
bool built_in_applicable(int verb, int first, int second) {
    if (second) {
        if (verb == V_SMELL) return true;
        if (verb == V_PUT) {
            if (second == 30 && listed(game_content().pipe_parts, first)) return true;
            if ((flag(first, OF_PORTABLE) || flag(first, OF_ATTACHED)) &&
                (flag(second, OF_CONTAINER) || flag(second, OF_SURFACE)))
                return true;
            if ((first == 104 && second == 433) || (first == 433 && second == 104)) return true;
            if (first == 54 && second == 228) return true;
        }
        if (verb == V_GIVE && flag(first, OF_PORTABLE) && is_actor(second)) return true;
        return false;
    }
    bool open_close = verb == V_OPEN || verb == V_CLOSE;
    if (open_close && flag(first, OF_CONTAINER) && flag(first, OF_OPENABLE)) return true;
    if (verb == V_PUT && first == 243) return true;
    if (open_close && listed(game_content().openable, first)) return true;
    if (verb == V_LOOK_AT || verb == V_TALK) return true;
    if (verb == V_TAKE && flag(first, OF_PORTABLE)) return true;
    return flag(first, OF_ATTACHED);
}

std::string sentence_words(int verb, int first, int second, const std::string& name1, const std::string& name2) {
    const verb_entry* row = find_verb(verb);
    std::string text = row ? text_of(row->name) : std::string();
    if (verb == V_JUMP) text += " into";
    else if (verb == V_LISTEN) text += " to";
    else if (verb == V_DRINK) text += " from";
    else if (verb == V_SWING) text += " on";
    std::string prep = row ? text_of(row->preposition) : std::string();
    if (verb == V_PUT) {
        const world_content& w = game_content();
        if (second && is_actor(second)) prep = "on";
        if (listed(w.put_in, second) || (second == 62 && obj_in(60, 59)) || (listed(w.pipe_ends, second) && first == 23))
            prep = "in";
    }
    if (first) text += (flag(first, OF_PROPER) ? " " : " the ") + name1;
    if (!prep.empty()) {
        if (prep == "on" && second && (flag(second, OF_CONTAINER) || flag(second, OF_SOME))) prep = "in";
        text += " " + prep;
    }
    if (second) text += (flag(second, OF_PROPER) ? " " : " the ") + name2;
    return text;
}

int width_of(const std::string& s) {
    select_font(VERB_FONT);
    return text_width(s.c_str());
}

void erase_sentence_line() {
    if (sentence_image.magic != IMAGE_MAGIC) return;
    if (sentence_image.loaded) {
        push_origin(0, 0);
        hide_cursor_push();
        draw_image(&sentence_image);
        restore_cursor();
        pop_origin();
    }
    free_image(&sentence_image);
}

void draw_sentence_line(const std::string& words, int colour) {
    erase_sentence_line();
    if (words.empty()) return;
    select_font(VERB_FONT);
    int old_outline = set_outline_colour(0);
    std::string text = words;
    // Cut at the last space and end with "..." until it fits; a text without
    // spaces is cut a character at a time.
    while (!text.empty() && text_width(text.c_str()) + 2 >= SENTENCE_LINE_WIDTH) {
        std::string body = text.size() > 3 && text.ends_with("...") ? text.substr(0, text.size() - 3) : text;
        size_t at = body.find_last_of(' ');
        body = at != std::string::npos && at > 0 ? body.substr(0, at) : body.substr(0, body.size() - 1);
        text = body.empty() ? std::string() : body + "...";
    }
    int width = text_width(text.c_str());
    int x = (731 - width) / 2, y = 300 - font_line_height();
    push_origin(0, 0);
    hide_cursor_push();
    if (sentence_image.magic != IMAGE_MAGIC) init_image(&sentence_image);
    capture_image(&sentence_image, x, y, x + width, 302);
    int colour_was, background_was;
    get_text_colours(&colour_was, &background_was);
    set_text_colours(colour, -1);
    set_text_pos(x, y);
    draw_text(text.c_str());
    set_text_colours(colour_was, background_was);
    restore_cursor();
    pop_origin();
    set_outline_colour(old_outline);
}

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
    if (type != REGION_HOTSPOT && type != REGION_ICON) return 0;
    return region_id(window, index);
}

void choose_verb_key(int verb) {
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
}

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

void pause_ms(uint32_t ms) {
    uint32_t start = get_time();
    while (get_time() - start < ms) plat_poll(POLL_IDLE);
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

int build_sentence(int verb, int first, int second, std::string* text) {
    int complete = 0, applicable = 0;
    if (verb == 0) {
        if (const verb_pair_row* row = find_pair(0, first, second)) {
            verb = row->verb;
            complete = applicable = 1;
        } else if (first && second) {
            if (is_actor(second) || second == 256) verb = V_GIVE;
            else if (second == 220) verb = V_THROW_INTO;
            else if (second == 337 || second == 464) verb = V_THROW_AT;
            else verb = V_PUT;
            if (const verb_pair_row* swapped = find_pair(0, second, first)) {
                verb = swapped->verb;
                std::swap(first, second);
                complete = applicable = 1;
            }
        } else if (first) {
            int dv = obj_default_verb(first);
            if (flag(first, OF_PORTABLE) && !obj_in(first, 1)) {
                verb = V_TAKE;
            } else if (dv) {
                verb = dv;
                complete = applicable = 1;
            } else {
                verb = flag(first, OF_TALKABLE) ? V_TALK : V_LOOK_AT;
            }
        }
    } else {
        if (verb == VERB_USE_MAGIC) {
            if (!first) {
                magic_pending = 1;
                panels_dirty = 1;
            } else if (flag(first, OF_MAGICAL)) {
                complete = applicable = 1;
            }
        } else if (verb == VERB_TRANSFER && first && flag(first, OF_MAGICAL)) {
            complete = applicable = 1;
        }
        if (verb == V_LOOK && first) verb = V_LOOK_AT;
        const verb_entry* row = find_verb(verb);
        if (first && verb == obj_default_verb(first) && (!row || row->objects < 2)) {
            complete = applicable = 1;
        } else {
            if (first && in_list(obj_verbs(first), verb)) applicable = 1;
            if (find_pair(verb, first, second)) complete = applicable = 1;
        }
    }
    if (const verb_entry* row = find_verb(verb)) {
        if (row->objects == 0) complete = applicable = 1;
        else if (row->objects == 1 && first) complete = 1;
        else if (row->objects == 2 && first && second) complete = 1;
    }
    if (first && verb) {
        direct_object = int16_t(first);
        indirect_object = int16_t(second);
        current_verb = verb;
        int answer = call_handler(first, MSG_CHECK_FIRST);
        if (!answer && second) answer = call_handler(second, MSG_CHECK_SECOND);
        if (answer == 2) applicable = 0;
        else if (answer) applicable = 1;
        else if (built_in_applicable(verb, first, second)) applicable = 1;
    }
    if (text) {
        std::string name1 = first ? text_of(obj_display_name(first)) : std::string();
        std::string name2 = second ? text_of(obj_display_name(second)) : std::string();
        *text = sentence_words(verb, first, second, name1, name2);
        if (width_of(*text) > SENTENCE_WIDTH) {
            name1 = last_word(name1);
            *text = sentence_words(verb, first, second, name1, name2);
            if (width_of(*text) > SENTENCE_WIDTH) {
                name2 = last_word(name2);
                *text = sentence_words(verb, first, second, name1, name2);
            }
        }
    }
    command_verb = verb;
    command_first = int16_t(first);
    command_second = int16_t(second);
    if (!complete) return 0;
    return applicable ? 1 : 2;
}

std::string sentence_text(int verb, int first, int second) {
    std::string name1 = first ? text_of(obj_display_name(first)) : std::string();
    std::string name2 = second ? text_of(obj_display_name(second)) : std::string();
    return sentence_words(verb, first, second, name1, name2);
}

int show_sentence(int post, int verb, int first, int second, int hovered_verb, int hovered_object) {
    std::string text;
    int result = 0;
    int v = verb ? verb : hovered_verb;
    if (v || (first && hovered_object)) {
        if (hovered_object) {
            if (!first) first = hovered_object;
            else if (!second && hovered_object != first) second = hovered_object;
        }
        result = build_sentence(v, first, second, &text);
    } else {
        int obj = first ? first : hovered_object;
        if (obj) text = text_of(obj_display_name(obj));
        command_verb = 0;
    }
    int posted = 0;
    if (post && result >= 1) posted = post_event(EV_EXECUTE, 0) ? 1 : 0;
    if (!verb) {
        if (command_verb) highlight_verb(command_verb, verb_row_y(command_verb, command_first));
        else highlight_verb(0, 0);
    }
    draw_sentence_line(text, result == 2 ? SENTENCE_REFUSED_COLOUR : SENTENCE_COLOUR);
    return posted;
}

void reset_sentence(int highlight) {
    sentence_verb = sentence_first = sentence_second = 0;
    erase_sentence_line();
    magic_pending = 0;
    highlight_verb(0, 0);
    clear_object_verbs();
    object_verb_list = empty_verb_list;
    draw_panels(highlight);
}

void preset_sentence(int verb, int first, int second) {
    preset_verb = verb;
    preset_first = int16_t(first);
    preset_second = int16_t(second);
    post_event(EV_BUTTON, BUTTON_PRESET);
}

int script_sentence(int verb, int first, int second) {
    if (verb == VERB_GO) {
        reset_sentence(0);
        post_move(first);
        return 1;
    }
    sentence_verb = verb;
    sentence_first = first;
    sentence_second = second;
    return show_sentence(1, verb, first, second, 0, 0);
}

void swap_words(int16_t* a, int16_t* b) {
    if (a && b) std::swap(*a, *b);
}

// ---- keys ----------------------------------------------------------------------------------------

void handle_key(int key) {
    take_box_away();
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
        redraw_screen(EV_REDRAW_ALL);
        return;
    case KEY_F7:
        animation_off = !animation_off;
        print_text("Animation %sabled", animation_off ? "dis" : "en");
        return;
    case 'H': case '?': case '/':
        reset_sentence(0);
        if (sentence_hooks.help_menu) sentence_hooks.help_menu();
        return;
    case 'D': clear_text_window(); say_date(); return;
    case 'V': clear_text_window(); print_text("Version: %s", VERSION); return;
    case 'M': print_memory(); return;
    case 'Q': case KEY_ESC: case KEY_BREAK:
        reset_sentence(0);
        ask_quit();
        return;
    case KEY_ALT_F8: case KEY_ALT_F9: case KEY_ALT_F10: {
        void (*debug)() = key == KEY_ALT_F8 ? sentence_hooks.debug_flags
                          : key == KEY_ALT_F9 ? sentence_hooks.debug_take : sentence_hooks.debug_teleport;
        if (!debug) return;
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
    int was = select_window(WIN_TEXT);
    if (ev.x >= PANEL_AREA_X && ev.y >= PANEL_AREA_Y) {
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
        if (!(window == WIN_SCREEN && !sentence_verb && !sentence_first)) obj = region_id(window, index);
    }
    if (obj != hover_object) show_sentence(0, sentence_verb, sentence_first, sentence_second, 0, obj);
    if (!sentence_verb && verb != hover_verb) {
        highlight_verb(verb, y);
        if (sentence_first) show_sentence(0, 0, sentence_first, sentence_second, verb, 0);
    }
    hover_verb = verb;
    hover_object = obj;
}

void handle_click(const input_event& ev) {
    take_box_away();
    int window = -1, index = -1, type = 0;
    find_region(ev.x, ev.y, &window, &index, &type);
    bool right = (ev.code & RIGHT_BUTTON) != 0;
    if (right) {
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
            if (verb == V_LOOK) verb = V_LOOK_AT;
            if (window == WIN_SCREEN && index == SCREEN_REGION_VERBS) {
                right_verb = verb;
                return;
            }
        }
        chose = true;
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
                xor_rect(r->x1, r->y1, r->x2 - r->x1 + 1, r->y2 - r->y1 + 1, 0xFF);
                pause_ms(100);
                xor_rect(r->x1, r->y1, r->x2 - r->x1 + 1, r->y2 - r->y1 + 1, 0xFF);
                restore_cursor();
            }
        }
        if (!sentence_verb && right) sentence_verb = right_verb;
        int posted = show_sentence(1, sentence_verb, sentence_first, sentence_second, 0, obj);
        if (!posted) {
            object_verb_list = obj_verbs(sentence_first ? sentence_first : obj);
            draw_object_verbs(object_verb_list);
            if (!sentence_first || obj == sentence_first) sentence_first = obj;
            else sentence_second = obj;
        } else {
            if (right) pause_ms(500);
            highlight_verb(0, 0);
            hover_verb = hover_object = 0;
        }
        break;
    }
    case REGION_PANEL: {
        int button = click_compass(ev.x, ev.y);
        if (button >= 0) {
            reset_sentence(0);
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
        wait_key(500);
        break;
    case BUTTON_MENU:
        if (sentence_hooks.game_menu) sentence_hooks.game_menu();
        break;
    case BUTTON_TOGGLE:
        set_view_mode(view_mode ? 0 : 1);
        draw_view_toggle();
        break;
    case BUTTON_UNDO:
        if (sentence_hooks.undo) sentence_hooks.undo();
        break;
    case BUTTON_PRESET:
        show_sentence(0, preset_verb, preset_first, preset_second, 0, 0);
        sentence_verb = preset_verb;
        sentence_first = preset_first;
        sentence_second = preset_second;
        break;
    default:
        break;
    }
}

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
    hide_cursor_push();
    capture_image(&under, x, y, x + 37, y + 30);
    set_origin(x, y);
    draw_picture(picture, 0);
    restore_cursor();
    pop_origin();
    pause_ms(150);
    wait_mouse_release();
    if (index != BUTTON_TOGGLE && under.loaded) {
        push_origin(0, 0);
        hide_cursor_push();
        draw_image(&under);
        restore_cursor();
        pop_origin();
    }
    free_image(&under);
}

void draw_view_toggle() {
    push_origin(12, 434);
    hide_cursor_push();
    draw_picture(view_mode == 1 ? 24 : 23, 0);
    restore_cursor();
    pop_origin();
}

// ---- the menu dialog -----------------------------------------------------------------------------

int menu_dialog(text_ref title, const text_ref* items) {
    // The labels are copies: the first letter of each is made upper case
    // (after a leading "~", which marks the hot key when the label is drawn).
    std::vector<std::string> labels;
    if (items) {
        for (int i = 0; !items[i].is_null() && i < 16; ++i) labels.push_back(text_of(items[i]));
    }
    if (labels.empty()) labels = {"Yes", "No"};
    std::vector<int> hot;
    for (std::string& l : labels) {
        size_t at = !l.empty() && l[0] == '~' ? 1 : 0;
        if (at < l.size()) l[at] = char(std::toupper(uint8_t(l[at])));
        hot.push_back(at < l.size() ? uint8_t(l[at]) : 0);
    }
    std::string title_text = text_of(title);
    int n = int(labels.size());
    int old_window = current_window;
    select_font(SCREEN_FONT);
    int items_width = 0;
    for (const std::string& l : labels) items_width = std::max(items_width, text_width(l.c_str()) + 16);
    items_width = std::max(items_width, 120);
    int width = std::max(title_text.empty() ? 0 : text_width(title_text.c_str()), items_width) + 20;
    int height = 38 * n + (title_text.empty() ? 9 : 43);
    int x = (620 - width) / 2, y = (468 - height) / 2;

    image_record under;
    init_image(&under);
    push_origin(0, 0);
    hide_cursor_push();
    capture_image(&under, x, y, x + width - 1, y + height - 1);
    int win = open_window(x, y, x + width - 1, y + height - 1);
    set_colour(20);
    draw_rect(2, x, y, x + width - 1, y + height - 1);
    draw_bevel(x + 1, y + 1, x + width - 2, y + height - 2, BEVEL_SHADED | BEVEL_RAISED);
    draw_bevel(x + 4, y + 4, x + width - 5, y + height - 5, BEVEL_SHADED | BEVEL_SUNKEN);
    int top = y + 9;
    if (!title_text.empty()) {
        int old_outline = set_outline_colour(-1);
        set_text_colours(15, -1);
        set_text_pos(x + (width - text_width(title_text.c_str())) / 2, y + 4 + 4);
        draw_text(title_text.c_str());
        set_outline_colour(old_outline);
        top = y + 43;
    }
    std::vector<int> buttons;
    int button_x = x + (width - items_width) / 2;
    for (int i = 0; i < n; ++i) buttons.push_back(add_text_button(button_x, top + 38 * i, labels[size_t(i)].c_str(), items_width));
    restore_cursor();
    pop_origin();

    int chosen = -1;
    input_event ev{};
    while (chosen < 0) {
        if (!get_event(EV_KEY | EV_PRESS, &ev)) {
            plat_poll(POLL_IDLE | POLL_INPUT);
            continue;
        }
        if (ev.type == EV_KEY) {
            int key = ev.code;
            if (key == KEY_ESC) {
                chosen = n - 1;
                break;
            }
            if (key > 0 && key < 256)
                for (int i = 0; i < n && chosen < 0; ++i)
                    if (hot[size_t(i)] && std::toupper(key) == hot[size_t(i)]) chosen = i;
        } else {
            int w = -1, index = -1, type = 0;
            find_region(ev.x, ev.y, &w, &index, &type);
            if (w == win && type == REGION_TEXT_BUTTON)
                for (int i = 0; i < n; ++i)
                    if (buttons[size_t(i)] == index) chosen = i;
        }
    }
    if (win >= 0 && buttons[size_t(chosen)] >= 0) press_region(win, buttons[size_t(chosen)]);
    if (win >= 0) close_window(win);
    push_origin(0, 0);
    hide_cursor_push();
    if (under.loaded) draw_image(&under);
    restore_cursor();
    pop_origin();
    free_image(&under);
    if (old_window >= 0) select_window(old_window);
    return chosen + 1;
}

// ---- wiring ------------------------------------------------------------------------------------

void install_sentence_handlers() {
    dispatch.key = handle_key;
    dispatch.mouse_move = handle_mouse_move;
    dispatch.click = handle_click;
    dispatch.button = do_button;
    command_hooks.reset_sentence = [] { reset_sentence(0); };
    command_hooks.show_sentence = [](int verb, int first, int second) { show_sentence(0, verb, first, second, 0, 0); };
}
