// Click regions, region files and the compass.  See system/region.h.
#include "system/input/region.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/base/files.h"
#include "system/text/font.h"
#include "system/graphics/icons.h"
#include "system/base/memmgr.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

// Keeps a growable array of click regions for each window, draws those that are buttons or
// scroll-bar parts, and finds the region under a point. add_region fills a record and draws it;
// other functions address it by window and index, and cutting the list with delete_regions ends
// the indexes from the cut onward. Polygon points are separate blocks owned by their region and
// must be released before its record is reused. Region files fill the list of rgn_window behind
// region 0, which must already exist. The compass needs load_compass, then place_compass over an
// existing region, before its buttons can be drawn or clicked.
int region_counts[REGION_WINDOWS];
region* region_lists[REGION_WINDOWS];
int button_colour = 15;
int button_height = 11;
int rgn_window = 0;
image_record* scrollbar_images = nullptr;

image_record compass_images[COMPASS_IMAGES];
compass_rect compass_buttons[COMPASS_BUTTONS];
int compass_window = -1, compass_region = -1;
int compass_mask = 0;
int compass_width = 0, compass_height = 0;

namespace {

// Records allocated per window; region_counts says how many are in use and stays at or below this.
int region_capacity[REGION_WINDOWS];

// The RGN file kept open between loads of the same file number.
int rgn_file = 0;
int rgn_file_number = -1;

bool compass_loaded = false;

constexpr int BUTTON_LABEL_MAX = 127;

bool bad_window(int window) { return window < 0 || window >= REGION_WINDOWS; }

// The pointer is good only until the next add_region on that window, since grow may move the
// array. Null stands for a bad window or an index outside the current count.
region* at(int window, int index) {
    if (bad_window(window) || index < 0 || index >= region_counts[window]) return nullptr;
    return &region_lists[window][index];
}

bool disabled(const region* r) { return r->flags & REGION_FLAG_DISABLED; }
int style(const region* r) { return r->flags & REGION_STYLE_MASK; }
// add_region leaves the id of other types at 0, and region_id reports 0 for them whatever the
// record holds.
bool keeps_id(int type) { return type == REGION_HOTSPOT || type == REGION_ICON; }

// Zeroing the capacity along with the pointer lets add_polygon_point start again with a fresh
// allocation.
void release_points(region* r) {
    if (r->points) mem_free(r->points);
    r->points = nullptr;
    r->point_capacity = r->point_count = 0;
}

// Overwrites the points pointer without freeing it, so it may be used only on raw memory or on a
// record whose points were already released.
void clear_record(region* r) { *r = region{}; }

// Drawing happens in screen coordinates: the origin is set aside meanwhile.
struct screen_origin {
    // The member initialisers run before the constructor body, so the old origin is saved before
    // it is set to 0, 0.
    int x = origin_x, y = origin_y;
    screen_origin() { set_origin(0, 0); }
    ~screen_origin() { set_origin(x, y); }
};

// The cursor is kept off a rectangle while it is drawn.
struct cursor_off {
    cursor_off(int x1, int y1, int x2, int y2) { hide_cursor_rect(x1, y1, x2, y2); }
    ~cursor_off() { restore_cursor(); }
};

// An inverted box draws nothing, so callers may inset small rectangles freely: 10..11 inset by one
// on both sides becomes 11..10 and is skipped.
void fill_box(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2 || y1 > y2) return;
    int old = set_colour(colour);
    draw_rect(2, x1, y1, x2, y2);
    set_colour(old);
}

void frame_box(int x1, int y1, int x2, int y2, int colour) {
    int old = set_colour(colour);
    draw_rect(1, x1, y1, x2, y2);
    set_colour(old);
}

void line(int x1, int y1, int x2, int y2, int colour) {
    int old = set_colour(colour);
    draw_line(x1, y1, x2, y2);
    set_colour(old);
}

// Null unless pictures were set, k is 0 to 4 and that picture is loaded; draw_scroll_image then
// leaves the part undrawn.
image_record* scroll_image(int k) {
    if (!scrollbar_images || k < 0 || k >= 5) return nullptr;
    image_record* r = &scrollbar_images[k];
    return r->magic == IMAGE_MAGIC && r->loaded ? r : nullptr;
}

