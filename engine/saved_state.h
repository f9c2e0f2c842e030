// The saved state: every variable of the game that a saved game holds besides
// the object records and the timed-event queue.  Each is declared here once,
// in the order of the saved game's block table, with the width the file gives
// it; the engine, the screens, the conversations and the areas of the game
// world all use these and keep no copies of their own.
//
// save_table lists the 221 blocks in file order, each with its address, its
// size, the width of its elements (the file holds every element
// little-endian at that width) and its first value, the value the program
// starts with and that "RESTART.DAT" records.  reset_saved_state puts every
// block back to its first value.
#pragma once

#include <array>
#include <cstdint>

constexpr int SAVE_BLOCK_COUNT = 221;
constexpr int SAVE_BLOCK_BYTES = 5080;

constexpr int PARTY_SLOTS = 5;
constexpr int VERB_POOL_CELLS = 489;      // saved cells of the verb-list pool
constexpr int SAY_NODE_COUNT = 1147;
constexpr int CONV_OPTION_COUNT = 919;
constexpr int CONV_MENU_COUNT = 160;
constexpr int SPELL_COUNT = 17;           // entries of the spell table
constexpr int RUNE_COUNT = 33;            // runes 1..33 at index 0..32
constexpr int ROUTE_FLAG_COUNT = 8;
constexpr int MAZE_SIZE = 10;             // the lava maze is 10 x 10 cells
constexpr int WATCHED_PAGE_SLOTS = 3;
constexpr int ONCE_FLAG_COUNT = 17;

// One member of the party panel.
struct party_entry {
    int32_t icon;
    int32_t object;
};
// A book page whose first showing the game waits for.
struct watched_page {
    int32_t book;    // -1: free slot
    int32_t page;
    int32_t shown;
};

// ---- the blocks, in file order ----------------------------------------------------------------

