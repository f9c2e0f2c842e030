// The command road: execute_command runs one turn, perform runs the chain of
// handlers for one command, check_verb holds the built-in rules that sit
// between the actor's handler and the objects' handlers.
#include "engine/command.h"

#include <cstring>

#include "engine/content.h"
#include "engine/layout.h"
#include "engine/mainloop.h"
#include "engine/objects.h"
#include "engine/phrases.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/sentence.h"
#include "engine/timed.h"
#include "engine/verbs.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"
#include "system/text/textfmt.h"
#include "system/text/textwin.h"

command_services command_hooks;

namespace {


constexpr int OBJ_POUCH = 397;       // the one thing an animal "takes" by drinking it
constexpr int OBJ_BOW = 456;         // Shoot needs it in hand
constexpr int VERB_DRINK = 87;
constexpr int SOUND_BARK = 2526;

// Prints a response of the game: formatted by our own formatter and handed
// to print_plain as a plain text.
template <class... A>
void say(text_ref format, const A&... args) {
    char buffer[1024];
    format_text_to(buffer, sizeof buffer, format, args...);
    print_plain(buffer);
}

// X of the built-in rules: the direct object with "the".
const char* the_direct() { return print_obj(PHRASE_DEFINITE, direct_object); }

constexpr unsigned SUBJECT_VERB = PHRASE_CAPITAL | PHRASE_VERB | PHRASE_DEFINITE;   // "The box is"

int check_take() {
    if (animal_mode && !listed(game_content().animal_takes, direct_object)) {
        if (obj_kind(direct_object) == OBJ_ACTOR) {
            say(0xF0060018);
            return 1;
        }
        if (direct_object == OBJ_POUCH) return perform(VERB_DRINK, OBJ_POUCH, 0);
        say(0xF0060019, the_direct());
        return 1;
    }
    if (animal_mode && obj_child(1, 0) != 0) {
        say(0xF006001A);
        return 1;
    }
    if (obj_in_slot(direct_object, 1, 0)) {
        say(0xF006001B, the_direct());
        return 1;
    }
    return 0;
}

int check_put() {
    int d = direct_object, i = indirect_object;
    if (d == 306 && i == 292 && obj_flag(292, OF_SCRIPT)) {
        say(0xF006000F, print_obj(SUBJECT_VERB, d, "are"));
        return 1;
    }
    if (obj_kind(d) == OBJ_ACTOR) {
        const char* subject = print_obj(SUBJECT_VERB, d, "are");
        say(0xF0060010, subject, print_obj(PHRASE_VERB | PHRASE_SUBJECT, d, "want"));
        return 1;
    }
    if (obj_within(d, 1)) return 0;
    if ((d == 243 && i == 259) || d == OBJ_POUCH || d == 14 || (d == 413 && (i == 408 || i == 414))) return 0;
    const char* x = the_direct();
    const char* pronoun = print_obj(PHRASE_OBJECT, d);
    char letter = (obj_flag(i, OF_CONTAINER) || obj_flag(i, OF_SOME) || obj_kind(i) == OBJ_ACTOR) ? 'i' : 'o';
    say(0xF0060011, x, pronoun, letter, print_obj(PHRASE_STOP | PHRASE_DEFINITE, i));
    return 1;
}

int check_use_magic() {
    spell_cancelled = 0;
    if (!obj_flag(direct_object, OF_MAGICAL)) {
        say(0xF0050009, the_direct());
        return 1;
    }
    int spell = command_hooks.run_spell_screen ? command_hooks.run_spell_screen() : -1;
    last_spell = spell;
    if (spell > 0) {
        if (spell == VERB_RUNE_TRANSFER) {
            if (listed(game_content().quick_transfers, direct_object)) turn_length = 0;
            // The rest of this chain (and its default) runs as Transfer.
            current_verb = VERB_TRANSFER;
        }
        return perform(spell, direct_object, indirect_object);
    }
    if (spell == 0) {
        say(0xF0050007);
        return 1;
    }
    say(0xF0050008);
    spell_cancelled = 1;
    return 1;
}

// The turn's last wait: while an overflow box shows the turn's long text,
// keep the room alive until the player does something or moves the pointer
// off the panel.
void wait_on_overflow_box() {
    while (overflow_box_shown()) {
        int x = 0, y = 0;
        int buttons = get_mouse(&x, &y);
        if (key_pending() || buttons || x < PANEL_AREA_LEFT || y < PANEL_AREA_TOP) break;
        step_anims(1);
        run_idle_hook();
    }
    wait_buttons_up();
}

}  // namespace

