// The start-up's globals.
#include "engine/globals.h"

#include "system/graphics/picture.h"

// These four start as empty strings, since globals are zeroed before start-up code fills them.
char game_data_path[DATA_PATH_TEXT];
char pic_data_path[DATA_PATH_TEXT];
char voc_data_path[DATA_PATH_TEXT];
char save_data_path[DATA_PATH_TEXT];
int32_t cutscene_speed = 1;
image_record view_image;
image_record sentence_image;
