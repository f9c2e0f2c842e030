// What every full screen of the game shares: the spell screen, the puzzles,
// the book reader, the travel map and the framed scenes each take the whole
// screen in a mode of their own for one call and give the main screen back
// when the player leaves.  Entering and leaving are written once here, with
// the input wait the screens poll, the help box several of them show and the
// sound of a refused move.
//
// A screen's waits take input events only (keys, pointer moves and presses).
// Voice and music events that a handler queued earlier in the same command
// stay queued, so the command's end still plays them in order, instead of
// being taken by the screen's wait and dropped as "anything else".
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/game_menu.h"
#include "system/input/events.h"
#include "system/graphics/picture.h"
#include "system/text/textfile.h"

// The events a screen waits for.  EV_UP is left out: it is true on every poll
// while no button is down, so a wait that took it would never idle.
constexpr int SCREEN_INPUT_MASK = EV_KEY | EV_MOVE | EV_PRESS;

constexpr int SOUND_REFUSAL = 2565;
constexpr int MAIN_SCREEN_FONT = 1;

// The main screen is set up again on the way back with its fonts and
// scroll-bar images (set_screen_mode's flags); a screen that made its own
// picture the background picture adds SCREEN_RELOAD_BACKGROUND after putting
// the main one back.

// Entering: message 24 (stop the ambience) to the current room, the cursor
// hidden, the palette faded out, every window closed with the screen cleared,
// the drawing origin at 0,0, and the screen's mode (MODE_320X200 or
// MODE_640X480) with a black palette.  The screen then draws itself, sets its
// cursor and fades its palette in.
void enter_full_screen(int mode);

// Leaving: the palette faded out, every window closed with the screen
// cleared, the wait cursor, the main screen's 640 x 480 mode with its fonts
// and scroll-bar images (plus `extra_flags`), font 1, and with `redraw` the
// whole main screen drawn again (redraw type 16).  A screen whose caller may
// ask for no redraw (the framed scenes, the book reader) passes its request.
void leave_full_screen(int redraw, int extra_flags = 0);

// A text button of a full screen: its top-left corner and its label.
struct screen_button {
    int x, y;
    const char* label;
};
// A window over the whole screen, made current, holding the text buttons
// (regions 1..count in their order, each `width` pixels wide); -1 when no
// window is free.
int open_button_window(const screen_button* buttons, int count, int width);

// Shows a text button usable or greyed; nothing when it shows that already.
// True when its look changed.
bool set_button_enabled(int window, int index, bool enabled);

// Shows a screen drawn while the palette was black: the palette its pictures
// made pending fades in.  With `grey_ramp` entries 0..15 become the grey ramp
// and 255 white first, the colours the text buttons and help boxes use.
void fade_in_full_screen(bool grey_ramp);

// Loads, draws and frees picture `id` at its placement item `item` (0: at
// 0,0), the cursor kept off it; a palette the picture brings is left pending
// for the fade-in.  0 when it would not load.
int draw_screen_picture(int id, int item);

// One waiting input event of `mask` (keys, moves, presses); a letter key comes
// upper-cased.  0 when none is pending.  Never takes a queued event.
int screen_event(input_event* ev, int mask = SCREEN_INPUT_MASK);
// Waits for the next such event.
void wait_screen_event(input_event* ev, int mask = SCREEN_INPUT_MASK);

// Waits for a key or a click (no time limit) with the tick cursor, then for
// the buttons to be up; the arrow cursor afterwards.  The key, 0 for a click.
int wait_key_or_click();

// The sound of a move the screen refuses (sound effect 2565 once).
void play_refusal_sound();

// ---- the help box ---------------------------------------------------------------------------
//
// A framed box over the screen that shows a text and waits: the screen under
// the outer rectangle is saved, the box's face is refilled from the
// background picture (or filled with `face_colour` when that is 0 or more),
// two bevels of style 20 frame it (the second one pixel inside the first),
// the inner rectangle is framed in colour 0 and filled with colour 13, and a
// text window on the inner rectangle prints in `font`, colour 0.
struct help_box_layout {
    int x1, y1, x2, y2;       // the box
    int ix1, iy1, ix2, iy2;   // the text area
    int font;
    int face_colour = -1;     // -1: the background picture
};

