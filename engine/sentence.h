// Sentence building.
//
// The player commands by building a sentence of a verb and up to two
// objects: from the verb column, the object icons of the panels, the
// hot-spots of the room picture, or the keyboard (engine/screen_input.h).
// This unit judges the sentence being built: it chooses a verb when only
// objects were clicked, asks the objects whether the sentence suits them,
// draws the sentence line and posts EV_EXECUTE when the sentence is
// complete.
#pragma once

#include <cstdint>
#include <string>

#include "engine/command_state.h"
#include "system/input/events.h"
#include "system/text/textfile.h"

constexpr int SENTENCE_WIDTH = 526;     // fitting the object names
constexpr int SENTENCE_LINE_WIDTH = 528;
constexpr int SENTENCE_COLOUR = 15;
constexpr int SENTENCE_REFUSED_COLOUR = 6;

// 0 incomplete, 1 complete and applicable, 2 complete but not applicable.
// Writes command_verb, command_first, command_second; with text given, the
// sentence's words (fitted to the sentence line).
int build_sentence(int verb, int first, int second, std::string* text);
// The sentence's words as build_sentence words them, unfitted, without
// asking the objects or touching the command: for showing a command
// elsewhere (the spell screen's command line).
std::string sentence_text(int verb, int first, int second);
// 1 when it posted EV_EXECUTE.
int show_sentence(int post, int verb, int first, int second, int hover_verb, int hover_object);
void reset_sentence(int highlight);
// Posts the screen button BUTTON_PRESET, whose action shows the sentence.
void preset_sentence(int verb, int first, int second);
constexpr int BUTTON_PRESET = 8;

void swap_words(int16_t* a, int16_t* b);