extern int32_t day_count;                                         // game time
extern uint8_t spare_engine_flag;                                 // engine
extern int16_t current_room;                                      // movement
extern int32_t score;                                             // movement
extern int16_t previous_room;                                     // movement
extern int32_t turn_count;                                        // command road
extern int32_t game_minutes;                                      // game time
extern int32_t party_count;                                       // party panel
extern int16_t follower;                                          // movement
extern party_entry party_list[PARTY_SLOTS];                       // party panel
extern int16_t light_source;                                      // light
extern uint8_t say_flags[SAY_NODE_COUNT];                         // conversations
extern uint8_t option_flags[CONV_OPTION_COUNT];                   // conversations
extern uint8_t menu_flags[CONV_MENU_COUNT];                       // conversations
extern std::array<int32_t, VERB_POOL_CELLS + 1> verb_list_pool;   // object model: 489 saved cells and a last 0
extern uint8_t known_spells[SPELL_COUNT];                         // spell screen
extern uint8_t known_runes[RUNE_COUNT];                           // spell screen
extern uint8_t route_flags[ROUTE_FLAG_COUNT];                     // travel map
extern int32_t pw_fill_level;                                     // pipe works
extern uint8_t pipe_fixed;                                        // pipe works
extern uint8_t old_dwarf_happy;                                   // pipe works
extern uint8_t time_set_to_four;                                  // chime clock
extern uint8_t symbols_solved;                                    // pail and well
extern int16_t ship_landing_room;                                 // ship and realms
extern uint8_t guard_down;                                        // pipe works
extern uint8_t elf_cooperative;                                   // cell block
extern uint8_t given_ring;                                        // cell block
extern int32_t current_spell;                                     // spell screen
extern uint8_t flown_elf_ship;                                    // gem vault
extern uint8_t removed_bar;                                       // cell block
extern uint8_t tapestry_open;                                     // cell block
extern uint8_t learned_tapestry_spell;                            // cell block
extern uint8_t captured_ship;                                     // gem vault
extern uint8_t ship_in_pellomir;                                  // gem vault
extern uint8_t alley_dangerous;                                   // back alley
extern uint8_t inventory_taken;                                   // back alley
extern int16_t stashed_objects;                                   // back alley
extern uint8_t rat_disappointed;                                  // back alley
extern uint8_t rat_is_friend;                                     // back alley
extern uint8_t rat_got_something;                                 // back alley
extern uint8_t rat_got_pick;                                      // back alley
extern uint8_t ready_to_kill;                                     // gem vault
extern int32_t door_lock_moves;                                   // merchant house
extern uint8_t merchant_door_open;                                // merchant house
extern uint8_t solved_merchant_clock;                             // merchant house
extern uint8_t got_amulet;                                        // back alley
extern uint8_t sw_wall_open;                                      // sliding wall
extern uint8_t sw_lock_open;                                      // sliding wall
extern int32_t second_lock_moves;                                 // merchant house
extern uint8_t spare_back_alley_flag;                             // back alley
extern uint8_t door_lock_tried;                                   // merchant house
extern uint8_t sw_box_moved;                                      // sliding wall
extern int32_t sw_combination;                                    // sliding wall
extern uint8_t sw_key_placed;                                     // sliding wall
extern int32_t sw_items_taken;                                    // sliding wall
extern uint8_t sw_south_open;                                     // sliding wall
extern int32_t sw_combo_progress;                                 // sliding wall
extern uint8_t realm_one_departed;                                // back alley
extern uint8_t pw_reward_given;                                   // pipe works
extern uint8_t pw_passage_open;                                   // pipe works
extern uint8_t pw_topic_3_asked;                                  // pipe works
extern uint8_t pw_topic_1_asked;                                  // pipe works
extern uint8_t pw_promised;                                       // pipe works
extern uint8_t gv_deal_made;                                      // gem vault
extern uint8_t cb_113_agreed;                                     // cell block
extern uint8_t rat_gift_given;                                    // back alley
extern uint8_t rat_hideout_met;                                   // back alley
extern uint8_t actor173_fatal;                                    // back alley
extern uint8_t amulet_offer_made;                                 // back alley
extern uint8_t way_east_open;                                     // rope swing
extern int32_t rope_swing_spare;                                  // rope swing
extern int32_t grove_scene_step;                                  // rope swing den
extern int16_t marker_place;                                      // swing crossing
extern int16_t swing_end;                                         // rope swing
extern uint8_t creature_dead;                                     // rope swing den
extern uint8_t creature_roused;                                   // rope swing den
extern int32_t creature_attacks;                                  // rope swing den
extern uint8_t companion_joined;                                  // rope swing
extern uint8_t companion235_song;                                 // shell cove
extern uint8_t companion235_free;                                 // shell cove
extern int32_t gifts_to_235;                                      // rope swing den
extern uint8_t item271_cut;                                       // shell cove
extern uint8_t realm_two_done;                                    // shell cove
extern uint8_t gv_vault_scene_done;                               // gem vault
extern uint8_t room208_send_out;                                  // rope swing
extern uint8_t companion_waits_a;                                 // rope swing
extern uint8_t marker_jump_scored;                                // swing crossing
extern uint8_t companion_waits_b;                                 // rope swing
extern uint8_t rope_swing_talk_b;                                 // rope swing
extern uint8_t rope_swing_talk_a;                                 // rope swing
extern uint8_t fatal_talk_198;                                    // swing crossing
extern uint8_t closing_talk_done;                                 // shell cove
extern int32_t song_stage;                                        // song rooms
extern int32_t chime_position;                                    // chime clock
extern uint8_t chime_running;                                     // chime clock
extern uint8_t chime_engaged;                                     // chime clock
extern uint8_t chime_load_placed;                                 // chime clock
extern uint8_t chime_pending;                                     // chime clock
extern uint8_t room332_left;                                      // song rooms
extern uint8_t snake_held;                                        // pail and well
extern uint8_t singer_follows;                                    // song rooms
extern uint8_t singer_singing;                                    // song rooms
extern uint8_t well_actor_waiting;                                // pail and well
extern uint8_t well_actor_follows;                                // pail and well
extern uint8_t well_actor_will_follow;                            // pail and well
extern uint8_t well_actor_holds_snake;                            // pail and well
extern uint8_t singer_gives_book;                                 // song rooms
extern uint8_t singer_will_follow;                                // song rooms
extern uint8_t singer_takes_book;                                 // song rooms
extern uint8_t singer_stays;                                      // song rooms
extern uint8_t held_captive;                                      // bottle rack
extern int32_t captive_turns;                                     // bottle rack
extern uint8_t animal_mode;                                       // general verb list
extern uint8_t creature_fed;                                      // bottle rack
extern uint8_t creature_met;                                      // bottle rack
extern int32_t creature_feed_count;                               // bottle rack
extern uint8_t side_way_open;                                     // bottle rack
extern uint8_t prince_lost;                                       // bottle rack
extern int32_t prince_fade_count;                                 // bottle rack
extern uint8_t prince_drank;                                      // bottle rack
extern uint8_t bottle_drained;                                    // bottle rack
extern uint8_t creature_follows;                                  // bottle rack
extern uint8_t prince_companion;                                  // bottle rack
extern uint8_t refugees_accepted;                                 // refugee camp
extern int32_t refugee_chatter;                                   // refugee camp
extern uint8_t camp_scene_played;                                 // refugee camp
extern uint8_t chime_item_freed;                                  // chime clock
extern uint8_t companion317_joined;                               // pail and well
extern uint8_t maze_guide_shown;                                  // lava maze
extern int32_t lava_count;                                        // lava maze
extern uint8_t maze_scent_taken;                                  // lava maze
extern int32_t lava_warnings;                                     // lava maze
extern uint8_t lava_elsewhere;                                    // lava maze
extern uint8_t camp_talk_fatal;                                   // refugee camp
extern uint8_t offering_made;                                     // bottle rack
extern uint8_t camp_menu_once;                                    // refugee camp
extern uint8_t camp_item_talk_done;                               // refugee camp
extern uint8_t done_possession;                                   // bottle rack
extern int32_t item400_state;                                     // rune stone
extern uint8_t wall_opened;                                       // rune stone
extern uint8_t wall_opening;                                      // rune stone
extern int32_t wall_event_count;                                  // rune stone
extern uint8_t bottle_null_water;                                 // rune stone
extern uint8_t item400_placed;                                    // rune stone
extern uint8_t stone_rune_passed;                                 // rune stone
extern uint8_t realm_one_attuned;                                 // ship and realms
extern uint8_t realm_two_attuned;                                 // ship and realms
extern uint8_t realm_three_attuned;                               // ship and realms
extern uint8_t realm_four_attuned;                                // ship and realms
extern uint8_t stone_runes_spent;                                 // ship and realms
extern uint8_t realm_one_flown;                                   // ship and realms
extern uint8_t realm_two_flown;                                   // ship and realms
extern uint8_t realm_three_flown;                                 // ship and realms
extern uint8_t realm_four_flown;                                  // ship and realms
extern uint8_t forest_frozen;                                     // forest road
extern uint8_t outskirts_flag_8;                                  // hub outskirts
extern uint8_t outskirts_flag_9;                                  // hub outskirts
extern uint8_t outskirts_flag_10;                                 // hub outskirts
extern uint8_t double_spell_done;                                 // mirror double
extern uint8_t double_searched;                                   // mirror double
extern int32_t growth_level;                                      // mirror double
extern uint8_t growth_cleared;                                    // mirror double
extern int32_t growth_cuts;                                       // mirror double
extern int32_t blade_strokes;                                     // mirror double
extern int32_t element_stage;                                     // mirror double
extern uint8_t elements_revealed;                                 // mirror double
extern int32_t element_turns;                                     // mirror double
extern uint8_t actor474_revived;                                  // ship and realms
extern uint8_t focus_correct;                                     // mirror double
extern uint8_t actor474_thanked;                                  // ship and realms
extern int32_t watch_count;                                       // hub outskirts
extern uint8_t outskirts_flag_15;                                 // hub outskirts
extern uint8_t second_companion_joined;                           // rope swing
extern uint8_t shell_gift_early;                                  // shell cove
extern uint8_t rack_climbed;                                      // bottle rack
extern uint8_t talk_540_done;                                     // swing crossing
extern uint8_t companion219_takes_278;                            // shell cove
extern uint8_t prince_at_landing;                                 // bottle rack
extern uint8_t prince_met;                                        // bottle rack
extern int16_t stashed_worn;                                      // bottle rack
extern uint8_t shell_gift_given;                                  // shell cove
extern uint8_t pw_frozen;                                         // pipe works
extern uint8_t gv_asked_73;                                       // gem vault
extern int32_t focus_rune;                                        // mirror double
extern uint8_t shell_cove_talk;                                   // shell cove
extern uint8_t guard_heated;                                      // song rooms
extern uint8_t bottle_warm;                                       // bottle rack
extern uint8_t hub_object_placed;                                 // ship and realms
extern uint8_t once_flags[ONCE_FLAG_COUNT];                       // areas: byte n at index n - 1
extern uint8_t rope_swing_news;                                   // rope swing
extern uint8_t hub_departure_allowed;                             // ship and realms
extern uint8_t pw_talk_done;                                      // pipe works
extern uint8_t captured_once;                                     // bottle rack
extern int32_t maze_row;                                          // lava maze
extern int32_t maze_column;                                       // lava maze
extern int32_t maze_visited[MAZE_SIZE];                           // lava maze
extern int32_t maze_cells[MAZE_SIZE * MAZE_SIZE];                 // lava maze
extern uint8_t room267_flash;                                     // shell cove
extern uint8_t chime_call_pending;                                // chime clock
extern uint8_t item224_taken;                                     // rope swing den
extern uint8_t item400_points_given;                              // rune stone
extern uint8_t spell40_from_book;                                 // song rooms
extern uint8_t spell41_from_book;                                 // song rooms
extern watched_page watched_pages[WATCHED_PAGE_SLOTS];            // book reader
extern uint8_t crush_scored;                                      // swing crossing

