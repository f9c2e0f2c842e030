// The introduction, the departure scene and the end sequence (see
// sequences.h); the credits roll is in credits.cpp.
#include "screens/sequences.h"

#include "engine/game_menu.h"
#include "engine/startup.h"
#include "platform/core.h"
#include "screens/sequence_waits.h"
#include "system/sound/audio.h"
#include "system/anim/clip.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/text/font.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"
#include "system/sound/voice.h"

// Plays scripted clips, title cards and closing texts in fixed orders, with the credits among
// them. Each sequence opens the cut-scene player, runs its scripts, and closes or releases it
// before going on. Pending input is the shared skip signal: the introduction tests it before the
// credits, before the cards and inside each card, while the closing texts use up the press that
// ends a wait, so one press there moves on by one wait only. install_sequences hooks the
// introduction and the credits into the engine.
const char* const closing_texts[CLOSING_TEXTS] = {
    "The last spell of the Veil is spoken. Its words run out along the threads that bound the realms "
    "apart, and where each thread was cut it is knotted again, stronger than before.",
    "The five realms are joined once more. Ships sail between them on the old winds, the lost go home, "
    "and no one need cross the dark between the worlds alone.",
    "Congratulations! You have finished Thornveil. Thank you for playing.",
};

namespace {

constexpr int INTRO_LOOP_SOUND = 2500;
constexpr int ENDGAME_SONG = 46;
constexpr int CLOSING_FONT = 13;
constexpr int CLOSING_COLOUR = 255;
constexpr int CLOSING_MARGIN = 64;
constexpr int CLOSING_VOICE = 1197;
constexpr uint32_t CLOSING_TEXT_MS = 30000;

// ms is the hold for a card whose voice cannot be played. fade is 1 to fade in from black, 0 to
// appear over the card before, and -1 to fade out at the end, so the three rows run as one piece.
struct title_card {
    int picture, voice, ms, fade;
};
constexpr title_card title_cards[] = {
    {10241, 1194, 21000, 1},
    {10242, 1195, 20000, 0},
    {10243, 1196, 21000, -1},
};

[[noreturn]] void intro_pictures_missing() {
    text_mode();
    con_out("ERROR: Unable to initialize the game introduction.  Verify that the CD-ROM\n"
            "       is in the drive (shiney side down).  You might also check the\n"
            "       PICDATA path in the CORVAN.INI file.\n");
    dos_exit(19);
}

void run_scripts(const cutscene_script* scripts, int count) {
    for (int i = 0; i < count; ++i) run_cutscene_script(scripts[i].entries, scripts[i].count);
}

// A voice counts only when it would be heard: voices on and an entry with
// data.  Otherwise a card or a closing text stays for its whole time.
bool voice_playable(int voice) { return voice_enabled() && voc_entry_size(voice, nullptr) > 0; }

// One closing text: printed in colour 255 while it is black, faded in,
// held for its voice or 30 seconds, faded out.
void show_closing_text(int i) {
    const char* text = closing_texts[i];
    int left = CLOSING_MARGIN, right = max_x - CLOSING_MARGIN;
    // Measured from position 0, so the bottom returned is also the height: with max_y 199 and a
    // height of 49 the window opens at 75.
    int height = wrapped_text_bottom(text, left, 0, right);
    int top = (max_y - height) / 2;
    int window = open_window(left, top, right, top + height);
    if (window >= 0) {
        int previous = select_window(window);
        print_text("%s", text);
        close_window(window);
        select_window(previous);
    }
    fade_colour(CLOSING_COLOUR, 0, 63, 1);

    uint32_t hold = CLOSING_TEXT_MS;
    if (voice_playable(CLOSING_VOICE + i)) {
        play_voice(CLOSING_VOICE + i, nullptr);
        wait_mouse_release();
        poll_key();
        // With a voice the timed hold drops from 30 seconds to one; a press still cuts it short.
        hold = 1000;
    }
    wait_for_press(hold);
    fade_colour(CLOSING_COLOUR, 63, 0, 1);
    clear_screen();
    wait_for_press(1000);
}

}  // namespace

void show_title_card(int picture, int voice, int ms, int fade) {
    // Input left pending by the credits or an earlier card skips this one before anything is
    // drawn.
    if (input_pending()) return;
    set_origin(0, 0);
    image_record card;
    init_image(&card);
    if (load_image(&card, picture, 0)) {
        draw_image(&card);
        free_image(&card);
    } else if (pic_missing) {
        // Only a missing picture ends the program, with exit code 19; after any other failed load
        // the card goes on with nothing new drawn.
        intro_pictures_missing();
    }
    // A card that fades in does so from black; the others take their
    // palette at once, over the card before them.
    if (fade > 0) fade_in();
    else apply_palette();

    uint32_t hold = uint32_t(ms < 0 ? 0 : ms);
    if (voice_playable(voice)) {
        if (fade > 0) wait_for_input(1000);
        play_voice(voice, nullptr);
        hold = 1000;
    }
    wait_for_input(hold);
    // Esc is put back so that the input_pending tests below and in the next card see it; any other
    // key is used up here and shortens this card only.
    if (key_pending()) {
        int k = get_key();
        if (k == KEY_ESC) push_key(k);
    }
    if (fade == -1 || input_pending()) {
        fade_out();
        clear_screen();
    }
}

void play_intro() {
    if (key_pending()) return;
    if (!open_cutscene_player()) return;
    play_sound(INTRO_LOOP_SOUND, 0, nullptr);
    set_sound_volume(INTRO_LOOP_SOUND, 0);
    run_scripts(intro_scripts, INTRO_SCRIPTS);
    close_cutscene_player();
    poll_key();
    if (!input_pending()) {
        play_credits(0);
        poll_key();
        // The credits can be cut short too, so input is tested again; what is still pending here
        // drops all three cards.
        if (!input_pending())
            for (const title_card& c : title_cards) show_title_card(c.picture, c.voice, c.ms, c.fade);
    }
    poll_key();
}

void play_departure_scene() {
    hide_cursor();
    if (open_cutscene_player()) {
        run_scripts(departure_scripts, DEPARTURE_SCRIPTS);
        // The first script's music goes on into the flight.
        stop_sound(-1);
        release_cutscene_player();
    }
    poll_key();
}

void play_endgame() {
    hide_cursor();
    // Without the player the whole ending is dropped, closing texts and credits included.
    if (!open_cutscene_player()) return;
    run_scripts(endgame_scripts, ENDGAME_SCRIPTS - 1);
    close_cutscene_player();
    poll_key();

    play_music(ENDGAME_SONG, nullptr);
    hide_cursor();
    set_grey_ramp();
    // Must come after the grey ramp and before the first text: show_closing_text prints in this
    // entry and counts on it being black. Each text fades it back to 0 for the next one.
    set_colour_level(CLOSING_COLOUR, 0);
    select_font(CLOSING_FONT);
    set_text_colours(CLOSING_COLOUR, -1);
    for (int i = 0; i < CLOSING_TEXTS; ++i) show_closing_text(i);

    play_credits(1);
    poll_key();
    if (open_cutscene_player()) {
        run_cutscene_script(endgame_scripts[ENDGAME_SCRIPTS - 1].entries, endgame_scripts[ENDGAME_SCRIPTS - 1].count);
        close_cutscene_player();
    }
}

void install_sequences() {
    play_intro_hook = play_intro;
    game_menu_hooks.play_credits = play_credits;
}
