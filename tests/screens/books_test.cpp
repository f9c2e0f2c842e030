// The book reader: pagination with exact page breaks over small books of
// literal texts, the page codes of the stand-in books (the game world's page
// lists over the stand-in text file), the watched pages, and reading driven
// by scripted keys and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_menu.h"
#include "engine/newgame.h"
#include "engine/saved_state.h"
#include "host/host.h"
#include "platform/core.h"
#include "screens/book_pages.h"
#include "screens/books.h"
#include "screens/screens_fixture.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/sound/audio.h"
#include "system/text/font.h"
#include "system/text/textwin.h"
#include "tools/standin.h"
#include "world/books.h"

namespace {

constexpr int PAGE_TURN = 2524, REFUSAL = 2565;
constexpr int READING_SONG = 9, HALL_SONG = 37;
constexpr int FIXED_FONT = 13;   // 6 pixels a character, 10 a line

// "<prefix>01\n<prefix>02\n..." or "<prefix>001 <prefix>002 ...".
std::string numbered(const char* prefix, int count, const char* between) {
    std::string t;
    for (int i = 1; i <= count; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, std::string(between) == "\n" ? "%s%02d" : "%s%03d", prefix, i);
        if (i > 1) t += between;
        t += n;
    }
    return t;
}

// A book of literal texts in the fixed-width font.
struct test_book {
    std::vector<std::string> texts;
    std::vector<text_ref> list;
    book_record record{};
    explicit test_book(std::vector<std::string> entries, int font = FIXED_FONT) : texts(std::move(entries)) {
        for (const std::string& t : texts) list.push_back(t.c_str());
        list.push_back("");
        record = {list.data(), int32_t(texts.size()), font, 0, -1, 6400, ""};
    }
};

// The book split into pages as the reader does it: in 320 x 200, in the
// page window.
book_layout pages_of(const book_record& book) {
    set_screen_mode(MODE_320X200, 0);
    close_all_windows(0);
    select_font(book.font);
    int window = open_window(106, 0, 271, 199 + line_height);
    set_window_style(window, book.font, book.colour, -1);
    alloc_offscreen();
    book_layout layout;
    EXPECT_EQ(paginate_book(book, window, &layout), 1);
    return layout;
}

// The start of a page's text.
std::string page_start(const book_layout& layout, int page, size_t n = 4) {
    return std::string(page_text(*layout.book, layout.pages[size_t(page)].text)).substr(0, n);
}

void free_watched_slots() {
    for (watched_page& w : watched_pages) w = watched_page{-1, 0, 0};
}

class book_world : public full_screen_world {
protected:
    book_world() {
        // The books' opening animations, beside the game.
        for (const standin_file& f : standin_files()) {
            std::string path = f.path;
            if (path.starts_with("VOC/") && path.ends_with(".FLI")) {
                EXPECT_TRUE(f.write(dir.file(path.substr(4))));
            }
        }
        start_screen_audio();
        free_watched_slots();
        book_redraw = 1;
    }
    // The script's lines come after the opening (keys pressed during it are
    // flushed): a book opened at page n turns n + 1 pages first.
    static int read(int book, int page, const std::string& script, int opening_ms = 3000) {
        host_headless_set_script_text("wait " + std::to_string(opening_ms) + "\n" + script);
        return read_book(book, page);
    }
};

std::string keys(const char* key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string("key ") + key + "\nwait 1000\n";
    return s;
}

std::string clicks(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += script_click(x, y, 1000);
    return s;
}

long count_of(const std::vector<int>& list, int value) { return std::count(list.begin(), list.end(), value); }

}  // namespace

