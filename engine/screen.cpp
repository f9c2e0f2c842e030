// The main screen: windows, frames and panels, the verb column, the party
// and object panels and the room view.
#include "engine/screen.h"
#include "engine/layout.h"

#include <algorithm>
#include <cstddef>

#include "engine/command_state.h"
#include "engine/content.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/timed.h"
#include "engine/verbs.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/sound/voice.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

// Draws the main screen and remembers what is on it. redraw_screen is the main path: a whole
// redraw reopens the windows and their frames, then come the compass, verbs and panels, and after
// them the view, through draw_room or the map hook. Drawing also adds the regions that verb_at,
// find_icon_region and scroll_panel look up later, so the order in which regions are added
// matters. The variables below hold the present layout, scroll position, verb rows, highlight and
// view picture, and later drawing relies on them to know what to erase or reuse.
int32_t party_panel_right = 165;
int32_t object_panel_left = 176;
int32_t panel_capacity = 14;
int32_t panel_split_pictures[2] = {257, 258};
panel_entry panel_objects[PANEL_SLOTS];
int32_t panel_count = 0;
// Index in panel_objects of the first icon shown.
int32_t panel_scroll = 0;
// Set when the panels no longer match the game but have not been redrawn.
int32_t panels_dirty = 0;
// -1 matches no party size, so the first party_layout call with redraw set is not skipped as
// unchanged.
int32_t laid_out_party_count = -1;
// Region index of the magic button in the party window, 0 when there is none.
int32_t magic_region = 0;
int32_t highlighted_verb = 0;
int32_t highlighted_verb_y = 0;
// Top and bottom of the object's own verbs; equal values mean that none are drawn.
int32_t object_verbs_top = 0;
int32_t object_verbs_bottom = 0;
int32_t view_picture = -1;
int32_t view_reloaded = 0;
// 0 while the view has changes that draw_room must still put on the screen.
int32_t view_drawn = 0;

screen_services screen_hooks;

