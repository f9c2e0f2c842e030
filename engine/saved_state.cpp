// The saved state's blocks, their table and their first values.
#include "engine/saved_state.h"

#include <algorithm>
#include <cstring>
#include <type_traits>


// Holds the game's saved variables as globals and describes their blocks in one table, which
// drives the reset. install_saved_content only stores the content's starting data;
// reset_saved_state writes the live variables, first the rows with one uniform value through fill,
// then the blocks that have a rule of their own. A static initialiser at the end runs one reset as
// the program starts, with the fallback values if no content is installed by then. Content
// installed later reaches the variables only at the next reset.
int32_t day_count;
uint8_t spare_engine_flag;
int16_t current_room;
int32_t score;
int16_t previous_room;
int32_t turn_count;
int32_t game_minutes;
int32_t party_count;
int16_t follower;
// Five records of two 32-bit fields make a 40-byte block, which the table treats as ten 4-byte
// elements. A reset clears all five slots, whatever party_count held.
party_entry party_list[PARTY_SLOTS];
int16_t light_source;
uint8_t say_flags[SAY_NODE_COUNT];
// A reset copies these from the installed content, or sets them all to 1 when there is none.
uint8_t option_flags[CONV_OPTION_COUNT];
uint8_t menu_flags[CONV_MENU_COUNT];
// Has 490 cells, of which the table's row covers the first 489 (1,956 bytes). The last cell is the
// end marker and lies outside the saved block, so its 0 comes from the reset and must not be
// overwritten.
std::array<int32_t, VERB_POOL_CELLS + 1> verb_list_pool;
// Indexed directly by the entry number of the spell table, 0..16, unlike known_runes, which is
// shifted by one.
uint8_t known_spells[SPELL_COUNT];
// Rune r is at index r - 1, so rune 33 is the last element, index 32.
uint8_t known_runes[RUNE_COUNT];
uint8_t route_flags[ROUTE_FLAG_COUNT];
int32_t pw_fill_level;
uint8_t pipe_fixed;
uint8_t old_dwarf_happy;
uint8_t time_set_to_four;
uint8_t symbols_solved;
int16_t ship_landing_room;
uint8_t guard_down;
uint8_t elf_cooperative;
uint8_t given_ring;
int32_t current_spell;
uint8_t flown_elf_ship;
uint8_t removed_bar;
uint8_t tapestry_open;
uint8_t learned_tapestry_spell;
uint8_t captured_ship;
uint8_t ship_in_pellomir;
uint8_t alley_dangerous;
uint8_t inventory_taken;
int16_t stashed_objects;
uint8_t rat_disappointed;
uint8_t rat_is_friend;
uint8_t rat_got_something;
uint8_t rat_got_pick;
uint8_t ready_to_kill;
int32_t door_lock_moves;
uint8_t merchant_door_open;
uint8_t solved_merchant_clock;
uint8_t got_amulet;
uint8_t sw_wall_open;
uint8_t sw_lock_open;
int32_t second_lock_moves;
uint8_t spare_back_alley_flag;
uint8_t door_lock_tried;
uint8_t sw_box_moved;
int32_t sw_combination;
uint8_t sw_key_placed;
int32_t sw_items_taken;
uint8_t sw_south_open;
int32_t sw_combo_progress;
uint8_t realm_one_departed;
uint8_t pw_reward_given;
uint8_t pw_passage_open;
uint8_t pw_topic_3_asked;
uint8_t pw_topic_1_asked;
uint8_t pw_promised;
uint8_t gv_deal_made;
uint8_t cb_113_agreed;
uint8_t rat_gift_given;
uint8_t rat_hideout_met;
uint8_t actor173_fatal;
uint8_t amulet_offer_made;
uint8_t way_east_open;
int32_t rope_swing_spare;
int32_t grove_scene_step;
int16_t marker_place;
int16_t swing_end;
uint8_t creature_dead;
uint8_t creature_roused;
int32_t creature_attacks;
uint8_t companion_joined;
uint8_t companion235_song;
uint8_t companion235_free;
int32_t gifts_to_235;
uint8_t item271_cut;
uint8_t realm_two_done;
uint8_t gv_vault_scene_done;
uint8_t room208_send_out;
uint8_t companion_waits_a;
uint8_t marker_jump_scored;
uint8_t companion_waits_b;
uint8_t rope_swing_talk_b;
uint8_t rope_swing_talk_a;
uint8_t fatal_talk_198;
uint8_t closing_talk_done;
int32_t song_stage;
int32_t chime_position;
uint8_t chime_running;
uint8_t chime_engaged;
uint8_t chime_load_placed;
uint8_t chime_pending;
uint8_t room332_left;
uint8_t snake_held;
uint8_t singer_follows;
uint8_t singer_singing;
uint8_t well_actor_waiting;
uint8_t well_actor_follows;
uint8_t well_actor_will_follow;
uint8_t well_actor_holds_snake;
uint8_t singer_gives_book;
uint8_t singer_will_follow;
uint8_t singer_takes_book;
uint8_t singer_stays;
uint8_t held_captive;
int32_t captive_turns;
uint8_t animal_mode;
uint8_t creature_fed;
uint8_t creature_met;
int32_t creature_feed_count;
uint8_t side_way_open;
uint8_t prince_lost;
int32_t prince_fade_count;
uint8_t prince_drank;
uint8_t bottle_drained;
uint8_t creature_follows;
uint8_t prince_companion;
uint8_t refugees_accepted;
int32_t refugee_chatter;
uint8_t camp_scene_played;
uint8_t chime_item_freed;
uint8_t companion317_joined;
uint8_t maze_guide_shown;
int32_t lava_count;
uint8_t maze_scent_taken;
int32_t lava_warnings;
uint8_t lava_elsewhere;
uint8_t camp_talk_fatal;
uint8_t offering_made;
uint8_t camp_menu_once;
uint8_t camp_item_talk_done;
uint8_t done_possession;
int32_t item400_state;
uint8_t wall_opened;
uint8_t wall_opening;
int32_t wall_event_count;
uint8_t bottle_null_water;
uint8_t item400_placed;
uint8_t stone_rune_passed;
uint8_t realm_one_attuned;
uint8_t realm_two_attuned;
uint8_t realm_three_attuned;
uint8_t realm_four_attuned;
uint8_t stone_runes_spent;
uint8_t realm_one_flown;
uint8_t realm_two_flown;
uint8_t realm_three_flown;
uint8_t realm_four_flown;
uint8_t forest_frozen;
uint8_t outskirts_flag_8;
uint8_t outskirts_flag_9;
uint8_t outskirts_flag_10;
uint8_t double_spell_done;
uint8_t double_searched;
int32_t growth_level;
uint8_t growth_cleared;
int32_t growth_cuts;
int32_t blade_strokes;
int32_t element_stage;
uint8_t elements_revealed;
int32_t element_turns;
uint8_t actor474_revived;
uint8_t focus_correct;
uint8_t actor474_thanked;
int32_t watch_count;
uint8_t outskirts_flag_15;
uint8_t second_companion_joined;
uint8_t shell_gift_early;
uint8_t rack_climbed;
uint8_t talk_540_done;
uint8_t companion219_takes_278;
uint8_t prince_at_landing;
uint8_t prince_met;
int16_t stashed_worn;
uint8_t shell_gift_given;
uint8_t pw_frozen;
uint8_t gv_asked_73;
int32_t focus_rune;
uint8_t shell_cove_talk;
uint8_t guard_heated;
uint8_t bottle_warm;
uint8_t hub_object_placed;
// Saved as 17 rows of one byte each, not as one block: index k is row 189 + k. Byte 11, for
// example, is index 10 and row 199. A larger ONCE_FLAG_COUNT therefore needs new rows as well.
uint8_t once_flags[ONCE_FLAG_COUNT];
uint8_t rope_swing_news;
uint8_t hub_departure_allowed;
uint8_t pw_talk_done;
uint8_t captured_once;
int32_t maze_row;
int32_t maze_column;
// Ten 32-bit elements (40 bytes), against the hundred in maze_cells, so the two cannot share an
// index.
int32_t maze_visited[MAZE_SIZE];
int32_t maze_cells[MAZE_SIZE * MAZE_SIZE];
uint8_t room267_flash;
uint8_t chime_call_pending;
uint8_t item224_taken;
uint8_t item400_points_given;
uint8_t spell40_from_book;
uint8_t spell41_from_book;
// Three records of three 32-bit fields, 36 bytes in all. A zeroed record does not count as free,
// since a free slot is marked by book -1.
watched_page watched_pages[WATCHED_PAGE_SLOTS];
uint8_t crush_scored;

