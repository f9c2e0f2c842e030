// The default verb responses: what a verb does when no handler of the
// perform chain has answered the command.  The default-verb table of the
// command road names one of these per verb; each reads the command being
// performed (current_verb, direct_object, indirect_object,
// current_direction, current_room, actor, direct_kind) and returns 1.
// Most only print a refusal or a comment built from phrases of the objects;
// open, close, take, wear, remove, wait and go act.
#pragma once

#include <cstdint>

#include "engine/verbs.h"

// Handlers that act.
int default_go_direction();
int default_wait();
int default_look();
int default_look_at();
int default_open();
int default_close();
int default_take();
int default_put();
int default_give();
int default_talk_to();
int default_remove();
int default_wear();
int default_use_magic();
int default_use_magic_47();
int default_shoot();
int default_bark();

// Handlers that print one text with the direct object.
int default_climb();
int default_enter();
int default_go_to();
int default_listen();
int default_sit_on();
int default_kick();
int default_push();
int default_light();
int default_put_out();
int default_eat();
int default_exit();
int default_turn();
int default_cast_rune_transfer();
int default_cast_unravel_illusion();
int default_cast_self_immolation();
int default_activate();
int default_jiggle();
int default_use();
int default_get_on();
int default_jump();
int default_drink();
int default_search();
int default_attack();
int default_strip();
int default_knead();
int default_make();
int default_tilt();

// Other printing handlers.
int default_read();
int default_fix();
int default_pull();
int default_cast_identify();
int default_cast_heat();
int default_cast_cold();
int default_cast_reality_pocket();
int default_cast_shroud();
int default_cast_motion();
int default_cast_swap();
int default_cast_transportation();
int default_cast_possession();
int default_cast_hunger();
int default_cast_resurrection();
int default_cast_null_water();
int default_cast_ward();
int default_lift();
int default_wake();
int default_follow();
int default_break();
int default_apply();
int default_unlock();
int default_show();
int default_drop();
int default_throw_into();
int default_tie();
int default_swing();
int default_smell();
int default_throw_at();
int default_take_with();
int default_cut();
int default_touch();
int default_tighten();
int default_loosen();
int default_transfer();
int default_move();
int default_pet();

// The game's default-verb table (86 rows, verb 3 twice; the first row of a
// verb wins) and its installation into the command road (start-up).
extern const default_verb_entry default_verb_table[DEFAULT_VERB_ROWS];
void install_default_verb_table();
