// The debug menu (see debug_menu.h).
#include "engine/debug_menu.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/movement.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "platform/core.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/listbox.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

// Lets a developer unlock debug commands with a typed word and then edit game state through
// full-screen list dialogs. The sentence hooks lead in: the gate asks for the word until
// debug_enabled becomes 1, and the commands then open either the two-list flag dialog or a
// one-list chooser. Both dialogs share one frame, one input wait and null-terminated arrays of
// label pointers, kept sorted by a common insert. Flag bytes are written back once their dialog
// has closed; a chosen object is moved to the actor, and a chosen room is entered.
int32_t debug_enabled = 0;

// Each row ties a live game byte to its label. The label's address also identifies the row when
// debug_flags reads the lists back, and the dialog sorts by label, so row order does not decide
// the display. A row missing from the count would be left with null pointers, which debug_flags
// dereferences.
const debug_flag debug_flag_table[DEBUG_FLAG_COUNT] = {
    {&snake_held, "Snake Held"},
    {&pipe_fixed, "Fixed Pipes"},
    {&old_dwarf_happy, "Old Dwarf Happy"},
    {&guard_down, "Guard Down"},
    {&flown_elf_ship, "Flown Elf Ship"},
    {&captured_ship, "Captured Ship"},
    {&ship_in_pellomir, "Ship was in Pellomir"},
    {&ready_to_kill, "Ready to Kill"},
    {&elf_cooperative, "Elf is Cooperative"},
    {&given_ring, "Given Ring"},
    {&done_possession, "Done Possession"},
    {&removed_bar, "Removed Bar"},
    {&tapestry_open, "Tapestry Open"},
    {&learned_tapestry_spell, "Learned Tapestry Spell"},
    {&alley_dangerous, "Alley is Dangerous"},
    {&inventory_taken, "Inventory Taken"},
    {&rat_disappointed, "Rat Disappointed"},
    {&rat_is_friend, "Rat is Friend"},
    {&rat_got_something, "Rat Got Something"},
    {&rat_got_pick, "Rat Got Pick"},
    {&merchant_door_open, "Merchant Door is Open"},
    {&solved_merchant_clock, "Solved Merchant Clock Puzzle"},
    {&got_amulet, "Got Amulet"},
    {&time_set_to_four, "Set Time to Four"},
    {&prince_companion, "Prince Companion"},
    {&symbols_solved, "Solved Dward Symbols"},
    // The spells the player knows; Motion and Swap lie in each other's place.
    {&known_spells[0], "Spell - Identify"},
    {&known_spells[1], "Spell - Heat"},
    {&known_spells[2], "Spell - Cold"},
    {&known_spells[3], "Spell - Rune Transfer"},
    {&known_spells[4], "Spell - Create Reality Pocket"},
    {&known_spells[5], "Spell - Create Shroud of Darkness"},
    {&known_spells[7], "Spell - Motion"},
    {&known_spells[6], "Spell - Swap"},
    {&known_spells[8], "Spell - Transportation"},
    {&known_spells[9], "Spell - Possession"},
    {&known_spells[10], "Spell - Ward"},
    {&known_spells[11], "Spell - Hunger"},
    {&known_spells[12], "Spell - Unravel Illusion"},
    {&known_spells[13], "Spell - Ressurection"},
    {&known_spells[14], "Spell - Self-Immolation"},
    {&known_spells[15], "Spell - Null Water"},
    // The travel map's routes.
    {&route_flags[0], "Travel Map - Halvost"},
    {&route_flags[1], "Travel Map - King's Castle"},
    {&route_flags[2], "Travel Map - Pellomir"},
    {&route_flags[3], "Travel Map - Treecity"},
    {&route_flags[4], "Travel Map - Citadel"},
    {&route_flags[5], "Travel Map - Deadcity"},
    {&route_flags[6], "Travel Map - Palace"},
    {&route_flags[7], "Travel Map - Secret Cave"},
};

