// The conversation engine (see conversation.h).
//
// The walk keeps the drawing origin on the portrait window from the opening
// to the close, so the portrait, its still frames and its animation frames
// are all placed relative to the portrait; windows, bevels, fills and
// background restores are in screen coordinates.
#include "engine/conversation.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/game_menu.h"
#include "engine/globals.h"
#include "engine/objects.h"
#include "engine/screen.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/random.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

uint16_t voice_sample = NO_VOICE;
uint8_t conv_redraw = 1;
image_record portrait_image;
image_record portrait_pose_image;
const portrait* conv_portrait = nullptr;

namespace {

constexpr int CONV_FONT = 10;
constexpr int TEXT_COLOUR = 15;         // the player's options, quoted speech
constexpr int NARRATION_COLOUR = 31;    // a line outside quotes
constexpr int HIGHLIGHT = 16;           // the highlighted option (yellow)
constexpr int BOX_FILL = 21;
constexpr int FRAME_STYLE = BEVEL_SHADED;
constexpr int BALLOON_BUFFER = 256;
constexpr int NO_OPTION = 0xFFFF;

conversation_db db;
const menu_callback* callbacks = nullptr;
int callback_count = 0;
const dynamic_text_fn* dynamic_texts = nullptr;
int dynamic_count = 0;

// The portrait's idle animations (not saved).
int portrait_idle_anim = -1;   // index into conv_portrait->idle, -1 none
uint32_t portrait_idle_due = 0;
int portrait_anim_running = 0;

// Layout of the running conversation.
int portrait_w = 0, portrait_h = 0;
int menu_top = 0;

// The script's `choose`: the option asked for (-1 none), whether a
// conversation runs, and whether it waits for the player now.
int script_pick = -1;
std::string script_where;   // the line in messages: "script line 4 (choose 2)"
bool conversation_running = false;
bool waiting_for_player = false;

struct player_wait {
    player_wait() { waiting_for_player = true; }
    ~player_wait() { waiting_for_player = false; }
};

// Waits until no mouse button is down; while one is, that is a wait for
// the player (a script's release comes through).
void buttons_up() {
    if (!pointer_buttons()) return;
    player_wait waiting;
    wait_buttons_up();
}

bool is_say(uint32_t node) { return node < uint32_t(db.say_count); }
bool is_menu(uint32_t node) { return node >= MENU_NODE && node - MENU_NODE < uint32_t(db.menu_count); }

// The options of menu m that exist in the option table.
int menu_option_count(int m) {
    const conv_menu& menu = db.menus[m];
    if (menu.first_option >= uint32_t(db.option_count)) return 0;
    return int(std::min<uint32_t>(menu.option_count, uint32_t(db.option_count) - menu.first_option));
}

bool has_voice(int entry) { return voc_entry_size(entry, nullptr) > 0; }
bool voices_on() { return voice_enabled() != 0; }

[[noreturn]] void script_error(const std::string& why) {
    script_pick = -1;
    con_err(script_where + ": " + why + "\n");
    dos_exit(3);
}

// ---- portrait animations ---------------------------------------------------------------------

void remove_anims() {
    stop_anims();
    clear_anims();
    portrait_anim_running = 0;
}

// Plays one animation once to its end as the only one, calling the idle
// hook meanwhile.
void play_once(const portrait_anim& a) {
    if (a.frames == 0) return;
    remove_anims();
    if (add_anim(a.first, a.frames, a.step, 0) < 0) return;
    start_anims();
    while (step_anims(0)) {
        run_idle_hook();
        plat_poll(POLL_IDLE);
    }
    remove_anims();
}

// Lets a running animation finish, then removes it.
void finish_running_anim() {
    if (portrait_anim_running) {
        while (step_anims(0)) {
            run_idle_hook();
            plat_poll(POLL_IDLE);
        }
    }
    remove_anims();
}

void draw_still() { draw_image(&portrait_image); }

// The still frame taken again from the screen (after an intro or a pose).
void recapture_still() {
    free_image(&portrait_image);
    init_image(&portrait_image);
    capture_image(&portrait_image, 0, 0, portrait_w - 1, portrait_h - 1);
}

void pick_idle_anim() {
    if (conv_portrait && conv_portrait->idle_count > 0) {
        portrait_idle_due = get_time() + 1000 + uint32_t(rt_rand() % 5000);
        portrait_idle_anim = rt_rand() % std::min<int>(conv_portrait->idle_count, PORTRAIT_IDLE_ANIMS);
    } else {
        portrait_idle_anim = -1;
    }
}

// With start 0 a due idle animation begins; a running one is stepped, and
// when it ends the next one is chosen.
void idle_tick(int keep_only) {
    if (!keep_only && !portrait_anim_running && portrait_idle_anim >= 0 && get_time() >= portrait_idle_due) {
        draw_still();
        remove_anims();
        const portrait_anim& a = conv_portrait->idle[portrait_idle_anim];
        if (a.frames && add_anim(a.first, a.frames, a.step, 0) >= 0) {
            start_anims();
            portrait_anim_running = 1;
        } else {
            pick_idle_anim();
        }
    }
    if (portrait_anim_running && !step_anims(0)) {
        remove_anims();
        pick_idle_anim();
    }
}

void idle_pass(audio_sample*) { idle_tick(1); }

// The mouth moves only while the voice is audible.
void talk_pass(audio_sample*) {
    if (anim_count == 0) return;
    if (voice_quiet && anims_running) {
        stop_anims();
        draw_still();
    } else {
        if (!anims_running) start_anims();
        step_anims(1);
    }
}

// ---- drawing helpers -------------------------------------------------------------------------

void clear_menu_area() { restore_background(0, menu_top - 1, max_x, max_y); }

void frame_box(int x0, int y0, int x1, int y1) {
    draw_bevel(x0 - 1, y0, x1 + 1, y1 + 1, FRAME_STYLE);
    set_fill(0, BOX_FILL);
    plot_rect(x0, y0 + 1, x1, y1, 2);
}

// Waits for a key or a press, keeping the animations and the idle hook going.
void wait_key_or_press() {
    {
        player_wait waiting;
        for (;;) {
            if (script_pick >= 0)
                script_error("the conversation waits for a key or a click, not at a menu");
            step_anims(1);
            run_idle_hook();
            input_event ev{};
            if (get_event(EV_KEY | EV_PRESS, &ev)) break;
            poll_for_input(anims_active() != 0);
        }
    }
    buttons_up();
}

// ---- say node --------------------------------------------------------------------------------

// The line in the balloon: outside double quotes in the narration colour,
// the quotation with its quote marks in the text colour.  Printed a word at
// a time so the window wraps whole words.
void print_balloon_text(int window, const char* text) {
    char buffer[BALLOON_BUFFER];
    int length = 0;
    bool quoted = false;
    auto flush = [&] {
        if (length == 0) return;
        buffer[length] = 0;
        win_text_colour[window] = quoted ? TEXT_COLOUR : NARRATION_COLOUR;
        print_to_window(window, buffer);
        length = 0;
    };
    for (const char* p = text; *p; ++p) {
        if (*p == '"') {
            if (quoted) buffer[length++] = '"';
            flush();
            quoted = !quoted;
            if (quoted) buffer[length++] = '"';
            continue;
        }
        buffer[length++] = *p;
        if (*p == ' ' || length == BALLOON_BUFFER - 1) flush();
    }
    flush();
}

int talk_set_for(int node) {
    for (int r = 0; r < db.talk_override_count; ++r)
        if (db.talk_overrides[r].node == node) return db.talk_overrides[r].set;
    return rt_rand() % conv_portrait->talk_set_count;
}

void say_node(int n) {
    const conv_say& say = db.say_nodes[n];
    hide_cursor_push();
    clear_menu_area();
    restore_background(portrait_w + 10, 8, max_x, menu_top);
    if (!(say_flags[n] & 1)) {
        restore_cursor();
        return;
    }
    voice_sample = has_voice(n) ? uint16_t(n) : NO_VOICE;
    // A copy: the text cache may move it while the balloon is measured.
    const char* resolved = get_text(conv_text(say.text));
    const std::string text = resolved ? resolved : "";

    select_font(CONV_FONT);
    int height = wrapped_text_bottom(text.c_str(), portrait_w + 16, 0, max_x - 8);
    int width = std::min(text_width(text.c_str()) + em_width, max_x - portrait_w - 24);
    int x0 = portrait_w + 16, x1 = x0 + width;
    int y0 = std::max((portrait_h - height) / 2 + 8, 8), y1 = y0 + height;
    menu_top = std::max(portrait_h + 11, y1 + 15);

    set_text_colours(TEXT_COLOUR, -1);
    int balloon = open_window(x0, y0, x1, y1);
    select_window(balloon);
    frame_box(x0, y0, x1, y1);
    set_window_cursor(balloon, half_em_width, half_line_height);
    print_balloon_text(balloon, text.c_str());

    finish_running_anim();

    int set = -1;
    bool posed = false;
    bool speaking = voice_sample != NO_VOICE && voices_on();
    if (conv_portrait && conv_portrait->talk_set_count > 0 && speaking) {
        draw_still();
        set = talk_set_for(n);
        if (set >= PORTRAIT_TALK_SETS) set = -1;
        if (set >= 0) {
            const talk_set& t = conv_portrait->talk[set];
            if (t.lead_in.frames) {
                play_once(t.lead_in);
                copy_image(&portrait_image, &portrait_pose_image);
                recapture_still();
                posed = true;
            }
            if (t.loop.frames && add_anim(t.loop.first, t.loop.frames, t.loop.step, 0) >= 0) {
                start_anims();
                portrait_anim_running = 1;
            }
        }
    }
    if (speaking) {
        play_voice(voice_sample, talk_pass);
        poll_key();
        buttons_up();
    }
    if (set >= 0) {
        remove_anims();
        play_once(conv_portrait->talk[set].lead_out);
        if (posed) {
            free_image(&portrait_image);
            portrait_image = portrait_pose_image;
            init_image(&portrait_pose_image);
        }
        draw_still();
    }

    set_arrow_cursor();
    uint32_t next = say.next;
    if (is_say(next)) clear_menu_area();
    if (!is_menu(next)) {
        if (!is_say(next) && conv_portrait && conv_portrait->outro.frames) {
            set_wait_cursor();
            play_once(conv_portrait->outro);
        }
        set_check_cursor();
        wait_key_or_press();
    }
    close_window(balloon);
    restore_cursor();
}

// ---- menu node -------------------------------------------------------------------------------

struct menu_layout {
    int node;
    int window;
    std::vector<int> offered;   // option indices within the menu, in order
    std::vector<int> tops;      // each offered option's top in the window, then the end
    int first;                  // the menu's first option in the option table
};

text_ref option_text(const menu_layout& menu, int k) { return conv_text(db.options[menu.first + menu.offered[size_t(k)]].text); }

void draw_option(const menu_layout& menu, int k, int colour) {
    hide_cursor_push();
    win_text_colour[menu.window] = colour;
    set_window_cursor(menu.window, half_em_width, menu.tops[size_t(k)]);
    const char* t = get_text(option_text(menu, k));
    print_to_window(menu.window, t ? t : "");
    restore_cursor();
}

// The span of offered option k on the screen; the last one is a line high.
bool on_option(const menu_layout& menu, int k, int y) {
    int top = menu_top + menu.tops[size_t(k)];
    int bottom = k + 1 < int(menu.offered.size()) ? menu_top + menu.tops[size_t(k) + 1] : top + line_height;
    return y >= top && y < bottom;
}

// The offered option under the pointer's y, or -1.
int option_at(const menu_layout& menu, int y, int highlighted) {
    int last = int(menu.offered.size()) - 1;
    if (y < menu_top + half_line_height || y >= menu_top + menu.tops.back()) return -1;
    int line = std::min((y - menu_top - half_line_height) / std::max(line_height, 1), last);
    int from = std::min(line, highlighted > 0 ? highlighted - 1 : 0);
    for (int k = from; k <= line; ++k)
        if (y >= menu_top + menu.tops[size_t(k)] && y < menu_top + menu.tops[size_t(k) + 1]) return k;
    return -1;
}

// The index in `offered` of option index `option`, or -1.
int offered_index(const menu_layout& menu, int option) {
    for (size_t k = 0; k < menu.offered.size(); ++k)
        if (menu.offered[k] == option) return int(k);
    return -1;
}

// The option the player chooses in the menu's loop (an index into offered).
int choose_option(menu_layout& menu, int highlighted) {
    player_wait waiting;
    const int last = int(menu.offered.size()) - 1;
    int mx = 0, my = 0;
    get_mouse(&mx, &my);
    set_arrow_cursor();
    pick_idle_anim();
    auto move_highlight = [&](int to, bool by_key) {
        if (to == highlighted) return;
        if (by_key) {
            get_mouse(&mx, &my);
            if (on_option(menu, highlighted, my))
                set_mouse_pos(mx, my + menu.tops[size_t(to)] - menu.tops[size_t(highlighted)]);
        }
        draw_option(menu, highlighted, TEXT_COLOUR);
        draw_option(menu, to, HIGHLIGHT);
        highlighted = to;
    };
    for (;;) {
        if (script_pick >= 0) {
            int k = offered_index(menu, script_pick);
            if (k < 0) {
                char name[16];   // room for any 32-bit value
                std::snprintf(name, sizeof name, "0x%04X", unsigned(menu.node));
                script_error(std::string("menu ") + name + " does not offer option " + std::to_string(script_pick));
            }
            script_pick = -1;
            move_highlight(k, false);
            return highlighted;
        }
        idle_tick(0);
        run_idle_hook();
        input_event ev{};
        int got = get_event(EV_DEVICE_MASK, &ev);
        if (got && ev.type == EV_KEY) {
            if (ev.code == KEY_ENTER) return highlighted;
            if (ev.code == KEY_UP && highlighted > 0) move_highlight(highlighted - 1, true);
            else if (ev.code == KEY_DOWN && highlighted < last) move_highlight(highlighted + 1, true);
            // Other keys, Esc among them, do nothing: a conversation is left
            // only through its options.
        } else if (got) {
            int k = option_at(menu, ev.y, highlighted);
            if (k >= 0) move_highlight(k, false);
            bool button = ev.type == EV_PRESS || (ev.type == EV_MOVE && ev.code != 0);
            if (button) return highlighted;
        }
        // With no button down every poll reports EV_UP: wait for input, or
        // for the next tick while a portrait's idle animation runs or is
        // still to come.
        if (!got || ev.type == EV_UP || ev.type == EV_MOVE)
            poll_for_input(portrait_anim_running || portrait_idle_anim >= 0);
    }
}

// Runs menu m; returns the next node.  last_menu and remembered keep the
// highlight when the same menu comes straight back.
uint32_t menu_node(int m, uint32_t& last_menu, int& remembered) {
    menu_layout menu;
    menu.node = int(MENU_NODE) + m;
    menu.first = int(db.menus[m].first_option);
    const int count = menu_option_count(m);
    for (int i = 0; i < count; ++i)
        if (option_flags[menu.first + i] & 1) menu.offered.push_back(i);
    // A menu with nothing to offer would wait for ever: the talk ends.
    if (menu.offered.empty()) return conv_end;

    select_font(CONV_FONT);
    int width = 0, height = half_line_height;
    for (size_t k = 0; k < menu.offered.size(); ++k) {
        text_ref t = option_text(menu, int(k));
        height += wrapped_text_bottom(t, 8, 0, max_x - 8) - half_line_height;
        width = std::max(width, std::min(text_width(t) + em_width, max_x - 16));
    }
    hide_cursor_push();
    clear_menu_area();
    set_text_colours(TEXT_COLOUR, -1);
    menu.window = open_window(8, menu_top, 8 + width, menu_top + height);
    select_window(menu.window);
    draw_bevel(7, menu_top, 9 + width, menu_top + height + 1, FRAME_STYLE);
    set_fill(0, BOX_FILL);
    plot_rect(8, menu_top + 1, 8 + width, menu_top + height, 2);
    restore_cursor();

    int highlighted = 0;
    if (uint32_t(menu.node) == last_menu) {
        int k = offered_index(menu, remembered);
        if (k >= 0) highlighted = k;
    }
    last_menu = uint32_t(menu.node);

    set_window_cursor(menu.window, half_em_width, half_line_height);
    for (size_t k = 0; k < menu.offered.size(); ++k) {
        if (k > 0) new_line(menu.window);
        int x, y;
        get_window_cursor(menu.window, &x, &y);
        menu.tops.push_back(y);
        win_text_colour[menu.window] = int(k) == highlighted ? HIGHLIGHT : TEXT_COLOUR;
        const char* t = get_text(option_text(menu, int(k)));
        print_to_window(menu.window, t ? t : "");
    }
    {
        int x, y;
        get_window_cursor(menu.window, &x, &y);
        menu.tops.push_back(y + line_height);
    }

    int k = choose_option(menu, highlighted);
    buttons_up();
    close_window(menu.window);
    const int option = menu.offered[size_t(k)];
    remembered = k + 1 < int(menu.offered.size()) ? menu.offered[size_t(k) + 1] : NO_OPTION;

    voice_sample = NO_VOICE;
    for (int r = 0; r < db.voice_count; ++r) {
        const conv_voice& v = db.voices[r];
        if (v.menu == menu.node && v.option == option) {
            if (has_voice(v.voice)) voice_sample = v.voice;
            break;
        }
    }
    uint32_t next = db.options[menu.first + option].next;
    const uint32_t number = db.menus[m].callback;
    if (number != 0) {
        if (number <= uint32_t(callback_count) && callbacks[number - 1]) callbacks[number - 1](menu.node, option);
        else next = conv_end;   // a callback that is not there answers nothing: the talk ends
    }
    if (hero_voice && voice_sample != NO_VOICE && voices_on()) {
        play_voice(voice_sample, idle_pass);
        poll_key();
        buttons_up();
    }
    if (!is_say(next) && !is_menu(next) && conv_portrait) {
        finish_running_anim();
        if (conv_portrait->outro.frames) {
            set_wait_cursor();
            play_once(conv_portrait->outro);
        }
    }
    return next;
}

// ---- opening and closing ---------------------------------------------------------------------

// The conversation screen is the 640 x 480 screen, already in force: the
// switch blacks the palette out, sets the arrow cursor and reloads nothing.
void screen_mode_640() { set_screen_mode(5, SCREEN_RELOAD_FONTS | SCREEN_RELOAD_BACKGROUND); }

void open_conversation(int picture) {
    buttons_up();
    call_handler(current_room, MSG_STOP_AMBIENCE);

    remove_anims();
    fade_out();
    close_all_windows(1);
    free_image(&view_image);
    screen_mode_640();

    select_font(CONV_FONT);
    set_text_colours(TEXT_COLOUR, -1);
    set_origin(0, 0);
    restore_background(0, 0, max_x, max_y);
    open_window(0, 0, max_x, max_y);

    init_image(&portrait_image);
    init_image(&portrait_pose_image);
    load_image(&portrait_image, picture, 0);
    portrait_w = portrait_image.loaded ? portrait_image.width : 0;
    portrait_h = portrait_image.loaded ? portrait_image.height : 0;
    int window = open_window(8, 8, portrait_w + 8, portrait_h + 8);
    select_window(window);
    draw_bevel(7, 7, portrait_w + 8, portrait_h + 8, FRAME_STYLE);
    menu_top = portrait_h + 11;

    origin_to_window(window);
    // The portrait's palette, with the background's colours in 16..31.
    if (!palette_pending) build_default_palette();
    std::copy(std::begin(background_colours), std::end(background_colours), screen_palette + 16 * 3);
    palette_pending = 1;
    grey_palette();
    draw_still();
    apply_palette();

    conv_portrait = nullptr;
    for (int p = 0; p < db.portrait_count; ++p)
        if (db.portraits[p].picture == picture) conv_portrait = &db.portraits[p];
    if (conv_portrait && conv_portrait->intro.frames) {
        play_once(conv_portrait->intro);
        recapture_still();
    }
    portrait_idle_anim = -1;
    portrait_anim_running = 0;
    flush_keys();
}

void close_conversation() {
    remove_anims();
    free_image(&portrait_image);
    free_image(&portrait_pose_image);
    conv_portrait = nullptr;
    set_origin(0, 0);
    screen_mode_640();
    if (conv_redraw) redraw_screen(EV_REDRAW_ALL);
    conv_redraw = 1;
    set_word_hold(1);
    set_arrow_cursor();
    show_cursor(1);
}

// Forgets the running conversation however the walk is left (its end, a
// jump to the restart point, the end of the program).
struct running_scope {
    bool closed = false;
    running_scope() { conversation_running = true; }
    ~running_scope() {
        conversation_running = false;
        if (closed) return;
        // Unwinding: nothing here may poll (a poll may end the program).
        clear_anims();
        portrait_anim_running = 0;
        free_image(&portrait_image);
        free_image(&portrait_pose_image);
        conv_portrait = nullptr;
    }
};

}  // namespace