namespace {

// The width of one element of a block: a scalar's own size, an array's
// element's, and 4 for the records of 32-bit fields (party, watched pages).
template <class T>
constexpr uint8_t element_width() {
    // An array gives the width of what it holds, found by calling the template again without the
    // outer extent. party_list goes from party_entry[5] to party_entry and so to 4, while
    // say_flags ends at uint8_t and gives 1.
    if constexpr (std::is_array_v<T>) {
        return element_width<std::remove_extent_t<T>>();
    } else if constexpr (std::is_class_v<T>) {
        // A record is handled as a run of 4-byte elements, so each field of a record type added to
        // the table must be 32 bits wide. A narrower field would be merged with its neighbour when
        // elements are treated one by one.
        static_assert(sizeof(T) % 4 == 0, "a record block holds 32-bit fields only");
        return 4;
    } else {
        // Stops the build for an 8-byte scalar, for instance, because fill and the table know only
        // the widths 1, 2 and 4.
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
        return uint8_t(sizeof(T));
    }
}

// The name is the text of the argument, so a row may name one array element, such as
// once_flags[0]. decltype of that expression is a reference, which is removed before the width is
// worked out.
#define SAVE_ROW(var, value) \
    save_block { #var, &(var), uint16_t(sizeof(var)), element_width<std::remove_reference_t<decltype(var)>>(), FIRST_VALUE, value }
// The 0 in the last field is a filler: the reset skips these rows in its table loop and sets the
// blocks by separate statements.
#define SAVE_OWN(var) \
    save_block { #var, &(var), uint16_t(sizeof(var)), element_width<std::remove_reference_t<decltype(var)>>(), FIRST_OWN, 0 }
// Takes the byte count from the caller because sizeof would include the pool's extra cell: 1,960
// bytes instead of 1,956. The width is given as 4, that of the pool's int32_t cells.
#define SAVE_OWN_N(var, bytes) save_block{#var, (var).data(), uint16_t(bytes), 4, FIRST_OWN, 0}

}  // namespace

// Row order is the block order of the saved game, so moving a row or changing a variable's type
// changes the file layout. The byte total checked in reset_saved_state catches a changed size, but
// not two rows of equal size that trade places. A new block needs its row, a new SAVE_BLOCK_COUNT
// and a new SAVE_BLOCK_BYTES together. The header's extern declaration gives this constexpr table
// external linkage; without it the table would be private to this source file.
constexpr std::array<save_block, SAVE_BLOCK_COUNT> save_table = {{
    SAVE_ROW(day_count, 1),   // 1
    SAVE_ROW(spare_engine_flag, 0),   // 2
    SAVE_ROW(current_room, 472),   // 3
    SAVE_ROW(score, 0),   // 4
    SAVE_ROW(previous_room, 0),   // 5
    SAVE_ROW(turn_count, 0),   // 6
    SAVE_ROW(game_minutes, 720),   // 7
    SAVE_ROW(party_count, 0),   // 8
    SAVE_ROW(follower, 0),   // 9
    SAVE_ROW(party_list, 0),   // 10
    SAVE_ROW(light_source, 0),   // 11
    SAVE_OWN(say_flags),   // 12
    SAVE_OWN(option_flags),   // 13
    SAVE_OWN(menu_flags),   // 14
    SAVE_OWN_N(verb_list_pool, VERB_POOL_CELLS * 4),   // 15
    SAVE_OWN(known_spells),   // 16
    SAVE_OWN(known_runes),   // 17
    SAVE_ROW(route_flags, 0),   // 18
    SAVE_ROW(pw_fill_level, 0),   // 19
    SAVE_ROW(pipe_fixed, 0),   // 20
    SAVE_ROW(old_dwarf_happy, 0),   // 21
    SAVE_ROW(time_set_to_four, 0),   // 22
    SAVE_ROW(symbols_solved, 0),   // 23
    SAVE_ROW(ship_landing_room, 471),   // 24
    SAVE_ROW(guard_down, 0),   // 25
    SAVE_ROW(elf_cooperative, 0),   // 26
    SAVE_ROW(given_ring, 0),   // 27
    SAVE_ROW(current_spell, 0),   // 28
    SAVE_ROW(flown_elf_ship, 0),   // 29
    SAVE_ROW(removed_bar, 0),   // 30
    SAVE_ROW(tapestry_open, 0),   // 31
    SAVE_ROW(learned_tapestry_spell, 0),   // 32
    SAVE_ROW(captured_ship, 0),   // 33
    SAVE_ROW(ship_in_pellomir, 0),   // 34
    SAVE_ROW(alley_dangerous, 0),   // 35
    SAVE_ROW(inventory_taken, 0),   // 36
    SAVE_ROW(stashed_objects, 0),   // 37
    SAVE_ROW(rat_disappointed, 0),   // 38
    SAVE_ROW(rat_is_friend, 0),   // 39
    SAVE_ROW(rat_got_something, 0),   // 40
    SAVE_ROW(rat_got_pick, 0),   // 41
    SAVE_ROW(ready_to_kill, 0),   // 42
    SAVE_ROW(door_lock_moves, 0),   // 43
    SAVE_ROW(merchant_door_open, 0),   // 44
    SAVE_ROW(solved_merchant_clock, 0),   // 45
    SAVE_ROW(got_amulet, 0),   // 46
    SAVE_ROW(sw_wall_open, 0),   // 47
    SAVE_ROW(sw_lock_open, 0),   // 48
    SAVE_ROW(second_lock_moves, 0),   // 49
    SAVE_ROW(spare_back_alley_flag, 1),   // 50
    SAVE_ROW(door_lock_tried, 0),   // 51
    SAVE_ROW(sw_box_moved, 0),   // 52
    SAVE_ROW(sw_combination, 0),   // 53
    SAVE_ROW(sw_key_placed, 0),   // 54
    SAVE_ROW(sw_items_taken, 0),   // 55
    SAVE_ROW(sw_south_open, 0),   // 56
    SAVE_ROW(sw_combo_progress, 0),   // 57
    SAVE_ROW(realm_one_departed, 0),   // 58
    SAVE_ROW(pw_reward_given, 0),   // 59
    SAVE_ROW(pw_passage_open, 0),   // 60
    SAVE_ROW(pw_topic_3_asked, 0),   // 61
    SAVE_ROW(pw_topic_1_asked, 0),   // 62
    SAVE_ROW(pw_promised, 0),   // 63
    SAVE_ROW(gv_deal_made, 0),   // 64
    SAVE_ROW(cb_113_agreed, 0),   // 65
    SAVE_ROW(rat_gift_given, 0),   // 66
    SAVE_ROW(rat_hideout_met, 0),   // 67
    SAVE_ROW(actor173_fatal, 0),   // 68
    SAVE_ROW(amulet_offer_made, 0),   // 69
    SAVE_ROW(way_east_open, 0),   // 70
    SAVE_ROW(rope_swing_spare, 0),   // 71
    SAVE_ROW(grove_scene_step, 0),   // 72
    SAVE_ROW(marker_place, 198),   // 73
    SAVE_ROW(swing_end, 0),   // 74
    SAVE_ROW(creature_dead, 0),   // 75
    SAVE_ROW(creature_roused, 0),   // 76
    SAVE_ROW(creature_attacks, 0),   // 77
    SAVE_ROW(companion_joined, 0),   // 78
    SAVE_ROW(companion235_song, 0),   // 79
    SAVE_ROW(companion235_free, 0),   // 80
    SAVE_ROW(gifts_to_235, 0),   // 81
    SAVE_ROW(item271_cut, 0),   // 82
    SAVE_ROW(realm_two_done, 0),   // 83
    SAVE_ROW(gv_vault_scene_done, 0),   // 84
    SAVE_ROW(room208_send_out, 0),   // 85
    SAVE_ROW(companion_waits_a, 0),   // 86
    SAVE_ROW(marker_jump_scored, 0),   // 87
    SAVE_ROW(companion_waits_b, 0),   // 88
    SAVE_ROW(rope_swing_talk_b, 0),   // 89
    SAVE_ROW(rope_swing_talk_a, 0),   // 90
    SAVE_ROW(fatal_talk_198, 0),   // 91
    SAVE_ROW(closing_talk_done, 0),   // 92
    SAVE_ROW(song_stage, 3),   // 93
    SAVE_ROW(chime_position, 1),   // 94
    SAVE_ROW(chime_running, 0),   // 95
    SAVE_ROW(chime_engaged, 0),   // 96
    SAVE_ROW(chime_load_placed, 0),   // 97
    SAVE_ROW(chime_pending, 1),   // 98
    SAVE_ROW(room332_left, 0),   // 99
    SAVE_ROW(snake_held, 0),   // 100
    SAVE_ROW(singer_follows, 0),   // 101
    SAVE_ROW(singer_singing, 1),   // 102
    SAVE_ROW(well_actor_waiting, 0),   // 103
    SAVE_ROW(well_actor_follows, 0),   // 104
    SAVE_ROW(well_actor_will_follow, 0),   // 105
    SAVE_ROW(well_actor_holds_snake, 0),   // 106
    SAVE_ROW(singer_gives_book, 0),   // 107
    SAVE_ROW(singer_will_follow, 0),   // 108
    SAVE_ROW(singer_takes_book, 0),   // 109
    SAVE_ROW(singer_stays, 0),   // 110
    SAVE_ROW(held_captive, 0),   // 111
    SAVE_ROW(captive_turns, 0),   // 112
    SAVE_ROW(animal_mode, 0),   // 113
    SAVE_ROW(creature_fed, 0),   // 114
    SAVE_ROW(creature_met, 0),   // 115
    SAVE_ROW(creature_feed_count, 0),   // 116
    SAVE_ROW(side_way_open, 0),   // 117
    SAVE_ROW(prince_lost, 0),   // 118
    SAVE_ROW(prince_fade_count, 0),   // 119
    SAVE_ROW(prince_drank, 0),   // 120
    SAVE_ROW(bottle_drained, 0),   // 121
    SAVE_ROW(creature_follows, 0),   // 122
    SAVE_ROW(prince_companion, 0),   // 123
    SAVE_ROW(refugees_accepted, 0),   // 124
    SAVE_ROW(refugee_chatter, 0),   // 125
    SAVE_ROW(camp_scene_played, 0),   // 126
    SAVE_ROW(chime_item_freed, 0),   // 127
    SAVE_ROW(companion317_joined, 0),   // 128
    SAVE_ROW(maze_guide_shown, 0),   // 129
    SAVE_ROW(lava_count, 0),   // 130
    SAVE_ROW(maze_scent_taken, 0),   // 131
    SAVE_ROW(lava_warnings, 0),   // 132
    SAVE_ROW(lava_elsewhere, 0),   // 133
    SAVE_ROW(camp_talk_fatal, 0),   // 134
    SAVE_ROW(offering_made, 0),   // 135
    SAVE_ROW(camp_menu_once, 0),   // 136
    SAVE_ROW(camp_item_talk_done, 0),   // 137
    SAVE_ROW(done_possession, 0),   // 138
    SAVE_ROW(item400_state, 0),   // 139
    SAVE_ROW(wall_opened, 0),   // 140
    SAVE_ROW(wall_opening, 0),   // 141
    SAVE_ROW(wall_event_count, 0),   // 142
    SAVE_ROW(bottle_null_water, 0),   // 143
    SAVE_ROW(item400_placed, 0),   // 144
    SAVE_ROW(stone_rune_passed, 0),   // 145
    SAVE_ROW(realm_one_attuned, 0),   // 146
    SAVE_ROW(realm_two_attuned, 0),   // 147
    SAVE_ROW(realm_three_attuned, 0),   // 148
    SAVE_ROW(realm_four_attuned, 0),   // 149
    SAVE_ROW(stone_runes_spent, 0),   // 150
    SAVE_ROW(realm_one_flown, 0),   // 151
    SAVE_ROW(realm_two_flown, 0),   // 152
    SAVE_ROW(realm_three_flown, 0),   // 153
    SAVE_ROW(realm_four_flown, 0),   // 154
    SAVE_ROW(forest_frozen, 0),   // 155
    SAVE_ROW(outskirts_flag_8, 0),   // 156
    SAVE_ROW(outskirts_flag_9, 0),   // 157
    SAVE_ROW(outskirts_flag_10, 0),   // 158
    SAVE_ROW(double_spell_done, 0),   // 159
    SAVE_ROW(double_searched, 0),   // 160
    SAVE_ROW(growth_level, 0),   // 161
    SAVE_ROW(growth_cleared, 0),   // 162
    SAVE_ROW(growth_cuts, 0),   // 163
    SAVE_ROW(blade_strokes, 0),   // 164
    SAVE_ROW(element_stage, 0),   // 165
    SAVE_ROW(elements_revealed, 0),   // 166
    SAVE_ROW(element_turns, 0),   // 167
    SAVE_ROW(actor474_revived, 0),   // 168
    SAVE_ROW(focus_correct, 0),   // 169
    SAVE_ROW(actor474_thanked, 0),   // 170
    SAVE_ROW(watch_count, 0),   // 171
    SAVE_ROW(outskirts_flag_15, 0),   // 172
    SAVE_ROW(second_companion_joined, 0),   // 173
    SAVE_ROW(shell_gift_early, 0),   // 174
    SAVE_ROW(rack_climbed, 0),   // 175
    SAVE_ROW(talk_540_done, 0),   // 176
    SAVE_ROW(companion219_takes_278, 0),   // 177
    SAVE_ROW(prince_at_landing, 0),   // 178
    SAVE_ROW(prince_met, 0),   // 179
    SAVE_ROW(stashed_worn, 0),   // 180
    SAVE_ROW(shell_gift_given, 0),   // 181
    SAVE_ROW(pw_frozen, 0),   // 182
    SAVE_ROW(gv_asked_73, 0),   // 183
    SAVE_ROW(focus_rune, 28),   // 184
    SAVE_ROW(shell_cove_talk, 0),   // 185
    SAVE_ROW(guard_heated, 0),   // 186
    SAVE_ROW(bottle_warm, 0),   // 187
    SAVE_ROW(hub_object_placed, 0),   // 188
    SAVE_ROW(once_flags[0], 0),   // 189 pipe works
    SAVE_ROW(once_flags[1], 0),   // 190 cell block
    SAVE_ROW(once_flags[2], 0),   // 191 sliding wall
    SAVE_ROW(once_flags[3], 0),   // 192 unused
    SAVE_ROW(once_flags[4], 0),   // 193 song rooms
    SAVE_ROW(once_flags[5], 0),   // 194 bottle rack
    SAVE_ROW(once_flags[6], 0),   // 195 creature
    SAVE_ROW(once_flags[7], 0),   // 196 refugee camp
    SAVE_ROW(once_flags[8], 0),   // 197 song rooms
    SAVE_ROW(once_flags[9], 0),   // 198 pail and well
    SAVE_ROW(once_flags[10], 0),   // 199 lava maze
    SAVE_ROW(once_flags[11], 0),   // 200 bottle rack
    SAVE_ROW(once_flags[12], 0),   // 201 forest road
    SAVE_ROW(once_flags[13], 0),   // 202 gem vault
    SAVE_ROW(once_flags[14], 0),   // 203 hub outskirts
    SAVE_ROW(once_flags[15], 0),   // 204 mirror double
    SAVE_ROW(once_flags[16], 0),   // 205 hub
    SAVE_ROW(rope_swing_news, 0),   // 206
    SAVE_ROW(hub_departure_allowed, 1),   // 207
    SAVE_ROW(pw_talk_done, 0),   // 208
    SAVE_ROW(captured_once, 0),   // 209
    SAVE_ROW(maze_row, 0),   // 210
    SAVE_ROW(maze_column, 0),   // 211
    SAVE_ROW(maze_visited, 0),   // 212
    SAVE_OWN(maze_cells),   // 213
    SAVE_ROW(room267_flash, 0),   // 214
    SAVE_ROW(chime_call_pending, 0),   // 215
    SAVE_ROW(item224_taken, 0),   // 216
    SAVE_ROW(item400_points_given, 0),   // 217
    SAVE_ROW(spell40_from_book, 0),   // 218
    SAVE_ROW(spell41_from_book, 0),   // 219
    SAVE_OWN(watched_pages),   // 220
    SAVE_ROW(crush_scored, 0),   // 221
}};

#undef SAVE_ROW
#undef SAVE_OWN
#undef SAVE_OWN_N

namespace {

// Can run at compile time because the table is constexpr here; code that sees only the header's
// extern declaration cannot do the same.
constexpr int total_block_bytes() {
    int n = 0;
    // Adds the table's sizes, not those of the variables, so the verb-list pool counts 1,956 bytes
    // and its end cell is left out.
    for (const save_block& b : save_table) n += b.size;
    return n;
}

// Keeps the caller's pointers, not the data behind them. The option flags and maze cells are read
// again at each reset, so those arrays must stay alive and unchanged for as long as resets may
// happen.
saved_content content;
// The pool's own copy of its starting cells, all 0 until content is installed. Resets read this
// copy, so the installed verb_pool array need not outlive the install call.
std::array<int32_t, VERB_POOL_CELLS + 1> first_pool;

// The runes and spells known at the start: runes 14, 17 and 27, and the
// spells Heat and Cold (entries 1 and 2 of the spell table).
constexpr int first_runes[] = {14, 17, 27};
// These serve as indexes into known_spells without a shift, while the rune numbers above are
// lowered by one first.
constexpr int first_spells[] = {1, 2};

// Writes one value into each element of a block, stepping by the element width. The size must be a
// multiple of the width, or the last write would run past the block. For maze_visited, 40 bytes at
// width 4 give ten writes; for current_room, 2 bytes at width 2 give a single write of 472.
void fill(const save_block& b, int32_t value) {
    auto* p = static_cast<uint8_t*>(b.address);
    for (int at = 0; at < b.size; at += b.width) {
        if (b.width == 1) {
            // Keeps only the low 8 bits. The one-byte rows of the table start at 0 or 1, so
            // nothing is lost; a first value above 255 would be cut without warning.
            p[at] = uint8_t(value);
        } else if (b.width == 2) {
            // Narrowed to a 16-bit variable first, so that the copy takes the right two bytes
            // whatever the machine's byte order. Copying two bytes straight from the 32-bit value
            // would work only on a little-endian machine.
            int16_t v = int16_t(value);
            // The block is reached through a byte pointer, and memcpy stores the element without
            // casting that pointer to another type, so neither alignment nor aliasing rules matter
            // here.
            std::memcpy(p + at, &v, 2);
        } else {
            // Serves the 32-bit scalars and arrays and also the records, where each pass writes
            // one field: party_list takes ten passes, icon and object in turn.
            std::memcpy(p + at, &value, 4);
        }
    }
}

}  // namespace

// A read-only view of first_pool, not a copy, so code that uses it sees the new cells as soon as
// content is installed.
const std::array<int32_t, VERB_POOL_CELLS + 1>& first_verb_list_pool = first_pool;

// Stores the starting data and leaves the live variables alone, so a reset must follow before the
// game sees it. Installing again replaces everything from before, and a member left null returns
// to its fallback.
void install_saved_content(const saved_content& c) {
    content = c;
    // A null pool yields an array of zeros, which also clears any cells from an earlier install.
    first_pool = c.verb_pool ? *c.verb_pool : std::array<int32_t, VERB_POOL_CELLS + 1>{};
    // Forces the end cell, index 489, to 0 whatever the content supplied, because a list that runs
    // to the end of the pool relies on it to stop.
    first_pool[VERB_POOL_CELLS] = 0;
}

// Works in two passes: the table loop handles the FIRST_VALUE rows, and the statements after it
// handle the eight FIRST_OWN blocks. A block newly marked FIRST_OWN needs its own statement here,
// or it would keep its old contents through a reset. Calling this during play discards all current
// values of the blocks.
void reset_saved_state() {
    // Checked at compile time, so a changed array length or variable type stops the build until
    // SAVE_BLOCK_BYTES is changed to match.
    static_assert(total_block_bytes() == SAVE_BLOCK_BYTES, "the saved blocks are 5,080 bytes");
    // Each row carries its own address, size and width, so a block with one uniform value needs no
    // code beyond its row. For example, game_minutes gets 720 and song_stage gets 3 from here.
    for (const save_block& b : save_table)
        if (b.rule == FIRST_VALUE) fill(b, b.first);

    // The length comes from the array itself, so all 1,147 flags become 1, not 0 as in a block
    // filled with the value 0.
    std::fill(std::begin(say_flags), std::end(say_flags), uint8_t(1));
    std::fill(std::begin(menu_flags), std::end(menu_flags), uint8_t(1));
    // The installed array must hold at least 919 bytes, since the copy takes its length from
    // option_flags and has no way to check the source.
    if (content.option_flags)
        std::memcpy(option_flags, content.option_flags, sizeof option_flags);
    else
        std::fill(std::begin(option_flags), std::end(option_flags), uint8_t(1));
    // Copies all 490 cells, including the end marker that the saved block leaves out, so a reset
    // also repairs that last cell.
    verb_list_pool = first_verb_list_pool;
    // Clearing comes first so that spells learned during play are forgotten; the loop after it
    // then sets just the starting ones.
    std::fill(std::begin(known_spells), std::end(known_spells), uint8_t(0));
    // Sets indexes 1 and 2 and leaves entry 0 at 0.
    for (int s : first_spells) known_spells[s] = 1;
    std::fill(std::begin(known_runes), std::end(known_runes), uint8_t(0));
    // Rune numbers start at 1, so runes 14, 17 and 27 set indexes 13, 16 and 26. Without the shift
    // the next rune up would be known instead.
    for (int r : first_runes) known_runes[r - 1] = 1;
    // Copies 400 bytes, a hundred 32-bit cells, so the installed array must be complete. Without
    // one, the cells are set to 0 and nothing from the previous game stays.
    if (content.maze_cells)
        std::memcpy(maze_cells, content.maze_cells, sizeof maze_cells);
    else
        std::fill(std::begin(maze_cells), std::end(maze_cells), 0);
    // Frees every slot: book becomes -1, page and shown 0. The fields differ, so fill, which
    // writes one value to all elements, could not do this.
    for (watched_page& w : watched_pages) w = watched_page{-1, 0, 0};
}

namespace {
// The program starts with every block at its first value.
const bool started = (reset_saved_state(), true);
}  // namespace