void draw_scroll_image(int k, int x, int y) {
    image_record* img = scroll_image(k);
    if (!img) return;
    screen_origin o;
    draw_image_at(img, x, y);
}

// Draws a region as its type says when it is added.
void draw_new_region(int window, int index) {
    region* r = at(window, index);
    if (!r) return;
    switch (r->type) {
        case REGION_BOX:
        case REGION_WINDOW:
            draw_flat_button(window, index);
            break;
        case REGION_SCROLLBAR:
            // The parts are told apart by their index in the window, so a scroll bar's regions
            // must be added in the order of the SCROLL_ constants.
            if (index == SCROLL_TRACK) draw_flat_button(window, index);
            else if (index == SCROLL_THUMB && !disabled(r)) draw_scroll_image(2, r->x1, r->y1);
            else if (index == SCROLL_UP) draw_scroll_image(0, r->x1, r->y1);
            else if (index == SCROLL_DOWN) draw_scroll_image(1, r->x1, r->y1);
            break;
        default:
            break;
    }
}

int icon_region_adder(int x1, int y1, int x2, int y2, int id) {
    int window = window_at(x1, y1);
    if (window < 0) return -1;
    return add_region(window, x1, y1, x2, y2, REGION_ICON, 0, id);
}

// The lists live in the memory pools: at the orderly end they are given
// back before the pools are, so that a later start finds none left stale.
bool lists_given_back_at_exit = false;
// Points go before the arrays, because the pointers to them live in the records. Clearing the flag
// lets the next grow register this handler again.
void give_back_region_lists() {
    lists_given_back_at_exit = false;
    for (int w = 0; w < REGION_WINDOWS; ++w) {
        for (int i = 0; i < region_counts[w]; ++i) release_points(&region_lists[w][i]);
        if (region_lists[w]) mem_free(region_lists[w]);
        region_lists[w] = nullptr;
        region_counts[w] = region_capacity[w] = 0;
    }
}

// Makes room for one more record, doubling from 8 to 16 to 32 and so on. The list pointer and
// capacity change only after the allocation succeeded. The exit handler is registered at the first
// growth, and tried again at the next one if dos_atexit refused it.
int grow(int window) {
    if (region_counts[window] < region_capacity[window]) return 1;
    int capacity = region_capacity[window] ? region_capacity[window] * 2 : 8;
    uint32_t bytes = uint32_t(capacity) * sizeof(region);
    void* block = region_lists[window] ? mem_realloc(region_lists[window], bytes) : alloc_fixed(bytes);
    if (!block) return 0;
    set_block_type(block, MEM_REGION);
    region_lists[window] = static_cast<region*>(block);
    region_capacity[window] = capacity;
    if (!lists_given_back_at_exit && dos_atexit(give_back_region_lists) == 0) lists_given_back_at_exit = true;
    return 1;
}

}  // namespace

// ---- regions ----

void init_regions() {
    for (int w = 0; w < REGION_WINDOWS; ++w) {
        // The arrays and their capacities stay for reuse; only the points are freed, because
        // add_region will clear these records without looking at them.
        for (int i = 0; i < region_counts[w]; ++i) release_points(&region_lists[w][i]);
        region_counts[w] = 0;
    }
    button_colour = 15;
    button_height = 11;
    set_icon_region_adder(icon_region_adder);
}

// Returns the new region's index, which is the old count, or -1 for a bad window or no memory.
// Pointers to regions of this window taken earlier may be stale afterwards.
int add_region(int window, int x1, int y1, int x2, int y2, int type, int flags, int id) {
    if (bad_window(window) || !grow(window)) return -1;
    int index = region_counts[window]++;
    region* r = &region_lists[window][index];
    clear_record(r);
    r->type = uint8_t(type);
    r->flags = uint8_t(flags);
    r->x1 = x1;
    r->y1 = y1;
    r->x2 = x2;
    r->y2 = y2;
    if (keeps_id(type)) r->id = uint16_t(id);
    // Drawing comes last because it looks the record up again by index and reads its type, flags
    // and rectangle.
    draw_new_region(window, index);
    return index;
}

