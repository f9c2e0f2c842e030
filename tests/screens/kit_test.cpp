// The full screens' shared entry and exit, input wait, help box and undo list.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/objects.h"
#include "host/host.h"
#include "screens/kit.h"
#include "screens/screens_fixture.h"
#include "support/test_support.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/draw.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/text/textwin.h"

namespace {

// The palette is 256 colours of three bytes each, hence 768; the first byte that isn't zero
// settles the answer.
bool all_black(const uint8_t* palette) {
    for (int i = 0; i < 768; ++i)
        if (palette[i]) return false;
    return true;
}

}  // namespace

TEST_F(full_screen_world, entering_stops_the_ambience_and_takes_the_whole_screen_in_its_mode) {
    for (int mode : {MODE_320X200, MODE_640X480}) {
        // Each mode starts from a freshly drawn main screen, and the call list is emptied after
        // that drawing, so the one message expected below can only come from entering.
        redraw_screen(EV_REDRAW_ALL);
        world.handler_calls.clear();
        // An origin away from 0,0 makes the two origin checks mean something: entering has to
        // reset it.
        set_origin(5, 7);
        enter_full_screen(mode);
        EXPECT_EQ(room_messages(), std::vector<int>{MSG_STOP_AMBIENCE}) << mode;
        EXPECT_EQ(screen_mode, mode);
        EXPECT_EQ(window_count, 0);
        EXPECT_EQ(origin_x, 0);
        EXPECT_EQ(origin_y, 0);
        EXPECT_TRUE(all_black(screen_palette));
        std::vector<uint8_t> screen = screen_pixels();
        EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), long(screen.size())) << mode;
    }
}

TEST_F(full_screen_world, leaving_gives_the_main_screen_back_whole_or_only_its_mode) {
    std::vector<uint8_t> main_screen = screen_pixels();
    for (int redraw : {1, 0}) {
        enter_full_screen(MODE_320X200);
        // Drawing over the screen makes sure that the picture compared after leaving was really
        // drawn again.
        set_colour(40);
        draw_rect(2, 10, 10, 200, 150);
        leave_full_screen(redraw);
        EXPECT_EQ(screen_mode, MODE_640X480);
        std::vector<uint8_t> screen = screen_pixels();
        if (redraw) {
            EXPECT_EQ(screen, main_screen);
            EXPECT_GT(window_count, 0);
        } else {
            // Black but for the pointer.
            EXPECT_GE(std::count(screen.begin(), screen.end(), 0), long(screen.size()) - CURSOR_SIZE * CURSOR_SIZE);
            EXPECT_EQ(window_count, 0);
        }
    }
}

TEST_F(full_screen_world, a_screen_takes_keys_and_presses_and_leaves_queued_voices_for_the_command) {
    // The voice and the music are queued ahead of the key, so screen_event has to reach past them
    // to find it.
    ASSERT_TRUE(post_event(EV_VOICE, 7));
    ASSERT_TRUE(post_event(EV_MUSIC, 2));
    push_key('a');
    input_event ev{};
    ASSERT_TRUE(screen_event(&ev));
    EXPECT_EQ(ev.type, EV_KEY);
    EXPECT_EQ(ev.code, 'A');
    // No key is left, so the answer is false although two events are still queued.
    EXPECT_FALSE(screen_event(&ev));
    EXPECT_EQ(pending_events(), 2);
    // The wait goes on past them to the player's next key.
    host_headless_set_script_text("wait 200\nkey ?\n");
    wait_screen_event(&ev);
    EXPECT_EQ(ev.type, EV_KEY);
    EXPECT_EQ(ev.code, '?');
    // The mask admits both kinds; the voice comes out first because it was posted first, with its
    // code 7 intact.
    ASSERT_TRUE(get_event(EV_VOICE | EV_MUSIC, &ev));
    EXPECT_EQ(ev.type, EV_VOICE);
    EXPECT_EQ(ev.code, 7);
}