namespace {

constexpr int FRAME_BEVEL = BEVEL_SHADED | BEVEL_SUNKEN;
constexpr int INSET_BEVEL = BEVEL_SHADED | BEVEL_RAISED;
constexpr int BUTTON_WIDTH = 140;
// Room for every object, so a filter that accepts them all still fits; the line array adds one
// slot for the closing null.
constexpr int MAX_CHOICES = OBJECT_COUNT;

// The cast keeps characters above 127 from reaching tolower as negative values, for which its
// behaviour is undefined.
int lower(int c) { return std::tolower(uint8_t(c)); }

int compare_names(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return lower(*a) - lower(*b);
    // Reached when one name has ended, so a prefix sorts first: "Rat" against "Rats" gives 0 -
    // 's', a negative result. Equal names give 0.
    return lower(*a) - lower(*b);
}

int count_of(const char* const* list) {
    int n = 0;
    while (list[n]) ++n;
    return n;
}

// The framed window over nearly the whole screen with its title, as the
// save dialog has it: the windows are closed first.  The frame's window.
int open_dialog_frame(text_ref title) {
    // Callers must create their lists and buttons after this call, since it closes the windows
    // that are open.
    close_all_windows(0);
    select_font(0);
    const int e = em_width, l = line_height;
    hide_cursor_push();
    set_origin(0, 0);
    const int x1 = e + e / 2, y1 = l, x2 = max_x - e - e / 2, y2 = max_y - l;
    int frame = open_window(x1, y1, x2, y2);
    restore_background(x1, y1, x2, y2);
    draw_bevel(x1, y1, x2, y2, FRAME_BEVEL);
    select_font(1);
    const std::string text = text_string(title);
    set_text_colours(15, -1);
    int old_outline = set_outline_colour(0);
    // The width is measured in font 1, the one the title is drawn in. On a 320-pixel screen a
    // title 100 wide starts at (320 - 100) / 2 = 110.
    set_text_pos((max_x + 1 - text_width(text.c_str())) / 2, 2 * l);
    draw_text(text.c_str());
    set_outline_colour(old_outline);
    // Callers read em_width and line_height straight after this returns and lay out their cells by
    // them, so font 0 has to be selected again here.
    select_font(0);
    restore_cursor();
    return frame;
}

// A list box over the cells (x1, y1) .. (x2, y2) of font 0 in its inset frame.
int framed_list(int x1, int y1, int x2, int y2, const char* const* lines) {
    select_font(0);
    const int e = em_width, l = line_height;
    int w = create_list(x1, y1, x2, y2, lines, 0, 0);
    hide_cursor_push();
    // The list takes cell numbers but the bevel takes pixels, hence the multiplication; the 2
    // extra pixels put the frame just outside the list.
    draw_bevel(x1 * e - 2, y1 * l - 2, x2 * e + 2, y2 * l + 2, INSET_BEVEL);
    restore_cursor();
    return w;
}

// Waits for a key or a press; false when the wait found nothing yet.
bool next_input(input_event* ev) {
    // Queued input is taken first, and polling happens only when there is none. On false the event
    // holds nothing to act on, so the dialog loops simply call again.
    if (get_event(EV_KEY | EV_PRESS, ev)) return true;
    poll_for_input();
    return false;
}

// A state byte's label in a list.
struct flag_lists {
    // Either list can end up holding every label, so both have room for the whole table and the
    // closing null.
    const char* reset[DEBUG_FLAG_COUNT + 1] = {};
    const char* set[DEBUG_FLAG_COUNT + 1] = {};
};

}  // namespace

// ---- the access word ----------------------------------------------------------------------------

const char* debug_access_word() {
    // The buffer is static and filled anew on each call, so the pointer stays valid but its
    // contents follow the latest configuration. An empty word means the configured value was
    // refused.
    static char word[DEBUG_WORD_LENGTH + 1];
    char value[32] = {};
    if (config_value(DEBUG_WORD_KEY, 1, value, int(sizeof value) - 1) == -1) {
        std::strcpy(word, DEBUG_WORD_DEFAULT);
        return word;
    }
    bool letters = std::strlen(value) == size_t(DEBUG_WORD_LENGTH);
    // Only capitals pass, because ask_debug_word compares the word with upper-cased keys. The
    // length test comes first, so a value of another length is refused without looking at its
    // letters.
    for (int i = 0; letters && i < DEBUG_WORD_LENGTH; ++i) letters = value[i] >= 'A' && value[i] <= 'Z';
    if (!letters) {
        con_err(std::string("Error: ") + DEBUG_WORD_KEY + " must be seven letters; the debug keys stay locked.\n");
        word[0] = 0;
        return word;
    }
    // Copies the seven letters together with their terminating zero.
    std::memcpy(word, value, sizeof word);
    return word;
}

