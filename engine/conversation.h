// Conversations: the full-screen dialogue between the player and another
// character.  The character's portrait stands in a bevelled frame at the top
// left, its lines appear in a speech balloon beside it (voiced, with a
// talking portrait), and the player's options in a menu box below.  The walk
// goes from node to node through the conversation database (conv_db.h) until
// it reaches the end; the main screen is then drawn again.
//
// What the data cannot say is said by two tables of functions that the game
// world installs: a callback per menu, called after the player has chosen,
// and the dynamic texts, lines chosen by the state of the world.  Area code
// switches topics on and off with set_conv_flag.
#pragma once

#include <cstdint>
#include <string>

#include "engine/conv_db.h"
#include "system/graphics/picture.h"
#include "system/text/textfile.h"

// The voice entry of the line about to be spoken, NO_VOICE for none; a
// dynamic text or a menu callback may change it.
extern uint16_t voice_sample;
// While set, the end of a conversation redraws the main screen; every end
// sets it again.  A caller whose own scene follows at once clears it.
extern uint8_t conv_redraw;

// The running conversation's portrait: its still frame, the still frame put
// aside while a lead-in pose holds, and its record (null without one).
extern image_record portrait_image;
extern image_record portrait_pose_image;
extern const portrait* conv_portrait;

// ---- the tables ------------------------------------------------------------------------------

using menu_callback = void (*)(int menu, int option);
using dynamic_text_fn = text_ref (*)(int id);

// The database the walk reads (start-up: the game world's; tests: their
// own).  The installer keeps the tables alive.  Until one is installed every
// identifier is out of range.
void install_conversation_db(const conversation_db& db);
const conversation_db& installed_conversation_db();
// The menu callbacks (callback number n is callbacks[n - 1]) and the
// dynamic texts (text 0x8000 + k is texts[k]).  A callback number or a
// dynamic text beyond the installed table, or a null entry, answers
// nothing: such a callback ends the conversation, such a text is empty.
void install_conversation_scripts(const menu_callback* callbacks, int callback_count, const dynamic_text_fn* texts,
                                  int text_count);

// ---- flags and texts -------------------------------------------------------------------------

// The text of a text identifier: an entry of the text table, or the answer
// of dynamic-text function id - 0x8000 (called with id itself).
text_ref conv_text(uint32_t id);
// The enable flag of a say node (option ignored), of option `option` of a
// menu when 0 <= option < its option count, else of the menu itself; null
// for an identifier out of range.
uint8_t* conv_flag_ptr(int id, int option);
// Bit 0 of that flag (0 out of range); set_conv_flag sets or clears bit 0
// and leaves the other bits (nothing out of range).
int conv_flag(int id, int option);
void set_conv_flag(int id, int option, int on);

// ---- the conversation ----------------------------------------------------------------------

// Runs a conversation from `start` (any node identifier) with the portrait
// picture `picture` (0x5000 .. 0x56D1).
void run_conversation(int start, int picture);

// The script's `choose N`: option N of the next menu that waits for the
// player.  While a choice is held, and while a conversation does anything
// but wait for the player (a key after a line, or a menu), the script is
// held too (conversation_script_gate answers 0).  A menu that does not
// offer option N, a line that waits for a key instead, or the main loop
// going idle with the choice still held ends the run with a message and
// exit code 3.
// `where` names the script line in these messages ("script line 4
// (choose 2)").
void script_choose(int option, const std::string& where);
int conversation_script_gate();
// The main loop's idle: a choice still held found no menu.
void check_script_choice();
