// The book reader (see books.h).
//
// While a book is open the off-screen page holds the book as the next turn
// leaves it: the open book's base picture, the landing page's text and
// picture, and the left page kept from the screen unless the new page's
// picture reaches over it.  A turn then draws the turning page step by step
// over the screen (the 18 step pictures in order, backwards for a turn back),
// putting the new page back from the off-screen page behind each step, and
// ends by showing the off-screen page whole.
#include "screens/books.h"

#include <algorithm>
#include <cstring>

#include "engine/mainloop.h"
#include "engine/music.h"
#include "engine/newgame.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "screens/kit.h"
#include "screens/sequence_waits.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/sound/audio.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

// Runs one book from opening to close on a full screen of its own. read_book sets up the screen,
// lets play_opening decide whether the book lies closed first, has open_book_pages load the step
// pictures, split the text and show the first page, then stays in run_reader until the book is
// closed. Keys and presses become turns that are planned against book_current_page, composed off
// the screen, animated and only then landed. That order matters, because composing still needs the
// page being left. Whatever fails after setup, control falls through to the same cleanup.
uint16_t book_redraw = 1;
int book_current_page = -1;

namespace {

// The span does not own the table: the caller's records must outlive every reading, since the
// reader keeps a pointer into them. Until a table is installed it is empty and read_book refuses
// every number.
std::span<const book_record> installed_books;

constexpr int BOOK_SONG = 9;
constexpr int SOUND_PAGE_TURN = 2524;
constexpr int PIC_STEP_BASE = 17152;   // the open book; 17153..17170 the turning page
constexpr int STEP_COUNT = 18;
constexpr int PIC_OPENING_FIRST = 17171, PIC_OPENING_SECOND = 17172;
constexpr uint32_t INTRO_WAIT_MS = 1000;
constexpr int FLIC_SPEED = 5;
constexpr uint32_t STEP_MS = 35, FAST_STEP_MS = 17;
constexpr uint64_t LOW_MEMORY = 115013;   // free memory (x 16) at which the music stops for a turn

// The page window and the two hot-spots.
constexpr int PAGE_LEFT = 106, PAGE_RIGHT = 271;
// The two sides meet without overlap at x 105/106 and cover the full height; x 298 and beyond
// belongs to neither and closes the book.
constexpr int FORWARD_X1 = 106, FORWARD_X2 = 297, BACK_X1 = 0, BACK_X2 = 105, SIDE_TOP = 0, SIDE_BOTTOM = 199;
constexpr int CLOSE_RIGHT_OF = 297;

constexpr int KEY_ESC = 27, KEY_LEFT = 331, KEY_RIGHT = 333;

// ---- the page-turn cursors ------------------------------------------------------------------

// '#' the arrow (colour 15), '.' its outline (colour 0), ' ' the screen.
constexpr cursor_shape cursor_from(const char* const rows[CURSOR_SIZE]) {
    cursor_shape c{};
    for (int y = 0; y < CURSOR_SIZE; ++y) {
        uint16_t and_mask = 0, xor_mask = 0;
        for (int x = 0; x < CURSOR_SIZE; ++x) {
            // The leftmost column is the highest bit. A blank sets only the AND bit and keeps the
            // screen, '#' sets only the XOR bit, and '.' sets neither, which gives black. A row
            // with dots in columns 7 and 8 alone has AND mask 0xFE7F and XOR mask 0.
            uint16_t bit = uint16_t(0x8000u >> x);
            char p = rows[y][x];
            if (p == ' ') and_mask |= bit;
            if (p == '#') xor_mask |= bit;
        }
        c.and_mask[y] = and_mask;
        c.xor_mask[y] = xor_mask;
    }
    return c;
}

constexpr const char* forward_rows[CURSOR_SIZE] = {
    "                ", "       ..       ", "       .#.      ", "       .##.     ",
    "........###.    ", ".###########.   ", ".############.  ", ".#############. ",
    ".############.  ", ".###########.   ", "........###.    ", "       .##.     ",
    "       .#.      ", "       ..       ", "                ", "                ",
};
constexpr const char* back_rows[CURSOR_SIZE] = {
    "                ", "       ..       ", "      .#.       ", "     .##.       ",
    "    .###........", "   .###########.", "  .############.", " .#############.",
    "  .############.", "   .###########.", "    .###........", "     .##.       ",
    "      .#.       ", "       ..       ", "                ", "                ",
};
// Checks at compile time that the terminator of each row stands exactly at index CURSOR_SIZE. A
// short row fails at its early terminator, before anything past it is read.
constexpr bool rows_whole(const char* const rows[CURSOR_SIZE]) {
    for (int y = 0; y < CURSOR_SIZE; ++y)
        for (int x = 0; x <= CURSOR_SIZE; ++x)
            if ((rows[y][x] == 0) != (x == CURSOR_SIZE)) return false;
    return true;
}
static_assert(rows_whole(forward_rows) && rows_whole(back_rows));
constexpr cursor_shape forward_cursor = cursor_from(forward_rows);
constexpr cursor_shape back_cursor = cursor_from(back_rows);
// The hot-spots are the arrow tips: in row 7 the outline ends at column 14 for the forward arrow
// and at column 1 for the back arrow.
constexpr int FORWARD_HOT_X = 14, BACK_HOT_X = 1, ARROWS_HOT_Y = 7;

enum cursor_state { CURSOR_NONE, CURSOR_ARROW, CURSOR_BACK, CURSOR_FORWARD };

// ---- the open book -----------------------------------------------------------------------------

struct book_reader {
    const book_record* book = nullptr;
    int number = 0;
    book_layout layout;
    image_record steps[STEP_COUNT + 1];   // [0] the base picture, [k] step k
    int page_window = -1, whole_window = -1;
    int forward_region = -1, back_region = -1;
    // Stays CURSOR_NONE until the first set_reader_cursor call, so that call does set a shape,
    // although other cursors were set directly before it.
    int cursor = CURSOR_NONE;
};

void mark_shown(int book, int page) {
    // A negative result means registered but not yet shown: -2 stands for slot index 1. Zero and
    // positive results need no change.
    int slot = find_watched_page(book, page);
    if (slot < 0) watched_pages[-slot - 1].shown = 1;
}

void set_reader_cursor(book_reader& r, int state) {
    if (state == r.cursor) return;
    r.cursor = state;
    switch (state) {
    case CURSOR_BACK: set_cursor_shape(&back_cursor, BACK_HOT_X, ARROWS_HOT_Y); break;
    case CURSOR_FORWARD: set_cursor_shape(&forward_cursor, FORWARD_HOT_X, ARROWS_HOT_Y); break;
    default: set_arrow_cursor(); break;
    }
}

// Plans a turn into a local and drops it, so asking leaves the current page as it is.
bool can_turn(const book_reader& r, int direction) {
    page_turn t;
    return plan_page_turn(r.layout, book_current_page, direction, &t);
}

// 1 forward, 2 back, 0 neither.
int side_at(const book_reader& r, int x, int y) {
    int window = -1, index = -1, type = 0;
    // Only regions of the whole-screen window count; a hit in another window or of another type is
    // no side.
    if (!find_region(x, y, &window, &index, &type) || window != r.whole_window || type != REGION_VERBS) return 0;
    if (index == r.forward_region) return TURN_FORWARD;
    if (index == r.back_region) return TURN_BACK;
    return 0;
}

void follow_pointer(book_reader& r, int x, int y) {
    switch (side_at(r, x, y)) {
    case TURN_FORWARD:
        // The closed book gets the forward cursor whatever the plan says.
        set_reader_cursor(r, can_turn(r, TURN_FORWARD) || book_current_page < 0 ? CURSOR_FORWARD : CURSOR_ARROW);
        break;
    case TURN_BACK:
        // No back cursor where a turn back is refused (page 0, the closed book).
        set_reader_cursor(r, can_turn(r, TURN_BACK) ? CURSOR_BACK : CURSOR_ARROW);
        break;
    default:
        // Between the regions and this edge the cursor stays as it was.
        if (x > CLOSE_RIGHT_OF) set_reader_cursor(r, CURSOR_ARROW);
        break;
    }
}

void draw_page_picture(const page_picture& picture) {
    if (picture.id < 0) return;
    image_record image;
    init_image(&image);
    if (load_image(&image, picture.id, 0)) {
        hide_cursor_push();
        draw_image_at(&image, picture.x, picture.y);
        restore_cursor();
    }
    free_image(&image);
}

// The pages of a turn, with their picture, on the current drawing target.
void draw_pages(const book_reader& r, const page_turn& turn) {
    // Joined pages are printed one after another into the same window, each from its own starting
    // line. A turn whose first page is -1 prints nothing.
    for (int p = turn.first; p >= 0 && p <= turn.last; ++p) print_book_page(r.layout, r.page_window, p);
    draw_page_picture(turn.picture);
}

void land(book_reader& r, const page_turn& turn) {
    if (turn.first < 0) return;
    // The last page of the group becomes current, so the next forward turn starts after the whole
    // group; each page of the group counts as shown, not just the last.
    book_current_page = turn.last;
    for (int p = turn.first; p <= turn.last; ++p) mark_shown(r.number, p);
}

void put_back_from_offscreen(const image_record& step) {
    // A step picture that failed to load covered nothing, so there is nothing to restore.
    if (!step.loaded) return;
    copy_screen_rect(PAGE_OFFSCREEN, step.x, step.y, step.width, step.height, PAGE_SCREEN, step.x, step.y);
}

// The book after the turn, on the off-screen page.
void compose_turn(book_reader& r, const page_turn& turn) {
    int saved = set_draw_offscreen(1);
    fill_page(0, PAGE_OFFSCREEN);
    if (r.steps[0].loaded) draw_image(&r.steps[0]);
    set_draw_offscreen(saved);
    // The left page stays as the screen shows it, unless the book was closed
    // or the new page's picture reaches over it.
    bool picture_on_left = turn.picture.id >= 0 && turn.picture.x < PAGE_LEFT;
    // book_current_page is still the page being left here. The copy takes columns 0 to 105 and has
    // to come after the base picture, which it covers, and before the new pages, whose picture it
    // could otherwise wipe out.
    if (book_current_page >= 0 && !picture_on_left)
        copy_screen_rect(PAGE_SCREEN, 0, 0, PAGE_LEFT, max_y + 1, PAGE_OFFSCREEN, 0, 0);
    saved = set_draw_offscreen(1);
    draw_pages(r, turn);
    set_draw_offscreen(saved);
}

void animate_page_turn(book_reader& r, const page_turn& turn, int direction) {
    compose_turn(r, turn);
    // The product is widened to 64 bits before the comparison. A count of 7188 gives 115008 and
    // stops the music; 7189 gives 115024 and lets it play on.
    if (16 * uint64_t(total_free(16)) <= LOW_MEMORY) stop_music(-1);
    if (animation_off) {
        show_offscreen();
        play_sound(SOUND_PAGE_TURN, 1, nullptr);
    } else {
        // A single page takes at least 18 x 35 = 630 ms; when several are turned, each takes at
        // least 18 x 17 = 306 ms.
        uint32_t ms = turn.turned > 1 ? FAST_STEP_MS : STEP_MS;
        for (int page = 0; page < turn.turned; ++page) {
            const image_record* previous = nullptr;
            for (int s = 0; s < STEP_COUNT; ++s) {
                // Taken before the drawing, so drawing time counts towards the step's duration
                // instead of adding to it.
                uint32_t start = get_time();
                // Forward runs from steps[1] to steps[18]. Back starts at 1 + 18 - 1 - 0 = 18 and
                // ends at 1. Index 0, the base picture, is never a step.
                image_record& step = r.steps[1 + (direction == TURN_FORWARD ? s : STEP_COUNT - 1 - s)];
                // The old step goes before the new one is drawn; otherwise the leaf would leave a
                // trail. What appears in its place is already the landing page, even on the first
                // of several turned pages.
                if (previous) put_back_from_offscreen(*previous);
                if (step.loaded) {
                    hide_cursor_push();
                    draw_image_keyed(&step);
                    restore_cursor();
                }
                // Sounds once for each page turned, at the fifth step.
                if (s == 4) play_sound(SOUND_PAGE_TURN, 1, nullptr);
                previous = &step;
                while (get_time() - start < ms) delay(1);
            }
            // Clears the last step, so the next page of a multiple turn starts without a leftover
            // leaf.
            if (previous) put_back_from_offscreen(*previous);
        }
        show_offscreen();
    }
    // Landing comes last: compose_turn relies on the old value of book_current_page.
    land(r, turn);
}

void turn_page(book_reader& r, int direction) {
    page_turn turn;
    if (!plan_page_turn(r.layout, book_current_page, direction, &turn)) {
        play_refusal_sound();
        return;
    }
    animate_page_turn(r, turn, direction);
    // The pointer need not have moved, so the cursor is corrected here when no further turn this
    // way is possible.
    if (!can_turn(r, direction)) set_reader_cursor(r, CURSOR_ARROW);
}

// Loads the step pictures; the reader's palette stays the book's.
void load_step_pictures(book_reader& r) {
    uint8_t palette[768];
    std::memcpy(palette, screen_palette, sizeof palette);
    // Saved along with the colours, so the loads leave neither a changed palette nor a changed
    // pending flag.
    int pending = palette_pending;
    for (int k = 1; k <= STEP_COUNT; ++k) load_image(&r.steps[k], PIC_STEP_BASE + k, 1);
    load_image(&r.steps[0], PIC_STEP_BASE, 1);
    std::memcpy(screen_palette, palette, sizeof palette);
    palette_pending = pending;
}

void draw_opening_pictures(book_reader& r) {
    hide_cursor_push();
    if (r.steps[0].loaded) draw_image(&r.steps[0]);
    restore_cursor();
    for (int id : {PIC_OPENING_FIRST, PIC_OPENING_SECOND}) {
        image_record image;
        init_image(&image);
        if (load_image(&image, id, 1)) {
            hide_cursor_push();
            draw_image(&image);
            restore_cursor();
        }
        // Each picture is freed before the next is loaded, so only one is held at a time.
        free_image(&image);
    }
}

// Steps 1 to 5 of open_book_pages: false when the book cannot be shown.
bool open_book_pages(book_reader& r, bool opening) {
    const book_record& b = *r.book;
    // The window needs the book's font before pagination, because the page breaks are found by
    // printing into it.
    set_window_style(r.page_window, b.font, b.colour, -1);
    load_step_pictures(r);
    if (opening) draw_opening_pictures(r);
    // Needed before pagination, which draws off the screen, and by each later turn.
    if (!alloc_offscreen()) return false;
    if (!paginate_book(b, r.page_window, &r.layout)) return false;
    if (opening) {
        // play_opening left the page before the wanted one here: for page 4 it stored 3. A book
        // without a closed picture, asked for page -1, opens at page 0 in the same way. The page
        // is drawn straight onto the screen, without a turn.
        page_turn turn = turn_to_page(r.layout, book_current_page + 1);
        draw_pages(r, turn);
        land(r, turn);
    } else if (book_current_page >= 0) {
        page_turn turn = turn_to_page(r.layout, book_current_page);
        // Reset after the turn is planned, so compose_turn treats the book as closed and does not
        // copy the left part of the closed-book picture into the open book. Landing sets the page
        // again.
        book_current_page = -1;
        animate_page_turn(r, turn, TURN_FORWARD);
    }
    r.forward_region = add_region(r.whole_window, FORWARD_X1, SIDE_TOP, FORWARD_X2, SIDE_BOTTOM, REGION_VERBS, 0, 0);
    r.back_region = add_region(r.whole_window, BACK_X1, SIDE_TOP, BACK_X2, SIDE_BOTTOM, REGION_VERBS, 0, 0);
    return true;
}

void run_reader(book_reader& r) {
    int x = 0, y = 0;
    // Sets the cursor for where the pointer already rests, without waiting for a move event.
    get_mouse(&x, &y);
    follow_pointer(r, x, y);
    for (;;) {
        input_event ev{};
        wait_screen_event(&ev);
        if (ev.type == EV_KEY) {
            if (ev.code == KEY_ESC) return;
            if (ev.code == KEY_LEFT) turn_page(r, TURN_BACK);
            if (ev.code == KEY_RIGHT) turn_page(r, TURN_FORWARD);
        } else if (ev.type == EV_MOVE) {
            follow_pointer(r, ev.x, ev.y);
        } else if (ev.type == EV_PRESS) {
            // The turn begins only after release, but the side is judged by where the button went
            // down.
            wait_buttons_up();
            int side = side_at(r, ev.x, ev.y);
            if (side) turn_page(r, side);
            else if (ev.x > CLOSE_RIGHT_OF) return;
        }
    }
}

// The opening sequence (step 3): the intro picture, the animation and the
// closed book.  True when the book opens at a page at once.
bool play_opening(const book_record& b, int page) {
    const char* fli = get_text(b.fli);
    bool has_fli = fli && *fli;
    // Without an animation or a closed picture there is nothing to play before a requested page.
    // One less is stored because open_book_pages adds one.
    if (page >= 0 && (!has_fli || b.book_picture < 0)) {
        book_current_page = page - 1;
        if (b.book_picture >= 0) load_picture_palette(b.book_picture);
        return true;
    }
    // Here page is negative, so book_current_page stays -1 and the book opens at page 0.
    if (b.book_picture < 0) return true;
    if (animation_off) {
        draw_picture(b.book_picture, 0);
        return false;
    }
    if (b.intro_picture >= 0) draw_picture(b.intro_picture, 0);
    // Loaded after the intro picture is drawn and applied before the wait, so the intro is already
    // shown in the book's palette.
    load_picture_palette(b.book_picture);
    apply_palette();
    wait_for_input(INTRO_WAIT_MS);
    if (has_fli) {
        // Looked up again: the pictures may have taken the text cache.
        fli = get_text(b.fli);
        if (fli) play_flic_file(fli, FLIC_SPEED);
    }
    draw_picture(b.book_picture, 0);
    return false;
}

}  // namespace