namespace {

constexpr int BACKGROUND_PICTURE = 36;
constexpr int ICONS_PICTURE = 256;
constexpr int SCROLL_FACE = 261, SCROLL_FACE_IDLE = 262, SCROLL_BACK_PRESSED = 263, SCROLL_ON_PRESSED = 264;
constexpr int VIEW_ITEM = 1;
constexpr int EVENT_ROOM_178 = 6;   // while queued, room 178 shows its other picture
constexpr int ICON_CELL = 48;

// The layouts of the two panels by party size.
struct panel_layout {
    // The wide layout moves the border between the panels 56 pixels to the right (165 to 221, 176
    // to 232), and the object panel holds two icons fewer.
    int party_right, object_left, capacity, pictures[2];
};
constexpr panel_layout narrow_party = {165, 176, 14, {257, 258}};
constexpr panel_layout wide_party = {221, 232, 12, {259, 260}};

// The view shows the room picture in room view, and in map view as long as
// there is no map to draw, so that the view is never left blank.
bool room_in_view() { return view_mode == 0 || !screen_hooks.draw_map; }

// Keeps the drawing origin over a piece of drawing that moves it.
struct origin_keeper {
    // The origin is read on construction and put back on leaving the scope, so early returns
    // restore it too.
    int x = origin_x, y = origin_y;
    ~origin_keeper() { set_origin(x, y); }
};
struct cursor_hidden {
    cursor_hidden() { hide_cursor_push(); }
    ~cursor_hidden() { restore_cursor(); }
};

// Leaves VERB_FONT selected. The minimum of 1 keeps the division in verb_at from dividing by zero.
int verb_line_height() {
    select_font(VERB_FONT);
    return std::max(1, font_line_height());
}

// The shadow is the same name in colour 0, one pixel right and down, drawn first so that the name
// lies over it. highlight_verb leaves it out because draw_verb_list has already drawn it. Colours
// and outline are put back, but the font stays VERB_FONT.
void draw_verb_name(int verb, int y, int colour, bool shadow) {
    select_font(VERB_FONT);
    int old_outline = set_outline_colour(-1);
    int colour_was, background_was;
    get_text_colours(&colour_was, &background_was);
    text_ref name = verb_name(verb);
    if (shadow) {
        set_text_colours(0, -1);
        set_text_pos(VERB_X + 1, y + 1);
        draw_text(name);
    }
    set_text_colours(colour, -1);
    set_text_pos(VERB_X, y);
    draw_text(name);
    set_text_colours(colour_was, background_was);
    set_outline_colour(old_outline);
}

int list_length(const int32_t* list) {
    int n = 0;
    while (list && list[n] && n < 64) ++n;
    return n;
}

// Works on an icon that is already drawn, over a square of ICON_CELL pixels from the region's
// top-left corner.
void recolour_icon(int window, int index, int from, int to) {
    const region* r = get_region(window, index);
    if (!r) return;
    cursor_hidden hidden;
    recolour_rect(r->x1, r->y1, ICON_CELL, ICON_CELL, from, to);
}

// Draws a picture with its top-left at (x, y) of the screen.
void draw_picture_at(int id, int x, int y) {
    origin_keeper keep;
    cursor_hidden hidden;
    set_origin(x, y);
    draw_picture(id, 0);
}

void frame(const layout_rect& r) {
    // The bevel lies two pixels outside the rectangle, so erasing a framed area must reach two
    // pixels further.
    draw_bevel(r.x1 - 2, r.y1 - 2, r.x2 + 2, r.y2 + 2, BEVEL_SHADED | BEVEL_SUNKEN);
}

void draw_panel_frames() {
    frame(layout_rect{PANEL_AREA_LEFT, PANEL_AREA_TOP, party_panel_right, PANEL_AREA_BOTTOM});
    frame(layout_rect{object_panel_left, PANEL_AREA_TOP, OBJECT_PANEL_RIGHT, PANEL_AREA_BOTTOM});
    draw_picture_at(panel_split_pictures[0], PANEL_AREA_LEFT, PANEL_AREA_TOP);
    draw_picture_at(panel_split_pictures[1], object_panel_left, PANEL_AREA_TOP);
}

// The panels' windows follow the layout, so that the icon regions land in
// the window of their own panel.
void fit_panel_windows() {
    if (window_open(WIN_PARTY)) {
        win_right[WIN_PARTY] = party_panel_right;
        // Region 0 stands for the window itself; the icons start at 1.
        set_region_rect(WIN_PARTY, 0, PANEL_AREA_LEFT, PANEL_AREA_TOP, party_panel_right, PANEL_AREA_BOTTOM);
    }
    if (window_open(WIN_OBJECTS)) {
        win_left[WIN_OBJECTS] = object_panel_left;
        set_region_rect(WIN_OBJECTS, 0, object_panel_left, PANEL_AREA_TOP, OBJECT_PANEL_RIGHT, PANEL_AREA_BOTTOM);
    }
}

void open_screen_windows() {
    select_font(SCREEN_FONT);
    set_text_colours(15, 0);
    // The numbers open_window gives are not kept, and later code uses the WIN_ constants, so this
    // order has to agree with them.
    open_window(screen_rect.x1, screen_rect.y1, screen_rect.x2, screen_rect.y2);
    open_window(view_rect.x1, view_rect.y1, view_rect.x2, view_rect.y2);
    open_window(text_rect.x1, text_rect.y1, text_rect.x2, text_rect.y2);
    open_window(PANEL_AREA_LEFT, PANEL_AREA_TOP, party_panel_right, PANEL_AREA_BOTTOM);
    open_window(object_panel_left, PANEL_AREA_TOP, OBJECT_PANEL_RIGHT, PANEL_AREA_BOTTOM);
    open_window(scroll_rect.x1, scroll_rect.y1, scroll_rect.x2, scroll_rect.y2);
    set_window_style(WIN_TEXT, SCREEN_FONT, 15, TEXT_FILL_COLOUR);
}

void draw_screen_frame() {
    frame(view_rect);
    frame(layout_rect{text_rect.x1, text_fill.y1, text_rect.x2, text_fill.y2});
    set_colour(TEXT_FILL_COLOUR);
    draw_rect(2, text_fill.x1, text_fill.y1, text_fill.x2, text_fill.y2);
    draw_panel_frames();
    frame(scroll_rect);
    // Added first and second after the window's own region 0, these become the indexes 1 (back)
    // and 2 (on) that scroll_panel expects.
    add_region(WIN_SCROLL, scroll_back.x1, scroll_back.y1, scroll_back.x2, scroll_back.y2, REGION_WINDOW, 0, 0);
    add_region(WIN_SCROLL, scroll_on.x1, scroll_on.y1, scroll_on.x2, scroll_on.y2, REGION_WINDOW, 0, 0);
    place_compass(COMPASS_X, COMPASS_Y);
    for (const layout_rect& b : screen_buttons) add_button_region(b.x1, b.y1, b.x2, b.y2);
    draw_view_toggle();
}

void draw_general_verbs() {
    // Must come first, while object_verbs_top still tells where the old object verbs were drawn.
    clear_object_verbs();
    delete_regions(WIN_SCREEN, SCREEN_REGION_VERBS);
    // The old general verbs reach down to object_verbs_top. After a whole redraw that is 0, and
    // the rectangle is empty because the background is already fresh.
    restore_background(VERB_X, VERB_TOP, VERB_RIGHT, std::max<int>(VERB_TOP, object_verbs_top) - 1);
    highlighted_verb = highlighted_verb_y = 0;
    int end = draw_verb_list(verb_list(), VERB_X, VERB_TOP);
    // With no verbs a disabled, empty region is added instead, so that the object verbs still get
    // index SCREEN_REGION_OBJECT_VERBS.
    if (end > VERB_TOP) add_region(WIN_SCREEN, VERB_X, VERB_TOP, VERB_RIGHT, end - 1, REGION_VERBS, 0, 0);
    else add_region(WIN_SCREEN, 0, 0, -1, -1, REGION_VERBS, REGION_FLAG_DISABLED, 0);
    // The object verbs start half a line below the general ones: with rows of 10 pixels ending at
    // 50, they start at 55.
    object_verbs_top = object_verbs_bottom = end + verb_line_height() / 2;
}

bool magic_button_allowed() { return !animal_mode && !event_scheduled(TIMED_NO_MAGIC); }

int find_icon_region(int window, int obj) {
    if (obj <= 0) return -1;
    // Starts at 1 to pass over the window's own region.
    for (int i = 1; i < region_count(window); ++i) {
        const region* r = get_region(window, i);
        if (r && r->type == REGION_ICON && r->id == obj) return i;
    }
    return -1;
}

}  // namespace