TEST_F(book_world, pages_break_where_the_page_window_ends_and_a_joined_text_goes_on_under_its_page) {
    // 19 lines a page (cursor y 5 to 185 of the window's 209 rows); 5 words
    // of 4 characters a line in the 166 pixels between x 106 and 271.
    test_book book({"\xFD" "0x1502104000", numbered("L", 45, "\n"), "\xFC", "after", numbered("w", 100, " "), "\xFF\x02"});
    book_layout layout = pages_of(book.record);
    ASSERT_EQ(layout.count(), 6);
    struct expected_page {
        int entry, offset, handle, top;
        bool joined;
        const char* starts;
    };
    const expected_page pages[] = {
        {1, 0, 0, 5, false, "L01"},        // the picture code is the first page's handle
        {1, 19 * 4, 1, 5, false, "L20"},   // continuation points are handles too
        {1, 38 * 4, 1, 5, false, "L39"},
        {3, 0, 2, 75, true, "afte"},       // under the 7 lines of page 2
        {4, 0, 4, 5, false, "w001"},
        {4, 95 * 5, 4, 5, false, "w096"},
    };
    for (int p = 0; p < 6; ++p) {
        const expected_page& e = pages[p];
        const book_page& got = layout.pages[size_t(p)];
        EXPECT_EQ(got.text.entry, e.entry) << p;
        EXPECT_EQ(got.text.offset, e.offset) << p;
        EXPECT_EQ(got.handle.entry, e.handle) << p;
        EXPECT_EQ(got.top, e.top) << p;
        EXPECT_EQ(got.joined, e.joined) << p;
        EXPECT_EQ(page_start(layout, p, std::strlen(e.starts)), e.starts) << p;
    }
    EXPECT_EQ(layout.pages[1].handle.offset, 19 * 4);
    // Codes after the last text are the end's handle.
    EXPECT_EQ(uint8_t(page_handle(layout, 6)[0]), PAGE_SKIP_FORWARD);

    // A joined text that has no line left on its page starts a page of its own.
    test_book full({numbered("L", 19, "\n"), "\xFC", "more"});
    layout = pages_of(full.record);
    ASSERT_EQ(layout.count(), 2);
    EXPECT_FALSE(layout.pages[1].joined);
    EXPECT_EQ(layout.pages[1].top, 5);
    EXPECT_EQ(page_handle(layout, 2)[0], 0);   // the end of the book
}

TEST_F(book_world, the_page_codes_of_the_stand_in_books_land_where_they_say) {
    struct turn_case {
        int book, from, direction;
        bool refused;
        int turned, first, last;
        int picture, x, y;
    };
    const int F = TURN_FORWARD, B = TURN_BACK;
    const turn_case cases[] = {
        // Book 1: three placeholder pages passed over both ways in one turn of four.
        {1, 11, F, false, 4, 15, 15, -1, 0, 0},
        {1, 15, B, false, 4, 11, 11, -1, 0, 0},
        // Book 2: from the closed book past the frontispiece and three
        // placeholders; back to the frontispiece and its picture.
        {2, -1, F, false, 5, 4, 4, 0x1503, 44, 0},
        {2, 4, B, false, 4, 0, 0, 0x1502, 104, 0},
        {2, 0, F, false, 4, 4, 4, 0x1503, 44, 0},
        // Book 3: a picture code with its own skip; its page is reached
        // turning back only.
        {3, 0, F, false, 3, 3, 3, -1, 0, 0},
        {3, 3, B, false, 2, 1, 1, 0x1803, 30, 20},
        {3, 1, F, false, 2, 3, 3, -1, 0, 0},
        {3, 1, B, false, 1, 0, 0, -1, 0, 0},
        // Joined texts show with the page they go on on.
        {0, 2, F, false, 1, 3, 4, -1, 0, 0},
        {0, 4, B, false, 1, 2, 2, -1, 0, 0},
        {8, 0, F, false, 1, 1, 2, -1, 0, 0},
        {8, 4, F, false, 1, 5, 6, -1, 0, 0},
        {8, 7, B, false, 1, 5, 6, -1, 0, 0},
        {7, 0, F, false, 1, 1, 1, 0x1B02, 150, 30},
        // The ends of the book.
        {5, -1, B, true, 0, 0, 0, -1, 0, 0},
        {5, 0, B, true, 0, 0, 0, -1, 0, 0},
        {5, 6, F, true, 0, 0, 0, -1, 0, 0},
        {5, 5, F, false, 1, 6, 6, -1, 0, 0},
    };
    for (const turn_case& c : cases) {
        book_layout layout = pages_of(world_book_table[size_t(c.book)]);
        page_turn turn;
        bool planned = plan_page_turn(layout, c.from, c.direction, &turn);
        std::string what = "book " + std::to_string(c.book) + " from " + std::to_string(c.from);
        ASSERT_EQ(planned, !c.refused) << what;
        if (!planned) continue;
        EXPECT_EQ(turn.turned, c.turned) << what;
        EXPECT_EQ(turn.first, c.first) << what;
        EXPECT_EQ(turn.last, c.last) << what;
        EXPECT_EQ(turn.picture.id, c.picture) << what;
        if (c.picture >= 0) {
            EXPECT_EQ(turn.picture.x, c.x) << what;
            EXPECT_EQ(turn.picture.y, c.y) << what;
        }
    }
    // The watched pages: book 7's pages 12 and 14 are its texts 13 and 15.
    book_layout seven = pages_of(world_book_table[7]);
    EXPECT_EQ(page_start(seven, 12, 9), "[2A:000D]");
    EXPECT_EQ(page_start(seven, 14, 9), "[2A:000F]");
    book_layout six = pages_of(world_book_table[6]);
    EXPECT_EQ(page_start(six, 4, 9), "[29:0004]");
}

