// The restart point, the main event loop and the dispatch of events.
//
// The original jumped back to the restart point with a non-local jump; here
// the state transfer throws restart_jump, which unwinds every nested loop
// (menus, dialogs, conversations, puzzle screens) on its way to run_game.
#include "engine/mainloop.h"

#include <cstring>

#include "engine/command_state.h"
#include "engine/globals.h"
#include "engine/objects.h"
#include "platform/core.h"
#include "platform/dos.h"
#include "system/anim/anim.h"
#include "system/anim/flic.h"
#include "system/base/dosserv.h"
#include "system/graphics/palcycle.h"
#include "system/input/events.h"
#include "system/base/random.h"
#include "system/graphics/picture.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"
#include "system/text/textwin.h"

int perform_depth = 0;
int animation_off = 0;
int view_mode = 0;

dispatch_handlers dispatch;
restart_handlers restart_steps;

namespace {

input_event main_event;
char voc_path_buffer[DATA_PATH_TEXT + 16];

}  // namespace

void jump_to_restart(int code) { throw restart_jump{code}; }

void dispatch_event(const input_event& ev) {
    switch (ev.type) {
    case EV_KEY:
        if (dispatch.key) dispatch.key(ev.code);
        break;
    case EV_MOVE:
    case EV_UP:
        if (dispatch.mouse_move) dispatch.mouse_move(ev);
        break;
    case EV_PRESS:
        if (dispatch.click) dispatch.click(ev);
        break;
    case EV_REDRAW_ALL:
    case EV_REDRAW:
    case EV_REDRAW_VIEW:
        if (dispatch.redraw) dispatch.redraw(ev.type);
        break;
    case EV_VIEW_MODE:
        if (dispatch.view_mode) dispatch.view_mode(ev.code);
        break;
    case EV_BUTTON:
        if (dispatch.button) dispatch.button(ev.code);
        break;
    case EV_EXECUTE:
        if (dispatch.execute) dispatch.execute();
        break;
    case EV_MUSIC:
        play_music(int16_t(ev.code), nullptr);
        break;
    case EV_VOICE:
        play_voice(int16_t(ev.code), nullptr);
        // The key that may have cut the voice short is not a command.
        poll_key();
        break;
    default:
        break;
    }
}

void seed_random() {
    dos_time t = dos_get_time();
    uint32_t seed = uint32_t(t.hour) * 3600 + uint32_t(t.minute) * 60 + uint32_t(t.second);
    rt_srand(seed == 1 ? 2 : seed);
}

const char* vocdata_path(const char* name) {
    if (!name) name = "";
    size_t folder = std::strlen(voc_data_path);
    size_t n = std::strlen(name);
    // A name too long for the path text gives the empty path, which opens nothing.
    if (folder + 1 + n >= sizeof voc_path_buffer) {
        voc_path_buffer[0] = 0;
        return voc_path_buffer;
    }
    if (folder) {
        std::memcpy(voc_path_buffer, voc_data_path, folder);
        voc_path_buffer[folder] = '\\';
        std::memcpy(voc_path_buffer + folder + 1, name, n + 1);
    } else {
        std::memcpy(voc_path_buffer, name, n + 1);
    }
    return voc_path_buffer;
}

int play_flic_file(const char* name, int speed) {
    flic_reader reader;
    if (flic_open(&reader, vocdata_path(name)) != 0) return 0;
    reader.header.speed = uint32_t(speed) * 1000 / 70;
    flic_error result = flic_play_once(&reader);
    flic_close(&reader);
    return result == 0 ? 1 : 0;  // a key or a click that cut it short counts as not played
}

void enter_restart_point(int code) {
    // A jump out of a command (a game over inside Wait, a restore after a
    // Rune Transfer that took no turn) leaves the command's counters behind.
    perform_depth = 0;
    turn_length = 1;
    stop_sound(-1);
    if (code == RESTART_FIRST || code == RESTART_RESTART) {
        if (restart_steps.new_game) restart_steps.new_game();
        return;
    }
    if (code == RESTART_RESTORE) stop_music(-1);
    call_handler(current_room, MSG_RESUME);
    if (restart_steps.free_view_image) restart_steps.free_view_image();
    if (restart_steps.free_undo) restart_steps.free_undo();
    if (restart_steps.rebuild_verbs) restart_steps.rebuild_verbs();
    if (restart_steps.alloc_undo) restart_steps.alloc_undo();
    if (restart_steps.redraw_screen) restart_steps.redraw_screen(code == RESTART_RESTORE ? EV_REDRAW_ALL : EV_REDRAW);
    set_word_hold(1);
    if (code == RESTART_RESTORE) {
        call_handler(current_room, MSG_DESCRIBE);
        print_char(END_OF_TURN);
    } else {
        if (restart_steps.clear_text_window) restart_steps.clear_text_window();
        print_text(" [Undone.]");
        print_char(END_OF_TURN);
    }
    if (restart_steps.room_music) restart_steps.room_music(current_room);
}

// True when only input can give the loop work: no animation to step, no
// idle callback, no palette cycling and no scripted input to replay.
static bool waits_only_for_input() {
    return (animation_off || view_mode == 1 || !anims_active()) && only_input_can_wake();
}

void main_loop_pass() {
    origin_to_window(1);
    if (!animation_off && view_mode != 1) step_anims(1);
    run_idle_hook();
    int got = get_event(EV_ALL, &main_event);
    if (got) dispatch_event(main_event);
    // With no button down the devices report EV_UP on every poll: nothing
    // new happened, and the loop waits for the next tick or input (for input
    // alone when nothing else can give it work).
    if (!got || main_event.type == EV_UP) {
        if (dispatch.idle) dispatch.idle();
        plat_note_main_idle();
        plat_poll(POLL_IDLE | POLL_INPUT | POLL_FRAME | (waits_only_for_input() ? POLL_SLEEP : 0));
    }
}

void run_game(int first_code) {
    int code = first_code;
    for (;;) {
        try {
            enter_restart_point(code);
            seed_random();
            for (;;) main_loop_pass();
        } catch (const restart_jump& j) {
            code = j.code;
        }
    }
}