// ---- start-up and redraw ---------------------------------------------------------------------

void init_screen() {
    // The palette is black during the set-up and applied last, so the unfinished screen does not
    // show.
    blacken_palette();
    set_background(BACKGROUND_PICTURE);
    set_bevel_colours(10, 4, 3, 17, 25);
    init_icons(ICONS_PICTURE);
    clear_verbs();
    add_verbs(normal_verbs);
    build_default_palette();
    apply_palette();
}

// A whole redraw rebuilds everything, EV_REDRAW keeps the windows and frames, and any other type
// redraws just the view. The cursor is hidden throughout and restored at the end.
void redraw_screen(int type) {
    hide_cursor_push();
    if (type == EV_REDRAW_ALL) {
        fade_out();
        free_image(&view_image);
        close_all_windows(0);
        restore_background(screen_rect.x1, screen_rect.y1, screen_rect.x2, screen_rect.y2);
        if (view_mode == 1 && screen_hooks.invalidate_map) screen_hooks.invalidate_map();
        open_screen_windows();
        draw_screen_frame();
        // Nothing is left in the verb column now, so draw_general_verbs must not erase by the old
        // positions.
        object_verbs_top = object_verbs_bottom = 0;
    }
    if (type == EV_REDRAW_ALL || type == EV_REDRAW) {
        set_compass_buttons(exit_mask());
        // Called before the test below, because the || there would skip it on a whole redraw.
        int changed = verbs_changed();
        if (type == EV_REDRAW_ALL || changed) draw_general_verbs();
        int was = select_window(WIN_TEXT);
        int covered = overflow_box_shown();
        select_window(was);
        // While the overflow box is up the panels are not drawn over it; panels_dirty records that
        // they are still owed.
        if (covered) {
            panels_dirty = 1;
        } else {
            party_layout(party_count, 1);
            draw_panels(0);
            panels_dirty = 0;
        }
    }
    if (room_in_view()) {
        view_picture = 0;
        // Freeing the image makes draw_room load the picture again even if the room has not
        // changed.
        free_image(&view_image);
        draw_room();
        call_handler(current_room, MSG_VIEW_READY);
    } else if (screen_hooks.draw_map) {
        screen_hooks.draw_map();
        // A whole redraw never leaves the screen faded out.
        if (palette_blacked) apply_palette();
    }
    select_window(WIN_TEXT);
    set_overflow_box(1);
    restore_cursor();
    show_cursor(1);
}