// Cuts the list from index `from` to its end, so the regions before it keep their indexes: with 5
// regions and from 2, regions 0 and 1 remain. From 0 also frees the array.
void delete_regions(int window, int from) {
    if (bad_window(window)) return;
    if (from < 0) from = 0;
    // From 0 passes even when the list is empty, so that an array kept by init_regions is still
    // given back.
    if (from >= region_counts[window] && from != 0) return;
    for (int i = from; i < region_counts[window]; ++i) release_points(&region_lists[window][i]);
    region_counts[window] = std::min(region_counts[window], from);
    if (from == 0 && region_lists[window]) {
        mem_free(region_lists[window]);
        region_lists[window] = nullptr;
        region_capacity[window] = 0;
    }
}

// Here x and y are the new top-left corner, not a distance: a region at 10..30 moved to x 15
// becomes 15..35. Polygon points shift by the same amount so that they still match the bounding
// box. Nothing is redrawn.
void move_region(int window, int index, int x, int y) {
    region* r = at(window, index);
    if (!r) return;
    int dx = x - r->x1, dy = y - r->y1;
    r->x1 += dx;
    r->x2 += dx;
    r->y1 += dy;
    r->y2 += dy;
    for (int k = 0; k < r->point_count; ++k) {
        r->points[k].x += dx;
        r->points[k].y += dy;
    }
}

// Changes the rectangle alone; polygon points stay where they are and nothing is redrawn.
void set_region_rect(int window, int index, int x1, int y1, int x2, int y2) {
    region* r = at(window, index);
    if (!r) return;
    r->x1 = x1;
    r->y1 = y1;
    r->x2 = x2;
    r->y2 = y2;
}

void set_region_type(int window, int index, int type, int flags, int id) {
    region* r = at(window, index);
    if (!r) return;
    r->type = uint8_t(type);
    r->flags = uint8_t(flags);
    if (keeps_id(type)) r->id = uint16_t(id);
    draw_flat_button(window, index);
}

int region_position(int window, int index, int* x, int* y) {
    region* r = at(window, index);
    if (!r) {
        if (x) *x = 0;
        if (y) *y = 0;
        return 0;
    }
    // A disabled region leaves the caller's variables untouched, whereas an unknown one sets them
    // to 0; both return 0.
    if (disabled(r)) return 0;
    if (x) *x = r->x1;
    if (y) *y = r->y1;
    return 1;
}

int region_id(int window, int index) {
    region* r = at(window, index);
    return r && keeps_id(r->type) ? r->id : 0;
}

region* get_region(int window, int index) { return at(window, index); }

int region_count(int window) { return bad_window(window) ? 0 : region_counts[window]; }

int set_button_colour(int colour) {
    int old = button_colour;
    button_colour = colour;
    return old;
}

// Draws only styles 1 and 2 of an enabled region: style 1 is filled with button_colour, style 2
// with colour 13. The frame in colour 0 lies on the rectangle's own edge, the fill one pixel
// inside it.
void draw_flat_button(int window, int index) {
    region* r = at(window, index);
    if (!r || disabled(r)) return;
    int s = style(r);
    if (s != 1 && s != 2) return;
    cursor_off c(r->x1, r->y1, r->x2, r->y2);
    fill_box(r->x1 + 1, r->y1 + 1, r->x2 - 1, r->y2 - 1, s == 1 ? button_colour : 13);
    frame_box(r->x1, r->y1, r->x2, r->y2, 0);
}

void fill_region(int window, int index) {
    region* r = at(window, index);
    if (!r) return;
    cursor_off c(r->x1, r->y1, r->x2, r->y2);
    fill_box(r->x1, r->y1, r->x2, r->y2, button_colour);
}

void fill_region_inset(int window, int index) {
    region* r = at(window, index);
    if (!r) return;
    cursor_off c(r->x1, r->y1, r->x2, r->y2);
    // Half a text line is left free at top and bottom. A region too low for that gets no fill:
    // with half_line_height 4, rows 0..8 give 4..3, which fill_box skips.
    fill_box(r->x1 + 1, r->y1 + half_line_height, r->x2 - 1, r->y2 - half_line_height - 1, button_colour);
}

