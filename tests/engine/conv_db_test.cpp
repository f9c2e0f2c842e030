// The conversation tables: the game's own (their shape, the menus the
// scripts name, every link followed) and the validator on a small table
// with one fault at a time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/conv_db.h"
#include "world/conversation_db.h"

namespace {

// Checks the conversation tables from two sides. The first three tests read the game's own tables
// through one const reference and compare them with fixed counts, with the menu options listed
// below, and with the links between nodes. The last test builds a tiny table in writable arrays,
// breaks one thing per case and compares the validator's first message. Node numbers share one
// space: say nodes count from 0, menus from MENU_NODE, and conv_end marks the end of a
// conversation.
const conversation_db& game = game_conversation_db();

// conv_end is ruled out by name, so that the end marker is never taken for a menu and used as an
// index.
bool is_menu(uint32_t node) { return node >= MENU_NODE && node != conv_end; }

}  // namespace

TEST(game_conversations, AreSoundAndHaveTheShapeAndCountsOfTheGame) {
    // An empty fault list means the tables are consistent in themselves; the exact counts after it
    // catch rows lost or added, which a consistent table would not reveal.
    EXPECT_EQ(validate_conversation_db(game), std::vector<std::string>{});
    EXPECT_EQ(game.say_count, 1147);
    EXPECT_EQ(game.option_count, 919);
    EXPECT_EQ(game.menu_count, 160);
    EXPECT_EQ(game.portrait_count, 36);
    EXPECT_EQ(game.text_count, 2017);
    EXPECT_EQ(game.voice_count, 919);
    EXPECT_EQ(game.dynamic_text_count, 49);
    EXPECT_EQ(game.menu_callback_count, 136);

    int section_texts = 0;
    // is_ref() is tested first, so section() is asked only of texts that are references. Each
    // match adds 1: 2017 texts less 1969 leaves 48.
    for (int t = 0; t < game.text_count; ++t) section_texts += game.texts[t].is_ref() && game.texts[t].section() == 0;
    EXPECT_EQ(section_texts, 1969);   // the other 48 are short texts of the program

    // Each say node falls into exactly one of these three counters, so their expected values add
    // up to say_count: 791 + 204 + 152 = 1147.
    int to_menu = 0, to_say = 0, to_end = 0;
    std::map<uint32_t, int> dynamic_users;
    for (int n = 0; n < game.say_count; ++n) {
        uint32_t next = game.say_nodes[n].next;
        (next == conv_end ? to_end : is_menu(next) ? to_menu : to_say)++;
        // Numbers from DYNAMIC_TEXT up stand for functions and are not indexes into texts.
        // Counting users per number shows a function shared by two say nodes as a 2.
        if (game.say_nodes[n].text >= DYNAMIC_TEXT) ++dynamic_users[game.say_nodes[n].text];
    }
    EXPECT_EQ(to_menu, 791);
    EXPECT_EQ(to_say, 204);
    EXPECT_EQ(to_end, 152);
    EXPECT_EQ(dynamic_users.size(), 49u);   // each used by exactly one say node
    for (const auto& [text, users] : dynamic_users) EXPECT_EQ(users, 1) << std::hex << text;

    int option_ends = 0, offered = 0;
    for (int o = 0; o < game.option_count; ++o) {
        // Counts the options that end the talk at once, with no say node for an answer.
        option_ends += game.options[o].next == conv_end;
        // Only the lowest bit of the first flags is counted; it marks an option offered from the
        // start, here 725 of 919.
        offered += game.option_flags[o] & 1;
    }
    EXPECT_EQ(option_ends, 6);
    EXPECT_EQ(offered, 725);

    // Callbacks 1 .. 136 serve one menu each; 24 menus have none.
    std::multiset<uint32_t> numbers;
    // A multiset keeps duplicates, so a callback number used twice counts 2 and a missing one 0.
    // With 24 zeros and 136 single numbers all 160 menus are accounted for, which leaves no room
    // for a number above 136.
    for (int m = 0; m < game.menu_count; ++m) numbers.insert(game.menus[m].callback);
    EXPECT_EQ(numbers.count(0), 24u);
    for (uint32_t c = 1; c <= 136; ++c) EXPECT_EQ(numbers.count(c), 1u) << c;

    // The player's lines: one row per option, in option order.
    for (int m = 0; m < game.menu_count; ++m)
        for (int i = 0; i < game.menus[m].option_count; ++i) {
            // The voice row has the same index as the option itself: option 1 of a menu whose
            // first_option is 4 has row 5. Reordering options therefore means reordering voices
            // too.
            const conv_voice& v = game.voices[game.menus[m].first_option + uint32_t(i)];
            EXPECT_EQ(v.menu, MENU_NODE + uint32_t(m));
            EXPECT_EQ(v.option, i);
        }

    const uint16_t silent[] = {329, 376, 439, 883, 907, 909, 914, 925, 933, 934, 935};
    // An ASSERT, because the loop below reads eleven rows and must not run on a shorter table. The
    // rows are compared in order, so the table has to stay ascending by node.
    ASSERT_EQ(game.talk_override_count, 11);
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(game.talk_overrides[r].node, silent[r]);
        EXPECT_EQ(game.talk_overrides[r].set, -1);
    }
}

