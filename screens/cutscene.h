// The cut-scene script interpreter: a video clip played under a short table
// of timed entries that fade the palette, start and stop music, play sound
// effects and ramp their volume, and wait.
//
// A script first sizes and preloads what it names (music and sounds, as far
// as memory allows; an item of class 3 that does not fit refuses the
// script), then shows the clip frame by frame and runs each entry when the
// clip reaches its time.  Times are clip frames: a clip of 5 or 7 frames a
// second keeps its rate and halves every time; any other clip is shown at
// 10 frames a second.  A key or a mouse button ends a script at once.
#pragma once

#include <cstdint>

enum cutscene_op : int16_t {
    CUT_NOP = 0,               // also 1 and 10: an entry that only waits for its time
    CUT_PLAY_CLIP = 2,         // open clip `argument` and start showing it
    CUT_PLAY_CLIP_ALT = 3,     // the same, with the other preference of encodings
    CUT_CLIP_PALETTE = 4,      // the next frame shown loads the clip's palette
    CUT_FADE_IN = 5,           // 17 loads, levels 0, 4, ..., 64 of 64
    CUT_FADE_OUT = 6,          // 17 loads, levels 64 .. 0; the clip palette then black
    CUT_FADE_OUT_SLOW = 7,     // 65 loads, levels 64, 63, ..., 0
    CUT_FADE_IN_GRADUAL = 8,   // a fade in driven by the frames shown
    CUT_FADE_OUT_GRADUAL = 9,  // a fade out driven by the frames shown
    CUT_PLAY_MUSIC = 11,       // song `argument`
    CUT_STOP_MUSIC = 12,       // song `argument`, -1 all
    CUT_PLAY_SOUND = 13,       // sound `argument`, `argument2` times (0 repeats), volume `argument3`
    CUT_SOUND_VOLUME = 14,     // volume `argument3` for sound `argument`
    CUT_STOP_SOUND = 15,       // sound `argument`
    CUT_DELAY = 16,            // wait `argument` milliseconds
};

// One timed entry.  The last two fields are working fields that every run
// rewrites, so script tables must be writable.
#pragma pack(push, 1)
struct cutscene_entry {
    int16_t time;            // clip frames
    int16_t opcode;          // cutscene_op
    int16_t argument;
    int16_t argument2;       // loop count (CUT_PLAY_SOUND)
    int16_t argument3;       // volume 0..127 (CUT_PLAY_SOUND, CUT_SOUND_VOLUME)
    uint8_t preload_class;   // 0..3; 3: the script needs the item in memory
    uint8_t handled;         // working: taken by the preloading pass
    int32_t size;            // working: bytes the item needs in memory
};
#pragma pack(pop)
static_assert(sizeof(cutscene_entry) == 16);

// Results of run_cutscene_script.
enum cutscene_result { CUTSCENE_PLAYED = 0, CUTSCENE_INPUT_PENDING = 1, CUTSCENE_FAILED = 2 };

// Blacks the palette out, clears the screen and sets up the clip player with
// the clip palette as its palette.  1, or 0 (callers then skip the sequence).
int open_cutscene_player();
// Stops every song and every sound effect and releases the clip player.
void close_cutscene_player();
// Releases the clip player and leaves the music and sounds as they are.
void release_cutscene_player();
// Plays a script.  CUTSCENE_PLAYED when it ran to its end, until a key or
// click, or until the clip ended; CUTSCENE_INPUT_PENDING when input was
// pending at the call (nothing preloaded or shown); CUTSCENE_FAILED when a
// required item did not fit in memory or a clip did not open.  The screen is
// left black in the first and last case.  A clip that neither of its files
// holds ends the program (exit 19) while preloading.
int run_cutscene_script(cutscene_entry* entries, int count);
// The data-file number of clip `clip`'s file: clip + 100 or clip + 200 as
// "SPEED" and the opcode prefer them and as they exist, or -1 for neither.
int choose_clip_number(int opcode, int clip);
