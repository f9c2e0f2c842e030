// The debug menu on the main screen: the access word and its setting, the
// flags dialog, take and teleport through their dialogs by keys, and the
// table of state bytes.
#include "engine/debug_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen_input.h"
#include "engine/sentence.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "screen_fixture.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/input/events.h"
#include "system/input/listbox.h"
#include "system/text/textwin.h"

namespace {

using namespace tw;

struct debug_world : screen_world {
    debug_world() {
        host_open_transcript(dir.file("transcript.txt").c_str());
        load_scrollbar_images(31);
        install_screen_handlers();
        install_sentence_handlers();
        install_debug_handlers();
        redraw_screen(EV_REDRAW_ALL);
    }
    ~debug_world() override {
        host_open_transcript(nullptr);
        free_config();
    }
    std::string transcript() const { return read_file(dir.file("transcript.txt")); }
    static void press(int key) { bios_key_push(uint8_t(key < 256 ? key : 0), uint8_t(key < 256 ? 0 : key - 256)); }
    static void type(const std::string& keys) {
        for (char c : keys) press(uint8_t(c));
    }
    static void press_times(int key, int n) {
        for (int i = 0; i < n; ++i) press(key);
    }
    static std::string pending_keys() {
        std::string keys;
        while (key_pending()) keys += char(get_key());
        return keys;
    }
    // "CORVAN.INI" of the text given, read as start-up reads it.
    void config(const std::string& text) const {
        write_file(dir.file("CORVAN.INI"), text);
        read_config(0, nullptr, "C:\\TVEIL\\");
    }
};

}  // namespace

TEST_F(debug_world, TheAccessWordInEitherCaseAWrongLetterAndASecondTry) {
    // A wrong letter: "Huh?", and the keys after it are the main screen's.
    type("quiX");
    type("lv");
    EXPECT_EQ(ask_debug_word(), 0);
    EXPECT_EQ(debug_enabled, 0);
    EXPECT_EQ(pending_keys(), "lv");
    EXPECT_NE(transcript().find("Yes?"), std::string::npos);
    EXPECT_NE(transcript().find("Huh?"), std::string::npos);
    EXPECT_EQ(transcript().find("Ok."), std::string::npos);

    // Lower case is made upper case.
    type("quintal");
    EXPECT_EQ(ask_debug_word(), 1);
    EXPECT_EQ(debug_enabled, 1);
    EXPECT_NE(transcript().find("Ok."), std::string::npos);
    EXPECT_FALSE(key_pending());
    debug_enabled = 0;
    type("QUINTAL");
    EXPECT_EQ(ask_debug_word(), 1);
}

TEST_F(debug_world, TheDebugKeysAskForTheWordUntilItIsGiven) {
    // Alt-F10 with a wrong word runs nothing; the next debug key asks again,
    // and the right word opens its dialog at once.
    type("quest");
    handle_key(KEY_ALT_F10);
    EXPECT_EQ(debug_enabled, 0);
    EXPECT_EQ(current_room, HALL);
    EXPECT_EQ(pending_keys(), "st");
    type("quintal");
    type("y");   // the teleport dialog: "yard"
    press(KEY_ENTER);
    handle_key(KEY_ALT_F10);
    EXPECT_EQ(debug_enabled, 1);
    EXPECT_EQ(current_room, YARD);
    // Once on, no word is asked.
    type("h");
    press(KEY_ENTER);
    handle_key(KEY_ALT_F10);
    EXPECT_EQ(current_room, HALL);
    EXPECT_FALSE(key_pending());
}

TEST_F(debug_world, TheWordIsASetting) {
    config("DEBUGWORD marmots\r\n");
    EXPECT_STREQ(debug_access_word(), "MARMOTS");
    type("quintal");
    EXPECT_EQ(ask_debug_word(), 0);
    pending_keys();
    type("Marmots");
    EXPECT_EQ(ask_debug_word(), 1);

    // A setting that is not seven letters locks the keys, with a message.
    debug_enabled = 0;
    for (const char* bad : {"DEBUGWORD QUIN\r\n", "DEBUGWORD QUINTAL8\r\n", "DEBUGWORD QU1NTAL\r\n", "DEBUGWORD\r\n"}) {
        free_config();
        config(bad);
        EXPECT_STREQ(debug_access_word(), "") << bad;
        type("quintal");
        EXPECT_EQ(ask_debug_word(), 0) << bad;
        pending_keys();
    }
    EXPECT_NE(platform.err.find("DEBUGWORD must be seven letters"), std::string::npos);
}

TEST_F(debug_world, TheTablePointsAtTheSavedBytes) {
    EXPECT_EQ(debug_flag_table[0].state, &snake_held);
    EXPECT_STREQ(debug_flag_table[0].label, "Snake Held");
    EXPECT_EQ(debug_flag_table[25].state, &symbols_solved);
    EXPECT_STREQ(debug_flag_table[25].label, "Solved Dward Symbols");
    for (int row = 27; row <= 42; ++row) {
        const int byte = row == 33 ? 7 : row == 34 ? 6 : row - 27;
        EXPECT_EQ(debug_flag_table[row - 1].state, &known_spells[byte]) << row;
    }
    EXPECT_STREQ(debug_flag_table[32].label, "Spell - Motion");
    EXPECT_STREQ(debug_flag_table[39].label, "Spell - Ressurection");
    for (int row = 43; row <= 50; ++row) EXPECT_EQ(debug_flag_table[row - 1].state, &route_flags[row - 43]) << row;
    EXPECT_STREQ(debug_flag_table[49].label, "Travel Map - Secret Cave");
}