void draw_room() {
    if (!room_in_view()) return;
    set_wait_cursor();
    view_reloaded = 0;
    int p = room_picture(current_room);
    // The picture's regions are loaded again on each call, even when the image itself is reused.
    if (p >= 0) {
        set_rgn_window(WIN_VIEW);
        clear_rgn_regions();
        origin_keeper keep;
        origin_to_window(WIN_VIEW);
        load_regions(p);
    }
    // A picture that is still loaded is reused; redraw_screen frees it to force a reload.
    if (p != view_picture || !view_image.loaded) {
        view_picture = p;
        view_reloaded = 1;
        free_image(&view_image);
        // A room without a picture gets an empty view, and nothing is left to draw unless the
        // room's handler asks for it below.
        if (p < 0) {
            cursor_hidden hidden;
            clear_window(WIN_VIEW);
            view_drawn = 1;
        } else {
            load_image(&view_image, p, VIEW_ITEM);
            view_drawn = 0;
        }
    } else if (palette_blacked && p >= 0) {
        load_picture_palette(p);
    }
    // A nonzero answer means the handler changed the view, so it has to be drawn even if the
    // picture is the same.
    if (call_handler(current_room, MSG_COMPOSE_VIEW)) view_drawn = 0;
    build_default_palette();
    // Must follow the loading of the picture's palette and build_default_palette, and come before
    // apply_palette, or colours would show in animal mode.
    grey_palette();
    if (view_drawn) {
        apply_palette();
    } else {
        view_drawn = 1;
        // Like every stop of the animations, this uses up a waiting Space or
        // Enter (the key that ended a wait); any other key stays for the loop.
        stop_anims();
        // On a lit screen the new palette goes in before the image. On a black one it waits until
        // the image is drawn, so that the view appears complete. The state is read once, before
        // either call can change it.
        int black = palette_blacked;
        if (!black) apply_palette();
        {
            origin_keeper keep;
            cursor_hidden hidden;
            origin_to_window(WIN_VIEW);
            if (view_image.loaded) draw_image(&view_image);
        }
        if (black) apply_palette();
        start_anims();
    }
    set_arrow_cursor();
}

void set_view_mode(int mode) {
    if (mode == view_mode) return;
    view_drawn = 0;
    free_image(&sentence_image);
    // The map is told to rebuild before redraw_screen asks for it, and view_mode must be set by
    // then because room_in_view reads it.
    if (mode == 1 && screen_hooks.invalidate_map) screen_hooks.invalidate_map();
    view_mode = mode;
    redraw_screen(EV_REDRAW);
}

// ---- the verb column -------------------------------------------------------------------------

int draw_verb_list(const int32_t* list, int x, int y) {
    (void)x;
    int height = verb_line_height();
    cursor_hidden hidden;
    for (int i = 0; list && list[i]; ++i, y += height)
        draw_verb_name(list[i], y, list[i] == highlighted_verb && y == highlighted_verb_y ? HIGHLIGHT_COLOUR : 15, true);
    // The y just below the last row; three rows of 10 pixels from 20 give 50. An empty or null
    // list gives y back unchanged, which draw_general_verbs takes as "no verbs".
    return y;
}