// Reads one key per letter and gives up at the first that differs, without waiting for the rest.
// Success sets debug_enabled, so the gate does not ask again while it stays set.
int ask_debug_word() {
    const char* word = debug_access_word();
    print_text("Yes?");
    print_char(END_OF_TURN);
    for (int i = 0; i < DEBUG_WORD_LENGTH; ++i) {
        int key = get_key_upper();
        // With an empty word the first test holds at once, so whatever key is pressed is answered
        // with "Huh?".
        if (!word[i] || key != uint8_t(word[i])) {
            print_text("Huh?");
            print_char(END_OF_TURN);
            return 0;
        }
    }
    debug_enabled = 1;
    print_text("Ok.");
    print_char(END_OF_TURN);
    return 1;
}

// ---- lists -----------------------------------------------------------------------------------

int debug_list_insert(const char** list, const char* text, int count) {
    int at = 0;
    while (at < count && compare_names(list[at], text) <= 0) ++at;
    // Shifts from the end downwards, so no entry is overwritten before it has been copied.
    for (int i = count; i > at; --i) list[i] = list[i - 1];
    list[at] = text;
    list[count + 1] = nullptr;
    return at;
}

// Draws one character per line, each centred in a cell one em wide: a character 4 wide in an em of
// 8 is moved right by 2. Font, colours and outline are whatever the caller has set.
void draw_vertical_text(text_ref text, int x, int y) {
    const std::string s = text_string(text);
    hide_cursor_push();
    for (char c : s) {
        set_text_pos(x + (em_width - char_width(uint8_t(c))) / 2, y);
        draw_char(uint8_t(c));
        y += line_height;
    }
    restore_cursor();
}

// ---- the dialogs --------------------------------------------------------------------------------