TEST_F(book_world, skip_counts_past_either_end_stop_at_the_first_and_last_pages) {
    test_book book({"one", "\xFE\xF0", "two", "\xFF\xF0", "three", "four"});
    book_layout layout = pages_of(book.record);
    ASSERT_EQ(layout.count(), 4);
    page_turn turn;
    ASSERT_TRUE(plan_page_turn(layout, 1, TURN_FORWARD, &turn));
    EXPECT_EQ(turn.turned, 0xF1);
    EXPECT_EQ(turn.last, 3);
    ASSERT_TRUE(plan_page_turn(layout, 1, TURN_BACK, &turn));
    EXPECT_EQ(turn.last, 0);
    // A picture code of fourteen bytes ends with its skip byte 0.
    page_picture picture;
    EXPECT_TRUE(parse_page_picture("\xFD" "0x1A2b7x9" "12", &picture));
    EXPECT_EQ(picture.id, 0x1A2B);
    EXPECT_EQ(picture.x, 7);
    EXPECT_EQ(picture.y, 12);
    EXPECT_TRUE(parse_page_picture("\xFD" "0x", &picture));
    EXPECT_EQ(picture.id, 0);
    EXPECT_FALSE(parse_page_picture("\xFE\x01", &picture));
}

TEST_F(book_world, a_new_game_registers_the_watched_pages_and_showing_them_is_remembered) {
    install_book_reader();
    new_game();
    newgame_hooks = newgame_services{};
    EXPECT_EQ(find_watched_page(7, 12), -1);
    EXPECT_EQ(find_watched_page(7, 14), -2);
    EXPECT_EQ(find_watched_page(6, 4), -3);
    EXPECT_EQ(find_watched_page(6, 5), 0);

    // Turned to from the closed book: thirteen turns reach page 12.
    EXPECT_EQ(read(7, -1, keys("Right", 13) + "key Esc\n"), 12);
    EXPECT_EQ(find_watched_page(7, 12), 1);
    EXPECT_EQ(find_watched_page(7, 14), -2);
    // Opening at a watched page marks it even when the book is closed at once.
    EXPECT_EQ(read(6, 4, "key Esc\n", 8000), 4);
    EXPECT_EQ(find_watched_page(6, 4), 3);
    EXPECT_EQ(find_watched_page(7, 14), -2);

    // Registering: once each, three at most, and the search stops at the
    // first free slot.
    watch_book_page(7, 12);
    watch_book_page(1, 1);
    EXPECT_EQ(find_watched_page(1, 1), 0);
    watched_pages[0].book = -1;
    EXPECT_EQ(find_watched_page(7, 14), 0);
    free_watched_slots();
    watch_book_page(2, 2);
    watch_book_page(2, 2);
    watch_book_page(3, 3);
    EXPECT_EQ(watched_pages[1].book, 3);
    EXPECT_EQ(watched_pages[2].book, -1);
}

TEST_F(book_world, turning_by_clicks_and_keys_with_the_sounds_of_each_page_and_the_refusals) {
    // Book 1 by clicks: twelve pages forward, then over the placeholders in
    // one turn of four pages (a sound for each), and back again.
    take_sound_log();
    EXPECT_EQ(read(1, -1, clicks(200, 100, 13) + clicks(50, 100, 1) + "key Esc\n"), 11);
    std::vector<int> sounds = played(take_sound_log());
    EXPECT_EQ(count_of(sounds, PAGE_TURN), 12 + 4 + 4);
    EXPECT_EQ(count_of(sounds, REFUSAL), 0);
    EXPECT_EQ(read(1, 15, clicks(50, 100, 1) + "key Esc\n", 8000), 11);

    // Book 5: back from the closed book and forward at the end are refused;
    // a click right of the pages closes the book.
    take_sound_log();
    EXPECT_EQ(read(5, -1, "key Left\nwait 500\n" + keys("Right", 8) + script_click(310, 100)), 6);
    sounds = played(take_sound_log());
    EXPECT_EQ(count_of(sounds, PAGE_TURN), 7);
    EXPECT_EQ(count_of(sounds, REFUSAL), 2);
    EXPECT_EQ(screen_mode, MODE_640X480);
}