class help_box {
public:
    // Draws the box; false (nothing drawn) when the screen under it cannot be
    // saved or no window is free.
    bool open(const help_box_layout& layout);
    // Clears the text area for the next page.
    void clear();
    // Prints a text as it stands ("%" included) with "- MORE -" paging.
    void print(text_ref text);
    // Puts the screen back and closes the window.
    void close();
    ~help_box() { close(); }

private:
    image_record saved_{};
    int window_ = -1;
    int previous_window_ = -1;
};

// Opens the box, shows each page in turn (the box cleared between pages),
// waiting for a key or click after each, and puts the screen back.
void show_help_box(const help_box_layout& layout, const text_ref* pages, int count);
// The same for one page.
void show_help_box(const help_box_layout& layout, text_ref page);

// ---- a puzzle's buttons ----------------------------------------------------------------------
//
// The Exit, Help, Undo and Reset buttons of a puzzle screen (their region
// numbers in its button window).  Running one, after the puzzle has shown it
// pressed: Help shows the puzzle's help box, Undo and Reset call the
// puzzle's own; true for Exit (the player leaves).
struct puzzle_buttons {
    int exit, help, undo, reset;
};
template <class Undo, class Reset>
bool run_puzzle_button(int button, const puzzle_buttons& ids, const help_box_layout& help_layout, text_ref help,
                       Undo&& undo, Reset&& reset) {
    if (button == ids.exit) return true;
    if (button == ids.help) show_help_box(help_layout, help);
    else if (button == ids.undo) undo();
    else if (button == ids.reset) reset();
    return false;
}

// ---- the undo list -----------------------------------------------------------------------------
//
// The moves a puzzle can take back.  Taking the list asks for 256 entries,
// then 16 fewer each time memory is short, and for no list below 16 entries;
// it keeps at most capacity - 1 entries and drops the oldest to make room.
template <class T>
class undo_list;

// The raw storage behind undo_list (entries of `entry_size` bytes).
class undo_storage {
public:
    static constexpr int FIRST_CAPACITY = 256;
    static constexpr int CAPACITY_STEP = 16;
    static constexpr int SMALLEST_CAPACITY = 16;

    // 1 when a list was taken (an old one is freed first), 0 when memory is
    // short even for 16 entries.
    int take(int entry_size);
    void release();
    int capacity() const { return capacity_; }
    int count() const { return count_; }
    bool active() const { return block_ != nullptr; }
    void clear() { count_ = 0; }
    ~undo_storage() { release(); }

protected:
    uint8_t* slot(int index) const { return block_ + size_t(index) * size_t(entry_size_); }
    // Makes room for one more entry (the oldest goes when full) and returns
    // its slot; null without a list.
    uint8_t* push_slot();
    // The newest entry's slot, removed; null when empty.
    uint8_t* pop_slot();
    uint8_t* last_slot() const { return count_ > 0 ? slot(count_ - 1) : nullptr; }

private:
    uint8_t* block_ = nullptr;
    int entry_size_ = 0;
    int capacity_ = 0;
    int count_ = 0;
};

template <class T>
class undo_list : public undo_storage {
public:
    int take() { return undo_storage::take(int(sizeof(T))); }
    // Appends an entry (nothing without a list).
    void push(const T& entry) {
        if (uint8_t* p = push_slot()) copy_in(p, entry);
    }
    // Takes the newest entry back; false when the list is empty.
    bool pop(T* entry) {
        uint8_t* p = pop_slot();
        if (!p) return false;
        copy_out(entry, p);
        return true;
    }
    // The newest entry without removing it; false when empty.
    bool last(T* entry) const {
        uint8_t* p = last_slot();
        if (!p) return false;
        copy_out(entry, p);
        return true;
    }
    // Entry i, 0 the oldest; false outside the list.
    bool at(int i, T* entry) const {
        if (i < 0 || i >= count()) return false;
        copy_out(entry, slot(i));
        return true;
    }

private:
    static_assert(std::is_trivially_copyable_v<T>);
    static void copy_in(uint8_t* p, const T& entry) { std::memcpy(p, &entry, sizeof(T)); }
    static void copy_out(T* entry, const uint8_t* p) { std::memcpy(entry, p, sizeof(T)); }
};
