// Background animations: up to five runs of consecutive pictures drawn in
// turn at their own frame delays, cyclically or back and forth, while the
// game waits for input.  The main loop and every wait of the system library
// step them; area code adds the animations of its rooms and may attach a
// per-frame callback.
//
// Frames are loaded once, into a moveable MEM_PIC block of image records that
// is reached through its handle at every step (the memory manager may move it
// between steps).  While animations run, a slot's due time is absolute; while
// they are stopped it is a delay relative to the next start.
#pragma once

#include <cstdint>

#include "system/base/memmgr.h"

constexpr int ANIM_SLOTS = 5;
constexpr int32_t ANIM_DISABLED_DUE = 0x7FFFFFF;   // about 37 hours

using anim_callback = void (*)(int frame);

extern mem_handle anim_frames[ANIM_SLOTS];
extern int32_t anim_requested[ANIM_SLOTS];
extern int anim_frame_count[ANIM_SLOTS];
extern int anim_step[ANIM_SLOTS];      // 0 cyclic; +1 / -1 back and forth (current direction)
extern int anim_frame[ANIM_SLOTS];     // next frame to draw; -1 finished
extern int32_t anim_due[ANIM_SLOTS];
extern uint8_t anim_enabled[ANIM_SLOTS];
extern anim_callback anim_callbacks[ANIM_SLOTS];
extern int anim_count;
extern int anims_running;

// Slot index, or -1 when 5 slots are in use, count < 1, memory is short or a
// frame fails to load (nothing then remains of the slot).
int add_anim(int first, int count, int step, int delay);
void set_anim_callback(int slot, anim_callback fn);
void enable_anim(int slot);
void disable_anim(int slot);
void start_anims();
void stop_anims();
// Draws every due frame; 0 when not running, no slots, or the last
// unfinished slot finished in this call; else 1.
int step_anims(int loop);
// 1 when step_anims has frames still to draw: the animations run and an
// enabled slot has not finished.  Else 0.
int anims_active();
// start_anims, then step until a button is down, a key is pending or
// step_anims gives 0, then stop_anims.
void run_anims(int loop);
// 1 and the rectangle of that frame's record; 0 for a bad slot or frame.
int get_anim_frame_rect(int slot, int frame, int* x, int* y, int* width, int* height);
void remove_anim(int slot);
void clear_anims();
void reset_anims();
