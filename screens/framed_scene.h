// The framed scene player: the story scenes of the game world, FLIC
// animations shown in the window of a decorated frame picture in the
// 320 x 200 mode, with a caption box under the animation.
//
// A scene is a list of steps.  Each step plays its file up to a given frame
// and then shows its caption; the player reads it and presses a key or
// clicks to go on.  Consecutive steps that name the same file continue it.
// Esc ends the whole scene; any other key or a click skips to the end of the
// current step (and silences the sound effects playing).  An area hands the
// player its steps and, optionally, a callback that is told every frame
// shown, to play sounds at chosen frames.
#pragma once

#include <cstdint>

#include "system/text/textfile.h"

struct scene_step {
    text_ref file;         // the FLIC file's name ("BOSTU.FLI"), in the VOCDATA folder
    uint32_t last_frame;   // played until the file's frame counter reaches it (from 1)
    text_ref caption;      // under the animation; an empty text keeps the one shown
};

// Files that play at a pace of their own; every other file plays at 70 ms a
// frame.  Names compare exactly (case included).
struct scene_frame_delay {
    const char* file;
    uint32_t ms;
};
constexpr int SCENE_FRAME_DELAYS = 2;
extern const scene_frame_delay scene_frame_delays[SCENE_FRAME_DELAYS];
constexpr uint32_t SCENE_FRAME_MS = 70;

// Told the number of every frame shown (1 for the file's first frame).
using scene_frame_callback = void (*)(int frame);

// When nonzero at the end of a scene the whole main screen is redrawn; set
// back to 1 after every scene.  A caller that restores the screen itself
// clears it just before the call.
extern uint16_t scene_redraw;
// The name of the FLIC file open now, for callbacks that serve several files.
constexpr int SCENE_NAME_SIZE = 80;
extern char scene_file_name[SCENE_NAME_SIZE];

// The screen's layout (320 x 200).
constexpr int SCENE_FRAME_PICTURE = 10240;
constexpr int SCENE_AREA_X = 28, SCENE_AREA_Y = 7, SCENE_AREA_WIDTH = 264, SCENE_AREA_HEIGHT = 122;

// Plays the scene from the main screen and gives the main screen back in
// 640 x 480 (redrawn unless scene_redraw was cleared).  A file that does not
// open or a frame that cannot be read (a step past the file's last frame
// included) ends the scene quietly.
void play_framed_scene(const scene_step* steps, int count, scene_frame_callback callback);

// Copies the top-left 264 x 122 pixels of a frame of `width` x `height`
// (row by row, `width` apart) to the animation area at (28,7), with the
// cursor kept off it; a smaller frame fills only its own size.
void blit_scene_frame(const uint8_t* pixels, int width, int height);
