// The saved-game list and the save and restore dialog.
#include "engine/save_dialog.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/dialogs.h"
#include "platform/core.h"
#include "platform/dos.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/listbox.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/lineedit.h"
#include "system/text/textwin.h"

// Finds the saved games in the save folder, keeps them as a list sorted newest first, and runs the
// full-screen dialog that picks one to save over, restore or delete. choose_save is the whole
// path: list_saves fills the shared arrays, save_dialog lets the player choose, and free_save_list
// empties them again. The dialog reads those arrays directly, so list_saves must run before
// save_dialog. What comes back is a file number, not a list index, or -1; in both modes the chosen
// description is left in save_description.
save_entry save_list[SAVE_FILE_LIMIT];
// Entry i points at save_texts[i]. The extra slot holds the null that ends the array when all
// SAVE_FILE_LIMIT entries are in use.
const char* save_names[SAVE_FILE_LIMIT + 1];
int save_count = 0;
// The lowest number no file uses, or SAVE_FILE_LIMIT when all are taken; decide checks for that
// value before handing the number out.
int next_save_number = 0;

namespace {

char save_texts[SAVE_FILE_LIMIT][SAVE_DESCRIPTION_BYTES];
// Tracks files, not list entries: a file whose description cannot be read has its bit set here
// though it is missing from save_list.
std::bitset<SAVE_FILE_LIMIT> numbers_in_use;

constexpr int KEY_DELETE_SAVE = 0x120;   // Alt-D
constexpr int FIELD_COLOUR = 13;
constexpr int FRAME_BEVEL = BEVEL_SHADED | BEVEL_SUNKEN;   // 20
constexpr int INSET_BEVEL = BEVEL_SHADED | BEVEL_RAISED;   // 24
constexpr int BUTTON_WIDTH = 140;

// The file number of a name found in the folder: exactly the name the game
// gives saved game n, else -1.
int canonical_number(const char* name) {
    const size_t prefix = std::strlen(file_prefix);
    // The 7 is three digits plus ".SAV". Checking the length first keeps the digit and suffix
    // tests below inside the string.
    if (std::strlen(name) != prefix + 7 || std::strncmp(name, file_prefix, prefix) != 0) return -1;
    const char* digits = name + prefix;
    if (!std::isdigit(uint8_t(digits[0])) || !std::isdigit(uint8_t(digits[1])) || !std::isdigit(uint8_t(digits[2])))
        return -1;
    if (std::strcmp(digits + 3, ".SAV") != 0) return -1;
    // Digits "042" give 0 * 100 + 4 * 10 + 2 = 42. Numbers at or above SAVE_FILE_LIMIT are refused
    // because callers use the result as an index into numbers_in_use.
    int n = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
    return n < SAVE_FILE_LIMIT ? n : -1;
}

// Calls fn(number, find data) for every saved game's file in the folder.
template <class F>
void each_saved_game(F&& fn) {
    // The pattern is wider than the names the game writes, so each hit still goes through
    // canonical_number, and other files that match are skipped.
    const std::string pattern = save_folder_path((std::string(file_prefix) + "*.SAV").c_str());
    dos_find_data found;
    for (bool more = dos_find_first(pattern.c_str(), &found); more; more = dos_find_next(&found)) {
        int n = canonical_number(found.name);
        if (n >= 0) fn(n, found);
    }
}

// Takes the first gap, so numbers of deleted games are used again: with 0, 1 and 3 taken the
// result is 2. Must be called after each change to numbers_in_use.
void compute_next_number() {
    next_save_number = 0;
    while (next_save_number < SAVE_FILE_LIMIT && numbers_in_use[size_t(next_save_number)]) ++next_save_number;
}

// The date decides and the time only breaks a tie. With equal stamps neither is older, so
// list_saves puts the later found file after the earlier one.
bool older(const save_entry& a, uint16_t date, uint16_t time) { return a.date < date || (a.date == date && a.time < time); }

// Reads the first 32 bytes of saved game n into text, NUL-terminated.
bool read_description(int n, char* text) {
    int f = file_open(saved_game_path(n).c_str(), "rb");
    if (!f) {
        con_err("Error: Unable to open save file.\n");
        return false;
    }
    size_t got = file_read(f, text, SAVE_DESCRIPTION_BYTES);
    file_close(f);
    // A file shorter than the description counts as unreadable; text may then be partly filled and
    // must not be used.
    if (got != size_t(SAVE_DESCRIPTION_BYTES)) {
        con_err("Error: Unable to read the save file description.\n");
        return false;
    }
    text[SAVE_DESCRIPTION_BYTES - 1] = 0;
    return true;
}

// The cast matters: tolower is undefined for negative values, which a plain char above 127 may
// have.
int lower(int c) { return std::tolower(uint8_t(c)); }

// Ignores case. An empty start matches every text.
bool begins_with(const char* text, const char* start) {
    for (; *start; ++text, ++start)
        if (!*text || lower(*text) != lower(*start)) return false;
    return true;
}

// ---- the dialog ------------------------------------------------------------------------------

struct dialog {
    // Nonzero to restore, zero to save. It decides what a printable key does: type-ahead search
    // when restoring, editing a new description when saving.
    int restore;
    int field = -1, list = -1, frame = -1;
    int ok = -1, cancel = -1, remove = -1;   // the buttons' regions in the frame window
    char typed[SAVE_DESCRIPTION_BYTES] = {};  // a description being typed (save mode)
    std::string search;                       // the type-ahead text (restore mode)

