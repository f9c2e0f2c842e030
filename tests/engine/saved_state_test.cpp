// The saved blocks: their table's order, sizes and widths against the saved
// game's offsets, and their first values.
#include "engine/saved_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/content.h"
#include "engine/objects.h"

namespace {

constexpr int BLOCKS_AT = 18128;   // the blocks' place in the saved game

// The file offset of the block named `name` (-1 when there is none).
int offset_of(const std::string& name) {
    // Offsets are not stored in the table; they are the running sum of the sizes before a block.
    // day_count takes 4 bytes at 18128, so spare_engine_flag falls at 18132 and, being 1 byte,
    // puts current_room at 18133. Reordering or resizing one block therefore moves every later
    // one.
    int at = BLOCKS_AT;
    for (const save_block& b : save_table) {
        if (name == b.name) return at;
        at += b.size;
    }
    return -1;
}

}  // namespace

TEST(saved_state, TheTableLaysTheBlocksOutAsTheSavedGame) {
    int total = 0;
    std::set<std::string> names;
    for (const save_block& b : save_table) {
        total += b.size;
        // insert reports false in second for a name already in the set. Names must be unique
        // because offset_of stops at the first match and would never reach a later twin.
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_TRUE(b.width == 1 || b.width == 2 || b.width == 4) << b.name;
        // A block may be an array, so its size must be a whole number of elements: verb_list_pool
        // has 1956 bytes at width 4, which is 489 elements.
        EXPECT_EQ(b.size % b.width, 0) << b.name;
    }
    EXPECT_EQ(save_table.size(), 221u);
    EXPECT_EQ(total, SAVE_BLOCK_BYTES);

    struct row {
        const char* name;
        int offset, size, width;
    };
    // A sample spread from the first block towards the end, so a wrong size between two rows shows
    // up as a wrong offset in the later row.
    const row rows[] = {
        {"day_count", 18128, 4, 4},         {"spare_engine_flag", 18132, 1, 1}, {"current_room", 18133, 2, 2},
        {"party_list", 18155, 40, 4},       {"say_flags", 18197, 1147, 1},      {"verb_list_pool", 20423, 1956, 4},
        {"known_spells", 22379, 17, 1},     {"ship_landing_room", 22445, 2, 2}, {"song_stage", 22548, 4, 4},
        {"animal_mode", 22577, 1, 1},       {"focus_rune", 22688, 4, 4},        {"once_flags[10]", 22706, 1, 1},
        {"maze_row", 22717, 4, 4},          {"maze_cells", 22765, 400, 4},      {"watched_pages", 23171, 36, 4},
        {"crush_scored", 23207, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(offset_of(r.name), r.offset);
        // offset_of gives only the place, so size and width need their own search. For a name that
        // is absent this loop checks nothing, and the -1 offset above is what fails.
        for (const save_block& b : save_table)
            if (std::string(b.name) == r.name) {
                EXPECT_EQ(int(b.size), r.size);
                EXPECT_EQ(int(b.width), r.width);
            }
    }
}

TEST(saved_state, ResetGivesEveryBlockItsFirstValue) {
    // Dirty every block, then reset.
    for (const save_block& b : save_table) std::memset(b.address, 0x5A, b.size);
    reset_saved_state();

    EXPECT_EQ(day_count, 1);
    EXPECT_EQ(current_room, 472);
    EXPECT_EQ(game_minutes, 720);
    EXPECT_EQ(party_count, 0);
    EXPECT_EQ(party_list[4].object, 0);
    EXPECT_EQ(ship_landing_room, 471);
    EXPECT_EQ(spare_back_alley_flag, 1);
    EXPECT_EQ(marker_place, 198);
    EXPECT_EQ(song_stage, 3);
    EXPECT_EQ(chime_position, 1);
    EXPECT_EQ(chime_pending, 1);
    EXPECT_EQ(singer_singing, 1);
    EXPECT_EQ(focus_rune, 28);
    EXPECT_EQ(hub_departure_allowed, 1);
    EXPECT_EQ(once_flags[16], 0);
    EXPECT_EQ(crush_scored, 0);
    EXPECT_EQ(score, 0);

    EXPECT_EQ(say_flags[0], 1);
    // The last element is checked as well as the first, to show that the fill reaches the end of
    // the array.
    EXPECT_EQ(say_flags[SAY_NODE_COUNT - 1], 1);
    EXPECT_EQ(menu_flags[CONV_MENU_COUNT - 1], 1);
    EXPECT_EQ(option_flags[CONV_OPTION_COUNT - 1], 1);
    EXPECT_EQ(verb_list_pool, first_verb_list_pool);
    for (int s = 0; s < SPELL_COUNT; ++s) EXPECT_EQ(known_spells[s], s == 1 || s == 2 ? 1 : 0) << s;
    // Runes count from 1 but the array from 0, so rune 14 is known_runes[13]; spells above use
    // their index directly.
    for (int r = 1; r <= RUNE_COUNT; ++r) EXPECT_EQ(known_runes[r - 1], r == 14 || r == 17 || r == 27 ? 1 : 0) << r;
    for (uint8_t f : route_flags) EXPECT_EQ(f, 0);
    // The maze's cells are the world's content.
    const int32_t* first_cells = game_content().saved.maze_cells;
    for (int i = 0; i < MAZE_SIZE * MAZE_SIZE; ++i) EXPECT_EQ(maze_cells[i], first_cells ? first_cells[i] : 0) << i;
    for (const watched_page& w : watched_pages) {
        EXPECT_EQ(w.book, -1);
        EXPECT_EQ(w.page, 0);
        EXPECT_EQ(w.shown, 0);
    }
}

TEST(saved_state, InstalledContentGivesTheOptionsAndTheMaze) {
    static uint8_t options[CONV_OPTION_COUNT] = {};
    static int32_t cells[MAZE_SIZE * MAZE_SIZE] = {};
    options[5] = 1;
    cells[14] = 0x0F;
    install_saved_content({options, cells});
    // Every option is set beforehand, so the 0 expected in option 4 can only come from the reset
    // applying the installed table.
    std::memset(option_flags, 1, sizeof option_flags);
    reset_saved_state();
    EXPECT_EQ(option_flags[4], 0);
    EXPECT_EQ(option_flags[5], 1);
    EXPECT_EQ(maze_cells[14], 0x0F);
    // With empty content the reset falls back to options of 1 and maze cells of 0.
    install_saved_content({});
    reset_saved_state();
    EXPECT_EQ(option_flags[4], 1);
    EXPECT_EQ(maze_cells[14], 0);
}