TEST_F(book_world, pages_show_their_pictures_and_a_book_without_animation_opens_at_its_page_at_once) {
    const std::string shot4 = dir.file("page4.png"), shot0 = dir.file("page0.png"), shot5 = dir.file("book5.png");
    EXPECT_EQ(read(2, -1, "key Right\nwait 2000\nshot " + shot4 + "\nkey Left\nwait 2000\nshot " + shot0 + "\nkey Esc\n"), 0);
    screenshot four = read_screenshot(shot4), zero = read_screenshot(shot0);
    ASSERT_EQ(four.width, 320);
    ASSERT_EQ(zero.width, 320);
    uint32_t blank = four.at(20, 150);   // the left page under the pictures
    EXPECT_NE(four.at(50, 50), blank);   // 0x1503 at (44,0) over the left page
    EXPECT_EQ(zero.at(50, 50), blank);   // 0x1502 at (104,0) takes the left page back
    EXPECT_NE(zero.at(200, 50), zero.at(200, 150));

    take_sound_log();
    EXPECT_EQ(read(5, 3, "shot " + shot5 + "\nkey Esc\n"), 3);
    EXPECT_EQ(count_of(played(take_sound_log()), PAGE_TURN), 0);
    screenshot five = read_screenshot(shot5);
    int ink = 0;
    for (int y = 5; y < 30; ++y)
        for (int x = 110; x < 260; ++x) ink += five.at(x, y) == 0;
    EXPECT_GT(ink, 50) << "page 3's first lines";
}

TEST_F(book_world, the_reader_gives_back_the_main_screen_and_the_rooms_music) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    EXPECT_EQ(read(2, -1, "key Esc\n"), -1);
    EXPECT_TRUE(find_audio_slot(AUDIO_MUSIC, READING_SONG));
    EXPECT_TRUE(music_playing(HALL_SONG));
    EXPECT_EQ(screen_mode, MODE_640X480);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
    EXPECT_EQ(room_messages().front(), MSG_STOP_AMBIENCE);

    book_redraw = 0;
    EXPECT_EQ(read(2, -1, "key Esc\n"), -1);
    EXPECT_EQ(book_redraw, 1);
    hide_cursor();
    std::vector<uint8_t> after = screen_pixels();
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), long(after.size()));
}

namespace {
bool music_on_at_turn = true;
std::vector<void*> taken_blocks;
bool memory_taken = false;
void low_memory_at_refusal(plat_trace_kind kind, const void*, int) {
    if (kind != TRACE_SAMPLE_PLAY) return;
    // The first sound is the refusal: memory runs short before the turn;
    // the next is the turn's, at its fifth step, when it is given back.
    if (!memory_taken) {
        memory_taken = true;
        for (uint32_t n = largest_free(); n > 2000; n = largest_free()) {
            void* block = alloc_fixed(n - 2000);
            if (!block) break;
            taken_blocks.push_back(block);
        }
    } else if (!taken_blocks.empty()) {
        music_on_at_turn = music_playing(READING_SONG) != 0;
        for (void* block : taken_blocks) mem_free(block);
        taken_blocks.clear();
    }
}
}  // namespace

TEST_F(book_world, a_page_turn_stops_the_music_when_memory_is_short) {
    EXPECT_EQ(read(6, -1, "key Right\nwait 1500\nkey Esc\n"), 0);
    EXPECT_TRUE(music_on_at_turn);
    plat_set_trace(low_memory_at_refusal);
    EXPECT_EQ(read(6, -1, "key Left\nwait 500\nkey Right\nwait 1500\nkey Esc\n"), 0);
    EXPECT_TRUE(memory_taken);
    EXPECT_FALSE(music_on_at_turn);
}

TEST_F(book_world, a_book_of_more_than_255_pages_says_so_and_closes) {
    std::vector<std::string> texts(256, "a page");
    test_book book(texts, 16);
    book.record.book_picture = 5121;
    std::vector<book_record> books(world_book_table.begin(), world_book_table.end());
    books[0] = book.record;
    install_book_table(books);
    const std::string transcript = dir.file("transcript.txt");
    host_open_transcript(transcript.c_str());
    EXPECT_EQ(read(0, 2, "key Space\nwait 500\n"), 1);
    host_open_transcript(nullptr);
    install_book_table(world_book_table);
    EXPECT_NE(read_file(transcript).find("[2C:0000]"), std::string::npos);
    EXPECT_EQ(screen_mode, MODE_640X480);
}