void clear_object_verbs() {
    if (object_verbs_bottom > object_verbs_top)
        restore_background(VERB_X, object_verbs_top, VERB_RIGHT, object_verbs_bottom);
    delete_regions(WIN_SCREEN, SCREEN_REGION_OBJECT_VERBS);
    // A highlight on an erased row is forgotten, so highlight_verb will not repaint it later. The
    // test for a top above 0 protects a general verb's highlight before the column has been laid
    // out.
    if (highlighted_verb_y >= object_verbs_top && object_verbs_top > 0) highlighted_verb = highlighted_verb_y = 0;
    object_verbs_bottom = object_verbs_top;
}

void draw_object_verbs(const int32_t* list) {
    clear_object_verbs();
    // The general verbs' region must already be there, or this one would get the wrong index and
    // verb_at would read the wrong list.
    if (region_count(WIN_SCREEN) < SCREEN_REGION_OBJECT_VERBS || list_length(list) == 0) return;
    int end = draw_verb_list(list, VERB_X, object_verbs_top);
    add_region(WIN_SCREEN, VERB_X, object_verbs_top, VERB_RIGHT, end - 1, REGION_VERBS, 0, 0);
    object_verbs_bottom = end;
}

// The general verbs are searched first, then the object's own, giving the y at which
// draw_verb_list puts the row; 0 means the verb is in neither list.
int verb_row_y(int verb, int obj) {
    if (verb <= 0) return 0;
    int height = verb_line_height();
    const int32_t* general = verb_list();
    for (int i = 0; general[i]; ++i)
        if (general[i] == verb) return VERB_TOP + i * height;
    const int32_t* own = obj_verbs(obj);
    for (int i = 0; own[i] && i < 64; ++i)
        if (own[i] == verb) return object_verbs_top + i * height;
    return 0;
}

int verb_at(int window, int index, int* y) {
    // The magic button has no row, so y stays as it was.
    if (window == WIN_PARTY && index == magic_region && magic_region > 0) return VERB_USE_MAGIC;
    const region* r = get_region(window, index);
    if (!r || !y) return 0;
    const int32_t* list = index == SCREEN_REGION_VERBS ? verb_list() : object_verb_list;
    int height = verb_line_height();
    // On a hit, y is moved to the top of the row, the form highlight_verb needs. With the region
    // at 20 and rows of 10, y = 37 gives row 1 and becomes 30.
    int row = (*y - r->y1) / height;
    if (row < 0 || row >= list_length(list)) return 0;
    *y = r->y1 + row * height;
    return list[row];
}

void highlight_verb(int verb, int y) {
    if (verb == highlighted_verb) return;
    cursor_hidden hidden;
    if (highlighted_verb == VERB_USE_MAGIC) {
        if (magic_region > 0) unhighlight_icon(WIN_PARTY, magic_region);
    } else if (highlighted_verb && highlighted_verb_y) {
        draw_verb_name(highlighted_verb, highlighted_verb_y, 15, false);
    }
    highlighted_verb = highlighted_verb_y = 0;
    // Verb 0 or y 0 just removes the old highlight, which is done by now.
    if (verb == 0 || y == 0) return;
    if (verb == VERB_USE_MAGIC) {
        if (magic_region > 0) highlight_icon(WIN_PARTY, magic_region);
    } else {
        draw_verb_name(verb, y, HIGHLIGHT_COLOUR, false);
    }
    highlighted_verb = verb;
    highlighted_verb_y = y;
}

void highlight_icon(int window, int index) { recolour_icon(window, index, ICON_KEY_COLOUR, HIGHLIGHT_COLOUR); }
// Exactly undoes highlight_icon only for icons that do not use HIGHLIGHT_COLOUR themselves.
void unhighlight_icon(int window, int index) { recolour_icon(window, index, HIGHLIGHT_COLOUR, ICON_KEY_COLOUR); }