TEST(game_conversations, EveryMenuTheScriptsAndAreasNameHasTheOptionsTheyName) {
    // {menu, the highest option named + 1}
    struct named {
        // The menu's node number, with MENU_NODE still included.
        uint32_t menu;
        // A lower bound and not the exact size: 24 means that options 0 to 23 must exist, and a
        // menu may have more.
        int options;
    };
    const named rows[] = {
    {0x8000, 2}, {0x8001, 4}, {0x8002, 5}, {0x8003, 8}, {0x8004, 6}, {0x8005, 6}, {0x8006, 7}, {0x8008, 5},
    {0x8009, 4}, {0x800A, 4}, {0x800B, 4}, {0x800C, 6}, {0x800D, 7}, {0x800E, 5}, {0x800F, 6}, {0x8010, 8},
    {0x8011, 7}, {0x8012, 9}, {0x8013, 6}, {0x8014, 6}, {0x8015, 7}, {0x8016, 5}, {0x8018, 3}, {0x8019, 7},
    {0x801A, 6}, {0x801B, 6}, {0x801C, 8}, {0x801F, 3}, {0x8021, 6}, {0x8023, 6}, {0x8024, 6}, {0x8025, 5},
    {0x8026, 7}, {0x8029, 5}, {0x802A, 5}, {0x802B, 6}, {0x802C, 8}, {0x802E, 4}, {0x802F, 5}, {0x8030, 5},
    {0x8031, 4}, {0x8032, 5}, {0x8033, 4}, {0x8035, 8}, {0x8037, 7}, {0x8038, 4}, {0x803B, 2}, {0x803C, 5},
    {0x803D, 4}, {0x803E, 5}, {0x8040, 9}, {0x8042, 3}, {0x8043, 2}, {0x8044, 4}, {0x8046, 7}, {0x8047, 4},
    {0x8049, 24}, {0x804A, 2}, {0x804C, 7}, {0x804D, 7}, {0x804E, 11}, {0x804F, 6}, {0x8050, 5}, {0x8051, 6},
    {0x8052, 2}, {0x8053, 5}, {0x8054, 10}, {0x8055, 5}, {0x8057, 8}, {0x8058, 8}, {0x8059, 13}, {0x805A, 8},
    {0x805B, 1}, {0x805C, 1}, {0x805D, 6}, {0x805E, 6}, {0x805F, 1}, {0x8060, 8}, {0x8061, 7}, {0x8062, 6},
    {0x8063, 8}, {0x8064, 1}, {0x8066, 7}, {0x8067, 5}, {0x8068, 8}, {0x8069, 10}, {0x806A, 9}, {0x806B, 7},
    {0x806C, 7}, {0x806D, 20}, {0x806E, 5}, {0x806F, 8}, {0x8070, 8}, {0x8071, 10}, {0x8072, 2}, {0x8073, 7},
    {0x8074, 7}, {0x8075, 3}, {0x8076, 1}, {0x8079, 6}, {0x807B, 9}, {0x807C, 6}, {0x807D, 6}, {0x807E, 4},
    {0x807F, 7}, {0x8080, 8}, {0x8081, 6}, {0x8082, 9}, {0x8087, 6}, {0x8088, 5}, {0x808B, 14}, {0x808C, 6},
    {0x808D, 4}, {0x808F, 5}, {0x8090, 4}, {0x8091, 7}, {0x8092, 6}, {0x8093, 3}, {0x8094, 10}, {0x8095, 11},
    {0x8096, 8}, {0x8097, 7}, {0x8098, 8}, {0x8099, 4}, {0x809E, 5}, {0x809F, 12},
    };
    for (const named& r : rows) {
        // The subtraction is unsigned, so a number below MENU_NODE wraps to a huge value and fails
        // as well. The last row, 0x809F, gives index 159, just inside the 160 menus. The ASSERT
        // keeps the next line from indexing past the table.
        ASSERT_LT(r.menu - MENU_NODE, uint32_t(game.menu_count));
        EXPECT_GE(game.menus[r.menu - MENU_NODE].option_count, r.options) << std::hex << r.menu;
    }
}