    int em() const { return em_width; }
    int lh() const { return line_height; }

    void show_field(const char* text) {
        if (field < 0) return;
        set_window_style(field, 0, 0, FIELD_COLOUR);
        clear_window(field);
        set_window_cursor(field, 0, 0);
        print_to_window(field, text);
    }
    // Gives an empty string when nothing is selected or the list is empty, so show_selected then
    // just clears the field.
    const char* selected_text() const {
        int i = list_selection(list);
        return i >= 0 && i < save_count ? save_names[i] : "";
    }
    void show_selected() { show_field(selected_text()); }

    // Steps 2 to 4: the frame, the title, the field, the list and the buttons.
    void build() {
        close_all_windows(0);
        select_font(0);
        const int e = em(), l = lh();
        hide_cursor_push();
        set_origin(0, 0);
        int x1 = e + e / 2, y1 = l, x2 = max_x - e - e / 2, y2 = max_y - l;
        frame = open_window(x1, y1, x2, y2);
        restore_background(x1, y1, x2, y2);
        draw_bevel(x1, y1, x2, y2, FRAME_BEVEL);

        select_font(1);
        const char* title = restore ? "Restore Game" : "Save Game";
        set_text_colours(15, -1);
        int old_outline = set_outline_colour(0);
        set_text_pos((max_x + 1 - text_width(title)) / 2, 2 * l);
        draw_text(title);
        set_outline_colour(old_outline);
        select_font(0);

        int fx1 = 3 * e, fy1 = l / 2 + 4 * l, fx2 = 37 * e, fy2 = l / 2 + 6 * l;
        draw_bevel(fx1 - 2, fy1 - 2, fx2 + 2, fy2 + 2, INSET_BEVEL);
        int old_colour = set_colour(0);
        draw_rect(1, fx1 - 1, fy1 - 1, fx2 + 1, fy2 + 1);
        set_colour(old_colour);
        field = open_window(fx1, fy1, fx2, fy2);
        show_field("");

        // Stops the list above the buttons. With max_y 479 and a line height of 16, bottom_row is
        // 480 / 16 - 5 = 25, so the bevel ends at 25 * 16 + 2 = 402, while the buttons start at
        // 479 - 64 = 415.
        int bottom_row = (max_y + 1) / l - 5;
        list = create_list(3, 8, 37, bottom_row, save_names, 0, 0);
        draw_bevel(3 * e - 2, 8 * l - 2, 37 * e + 2, bottom_row * l + 2, INSET_BEVEL);

        int by = max_y - 4 * l;
        // The buttons must belong to the frame window, because run accepts a button press only
        // when the region found is in frame.
        select_window(frame);
        ok = add_text_button(3 * e + e / 2 - 1, by, "Ok", BUTTON_WIDTH);
        cancel = add_text_button(28 * e - 1, by, "Cancel", BUTTON_WIDTH);
        remove = add_text_button(15 * e + e / 2 + 1, by, "Delete", BUTTON_WIDTH);
        restore_cursor();
        // In restore mode the field stays empty, as it shows the type-ahead text there.
        if (!restore) show_selected();
        set_arrow_cursor();
    }

