// The stand-in conversation database fits the scripts: from the talks that
// the areas start, every menu with a callback, every option a script acts
// on and every dynamic text can be reached, counting as offered what starts
// offered and what a script or an area offers later.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <utility>

#include "engine/conv_db.h"
#include "world/conversation_db.h"
#include "world/conversation_scripts.h"

namespace {

const conversation_db& db = game_conversation_db();

// The start nodes of the areas' talks ("talk S with P"), and the menus
// that three talks open directly.
constexpr uint32_t area_starts[] = {
    0,    1,    37,   38,   39,   48,   72,   79,   80,   109,  110,  111,  112,  126,  128,  129,  130,  148,
    149,  156,  177,  182,  183,  184,  195,  210,  211,  219,  220,  221,  222,  230,  231,  232,  259,  287,
    288,  289,  304,  315,  332,  339,  343,  344,  353,  387,  388,  395,  418,  419,  420,  421,  422,  424,
    425,  427,  428,  430,  431,  450,  451,  459,  462,  519,  520,  529,  540,  541,  553,  566,  567,  569,
    587,  633,  638,  640,  648,  652,  660,  661,  695,  696,  746,  747,  840,  841,  842,  851,  889,  890,
    898,  905,  937,  971,  972,  973,  991,  1001, 1002, 1006, 1007, 1008, 1084, 1087, 1090, 1103, 1115, 1132,
    1133, 1146, 0x802D, 0x805B, 0x807A,
};

// Options that the areas' own rows switch on ("menu M option k on", "M/k on").
constexpr std::pair<uint32_t, int> area_offers[] = {
    {0x800D, 2}, {0x801F, 2}, {0x8025, 4}, {0x8026, 4}, {0x802C, 0}, {0x802C, 2}, {0x802C, 6}, {0x802F, 4},
    {0x8032, 4}, {0x8019, 5}, {0x8037, 5}, {0x8049, 0}, {0x8049, 6}, {0x8049, 22}, {0x804D, 2}, {0x804D, 4}, {0x805D, 2},
    {0x8066, 5}, {0x8068, 3}, {0x8068, 4}, {0x8068, 6}, {0x8069, 0}, {0x806D, 0}, {0x806D, 1}, {0x806D, 2},
    {0x806D, 16}, {0x806D, 17}, {0x806D, 18}, {0x806D, 19}, {0x806E, 3}, {0x8071, 7}, {0x8071, 8}, {0x8074, 5},
    {0x808B, 7}, {0x808B, 8}, {0x808B, 9}, {0x808B, 11}, {0x8091, 3}, {0x8095, 0}, {0x8095, 1}, {0x8095, 2},
    {0x8095, 3}, {0x8095, 4}, {0x8095, 5}, {0x8095, 6}, {0x8095, 7}, {0x8095, 8},
};
// Options that the scripts' own functions offer: the first companion's
// gifts (0x8049/9 .. 18) and the prince's topics (0x806D/4 and 10).
constexpr std::pair<uint32_t, int> function_offers[] = {
    {0x8049, 9},  {0x8049, 10}, {0x8049, 11}, {0x8049, 12}, {0x8049, 13}, {0x8049, 14},
    {0x8049, 15}, {0x8049, 16}, {0x8049, 17}, {0x8049, 18}, {0x806D, 4},  {0x806D, 10},
};

bool is_menu(uint32_t node) { return node >= MENU_NODE && node != conv_end; }

uint32_t script_menu(int callback) {
    for (const menu_script& s : menu_scripts())
        if (s.callback == callback) return s.menu;
    return 0;
}

struct reach {
    std::set<std::pair<uint32_t, int>> may_be_offered;
    std::set<uint32_t> nodes;