void flag_dialog(text_ref title, const char** upper, const char** lower, text_ref upper_label, text_ref lower_label) {
    // Edits the caller's two arrays in place, so the result is read from them afterwards. Each
    // array must have room for the entries of both plus the null. The screen is not redrawn here;
    // that is left to the caller.
    const int frame = open_dialog_frame(title);
    const int e = em_width, l = line_height;
    const int rows = (max_y + 1) / l;
    const int top = 4, bottom = rows - 5;
    // With 25 text rows, bottom is 20 and middle is 12, so the lists cover rows 4 to 12 and 13 to
    // 20, with the buttons below.
    const int middle = (top + bottom) / 2;
    const char** lists[2] = {upper, lower};
    int windows[2];
    windows[0] = framed_list(5, top, 37, middle, upper);
    windows[1] = framed_list(5, middle + 1, 37, bottom, lower);
    set_text_colours(15, -1);
    int old_outline = set_outline_colour(0);
    draw_vertical_text(upper_label, 2 * e, top * l + l / 2);
    draw_vertical_text(lower_label, 2 * e, (middle + 1) * l + l / 2);
    set_outline_colour(old_outline);
    const int by = max_y - 4 * l;
    // The lists were created after the frame, so it is selected again before the buttons are
    // added; the click test below expects them in this window.
    select_window(frame);
    const int done = add_text_button(3 * e + e / 2 - 1, by, "Done", BUTTON_WIDTH);
    const int set_button = add_text_button(15 * e + e / 2 + 1, by, "Set", BUTTON_WIDTH);
    const int reset_button = add_text_button(28 * e - 1, by, "Reset", BUTTON_WIDTH);
    focus_list(windows[0]);
    set_arrow_cursor();

    // Moves the focused list's selected entry to the other list.
    auto move_entry = [&](int from) {
        if (windows[from] < 0) return;
        const char** source = lists[from];
        const char** target = lists[1 - from];
        const int n = count_of(source);
        const int i = list_selection(windows[from]);
        if (i < 0 || i >= n) return;
        const char* text = source[i];
        // The last step copies the null down as well, so the source list stays terminated and is
        // one shorter.
        for (int k = i; k < n; ++k) source[k] = source[k + 1];
        debug_list_insert(target, text, count_of(target));
        // Both windows get their arrays again because the entries have changed under them; the
        // selection is set only after that.
        set_list_lines(windows[1 - from], target, 0, 0);
        set_list_lines(windows[from], source, 0, 0);
        focus_list(windows[from]);
        // Keeps the selection at the same place, or on the new last entry when the last one was
        // moved. Of 5 entries, moving number 2 selects 2 again and moving number 4 selects 3; a
        // list left empty gets no selection.
        if (n - 1 > 0) list_select(i < n - 1 ? i : n - 2);
    };
    // Anything other than the lower list having the focus counts as the upper one.
    auto focused = [&] { return list_focus == windows[1] ? 1 : 0; };

    input_event ev{};
    for (;;) {
        if (!next_input(&ev)) continue;
        if (ev.type == EV_KEY) {
            const int key = ev.code;
            // Esc leaves by the same path as Done: entries already moved stay moved, and there is
            // no way to cancel them.
            if (key == KEY_ESC) break;
            if (key == KEY_ENTER) move_entry(focused());
            else list_key(key);
            continue;
        }
        int w = -1, index = -1, type = 0;
        find_region(ev.x, ev.y, &w, &index, &type);
        if (type == REGION_SCROLLBAR && (w == windows[0] || w == windows[1])) {
            if (list_click(w, index, ev.y) == LIST_DOUBLE_CLICK) move_entry(w == windows[1] ? 1 : 0);
        } else if (w == frame && type == REGION_TEXT_BUTTON) {
            press_region(w, index);
            if (index == done) break;
            // Set acts only from the upper list and Reset only from the lower, so a button that
            // does not fit the focused list changes nothing.
            if (index == set_button && focused() == 0) move_entry(0);
            if (index == reset_button && focused() == 1) move_entry(1);
        }
    }
    close_all_windows(0);
}

// Returns the index of the chosen line, or -1 for Esc, Cancel or no valid selection. The windows
// are closed and the screen redrawn before it returns, so callers can change the world at once.
int debug_choose(text_ref title, const char* const* items) {
    const int frame = open_dialog_frame(title);
    const int e = em_width, l = line_height;
    const int rows = (max_y + 1) / l;
    const int list = framed_list(3, 4, 37, rows - 5, items);
    const int by = max_y - 4 * l;
    select_window(frame);
    const int ok = add_text_button(3 * e + e / 2 - 1, by, "Ok", BUTTON_WIDTH);
    const int cancel = add_text_button(28 * e - 1, by, "Cancel", BUTTON_WIDTH);
    focus_list(list);
    set_arrow_cursor();
    const int count = count_of(items);
    // -2 stands for "still undecided", which keeps it apart from the -1 of a cancelled choice.
    int chosen = -2;
    input_event ev{};
    while (chosen == -2) {
        if (!next_input(&ev)) continue;
        if (ev.type == EV_KEY) {
            if (ev.code == KEY_ESC) chosen = -1;
            else if (ev.code == KEY_ENTER) chosen = list_selection(list);
            else list_key(ev.code);
            continue;
        }
        int w = -1, index = -1, type = 0;
        find_region(ev.x, ev.y, &w, &index, &type);
        if (w == list && list >= 0 && type == REGION_SCROLLBAR) {
            if (list_click(w, index, ev.y) == LIST_DOUBLE_CLICK) chosen = list_selection(list);
        } else if (w == frame && type == REGION_TEXT_BUTTON) {
            press_region(w, index);
            if (index == ok) chosen = list_selection(list);
            else if (index == cancel) chosen = -1;
        }
    }
    close_all_windows(0);
    redraw_screen(EV_REDRAW_ALL);
    // Enter, Ok and a double click pass on the list's selection unchecked; this turns one outside
    // the list, as with no items, into -1.
    return chosen >= 0 && chosen < count ? chosen : -1;
}

