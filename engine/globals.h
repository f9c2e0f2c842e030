// The start-up's globals: the data folders and the cut-scene speed read from
// the configuration, and the two image records that the main screen draws
// into.  Start-up sets them; units all through the engine read them, so they
// sit at the bottom of the engine.
#pragma once

#include <cstdint>

// The four data folders from the configuration (144 characters and a NUL).
constexpr int DATA_PATH_TEXT = 145;
extern char game_data_path[DATA_PATH_TEXT];
extern char pic_data_path[DATA_PATH_TEXT];
extern char voc_data_path[DATA_PATH_TEXT];
extern char save_data_path[DATA_PATH_TEXT];

// The "SPEED" setting: which encoding of a cut-scene clip is tried first.
extern int32_t cutscene_speed;

// The room view's picture and the sentence line's image, set up at start-up
// and drawn by the main screen.
struct image_record;
extern image_record view_image;
extern image_record sentence_image;