// once_flags byte 11 belongs to the lava maze's hint.
constexpr int ONCE_MAZE_HINT_SCORED = 11;

// ---- the table ----------------------------------------------------------------------------------

// How a block gets its first value: every element set to `first`, or by the
// block's own rule (reset_saved_state).
enum save_first : uint8_t { FIRST_VALUE = 0, FIRST_OWN = 1 };

struct save_block {
    const char* name;
    void* address;
    uint16_t size;       // bytes in the file
    uint8_t width;       // bytes of one element: 1, 2 or 4
    save_first rule;
    int32_t first;       // the value of every element (FIRST_VALUE)
};
extern const std::array<save_block, SAVE_BLOCK_COUNT> save_table;

// The first values that belong to the game's content rather than to a rule:
// which conversation options start offered and the maze's cells.  The game
// world installs them at start-up, before the initial state is written; a
// null pointer leaves every option offered and every maze cell 0.
struct saved_content {
    const uint8_t* option_flags = nullptr;   // CONV_OPTION_COUNT bytes
    const int32_t* maze_cells = nullptr;     // MAZE_SIZE * MAZE_SIZE cells
    // The objects' verb lists in the pool (null: every cell 0).
    const std::array<int32_t, VERB_POOL_CELLS + 1>* verb_pool = nullptr;
};
void install_saved_content(const saved_content& content);

// The verb-list pool (verb_list_pool) as the game starts: cells 1..489
// (index 0..488) are saved; one more cell that always holds 0 ends any list
// that runs to the end of the pool.
extern const std::array<int32_t, VERB_POOL_CELLS + 1>& first_verb_list_pool;

// Every block back to its first value (the objects and the timed queue are
// not blocks: reset_objects and reset_game_time put those back).
void reset_saved_state();