void install_book_table(std::span<const book_record> books) { installed_books = books; }

int read_book(int book, int page) {
    if (book < 0 || book >= int(installed_books.size())) return -1;
    book_reader r;
    r.book = &installed_books[size_t(book)];
    r.number = book;
    // Done before anything can fail, because free_images runs over all records on every path.
    for (image_record& image : r.steps) init_image(&image);
    page = std::max(page, -1);

    enter_full_screen(MODE_320X200);
    set_cursor_shape(&forward_cursor, FORWARD_HOT_X, ARROWS_HOT_Y);
    select_font(r.book->font);
    play_music(BOOK_SONG, nullptr);
    book_current_page = page;
    // The requested page counts as shown from here on, ahead of the landing that marks its whole
    // group.
    mark_shown(book, page);
    bool opening = play_opening(*r.book, page);

    // Selected again so that line_height is the book font's when the page window is measured.
    select_font(r.book->font);
    // The window reaches one line height past the last screen row: with max_y 199 and a height of
    // 10 its bottom is 209. Page-stop output ends at the window's last line, so the extra height
    // lets text use the visible rows.
    r.page_window = open_window(PAGE_LEFT, 0, PAGE_RIGHT, max_y + line_height);
    r.whole_window = open_window(0, 0, max_x, max_y);
    set_wait_cursor();
    if (r.page_window >= 0 && r.whole_window >= 0 && open_book_pages(r, opening)) {
        set_grey_ramp();
        show_cursor(1);
        // Keys typed during the opening are dropped and turn no pages.
        flush_keys();
        run_reader(r);
    }

    free_images(r.steps, STEP_COUNT + 1);
    r.layout.pages.clear();
    free_offscreen();
    leave_full_screen(0);
    room_music(current_room);
    if (book_redraw) redraw_screen(EV_REDRAW_ALL);
    book_redraw = 1;
    return book_current_page;
}

void watch_book_page(int book, int page) {
    for (watched_page& w : watched_pages) {
        // A page registered twice keeps its slot and its shown flag.
        if (w.book == book && w.page == page) return;
        // Slots are filled from the front, so the first free one also ends the search for a
        // duplicate.
        if (w.book == -1) {
            w = watched_page{book, page, 0};
            return;
        }
    }
}

int find_watched_page(int book, int page) {
    for (int slot = 0; slot < WATCHED_PAGE_SLOTS; ++slot) {
        const watched_page& w = watched_pages[slot];
        if (w.book == -1) return 0;
        // The index is raised by one so that slot 0 has a sign: 1 when shown, -1 when not, apart
        // from the 0 for an unregistered page.
        if (w.book == book && w.page == page) return w.shown ? slot + 1 : -(slot + 1);
    }
    return 0;
}

void install_book_reader() { newgame_hooks.watch_book_page = watch_book_page; }
