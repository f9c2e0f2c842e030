// List boxes: creation, scrolling, keys, type-ahead, clicks, thumb dragging
// and the arrows' auto-repeat on the virtual clock.
#include "system/input/listbox.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "picture_fixture.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/text/font.h"
#include "system/input/region.h"
#include "system/text/textwin.h"
#include "tools/font_writer.h"

namespace {

// Each image gets its own colour, so one pixel tells which image is on screen. PRESSED is laid
// over an arrow by XOR: 50 becomes 18 and 51 becomes 19, which match none of the plain images.
constexpr uint8_t UP = 50, DOWN = 51, THUMB = 52, PRESSED = 0x20;

// Lines "line 0" .. "line N-1" kept alive for the list.
struct line_array {
    std::vector<std::string> text;
    // These pointers lead into the strings of text, so a copied line_array would still point at
    // the strings of the one it was copied from.
    std::vector<const char*> lines;
    explicit line_array(int n) {
        for (int k = 0; k < n; ++k) text.push_back("line " + std::to_string(k));
        // The pointers are taken only after the last push_back. A growing vector moves its
        // strings, and a pointer taken earlier would be left dangling.
        for (const std::string& s : text) lines.push_back(s.c_str());
        // The null pointer ends the list. With n = 0 it is the only element, which is how the
        // tests build an empty list.
        lines.push_back(nullptr);
    }
    explicit line_array(std::initializer_list<const char*> words) {
        for (const char* w : words) text.push_back(w);
        for (const std::string& s : text) lines.push_back(s.c_str());
        lines.push_back(nullptr);
    }
    const char* const* get() const { return lines.data(); }
};

// 640 x 480, font 0 fixed-width 12 x 16 (cells), the five scroll-bar images
// from picture 31: arrows and thumb 24 x 33 in their own colours, the
// pressed arrows XOR frames.
struct list_fixture : picture_fixture {
    list_fixture() {
        set_data_path(DATA_FNT, nullptr);
        EXPECT_TRUE(write_fnt_file("TVEIL100.FNT", builtin_fnt_font(2, 16, 0, false)));
        // The 31 one-pixel fillers take pictures 0 to 30, so the up arrow lands on 31, the down
        // arrow on 32, the thumb on 33 and the two pressed arrows on 34 and 35.
        std::vector<pic_picture> pics(31, solid_picture(1, 1, 0));
        pics.push_back(solid_picture(24, 33, UP));
        pics.push_back(solid_picture(24, 33, DOWN));
        pics.push_back(solid_picture(24, 33, THUMB));
        for (int k = 0; k < 2; ++k) {
            pic_picture pressed = solid_picture(24, 33, PRESSED);
            pressed.flags = PICW_XOR;
            pics.push_back(pressed);
        }
        write_pic(0, pics);
        fill_page(40, PAGE_SCREEN);
        // The font and picture files have to be written before this point, because the fonts and
        // then the scroll-bar images are loaded from them.
        init_fonts();
        reset_windows();
        EXPECT_EQ(load_scrollbar_images(31), 1);
    }
    // A box of cells (x, 2)-(x + 20, 12): 9 rows, 18 characters; at x = 2
    // pixels (24, 32)-(264, 192), the bar from 240, arrows 33 high.
    static int make_list(const line_array& lines, int flags = 0, int x = 2) {
        // With x = 24 the box covers pixels 288 to 528 and its bar starts at 504, so it stands
        // clear of a list at x = 2.
        return create_list(x, 2, x + 20, 12, lines.get(), 0, flags);
    }
    // The result is a reference into list_boxes, so a reference that a test keeps also shows later
    // changes to that list.
    static const list_box& box(int window) { return list_boxes[list_box_slot(window)]; }
    static int thumb_top_y(int window) { return get_region(window, SCROLL_THUMB)->y1; }
};

TEST_F(list_fixture, ScrollBarPartsFollowTheLineCount) {
    line_array few(3), many(20);
    int a = make_list(few);
    int b = make_list(many, 0, 24);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    for (int part = SCROLL_TEXT; part <= SCROLL_DOWN; ++part) EXPECT_EQ(get_region(a, part)->type, REGION_SCROLLBAR);
    EXPECT_EQ(get_region(a, SCROLL_THUMB)->flags, REGION_FLAG_DISABLED) << "3 lines in 9 rows: the thumb is hidden";
    EXPECT_EQ(get_region(a, SCROLL_TRACK)->flags, 1);
    EXPECT_EQ(get_region(b, SCROLL_THUMB)->flags, 1);
    EXPECT_EQ(get_region(b, SCROLL_TRACK)->flags, 2);
    const region* up = get_region(a, SCROLL_UP);
    EXPECT_EQ(up->x1, 264 - 24);
    EXPECT_EQ(up->y2, 32 + 33);
    // The box is 10 cells high, but half a row stays free above and below the text, which leaves 9
    // rows. The bar's 24 pixels take two of the 20 columns.
    EXPECT_EQ(box(a).rows, 9);
    EXPECT_EQ(box(a).width, 18);
    EXPECT_EQ(box(a).thumb_top, 32 + 33);
    // This is the lowest position of the thumb's top edge: the down arrow and the thumb itself, 33
    // pixels each, must fit below it. The thumb can therefore travel from 65 to 126, which is 61
    // pixels.
    EXPECT_EQ(box(a).thumb_bottom, 192 - 66);
    EXPECT_EQ(screen_pixel(240, 32), UP);
    EXPECT_EQ(screen_pixel(504, 65), THUMB) << "the second list's thumb at the track's top";
    EXPECT_EQ(screen_pixel(245, 70), 15) << "the first list's hidden thumb: the track's face";
    EXPECT_EQ(list_focus, a) << "the first list takes the focus";
    // Row 0: the focused list's selection in colour 0, the other list plain.
    EXPECT_EQ(screen_pixel(25, 40), 0);
    EXPECT_EQ(screen_pixel(24 * 12 + 1, 40), 13);

    // A refused list must not leave its window open behind it, so the number of windows is noted
    // before the attempt.
    int windows = window_count;
    EXPECT_EQ(create_list(2, 14, 30, 24, few.get(), 0, 0), -1) << "a third list box is refused";
    EXPECT_EQ(window_count, windows);
    EXPECT_EQ(list_focus, a);
}

TEST_F(list_fixture, KeysScrollAndClampAtBothEnds) {
    line_array lines(20);
    int w = make_list(lines);
    struct step {
        int key;
        int selection, first;
    };
    const step steps[] = {
        {KEY_UP, 0, 0},     {KEY_END, 19, 11}, {KEY_DOWN, 19, 11}, {KEY_PGUP, 2, 2},  {KEY_HOME, 0, 0},
        {KEY_PGDN, 9, 9},   {KEY_PGDN, 19, 11}, {KEY_UP, 18, 11},  {KEY_HOME, 0, 0},  {KEY_DOWN, 1, 0},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(list_key(s.key), 1);
        EXPECT_EQ(list_selection(w), s.selection);
        EXPECT_EQ(box(w).first_line, s.first);
    }
    EXPECT_EQ(list_key(KEY_F1), 0);
    EXPECT_EQ(list_page_rows(), 9);
}

TEST_F(list_fixture, NewLinesResetTheSelectionAndTheScrollBar) {
    line_array many(20), few(3), other(30);
    int w = make_list(many);
    // Going to the end first puts the thumb at the bottom, so the jump back to the top under the
    // new lines can be seen.
    list_key(KEY_END);
    EXPECT_EQ(thumb_top_y(w), box(w).thumb_bottom);
    set_list_lines(w, other.get(), 0, 0);
    EXPECT_EQ(list_line_count(w), 30);
    EXPECT_EQ(list_selection(w), 0);
    EXPECT_EQ(box(w).first_line, 0);
    EXPECT_EQ(thumb_top_y(w), box(w).thumb_top) << "the thumb goes back to the top";
    EXPECT_EQ(screen_pixel(245, box(w).thumb_top + 2), THUMB);
    EXPECT_NE(screen_pixel(245, box(w).thumb_bottom + 2), THUMB) << "its old place is cleared";
    set_list_lines(w, few.get(), 0, 0);
    EXPECT_EQ(get_region(w, SCROLL_THUMB)->flags, REGION_FLAG_DISABLED);
    EXPECT_EQ(get_region(w, SCROLL_TRACK)->flags, 1);
    EXPECT_NE(screen_pixel(245, box(w).thumb_top + 2), THUMB) << "a hidden thumb is not shown";
}

TEST_F(list_fixture, ThumbFollowsTheSelection) {
    line_array lines(10);
    int w = make_list(lines);
    list_box& b = list_boxes[list_box_slot(w)];
    b.thumb_bottom = b.thumb_top + 100;   // a track of 100 pixels
    get_region(w, SCROLL_THUMB)->flags = 1;
    const int top = b.thumb_top;
    for (auto [line, offset] : {std::pair{5, 56}, {9, 100}, {0, 0}}) {
        list_select(line);
        EXPECT_EQ(thumb_top_y(w) - top, offset) << "selection " << line;
    }
}

// The key need not match a line. The search ignores case and takes the first line whose initial is
// not below the key, so it expects sorted lines.
TEST_F(list_fixture, TypeAheadPicksTheFirstLineNotBelowTheKey) {
    line_array words{"Alpha", "beta", "Gamma"};
    int w = make_list(words);
    EXPECT_EQ(list_key('B'), 1);
    EXPECT_EQ(list_selection(w), 1);
    EXPECT_EQ(list_key('z'), 1);
    EXPECT_EQ(list_selection(w), 2) << "no line qualifies: the last one";
    EXPECT_EQ(list_key('a'), 1);
    EXPECT_EQ(list_selection(w), 0);
    set_list_lines(w, words.get(), 2, 0);
    list_type_ahead('a');
    EXPECT_EQ(list_selection(w), 2) << "typing searches from the start line";

    line_array many(20);
    set_list_lines(w, many.get(), 0, 0);
    // All 20 lines begin with 'l', which is below 'm', so the search falls through to the last
    // line.
    list_type_ahead('m');
    EXPECT_EQ(list_selection(w), 19);
    EXPECT_EQ(box(w).first_line, 11) << "never scrolled past the last page";
}

TEST_F(list_fixture, ClicksOnTheTextSelectLines) {
    line_array few(3);
    int w = make_list(few);
    // Row 1 lies from y = 32 + 8 + 16.
    EXPECT_EQ(list_click(w, SCROLL_TEXT, 32 + 8 + 16 + 3), LIST_SINGLE_CLICK);
    EXPECT_EQ(list_selection(w), 1);
    // This is row 5 of a list with 3 lines. The selection is still pulled to the last line, but
    // the 0 tells the caller that no line was clicked.
    EXPECT_EQ(list_click(w, SCROLL_TEXT, 32 + 8 + 5 * 16), 0) << "below the last line";
    EXPECT_EQ(list_selection(w), 2) << "the last line is selected";

    init_mouse(1);
    mouse_host_report(100, 50, 0);
    start_double_click(BUTTON_LEFT);
    // The script delivers the second click 100 ms later on the virtual clock, while list_click is
    // running, so it has to be set before the call.
    host_headless_set_script_text("wait 100\nclick 100 50\n");
    EXPECT_EQ(list_click(w, SCROLL_TEXT, 32 + 8 + 2), LIST_DOUBLE_CLICK);
    EXPECT_EQ(list_selection(w), 0);
}

TEST_F(list_fixture, TrackClicksPageAndHiddenThumbsOnlyRedraw) {
    line_array lines(20), few(3);
    int w = make_list(lines);
    // The thumb starts at 65 and is 33 high, so 150 lies below it. At selection 9 its top has
    // moved to about 65 + 9 * 61 / 19 = 94, which leaves 66 above it for the second click.
    EXPECT_EQ(list_click(w, SCROLL_TRACK, 150), 0);
    EXPECT_EQ(list_selection(w), 9) << "below the thumb: a page down";
    EXPECT_EQ(list_click(w, SCROLL_TRACK, 66), 0);
    EXPECT_EQ(list_selection(w), 0) << "above it: a page up";
    int v = make_list(few, 0, 24);
    EXPECT_EQ(list_click(v, SCROLL_TRACK, 150), 0);
    EXPECT_EQ(list_selection(v), 0);
    EXPECT_EQ(list_focus, v) << "a click gives the list the focus";
}

TEST_F(list_fixture, ThumbDragSelectsByPositionAndSurvivesATrackWithNoRoom) {
    line_array lines(20);
    int w = make_list(lines);
    init_mouse(1);
    // The thumb is gripped 5 pixels below its top edge, and the drag has to keep that distance to
    // the pointer.
    const int x = 250, y = thumb_top_y(w) + 5;
    mouse_host_report(x, y, BUTTON_LEFT);
    host_headless_set_script_text("press 250 400\nwait 50\nrelease 250 400\n");
    drag_list_thumb(y);
    EXPECT_EQ(list_selection(w), 19) << "dragged to the bottom: the last line";
    EXPECT_EQ(thumb_top_y(w), box(w).thumb_bottom);

    mouse_host_report(x, thumb_top_y(w) + 5, BUTTON_LEFT);
    host_headless_set_script_text("press 250 96\nwait 50\nrelease 250 96\n");
    drag_list_thumb(thumb_top_y(w) + 5);
    const list_box& b = box(w);
    EXPECT_EQ(list_selection(w), (96 - 5 + 0 - b.thumb_top) * 20 / (b.thumb_bottom - b.thumb_top));

    // A box exactly three arrows high leaves the thumb no room to move.
    list_boxes[list_box_slot(w)].thumb_bottom = b.thumb_top;
    // A travel of 0 would be the divisor in the position formula above, so the drag has to leave
    // the selection alone although the pointer goes far down.
    int before = list_selection(w);
    mouse_host_report(x, b.thumb_top + 5, BUTTON_LEFT);
    host_headless_set_script_text("press 250 300\nwait 50\nrelease 250 300\n");
    drag_list_thumb(b.thumb_top + 5);
    EXPECT_EQ(list_selection(w), before);
}

TEST_F(list_fixture, ArrowsRepeatEveryHundredMillisecondsWhileHeld) {
    line_array lines(20);
    int w = make_list(lines);
    init_mouse(1);
    const region* down = get_region(w, SCROLL_DOWN);
    const int x = down->x1 + 5, y = down->y1 + 5;
    mouse_host_report(x, y, BUTTON_LEFT);
    host_headless_set_script_text("wait 350\nrelease " + std::to_string(x) + " " + std::to_string(y) + "\n");
    uint32_t t0 = get_time();
    EXPECT_EQ(list_click(w, SCROLL_DOWN, y), 0);
    uint32_t held = get_time() - t0;
    int moves = list_selection(w);
    EXPECT_GE(held, 350u);
    EXPECT_GE(moves, 3);
    // For a hold of 350 ms the bound is 350 / 100 + 1 = 4 moves, at 0, 100, 200 and 300 ms.
    EXPECT_LE(moves, int(held / 100) + 1) << "one line at once, then one per 100 ms";
    // The pressed image is an XOR frame, so drawing it a second time removes it. Without that
    // second drawing the pixel would read 51 ^ 32 = 19.
    EXPECT_EQ(screen_pixel(x, y), DOWN) << "the arrow is drawn unpressed again";

    // A single click moves one line; at either end nothing moves.
    EXPECT_EQ(list_click(w, SCROLL_UP, y), 0);
    // The button is already up, so nothing repeats. The part passed in decides the direction,
    // since y still lies on the down arrow.
    EXPECT_EQ(list_selection(w), moves - 1);
    list_key(KEY_END);
    EXPECT_EQ(list_click(w, SCROLL_DOWN, y), 0);
    EXPECT_EQ(list_selection(w), 19);
}

TEST_F(list_fixture, SelectedTextIsTrimmedCappedAndCapitalised) {
    std::string long_line(120, 'x');
    line_array lines{"alpha   ", "", long_line.c_str()};
    int w = make_list(lines, LIST_CAPITALISE);
    EXPECT_STREQ(list_selected_text(), "Alpha");
    EXPECT_EQ(list_capitalised(w), LIST_CAPITALISE);
    list_select(1);
    EXPECT_STREQ(list_selected_text(), "");
    list_select(2);
    // One place of LIST_TEXT_MAX is kept for the terminating zero, and the first letter is
    // capitalised after the cut as well.
    EXPECT_EQ(std::string(list_selected_text()), "X" + std::string(LIST_TEXT_MAX - 1, 'x'))
        << "a long line is cut to the buffer";
    line_array none(0);
    set_list_lines(w, none.get(), 0, 0);
    EXPECT_STREQ(list_selected_text(), "");
    EXPECT_EQ(list_line_count(w), 0);
    // Moving in an empty list must leave the selection at 0 and not step to a line that does not
    // exist.
    list_move(1);
    EXPECT_EQ(list_selection(w), 0);
}

TEST_F(list_fixture, FocusCyclesAndPassesOnWhenAListGoes) {
    line_array a_lines(5), b_lines(5);
    int a = make_list(a_lines);
    int b = make_list(b_lines, 0, 24);
    EXPECT_EQ(list_key(KEY_RIGHT), 1);
    EXPECT_EQ(list_focus, b);
    cycle_list_focus(1);
    EXPECT_EQ(list_focus, a) << "wraps over the windows";
    // focus_list returns the window that had the focus before, so a caller can give it back later.
    EXPECT_EQ(focus_list(b), a);
    EXPECT_EQ(list_focus, b);

    close_window(b);
    EXPECT_EQ(list_focus, a) << "the lowest window that still has a list";
    EXPECT_EQ(list_box_count, 1);
    close_window(a);
    EXPECT_EQ(list_focus, -1);
    EXPECT_EQ(list_box_count, 0);
    // Queries about a window whose list is gone answer with -1 or 0 and do not read an old slot.
    EXPECT_EQ(list_selection(a), -1);
    EXPECT_EQ(list_page_rows(), 0);
}

// Destroying slot 0 while slot 1 lives frees slot 0 for the next list.
TEST_F(list_fixture, AFreedSlotIsTakenAgain) {
    line_array lines(5);
    int a = make_list(lines);
    int b = make_list(lines, 0, 24);
    EXPECT_EQ(list_box_slot(a), 0);
    EXPECT_EQ(list_box_slot(b), 1);
    destroy_list(a);
    // list_box_count is an upper bound for walking the slots, not the number of live lists, so a
    // loop over them can meet a free slot.
    EXPECT_EQ(list_box_count, 2) << "one more than the highest slot still in use";
    int c = create_list(2, 14, 30, 24, lines.get(), 0, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(list_box_slot(c), 0);
    EXPECT_EQ(list_box_slot(b), 1);
}

}  // namespace