int check_verb(int verb) {
    switch (verb) {
    case 1:
        return check_take();
    case 2:
        return check_put();
    case 6:
        if (!animal_mode) return 0;
        play_sound(SOUND_BARK, 1, nullptr);
        print_plain("\"Ruff.\"");
        return 1;
    case 10:
        if (obj_within(direct_object, 1)) return 0;
        say(0xF0060003, print_obj(SUBJECT_VERB, direct_object, "are"));
        return 1;
    case VERB_USE_MAGIC:
        return check_use_magic();
    case 62:
        if (obj_in(direct_object, 1)) return 0;
        say(0xF006001C, the_direct());
        return 1;
    case 78:
        if (obj_in(OBJ_BOW, 1)) return 0;
        say(0xF0050042);
        return 1;
    default:
        return 0;
    }
}

int perform(int verb, int direct, int indirect) {
    ++perform_depth;
    bool same = perform_depth > 1 && verb == current_verb && direct == direct_object && indirect == indirect_object;
    if (same) {
        ++perform_repeats;
    } else {
        perform_repeats = 0;
    }
    if ((same && perform_repeats > PERFORM_REPEAT_LIMIT) || perform_depth > PERFORM_DEPTH_LIMIT) {
        print_plain("[Warning: infinite perform recursion terminated.]");
        --perform_depth;
        return 2;
    }

    int32_t kept_verb = current_verb;
    int16_t kept_direct = direct_object, kept_indirect = indirect_object;
    current_verb = verb;
    direct_object = int16_t(direct);
    indirect_object = int16_t(indirect);
    direct_kind = obj_kind(direct_object);

    // Each step reads the globals afresh: a handler may change the actor,
    // and the Use Magic rule may turn the verb into Transfer.
    int answer = call_handler(current_room, MSG_BEFORE);
    if (!answer && actor != player) answer = call_handler(player, MSG_BEFORE);
    if (!answer) {
        int parent = obj_loc(actor);
        if (parent != current_room) answer = call_handler(parent, MSG_BEFORE);
    }
    if (!answer) answer = call_handler(actor, MSG_ACTOR);
    if (!answer) answer = check_verb(current_verb);
    if (!answer && indirect_object) {
        int parent = obj_loc(indirect_object);
        if (parent) answer = call_handler(parent, MSG_IOBJ_CONTAINER);
        if (!answer) answer = call_handler(indirect_object, MSG_IOBJ);
    }
    if (!answer && direct_object) {
        int parent = obj_loc(direct_object);
        if (parent) answer = call_handler(parent, MSG_DOBJ_CONTAINER);
        if (!answer) answer = call_handler(direct_object, MSG_DOBJ);
    }
    if (!answer) answer = call_default_verb(current_verb);

    current_verb = kept_verb;
    direct_object = kept_direct;
    indirect_object = kept_indirect;
    --perform_depth;
    return answer;
}

void execute_command() {
    set_wait_cursor();
    actor = player;
    if (command_hooks.save_undo) command_hooks.save_undo();

    current_verb = command_verb;
    direct_object = command_first;
    indirect_object = command_second;
    if (current_verb == VERB_GO) {
        current_direction = uint8_t(command_first);
        direct_object = 0;
    }
    direct_kind = obj_kind(direct_object);

    hide_cursor_push();
    if (command_hooks.reset_sentence) command_hooks.reset_sentence();
    set_colour(TEXT_FILL_COLOUR);
    draw_rect(2, text_fill.x1, text_fill.y1, text_fill.x2, text_fill.y2);
    restore_cursor();
    origin_to_window(1);

    perform_depth = 0;
    perform(current_verb, direct_object, indirect_object);

    call_handler(player, MSG_AFTER);
    call_handler(current_room, MSG_AFTER);
    pass_time(0, turn_length);
    turn_length = 1;
    ++turn_count;

    if (command_hooks.redraw_screen) command_hooks.redraw_screen(EV_REDRAW);
    set_arrow_cursor();
    print_char(END_OF_TURN);
    set_wait_cursor();

    // The voice lines and music that handlers queued play now, in order;
    // any other queued event waits for the main loop.
    input_event ev{};
    while (get_event(EV_MUSIC | EV_VOICE, &ev)) dispatch_event(ev);
    set_arrow_cursor();

    // A handler preset a Transfer sentence after a Rune Transfer: show it
    // for the player to complete, without running it.
    if (current_verb == VERB_USE_MAGIC && command_verb == VERB_TRANSFER && command_hooks.show_sentence)
        command_hooks.show_sentence(VERB_TRANSFER, direct_object, 0);

    wait_buttons_up();
    origin_to_window(1);
    wait_on_overflow_box();
}

void install_command_handlers() {
    dispatch.execute = execute_command;
    restart_steps.rebuild_verbs = rebuild_general_verbs;
    command_hooks.reset_sentence = [] { reset_sentence(0); };
    command_hooks.show_sentence = [](int verb, int first, int second) { show_sentence(0, verb, first, second, 0, 0); };
    command_hooks.redraw_screen = redraw_screen;
}
