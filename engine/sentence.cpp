// Sentence building: the sentence being built, judged and shown on the
// sentence line.
//
// The sentence being built (sentence_verb, sentence_first, sentence_second)
// grows with every click; build_sentence judges it (is it complete, does it
// suit its objects) and writes the finished sentence into command_verb,
// command_first and command_second, which the command road runs when
// EV_EXECUTE arrives.  While the pointer moves, the sentence line previews
// the sentence with the verb or object under the pointer filled in.
#include "engine/layout.h"
#include "engine/sentence.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/command_state.h"
#include "engine/content.h"
#include "engine/globals.h"
#include "engine/objects.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/verbs.h"
#include "platform/core.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"
#include "system/graphics/draw.h"
#include "system/graphics/picture.h"
#include "system/input/cursor.h"
#include "system/input/region.h"
#include "system/sound/voice.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

namespace {

// Judges a sentence in steps: a missing verb is inferred from the objects, the verb and pair
// tables say whether enough words are there, and the objects' handlers or the built-in rules say
// whether they make sense. show_sentence joins this to the screen: it adds the hovered words,
// posts EV_EXECUTE when asked, and draws the line over pixels saved in sentence_image. The
// sentence cells are filled by the callers and cleared in reset_sentence, while every judgement,
// previews included, overwrites the command cells.
constexpr int V_TAKE = 1, V_PUT = 2, V_LOOK_AT = 3, V_OPEN = 4, V_CLOSE = 5, V_TALK = 6, V_LOOK = 7;
constexpr int V_GIVE = 10, V_LISTEN = 20, V_SWING = 65, V_SMELL = 67, V_THROW_INTO = 63;
constexpr int V_THROW_AT = 68, V_JUMP = 71, V_DRINK = 74;

// Verb 0 matches any verb, which is how build_sentence infers one from two objects. The order of
// the objects counts, the first matching row wins, and the pointer leads into the content table,
// so it is not to be freed.
const verb_pair_row* find_pair(int verb, int first, int second) {
    if (!first || !second) return nullptr;
    for (const verb_pair_row& r : game_content().verb_pairs)
        if (r.first == first && r.second == second && (verb == 0 || r.verb == verb)) return &r;
    return nullptr;
}

// A zero ends the list, and a null list holds no verbs.
bool in_list(const int32_t* list, int verb) {
    for (int i = 0; list && list[i] && i < VERB_POOL_CELLS; ++i)
        if (list[i] == verb) return true;
    return false;
}

bool flag(int obj, int f) { return obj_flag(obj, f) != 0; }
bool is_actor(int obj) { return obj_kind(obj) == OBJ_ACTOR; }

// Gives the whole string when it has no space: "brass lamp" becomes "lamp", and "lamp" stays.
std::string last_word(const std::string& s) {
    size_t at = s.find_last_of(' ');
    return at == std::string::npos ? s : s.substr(at + 1);
}

// The rules that make a sentence applicable when no handler had an opinion.
bool built_in_applicable(int verb, int first, int second) {
    // A sentence with two objects is settled inside this block and never reaches the one-object
    // rules below.
    if (second) {
        if (verb == V_SMELL) return true;
        if (verb == V_PUT) {
            if (second == 30 && listed(game_content().pipe_parts, first)) return true;
            if ((flag(first, OF_PORTABLE) || flag(first, OF_ATTACHED)) &&
                (flag(second, OF_CONTAINER) || flag(second, OF_SURFACE)))
                return true;
            // This pair counts in either order; the next one only with 54 first.
            if ((first == 104 && second == 433) || (first == 433 && second == 104)) return true;
            if (first == 54 && second == 228) return true;
        }
        if (verb == V_GIVE && flag(first, OF_PORTABLE) && is_actor(second)) return true;
        return false;
    }
    bool open_close = verb == V_OPEN || verb == V_CLOSE;
    if (open_close && flag(first, OF_CONTAINER) && flag(first, OF_OPENABLE)) return true;
    if (verb == V_PUT && first == 243) return true;
    if (open_close && listed(game_content().openable, first)) return true;
    if (verb == V_LOOK_AT || verb == V_TALK) return true;
    if (verb == V_TAKE && flag(first, OF_PORTABLE)) return true;
    // An attached object accepts any verb that gets this far; for other objects the answer is no.
    return flag(first, OF_ATTACHED);
}

// Joins verb, particle, first object, preposition and second object. The preposition appears as
// soon as the verb has one, even before a second object is chosen, so the line shows that another
// object is expected. An empty name1 or name2 is harmless where its object is 0, as the name is
// then not used.
std::string sentence_words(int verb, int first, int second, const std::string& name1, const std::string& name2) {
    const verb_entry* row = find_verb(verb);
    std::string text = row ? text_string(row->name) : std::string();
    if (verb == V_JUMP) text += " into";
    else if (verb == V_LISTEN) text += " to";
    else if (verb == V_DRINK) text += " from";
    else if (verb == V_SWING) text += " on";
    std::string prep = row ? text_string(row->preposition) : std::string();
    if (verb == V_PUT) {
        const world_content& w = game_content();
        // Later rules override earlier ones: an actor gives "on", the content lists turn that into
        // "in", and below a container or OF_SOME object turns any remaining "on" into "in",
        // whatever the verb.
        if (second && is_actor(second)) prep = "on";
        if (listed(w.put_in, second) || (second == 62 && obj_in(60, 59)) || (listed(w.pipe_ends, second) && first == 23))
            prep = "in";
    }
    if (first) text += (flag(first, OF_PROPER) ? " " : " the ") + name1;
    if (!prep.empty()) {
        if (prep == "on" && second && (flag(second, OF_CONTAINER) || flag(second, OF_SOME))) prep = "in";
        text += " " + prep;
    }
    if (second) text += (flag(second, OF_PROPER) ? " " : " the ") + name2;
    return text;
}

// Leaves VERB_FONT selected.
int width_of(const std::string& s) {
    select_font(VERB_FONT);
    return text_width(s.c_str());
}

void erase_sentence_line() {
    // Without the magic the image was never set up, so there is nothing to restore or free.
    if (sentence_image.magic != IMAGE_MAGIC) return;
    if (sentence_image.loaded) {
        push_origin(0, 0);
        hide_cursor_push();
        draw_image(&sentence_image);
        restore_cursor();
        pop_origin();
    }
    free_image(&sentence_image);
}

void draw_sentence_line(const std::string& words, int colour) {
    // The old line must go first, or its words would be captured as background for the new one.
    // Empty words just erase.
    erase_sentence_line();
    if (words.empty()) return;
    select_font(VERB_FONT);
    int old_outline = set_outline_colour(0);
    std::string text = words;
    // Cut at the last space and end with "..." until it fits; a text without
    // spaces is cut a character at a time.
    while (!text.empty() && text_width(text.c_str()) + 2 >= SENTENCE_LINE_WIDTH) {
        // The dots are taken off before each further cut, so they do not pile up: "Put the lamp in
        // the box" becomes "Put the lamp in the...", then "Put the lamp in...". The body gets
        // shorter on every pass, so the loop ends, at worst with an empty text.
        std::string body = text.size() > 3 && text.ends_with("...") ? text.substr(0, text.size() - 3) : text;
        size_t at = body.find_last_of(' ');
        body = at != std::string::npos && at > 0 ? body.substr(0, at) : body.substr(0, body.size() - 1);
        text = body.empty() ? std::string() : body + "...";
    }
    int width = text_width(text.c_str());
    // Centred under the room view, its foot on the view's bottom edge.
    int x = (view_rect.x1 + view_rect.x2 - width) / 2, y = view_rect.y2 - 1 - font_line_height();
    push_origin(0, 0);
    hide_cursor_push();
    if (sentence_image.magic != IMAGE_MAGIC) init_image(&sentence_image);
    capture_image(&sentence_image, x, y, x + width, view_rect.y2 + 1);
    int colour_was, background_was;
    get_text_colours(&colour_was, &background_was);
    set_text_colours(colour, -1);
    set_text_pos(x, y);
    draw_text(text.c_str());
    set_text_colours(colour_was, background_was);
    restore_cursor();
    pop_origin();
    set_outline_colour(old_outline);
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

int build_sentence(int verb, int first, int second, std::string* text) {
    // `complete` means the sentence has all its words, `applicable` that they suit each other. The
    // answer is 0 for incomplete, 1 for complete and applicable, and 2 for complete but refused.
    int complete = 0, applicable = 0;
    if (verb == 0) {
        if (const verb_pair_row* row = find_pair(0, first, second)) {
            verb = row->verb;
            complete = applicable = 1;
        } else if (first && second) {
            // With no row for the pair in this order, the second object decides the verb, and
            // completeness is left to the verb table below.
            if (is_actor(second) || second == 256) verb = V_GIVE;
            else if (second == 220) verb = V_THROW_INTO;
            else if (second == 337 || second == 464) verb = V_THROW_AT;
            else verb = V_PUT;
            // A row for the reverse order beats that guess. If the table has 10 with 20 and the
            // player clicked 20 and then 10, the command gets 10 first and 20 second, while the
            // sentence cells keep the order of the clicks.
            if (const verb_pair_row* swapped = find_pair(0, second, first)) {
                verb = swapped->verb;
                std::swap(first, second);
                complete = applicable = 1;
            }
        } else if (first) {
            int dv = obj_default_verb(first);
            // Comes before the default verb: a portable object that is not in object 1 is offered
            // for taking first.
            if (flag(first, OF_PORTABLE) && !obj_in(first, 1)) {
                verb = V_TAKE;
            } else if (dv) {
                verb = dv;
                complete = applicable = 1;
            } else {
                verb = flag(first, OF_TALKABLE) ? V_TALK : V_LOOK_AT;
            }
        }
    } else {
        if (verb == VERB_USE_MAGIC) {
            if (!first) {
                // Also reached by a mere preview. The mark stays until reset_sentence clears it.
                magic_pending = 1;
                panels_dirty = 1;
            } else if (flag(first, OF_MAGICAL)) {
                complete = applicable = 1;
            }
        } else if (verb == VERB_TRANSFER && first && flag(first, OF_MAGICAL)) {
            complete = applicable = 1;
        }
        // Done before the lookup, so that the row found is the one for looking at an object.
        if (verb == V_LOOK && first) verb = V_LOOK_AT;
        const verb_entry* row = find_verb(verb);
        // An object's default verb needs no further check unless the verb takes two objects; then
        // the second one is still waited for.
        if (first && verb == obj_default_verb(first) && (!row || row->objects < 2)) {
            complete = applicable = 1;
        } else {
            if (first && in_list(obj_verbs(first), verb)) applicable = 1;
            if (find_pair(verb, first, second)) complete = applicable = 1;
        }
    }
    // Only ever raises the flags, so a sentence completed above stays complete. A verb without
    // objects is always applicable at this point.
    if (const verb_entry* row = find_verb(verb)) {
        if (row->objects == 0) complete = applicable = 1;
        else if (row->objects == 1 && first) complete = 1;
        else if (row->objects == 2 && first && second) complete = 1;
    }
    if (first && verb) {
        // The check handlers are called with these cells set to the sentence being judged, and
        // previews come here too, so handlers are asked while the pointer merely moves. The second
        // object is asked only when the first gives 0. An answer of 2 refuses, any other non-zero
        // answer accepts, and both override the tables; after 0 the built-in rules can accept but
        // not refuse.
        direct_object = int16_t(first);
        indirect_object = int16_t(second);
        current_verb = verb;
        int answer = call_handler(first, MSG_CHECK_FIRST);
        if (!answer && second) answer = call_handler(second, MSG_CHECK_SECOND);
        if (answer == 2) applicable = 0;
        else if (answer) applicable = 1;
        else if (built_in_applicable(verb, first, second)) applicable = 1;
    }
    if (text) {
        std::string name1 = first ? text_string(obj_display_name(first)) : std::string();
        std::string name2 = second ? text_string(obj_display_name(second)) : std::string();
        *text = sentence_words(verb, first, second, name1, name2);
        // Shortens names only as far as needed: first the first object's name to its last word,
        // then the second's. What is still too long is cut by draw_sentence_line.
        if (width_of(*text) > SENTENCE_WIDTH) {
            name1 = last_word(name1);
            *text = sentence_words(verb, first, second, name1, name2);
            if (width_of(*text) > SENTENCE_WIDTH) {
                name2 = last_word(name2);
                *text = sentence_words(verb, first, second, name1, name2);
            }
        }
    }
    // Written even for an incomplete sentence, because show_sentence takes the inferred verb and
    // the possibly swapped first object from here.
    command_verb = verb;
    command_first = int16_t(first);
    command_second = int16_t(second);
    if (!complete) return 0;
    return applicable ? 1 : 2;
}

// Only words the sentence, with full names: it judges nothing, calls no handler and leaves the
// command cells alone.
std::string sentence_text(int verb, int first, int second) {
    std::string name1 = first ? text_string(obj_display_name(first)) : std::string();
    std::string name2 = second ? text_string(obj_display_name(second)) : std::string();
    return sentence_words(verb, first, second, name1, name2);
}

// Works on its own copies of the words, so a hovered object joins the sentence for this call only
// and the caller decides whether to keep it. A chosen verb outranks the hovered one. The result
// tells whether EV_EXECUTE was really posted, not whether the sentence was accepted.
int show_sentence(int post, int verb, int first, int second, int hovered_verb, int hovered_object) {
    std::string text;
    int result = 0;
    int v = verb ? verb : hovered_verb;
    if (v || (first && hovered_object)) {
        if (hovered_object) {
            if (!first) first = hovered_object;
            else if (!second && hovered_object != first) second = hovered_object;
        }
        result = build_sentence(v, first, second, &text);
    } else {
        // A lone object without a verb is only named. A first click on 12 arrives as hovered
        // object 12 with no first, ends here and is then stored; a second click has 12 as both, so
        // build_sentence infers a verb for it.
        int obj = first ? first : hovered_object;
        if (obj) text = text_string(obj_display_name(obj));
        command_verb = 0;
    }
    int posted = 0;
    // A refused sentence (2) is posted as well and differs only in its colour; only an incomplete
    // one is held back.
    if (post && result >= 1) posted = post_event(EV_EXECUTE, 0) ? 1 : 0;
    // Without a chosen verb the highlight shows the inferred one. With a chosen verb the caller
    // looks after the highlight.
    if (!verb) {
        if (command_verb) highlight_verb(command_verb, verb_row_y(command_verb, command_first));
        else highlight_verb(0, 0);
    }
    draw_sentence_line(text, result == 2 ? SENTENCE_REFUSED_COLOUR : SENTENCE_COLOUR);
    return posted;
}

// Clears the words and everything on screen that shows them, but leaves the command cells as they
// are. The verb list becomes the shared empty list rather than null.
void reset_sentence(int highlight) {
    sentence_verb = sentence_first = sentence_second = 0;
    erase_sentence_line();
    magic_pending = 0;
    highlight_verb(0, 0);
    clear_object_verbs();
    object_verb_list = empty_verb_list;
    draw_panels(highlight);
}

// Nothing is shown yet: the words wait in the preset cells until do_button handles the event. A
// second preset before then replaces the first.
void preset_sentence(int verb, int first, int second) {
    preset_verb = verb;
    preset_first = int16_t(first);
    preset_second = int16_t(second);
    post_event(EV_BUTTON, BUTTON_PRESET);
}


// With either pointer null, both words stay as they are.
void swap_words(int16_t* a, int16_t* b) {
    if (a && b) std::swap(*a, *b);
}