// The search does not stop at the first hit, so the last match wins: later windows lie over
// earlier ones, and within a window later regions over earlier ones. If regions 0 and 3 both
// contain the point, 3 is reported. Without a hit the results are -1, -1 and 0, and each output
// pointer may be null.
int find_region(int x, int y, int* window, int* index, int* type) {
    int w_found = -1, i_found = -1, t_found = 0;
    int windows = std::clamp(window_count, 0, REGION_WINDOWS);
    for (int w = 0; w < windows; ++w) {
        for (int i = 0; i < region_counts[w]; ++i) {
            const region* r = &region_lists[w][i];
            if (disabled(r) || !region_contains(r, x, y)) continue;
            w_found = w;
            i_found = i;
            // The stored byte is read as signed, so a type stored as 255 comes back as -1.
            t_found = int8_t(r->type);
        }
    }
    if (window) *window = w_found;
    if (index) *index = i_found;
    if (type) *type = t_found;
    return w_found >= 0 ? 1 : 0;
}

// A window is found only through its enabled regions. A spot without one gives -1, and then
// add_text_button and place_compass add nothing.
int window_at(int x, int y) {
    int w = -1;
    find_region(x, y, &w, nullptr, nullptr);
    return w;
}

// Even-odd test along the horizontal line through y, counting crossings left
// (L) and right (R) of x; a point on the boundary is inside.
int region_contains(const region* r, int x, int y) {
    if (!r) return 0;
    // The box includes its edges and is tested before the polygon, so the bounds must be refreshed
    // whenever points change, or clicks inside the shape are lost.
    if (x < r->x1 || x > r->x2 || y < r->y1 || y > r->y2) return 0;
    if (r->type != REGION_HOTSPOT || r->point_count <= 0 || !r->points) return 1;
    const region_point* p = r->points;
    const int n = r->point_count;
    int left = 0, right = 0;
    for (int k = 0; k < n; ++k) {
        // For k = 0 this takes the last point, which closes the outline: with 4 points the first
        // edge runs from 3 to 0.
        const region_point& a = p[(k + n - 1) % n];   // P: the edge's start
        const region_point& q = p[k];                 // Q: the edge's end
        long xc;
        if (a.y == y && q.y == y) {
            // A horizontal edge on the line: on the boundary, or ignored.
            if (x >= std::min(a.x, q.x) && x <= std::max(a.x, q.x)) return 1;
            continue;
        }
        // A corner on the line is handled only at the edge that ends there; the edge that starts
        // there falls through to the last branch, so the corner is not counted twice.
        if (q.y == y) {
            // The line passes through Q: compare the neighbours before and
            // after it, stepping over horizontal edges that follow Q.
            int next = (k + 1) % n;
            for (int steps = 0; p[next].y == y && steps < n; ++steps) next = (next + 1) % n;
            const region_point& b = p[next];
            // Both neighbours on the same side mean the outline only touches the line and turns
            // back, which is no crossing.
            if ((a.y < y && b.y < y) || (a.y > y && b.y > y)) continue;
            xc = q.x;
        } else if ((a.y < y && y < q.y) || (q.y < y && y < a.y)) {
            // The edge strictly crosses the line, so the divisor cannot be 0. The division
            // truncates: from (0,0) to (10,4) at y 1 the crossing is 10 * 1 / 4 = 2.
            xc = a.x + long(q.x - a.x) * long(y - a.y) / long(q.y - a.y);
        } else {
            continue;
        }
        if (xc == x) return 1;
        if (xc < x) ++left;
        else ++right;
    }
    // For the diamond (5,0), (10,5), (5,10), (0,5) and the point (5,5), the crossings are at 10
    // and 0: one on each side, both odd, so it is inside.
    return (left & 1) && (right & 1);
}

// ---- polygons ----

region* init_polygon(region* r, int capacity) {
    // With a null r a record is allocated and belongs to the caller; otherwise r must already be a
    // valid record, whose old points are released. When the point block cannot be had, only a
    // record allocated here is freed, and an existing one stays as a hot-spot without points.
    if (capacity < 0) capacity = 0;
    bool fresh = false;
    if (!r) {
        r = static_cast<region*>(alloc_fixed(sizeof(region)));
        if (!r) return nullptr;
        set_block_type(r, MEM_REGION);
        clear_record(r);
        r->x1 = r->y1 = r->x2 = r->y2 = -1;
        fresh = true;
    } else {
        release_points(r);
    }
    r->type = REGION_HOTSPOT;
    if (capacity > 0) {
        void* pts = alloc_fixed(uint32_t(capacity) * sizeof(region_point));
        if (!pts) {
            if (fresh) mem_free(r);
            return nullptr;
        }
        set_block_type(pts, MEM_REGION);
        r->points = static_cast<region_point*>(pts);
        r->point_capacity = capacity;
    }
    return r;
}

