// Small services of the main screen: the text box over the room view that
// shows one text and waits for the player, the yes/no question, the
// orderly end of the program and the blanking of the text window.
#pragma once

#include "system/text/textfile.h"

struct image_record;

// Geometry of the box, in 640 x 480 screen pixels.
constexpr int TEXT_BOX_FONT = 10;
constexpr int TEXT_BOX_TAB = 18;
constexpr int TEXT_BOX_MAX_HEIGHT = 273;

// Shows text in a framed box over the room view; returns when the player
// has pressed a key or clicked (a click only once its button is up again).
// Music and voice events that arrive meanwhile play at once; every other
// event is taken and ignored.
void text_box(text_ref text);
// The parts of a text box for boxes placed elsewhere: the height of a text
// word-wrapped in the box's 480 pixels (at most max_height), and the box
// drawn with its text in font 10, colour 15 on 21: the text column from
// `left` (481 pixels) and top..bottom, framed 10 pixels to either side and 9
// above and below, the screen under the frame captured into `under` (an
// initialised record; unloaded when memory is short) first.  The drawing
// origin is left at 0,0.
int text_box_height(text_ref text, int max_height);
void draw_text_box(text_ref text, int left, int top, int bottom, image_record* under);
// The question with the answers "Yes" and "No"; 1 for "Yes".
int yes_no(text_ref question);
// Fades out, closes the text file and ends the program with code 0.
[[noreturn]] void quit_game();
// Blanks the text window below the room view.
void clear_text_window();
// The centred menu of text buttons under a title; items: null-terminated,
// null gives "Yes" and "No".  The 1-based item chosen.
int menu_dialog(text_ref title, const text_ref* items);
// The end of a box over the screen: closes its window (-1: none), draws the
// screen captured under it back, frees the capture and makes old_window
// current again (-1: leaves the current window).
void close_screen_box(int window, image_record* under, int old_window);
// "Quit?": returns 1 when the player declines; ends the program when the
// player accepts.
int ask_quit();

// Puts clear_text_window into the restart steps (start-up).
void install_dialog_handlers();
