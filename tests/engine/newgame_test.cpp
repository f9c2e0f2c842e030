// New game, the room pictures and the grey view of animal mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mainloop.h"
#include "engine/newgame.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "screen_fixture.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

namespace {
// The hooks are lambdas without captures, so the record they share has to live outside the test.
// One list for all of them also shows the order between different hooks.
std::vector<std::string> calls;
}  // namespace

using new_game_test = screen_world;

TEST_F(new_game_test, PreparesTheGameAndDescribesTheFirstRoom) {
    calls.clear();
    // Answering 0 means that no saved game was restored, so new_game goes on to prepare a fresh
    // one.
    newgame_hooks.offer_restore = [] { calls.push_back("offer"); return 0; };
    newgame_hooks.room_music = [](int room) { calls.push_back("music " + std::to_string(room)); };
    newgame_hooks.watch_book_page = [](int book, int page) {
        calls.push_back("watch " + std::to_string(book) + "," + std::to_string(page));
    };
    // The verb check at the end would mean little for objects that do not exist, so their presence
    // is asserted first.
    for (int obj = 387; obj <= 392; ++obj) ASSERT_TRUE(obj_kind(obj));
    world.handler_calls.clear();
    light_source = 0;
    new_game();
    EXPECT_EQ(calls, (std::vector<std::string>{"offer", "watch 7,12", "watch 7,14", "watch 6,4",
                                               "music " + std::to_string(tw::HALL)}));
    std::vector<int> messages;
    for (const handler_call& c : world.handler_calls)
        if (c.handler == obj_handler(tw::HALL)) messages.push_back(c.message);
    // Other handlers may be called too, so the list is filtered by the hall's. The view is
    // composed and ready before the room resumes and describes itself.
    EXPECT_EQ(messages, (std::vector<int>{MSG_COMPOSE_VIEW, MSG_VIEW_READY, MSG_RESUME, MSG_DESCRIBE_FIRST}));
    EXPECT_EQ(light_source, tw::HALL);
    EXPECT_EQ(party_count, 1);
    EXPECT_TRUE(obj_flag(tw::HALL, OF_SEEN));
    EXPECT_TRUE(obj_flag(tw::HALL, OF_MENTIONED));
    EXPECT_EQ(current_window, WIN_TEXT);
    for (int obj = 387; obj <= 392; ++obj)
        for (const int32_t* v = obj_verbs(obj); *v; ++v) EXPECT_NE(*v, 62) << obj;

    // A restart offers no restore.
    calls.clear();
    // The second call in the same run counts as a restart, so the first recorded call is the book
    // page instead of the offer.
    new_game();
    EXPECT_EQ(calls.front(), "watch 7,12");
    newgame_hooks = newgame_services{};
}

TEST_F(new_game_test, RoomPictureRules) {
    EXPECT_EQ(room_picture(3), 0x20C);
    EXPECT_EQ(room_picture(482), 0x4600);
    // -1 means no picture: room 2 has none, and 0 and 488 are not valid rooms.
    EXPECT_EQ(room_picture(2), -1);
    EXPECT_EQ(room_picture(0), -1);
    EXPECT_EQ(room_picture(488), -1);

    reset_saved_state();
    EXPECT_EQ(room_picture(66), 0x300);
    ship_in_pellomir = 1;
    EXPECT_EQ(room_picture(66), 0x304);

    // Room 466 shows the object's picture until it is set down or held.
    hub_object_placed = 0;
    EXPECT_EQ(room_picture(466), 0x1302);
    move_obj(477, 1, 0);
    EXPECT_EQ(room_picture(466), 0x1303);
    // The object is taken out of object 1 again, so that the flag alone has to give 0x1303.
    move_obj(477, 0, 0);
    hub_object_placed = 1;
    EXPECT_EQ(room_picture(466), 0x1303);

    EXPECT_EQ(room_picture(178), 0x511);
    schedule_event(6, 2);
    EXPECT_EQ(room_picture(178), 0x515);
    EXPECT_EQ(room_picture(368), 0xE01);
    animal_mode = 1;
    EXPECT_EQ(room_picture(368), 0xE16);
    reset_saved_state();
    newgame_hooks = newgame_services{};
}

TEST_F(new_game_test, GreyPaletteKeepsTheInterfaceColours) {
    for (int i = 0; i < 256; ++i) {
        // The three components differ within nearly every entry, so turning one grey shows. Each
        // stays within 0..63.
        screen_palette[i * 3] = uint8_t(i % 64);
        screen_palette[i * 3 + 1] = uint8_t((i * 3) % 64);
        screen_palette[i * 3 + 2] = uint8_t((i * 7) % 64);
    }
    std::vector<uint8_t> before(screen_palette, screen_palette + 768);
    palette_pending = 0;
    grey_palette();   // not an animal: nothing
    EXPECT_EQ(std::vector<uint8_t>(screen_palette, screen_palette + 768), before);
    EXPECT_EQ(palette_pending, 0);
    animal_mode = 1;
    grey_palette();
    EXPECT_EQ(palette_pending, 1);
    // Entry 16 is (16, 48, 48) and would become 38 if it were converted, so finding it unchanged
    // proves that it was left out.
    for (int i : {0, 16, 25, 254, 255})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(screen_palette[i * 3 + c], before[size_t(i * 3 + c)]) << i;
    // Entry 40: (40, 56, 24) gives (31*40 + 52*56 + 17*24 + 50) / 100 = 46.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(screen_palette[40 * 3 + c], 46);
    // animal_mode is global and would otherwise carry over into later tests.
    animal_mode = 0;
}