    explicit reach(std::span<const uint32_t> starts = area_starts) {
        for (int m = 0; m < db.menu_count; ++m)
            for (int o = 0; o < db.menus[m].option_count; ++o)
                if (db.option_flags[db.menus[m].first_option + uint32_t(o)] & 1) may_be_offered.insert({MENU_NODE + uint32_t(m), o});
        for (const choice_rule& r : choice_rules())
            if (r.action == SCRIPT_OFFER) may_be_offered.insert({r.menu ? r.menu : script_menu(r.callback), r.target});
        for (const auto& o : area_offers) may_be_offered.insert(o);
        for (const auto& o : function_offers) may_be_offered.insert(o);

        std::vector<uint32_t> todo(starts.begin(), starts.end());
        while (!todo.empty()) {
            const uint32_t node = todo.back();
            todo.pop_back();
            if (node == conv_end || !nodes.insert(node).second) continue;
            if (!is_menu(node)) {
                todo.push_back(db.say_nodes[node].next);
                continue;
            }
            const conv_menu& m = db.menus[node - MENU_NODE];
            for (int o = 0; o < m.option_count; ++o)
                if (may_be_offered.count({node, o})) todo.push_back(db.options[m.first_option + uint32_t(o)].next);
        }
    }
    bool option_reached(uint32_t menu, int option) const {
        return nodes.count(menu) && may_be_offered.count({menu, option});
    }
};

}  // namespace

TEST(conversation_reach, EveryMenuWithACallbackIsReachedFromTheAreasTalks) {
    const reach r;
    for (int m = 0; m < db.menu_count; ++m)
        if (db.menus[m].callback) {
            EXPECT_TRUE(r.nodes.count(MENU_NODE + uint32_t(m))) << std::hex << MENU_NODE + uint32_t(m);
        }
}

TEST(conversation_reach, EveryOptionAScriptActsOnCanBeChosen) {
    const reach r;
    for (const choice_rule& rule : choice_rules()) {
        if (rule.options == ANY_OPTION) continue;
        const uint32_t menu = script_menu(rule.callback);
        for (int o = 0; o < 32; ++o) {
            if (!(rule.options >> o & 1)) continue;
            EXPECT_TRUE(r.option_reached(menu, o)) << std::hex << menu << "/" << std::dec << o;
        }
    }
}

TEST(conversation_reach, EveryDynamicTextIsSpokenOnAWayFromTheAreasTalks) {
    const reach r;
    std::set<uint32_t> texts;
    for (int n = 0; n < db.say_count; ++n) {
        if (db.say_nodes[n].text < DYNAMIC_TEXT) continue;
        EXPECT_TRUE(r.nodes.count(uint32_t(n))) << "say node " << n << " (text " << std::hex << db.say_nodes[n].text << ")";
        texts.insert(db.say_nodes[n].text);
    }
    EXPECT_EQ(texts.size(), 49u);
}

TEST(conversation_reach, TheClerksTalksReachTheOptionsThatSetTheVaultsState) {
    // Talk to 73: 128, 129 and 130 by what was asked, 148 while the guards come.
    constexpr uint32_t clerk_talks[] = {128, 129, 130, 148};
    const reach r(clerk_talks);
    for (const auto& [menu, option] : {std::pair<uint32_t, int>{0x8016, 0}, {0x8016, 2}, {0x8018, 0}, {0x8018, 2},
                                       {0x8019, 2}})
        EXPECT_TRUE(r.option_reached(menu, option)) << std::hex << menu << "/" << std::dec << option;
}

TEST(conversation_reach, ThePipeWorksTalksReachTheOptionsThatSetItsState) {
    // 27 while he holds 28: 79 the first time, 80 after; 49: 39 before the ship is taken.
    constexpr uint32_t old_dwarf_talks[] = {79, 80};
    const reach dwarf(old_dwarf_talks);
    for (const auto& [menu, option] : {std::pair<uint32_t, int>{0x8013, 1}, {0x8013, 3}, {0x8013, 2}})
        EXPECT_TRUE(dwarf.option_reached(menu, option)) << std::hex << menu << "/" << std::dec << option;
    constexpr uint32_t woman_talks[] = {39};
    const reach woman(woman_talks);
    EXPECT_TRUE(woman.option_reached(0x800A, 3));
    EXPECT_TRUE(woman.option_reached(0x800A, 2));
}
