// The main screen in 640 x 480: the room view, the text window below it, the
// verb column on the left with the compass and four screen buttons, and the
// two icon panels at the foot (the party panel with the magic button and the
// companions, and the object panel with everything the player carries).
//
// This unit draws and redraws all of it, keeps the verb column's highlight,
// lays the two panels out by party size, keeps the party list and draws the
// room picture with its overlays into the view.
#pragma once

#include <cstdint>

#include "engine/layout.h"
#include "engine/saved_state.h"
#include "system/input/events.h"

// ---- pictures and sizes -------------------------------------------------------------------------------

constexpr int MAGIC_ICON = 372;
constexpr int MAGIC_TARGET_ICON = 373;
constexpr int NO_ICON = 256;
constexpr int TIMED_NO_MAGIC = 29;   // while queued there is no magic button
constexpr int PARTY_MAX = 4;
constexpr int PANEL_SLOTS = 48;

// ---- state ----------------------------------------------------------------------------------

struct panel_entry {
    int32_t icon;
    int32_t object;
};

// party_list and party_count are saved blocks (engine/saved_state.h).
extern int32_t party_panel_right;
extern int32_t object_panel_left;
extern int32_t panel_capacity;
extern int32_t panel_split_pictures[2];
extern panel_entry panel_objects[PANEL_SLOTS];
extern int32_t panel_count;
extern int32_t panel_scroll;
extern int32_t panels_dirty;
extern int32_t laid_out_party_count;    // the count party_layout last laid the panels out for, -1 none
extern int32_t magic_region;            // window 3's region index of the magic button, 0 none
extern int32_t highlighted_verb;
extern int32_t highlighted_verb_y;
extern int32_t object_verbs_top;
extern int32_t object_verbs_bottom;
extern int32_t view_picture;            // the picture in the view, -1 none
extern int32_t view_reloaded;           // the last draw_room loaded the picture anew (update_overlays uses the mark)
extern int32_t view_drawn;              // 0 forces the view to be drawn again

// ---- interfaces -------------------------------------------------------------------------------

void init_screen();
// EV_REDRAW_ALL, EV_REDRAW or EV_REDRAW_VIEW.
void redraw_screen(int type);
void draw_room();
// The room's picture id, -1 for none.
int room_picture(int room);
// In animal mode, turns the palette's picture entries grey.
void grey_palette();
// The map/room toggle button as view_mode shows it.
void draw_view_toggle();
void set_view_mode(int mode);

// Draws a zero-terminated verb list in the verb column from y down; answers
// the y below the last row.
int draw_verb_list(const int32_t* list, int x, int y);
void clear_object_verbs();
// The y of verb's row in the general list, else in obj's verb list; 0 in neither.
int verb_row_y(int verb, int obj);
// The verb of the row under *y in a verb-column region of `window` (30 for
// the magic button's region of window 3); *y is snapped to the row's top.
int verb_at(int window, int region, int* y);
// Draws a verb list under the general verbs (the object-verb list, region 7).
void draw_object_verbs(const int32_t* list);
void highlight_verb(int verb, int y);

void highlight_icon(int window, int region);
void unhighlight_icon(int window, int region);
// Highlights the icon of obj among window's icon regions; 1 when it is there.
int highlight_object_icon(int window, int obj);

void party_add(int obj);
void party_remove(int obj);
int in_party(int obj);
void party_layout(int count, int redraw);
void draw_panels(int highlight);
void reset_panel_scroll();
const panel_entry* collect_panel_objects();
// Scrolls the object panel: region 1 of window 5 back, region 2 on.
void scroll_panel(int region);

void set_animal_mode(int on);
int exit_mask();

// Key code of a key press, 0 for a click or the time running out (ms 0: no limit).
int wait_key(int ms);
int wait_key_animated(int ms);
// Text the turn collected in the text window and has not shown yet is shown
// and read (a key or a click) before a scene or a conversation clears the
// screen, so the turn's words are never lost.
void show_collected_text();

// A screen-button region (type 9) over the rectangle, in the window at (x1, y1).
int add_button_region(int x1, int y1, int x2, int y2);

// ---- services of later parts ------------------------------------------------------------------
//
// The automap is drawn through these while its unit is not there; null
// entries are skipped (the view then stays empty in map view).
struct screen_services {
    void (*draw_map)() = nullptr;
    void (*invalidate_map)() = nullptr;
};
extern screen_services screen_hooks;

// Fills the main loop's redraw and view-mode entries and the restart step
// that redraws (start-up).
void install_screen_handlers();
