// The program's entry: the start-up order and the main loop.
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

void startup(int argc, char** argv);

// Runs the whole program and returns its exit code (main() and tests).
int tveil_main(int argc, char** argv);