// Room grows by 4 points at a time, and the bounds follow each point. If growing fails, the points
// collected so far are released too and 0 is returned.
int add_polygon_point(region* r, int x, int y) {
    if (!r) return 0;
    if (r->point_count >= r->point_capacity) {
        int capacity = r->point_capacity + 4;
        uint32_t bytes = uint32_t(capacity) * sizeof(region_point);
        void* pts = r->points ? mem_realloc(r->points, bytes) : alloc_fixed(bytes);
        if (!pts) {
            release_points(r);
            return 0;
        }
        set_block_type(pts, MEM_REGION);
        r->points = static_cast<region_point*>(pts);
        r->point_capacity = capacity;
    }
    r->points[r->point_count++] = {x, y};
    update_polygon_bounds(r);
    return 1;
}

// Without points the rectangle stays as it was.
void update_polygon_bounds(region* r) {
    if (!r || r->point_count <= 0 || !r->points) return;
    r->x1 = r->x2 = r->points[0].x;
    r->y1 = r->y2 = r->points[0].y;
    for (int k = 1; k < r->point_count; ++k) {
        r->x1 = std::min(r->x1, r->points[k].x);
        r->x2 = std::max(r->x2, r->points[k].x);
        r->y1 = std::min(r->y1, r->points[k].y);
        r->y2 = std::max(r->y2, r->points[k].y);
    }
}

// Frees the points only; a record that init_polygon allocated itself is still the caller's to
// free.
void free_polygon(region* r) {
    if (r) release_points(r);
}

int add_polygon_region(int window, int id, int x, int y, const region_point* points, int count) {
    int index = add_region(window, -1, -1, -1, -1, REGION_HOTSPOT, 0, id);
    if (index < 0) return -1;
    // The pointer is fetched after add_region, which may have moved the array. The points are
    // relative and are shifted by x, y; the index is returned even if memory for them ran out.
    region* r = at(window, index);
    if (!init_polygon(r, std::max(count, 0))) return index;
    for (int k = 0; k < count; ++k)
        if (!add_polygon_point(r, points[k].x + x, points[k].y + y)) break;
    return index;
}

// ---- text buttons ----

int add_text_button(int x, int y, text_ref label, int width) {
    int window = window_at(x, y);
    if (window < 0) return -1;
    // The right edge is inclusive: x 10 and width 40 give 49.
    int x2 = x + width - 1, y2 = y + scale_y(button_height);
    int index = add_region(window, x, y, x2, y2, REGION_TEXT_BUTTON, 0, 0);
    if (index < 0) return -1;
    region_lists[window][index].label = label;
    {
        // This inner block gives the cursor back before draw_button_label hides it for its own
        // drawing.
        cursor_off c(x, y, x2, y2);
        draw_bevel(x, y, x2, y2, BEVEL_SUNKEN);
    }
    draw_button_label(window, index);
    return index;
}

void draw_button_label(int window, int index) {
    region* r = at(window, index);
    if (!r || r->type != REGION_TEXT_BUTTON) return;
    // The label is copied: measuring it may look other texts up.
    const char* text = get_text(r->label);
    if (!text || !*text) return;
    char label[BUTTON_LABEL_MAX + 1];
    std::strncpy(label, text, BUTTON_LABEL_MAX);
    label[BUTTON_LABEL_MAX] = 0;
    // Drawing a non-empty label enables the button again, which undoes the flag set by
    // disable_text_button.
    r->flags &= ~REGION_FLAG_DISABLED;
    int x1 = r->x1, y1 = r->y1, x2 = r->x2, y2 = r->y2;
    select_font(1);
    int colour, background;
    // Text colours and outline are put back at the end, but font 1 stays selected for the caller.
    get_text_colours(&colour, &background);
    int outline = set_outline_colour(-1);
    set_text_colours(0, -1);
    const char* shown = label;
    int x;
    // A leading tilde is not drawn and puts the text one em from the left edge; other labels are
    // centred. In a button from 10 to 49, text 20 wide starts at 10 + (39 - 20 + 1) / 2 = 20.
    if (label[0] == '~') {
        shown = label + 1;
        x = x1 + em_width;
    } else {
        x = x1 + (x2 - x1 - text_width(text_ref(label)) + 1) / 2;
    }
    {
        cursor_off c(x1, y1, x2, y2);
        set_text_pos(x, y1 + 2);
        draw_text(text_ref(shown));
    }
    set_text_colours(colour, background);
    set_outline_colour(outline);
}

