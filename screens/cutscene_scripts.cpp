// The fourteen cut-scene scripts of the introduction, the departure scene and
// the end sequence, in the order in which they play.  Times are clip frames;
// every script ends with a wait at 999, past the end of its clip, except the
// second departure script, which ends at frame 200.
#include "screens/sequences.h"

#include <iterator>

namespace {

// Packs one script entry. The parameters run in the order the helpers below need, not in the order
// of the fields: loops and volume are stored before preload_class. Each number but the class is
// cut to 16 bits without a check, so a time, argument or delay must stay within 32767.
constexpr cutscene_entry entry(int time, int opcode, int argument = 0, int preload_class = 0, int loops = 0,
                               int volume = 0) {
    return {int16_t(time), int16_t(opcode), int16_t(argument), int16_t(loops), int16_t(volume),
            uint8_t(preload_class), 0, 0};
}
// Every clip and every song of a script is required in memory.
constexpr cutscene_entry clip(int time, int opcode, int number) { return entry(time, opcode, number, 3); }
constexpr cutscene_entry music(int time, int song) { return entry(time, CUT_PLAY_MUSIC, song, 3); }
// A sound plays once at full volume unless told otherwise; loop count 0 repeats.
constexpr cutscene_entry sound(int time, int number, int preload_class, int loops = 1, int volume = 127) {
    return entry(time, CUT_PLAY_SOUND, number, preload_class, loops, volume);
}
// The level goes to the volume field, while class and loop count stay 0: volume(30, 2500, 16)
// gives time 30, argument 2500, volume 16. It names a sound by number, so the sound must have been
// started earlier, perhaps by a previous script.
constexpr cutscene_entry volume(int time, int number, int level) {
    return entry(time, CUT_SOUND_VOLUME, number, 0, 0, level);
}
constexpr cutscene_entry stop(int time, int number) { return entry(time, CUT_STOP_SOUND, number); }
constexpr cutscene_entry at(int time, int opcode) { return entry(time, opcode); }
// The argument is in milliseconds, though the time is a clip frame.
constexpr cutscene_entry wait_ms(int time, int ms) { return entry(time, CUT_DELAY, ms); }
constexpr cutscene_entry end(int time = 999) { return entry(time, CUT_NOP); }

// Sound 2500 starts here with loop count 0 at volume 12 and gets no stop entry in this script; the
// one that ends it is in intro6. In this and the other scripts, times never decrease from entry to
// entry.
cutscene_entry intro1[] = {
    clip(0, CUT_PLAY_CLIP_ALT, 0), music(0, 15), at(0, CUT_FADE_IN_GRADUAL),
    sound(1, 2500, 2, 0, 12), sound(21, 2506, 2), sound(113, 2501, 3), sound(217, 2507, 1), sound(374, 2507, 1),
    at(395, CUT_FADE_OUT_GRADUAL), end(),
};
// The even-numbered introduction scripts share this shape: CUT_PLAY_CLIP where the odd ones have
// CUT_PLAY_CLIP_ALT, and a fade-out at frame 70. Throughout the introduction the song number is
// the clip number plus 15.
cutscene_entry intro2[] = {
    clip(0, CUT_PLAY_CLIP, 1), music(0, 16), at(0, CUT_FADE_IN), at(70, CUT_FADE_OUT), end(),
};
cutscene_entry intro3[] = {
    clip(0, CUT_PLAY_CLIP_ALT, 2), music(0, 17), at(0, CUT_FADE_IN), sound(0, 2502, 3),
    sound(132, 2507, 1), sound(271, 2507, 1), at(291, CUT_FADE_OUT_GRADUAL), end(),
};
cutscene_entry intro4[] = {
    clip(0, CUT_PLAY_CLIP, 3), music(0, 18), at(0, CUT_FADE_IN), at(70, CUT_FADE_OUT), end(),
};
cutscene_entry intro5[] = {
    clip(0, CUT_PLAY_CLIP_ALT, 4), music(0, 19), at(0, CUT_FADE_IN_GRADUAL), sound(43, 2504, 1),
    sound(50, 2503, 3), sound(185, 2508, 2), at(271, CUT_FADE_OUT_GRADUAL), end(),
};
// The stop at frame 47 ends the loop begun in intro1, before the fade-out at 70.
cutscene_entry intro6[] = {
    clip(0, CUT_PLAY_CLIP, 5), music(0, 20), at(0, CUT_FADE_IN), stop(47, 2500), at(70, CUT_FADE_OUT), end(),
};
// Two entries share frame 140, and their order matters: the wait of 2000 ms stands before the
// fade-out, so the picture is held first and darkened afterwards.
cutscene_entry intro7[] = {
    clip(0, CUT_PLAY_CLIP_ALT, 6), music(0, 21), at(0, CUT_FADE_IN), sound(31, 2509, 2), sound(70, 2505, 2),
    wait_ms(140, 2000), at(140, CUT_FADE_OUT), end(),
};

// Clip 8 comes before clip 7: the script tables decide the playing order, not the clip numbers.
cutscene_entry departure1[] = {
    clip(0, CUT_PLAY_CLIP, 8), music(0, 36), at(0, CUT_FADE_IN), sound(100, 2507, 2), end(),
};
// The ship's hum rises by 4 every 10 frames.
cutscene_entry departure2[] = {
    clip(0, CUT_PLAY_CLIP, 7), at(0, CUT_FADE_IN), sound(1, 2500, 1, 0, 12),
    volume(30, 2500, 16), volume(40, 2500, 20), volume(50, 2500, 24), volume(60, 2500, 28), volume(70, 2500, 32),
    volume(80, 2500, 36), volume(90, 2500, 40), volume(100, 2500, 44), volume(110, 2500, 48),
    sound(162, 2504, 2), at(188, CUT_FADE_OUT_GRADUAL), end(200),
};

// Sound 2500 loops from here at volume 10 and is left alone until endgame4, whose first step of 9
// counts on that level: 10 + 9 = 19.
cutscene_entry endgame1[] = {
    clip(0, CUT_PLAY_CLIP, 9), at(0, CUT_CLIP_PALETTE), sound(0, 2500, 2, 0, 10), sound(1, 2573, 2),
    stop(62, 2573), sound(92, 1490, 3), end(),
};
cutscene_entry endgame2[] = {
    clip(0, CUT_PLAY_CLIP, 10), at(0, CUT_CLIP_PALETTE), sound(82, 2455, 3), end(),
};
// Sound 2569 swells by 8 every 2 frames.
cutscene_entry endgame3[] = {
    clip(0, CUT_PLAY_CLIP, 11), at(0, CUT_CLIP_PALETTE), sound(30, 2575, 2, 1, 96), sound(32, 2576, 2),
    sound(40, 2569, 1, 0, 8),
    volume(42, 2569, 16), volume(44, 2569, 24), volume(46, 2569, 32), volume(48, 2569, 40), volume(50, 2569, 48),
    volume(52, 2569, 56), volume(54, 2569, 64), volume(56, 2569, 72), volume(58, 2569, 80), volume(60, 2569, 88),
    volume(62, 2569, 96), volume(64, 2569, 104), volume(66, 2569, 112), volume(68, 2569, 120),
    volume(70, 2569, 127), end(),
};
// Sound 2500 rises, 2569 dies away, then 2500 falls by 6 every 2 frames.
cutscene_entry endgame4[] = {
    clip(0, CUT_PLAY_CLIP, 12), at(0, CUT_CLIP_PALETTE), sound(14, 2563, 2), sound(28, 2574, 1),
    volume(60, 2500, 19), volume(66, 2500, 28), volume(70, 2500, 37), volume(76, 2500, 46), volume(80, 2500, 55),
    volume(86, 2500, 64),
    volume(88, 2569, 96), volume(90, 2569, 64), volume(92, 2569, 32), stop(94, 2569),
    volume(166, 2500, 58), volume(168, 2500, 52), volume(170, 2500, 46), volume(172, 2500, 40),
    volume(174, 2500, 34), volume(176, 2500, 28), volume(178, 2500, 22), volume(180, 2500, 16),
    volume(182, 2500, 10), stop(184, 2500), end(),
};
// The only script of the end sequence with a fade-out; both looping sounds have been stopped in
// endgame4 by now.
cutscene_entry endgame5[] = {
    clip(0, CUT_PLAY_CLIP, 13), at(0, CUT_CLIP_PALETTE), at(26, CUT_FADE_OUT_SLOW), end(),
};

// Taking the array by reference lets the compiler supply its length, closing entry included:
// intro2 gives 5. The script points at the array without copying it, so the array must live as
// long as the table, and it must not be const or it will not bind here.
template <size_t N>
constexpr cutscene_script script(cutscene_entry (&entries)[N]) {
    return {entries, int(N)};
}

}  // namespace

const cutscene_script intro_scripts[INTRO_SCRIPTS] = {
    script(intro1), script(intro2), script(intro3), script(intro4), script(intro5), script(intro6), script(intro7),
};
const cutscene_script departure_scripts[DEPARTURE_SCRIPTS] = {script(departure1), script(departure2)};
// The order carries sound from script to script: endgame1 starts 2500 and endgame3 starts 2569,
// and endgame4 changes and stops both.
const cutscene_script endgame_scripts[ENDGAME_SCRIPTS] = {
    script(endgame1), script(endgame2), script(endgame3), script(endgame4), script(endgame5),
};
