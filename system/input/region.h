// Click regions, the hit test, region files ("RGN"), text buttons, scroll-bar
// parts, press feedback and the compass panel.
//
// Every clickable thing on the screen is a region kept with the text window
// it belongs to (windows 0..7, one growable MEM_REGION array each; region 0
// of a window is the window's own area, added by open_window).  find_region
// tells for a screen point which window, region and type lie under it: the
// last match wins, so a later window beats an earlier one and a later region
// of a window an earlier one.
//
// Rooms get their hot-spots from RGN files: rectangles and polygons in
// 320 x 200 units with a 16-bit id each, scaled to the screen and moved by
// the drawing origin.  Every count and coordinate of a region file is checked
// against the file: a record that runs past the end of the file, a point
// count that cannot be a shape, or an offset outside the file ends the
// loading there instead of making up shapes from missing bytes.
#pragma once

#include <cstdint>

#include "system/graphics/picture.h"
#include "system/text/textfile.h"

constexpr int REGION_WINDOWS = 8;
constexpr int REGION_FLAG_DISABLED = 0x80;   // skipped by the hit test; for the thumb: hidden
constexpr int REGION_STYLE_MASK = 0x03;      // 1: flat button in button_colour, 2: in colour 13

enum region_type {
    REGION_BOX = 0,
    REGION_WINDOW = 1,
    REGION_HOTSPOT = 3,
    REGION_SCROLLBAR = 4,
    REGION_TEXT_BUTTON = 5,
    REGION_PANEL = 6,
    REGION_ICON = 7,
    // Never drawn; the main screen and the spell and book screens use them as
    // plain hot-spots told apart by type.
    REGION_VERBS = 8,
    REGION_SCREEN_BUTTON = 9,
    REGION_PLAIN = 10,
};

// Scroll-bar part indices of a list box's window.
enum scrollbar_part { SCROLL_TEXT = 0, SCROLL_TRACK = 1, SCROLL_THUMB = 2, SCROLL_UP = 3, SCROLL_DOWN = 4 };

struct region_point {
    int32_t x, y;
};

struct region {
    uint8_t type;          // region_type
    uint8_t flags;         // REGION_FLAG_DISABLED, style 1 or 2
    int32_t x1, y1, x2, y2;   // screen pixels, inclusive
    uint16_t id;           // REGION_HOTSPOT and REGION_ICON (0 otherwise)
    text_ref label;        // REGION_TEXT_BUTTON
    int32_t point_capacity, point_count;
    region_point* points;  // polygon hot-spot (MEM_REGION block), or null
};

extern int region_counts[REGION_WINDOWS];
extern region* region_lists[REGION_WINDOWS];
extern int button_colour;     // 15 after init_regions
extern int button_height;     // 11, in 320 x 200 units
extern int rgn_window;        // the window that RGN loading and the by-id calls work on
extern image_record* scrollbar_images;   // up, down, thumb, up pressed, down pressed

// ---- regions ---------------------------------------------------------------------------
// A bad window or index is ignored.

// Empties the lists of all 8 windows (without freeing), button colour 15,
// button height 11.  Also installs the icon unit's region adder.
void init_regions();
// Appends a region and draws it by type; the id is kept for types 3 and 7.
// Index, or -1 for a bad window or no memory.
int add_region(int window, int x1, int y1, int x2, int y2, int type, int flags, int id);
// Deletes regions from index `from` on (freeing polygon points); from 0
// frees the array.
void delete_regions(int window, int from);
void move_region(int window, int index, int x, int y);
void set_region_rect(int window, int index, int x1, int y1, int x2, int y2);
void set_region_type(int window, int index, int type, int flags, int id);
// 1 and the top-left; 0 for a disabled region (outputs untouched) or a bad
// index (outputs 0).
int region_position(int window, int index, int* x, int* y);
int region_id(int window, int index);
// The record itself (null for a bad window or index); valid until the
// window's list changes.
region* get_region(int window, int index);
int region_count(int window);