void disable_text_button(int window, int index) {
    region* r = at(window, index);
    if (!r || r->type != REGION_TEXT_BUTTON) return;
    const char* text = get_text(r->label);
    if (!text || !*text) return;
    // From here on find_region passes over the button, so it no longer takes clicks. A button with
    // an empty label never gets this far.
    r->flags |= REGION_FLAG_DISABLED;
    cursor_off c(r->x1, r->y1, r->x2, r->y2);
    recolour_rect(r->x1, r->y1, r->x2 - r->x1 + 1, r->y2 - r->y1 + 1, 0, 13);
}

// ---- scroll bars ----

void set_scrollbar_images(image_record* images) { scrollbar_images = images; }

// y is the new top of the thumb, whose height is kept: 40..51 moved to 60 becomes 60..71. It is
// not limited to the track, so the caller must pass a y within it.
void move_scroll_thumb(int window, int y) {
    region* thumb = at(window, SCROLL_THUMB);
    if (!thumb || disabled(thumb)) return;
    {
        cursor_off c(thumb->x1, thumb->y1, thumb->x2, thumb->y2);
        fill_box(thumb->x1 + 1, thumb->y1, thumb->x2 - 1, thumb->y2, 10);
    }
    // The track goes between erasing the old thumb and drawing the new one; drawn later, its fill
    // would cover the thumb.
    draw_flat_button(window, SCROLL_TRACK);
    thumb = at(window, SCROLL_THUMB);
    int height = thumb->y2 - thumb->y1;
    thumb->y1 = y;
    thumb->y2 = y + height;
    draw_scroll_image(2, thumb->x1, thumb->y1);
}

// Draws picture 3 for the up arrow or 4 for the down arrow; no pressed state is recorded in the
// region.
void toggle_scroll_arrow(int window, int part) {
    region* r = at(window, part);
    if (!r || (part != SCROLL_UP && part != SCROLL_DOWN)) return;
    draw_scroll_image(part == SCROLL_UP ? 3 : 4, r->x1, r->y1);
}

// ---- press feedback ----

void press_region(int window, int index) {
    // Shows the press and returns only after the mouse button is released, so callers can act on
    // the click straight afterwards.
    region* r = at(window, index);
    if (!r) return;
    const int x1 = r->x1, y1 = r->y1, x2 = r->x2, y2 = r->y2;
    screen_origin o;
    image_record face;
    init_image(&face);
    {
        cursor_off c(x1, y1, x2, y2);
        // The face is drawn back one pixel to the right and down so that it looks pushed in. If
        // the capture fails, only the frames show the press.
        if (capture_image(&face, x1 + 1, y1 + 1, x2 - 2, y2 - 2)) draw_image_at(&face, x1 + 2, y1 + 2);
        frame_box(x1, y1, x2, y2, 4);
        // The pause keeps the pressed look visible even when the button was already released.
        delay(50);
        wait_mouse_release();
        if (face.loaded) draw_image_at(&face, x1 + 1, y1 + 1);
        free_image(&face);
        // Rebuilds the raised edge, colour 15 at left and top and 6 at right and bottom, and makes
        // it two pixels thick in the 640x480 mode.
        frame_box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 10);
        line(x1, y2 - 1, x1, y1, 15);
        line(x1, y1, x2, y1, 15);
        line(x1 + 1, y2, x2, y2, 6);
        line(x2, y2, x2, y1 + 1, 6);
        if (screen_mode == MODE_640X480) {
            line(x1 + 1, y2 - 2, x1 + 1, y1 + 1, 15);
            line(x1 + 1, y1 + 1, x2 - 1, y1 + 1, 15);
            line(x1 + 2, y2 - 1, x2 - 1, y2 - 1, 6);
            line(x2 - 1, y2 - 1, x2 - 1, y1 + 2, 6);
        }
    }
}

// ---- region files ----

void set_rgn_window(int window) { rgn_window = window; }

