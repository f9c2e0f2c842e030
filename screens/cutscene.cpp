// The cut-scene script interpreter (see cutscene.h).
#include "screens/cutscene.h"

#include <cstring>

#include "engine/globals.h"
#include "platform/core.h"
#include "system/sound/audio.h"
#include "system/anim/clip.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"

namespace {

constexpr int PALETTE_BYTES = 768;
constexpr int NO_CLIP_YET = 0x7FFF;   // the frame counter before a clip opens: every entry is due
constexpr int GRADUAL_STEP = 4;
constexpr uint32_t GRADUAL_END_MS = 50;   // the pace of a gradual fade finished after the clip

// The clip palette: the player's, which the clip's palette chunks fill;
// black while no player is set up.
uint8_t no_palette[PALETTE_BYTES];
uint8_t* clip_palette = no_palette;

// The gradual fade: the palette it fades, where it stands (0..63) and where
// it goes (+1 in, -1 out, 0 none).
uint8_t fade_source[PALETTE_BYTES];
int fade_level = 0;
int fade_direction = 0;

void load_scaled(const uint8_t* source, int level, int full) {
    uint8_t p[PALETTE_BYTES];
    for (int i = 0; i < PALETTE_BYTES; ++i) p[i] = uint8_t(source[i] * level / full);
    set_palette(p);
}

void clear_clip_palette() { std::memset(clip_palette, 0, PALETTE_BYTES); }

// One step of the gradual fade: the source at the current level, then the
// level moves on by 4.  A fade in so loads 0, 4, ..., 60 and stops; a fade
// out from 63 loads 63, 59, ..., 3, stops and leaves the clip palette black.
void step_gradual_fade() {
    if (!fade_direction) return;
    load_scaled(fade_source, fade_level, 63);
    fade_level += fade_direction * GRADUAL_STEP;
    if (fade_level < 0) {
        fade_level = 0;
        fade_direction = 0;
        clear_clip_palette();
    } else if (fade_level > 63) {
        fade_level = 63;
        fade_direction = 0;
    }
}

void start_gradual_fade(int level, int direction) {
    std::memcpy(fade_source, clip_palette, PALETTE_BYTES);
    fade_level = level;
    fade_direction = direction;
}

// The plain fades of the clip palette, levels of 64.
void fade_clip_in() {
    fade_direction = 0;
    for (int level = 0; level <= 64; level += 4) load_scaled(clip_palette, level, 64);
}

void fade_clip_out(int step) {
    fade_direction = 0;
    for (int level = 64; level >= 0; level -= step) load_scaled(clip_palette, level, 64);
    clear_clip_palette();
}

[[noreturn]] void clip_files_missing() {
    text_mode();
    con_out("ERROR: Unable to load animation from the CD-ROM.  Verify that the CD-ROM\n"
            "       is in the drive (shiney side down).  You might also check the\n"
            "       GAMEDATA path in the CORVAN.INI file.\n");
    dos_exit(19);
}

int32_t item_size(const cutscene_entry& e) {
    if (e.opcode == CUT_PLAY_MUSIC) return music_on ? int32_t(song_entry_size(e.argument, nullptr)) : 0;
    if (e.opcode == CUT_PLAY_SOUND) return sound_on ? int32_t(voc_entry_size(e.argument, nullptr)) : 0;
    return 0;
}

bool is_clip(int opcode) { return opcode == CUT_PLAY_CLIP || opcode == CUT_PLAY_CLIP_ALT; }

// Sizes every entry and lets the memory manager make room for the items of
// classes 2 and 3 together.  Returns the total of the free gaps afterwards,
// which the end of the script purges back to.
uint32_t size_items(cutscene_entry* entries, int count) {
    uint32_t needed = 0;
    for (int i = 0; i < count; ++i) {
        cutscene_entry& e = entries[i];
        e.handled = 0;
        e.size = item_size(e);
        if (e.preload_class >= 2) needed += uint32_t(e.size);
    }
    purge_memory(needed);
    return total_free(16);
}

// Loads the items, the most needed and the largest first, while they fit.
// False when an item of class 3 does not fit.
bool preload_items(cutscene_entry* entries, int count) {
    for (;;) {
        int best = -1, best_class = 0;
        int32_t best_size = -1;
        for (int i = 0; i < count; ++i) {
            const cutscene_entry& e = entries[i];
            if (e.handled) continue;
            if (e.preload_class >= best_class && (e.opcode == CUT_PLAY_MUSIC || e.size > best_size)) {
                best = i;
                best_class = e.preload_class;
                best_size = e.size;
            }
        }
        if (best < 0) return true;
        cutscene_entry& e = entries[best];
        if (uint32_t(e.size) >= largest_free()) {
            if (e.preload_class >= 3) return false;
            return true;
        }
        e.handled = 1;
        const int16_t item = e.argument;
        if (e.opcode == CUT_PLAY_MUSIC) {
            preload_songs(&item, 1);
        } else if (e.opcode == CUT_PLAY_SOUND) {
            preload_sounds(&item, 1);
        } else if (is_clip(e.opcode) && choose_clip_number(e.opcode, e.argument) < 0) {
            clip_files_missing();
        }
    }
}

// The clip being shown: its pace and how entry times map to its frames.
struct playing_clip {
    bool open = false;
    int frame = NO_CLIP_YET;
    int divisor = 1;
    int fps = 10;
    int palette_request = 0;
};

// Shows the clip's next frame; false when the clip has reached its end.
bool show_next_frame(playing_clip& clip) {
    if (next_clip_chunk()) decode_clip_frame();
    step_gradual_fade();
    show_clip_frame(clip.fps, clip.palette_request);
    clip.palette_request = 0;
    ++clip.frame;
    step_gradual_fade();
    return clip_frame_count != 0;
}

bool open_script_clip(const cutscene_entry& e, playing_clip& clip) {
    int number = choose_clip_number(e.opcode, e.argument);
    if (number < 0 || !open_clip(data_file_name(DATA_CLIP, number), 0)) return false;
    // Clips of 5 or 7 frames a second keep their rate and count their
    // entries' times in half frames; every other clip is shown at 10.
    int fps = clip_header.fps;
    clip.divisor = (fps == 5 || fps == 7) ? 2 : 1;
    clip.fps = clip.divisor == 2 ? fps : 10;
    clip.frame = 0;
    clip.open = true;
    return true;
}

// Runs one entry; false when its clip did not open.
bool run_entry(const cutscene_entry& e, playing_clip& clip) {
    switch (e.opcode) {
    case CUT_PLAY_CLIP:
    case CUT_PLAY_CLIP_ALT: return open_script_clip(e, clip);
    case CUT_CLIP_PALETTE:
        // The next frame shown loads the clip palette, whether or not a
        // palette chunk came since it was last loaded.
        clip.palette_request = 1;
        clip_palette_changed = 1;
        break;
    case CUT_FADE_IN: fade_clip_in(); break;
    case CUT_FADE_OUT: fade_clip_out(4); break;
    case CUT_FADE_OUT_SLOW: fade_clip_out(1); break;
    case CUT_FADE_IN_GRADUAL: start_gradual_fade(0, +1); break;
    case CUT_FADE_OUT_GRADUAL: start_gradual_fade(63, -1); break;
    case CUT_PLAY_MUSIC: play_music(e.argument, nullptr); break;
    case CUT_STOP_MUSIC: stop_music(e.argument); break;
    case CUT_PLAY_SOUND:
        play_sound(e.argument, e.argument2, nullptr);
        set_sound_volume(e.argument, e.argument3);
        break;
    case CUT_SOUND_VOLUME: set_sound_volume(e.argument, e.argument3); break;
    case CUT_STOP_SOUND: stop_sound(e.argument); break;
    case CUT_DELAY: delay(uint32_t(e.argument < 0 ? 0 : e.argument)); break;
    default: break;   // CUT_NOP and every unknown opcode
    }
    return true;
}

}  // namespace