// Sorts the labels into two lists by the present state of their bytes, lets the dialog move them,
// and writes the bytes back by where each label ended. A byte that held 3 starts under Set and, if
// left there, becomes 1.
void debug_flags() {
    flag_lists lists;
    int resets = 0, sets = 0;
    for (const debug_flag& f : debug_flag_table) {
        // The post-increment hands over the count before the insert, as debug_list_insert expects.
        if (*f.state) debug_list_insert(lists.set, f.label, sets++);
        else debug_list_insert(lists.reset, f.label, resets++);
    }
    flag_dialog("Global Variables", lists.reset, lists.set, "Reset", "Set");
    // Every byte ends as 0 or 1: 0 when its label ended in the Reset list.
    for (const debug_flag& f : debug_flag_table) {
        bool reset = false;
        for (int i = 0; lists.reset[i]; ++i)
            if (lists.reset[i] == f.label) reset = true;
        *f.state = reset ? 0 : 1;
    }
    // The dialog covered the whole screen.
    redraw_screen(EV_REDRAW_ALL);
}

namespace {

// Objects offered by name in sorted order: the names (copies, since a name
// may come from the text file's cache) and the object of each line.
struct object_choice {
    // The lines point into these strings, so the vector must not change once they are taken, and a
    // copied object_choice would still point at the first one's names.
    std::vector<std::string> names;
    const char* lines[MAX_CHOICES + 1] = {};
    int objects[MAX_CHOICES] = {};
    int count = 0;

    // Works in two passes: all names are gathered first, and only then are pointers to them taken,
    // since a growing vector could move the strings. The filter must give the same answers in both
    // passes, because k pairs the names with the objects by order alone.
    void add_all(int (*wanted)(int obj)) {
        names.reserve(MAX_CHOICES);
        for (int obj = 1; obj <= OBJECT_COUNT; ++obj)
            if (wanted(obj)) names.push_back(text_string(obj_display_name(obj)));
        size_t k = 0;
        for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
            if (!wanted(obj)) continue;
            int at = debug_list_insert(lines, names[k++].c_str(), count);
            // Makes the same shift as the insert did, so objects[i] stays the object of lines[i].
            // With objects {5, 9}, inserting 12 at 1 gives {5, 12, 9}.
            for (int i = count; i > at; --i) objects[i] = objects[i - 1];
            objects[at] = obj;
            ++count;
        }
    }
    // Turns the line chosen back into its object number. 0 can mean "nothing chosen" because
    // objects are numbered from 1.
    int choose(text_ref title) const {
        int i = debug_choose(title, lines);
        return i >= 0 && i < count ? objects[i] : 0;
    }
};

}  // namespace

// Offers items, containers and actors, but not the actor, what is already in the actor, or
// anything the actor is within: moving that last kind to the actor would make a loop of
// containment.
int debug_take_offers(int obj) {
    const int kind = obj_kind(obj);
    if (kind != OBJ_ITEM && kind != OBJ_CONTAINER && kind != OBJ_ACTOR) return 0;
    return obj != actor && !obj_in(obj, actor) && !obj_within(actor, obj) ? 1 : 0;
}

// Offers every room but the current one and object 2, which is left out wherever the player
// stands.
int debug_teleport_offers(int obj) { return obj_kind(obj) == OBJ_ROOM && obj != current_room && obj != 2 ? 1 : 0; }

void debug_take() {
    object_choice c;
    c.add_all(debug_take_offers);
    // The move happens only after the chooser has closed; a cancelled choice gives 0 and moves
    // nothing.
    if (int obj = c.choose("Take which Object?")) move_obj(obj, actor, 0);
}

void debug_teleport() {
    object_choice c;
    c.add_all(debug_teleport_offers);
    if (int room = c.choose("Where to?")) goto_room(room);
}

void install_debug_handlers() {
    // Once the word has been accepted this answers 1 without asking; until then each call prompts
    // for the word and returns the outcome.
    sentence_hooks.debug_allowed = [] { return debug_enabled ? 1 : ask_debug_word(); };
    sentence_hooks.debug_flags = debug_flags;
    sentence_hooks.debug_take = debug_take;
    sentence_hooks.debug_teleport = debug_teleport;
}
