// List boxes.  See system/listbox.h.
#include "system/input/listbox.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/input/region.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

// Shows scrolling text lists in windows with scroll bars and lets the mouse, the keyboard or the
// program change the selection. A window number leads through list_window_slots to a record in
// list_boxes, while calls that take no window act on the list in list_focus. Selection changes end
// in list_move, which clamps the selection, scrolls, moves the thumb and redraws through
// draw_window_list. That function compares against last_drawn to redraw as few lines as it can.
// The scroll bar pictures have to be loaded before the first list is created, because loading them
// forgets all existing lists.
list_box list_boxes[LIST_BOXES];
// Indexed by window, giving the slot in list_boxes; -1 marks a window that holds no list.
int list_window_slots[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
int list_focus = -1;
// One more than the highest slot in use, not the number of lists: with slots 0 and 2 taken it is
// 3.
int list_box_count = 0;
image_record list_scroll_images[SCROLLBAR_PICTURES];

namespace {

constexpr int LIST_WINDOWS = 8;

// The last full drawing: which list, from which line, with which selection.
struct draw_memory {
    // Slot -1 matches no real slot, so assigning {} forces the next drawing to be a full one.
    int slot = -1, first = -1, selection = -1;
};
draw_memory last_drawn;

// Set once the image records have been initialised, so that free_scrollbar_images leaves them
// alone before the first load.
bool images_ready = false;
char selected_text[LIST_TEXT_MAX + 1];

int slot_of(int window) {
    if (window < 0 || window >= LIST_WINDOWS) return -1;
    return list_window_slots[window];
}

list_box* box_of(int window) {
    int s = slot_of(window);
    return s < 0 ? nullptr : &list_boxes[s];
}

list_box* focused() { return box_of(list_focus); }

// Drops the bookkeeping only: the windows stay open and nothing is redrawn.
void forget_lists() {
    for (int& s : list_window_slots) s = -1;
    list_focus = -1;
    list_box_count = 0;
    last_drawn = {};
}

// At least 1, because both cell sizes are used as divisors.
int cell_width() { return std::max(em_width, 1); }
int cell_height() { return std::max(line_height, 1); }

// The array ends at a null pointer; a null array counts as an empty list.
int count_lines(const char* const* lines) {
    int n = 0;
    if (lines)
        while (lines[n]) ++n;
    return n;
}

// The line as shown: at most `width` characters, the first letter upper-cased
// when the list asks for it.
void shown_line(const list_box& b, int line, char* out, int size) {
    out[0] = 0;
    if (line < 0 || line >= b.count || !b.lines[line]) return;
    // Limited to size - 1 so that the terminator below fits whatever the width of the list.
    int n = std::clamp(b.width, 0, size - 1);
    std::strncpy(out, b.lines[line], size_t(n));
    out[n] = 0;
    if ((b.flags & LIST_CAPITALISE) && out[0]) out[0] = char(std::toupper(uint8_t(out[0])));
}

// Draws the list of `window`, with its selection shown or not.
void draw_window_list(int window, int show_selection) {
    list_box* b = box_of(window);
    if (!b) return;
    const int slot = slot_of(window);
    hide_cursor_push();
    select_font(0);
    const int column = win_left[window] / cell_width();
    const int row0 = win_top[window] / cell_height();
    char text[256];
    // Lines scrolled out of view are skipped. Rows past the end of the list are still drawn, with
    // empty text, which wipes what stood there before.
    auto draw_line_of = [&](int line) {
        if (line < b->first_line || line >= b->first_line + b->rows) return;
        shown_line(*b, line, text, sizeof text);
        bool selected = show_selection && line == b->selection;
        draw_list_line(selected, column, row0 + line - b->first_line, text, b->width);
    };
    // Same list at the same scroll position: only the old and the new selection can look
    // different. The old line is drawn without its bar since b->selection has already changed. The
    // selected line is drawn even when it did not move, because show_selection may have changed
    // with the focus.
    if (last_drawn.slot == slot && last_drawn.first == b->first_line) {
        if (last_drawn.selection != b->selection) draw_line_of(last_drawn.selection);
        draw_line_of(b->selection);
    } else {
        for (int i = 0; i < b->rows; ++i) draw_line_of(b->first_line + i);
    }
    last_drawn = {slot, b->first_line, b->selection};
    restore_cursor();
}

// Spreads the lines evenly over the thumb's travel, rounding up, so the first line gives thumb_top
// and the last exactly thumb_bottom. With 5 lines and a travel of 90, selection 1 gives (5 + 90 -
// 2) / 4 = 23 and selection 4 gives (5 + 360 - 2) / 4 = 90. A single line would divide by zero,
// hence the early return.
int thumb_y(const list_box& b) {
    if (b.count <= 1) return b.thumb_top;
    return b.thumb_top + (b.count + b.selection * (b.thumb_bottom - b.thumb_top) - 2) / (b.count - 1);
}

// Waits up to `ms` while a mouse button stays down; the buttons at the end.
int wait_while_held(uint32_t ms) {
    uint32_t start = get_time();
    int buttons;
    while ((buttons = pointer_buttons()) != 0 && get_time() - start < ms) plat_poll(POLL_IDLE | POLL_INPUT);
    return buttons;
}

}  // namespace

// ---- images ----

int load_scrollbar_images(int picture) {
    // Also forgets every list, so lists must be created again after a reload.
    free_scrollbar_images();
    init_images(list_scroll_images, SCROLLBAR_PICTURES);
    images_ready = true;
    // One failed picture does not stop the others, and the set is installed either way; the result
    // is 0 if any failed.
    int all = 1;
    for (int k = 0; k < SCROLLBAR_PICTURES; ++k)
        if (!load_image(&list_scroll_images[k], picture + k, 0)) all = 0;
    set_scrollbar_images(list_scroll_images);
    return all;
}

void free_scrollbar_images() {
    forget_lists();
    if (images_ready) free_images(list_scroll_images, SCROLLBAR_PICTURES);
    images_ready = false;
    set_scrollbar_images(nullptr);
}

// ---- creation ----

int create_list(int x1, int y1, int x2, int y2, const char* const* lines, int start_line, int flags) {
    // The lowest slot not in use (the count of slots mapped decides whether
    // one is free, so destroying slot 0 while slot 1 lives frees slot 0).
    bool used[LIST_BOXES] = {};
    for (int s : list_window_slots)
        if (s >= 0 && s < LIST_BOXES) used[s] = true;
    int slot = 0;
    while (slot < LIST_BOXES && used[slot]) ++slot;
    if (slot == LIST_BOXES) return -1;
    select_font(0);
    const int cw = cell_width(), ch = cell_height();
    const int left = x1 * cw, top = y1 * ch, right = x2 * cw, bottom = y2 * ch;
    // Opened before the window is drawn; each return from here on needs its own restore_cursor, or
    // the cursor's stack of states stays unbalanced.
    hide_cursor_rect(left, top, right, bottom);
    int window = open_window(left, top, right, bottom);
    // A window number outside list_window_slots could not be mapped to a list, so such a window is
    // closed again.
    if (window < 0 || window >= LIST_WINDOWS) {
        if (window >= 0) close_window(window);
        restore_cursor();
        return -1;
    }
    select_font(0);
    list_box& b = list_boxes[slot];
    b = list_box{};
    // Only the pointer is kept: the array and its strings must outlive the list or be replaced
    // through set_list_lines.
    b.lines = lines;
    b.count = count_lines(lines);
    // The frame takes one row, and the scroll bar and margin take two columns. From cell (2, 3) to
    // (40, 14) this leaves 10 rows of 36 characters.
    b.rows = y2 - y1 - 1;
    b.width = x2 - x1 - 2;
    b.search_start = uint8_t(start_line);
    b.flags = uint8_t(flags);
    const bool scrolls = b.count > b.rows;

    set_region_type(window, SCROLL_TEXT, REGION_SCROLLBAR, 1, 0);
    list_window_slots[window] = slot;
    list_box_count = std::max(list_box_count, slot + 1);
    const int a = scale_y(14);
    const int bar = right - 2 * cw;
    // The regions go in as track, thumb, top arrow, bottom arrow. No index is passed, so the later
    // lookups by SCROLL_TRACK and SCROLL_THUMB depend on this order. When all lines fit, the thumb
    // is disabled.
    add_region(window, bar, top + a, right, bottom - a, REGION_SCROLLBAR, scrolls ? 2 : 1, 0);
    add_region(window, bar, top + a, right, top + 2 * a - 1, REGION_SCROLLBAR, scrolls ? 1 : REGION_FLAG_DISABLED, 0);
    add_region(window, bar, top, right, top + a, REGION_SCROLLBAR, 1, 0);
    add_region(window, bar, bottom - a, right, bottom, REGION_SCROLLBAR, 1, 0);
    b.thumb_top = top + a;
    // The thumb is one arrow high, so its lowest position leaves room for itself and the bottom
    // arrow. With top 100, bottom 300 and a = 14 it travels from 114 to 272, where it covers 272
    // to 285 and the arrow begins at 286.
    b.thumb_bottom = bottom - 2 * a;
    // The slot may be one that a destroyed list was last drawn from, which would pass for an
    // unchanged picture.
    last_drawn = {};

    // The first list takes the focus and shows its selection; later ones are drawn without a bar
    // until focused.
    if (list_focus < 0) {
        list_focus = window;
        draw_window_list(window, 1);
    } else {
        draw_window_list(window, 0);
    }
    restore_cursor();
    return window;
}

// Swaps the content of an existing list and returns to its first line; the window, rows and width
// stay as created.
void set_list_lines(int window, const char* const* lines, int start_line, int flags) {
    list_box* b = box_of(window);
    if (!b) return;
    b->lines = lines;
    b->count = count_lines(lines);
    b->selection = 0;
    b->first_line = 0;
    b->search_start = uint8_t(start_line);
    b->flags = uint8_t(flags);
    const bool scrolls = b->count > b->rows;
    hide_cursor_push();
    region* track = get_region(window, SCROLL_TRACK);
    if (track) {
        track->flags = uint8_t(scrolls ? 2 : 1);
        draw_flat_button(window, SCROLL_TRACK);
    }
    region* thumb = get_region(window, SCROLL_THUMB);
    if (thumb) {
        // The redrawn track covers a thumb that is hidden now; a shown one
        // moves to the top.
        thumb->flags = uint8_t(scrolls ? 1 : REGION_FLAG_DISABLED);
        if (scrolls) {
            move_scroll_thumb(window, b->thumb_top);
        } else {
            move_region(window, SCROLL_THUMB, thumb->x1, b->thumb_top);
        }
    }
    // Slot and first line may be the same as before although the text is new, so the short redraw
    // must be ruled out.
    last_drawn = {};
    draw_window_list(window, window == list_focus);
    restore_cursor();
}

// Frees the slot but does not close the window. If the list had the focus, the lowest window that
// still holds a list gets it, without being redrawn.
void destroy_list(int window) {
    if (window < 0 || window >= LIST_WINDOWS) return;
    list_window_slots[window] = -1;
    if (list_focus == window) list_focus = -1;
    int highest = -1;
    for (int w = 0; w < LIST_WINDOWS; ++w) highest = std::max(highest, list_window_slots[w]);
    list_box_count = highest + 1;
    if (list_focus < 0)
        for (int w = 0; w < LIST_WINDOWS; ++w)
            if (list_window_slots[w] >= 0) {
                list_focus = w;
                break;
            }
    last_drawn = {};
}

// ---- focus ----

int focus_list(int window) {
    // The previous focus is returned even when nothing changes, so a caller can put it back later.
    int old = list_focus;
    if (box_of(window) && window != list_focus) {
        if (old >= 0) draw_window_list(old, 0);
        list_focus = window;
        draw_window_list(window, 1);
    }
    return old;
}

void cycle_list_focus(int direction) {
    int step = direction <= 0 ? -1 : 1;
    int w = list_focus;
    // Eight steps visit every window once and end on the starting one, so a lone list finds itself
    // and nothing is redrawn. The double remainder keeps the index positive: from 0 backwards, (-1
    // % 8 + 8) % 8 is 7.
    for (int k = 0; k < LIST_WINDOWS; ++k) {
        w = ((w + step) % LIST_WINDOWS + LIST_WINDOWS) % LIST_WINDOWS;
        if (box_of(w)) break;
    }
    if (!box_of(w) || w == list_focus) return;
    if (list_focus >= 0) draw_window_list(list_focus, 0);
    list_focus = w;
    draw_window_list(w, 1);
}

// ---- queries ----

int list_box_slot(int window) { return slot_of(window); }
const char* const* list_lines(int window) {
    list_box* b = box_of(window);
    return b ? b->lines : nullptr;
}
int list_selection(int window) {
    list_box* b = box_of(window);
    return b ? b->selection : -1;
}
int list_line_count(int window) {
    list_box* b = box_of(window);
    return b ? b->count : 0;
}
int list_search_start(int window) {
    list_box* b = box_of(window);
    return b ? b->search_start : 0;
}
int list_capitalised(int window) {
    list_box* b = box_of(window);
    return b ? (b->flags & LIST_CAPITALISE) : 0;
}
int list_page_rows() {
    list_box* b = focused();
    return b ? b->rows : 0;
}

// Returns a shared buffer that the next call overwrites. It is never null: without a focused list
// or any lines the text is empty.
const char* list_selected_text() {
    selected_text[0] = 0;
    list_box* b = focused();
    if (!b || b->count <= 0) return selected_text;
    const char* line = b->lines[std::clamp(b->selection, 0, b->count - 1)];
    if (!line) return selected_text;
    // Longer lines are cut to the buffer.
    std::strncpy(selected_text, line, LIST_TEXT_MAX);
    selected_text[LIST_TEXT_MAX] = 0;
    size_t n = std::strlen(selected_text);
    while (n > 0 && selected_text[n - 1] == ' ') selected_text[--n] = 0;
    if ((b->flags & LIST_CAPITALISE) && selected_text[0])
        selected_text[0] = char(std::toupper(uint8_t(selected_text[0])));
    return selected_text;
}

// ---- selection ----

void list_select(int line) {
    list_box* b = focused();
    if (!b) return;
    // Stored unchecked; list_move(0) brings it into range and scrolls it into view.
    b->selection = line;
    list_move(0);
}

void list_move(int delta) {
    list_box* b = focused();
    if (!b || b->count <= 0) return;
    // A single step moves the selection and scrolls just enough to keep it visible.
    if (delta >= -1 && delta <= 1) {
        b->selection = std::clamp(b->selection + delta, 0, b->count - 1);
        if (b->selection >= b->first_line + b->rows) b->first_line = b->selection - b->rows + 1;
        if (b->selection < b->first_line) b->first_line = b->selection;
    } else {
        int candidate = b->first_line + delta;
        if (candidate > b->count - b->rows) {
            b->first_line = std::max(b->count - b->rows, 0);
            b->selection = b->count - 1;
        } else if (candidate < 0) {
            b->first_line = b->selection = 0;
        } else {
            b->first_line = b->selection = candidate;
        }
    }
    hide_cursor_push();
    move_scroll_thumb(list_focus, thumb_y(*b));
    restore_cursor();
    draw_window_list(list_focus, 1);
}

int select_list_at(int y) {
    list_box* b = focused();
    if (!b) return 0;
    select_font(0);
    if (b->count <= 0) return 0;
    // Undoes the placement in draw_list_line, where the rows start half a line below the window's
    // top.
    int row = (y - win_top[list_focus] - half_line_height) / cell_height();
    b->selection = b->first_line + row;
    // Judged before list_move clamps the selection: a click below the last line still selects that
    // line but reports no hit.
    bool hit = row >= 0 && row < b->rows && b->first_line + row < b->count;
    list_move(0);
    return hit ? 1 : 0;
}

void drag_list_thumb(int y) {
    list_box* b = focused();
    if (!b || b->count < 2) return;
    region* thumb = get_region(list_focus, SCROLL_THUMB);
    if (!thumb) return;
    // Keeps the grabbed point of the thumb under the pointer: grabbed 4 pixels below its top, the
    // offset is -4, and a pointer at 130 asks for 126.
    const int offset = thumb->y1 - y;
    const int span = b->thumb_bottom - b->thumb_top;
    // The last position asked for by the mouse, kept apart from the thumb's own, which list_move
    // snaps to the selected line. Comparing with this one avoids redrawing while the mouse rests.
    int position = thumb->y1;
    for (;;) {
        int mx, my;
        if (!get_mouse(&mx, &my)) break;
        int p = std::clamp(my + offset, b->thumb_top, std::max(b->thumb_top, b->thumb_bottom));
        // A track with no room to move the thumb selects nothing.
        if (p != position && span > 0) {
            position = p;
            b->selection = (position - b->thumb_top) * b->count / span;
            list_move(0);
        }
        poll_for_input();
    }
}

// Picks the first line from search_start on whose first letter is not below the key, so those
// lines need to be sorted. Among Ant, Cat and Dog, B finds Cat, and Z falls back to the last line.
void list_type_ahead(int key) {
    list_box* b = focused();
    if (!b || b->count <= 0) return;
    int k = std::tolower(key & 0xFF);
    int chosen = b->count - 1;
    for (int i = b->search_start; i < b->count; ++i) {
        const char* line = b->lines[i];
        int c = line ? std::tolower(uint8_t(line[0])) : 0;
        if (c >= k) {
            chosen = i;
            break;
        }
    }
    b->selection = chosen;
    // Puts the match at the top of the page, except near the end, where the last page stays full.
    b->first_line = std::min(chosen, std::max(b->count - b->rows, 0));
    list_move(0);
}

// ---- drawing ----

void draw_list(int show_selection) { draw_window_list(list_focus, show_selection); }

void draw_list_line(int selected, int column, int row, const char* text, int width) {
    const int cw = cell_width(), lh = cell_height();
    const int x1 = column * cw + 1, x2 = (column + width) * cw - 1;
    const int y = half_line_height + row * lh;
    hide_cursor_rect(x1, y, x2, y + lh - 1);
    int old = set_colour(selected ? 0 : 13);
    // With a width of 0 the right edge lies left of the left one and no bar is drawn.
    if (x1 <= x2) draw_rect(2, x1, y, x2, y + lh - 1);
    set_colour(old);
    char shown[256];
    int n = std::clamp(width, 0, int(sizeof shown) - 1);
    std::strncpy(shown, text ? text : "", size_t(n));
    shown[n] = 0;
    int colour, background;
    get_text_colours(&colour, &background);
    set_text_colours(selected ? 13 : 0, -1);
    set_text_pos(column * cw + half_em_width, y);
    draw_text(text_ref(static_cast<const char*>(shown)));
    set_text_colours(colour, background);
    restore_cursor();
}

// ---- input ----

int list_click(int window, int part, int y) {
    if (!box_of(window)) return 0;
    // The calls below work on the focused list, so the clicked one must get the focus first.
    focus_list(window);
    list_box* b = focused();
    switch (part) {
        case SCROLL_TEXT: {
            int result = 0;
            // The time limit and press count come from start_double_click, which get_event calls
            // when it reports EV_PRESS; the click should therefore arrive through that event.
            if (select_list_at(y)) result = wait_double_click(BUTTON_LEFT) ? LIST_DOUBLE_CLICK : LIST_SINGLE_CLICK;
            wait_mouse_release();
            return result;
        }
        case SCROLL_TRACK: {
            region* thumb = get_region(window, SCROLL_THUMB);
            // Below the thumb's top edge pages down, otherwise up.
            if (thumb && !(thumb->flags & REGION_FLAG_DISABLED)) list_move(y > thumb->y1 ? b->rows : -b->rows);
            else draw_list(1);
            wait_mouse_release();
            return 0;
        }
        case SCROLL_THUMB:
            drag_list_thumb(y);
            return 0;
        case SCROLL_UP:
        case SCROLL_DOWN: {
            // Toggled here and again after the loop, so the arrow looks pressed only while it is
            // held.
            toggle_scroll_arrow(window, part);
            bool redrawn = false;
            // Moves once even for a short click, then repeats every LIST_REPEAT_MS while the
            // button is held. At the end of the list it redraws just once instead of on each
            // repeat.
            do {
                bool can_move = part == SCROLL_UP ? b->selection > 0 : b->selection < b->count - 1;
                if (can_move) {
                    list_move(part == SCROLL_UP ? -1 : 1);
                } else if (!redrawn) {
                    draw_list(1);
                    redrawn = true;
                }
            } while (wait_while_held(LIST_REPEAT_MS));
            toggle_scroll_arrow(window, part);
            return 0;
        }
        default:
            return 0;
    }
}

// Returns 1 when the key was used, and 0 when the caller is free to handle it, as for every key
// without a focused list.
int list_key(int key) {
    list_box* b = focused();
    if (!b) return 0;
    switch (key) {
        // 9999 merely stands for a step past either end, which list_move turns into the first or
        // last line.
        case KEY_HOME: list_move(-9999); return 1;
        case KEY_UP: list_move(-1); return 1;
        case KEY_PGUP: list_move(-b->rows); return 1;
        case KEY_LEFT: cycle_list_focus(-1); return 1;
        case KEY_RIGHT: cycle_list_focus(1); return 1;
        case KEY_END: list_move(9999); return 1;
        case KEY_DOWN: list_move(1); return 1;
        case KEY_PGDN: list_move(b->rows); return 1;
        default: break;
    }
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')) {
        list_type_ahead(key);
        return 1;
    }
    return 0;
}