// Region 0 stays with its shape and only loses its id, because load_regions needs it to be there.
void clear_rgn_regions() {
    delete_regions(rgn_window, 1);
    region* r0 = at(rgn_window, 0);
    if (r0) r0->id = 0;
}

void close_rgn_file() {
    if (rgn_file) close_data_file(rgn_file);
    rgn_file = 0;
    rgn_file_number = -1;
}

// n holds the file number above its low byte and the entry within the file in that byte: 0x0203 is
// entry 3 of file 2. Calls for the same file number reuse the open file.
void load_regions(int n) {
    if (n < 0) return;
    int file_number = n >> 8;
    if (file_number != rgn_file_number || !rgn_file) {
        close_rgn_file();
        rgn_file = open_data_file(DATA_RGN, file_number);
        if (!rgn_file) return;
        rgn_file_number = file_number;
    }
    const int file = rgn_file;
    const long length = data_file_length(file);
    if (data_file_seek(file, long(n & 255) * RGN_ENTRY_BYTES) != 0) return;
    int offset = read_word(file);
    int id0 = read_word(file);
    int count = read_word(file);
    // Up to the check of region 0 below nothing has been changed, so a bad entry leaves the
    // window's present regions in place.
    if (offset <= 0 || id0 < 0 || count < 0) return;
    region* r0 = at(rgn_window, 0);
    if (!r0 || offset > length) return;
    // Region 0 keeps its rectangle but loses its points, so it now answers with id0 for its whole
    // area, beneath the regions added after it.
    release_points(r0);
    r0->type = REGION_HOTSPOT;
    r0->flags = 0;
    r0->id = uint16_t(id0);
    delete_regions(rgn_window, 1);
    if (data_file_seek(file, offset) != 0) return;

    // Each record must lie wholly inside the file: a short read ends the
    // loading, so missing bytes never turn into shapes.
    long position = offset;
    std::vector<region_point> points;
    for (int k = 0; k < count; ++k) {
        if (length - position < 4) return;
        int id = read_word(file);
        int n_values = read_word(file);
        if (id < 0 || n_values < 0) return;
        position += 4;
        // Two values mean a rectangle given by two corners, four words in all; other counts are
        // numbers of polygon points.
        if (n_values == 2) {
            if (length - position < 8) return;
            int v[4];
            for (int& value : v) value = read_word(file);
            if (std::min({v[0], v[1], v[2], v[3]}) < 0) return;
            position += 8;
            if (add_region(rgn_window, scale_x(v[0]) + origin_x, scale_y(v[1]) + origin_y, scale_x(v[2]) + origin_x,
                           scale_y(v[3]) + origin_y, REGION_HOTSPOT, 0, id) < 0)
                return;
            continue;
        }
        // A polygon of n points (a record of 0 or 1 points keeps its place
        // as a hot-spot that no click can reach, or a single pixel).
        if (length - position < 4L * n_values) return;
        // The points are read completely before the region is added, so a cut or negative record
        // leaves no half-made region behind.
        points.resize(size_t(n_values));
        for (region_point& pt : points) {
            int px = read_word(file), py = read_word(file);
            if (px < 0 || py < 0) return;
            pt = {scale_x(px) + origin_x, scale_y(py) + origin_y};
        }
        position += 4L * n_values;
        int index = add_region(rgn_window, -1, -1, -1, -1, REGION_HOTSPOT, 0, id);
        if (index < 0) return;
        // The empty record still takes its slot, so record k of the entry, counted from 0, has
        // region index k + 1.
        if (n_values == 0) continue;
        region* r = at(rgn_window, index);
        if (!init_polygon(r, n_values)) {
            delete_regions(rgn_window, index);
            return;
        }
        // init_polygon has reserved exactly n_values points, so the copy fits. It bypasses
        // add_polygon_point, hence the count and the bounds must be set here.
        std::copy(points.begin(), points.end(), r->points);
        r->point_count = n_values;
        update_polygon_bounds(r);
    }
}

namespace {
// Changes each region of rgn_window with this id, including region 0, as several may share one.
// Regions added without an id hold 0 and so match id 0.
void set_disabled_by_id(int id, bool off) {
    if (bad_window(rgn_window)) return;
    for (int i = 0; i < region_counts[rgn_window]; ++i) {
        region* r = &region_lists[rgn_window][i];
        if (r->id != uint16_t(id)) continue;
        if (off) r->flags |= REGION_FLAG_DISABLED;
        else r->flags &= ~REGION_FLAG_DISABLED;
    }
}
}  // namespace