int set_button_colour(int colour);   // -> the old one
void draw_flat_button(int window, int index);
void fill_region(int window, int index);
void fill_region_inset(int window, int index);

// 1 with the window, index and type of the region under (x, y), or 0 with
// -1, -1, 0.  Any output may be null.
int find_region(int x, int y, int* window, int* index, int* type);
int region_contains(const region* r, int x, int y);
// The window of the region under (x, y), or -1.
int window_at(int x, int y);

// ---- polygons --------------------------------------------------------------------------

// Makes r (a new heap record with rectangle -1 when null) a REGION_HOTSPOT
// with an empty point array of the given capacity; null when memory is short.
region* init_polygon(region* r, int capacity);
// Appends a point (growing by 4), recomputes the bounds; 0 when memory is
// short (the polygon is then emptied).
int add_polygon_point(region* r, int x, int y);
void update_polygon_bounds(region* r);
void free_polygon(region* r);
// A REGION_HOTSPOT with the id whose points are the given ones moved by
// (x, y); its index, or -1.
int add_polygon_region(int window, int id, int x, int y, const region_point* points, int count);

// ---- text buttons ------------------------------------------------------------------------

// A bevelled button x .. x + width - 1, y .. y + scale_y(button_height) in
// the window under (x, y), holding and showing the label.  Index or -1.
int add_text_button(int x, int y, text_ref label, int width);
void draw_button_label(int window, int index);
void disable_text_button(int window, int index);

// ---- scroll bars --------------------------------------------------------------------------

void set_scrollbar_images(image_record* images);
void move_scroll_thumb(int window, int y);
void toggle_scroll_arrow(int window, int part);

// ---- press feedback ------------------------------------------------------------------------

// Pressed look until the buttons are up, then the raised bevel.
void press_region(int window, int index);

// ---- region files ---------------------------------------------------------------------------

constexpr int RGN_ENTRIES = 256;
constexpr int RGN_ENTRY_BYTES = 6;
constexpr int RGN_DIR_BYTES = RGN_ENTRIES * RGN_ENTRY_BYTES;   // 1536

void set_rgn_window(int window);
// Deletes the RGN window's regions from 1 on; region 0's id becomes 0.
void clear_rgn_regions();
// Loads region number n (file n >> 8, entry n & 255) into the RGN window.
void load_regions(int n);
// Closes the RGN file kept open between loads (the orderly end, tests).
void close_rgn_file();
void disable_regions_by_id(int id);
void enable_regions_by_id(int id);
void disable_region(int index);
void enable_region(int index);

// ---- compass --------------------------------------------------------------------------------

enum compass_button {
    COMPASS_N = 0, COMPASS_NE, COMPASS_E, COMPASS_SE, COMPASS_S, COMPASS_SW, COMPASS_W, COMPASS_NW,
    COMPASS_UP, COMPASS_DOWN,
};
constexpr int COMPASS_BUTTONS = 10;
// The first picture of the compass run that start-up loads (file 0x60).
constexpr int COMPASS_FIRST_PICTURE = 0x6000;
constexpr int COMPASS_IMAGES = 21;   // 0 panel, 1..10 faces, 11..20 pressed faces

struct compass_rect {
    int x1, y1, x2, y2;   // relative to the panel
};

extern image_record compass_images[COMPASS_IMAGES];
extern compass_rect compass_buttons[COMPASS_BUTTONS];
extern int compass_window, compass_region;   // -1 none
extern int compass_mask;
extern int compass_width, compass_height;

// Loads the 21 images from `first` on (item 1); 1 when all loaded.
int load_compass(int first);
void free_compass();
void place_compass(int x, int y);
void set_compass_buttons(int mask);
// The button 0..9 pressed at (x, y) (after the press feedback), or -1.
int click_compass(int x, int y);