// Returns 0 when the object has no icon in that window.
int highlight_object_icon(int window, int obj) {
    int index = find_icon_region(window, obj);
    if (index < 0) return 0;
    highlight_icon(window, index);
    return 1;
}

// ---- the party and the panels ------------------------------------------------------------------

void party_add(int obj) {
    if (party_count < 0 || party_count >= PARTY_MAX) return;
    int32_t icon = obj_icon(obj);
    party_list[party_count] = {icon ? icon : NO_ICON, obj};
    // party_layout stores the new count. The third entry brings in the wide layout, so only then
    // are the frames redrawn; otherwise panels_dirty is enough.
    int count = party_count + 1;
    party_layout(count, count == 3);
    panels_dirty = 1;
}

void party_remove(int obj) {
    int n = std::clamp<int>(party_count, 0, PARTY_MAX);
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (party_list[i].object == obj) at = i;
    if (at < 0) return;
    // The later entries move down one place and the freed one is cleared: of four entries,
    // removing index 1 moves 2 and 3 to 1 and 2 and empties 3.
    for (int i = at; i + 1 < PARTY_SLOTS; ++i) party_list[i] = party_list[i + 1];
    party_list[PARTY_SLOTS - 1] = {0, 0};
    if (n - 1 < PARTY_SLOTS) party_list[n - 1] = {0, 0};
    int count = n - 1;
    // Falling to two entries brings back the narrow layout, so the frames are redrawn.
    party_layout(count, count == 2);
    panels_dirty = 1;
}

int in_party(int obj) {
    int n = std::clamp<int>(party_count, 0, PARTY_MAX);
    for (int i = 0; i < n; ++i)
        if (party_list[i].object == obj) return 1;
    return 0;
}

void party_layout(int count, int redraw) {
    count = std::clamp(count, 0, PARTY_MAX);
    // Without redraw the layout is set again even for the same count.
    if (count == laid_out_party_count && redraw) return;
    const panel_layout& l = count >= 3 ? wide_party : narrow_party;
    party_panel_right = l.party_right;
    object_panel_left = l.object_left;
    panel_capacity = l.capacity;
    panel_split_pictures[0] = l.pictures[0];
    panel_split_pictures[1] = l.pictures[1];
    party_count = count;
    laid_out_party_count = count;
    fit_panel_windows();
    // Painting is skipped when another window covers the panels' corner.
    if (redraw && window_at(PANEL_AREA_LEFT, PANEL_AREA_TOP) == WIN_PARTY) {
        cursor_hidden hidden;
        // Runs from x 161 to 292, which covers the border with its frames in both layouts (163 to
        // 178 and 219 to 234), so the old one is erased whichever way the layout changes.
        restore_background(wide_party.party_right - 60, PANEL_AREA_TOP - 2, wide_party.object_left + 60, PANEL_AREA_BOTTOM + 2);
        draw_panel_frames();
        panel_scroll = 0;
    }
    // The drawing origin is left at the view window, not where the caller had it.
    origin_to_window(WIN_VIEW);
}

void reset_panel_scroll() { panel_scroll = 0; }

// The walk goes depth first, so what is visible inside a carried object follows directly after it.
// Unused entries are zeroed.
const panel_entry* collect_panel_objects() {
    panel_count = 0;
    walk_scope(player, [](int obj, int, int) {
        if (obj == player) return 0;
        if (panel_count >= PANEL_SLOTS) return 1;   // the panel is full: the rest is left out
        int32_t icon = obj_icon(obj);
        panel_objects[panel_count++] = {icon ? icon : NO_ICON, obj};
        return 0;
    });
    for (int i = panel_count; i < PANEL_SLOTS; ++i) panel_objects[i] = {0, 0};
    return panel_objects;
}