void disable_regions_by_id(int id) { set_disabled_by_id(id, true); }
void enable_regions_by_id(int id) { set_disabled_by_id(id, false); }

void disable_region(int index) {
    region* r = at(rgn_window, index);
    if (r) r->flags |= REGION_FLAG_DISABLED;
}

void enable_region(int index) {
    region* r = at(rgn_window, index);
    if (r) r->flags &= ~REGION_FLAG_DISABLED;
}

// ---- compass ----

void free_compass() {
    // The flag guards against freeing picture records that load_compass has not yet initialised.
    // Setting window and region to -1 makes at() return null, so the button functions draw and
    // report nothing until the compass is placed again.
    if (compass_loaded) free_images(compass_images, COMPASS_IMAGES);
    compass_loaded = false;
    compass_window = compass_region = -1;
    compass_mask = 0;
    compass_width = compass_height = 0;
    std::memset(compass_buttons, 0, sizeof compass_buttons);
}

// Picture 0 is the panel, b + 1 the face of button b and b + 11 its picture while clicked. Returns
// 1 only if all loaded; otherwise those that did load stay usable.
int load_compass(int first) {
    free_compass();
    init_images(compass_images, COMPASS_IMAGES);
    // Set before loading, so that free_compass also releases a set that loaded only in part.
    compass_loaded = true;
    int all = 1;
    for (int k = 0; k < COMPASS_IMAGES; ++k)
        if (!load_image(&compass_images[k], first + k, 1)) all = 0;
    compass_width = compass_images[0].loaded ? compass_images[0].width : 0;
    compass_height = compass_images[0].loaded ? compass_images[0].height : 0;
    for (int b = 0; b < COMPASS_BUTTONS; ++b) {
        const image_record& f = compass_images[b + 1];
        if (!f.loaded) {
            // A rectangle from 0 to -1 contains no point, so a button without a picture cannot be
            // clicked.
            compass_buttons[b] = {0, 0, -1, -1};
            continue;
        }
        compass_buttons[b] = {f.x, f.y, f.x + f.width - 1, f.y + f.height - 1};
    }
    return all;
}

void place_compass(int x, int y) {
    int window = window_at(x, y);
    if (window < 0) return;
    compass_region = add_region(window, x, y, x + compass_width - 1, y + compass_height - 1, REGION_PANEL, 0, 0);
    compass_window = compass_region >= 0 ? window : -1;
    // The bare panel shows no buttons, so the mask restarts at 0 and the next set_compass_buttons
    // draws each one it is given.
    compass_mask = 0;
    if (compass_loaded && compass_images[0].loaded) {
        screen_origin o;
        draw_image_keyed_at(&compass_images[0], x, y);
    }
}

void set_compass_buttons(int mask) {
    region* panel = at(compass_window, compass_region);
    if (panel && compass_loaded) {
        set_origin(panel->x1, panel->y1);
        for (int b = 0; b < COMPASS_BUTTONS; ++b)
            if (((mask ^ compass_mask) >> b) & 1) draw_image(&compass_images[b + 1]);
        set_origin(0, 0);
    }
    compass_mask = mask;
}

int click_compass(int x, int y) {
    region* panel = at(compass_window, compass_region);
    if (!panel) return -1;
    int px = panel->x1, py = panel->y1;
    int b = 0;
    for (; b < COMPASS_BUTTONS; ++b) {
        const compass_rect& r = compass_buttons[b];
        if (x >= px + r.x1 && x <= px + r.x2 && y >= py + r.y1 && y <= py + r.y2) break;
    }
    // The end-of-loop test must come first, since b is then no button at all. A button whose bit
    // is off in the mask counts as a miss.
    if (b == COMPASS_BUTTONS || !((compass_mask >> b) & 1)) return -1;
    set_origin(px, py);
    draw_image(&compass_images[b + 11]);
    show_cursor(1);
    wait_mouse_release();
    hide_cursor();
    set_origin(px, py);
    // The clicked picture is drawn a second time once the mouse is released. The function returns
    // with the origin at 0, 0 and the cursor shown.
    draw_image(&compass_images[b + 11]);
    set_origin(0, 0);
    show_cursor(1);
    return b;
}
