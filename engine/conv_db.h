// The conversation database: the records of the say nodes, menus, options,
// option voices and portraits that the conversation engine walks, and their
// validator.
//
// Conversations are data compiled into the program.  The game world owns the
// tables (world/conversation_db) and hands them to the engine at start-up as
// one conversation_db; tests hand over small tables of their own.  The enable
// flags of the nodes, options and menus are not part of it: they are saved
// state (say_flags, option_flags, menu_flags).
//
// Identifiers: a node identifier below 0x8000 names a say node, 0x8000 + m
// names menu m, 0xFFFF ends the conversation.  A text identifier below
// 0x8000 is an entry of the text table, 0x8000 + k the line that dynamic-text
// function k gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/saved_state.h"
#include "system/text/textfile.h"

constexpr int CONV_TEXT_COUNT = 2017;
constexpr int DYNAMIC_TEXT_COUNT = 49;
constexpr int MENU_CALLBACK_COUNT = 136;
constexpr int PORTRAIT_COUNT = 36;
constexpr int TALK_SET_OVERRIDE_COUNT = 11;

constexpr uint32_t MENU_NODE = 0x8000;       // menu m is MENU_NODE + m
constexpr uint32_t conv_end = 0xFFFF;
constexpr uint32_t DYNAMIC_TEXT = 0x8000;    // text identifier of dynamic text k
constexpr uint16_t NO_VOICE = 0xFFFF;
constexpr int FIRST_OPTION_VOICE = 1557;     // the player's lines in the voice file
constexpr int LAST_OPTION_VOICE = 2452;
constexpr int FIRST_PORTRAIT = 0x5000;       // the portrait pictures
constexpr int LAST_PORTRAIT = 0x56D1;
constexpr int PORTRAIT_IDLE_ANIMS = 4;
constexpr int PORTRAIT_TALK_SETS = 4;

// A line spoken by the other character, or narration.
struct conv_say {
    uint32_t text;
    uint32_t next;   // a say node, a menu node or conv_end
};
// One answer the player may choose.
struct conv_option {
    uint32_t text;   // always an entry of the text table
    uint32_t next;   // a say node or conv_end
};
// A menu's options are consecutive in the option table.
struct conv_menu {
    uint8_t option_count;
    uint32_t first_option;
    uint32_t callback;   // 1-based number in the callback table, 0 none
};
// The voice of the player's line for one option.
struct conv_voice {
    uint16_t menu;     // menu node
    uint16_t option;   // index within the menu
    uint16_t voice;    // voice-file entry
};
// A run of consecutive pictures played on the portrait.
struct portrait_anim {
    uint16_t first;
    uint8_t frames;    // 0: no animation
    uint8_t step;      // passed to add_anim (0 forward)
};
struct talk_set {
    portrait_anim loop;       // while the voice sounds
    portrait_anim lead_in;    // a pose held for the line
    portrait_anim lead_out;   // once after it
};
struct portrait {
    uint16_t picture;   // the key of the table
    uint8_t idle_count;
    uint8_t talk_set_count;
    portrait_anim idle[PORTRAIT_IDLE_ANIMS];
    talk_set talk[PORTRAIT_TALK_SETS];
    portrait_anim intro;   // once when the conversation opens
    portrait_anim outro;   // once when it ends
};
// A say node spoken with a given talk set (-1: no talk animation).
struct talk_set_override {
    uint16_t node;
    int16_t set;
};

struct conversation_db {
    const text_ref* texts = nullptr;
    int text_count = 0;
    const conv_say* say_nodes = nullptr;
    int say_count = 0;
    const conv_option* options = nullptr;
    int option_count = 0;
    const uint8_t* option_flags = nullptr;   // which options start offered (bit 0)
    const conv_menu* menus = nullptr;
    int menu_count = 0;
    const conv_voice* voices = nullptr;
    int voice_count = 0;
    const portrait* portraits = nullptr;
    int portrait_count = 0;
    const talk_set_override* talk_overrides = nullptr;
    int talk_override_count = 0;
    int dynamic_text_count = 0;    // dynamic texts the say nodes may name
    int menu_callback_count = 0;   // callback numbers the menus may name
};

// Every fault of the tables, one line each ("say node 12: next 0x9000 is no
// node"); empty when they are sound.  It checks each node's text and link,
// each option's text and link, that the menus cover the options exactly once
// in menu order, the callback numbers, the voice rows, the portraits' counts
// and pictures and the talk-set overrides.  The tables may be smaller than
// the saved flags but never larger.
std::vector<std::string> validate_conversation_db(const conversation_db& db);