    // Ok: the file number, or -1 to go on with the dialog.
    int decide() {
        // Typed text takes precedence over the selection. If it equals an existing description,
        // that entry is selected and the code falls through to the overwrite question; otherwise
        // it becomes a new game under next_save_number.
        if (!restore && typed[0]) {
            int i = find_save(typed, 1);
            if (i >= 0) {
                focus_list(list);
                list_select(i);
            } else {
                if (next_save_number >= SAVE_FILE_LIMIT) {
                    message_box("You've can't have more\nthan %u save files.\nPlease delete an old one.",
                                unsigned(SAVE_FILE_LIMIT));
                    return -1;
                }
                std::memcpy(save_description, typed, sizeof save_description);
                save_description[SAVE_DESCRIPTION_CHARS] = 0;
                return next_save_number;
            }
        }
        int i = list_selection(list);
        if (save_count == 0 || i < 0 || i >= save_count) return -1;   // nothing to overwrite or restore
        if (!restore && !yes_no("Overwrite the saved game?")) return -1;
        std::memset(save_description, 0, sizeof save_description);
        // An overwritten game keeps its listed description, even when the typed one differed in
        // case: typing "castle" over "Castle" saves "Castle".
        std::strncpy(save_description, save_names[i], SAVE_DESCRIPTION_CHARS);
        return save_list[i].number;
    }

    // Delete: 1 when the dialog must be drawn anew.
    int delete_chosen() {
        // With a typed description pending, Delete only discards that text and shows the selection
        // again; it takes another Delete to remove the selected game.
        if (typed[0]) {
            typed[0] = 0;
            show_selected();
            return 0;
        }
        int i = list_selection(list);
        if (save_count == 0 || i < 0 || i >= save_count) return 0;
        if (!yes_no("Delete the saved game?")) return 0;
        delete_save(i);
        return 1;
    }

    // The line edit of save mode, started by a printable key: 1 when it
    // ended as Ok (Enter), 0 back to the dialog (Esc emptied it, or a click
    // outside the field, which the dialog then takes as its own).
    int edit(int first_key) {
        typed[0] = 0;
        // Puts the key that started the edit back in the queue, so that edit_line receives it as
        // its first character.
        push_key(first_key);
        for (;;) {
            show_field("");   // edit_line shows what was typed so far
            int old = select_window(field);
            int accepted = edit_line(typed, SAVE_DESCRIPTION_BYTES);
            select_window(old);
            // A button held down here means a click ended the edit, not a key. A click outside the
            // field leaves typed as it is, so a following Ok still uses the new description.
            if (!pointer_buttons()) {
                if (accepted) return 1;
                show_selected();
                return 0;
            }
            int x = 0, y = 0, w = -1, index = -1, type = 0;
            get_mouse(&x, &y);
            find_region(x, y, &w, &index, &type);
            if (w != field) return 0;
            wait_buttons_up();   // a click in the field goes on editing
        }
    }

    void type_ahead(int key) {
        if (key == KEY_BACKSPACE) {
            if (!search.empty()) search.pop_back();
        } else {
            // The longer text is tried before it is kept. With "Castle" and "Cave" listed, "cav"
            // selects "Cave"; a following "x" matches nothing, so search stays "cav".
            std::string next = search + char(key);
            if (find_save(next.c_str(), 0) < 0) return;   // no description begins so: dropped
            search = next;
        }
        // Erasing the last character leaves the selection where it was, since an empty text would
        // match the first entry.
        if (!search.empty()) {
            int i = find_save(search.c_str(), 0);
            if (i >= 0) {
                focus_list(list);
                list_select(i);
            }
        }
        show_field(search.c_str());
    }

    int run() {
        build();
        input_event ev{};
        for (;;) {
            if (!get_event(EV_KEY | EV_PRESS, &ev)) {
                poll_for_input();
                continue;
            }
            int action = 0;   // 1 Ok, 2 Cancel, 3 Delete
            if (ev.type == EV_KEY) {
                int key = ev.code;
                // Alt-D is 288, so it has to be tested before the branch that passes every key
                // from 256 up to the list.
                if (key == KEY_ESC) action = 2;
                else if (key == KEY_ENTER) action = 1;
                else if (key == KEY_DELETE_SAVE) action = 3;
                else if (key >= 256) {
                    focus_list(list);
                    if (list_key(key)) {
                        // Moving in the list drops any typed text; otherwise decide would go on
                        // preferring it to the new selection.
                        typed[0] = 0;
                        search.clear();
                        show_selected();
                    }
                } else if (restore && ((key >= 32 && key <= 126) || key == KEY_BACKSPACE)) {
                    type_ahead(key);
                } else if (!restore && key >= 32 && key <= 126) {
                    action = edit(key) ? 1 : 0;
                }
            } else {
                int w = -1, index = -1, type = 0;
                find_region(ev.x, ev.y, &w, &index, &type);
                if (w == list && w >= 0 && type == REGION_SCROLLBAR) {
                    int result = list_click(w, index, ev.y);
                    typed[0] = 0;
                    search.clear();
                    show_selected();
                    if (result == LIST_DOUBLE_CLICK) action = 1;
                } else if (w == frame && type == REGION_TEXT_BUTTON) {
                    press_region(w, index);
                    action = index == ok ? 1 : index == cancel ? 2 : index == remove ? 3 : 0;
                }
            }
            if (action == 1) {
                // A negative result means the choice was refused or incomplete, and the loop goes
                // on with the dialog still open.
                int n = decide();
                if (n >= 0) return n;
            } else if (action == 2) {
                return -1;
            } else if (action == 3 && delete_chosen()) {
                build();
            }
        }
    }
};

}  // namespace