TEST_F(full_screen_world, the_help_box_frames_its_text_prints_it_as_it_stands_and_puts_the_screen_back) {
    temp_dir log;
    host_open_transcript(log.file("t.txt").c_str());
    enter_full_screen(MODE_320X200);
    set_colour(40);
    draw_rect(2, 0, 0, 319, 199);
    // The pointer is hidden before the copy is taken, or its pixels could differ in the
    // comparisons.
    hide_cursor();
    std::vector<uint8_t> before = screen_pixels();
    // The box spans 20,20 to 300,185 and its text area 24,23 to 296,182, filled with colour 13 on
    // a face of colour 6. So x = 22 falls on the face, x = 24 on the text area's edge, and 295,181
    // just inside its far corner.
    const help_box_layout layout = {20, 20, 300, 185, 24, 23, 296, 182, 13, 6};
    {
        help_box box;
        ASSERT_TRUE(box.open(layout));
        EXPECT_EQ(get_pixel(22, 100), 6);                    // the face in its colour
        EXPECT_EQ(get_pixel(24, 100), 0);                    // the text area's frame
        EXPECT_EQ(get_pixel(295, 181), 13);                  // and its fill
        EXPECT_EQ(get_pixel(10, 10), 40);                    // nothing outside the box
        // The percent signs would ask for arguments that aren't there if the text were taken as a
        // format.
        box.print("100%d of %s");
        box.close();
    }
    EXPECT_EQ(screen_pixels(), before);
    host_open_transcript(nullptr);
    EXPECT_NE(read_file(log.file("t.txt")).find("100%d of %s"), std::string::npos);

    // Two pages, a key after each.
    push_key('x');
    // The key pushed above answers the first page and this one the second; the check that no key
    // is pending shows that both were used.
    host_headless_set_script_text("wait 100\nkey y\n");
    const text_ref pages[] = {"one", "two"};
    show_help_box(layout, pages, 2);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), before);
    EXPECT_FALSE(key_pending());
}

TEST_F(full_screen_world, the_undo_list_keeps_all_but_one_place_and_drops_the_oldest) {
    undo_list<int32_t> list;
    EXPECT_FALSE(list.active());
    list.push(1);   // no list taken: nothing
    EXPECT_EQ(list.count(), 0);
    ASSERT_TRUE(list.take());
    EXPECT_EQ(list.capacity(), 256);
    // The list holds 255 of its 256 places, so pushing 0 to 299 drops the oldest 45 values, 0 to
    // 44. Index 0 is then 45, and the newest value, 299, is popped first.
    for (int i = 0; i < 300; ++i) list.push(i);
    EXPECT_EQ(list.count(), 255);
    int32_t v = 0;
    ASSERT_TRUE(list.at(0, &v));
    EXPECT_EQ(v, 45);
    ASSERT_TRUE(list.pop(&v));
    EXPECT_EQ(v, 299);
    ASSERT_TRUE(list.last(&v));
    EXPECT_EQ(v, 298);
    list.clear();
    EXPECT_FALSE(list.pop(&v));
}

TEST_F(full_screen_world, the_undo_list_asks_for_16_fewer_entries_while_memory_is_short) {
    // At 4000 bytes an entry, a full list of 256 needs 1,024,000 bytes, more than the 800,000 of
    // the hole made below.
    struct move {
        uint8_t bytes[4000];
    };
    // Memory full but for a hole of 200 entries.
    void* hole = alloc_fixed(200 * sizeof(move));
    ASSERT_TRUE(hole);
    std::vector<void*> taken;
    auto fill = [&] {
        // Each size is taken until it fails, then halved down to 16 bytes, so that even small gaps
        // are used up and the hole is the only large space once it is freed.
        for (uint32_t size = 1u << 20; size >= 16; size /= 2)
            while (void* p = alloc_fixed(size)) taken.push_back(p);
    };
    fill();
    mem_free(hole);
    undo_list<move> list;
    ASSERT_TRUE(list.take());
    // The requests go 256, 240, 224, 208, 192; the last is the first to fit in 200 entries.
    EXPECT_EQ(list.capacity(), 192);
    list.release();
    // Part of the released space goes to this block and the rest to the second fill, so the list
    // finds no room and must stay inactive.
    void* small = alloc_fixed(15 * sizeof(move));
    fill();
    EXPECT_FALSE(list.take());
    EXPECT_FALSE(list.active());
    // Both fills added to the same list, so one loop frees them. With the memory back, a take that
    // failed before gets its full 256 entries.
    for (void* p : taken) mem_free(p);
    mem_free(small);
    ASSERT_TRUE(list.take());
    EXPECT_EQ(list.capacity(), 256);
}