TEST_F(debug_world, ListsKeepCaseInsensitiveOrder) {
    const char* list[6] = {};
    EXPECT_EQ(debug_list_insert(list, "beta", 0), 0);
    EXPECT_EQ(debug_list_insert(list, "Alpha", 1), 0);
    EXPECT_EQ(debug_list_insert(list, "gamma", 2), 2);
    EXPECT_EQ(debug_list_insert(list, "alpha", 3), 1);   // after its equal
    EXPECT_EQ(debug_list_insert(list, "Delta", 4), 3);
    const char* expected[] = {"Alpha", "alpha", "beta", "Delta", "gamma"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(list[i], expected[i]);
    EXPECT_EQ(list[5], nullptr);
}

TEST_F(debug_world, TheFlagsDialogLeavesEveryByteZeroOrOne) {
    // A byte that holds 2 and stays in "Set" becomes 1.
    snake_held = 2;
    route_flags[3] = 1;
    press(KEY_ESC);
    debug_flags();
    EXPECT_EQ(snake_held, 1);
    EXPECT_EQ(route_flags[3], 1);
    EXPECT_EQ(known_spells[1], 1);
    EXPECT_EQ(guard_down, 0);

    // Letters jump in the Reset list; Enter moves the entry to "Set".
    type("r");   // "Rat Disappointed"
    press(KEY_ENTER);
    press(KEY_ESC);
    debug_flags();
    EXPECT_EQ(rat_disappointed, 1);
    EXPECT_EQ(rat_got_pick, 0);

    // Every entry moved to "Reset": all fifty bytes 0.
    int set = 0;
    for (const debug_flag& f : debug_flag_table) set += *f.state ? 1 : 0;
    EXPECT_EQ(set, 5);   // the two spells known at the start and the three set above
    press(KEY_RIGHT);    // the lower list, "Set"
    press_times(KEY_ENTER, set + 2);
    press(KEY_ESC);
    debug_flags();
    for (const debug_flag& f : debug_flag_table) EXPECT_EQ(*f.state, 0) << f.label;
    // The dialog covered the screen: the main screen is whole again.
    EXPECT_TRUE(window_open(WIN_SCROLL));
}

TEST_F(debug_world, TakeOffersWhatTheActorDoesNotHoldAndNothingThatHoldsIt) {
    // The player sits in the box on the table.
    ASSERT_EQ(move_obj(player, BOX, 1), 1);
    EXPECT_EQ(debug_take_offers(player), 0);
    EXPECT_EQ(debug_take_offers(BAG), 0);     // held directly
    EXPECT_EQ(debug_take_offers(BOX), 0);     // holds the player
    EXPECT_EQ(debug_take_offers(KEY), 1);     // in the bag
    EXPECT_EQ(debug_take_offers(COIN), 1);
    EXPECT_EQ(debug_take_offers(MAN), 1);
    EXPECT_EQ(debug_take_offers(HALL), 0);
    EXPECT_EQ(debug_take_offers(DOOR), 0);    // fixed

    // By keys: "b" would reach "bag" and "box", were they offered.
    type("b");
    press(KEY_ENTER);
    debug_take();
    EXPECT_EQ(obj_loc(CHEST), player);
    EXPECT_EQ(obj_slot(CHEST), 0);
    EXPECT_EQ(obj_loc(player), BOX);

    // Esc takes nothing.
    press(KEY_ESC);
    debug_take();
    EXPECT_EQ(obj_loc(KEY), BAG);
}

TEST_F(debug_world, ManyTakesKeepTheObjectPanelInItsSlots) {
    for (int i = 0; i < PANEL_SLOTS + 8; ++i) {
        press(KEY_END);
        press(KEY_ENTER);
        debug_take();
    }
    int held = 0;
    for (int obj = obj_child(player, 0); obj && held <= OBJECT_COUNT; obj = obj_next(obj)) ++held;
    EXPECT_GE(held, PANEL_SLOTS);
    collect_panel_objects();
    EXPECT_EQ(panel_count, PANEL_SLOTS);
    redraw_screen(EV_REDRAW_ALL);
}

TEST_F(debug_world, TeleportOffersEveryOtherRoom) {
    EXPECT_EQ(debug_teleport_offers(HALL), 0);   // the current room
    EXPECT_EQ(debug_teleport_offers(2), 0);
    EXPECT_EQ(debug_teleport_offers(CELLAR), 1);
    EXPECT_EQ(debug_teleport_offers(BOX), 0);
    type("c");
    press(KEY_ENTER);
    debug_teleport();
    EXPECT_EQ(current_room, CELLAR);
    press(KEY_ESC);
    debug_teleport();
    EXPECT_EQ(current_room, CELLAR);
}