TEST(game_conversations, EveryMenuIsReachedAndEveryMenuCanReachTheEnd) {
    std::set<uint32_t> reached;
    // Looks for a direct link from some say node to each menu. It does not ask whether that say
    // node can itself be reached from the start of a conversation.
    for (int n = 0; n < game.say_count; ++n)
        if (is_menu(game.say_nodes[n].next)) reached.insert(game.say_nodes[n].next);
    EXPECT_EQ(reached.size(), 160u);

    // Walking every option (whatever its flag), each menu leads to the end.
    auto next_of = [](uint32_t node) {
        // A say node has one successor, a menu one per option. conv_end must not be passed in,
        // since it would be used as a say node index; the walk below filters it out first.
        std::vector<uint32_t> out;
        if (!is_menu(node)) {
            out.push_back(game.say_nodes[node].next);
            return out;
        }
        const conv_menu& m = game.menus[node - MENU_NODE];
        for (int i = 0; i < m.option_count; ++i) out.push_back(game.options[m.first_option + uint32_t(i)].next);
        return out;
    };
    for (int m = 0; m < game.menu_count; ++m) {
        // Fresh for each menu, so one menu's result cannot hide that another is a dead end.
        std::set<uint32_t> seen;
        std::vector<uint32_t> todo = {MENU_NODE + uint32_t(m)};
        bool ends = false;
        while (!todo.empty() && !ends) {
            uint32_t node = todo.back();
            todo.pop_back();
            if (!seen.insert(node).second) continue;
            for (uint32_t next : next_of(node)) {
                if (next == conv_end) ends = true;
                else todo.push_back(next);
            }
        }
        EXPECT_TRUE(ends) << std::hex << MENU_NODE + uint32_t(m);
    }
}

namespace {

// A small sound table: say 0 -> menu 0 (say 1, say 2), say 1 -> say 2,
// say 2 -> end; say 3 is a dynamic text.
struct small_tables {
    text_ref texts[4] = {"one", "two", "three", "four"};
    // Each row is {text, next}. Nothing leads to say 3; it is there to give the one dynamic text
    // its single user.
    conv_say says[4] = {{0, MENU_NODE}, {1, 2}, {2, conv_end}, {DYNAMIC_TEXT, conv_end}};
    conv_option options[2] = {{3, 1}, {3, 2}};
    uint8_t flags[2] = {1, 1};
    // The row is {option_count, first_option, callback}: two options from option 0 on, served by
    // callback 1.
    conv_menu menus[1] = {{2, 0, 1}};
    conv_voice voices[2] = {{0x8000, 0, 1557}, {0x8000, 1, 1558}};
    portrait portraits[1] = {{0x5000, 1, 1, {{0x5001, 3, 0}}, {{{0x5004, 4, 0}, {0, 0, 0}, {0, 0, 0}}}, {}, {}}};
    talk_set_override overrides[1] = {{1, -1}};

    // The result only points into this object, so the small_tables must outlive it and stay where
    // it is. The counts are written by hand and have to follow the array sizes.
    conversation_db db() {
        conversation_db d;
        d.texts = texts;
        d.text_count = 4;
        d.say_nodes = says;
        d.say_count = 4;
        d.options = options;
        d.option_count = 2;
        d.option_flags = flags;
        d.menus = menus;
        d.menu_count = 1;
        d.voices = voices;
        d.voice_count = 2;
        d.portraits = portraits;
        d.portrait_count = 1;
        d.talk_overrides = overrides;
        d.talk_override_count = 1;
        // One function makes DYNAMIC_TEXT + 0 the only valid dynamic text, so DYNAMIC_TEXT + 1 can
        // serve as a fault.
        d.dynamic_text_count = 1;
        d.menu_callback_count = 1;
        return d;
    }
};

}  // namespace

