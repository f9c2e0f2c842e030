// The start-up order of the game, run once from main().
#include "engine/startup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/automap.h"
#include "engine/command.h"
#include "engine/conversation.h"
#include "engine/debug_menu.h"
#include "engine/defaults.h"
#include "engine/dialogs.h"
#include "engine/game_menu.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/music.h"
#include "engine/newgame.h"
#include "engine/objects.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/save.h"
#include "engine/screen_input.h"
#include "engine/sentence.h"
#include "engine/tutorial.h"
#include "engine/verbs.h"
#include "platform/core.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/base/random.h"
#include "system/graphics/display.h"
#include "system/graphics/icons.h"
#include "system/graphics/palcycle.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/listbox.h"
#include "system/input/region.h"
#include "system/sound/audio.h"
#include "system/text/textfile.h"

void (*play_intro_hook)() = nullptr;

// Script lines and the window's close button that act on the game: null
// when done, else why the request cannot be followed.
const char* game_request_line(const game_request& r) {
    switch (r.kind) {
    case GR_QUIT: quit_program();
    case GR_SENTENCE: {
        if (r.verb == VERB_GO) {
            if (r.first < 1 || r.first > DIR_DOWN || r.second != 0) return "a move takes a direction from 1 to 10 alone";
        } else {
            if (r.verb != 0 && !find_verb(r.verb)) return "no such verb";
            for (int obj : {r.first, r.second})
                if (obj < 0 || obj > OBJECT_COUNT) return "an object number is out of range";
        }
        return script_sentence(r.verb, r.first, r.second) ? nullptr : "the sentence is not complete";
    }
    case GR_CHOOSE:
        // Held for the next menu, which says whether it offers the option.
        script_choose(r.option, r.line ? "script line " + std::to_string(r.line) + " (" + r.text + ")" : "script");
        return nullptr;
    }
    return "not a request of the game";
}

namespace {

// Reads a folder key's first field into its text and binds it to its kinds.
void bind_folder(const char* key, char* text, data_kind first, data_kind second) {
    text[0] = 0;
    config_value(key, 1, text, DATA_PATH_TEXT - 1);
    set_data_path(first, text);
    if (second != first) set_data_path(second, text);
}

// Start-up steps that come with later parts of the game; each is called at
// its place in the order.
void start_audio() { init_audio(); }
// Display start-up: "XMOUSE" and "NOCYCLE", the 640 x 480 mode, the mouse,
// palette cycling, the fonts and the text windows.
void start_video() {
    init_video();
    set_quit_step(QUIT_TEXT_MODE, text_mode);
}

void set_start_cursor() {
    set_picture_random(rt_rand);
    set_arrow_cursor();
    hide_cursor();
    blacken_palette();
}
void play_introduction() {
    if (play_intro_hook) play_intro_hook();
}
// Steps 12 to 19: the object names, the random seed, the text file, the
// compass, the scroll-bar images, the two image records, the undo buffer
// and the initial state written to "RESTART.DAT".
void load_game_data() {
    load_objects();
    seed_random();
    open_text_file();
    load_compass(COMPASS_FIRST_PICTURE);
    load_scrollbar_images(31);
    init_image(&view_image);
    init_image(&sentence_image);
    restart_steps.free_view_image = [] { free_image(&view_image); };
    save_initial_state();
}

// Debug builds check the conversation tables that the world installed
// before anything uses them; a fault there is a fault of the program.
void check_conversation_tables() {
#ifndef NDEBUG
    std::vector<std::string> faults = validate_conversation_db(installed_conversation_db());
    if (faults.empty()) return;
    for (const std::string& f : faults) con_err("ERROR: conversation tables: " + f + "\n");
    dos_exit(1);
#endif
}

// The main screen is built once its handlers are in place.
void build_main_screen() {
    install_game_handlers();
    init_screen();
}

}  // namespace

void install_game_handlers() {
    dispatch.idle = check_script_choice;
    install_screen_handlers();
    install_sentence_handlers();
    install_newgame_handlers();
    install_command_handlers();
    install_movement_handlers();
    install_dialog_handlers();
    install_save_handlers();
    install_game_menu_handlers();
    install_default_verb_table();
    install_room_music();
    install_player_handlers();
    install_automap_handlers();
    install_debug_handlers();
    install_help_handlers();
}

void startup(int argc, char** argv) {
    init_memory();
    read_config(argc, argv, "C:\\TVEIL\\");
    int speed = config_value("SPEED", 1, nullptr, 0);
    cutscene_speed = speed == -1 ? 1 : speed;
    install_tutorial_hook();
    set_file_prefix("TVEIL");
    bind_folder("GAMEDATA", game_data_path, DATA_CLIP, DATA_CLIP);
    bind_folder("PICDATA", pic_data_path, DATA_PIC, DATA_RGN);
    bind_folder("VOCDATA", voc_data_path, DATA_VOC, DATA_VOC);
    bind_folder("SAVEDATA", save_data_path, DATA_SAV_IN, DATA_SAV_OUT);
    start_audio();
    set_voice_switches();
    start_video();
    set_start_cursor();
    play_introduction();
    check_conversation_tables();
    load_game_data();
}

int tveil_main(int argc, char** argv) {
    try {
        plat_start();
        plat_set_game_hook(game_request_line);
        plat_set_script_gate(conversation_script_gate);
        startup(argc, argv);
        build_main_screen();
        run_game(RESTART_FIRST);
    } catch (const program_exit& e) {
        return e.code;
    }
}
