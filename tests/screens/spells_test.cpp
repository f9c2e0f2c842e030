// The spell table, learn_spell and the spell screen, played by scripted
// clicks and keys on the stand-in pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/saved_state.h"
#include "engine/verbs.h"
#include "host/host.h"
#include "screens/screens_fixture.h"
#include "screens/spells.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"

namespace {

constexpr int PLAYER = 1;   // magical

void set_known(std::initializer_list<int> runes, std::initializer_list<int> spells) {
    std::fill(std::begin(known_runes), std::end(known_runes), 0);
    std::fill(std::begin(known_spells), std::end(known_spells), 0);
    for (int r : runes) known_runes[r - 1] = 1;
    for (int s : spells) known_spells[s] = 1;
}

std::string click(int x, int y, int then_ms = 300) { return script_click(x, y, then_ms); }

// The centre of tile k (1-based): tiles are 28 pixels apart, 11 a row.  The
// glide and a spell's animation are over when the next line comes.
std::string click_tile(int k) { return click(19 + 28 * ((k - 1) % 11), 12 + 19 * ((k - 1) / 11), 2500); }

class spell_world : public full_screen_world {
protected:
    spell_world() {
        set_known({14, 17, 27}, {1, 2});   // the new game's runes and spells
        current_spell = 0;
        current_verb = VERB_USE_MAGIC;
        direct_object = PLAYER;
    }
    static int run(const std::string& script) {
        host_headless_set_script_text("wait 500\n" + script);
        return run_spell_screen();
    }
};

}  // namespace

TEST(spell_table, learn_spell_teaches_a_spell_and_its_runes_once) {
    set_known({14, 17, 27}, {1, 2});
    for (int verb : {0, 30, 48, -1}) {
        EXPECT_EQ(learn_spell(verb), -1) << verb;
    }
    EXPECT_EQ(std::count(std::begin(known_spells), std::end(known_spells), 1), 2);
    EXPECT_EQ(std::count(std::begin(known_runes), std::end(known_runes), 1), 3);

    EXPECT_EQ(learn_spell(41), 10);   // Ward
    EXPECT_TRUE(known_spells[10]);
    for (int r : {1, 16, 33, 22}) EXPECT_TRUE(known_runes[r - 1]) << r;
    EXPECT_EQ(std::count(std::begin(known_runes), std::end(known_runes), 1), 7);

    // A known spell is left as it is, its runes too.
    known_runes[16 - 1] = 0;
    EXPECT_EQ(learn_spell(41), 10);
    EXPECT_FALSE(known_runes[16 - 1]);
    EXPECT_EQ(learn_spell(47), 16);
}

TEST(spell_table, each_spell_is_found_by_its_runes_in_their_order) {
    for (const spell_record& sp : spell_table) {
        EXPECT_EQ(find_spell_by_runes(sp.runes, sp.rune_count), sp.verb) << sp.verb;
        EXPECT_EQ(learn_spell(sp.verb), int(&sp - spell_table));
    }
    struct no_spell {
        std::vector<int32_t> runes;
    };
    const no_spell cases[] = {{{14, 27}}, {{27}}, {{1, 16, 33}}, {{27, 14, 17, 1, 2}}, {{}}, {{1, 16, 33, 22, 11, 5}}};
    for (const no_spell& c : cases) EXPECT_EQ(find_spell_by_runes(c.runes.data(), int(c.runes.size())), 0);
    EXPECT_EQ(find_spell_by_runes(), 0);   // no screen open: no runes laid
}

TEST_F(spell_world, heat_is_cast_from_two_runes_and_the_main_screen_comes_back_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    // Tiles: 1 = rune 14, 2 = rune 17, 3 = rune 27.
    EXPECT_EQ(run(click_tile(3) + click_tile(1) + "key Enter\n"), 32);
    EXPECT_EQ(current_spell, 32);
    EXPECT_EQ(current_verb, 32);
    EXPECT_EQ(screen_mode, MODE_640X480);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
}