void draw_panels(int highlight) {
    (void)highlight;
    origin_keeper keep;
    cursor_hidden hidden;
    party_count = std::clamp<int>(party_count, 0, PARTY_MAX);
    // Entry 0 belongs to the magic button and counts towards party_count. While magic is barred
    // the entry is left as it is.
    if (magic_button_allowed()) party_list[0] = magic_pending ? party_entry{MAGIC_TARGET_ICON, 1} : party_entry{MAGIC_ICON, 0};
    if (window_open(WIN_PARTY)) {
        // Removes the regions from 1 on and keeps the window's own.
        delete_regions(WIN_PARTY, 1);
        icon_entry party[PARTY_SLOTS];
        for (int i = 0; i < PARTY_SLOTS; ++i) party[i] = {party_list[i].icon, party_list[i].object};
        draw_icon_grid(party, party_count, 101, PANEL_AREA_TOP + 1, party_panel_right, PANEL_AREA_BOTTOM);
        highlight_object_icon(WIN_PARTY, sentence_first);
        magic_region = 0;
        // Added after the icons' regions; while a magic target is being chosen there is no button
        // to press.
        if (magic_button_allowed() && !magic_pending && party_count > 0) {
            int index = add_region(WIN_PARTY, magic_rect.x1, magic_rect.y1, magic_rect.x2, magic_rect.y2, REGION_VERBS, 0, 0);
            magic_region = index > 0 ? index : 0;
        }
    }
    collect_panel_objects();
    if (window_open(WIN_OBJECTS)) {
        delete_regions(WIN_OBJECTS, 1);
        // Goes back to the top when too few icons would remain. With capacity 14 and scroll 7, 15
        // objects leave 8 and the scroll stays, while 14 leave 7 and it returns to 0.
        if (panel_count - panel_scroll < panel_capacity / 2 + 1) panel_scroll = 0;
        draw_icon_grid(reinterpret_cast<const icon_entry*>(panel_objects) + panel_scroll, panel_count - panel_scroll,
                       object_panel_left - 1, PANEL_AREA_TOP + 1, OBJECT_PANEL_RIGHT, PANEL_AREA_BOTTOM);
        highlight_object_icon(WIN_OBJECTS, sentence_first);
    }
    draw_picture_at(panel_count > panel_capacity ? SCROLL_FACE : SCROLL_FACE_IDLE, scroll_rect.x1, scroll_rect.y1);
}
// draw_panels passes panel_objects to draw_icon_grid through a cast, so the two types must keep
// the same layout.
static_assert(sizeof(panel_entry) == sizeof(icon_entry) && offsetof(icon_entry, region) == offsetof(panel_entry, object));

void scroll_panel(int index) {
    if (panel_count <= panel_capacity || (index != 1 && index != 2)) return;
    // The pressed face stays until the button is released; draw_panels then draws the normal one.
    draw_picture_at(index == 1 ? SCROLL_BACK_PRESSED : SCROLL_ON_PRESSED, scroll_rect.x1, scroll_rect.y1);
    wait_mouse_release();
    // Moves by half a panel, and forward only while something lies beyond the last icon. With 20
    // objects and capacity 14, one step shows 7 to 19 and a second does nothing.
    int half = panel_capacity / 2;
    if (index == 1) panel_scroll = std::max(0, panel_scroll - half);
    else if (panel_scroll + panel_capacity < panel_count) panel_scroll += half;
    draw_panels(0);
}

void set_animal_mode(int on) {
    animal_mode = on ? 1 : 0;
    if (on) {
        // Empties the party. Leaving animal mode brings back one entry, the magic button's, and no
        // former members.
        party_layout(0, 0);
        party_list[0] = {0, 0};
    } else {
        party_layout(1, 0);
    }
}

// Direction d sets bit d - 1, so direction 3 gives 4. Exits that only show a message count as
// well.
int exit_mask() {
    int count = 0;
    const exit_entry* exits = room_exits(current_room, &count);
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        int d = exits[i].direction;
        if (d < 1 || d > 10) continue;
        int bit = 1 << (d - 1);
        if (exits[i].type == EXIT_ROOM || exits[i].type == EXIT_MESSAGE) {
            mask |= bit;
        } else if (exits[i].type == EXIT_HANDLER) {
            uint8_t saved = current_direction;
            // The exit function is asked for the direction under test, and the player's real one
            // is put back afterwards. A room number in range means the way is open.
            current_direction = uint8_t(d);
            int room = call_exit_function(exits[i].value, EXIT_QUERY);
            current_direction = saved;
            if (room >= 1 && room <= OBJECT_COUNT) mask |= bit;
        }
    }
    return mask;
}