TEST(conversation_validator, FindsEachFaultOfASmallTable) {
    small_tables sound;
    // The unspoiled table must pass, otherwise a message in the cases below could come from the
    // table and not from the change.
    EXPECT_EQ(validate_conversation_db(sound.db()), std::vector<std::string>{});
    struct row {
        // Row values are changed through t, counts and pointers through d.
        void (*spoil)(small_tables& t, conversation_db& d);
        const char* fault;
    };
    // One change can upset several rules, so each case names the message expected first. With
    // option_count 1, for example, option 1 belongs to no menu and voice row 1 names an option the
    // menu lacks; the complaint about the menus has to come first.
    const row rows[] = {
        {[](small_tables& t, conversation_db&) { t.says[1].next = 0x9000; }, "say node 1: next 0x9000 is no node"},
        {[](small_tables& t, conversation_db&) { t.says[1].next = 0x8001; }, "say node 1: next 0x8001 is no node"},
        {[](small_tables& t, conversation_db&) { t.says[2].next = 4; }, "say node 2: next 0x4 is no node"},
        {[](small_tables& t, conversation_db&) { t.says[0].text = 9; }, "say node 0: text 9 is not in the text table"},
        {[](small_tables& t, conversation_db&) { t.says[0].text = DYNAMIC_TEXT; },
         "say node 3: dynamic text 0x8000 is used by say node 0 too"},
        {[](small_tables& t, conversation_db&) { t.says[3].text = DYNAMIC_TEXT + 1; },
         "say node 3: dynamic text 0x8001 has no function"},
        {[](small_tables& t, conversation_db&) { t.texts[2] = text_ref(); }, "say node 2: text 2 is empty"},
        {[](small_tables& t, conversation_db&) { t.options[0].next = MENU_NODE; }, "option 0: next 0x8000 is no say node"},
        {[](small_tables& t, conversation_db&) { t.options[1].text = DYNAMIC_TEXT; },
         "option 1: text 0x8000 is a dynamic text"},
        {[](small_tables& t, conversation_db&) { t.menus[0].first_option = 1; },
         "menu 0x8000: first option 1, the menus before end at 0"},
        {[](small_tables& t, conversation_db&) { t.menus[0].option_count = 1; }, "menus: cover options up to 1 of 2"},
        {[](small_tables& t, conversation_db&) { t.menus[0].callback = 2; }, "menu 0x8000: callback 2, the table has 1"},
        {[](small_tables& t, conversation_db&) { t.voices[1].option = 2; }, "voice row 1: menu 0x8000 has no option 2"},
        {[](small_tables& t, conversation_db&) { t.voices[1].voice = 12; }, "voice row 1: voice 12 is not a player's line"},
        {[](small_tables&, conversation_db& d) { d.voice_count = 1; }, "option 1: no voice row"},
        {[](small_tables& t, conversation_db&) { t.portraits[0].talk_set_count = 0; }, "portrait 0x5000: 0 talk sets"},
        {[](small_tables& t, conversation_db&) { t.portraits[0].picture = 0x4FFF; },
         "portrait row 0: picture 0x4FFF is no portrait"},
        {[](small_tables& t, conversation_db&) { t.portraits[0].idle[0] = {0x50FE, 3, 0}; },
         "portrait 0x5000: idle animation 0x50FE x 3 lies outside one portrait file"},
        {[](small_tables& t, conversation_db&) { t.portraits[0].talk[0].loop.step = 1; },
         "portrait 0x5000: talk loop step 1"},
        {[](small_tables& t, conversation_db&) { t.overrides[0].node = 4; }, "talk-set override 0: 4 is no say node"},
        {[](small_tables&, conversation_db& d) { d.say_count = 2000; }, "say node table: 2000 rows, at most 1147"},
        {[](small_tables&, conversation_db& d) { d.option_flags = nullptr; }, "option table: no first flags"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.fault);
        small_tables t;
        // d points into t, so what spoil changes in t afterwards is seen through d. Both are new
        // for each case, so faults do not pile up.
        conversation_db d = t.db();
        r.spoil(t, d);
        std::vector<std::string> faults = validate_conversation_db(d);
        // front() on an empty vector is undefined, so a fault that goes unnoticed stops the test
        // here.
        ASSERT_FALSE(faults.empty());
        EXPECT_EQ(faults.front(), r.fault);
    }
}
