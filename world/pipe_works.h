// The pipe works, the first area of the first realm: the ship's landing, the
// east passage, the broken pipe and the guard before the gem vault (text
// section 0x0C, picture group 2).
#pragma once

#include "world/common.h"

extern const area_module pipe_works_area;

// Room 11's character animation (not saved: rebuilt by the next message 22),
// open to the tests: its anim slot (-1 none), its kind (0..9) and region step.
struct pipe_works_character {
    int slot = -1;
    int kind = 0;
    int last_frame = 0;
    int region_step = 0;
    int next_region_frame = 0;
};
extern pipe_works_character pw_character;

// Room 25's drip and gush (not saved): their slots (-1 none) and the flags
// their frame callbacks set when a cycle ends.
struct pipe_works_water {
    int drip_slot = -1;
    int gush_slot = -1;
    uint8_t drip_ended = 1;
    uint8_t gush_ended = 1;
    bool room_started = false;
    bool drip_started = false;
};
extern pipe_works_water pw_water;

// How long a scene waits for an animation's frame before it goes on as if
// the frame had come.
constexpr uint32_t PW_FRAME_WAIT_MS = 10000;