TEST_F(spell_world, the_screen_answers_0_for_runes_of_no_spell_and_minus_1_when_left) {
    struct play {
        const char* what;
        std::string script;
        int result;
    };
    const play plays[] = {
        {"the order counts", click_tile(1) + click_tile(3) + "key c\n", 0},
        {"Esc", click_tile(3) + "key Esc\n", -1},
        {"Exit button", click_tile(3) + click(280, 146), -1},
        {"Cast without a rune is ignored", "key Enter\n" + click(158, 167) + "key Esc\n", -1},
        {"the Cast button", click_tile(3) + click_tile(1) + click(158, 167), 32},
        {"Reset takes every rune", click_tile(3) + click_tile(1) + "key r\nwait 300\n" + click_tile(2) + "key Enter\n", 0},
        {"Undo takes the last rune", click_tile(3) + click_tile(1) + click_tile(2) + "key u\nwait 2500\nkey Enter\n", 32},
        // Five runes, a sixth refused: two undos leave Cold.
        {"a sixth rune", click_tile(3) + click_tile(1) + click_tile(2) + click_tile(1) + click_tile(1) + click_tile(3) +
                             "key u\nwait 1000\nkey u\nwait 2500\nkey Enter\n",
         33},
    };
    for (const play& p : plays) {
        current_verb = VERB_USE_MAGIC;
        EXPECT_EQ(run(p.script), p.result) << p.what;
        EXPECT_EQ(current_spell, p.result) << p.what;
        EXPECT_EQ(current_verb, p.result > 0 ? p.result : VERB_USE_MAGIC) << p.what;
    }
}

TEST_F(spell_world, composing_a_spell_teaches_it_and_ward_grows_into_possession) {
    set_known({1, 11, 16, 22, 33}, {});
    // Tiles in rune order: 1, 11, 16, 22, 33.
    EXPECT_EQ(run(click_tile(1) + click_tile(3) + click_tile(5) + click_tile(4) + "key Enter\n"), 41);
    EXPECT_TRUE(known_spells[10]);   // Ward
    EXPECT_FALSE(known_spells[9]);
    EXPECT_EQ(run(click_tile(1) + click_tile(3) + click_tile(5) + click_tile(4) + click_tile(2) + "key Enter\n"), 40);
    EXPECT_TRUE(known_spells[9]);    // Possession
    EXPECT_TRUE(known_spells[0]);    // Identify: rune 1 alone, on the way
}

TEST_F(spell_world, all_33_runes_lie_in_three_rows_of_11_in_rune_order) {
    set_known({}, {});
    for (int r = 1; r <= RUNE_COUNT; ++r) known_runes[r - 1] = 1;
    // Hunger: runes 3, 16, 25 are tiles 3 (row 1), 16 (row 2) and 25 (row 3).
    EXPECT_EQ(run(click_tile(3) + click_tile(16) + click_tile(25) + "key Enter\n"), 42);
    // Use Magic on: no animation, never offered by Choose.
    EXPECT_EQ(run(click_tile(2) + click_tile(21) + click_tile(33) + click_tile(32) + "key Enter\n"), 47);
    EXPECT_TRUE(known_spells[16]);
}

TEST_F(spell_world, choose_lays_a_known_spell_without_teaching) {
    // Heat and Cold are listed from 10 pixels below the dialog's top (at
    // y 14), one 10-pixel line each; Cancel is 145 pixels below its top.
    EXPECT_EQ(run("key s\nwait 300\nmove 160 39\nwait 100\n" + click(160, 39, 3000) + "key Enter\n"), 33);
    EXPECT_EQ(std::count(std::begin(known_spells), std::end(known_spells), 1), 2);
    // Enter picks the line under the pointer.
    EXPECT_EQ(run("key s\nwait 300\nmove 160 29\nwait 100\nkey Enter\nwait 3000\nkey Enter\n"), 32);
    // Cancel, a press outside the dialog and Esc choose nothing.
    for (const std::string& leave : {click(160, 163), click(5, 195), std::string("key Esc\n")}) {
        EXPECT_EQ(run("key s\nwait 300\n" + leave + "wait 300\nkey Enter\nkey Esc\n"), -1) << leave;
    }
    // With no known spell but Use Magic on, nothing opens.
    set_known({14, 17, 27}, {16});
    EXPECT_EQ(run("key s\nwait 300\nkey Enter\nkey Esc\n"), -1);
}

