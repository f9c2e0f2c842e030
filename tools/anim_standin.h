// The stand-in animations: every FLI file the scenes, books and realm
// flights play (in the VOCDATA folder) and both encodings of every video clip
// of the cut-scenes (TVEIL1NN.Q and TVEIL2NN.Q in the GAMEDATA folder), each
// showing its own name and frame number, long enough for every frame the
// game asks of it.
#pragma once

#include <string>
#include <vector>

#include "tools/standin.h"

struct anim_standin_fli {
    const char* name;   // upper case, as the game names it
    int frames;
};
// The FLI files and their frame counts.
const std::vector<anim_standin_fli>& standin_fli_files();

// The 640 x 288 clip picture and the 320 x 200 FLI picture of one frame.
std::vector<uint8_t> standin_clip_picture(const char* name, int frame);
std::vector<uint8_t> standin_fli_picture(const char* name, int frame);
// The palette both use (6-bit): 0 black, 1 deep blue, 15 white, a grey ramp.
std::vector<uint8_t> standin_anim_palette();

void add_animation_standin_files(std::vector<standin_file>& files);
