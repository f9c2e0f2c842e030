// The world's test harness: the game's own objects and content on a
// started main screen, with the program's own command road, default verbs,
// menus and conversation scripts, and only the areas a test installs.
//
//   install(pipe_works_area);          // the area under test (several may be installed)
//   player_in(4);                      // the player into room 4 (current_room too)
//   place(29, 8);                      // object 29 into container 8
//   EXPECT_EQ(run(2, 29, 8), "[0C:0012]");   // Put 29 in 8, through execute_command
//   EXPECT_EQ(score, 10);  EXPECT_EQ(turn_count, 1);  EXPECT_EQ(pw_passage_open, 1);
//
// The text file is the stand-in one (entry NNNN of section SS reads
// "[SS:NNNN]"); a test may give entries texts of their own (text()), for
// instance to see a phrase argument: text(0x0C, 0x12, "[0C:0012%s]").  The full screens an area opens answer with
// the results in `screens` and record their calls; the real screens run
// in the end-to-end routes.  A command that ends in the game-over menu
// takes the keys queued with keys() (a text box waits for one; then "u"
// undoes, "s" starts over) and `ended` tells how it left.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "world/common.h"

struct screen_stand_ins {
    int clock = 0;      // run_clock_puzzle
    int pipe = 0;       // run_pipe_puzzle
    int book = -1;      // read_book
    int arrows = 0;     // run_arrows_puzzle
    int focus = -1;     // run_focus_puzzle (-1: the start position)
    int travel = -1;    // run_travel_map
    std::vector<std::string> calls;   // "book 5 0", "travel 3 1 -1", "departure", "scene 3", "realm travel 1", ...
    // play_framed_scene: each step's name and the frames its callback is given (1, then n + 1).
    std::vector<std::string> scene_files;
};

class world_harness : public ::testing::Test {
public:
    // How the last run ended: normally, through the restart point (its
    // code), or by the end of the program.
    enum end_kind { ENDED_NORMALLY, ENDED_AT_RESTART_POINT, ENDED_PROGRAM };

    world_harness();
    ~world_harness() override;

    static void install(const area_module& area);
    static void place(int obj, int parent, int slot = 0);
    static void player_in(int room);
    // Keys for the waits of the next command ("\r", "u", ...).
    static void keys(const std::string& keys);
    // Keys for the text boxes that follow a talk: opening a conversation
    // throws away what was typed ahead, so these are held back and given
    // one at a time, whenever a box waits with nothing typed ahead.
    static void keys_after_talk(const std::string& keys);

    // The exit functions of the area that, asked in EXIT_QUERY mode, print
    // something or change the game's state (the records, a saved block,
    // the timed queue or the input queue): each must answer silently.
    std::vector<int> noisy_exit_queries(const area_module& area);
    // Every byte the game saves, and the input queue (state comparisons).
    static std::string game_state();

    // One command through the command road; what it printed.
    std::string run(int verb, int first = 0, int second = 0);
    // What the text windows printed since the last call (or run).
    std::string out();

    end_kind ended = ENDED_NORMALLY;
    int end_code = 0;   // the restart code or the exit code
    static screen_stand_ins screens;

    // Gives an entry of the text file a text of its own (the file is
    // written again).
    void text(int section, int entry, const std::string& format);

protected:
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd;
    std::string transcript_path;
    size_t transcript_read = 0;
    std::map<uint32_t, std::string> own_texts;
    void write_texts();
};