// ---- tables ------------------------------------------------------------------------------------

void install_conversation_db(const conversation_db& tables) {
    db = tables;
    // Never more rows than the saved flags have room for.
    db.say_count = std::clamp(db.say_count, 0, SAY_NODE_COUNT);
    db.option_count = std::clamp(db.option_count, 0, CONV_OPTION_COUNT);
    db.menu_count = std::clamp(db.menu_count, 0, CONV_MENU_COUNT);
    db.text_count = std::clamp(db.text_count, 0, int(DYNAMIC_TEXT));
    db.voice_count = std::max(db.voice_count, 0);
    db.portrait_count = std::max(db.portrait_count, 0);
    db.talk_override_count = std::max(db.talk_override_count, 0);
}

const conversation_db& installed_conversation_db() { return db; }

void install_conversation_scripts(const menu_callback* menu_callbacks, int menu_callback_count,
                                  const dynamic_text_fn* texts, int text_count) {
    callbacks = menu_callbacks;
    callback_count = menu_callbacks ? std::max(menu_callback_count, 0) : 0;
    dynamic_texts = texts;
    dynamic_count = texts ? std::max(text_count, 0) : 0;
}

// ---- flags and texts ---------------------------------------------------------------------------

text_ref conv_text(uint32_t id) {
    if (id < DYNAMIC_TEXT) return id < uint32_t(db.text_count) ? db.texts[id] : text_ref("");
    uint32_t k = id - DYNAMIC_TEXT;
    if (k < uint32_t(dynamic_count) && dynamic_texts[k]) return dynamic_texts[k](int(id));
    return text_ref("");
}