int choose_clip_number(int opcode, int clip) {
    bool plain_first = cutscene_speed == 2 || (cutscene_speed == 1 && opcode == CUT_PLAY_CLIP);
    int first = clip + (plain_first ? 100 : 200);
    int second = clip + (plain_first ? 200 : 100);
    if (file_exists(data_file_name(DATA_CLIP, first))) return first;
    if (file_exists(data_file_name(DATA_CLIP, second))) return second;
    return -1;
}

int open_cutscene_player() {
    blacken_palette();
    clear_screen();
    uint8_t* frame = nullptr;
    uint8_t* palette = nullptr;
    if (!init_clip_player(&frame, &palette)) return 0;
    clip_palette = palette;
    return 1;
}

void close_cutscene_player() {
    stop_music(-1);
    stop_sound(-1);
    release_cutscene_player();
}

void release_cutscene_player() {
    free_clip_player();
    clip_palette = no_palette;
    fade_direction = 0;
}

int run_cutscene_script(cutscene_entry* entries, int count) {
    if (input_pending()) return CUTSCENE_INPUT_PENDING;
    if (!entries || count < 0) count = 0;

    uint32_t noted_free = size_items(entries, count);
    if (!preload_items(entries, count)) return CUTSCENE_FAILED;

    playing_clip clip;
    for (int i = 0; i < count && !input_pending();) {
        if (clip.open && !show_next_frame(clip)) break;
        // At most one entry a pass: entries of equal time run on
        // consecutive frames.
        const cutscene_entry& e = entries[i];
        if (clip.frame < e.time / clip.divisor) continue;
        if (!run_entry(e, clip)) {
            blacken_palette();
            clear_screen();
            return CUTSCENE_FAILED;
        }
        ++i;
    }

    if (fade_direction) {
        fade_direction = -1;
        while (fade_direction) {
            step_gradual_fade();
            if (fade_direction) delay(GRADUAL_END_MS);
        }
    } else {
        fade_clip_out(4);
    }
    clear_screen();
    // The noted figure was a total of gaps, which one block may never reach:
    // the purge then empties every purgeable cache, which costs only reloads.
    purge_memory(noted_free);
    return CUTSCENE_PLAYED;
}
