// The full screens' shared entry and exit, input wait, help box and undo list.
#include "screens/kit.h"

#include <cctype>
#include <cstring>

#include "engine/objects.h"
#include "engine/screen.h"
#include "system/sound/audio.h"
#include "system/input/cursor.h"
#include "system/graphics/draw.h"
#include "system/text/font.h"
#include "system/graphics/icons.h"
#include "system/input/region.h"
#include "system/base/memmgr.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

namespace {
constexpr int HELP_BEVEL = 20;
constexpr int HELP_FRAME_COLOUR = 0;
constexpr int HELP_FILL_COLOUR = 13;
constexpr int HELP_TEXT_COLOUR = 0;
}  // namespace

// The fade-out comes before the windows close and the mode changes, so neither is seen. Nothing
// here fades back in: the caller selects its font, draws its screen and then brings up the
// palette.
void enter_full_screen(int mode) {
    call_handler(current_room, MSG_STOP_AMBIENCE);
    hide_cursor();
    fade_out();
    close_all_windows(1);
    set_origin(0, 0);
    set_screen_mode(mode, 0);
}

// The counterpart of enter_full_screen. With `redraw` zero the main screen is not drawn, and that
// is left to the caller.
void leave_full_screen(int redraw, int extra_flags) {
    fade_out();
    close_all_windows(1);
    set_wait_cursor();
    set_screen_mode(MODE_640X480, SCREEN_RELOAD_FONTS | SCREEN_RELOAD_SCROLLBARS | extra_flags);
    select_font(MAIN_SCREEN_FONT);
    if (redraw) redraw_screen(EV_REDRAW_ALL);
}

// Buttons are added in array order, and callers rely on this for their region numbers: the first
// entry is region 1. The new window stays selected; -1 means it could not be opened.
int open_button_window(const screen_button* buttons, int count, int width) {
    int window = open_window(0, 0, max_x, max_y);
    if (window < 0) return -1;
    select_window(window);
    for (int i = 0; i < count; ++i) add_text_button(buttons[i].x, buttons[i].y, buttons[i].label, width);
    return window;
}

// True only when the button's state was changed; a missing region, one of another type, or a
// button already in the wanted state gives false and draws nothing.
bool set_button_enabled(int window, int index, bool enabled) {
    const region* r = get_region(window, index);
    if (!r || r->type != REGION_TEXT_BUTTON) return false;
    if (enabled == !(r->flags & REGION_FLAG_DISABLED)) return false;
    if (enabled) draw_button_label(window, index);
    else disable_text_button(window, index);
    return true;
}

void fade_in_full_screen(bool grey_ramp) {
    if (grey_ramp) {
        // Spreads entries 0..15 evenly over the 6-bit range, with red, green and blue equal: entry
        // 1 gets 63 / 15 = 4, entry 5 gets 21, entry 15 gets 63.
        for (int i = 0; i < 16; ++i) std::memset(screen_palette + i * 3, i * 63 / 15, 3);
        std::memset(screen_palette + 255 * 3, 63, 3);
    }
    palette_pending = 1;
    apply_palette();
}

int draw_screen_picture(int id, int item) {
    image_record r;
    init_image(&r);
    if (!load_image(&r, id, item)) return 0;
    hide_cursor_push();
    draw_image(&r);
    restore_cursor();
    free_image(&r);
    return 1;
}

// Polls once and returns 0 if nothing came, so a caller can watch a deadline between polls, as the
// framed scene player does.
int screen_event(input_event* ev, int mask) {
    // Only device events: a mask without the posted bits never takes a
    // queued record.
    if (!get_event(mask & EV_DEVICE_MASK, ev)) return 0;
    // Callers need to test capitals only: 'h' arrives as 'H'. The range check keeps special key
    // codes away from toupper, which is defined only for character values and EOF.
    if (ev->type == EV_KEY && ev->code >= 'a' && ev->code <= 'z') ev->code = std::toupper(ev->code);
    return 1;
}

void wait_screen_event(input_event* ev, int mask) {
    // get_event lets time pass on every poll that finds nothing.
    while (!screen_event(ev, mask)) {
    }
}

int wait_key_or_click() { return wait_key(0); }

void play_refusal_sound() { play_sound(SOUND_REFUSAL, 1, nullptr); }

// ---- the help box -------------------------------------------------------------------------------