uint8_t* conv_flag_ptr(int id, int option) {
    if (id < 0) return nullptr;
    if (is_say(uint32_t(id))) return &say_flags[id];
    if (!is_menu(uint32_t(id))) return nullptr;
    int m = id - int(MENU_NODE);
    if (option >= 0 && option < menu_option_count(m)) return &option_flags[db.menus[m].first_option + uint32_t(option)];
    return &menu_flags[m];
}

int conv_flag(int id, int option) {
    const uint8_t* f = conv_flag_ptr(id, option);
    return f ? (*f & 1) : 0;
}

void set_conv_flag(int id, int option, int on) {
    if (uint8_t* f = conv_flag_ptr(id, option)) *f = uint8_t(on ? (*f | 1) : (*f & ~1));
}

// ---- the walk ----------------------------------------------------------------------------------

void run_conversation(int start, int picture) {
    show_collected_text();
    running_scope running;
    open_conversation(picture);
    uint32_t last_menu = conv_end;
    int remembered = NO_OPTION;
    uint32_t node = uint32_t(start) & 0xFFFF;
    // Disabled say nodes are passed without waiting: a run of more of them
    // than there are say nodes can only be a loop.
    int skipped = 0;
    while (node != conv_end) {
        if (is_say(node)) {
            int n = int(node);
            skipped = (say_flags[n] & 1) ? 0 : skipped + 1;
            if (skipped > db.say_count) break;
            say_node(n);
            node = db.say_nodes[n].next;
        } else if (is_menu(node)) {
            skipped = 0;
            node = menu_node(int(node - MENU_NODE), last_menu, remembered);
        } else {
            break;   // not a node of the tables
        }
    }
    running.closed = true;
    close_conversation();
}

void script_choose(int option, const std::string& where) {
    script_where = where;
    script_pick = std::max(option, 0);
}

int conversation_script_gate() {
    if (script_pick >= 0) return 0;
    return !conversation_running || waiting_for_player;
}

void check_script_choice() {
    if (script_pick >= 0 && !conversation_running)
        script_error("no conversation menu on screen");
}
