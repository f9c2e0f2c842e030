// List boxes: a scrollable list of text lines in a text window with a
// scroll bar at its right edge (text part, track, thumb, up and down arrows,
// the REGION_SCROLLBAR regions 0..4 of the window).  At most two exist at a
// time; the focused one receives keys.  The save and restore dialogs and the
// debug menu use them.
//
// Geometry is in character cells of font 0 (em_width x line_height).  The
// list box keeps the caller's null-terminated array of line pointers, not a
// copy; the caller keeps it alive while the list shows it.
#pragma once

#include <cstdint>

#include "system/graphics/picture.h"

constexpr int LIST_BOXES = 2;
constexpr int LIST_TEXT_MAX = 91;          // the selected-line text, without its NUL
constexpr int LIST_CAPITALISE = 0x01;      // flag: lines shown and returned with an upper-case first letter
constexpr int LIST_REPEAT_MS = 100;        // arrow auto-repeat
constexpr int SCROLLBAR_PICTURES = 5;      // up, down, thumb, up pressed, down pressed

// list_click results.
constexpr int LIST_SINGLE_CLICK = 32;
constexpr int LIST_DOUBLE_CLICK = 512;

struct list_box {
    int32_t count;
    int32_t selection;
    int32_t thumb_top, thumb_bottom;   // the highest and lowest y of the thumb's top
    const char* const* lines;
    int32_t first_line;
    int32_t rows;
    int32_t width;                     // characters
    uint8_t search_start;              // first line that typing searches
    uint8_t flags;                     // LIST_CAPITALISE
};

extern list_box list_boxes[LIST_BOXES];
extern int list_window_slots[8];       // slot per window, -1 none
extern int list_focus;                 // window of the focused list, -1 none
extern int list_box_count;
extern image_record list_scroll_images[SCROLLBAR_PICTURES];

// Forgets all list boxes and loads the five images from `picture` on (31).
// 1 when all five loaded.
int load_scrollbar_images(int picture);
void free_scrollbar_images();

// The window of the new list box, or -1 when two exist or no window opens.
int create_list(int x1, int y1, int x2, int y2, const char* const* lines, int start_line, int flags);
void set_list_lines(int window, const char* const* lines, int start_line, int flags);
void destroy_list(int window);
int focus_list(int window);            // -> the previous focus window
void cycle_list_focus(int direction);

int list_box_slot(int window);
const char* const* list_lines(int window);
int list_selection(int window);
int list_line_count(int window);
int list_search_start(int window);
int list_capitalised(int window);
int list_page_rows();
// The focused list's selected line (at most LIST_TEXT_MAX characters,
// trailing blanks removed, first letter upper-cased when flagged); "" when
// there is none.  Lives until the next call.
const char* list_selected_text();

void list_select(int line);
void list_move(int delta);
int select_list_at(int y);
void drag_list_thumb(int y);
void list_type_ahead(int key);
void draw_list(int show_selection);
// One line at cell (column, row): at most `width` characters of `text`.
void draw_list_line(int selected, int column, int row, const char* text, int width);
// Mouse on a scroll-bar part of a list window: 512 double click, 32 single
// click on a line, else 0.
int list_click(int window, int part, int y);
// 1 when the key was for the focused list.
int list_key(int key);