// ---- waiting -----------------------------------------------------------------------------------

namespace {
// Returns the key's code, or 0 for a mouse press or when the time is up. With ms 0 there is no
// time limit.
int wait_for_key(int ms, bool animated) {
    if (ms) set_wait_cursor();
    else set_check_cursor();
    uint32_t start = get_time();
    input_event ev{};
    int key = 0;
    for (;;) {
        if (animated && !animation_off && view_mode != 1) {
            origin_keeper keep;
            origin_to_window(WIN_VIEW);
            step_anims(1);
        }
        if (get_event(EV_KEY | EV_PRESS, &ev)) {
            if (ev.type == EV_KEY) key = ev.code;
            break;
        }
        // The unsigned difference stays right when the clock wraps round.
        if (ms && get_time() - start >= uint32_t(ms)) break;
        // The argument is nonzero when something other than input can matter: a time limit or
        // running animations.
        poll_for_input(ms || (animated && !animation_off && view_mode != 1 && anims_active()));
    }
    wait_buttons_up();
    set_arrow_cursor();
    return key;
}
}  // namespace

int wait_key(int ms) { return wait_for_key(ms, false); }
int wait_key_animated(int ms) { return wait_for_key(ms, true); }

void show_collected_text() {
    if (!window_open(WIN_TEXT)) return;
    int previous = select_window(WIN_TEXT);
    // Waits, without a time limit, only if text is still pending; the caller's window is selected
    // again afterwards.
    if (overflow_text_pending()) {
        print_char(END_OF_TURN);
        wait_key(0);
    }
    select_window(previous);
}

int add_button_region(int x1, int y1, int x2, int y2) {
    // The region goes to the window under its top-left corner, so the windows must be open first;
    // -1 means there was none.
    int window = window_at(x1, y1);
    if (window < 0) return -1;
    return add_region(window, x1, y1, x2, y2, REGION_SCREEN_BUTTON, 0, 0);
}

// ---- the room's picture ---------------------------------------------------------------------

int room_picture(int room) {
    // These special states are tested before the table; when none holds, the room's ordinary row
    // is used, and -1 means no picture.
    if (room == 66 && ship_in_pellomir) return 0x304;
    if (room == 466 && !hub_object_placed && !obj_in(477, 1)) return 0x1302;
    if (room == 178 && event_scheduled(EVENT_ROOM_178)) return 0x515;
    if (room == 368 && animal_mode) return 0xE16;
    for (const room_picture_row& r : game_content().room_pictures)
        if (r.room == room) return r.picture;
    return -1;
}

void grey_palette() {
    if (!animal_mode) return;
    // Three bytes per colour. The colours below 26, which include those of the bevels and the
    // text, are left alone.
    for (int i = 26; i <= 253; ++i) {
        uint8_t* c = screen_palette + i * 3;
        // The weights add up to 100 and the 50 rounds: (63, 0, 0) gives 2003 / 100 = 20. A colour
        // that is already grey keeps its value, so repeated calls do not darken it.
        int level = (31 * c[0] + 52 * c[1] + 17 * c[2] + 50) / 100;
        c[0] = c[1] = c[2] = uint8_t(level);
    }
    palette_pending = 1;
}

void draw_view_toggle() {
    push_origin(toggle_button.x1, toggle_button.y1);
    hide_cursor_push();
    draw_picture(view_mode == 1 ? 24 : 23, 0);
    restore_cursor();
    pop_origin();
}

void install_screen_handlers() {
    // Redraws and view changes asked for through dispatch, and the redraw of a restart, reach this
    // code by these pointers.
    dispatch.redraw = redraw_screen;
    dispatch.view_mode = set_view_mode;
    restart_steps.redraw_screen = redraw_screen;
}