bool help_box::open(const help_box_layout& b) {
    // Reopening an open box first puts back what it covered, so the new capture does not contain
    // the old box.
    close();
    init_image(&saved_);
    if (!capture_image(&saved_, b.x1, b.y1, b.x2, b.y2)) return false;
    hide_cursor_push();
    // A negative face colour selects the background pattern instead of a plain fill.
    if (b.face_colour >= 0) {
        set_colour(b.face_colour);
        draw_rect(2, b.x1, b.y1, b.x2, b.y2);
    } else {
        restore_background(b.x1, b.y1, b.x2, b.y2);
    }
    draw_bevel(b.x1, b.y1, b.x2, b.y2, HELP_BEVEL);
    draw_bevel(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, HELP_BEVEL);
    // The fill covers the same rectangle as the frame, so the frame must be drawn second.
    set_colour(HELP_FILL_COLOUR);
    draw_rect(2, b.ix1, b.iy1, b.ix2, b.iy2);
    set_colour(HELP_FRAME_COLOUR);
    draw_rect(1, b.ix1, b.iy1, b.ix2, b.iy2);
    restore_cursor();
    // One pixel inside the frame, so clearing the window between pages leaves the frame whole:
    // inner corners 26,46 and 273,154 give a window from 27,47 to 272,153.
    window_ = open_window(b.ix1 + 1, b.iy1 + 1, b.ix2 - 1, b.iy2 - 1);
    if (window_ < 0) {
        close();
        return false;
    }
    set_window_style(window_, b.font, HELP_TEXT_COLOUR, HELP_FILL_COLOUR);
    // Kept so that close() can select the caller's window again.
    previous_window_ = select_window(window_);
    return true;
}

void help_box::clear() {
    if (window_ >= 0) clear_window(window_);
}

void help_box::print(text_ref text) {
    if (window_ < 0) return;
    select_window(window_);
    arm_more();
    // Through "%s": a literal help text is printed as it stands.
    print_text("%s", text);
    disarm_more();
}

void help_box::close() {
    if (window_ >= 0) {
        close_window(window_);
        select_window(previous_window_);
        window_ = -1;
    }
    // The magic tells whether the record was set up at all, `loaded` whether it holds a picture. A
    // failed capture is thus freed but not drawn, and a second close() finds no window to close.
    if (saved_.magic == IMAGE_MAGIC) {
        if (saved_.loaded) {
            // A screen may have moved the origin; the saved picture is drawn from 0,0 and the
            // caller's origin then returns.
            push_origin(0, 0);
            hide_cursor_push();
            draw_image(&saved_);
            restore_cursor();
            pop_origin();
        }
        free_image(&saved_);
    }
}

void show_help_box(const help_box_layout& layout, const text_ref* pages, int count) {
    help_box box;
    if (!box.open(layout)) return;
    for (int i = 0; i < count; ++i) {
        if (i > 0) box.clear();
        box.print(pages[i]);
        wait_key_or_click();
    }
    box.close();
}

void show_help_box(const help_box_layout& layout, text_ref page) { show_help_box(layout, &page, 1); }

// ---- the undo list --------------------------------------------------------------------------------

int undo_storage::take(int entry_size) {
    release();
    if (entry_size <= 0) return 0;
    // Settles for a shorter history when memory is tight, trying smaller capacities down to
    // SMALLEST_CAPACITY. If none fits, the list stays without a block, and pushes and pops return
    // null.
    for (int capacity = FIRST_CAPACITY; capacity >= SMALLEST_CAPACITY; capacity -= CAPACITY_STEP) {
        void* block = alloc_fixed(uint32_t(capacity) * uint32_t(entry_size));
        if (!block) continue;
        set_block_type(block, MEM_UNDO);
        block_ = static_cast<uint8_t*>(block);
        entry_size_ = entry_size;
        capacity_ = capacity;
        count_ = 0;
        return 1;
    }
    return 0;
}

void undo_storage::release() {
    if (block_) mem_free(block_);
    block_ = nullptr;
    capacity_ = count_ = 0;
}

uint8_t* undo_storage::push_slot() {
    if (!block_) return nullptr;
    // The list counts as full one short of its capacity. With capacity 10 and 9 entries, the last
    // 8 move down, the count drops to 8, and the new entry takes slot 8. The ranges overlap, hence
    // memmove.
    if (count_ >= capacity_ - 1) {
        // Full: the oldest entry makes room.
        std::memmove(block_, block_ + entry_size_, size_t(count_ - 1) * size_t(entry_size_));
        --count_;
    }
    return slot(count_++);
}

// The returned slot still lies in the block and the next push reuses it, so its content must be
// copied out before then.
uint8_t* undo_storage::pop_slot() {
    if (count_ <= 0) return nullptr;
    return slot(--count_);
}