// ---- the list ---------------------------------------------------------------------------------

int list_saves() {
    free_save_list();
    each_saved_game([](int n, const dos_find_data& found) {
        // Marked before the description is read, so a new save can never be given the number of an
        // unreadable file and overwrite it.
        numbers_in_use[size_t(n)] = true;
        char text[SAVE_DESCRIPTION_BYTES];
        if (!read_description(n, text)) return;   // left out; its number stays taken
        // Insertion sort, newest first. With dates 30 and 20 listed, a file dated 25 passes 30,
        // stops at 20 and takes index 1, and 20 moves to index 2. The records and their texts must
        // shift together.
        int at = 0;
        while (at < save_count && !older(save_list[at], found.date, found.time)) ++at;
        for (int i = save_count; i > at; --i) {
            save_list[i] = save_list[i - 1];
            std::memcpy(save_texts[i], save_texts[i - 1], SAVE_DESCRIPTION_BYTES);
        }
        save_list[at] = save_entry{uint16_t(n), found.date, found.time};
        std::memcpy(save_texts[at], text, SAVE_DESCRIPTION_BYTES);
        ++save_count;
    });
    for (int i = 0; i < save_count; ++i) save_names[i] = save_texts[i];
    save_names[save_count] = nullptr;
    compute_next_number();
    return 1;
}

void free_save_list() {
    save_count = 0;
    numbers_in_use.reset();
    std::fill(std::begin(save_names), std::end(save_names), nullptr);
    next_save_number = 0;
}

int delete_save(int index) {
    if (index < 0 || index >= save_count) return 0;
    // Kept in a local because the shift below overwrites save_list[index], and the number is
    // needed again to free its bit.
    int n = save_list[index].number;
    // The file goes first: if removing it fails, the list and the numbers are left unchanged and
    // still match the folder.
    if (dos_remove(saved_game_path(n).c_str()) != 0) {
        con_err("Error: Unable to delete save file.\n");
        return 0;
    }
    for (int i = index; i + 1 < save_count; ++i) {
        save_list[i] = save_list[i + 1];
        std::memcpy(save_texts[i], save_texts[i + 1], SAVE_DESCRIPTION_BYTES);
    }
    --save_count;
    for (int i = 0; i < save_count; ++i) save_names[i] = save_texts[i];
    save_names[save_count] = nullptr;
    numbers_in_use[size_t(n)] = false;
    compute_next_number();
    return 1;
}

// Compares without regard to case. Where one string ends first, its terminator differs from the
// other's character, so the loop returns before reading past either end.
int text_differs(const char* a, const char* b) {
    for (; *a || *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return 1;
    return 0;
}

// A full match anywhere wins over an earlier entry that merely begins with the text. With "Cave 2"
// before "Cave", "cave" gives 1 but "cav" gives 0. With exact set, beginnings are ignored; -1
// means no match.
int find_save(const char* text, int exact) {
    int first = -1;
    for (int i = 0; i < save_count; ++i) {
        if (!text_differs(text, save_names[i])) return i;
        if (!exact && first < 0 && begins_with(save_names[i], text)) first = i;
    }
    return first;
}

// Looks at file names only and leaves the list alone. It can return 1 although list_saves would
// list nothing, when no description can be read.
int saved_games_exist() {
    bool any = false;
    each_saved_game([&](int, const dos_find_data&) { any = true; });
    return any ? 1 : 0;
}

// ---- the dialog ------------------------------------------------------------------------------

int choose_save(int restore) {
    set_wait_cursor();
    if (!list_saves()) {
        con_err("Error: Unable to get save files.\n");
        set_arrow_cursor();
        return -1;
    }
    int n = save_dialog(restore);
    // The list can go now, because the result is a file number and the description has already
    // been copied to save_description.
    free_save_list();
    set_arrow_cursor();
    return n;
}

int save_dialog(int restore) {
    // With nothing to restore it returns before any window is opened or closed, with the same -1
    // as a cancel. Saving goes on with an empty list, since a new description can be typed.
    if (restore && save_count == 0) return -1;
    dialog d;
    d.restore = restore;
    int n = d.run();
    close_all_windows(0);
    return n;
}
