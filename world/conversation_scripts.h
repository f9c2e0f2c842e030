// The conversation scripts: what a player's choice in a conversation menu
// does beyond the data (the menu callbacks), and the lines chosen by the
// state of the world (the dynamic texts).
//
// Every menu callback is one row of scripts: the options its plain rule
// keeps offered (the plain rule withdraws the option chosen, so that a
// topic is asked once), and the rules of its options, each one action (an
// option of some menu offered or withdrawn, a state byte set, a companion
// joining, a call) under its conditions.  Conditions are read when the
// option is chosen, before anything changes: the closing rule ("when none
// of these options of the menu is offered") and a test of the world.
#pragma once

#include <cstdint>
#include <span>

#include "engine/conversation.h"

enum script_action : uint8_t {
    SCRIPT_OFFER,      // option `target` of `menu` offered
    SCRIPT_WITHDRAW,   // option `target` of `menu` withdrawn
    SCRIPT_SET,        // *byte = value
    SCRIPT_JOIN,       // object `target` joins the party: into a full party the choice does nothing
    SCRIPT_CALL,       // fn()
};

constexpr uint32_t ANY_OPTION = 0xFFFFFFFFu;

struct choice_rule {
    int16_t callback;
    uint32_t options;        // the options whose choice it follows, bit k for option k
    script_action action;
    uint16_t menu = 0;       // 0: the menu chosen in
    int16_t target = 0;      // the option, or the object that joins
    uint32_t none_of = 0;    // only when none of these options of the menu chosen in is offered
    int (*when)() = nullptr; // only while it answers 1
    uint8_t* byte = nullptr;
    uint8_t value = 0;
    void (*fn)() = nullptr;
};

struct menu_script {
    int16_t callback;   // 1..136
    uint16_t menu;      // the menu it serves (callback 23 serves four more)
    uint32_t kept;      // the options the plain rule leaves offered
};

// The scripts by callback number, and the rules of every option.
std::span<const menu_script> menu_scripts();
std::span<const choice_rule> choice_rules();
// Runs callback n's script for a choice of `option` in `menu` (a callback
// number outside 1..136 does nothing).
void run_menu_script(int callback, int menu, int option);

// The line of dynamic text identifier id (0x8000 .. 0x8030); it may set
// voice_sample.  Any other identifier gives an empty line.
text_ref dynamic_line(int id);

// The merchant house's pocket conversation was cut short by the player
// (not saved: cleared before that conversation, read after it).
extern uint8_t pocket_cut_short;

// Every object the scripts move, test or give (the world's data check).
std::span<const int16_t> conversation_script_objects();

// Installs the 136 callbacks and 49 dynamic texts into the conversation
// engine (install_world).
void install_world_conversation_scripts();