namespace {

struct road_log {
    std::vector<std::vector<int>> defaults;   // {verb performed, current_verb}
    std::vector<std::vector<int>> shown;      // sentences shown without running
};
road_log road;

template <int V>
int record_default() {
    road.defaults.push_back({V, current_verb, direct_object});
    // A handler of the transfer presets the Transfer sentence for the player.
    if (V == VERB_TRANSFER) command_verb = VERB_TRANSFER;
    return 1;
}
const default_verb_entry road_defaults[] = {
    {32, record_default<32>}, {34, record_default<34>}, {VERB_TRANSFER, record_default<VERB_TRANSFER>}};

}  // namespace

TEST_F(spell_world, use_magic_runs_the_cast_spell_through_the_command_road) {
    road = road_log{};
    install_spell_screen();
    install_default_verbs(road_defaults, int(std::size(road_defaults)));
    command_hooks.show_sentence = [](int verb, int first, int second) { road.shown.push_back({verb, first, second}); };
    set_known({6, 14, 17, 27, 28}, {1, 2});   // tiles: 6, 14, 17, 27, 28
    auto use_magic = [](const std::string& script) {
        command_verb = VERB_USE_MAGIC;
        command_first = PLAYER;
        command_second = 0;
        host_headless_set_script_text("wait 500\n" + script);
        execute_command();
    };

    use_magic(click_tile(4) + click_tile(2) + "key Enter\n");
    EXPECT_EQ(road.defaults, (std::vector<std::vector<int>>{{32, 32, PLAYER}}));
    EXPECT_EQ(last_spell, 32);
    EXPECT_EQ(spell_cancelled, 0);
    EXPECT_TRUE(road.shown.empty());

    // Rune Transfer: the chain goes on as Transfer, whose preset sentence is
    // shown after the turn.
    road = road_log{};
    use_magic(click_tile(1) + click_tile(5) + "key Enter\n");
    EXPECT_EQ(road.defaults, (std::vector<std::vector<int>>{{34, 34, PLAYER}}));
    EXPECT_EQ(last_spell, 34);
    EXPECT_TRUE(road.shown.empty()) << "the transfer's default ran only if Rune Transfer's passed";

    install_default_verbs(road_defaults + 2, 1);   // nothing answers Rune Transfer now
    road = road_log{};
    use_magic(click_tile(1) + click_tile(5) + "key Enter\n");
    EXPECT_EQ(road.defaults, (std::vector<std::vector<int>>{{VERB_TRANSFER, VERB_TRANSFER, PLAYER}}));
    EXPECT_EQ(road.shown, (std::vector<std::vector<int>>{{VERB_TRANSFER, PLAYER, 0}}));

    // Left, or cast with runes of no spell: the command road's own answers.
    world.printed.clear();
    use_magic("key Esc\n");
    EXPECT_EQ(last_spell, -1);
    EXPECT_EQ(spell_cancelled, 1);
    use_magic(click_tile(2) + "key Enter\n");
    EXPECT_EQ(last_spell, 0);
    EXPECT_EQ(spell_cancelled, 0);
    EXPECT_NE(world.printed.find("[05:0008]"), std::string::npos) << world.printed;
    EXPECT_NE(world.printed.find("[05:0007]"), std::string::npos) << world.printed;
    EXPECT_EQ(screen_mode, MODE_640X480);
    install_default_verbs(nullptr, 0);
    command_hooks = command_services{};
}

TEST_F(spell_world, a_board_that_will_not_load_leaves_at_once_with_the_main_screen_whole) {
    hide_cursor();
    std::vector<uint8_t> main_screen = screen_pixels();
    std::remove(dir.file("PIC/TVEIL060.PIC").c_str());
    EXPECT_EQ(run("key Enter\n"), -1);
    EXPECT_EQ(current_spell, -1);
    EXPECT_EQ(screen_mode, MODE_640X480);
    hide_cursor();
    EXPECT_EQ(screen_pixels(), main_screen);
}
