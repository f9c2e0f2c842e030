// The spell table, learn_spell and the spell screen.
//
// The screen keeps its working state in one record that lives while it is
// open: the tiles of the known runes along the top, the five places of the
// circle with the picture of the centre saved before each rune went down,
// the spell animation now shown, and the command line at the foot.
#include "screens/spells.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/globals.h"
#include "engine/phrases.h"
#include "engine/saved_state.h"
#include "engine/sentence.h"
#include "engine/verbs.h"
#include "screens/kit.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/icons.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

// Lets the player lay runes in a circle and turns the order they lie in into a spell verb, which
// Cast returns. run_spell_screen makes its working record reachable through open_screen, and
// run_screen builds the screen and then turns events into actions until Cast or Exit. Laying or
// undoing a rune takes one path: the shown animation is taken back, the runes change,
// current_spell is found again, the command line follows and the new spell's animation plays.
// Runes are removed by putting saved pictures back, so these steps must keep their order.
const spell_record spell_table[SPELL_COUNT] = {
    {31, "Identify", 1, {1}, 15395, 28},
    {32, "Heat", 2, {27, 14}, 15451, 28},
    {33, "Cold", 3, {27, 14, 17}, 15423, 28},
    {34, "Rune Transfer", 2, {6, 28}, 15479, 28},
    {35, 0xF0200000, 4, {19, 12, 29, 18}, 15507, 28},
    {36, 0xF0200001, 3, {7, 13, 8}, 15535, 28},
    {37, "Swap", 4, {3, 15, 24, 27}, 15616, 28},
    {38, "Motion", 3, {27, 13, 30}, 15563, 28},
    {39, "Transportation", 3, {6, 12, 31}, 15644, 28},
    {40, "Possession", 5, {1, 16, 33, 22, 11}, 15700, 28},
    {41, "Ward", 4, {1, 16, 33, 22}, 15672, 28},
    {42, "Hunger", 3, {3, 16, 25}, 15728, 28},
    {43, 0xF0200002, 4, {4, 16, 26, 23}, 15756, 28},
    {44, "Resurrection", 4, {2, 20, 29, 9}, 15784, 28},
    {45, "Self-Immolation", 4, {2, 32, 33, 21}, 15812, 28},
    {46, "Null Water", 4, {4, 10, 29, 18}, 15840, 28},
    {47, "Use Magic on", 4, {2, 21, 33, 32}, -1, -1},
};

namespace {

// ---- pictures, texts and layout ------------------------------------------------------------

constexpr int PIC_BACKGROUND = 15360;   // + rune: the rune's picture
constexpr int PIC_DIALOG = 15394;
constexpr uint32_t TEXT_NO_SPELL_INFO = 0xF0200005;
// The rows of spell_table must keep their order, since these texts and known_spells both go by the
// table index. Heat, index 1, has text 0xF0200007.
constexpr uint32_t TEXT_SPELL_INFO = 0xF0200006;   // + table index, for entries 0..15
constexpr uint32_t TEXT_HELP_1 = 0xF0200017;
constexpr uint32_t TEXT_HELP_2 = 0xF0200018;

constexpr int SCREEN_FONT = 0;
constexpr int COMMAND_FONT = 1;
constexpr int COMMAND_COLOUR = 15;
constexpr int COMMAND_OUTLINE = 0;
constexpr int DIALOG_FONT = 17;
constexpr int DIALOG_HIGHLIGHT_FONT = 15;
constexpr int DIALOG_COLOUR = 144;
constexpr int DIALOG_CANCEL_TOP = 145;   // below the dialog's top
constexpr int DIALOG_NAMES_TOP = 10;

// The values from ACT_CAST to ACT_HELP are also the region numbers of the buttons and, less one,
// the indexes into buttons, so the three orders must change together.
enum action { ACT_NONE = 0, ACT_CAST, ACT_CHOOSE, ACT_INFO, ACT_UNDO, ACT_RESET, ACT_EXIT, ACT_HELP };

struct box {
    int x1, y1, x2, y2;
};
// The seven buttons of the background picture, regions 1..7 of the button window.
constexpr box buttons[] = {
    {136, 161, 181, 174},   // Cast
    {260, 72, 305, 85},     // Choose
    {260, 89, 305, 102},    // Info
    {260, 106, 305, 119},   // Undo
    {260, 123, 305, 136},   // Reset
    {260, 140, 305, 153},   // Exit
    {260, 157, 305, 170},   // Help
};
constexpr int BUTTON_COUNT = 7;
constexpr int PRESS_WIDTH = 43, PRESS_HEIGHT = 11, PRESS_MS = 150;

constexpr box tile_area = {3, 1, 316, 63};
constexpr int TILE_FIRST_X = 7, TILE_FIRST_Y = 5, TILE_STEP_X = 28, TILE_STEP_Y = 19, TILE_WRAP_X = 314;
constexpr region_point tile_hexagon[] = {{7, 0}, {18, 0}, {25, 7}, {18, 14}, {7, 14}, {0, 7}};

// The top-left corners of the five places, in laying order.
constexpr region_point slot_corner[SPELL_RUNES_MAX] = {{146, 104}, {166, 96}, {146, 88}, {126, 96}, {126, 112}};
// Encloses all five places, so one saved picture of it holds the whole circle. Anything drawn
// outside it would not be removed when runes are taken back.
constexpr box centre = {126, 86, 193, 129};

constexpr int GLIDE_STEPS = 14;
constexpr uint32_t GLIDE_STEP_MS = 33;

constexpr help_box_layout info_box = {12, 30, 308, 170, 20, 37, 300, 163, 13};

// ---- working state ---------------------------------------------------------------------------------

struct rune_slot {
    int rune;              // 0 empty
    image_record before;   // the centre as it was before this rune went down
};

// tile_rune and rune_tile are inverses of each other, and a tile's number is also its region
// number in tile_window. Slots 0 to placed - 1 hold runes in laying order, without gaps. shown
// must be -1 whenever the centre shows the runes and not an animation.
struct spell_screen {
    int tile_count = 0;
    int tile_rune[RUNE_COUNT + 1] = {};   // tile 1..count -> rune
    int rune_tile[RUNE_COUNT + 1] = {};   // rune -> tile, 0 none
    image_record rune_image[RUNE_COUNT + 1];
    rune_slot slots[SPELL_RUNES_MAX];
    int placed = 0;
    int shown = -1;                       // table index of the animation in the centre
    int button_window = -1, tile_window = -1;
    image_record dialog;
    uint8_t dialog_colours[48] = {};
    image_record command_under;
};

// Set only while run_spell_screen is running; choose_known_spell and the find_spell_by_runes
// without arguments test it and give up when it is null.
spell_screen* open_screen = nullptr;

bool known_rune(int rune) { return rune >= 1 && rune <= RUNE_COUNT && known_runes[rune - 1] != 0; }

// The table index of a spell verb, -1 for anything else; teaches nothing.
int spell_index(int verb) {
    if (verb < SPELL_FIRST_VERB || verb > SPELL_LAST_VERB) return -1;
    for (int i = 0; i < SPELL_COUNT; ++i)
        if (spell_table[i].verb == verb) return i;
    return -1;
}

// The last table row has -1 for its picture numbers and is refused here, as is the -1 that
// spell_index returns for no spell, so callers pass its result on unchecked.
bool has_animation(int index) {
    return index >= 0 && index < SPELL_COUNT && spell_table[index].first_picture >= 0 && spell_table[index].frame_count > 0;
}

region_point tile_corner(int tile) {
    int x = TILE_FIRST_X, y = TILE_FIRST_Y;
    // Eleven tiles fit in a row: tile 11 stands at x = 7 + 10 * 28 = 287, and the next step gives
    // 315, past the limit of 314, so tile 12 starts the second row at (7, 24).
    for (int t = 1; t < tile; ++t) {
        x += TILE_STEP_X;
        if (x >= TILE_WRAP_X) {
            x = TILE_FIRST_X;
            y += TILE_STEP_Y;
        }
    }
    return {x, y};
}

void put_back(image_record* r) {
    // A record with no picture in it is passed over, which lets glide and draw_command_line call
    // this before their first capture.
    if (r->magic != IMAGE_MAGIC || !r->loaded) return;
    hide_cursor_push();
    draw_image(r);
    restore_cursor();
}

void draw_keyed(image_record* r, int x, int y) {
    if (!r->loaded) return;
    hide_cursor_push();
    draw_image_keyed_at(r, x, y);
    restore_cursor();
}

bool input_waiting() { return key_pending() || pointer_buttons(); }

// Waits ms of the clock; with `breakable` a key or a mouse button ends the
// wait early (the key stays pending).  True when it was cut short.
bool pause(uint32_t ms, bool breakable) {
    uint32_t start = get_time();
    while (get_time() - start < ms) {
        // Tested before the first delay, so input that is already waiting ends a breakable pause
        // at once. A pause of 0 ms returns false without looking at the input.
        if (breakable && input_waiting()) return true;
        delay(10);
    }
    return false;
}

// ---- the command line ------------------------------------------------------------------------------

void draw_command_line(spell_screen& s) {
    // Erases the line drawn by the call before; the screen under the new line can only be captured
    // once the old text is gone.
    put_back(&s.command_under);
    free_image(&s.command_under);
    select_font(COMMAND_FONT);
    int saved_outline = set_outline_colour(COMMAND_OUTLINE);
    int colour = 0, background = 0;
    get_text_colours(&colour, &background);
    set_text_colours(COMMAND_COLOUR, -1);
    int h = font_line_height();
    int top1 = max_y - 2 * h - 1, top2 = max_y - h - 1;
    std::string line1 = sentence_text(current_verb, direct_object, 0);
    std::string line2;
    // A sentence too wide for the screen is split, the verb above and the object below. Otherwise
    // line2 stays empty and only the upper line is used.
    if (text_width(line1.c_str()) + 2 >= max_x) {
        line1 = get_text(verb_name(current_verb)) ? get_text(verb_name(current_verb)) : "";
        line2 = direct_object ? print_obj(PHRASE_DEFINITE, direct_object) : "";
        // A phrase starts with its blank.
        if (!line2.empty() && line2[0] == ' ') line2.erase(0, 1);
    }
    int w1 = text_width(line1.c_str()), w2 = line2.empty() ? 0 : text_width(line2.c_str());
    int x1 = (max_x - w1) / 2, x2 = (max_x - w2) / 2;
    // The saved area spans the wider of the two lines plus one pixel on each side, clipped to the
    // screen. It must cover all that is drawn below, or the next call would leave traces of this
    // text.
    int left = std::max(0, std::min(x1, line2.empty() ? x1 : x2) - 1);
    int right = std::min(max_x, std::max(x1 + w1, x2 + w2) + 1);
    int bottom = line2.empty() ? top1 + h : top2 + h;
    init_image(&s.command_under);
    hide_cursor_push();
    capture_image(&s.command_under, left, top1 - 1, right, std::min(max_y, bottom));
    set_text_pos(x1, top1);
    draw_text(line1.c_str());
    if (!line2.empty()) {
        set_text_pos(x2, top2);
        draw_text(line2.c_str());
    }
    restore_cursor();
    set_text_colours(colour, background);
    set_outline_colour(saved_outline);
    select_font(SCREEN_FONT);
}

// The command's verb follows the runes; with `learning` a spell composed
// here becomes known first.
void update_command_verb(spell_screen& s, bool learning) {
    if (learning) learn_spell(current_spell);
    int verb = current_spell ? current_spell : VERB_USE_MAGIC;
    // An unchanged verb needs no redraw: a first rune that makes no spell keeps VERB_USE_MAGIC and
    // the line stays as it is.
    if (verb == current_verb) return;
    current_verb = verb;
    draw_command_line(s);
}

// ---- runes in the circle ------------------------------------------------------------------------

int placed_runes(const spell_screen& s, int32_t* runes) {
    for (int i = 0; i < s.placed; ++i) runes[i] = s.slots[i].rune;
    return s.placed;
}

// A rune picture moved in 14 steps from one corner to another, the screen
// under it put back at every step.  With `breakable` a key or a mouse button
// ends it at once.
void glide(spell_screen& s, int rune, region_point from, region_point to, bool breakable) {
    image_record& r = s.rune_image[rune];
    if (!r.loaded) return;
    image_record under;
    init_image(&under);
    for (int i = 1; i <= GLIDE_STEPS; ++i) {
        if (breakable && input_waiting()) break;
        uint32_t start = get_time();
        // Multiplying before dividing makes step 14 land exactly on the target. From tile 1 at (7,
        // 5) to the first place at (146, 104), step 7 is at (7 + 69, 5 + 49) = (76, 54).
        int x = from.x + (to.x - from.x) * i / GLIDE_STEPS;
        int y = from.y + (to.y - from.y) * i / GLIDE_STEPS;
        hide_cursor_push();
        put_back(&under);
        free_image(&under);
        capture_image(&under, x, y, x + r.width - 1, y + r.height - 1);
        draw_image_keyed_at(&r, x, y);
        restore_cursor();
        wait_retrace();
        while (get_time() - start < GLIDE_STEP_MS) delay(1);
    }
    // The moving picture is taken off even after a full glide; a rune stays in the circle only
    // when place_rune draws it.
    put_back(&under);
    free_image(&under);
}

void place_rune(spell_screen& s, int rune) {
    if (s.placed >= SPELL_RUNES_MAX) return;
    rune_slot& slot = s.slots[s.placed];
    hide_cursor_push();
    free_image(&slot.before);
    // Captured before the rune is drawn and before placed goes up, so slot n holds the circle with
    // runes 0 to n - 1 in it. take_runes_from depends on this.
    capture_image(&slot.before, centre.x1, centre.y1, centre.x2, centre.y2);
    region_point at = slot_corner[s.placed];
    if (rune >= 1 && rune <= RUNE_COUNT) draw_image_keyed_at(&s.rune_image[rune], at.x, at.y);
    restore_cursor();
    slot.rune = rune;
    ++s.placed;
}

// The centre as it was before rune `index` (0-based) went down; the runes
// from there on leave their places.
void take_runes_from(spell_screen& s, int index) {
    if (index < 0 || index >= s.placed) return;
    // This one picture removes rune index and all later ones together, since it was taken before
    // any of them was drawn. The later slots' pictures are then only freed, not drawn.
    put_back(&s.slots[index].before);
    for (int i = index; i < s.placed; ++i) {
        free_image(&s.slots[i].before);
        s.slots[i].rune = 0;
    }
    s.placed = index;
}

void play_animation(spell_screen& s, int index, bool backward) {
    if (!has_animation(index)) return;
    const spell_record& sp = spell_table[index];
    int count = std::min(sp.frame_count, 256);
    std::vector<image_record> frames(static_cast<size_t>(count));
    init_images(frames.data(), count);
    int got = load_images(frames.data(), count, sp.first_picture, 1);
    for (int k = 0; k < got; ++k) {
        image_record& f = frames[size_t(backward ? got - 1 - k : k)];
        // Backwards the delay comes before the picture and cannot be cut short; forwards it comes
        // after it. The reversed order runs from frame got - 1 down to 0.
        if (backward) pause(uint32_t(frame_delay(&f)), false);
        hide_cursor_push();
        draw_image(&f);
        restore_cursor();
        // Input stops the run at the current frame, which stays on the screen; it still counts as
        // shown below, so the next change takes it back.
        if (!backward && pause(uint32_t(frame_delay(&f)), true)) break;
    }
    free_images(frames.data(), got);
    if (!backward) s.shown = index;
}

// Takes a shown animation back: its pictures backwards, the empty centre,
// and the spell's runes laid again without gliding.
void undo_animation(spell_screen& s) {
    if (s.shown < 0) return;
    int index = s.shown;
    play_animation(s, index, true);
    int32_t runes[SPELL_RUNES_MAX];
    // The runes are copied out first because take_runes_from clears the slots. It also sets placed
    // to 0, so that place_rune fills them from the first place again and takes new pictures of the
    // centre.
    int count = placed_runes(s, runes);
    take_runes_from(s, 0);
    for (int i = 0; i < count; ++i) place_rune(s, runes[i]);
    s.shown = -1;
}

void play_spell_of_runes(spell_screen& s) {
    int index = spell_index(current_spell);
    if (has_animation(index)) play_animation(s, index, false);
}

// ---- the player's actions -------------------------------------------------------------------------

void lay_rune(spell_screen& s, int tile) {
    if (s.placed >= SPELL_RUNES_MAX) {
        play_refusal_sound();
        return;
    }
    int rune = s.tile_rune[tile];
    // Must come before place_rune, which would otherwise save a frame of the animation as the
    // background of the new rune. With 27, 14 laid, Heat is showing; laying 17 plays it back,
    // restores the two runes, then adds the third and finds Cold, verb 33.
    undo_animation(s);
    // Not breakable, because the mouse button that picked the tile may still be down and would end
    // the glide at once.
    glide(s, rune, tile_corner(tile), slot_corner[s.placed], false);
    place_rune(s, rune);
    current_spell = find_spell_by_runes();
    update_command_verb(s, true);
    // update_command_verb has already taught the spell; this call serves for the table index,
    // which learn_spell returns for known spells too and as -1 for none.
    int index = learn_spell(current_spell);
    if (has_animation(index)) play_animation(s, index, false);
}

void lay_spell(spell_screen& s, int verb) {
    int index = spell_index(verb);
    if (index < 0) return;
    undo_animation(s);
    take_runes_from(s, 0);
    current_spell = verb;
    const spell_record& sp = spell_table[index];
    bool cut = false;
    for (int i = 0; i < sp.rune_count && i < SPELL_RUNES_MAX; ++i) {
        int rune = sp.runes[i];
        int tile = rune >= 1 && rune <= RUNE_COUNT ? s.rune_tile[rune] : 0;
        if (!cut && tile > 0) {
            // Once input is seen, cut stays set and the remaining runes are laid without gliding.
            // They are still all placed, so the circle always matches the verb set above.
            cut = input_waiting();
            if (!cut) glide(s, rune, tile_corner(tile), slot_corner[s.placed], true);
            cut = cut || input_waiting();
        }
        place_rune(s, rune);
    }
    update_command_verb(s, false);
    play_spell_of_runes(s);
}

void undo_rune(spell_screen& s) {
    if (s.placed == 0) return;
    undo_animation(s);
    int last = s.placed - 1;
    // The rune and its corner are read before take_runes_from clears the slot; both are needed for
    // the glide back to the tile.
    int rune = s.slots[last].rune;
    region_point from = slot_corner[last];
    take_runes_from(s, last);
    // What remains may be a spell of its own: taking 17 from 27, 14, 17 leaves Heat, whose
    // animation then plays at the end.
    current_spell = s.placed ? find_spell_by_runes() : 0;
    update_command_verb(s, false);
    int tile = rune >= 1 && rune <= RUNE_COUNT ? s.rune_tile[rune] : 0;
    if (tile > 0) glide(s, rune, from, tile_corner(tile), true);
    play_spell_of_runes(s);
}

void reset_runes(spell_screen& s) {
    if (s.placed == 0) return;
    // The picture saved for the first place is the empty centre, so it wipes a shown animation as
    // well. That is why nothing is played backwards and shown is reset by hand.
    take_runes_from(s, 0);
    s.shown = -1;
    current_spell = 0;
    update_command_verb(s, false);
}

void show_info() {
    int index = spell_index(current_spell);
    // Indexes 0 to 15 have texts of their own; the last table row and runes that make no spell
    // share the general one.
    uint32_t text = index >= 0 && index < SPELL_COUNT - 1 ? TEXT_SPELL_INFO + uint32_t(index) : TEXT_NO_SPELL_INFO;
    show_help_box(info_box, text_ref(text));
}

void show_help() {
    const text_ref pages[] = {TEXT_HELP_1, TEXT_HELP_2};
    show_help_box(info_box, pages, 2);
}

// The pressed look of a button: its face drawn one pixel right and down for
// 150 ms and until the mouse buttons are up.
void press_look(int action) {
    const box& b = buttons[action - 1];
    int x = b.x1 + 2, y = b.y1 + 2;
    image_record whole, face;
    init_image(&whole);
    init_image(&face);
    hide_cursor_push();
    // One pixel wider and higher than the face, to take in the shifted copy: the face is 43 wide
    // from x, its copy ends at x + 43, and so does this capture.
    capture_image(&whole, x, y, x + PRESS_WIDTH, y + PRESS_HEIGHT);
    capture_image(&face, x, y, x + PRESS_WIDTH - 1, y + PRESS_HEIGHT - 1);
    if (face.loaded) draw_image_at(&face, x + 1, y + 1);
    restore_cursor();
    pause(PRESS_MS, false);
    wait_buttons_up();
    put_back(&whole);
    free_image(&whole);
    free_image(&face);
}

int key_action(const spell_screen& s, int key) {
    switch (key) {
    case 13:
    case 'C':
        // Cast needs at least one rune, here as for a mouse press on the button, but the runes
        // need not form a spell.
        return s.placed ? ACT_CAST : ACT_NONE;
    case 'S':
        return ACT_CHOOSE;
    case 'I':
    case '?':
        return ACT_INFO;
    case 'U':
        return ACT_UNDO;
    case 'R':
        return ACT_RESET;
    case 27:
        return ACT_EXIT;
    default:
        return ACT_NONE;
    }
}

// A press: a button's action, or a rune laid from its tile.
int press_action(spell_screen& s, const input_event& ev) {
    int window = -1, index = -1, type = 0;
    if (!find_region(ev.x, ev.y, &window, &index, &type)) return ACT_NONE;
    if (window == s.button_window && type == REGION_PLAIN && index >= 1 && index <= BUTTON_COUNT) {
        if (index == ACT_CAST && !s.placed) return ACT_NONE;
        return index;
    }
    if (window == s.tile_window && index >= 1 && index <= s.tile_count) {
        // The rune is laid here and not by run_screen, so ACT_NONE is returned and no button is
        // drawn pressed.
        lay_rune(s, index);
        // The release came during the glide; the next press must be seen.
        wait_buttons_up();
    }
    return ACT_NONE;
}

// ---- opening and leaving -----------------------------------------------------------------------

void free_screen(spell_screen& s) {
    // Also runs after build_screen has stopped halfway. That works because run_screen initialises
    // every one of these records before building.
    free_image(&s.dialog);
    for (int r = 0; r <= RUNE_COUNT; ++r) free_image(&s.rune_image[r]);
    for (rune_slot& slot : s.slots) free_image(&slot.before);
    free_image(&s.command_under);
    free_image(&sentence_image);
}

// Steps 4 to 9 of the opening; false when a picture the screen needs would
// not load.
bool build_screen(spell_screen& s) {
    load_picture_palette(PIC_DIALOG);
    // Bytes 48 to 95 are palette entries 16 to 31 at three bytes each. The dialog's colours are
    // kept aside before the background is drawn and go in only while the choose dialog is open.
    std::copy(screen_palette + 48, screen_palette + 96, s.dialog_colours);
    // A failed load does not stop the screen from opening; choose_known_spell tests for the
    // picture and returns -1 without it.
    load_image(&s.dialog, PIC_DIALOG, 1);
    // Drawn now, shown by the fade-in once the whole screen is drawn.
    if (!draw_screen_picture(PIC_BACKGROUND, 0)) return false;

    s.button_window = open_window(0, 0, max_x, max_y);
    if (s.button_window < 0) return false;
    for (const box& b : buttons) add_region(s.button_window, b.x1, b.y1, b.x2, b.y2, REGION_PLAIN, 0, 0);
    s.tile_window = open_window(tile_area.x1, tile_area.y1, tile_area.x2, tile_area.y2);
    if (s.tile_window < 0) return false;
    // The window's own area must not be cleared over the background.
    set_window_style(s.tile_window, SCREEN_FONT, 15, -1);

    draw_command_line(s);

    for (int rune = 1; rune <= RUNE_COUNT; ++rune) {
        if (!known_rune(rune)) continue;
        // Tiles are numbered without gaps: if only runes 3, 14 and 27 are known they get tiles 1,
        // 2 and 3. Each tile must add exactly one region, or press_action would lay the wrong
        // rune.
        int tile = ++s.tile_count;
        s.tile_rune[tile] = rune;
        s.rune_tile[rune] = tile;
        if (!load_image(&s.rune_image[rune], PIC_BACKGROUND + rune, 0)) return false;
        region_point at = tile_corner(tile);
        draw_keyed(&s.rune_image[rune], at.x, at.y);
        add_polygon_region(s.tile_window, 0, at.x, at.y, tile_hexagon, int(std::size(tile_hexagon)));
    }
    select_window(s.button_window);
    set_arrow_cursor();
    show_cursor(1);
    apply_palette();
    return true;
}

int run_screen(spell_screen& s) {
    enter_full_screen(MODE_320X200);
    s.shown = -1;
    current_spell = 0;
    s.placed = 0;
    init_image(&s.dialog);
    init_image(&s.command_under);
    for (image_record& r : s.rune_image) init_image(&r);
    for (rune_slot& slot : s.slots) {
        slot.rune = 0;
        init_image(&slot.before);
    }
    free_image(&sentence_image);
    select_font(SCREEN_FONT);

    // Stays -1 when the player leaves by Exit or the screen could not be built.
    int result = -1;
    if (build_screen(s)) {
        for (;;) {
            input_event ev{};
            wait_screen_event(&ev, EV_KEY | EV_PRESS);
            int act = ev.type == EV_KEY ? key_action(s, ev.code) : press_action(s, ev);
            if (act == ACT_NONE) continue;
            // Keys come through here too, so a key shows its button pressed just as the mouse
            // does.
            press_look(act);
            wait_buttons_up();
            if (act == ACT_CAST) {
                // May be 0: Cast with runes that form no spell still closes the screen.
                result = current_spell;
                break;
            }
            if (act == ACT_EXIT) break;
            switch (act) {
            case ACT_CHOOSE: {
                int verb = choose_known_spell();
                // A cancelled choice gives -1, and choosing the spell that already lies in the
                // circle changes nothing.
                if (verb > 0 && verb != current_spell) lay_spell(s, verb);
                break;
            }
            case ACT_INFO:
                show_info();
                break;
            case ACT_UNDO:
                undo_rune(s);
                break;
            case ACT_RESET:
                reset_runes(s);
                break;
            case ACT_HELP:
                show_help();
                break;
            default:
                break;
            }
        }
    }
    free_screen(s);
    leave_full_screen(1);
    // The global takes the result as well, so after Exit it is -1 and no longer the spell that lay
    // in the circle.
    current_spell = result;
    return result;
}

// ---- the choose dialog ---------------------------------------------------------------------------

struct choice {
    int verb;
    std::string name;
    box line;
};

void draw_choice_line(const choice& c, int font) {
    select_font(font);
    set_text_pos(c.line.x1, c.line.y1);
    draw_text(c.name.c_str());
}

}  // namespace

// Returns the table index whether the spell is new or known already, and -1 for a verb outside the
// table. The first learning also marks the spell's runes as known; rune numbers start at 1,
// known_runes at 0.
int learn_spell(int verb) {
    int index = spell_index(verb);
    if (index < 0) return -1;
    if (known_spells[index]) return index;
    known_spells[index] = 1;
    const spell_record& sp = spell_table[index];
    for (int i = 0; i < sp.rune_count && i < SPELL_RUNES_MAX; ++i)
        if (sp.runes[i] >= 1 && sp.runes[i] <= RUNE_COUNT) known_runes[sp.runes[i] - 1] = 1;
    return index;
}

// Number and order must both match: 1, 16, 33, 22 is Ward, the same with 11 added is Possession,
// and 14, 27 gives 0 though 27, 14 is Heat. An empty circle gives 0 too.
int find_spell_by_runes(const int32_t* runes, int count) {
    if (count < 1 || count > SPELL_RUNES_MAX) return 0;
    for (const spell_record& sp : spell_table)
        if (sp.rune_count == count && std::equal(runes, runes + count, sp.runes)) return sp.verb;
    return 0;
}

int find_spell_by_runes() {
    if (!open_screen) return 0;
    int32_t runes[SPELL_RUNES_MAX];
    int count = placed_runes(*open_screen, runes);
    return find_spell_by_runes(runes, count);
}

int choose_known_spell() {
    if (!open_screen) return -1;
    spell_screen& s = *open_screen;
    std::vector<choice> list;
    // The last table row is left out: it stands for the general command and not for a spell to
    // choose.
    for (int i = 0; i < SPELL_COUNT - 1; ++i) {
        if (!known_spells[i]) continue;
        const char* name = get_text(spell_table[i].name);
        list.push_back({spell_table[i].verb, name ? name : "", {}});
    }
    if (list.empty() || !s.dialog.loaded) return -1;

    const image_record& d = s.dialog;
    int left = d.x, top = d.y, right = d.x + d.width - 1, bottom = d.y + d.height - 1;
    // The dialog's colours replace entries 16 to 31 for as long as it is open; the background's
    // are put back before returning.
    std::copy(s.dialog_colours, s.dialog_colours + 48, screen_palette + 48);
    set_palette_range(screen_palette + 48, 16, 31);
    image_record under;
    init_image(&under);
    hide_cursor_push();
    capture_image(&under, left, top, right, bottom);
    restore_cursor();
    int window = open_window(left, top, right, bottom);
    int previous = select_window(window);

    select_font(DIALOG_FONT);
    int colour = 0, background = 0;
    get_text_colours(&colour, &background);
    set_text_colours(DIALOG_COLOUR, -1);
    int h = font_line_height();
    choice cancel = {-1, "Cancel", {}};
    int cw = text_width(cancel.name.c_str());
    cancel.line = {(max_x - cw) / 2, top + DIALOG_CANCEL_TOP, (max_x - cw) / 2 + cw - 1, top + DIALOG_CANCEL_TOP + h - 1};
    int widest = 0;
    for (const choice& c : list) widest = std::max(widest, text_width(c.name.c_str()));
    // The names share one left edge, set so that the widest is centred. With max_x 319 and a
    // widest name of 99 the column starts at x = 110.
    int x = (max_x - widest) / 2;
    for (size_t k = 0; k < list.size(); ++k) {
        int y = top + DIALOG_NAMES_TOP + int(k) * h;
        list[k].line = {x, y, x + text_width(list[k].name.c_str()) - 1, y + h - 1};
    }
    // Region 1 is Cancel, name k region k + 2.
    if (window >= 0) {
        add_region(window, cancel.line.x1, cancel.line.y1, cancel.line.x2, cancel.line.y2, REGION_VERBS, 0, 0);
        for (const choice& c : list) add_region(window, c.line.x1, c.line.y1, c.line.x2, c.line.y2, REGION_VERBS, 0, 0);
    }
    auto line_of = [&](int region) -> const choice* {
        if (region == 1) return &cancel;
        if (region >= 2 && region - 2 < int(list.size())) return &list[size_t(region - 2)];
        return nullptr;
    };
    // The dialog is drawn whole for every change of the highlight: the names
    // have no background of their own.
    int highlighted = 0;
    auto draw_dialog = [&]() {
        hide_cursor_push();
        put_back(&under);
        draw_image_keyed(&s.dialog);
        draw_choice_line(cancel, highlighted == 1 ? DIALOG_HIGHLIGHT_FONT : DIALOG_FONT);
        for (size_t k = 0; k < list.size(); ++k)
            draw_choice_line(list[k], highlighted == int(k) + 2 ? DIALOG_HIGHLIGHT_FONT : DIALOG_FONT);
        restore_cursor();
    };
    auto highlight = [&](int region) {
        if (region == highlighted) return;
        highlighted = region;
        draw_dialog();
    };
    draw_dialog();

    // Gives 0 for a point on no name, which highlight takes as nothing highlighted. inside is
    // reported separately, because a press between the names keeps the dialog open and one beside
    // it closes it.
    auto region_under = [&](int px, int py, bool* inside) {
        int w = -1, index = -1, type = 0;
        find_region(px, py, &w, &index, &type);
        *inside = px >= left && px <= right && py >= top && py <= bottom;
        return w == window && type == REGION_VERBS ? index : 0;
    };

    int chosen = -1;
    // Without a window there are no regions to choose from, so the loop is skipped and the result
    // stays -1.
    for (bool done = false; !done && window >= 0;) {
        input_event ev{};
        wait_screen_event(&ev);
        int px = ev.x, py = ev.y;
        if (ev.type == EV_KEY) {
            if (ev.code == 27) break;
            if (ev.code != 13) continue;
            // Enter chooses what lies under the mouse pointer, so from here on it is handled like
            // a press at that place.
            get_mouse(&px, &py);
        }
        bool inside = false;
        int region = region_under(px, py, &inside);
        if (ev.type == EV_MOVE) {
            highlight(region);
            continue;
        }
        // Leaves chosen at -1, as Cancel and Esc do.
        if (!inside) break;
        if (region == 1) break;
        if (const choice* c = line_of(region)) {
            chosen = c->verb;
            done = true;
        }
    }

    // The press that ended the dialog must be over before the spell screen beneath looks at the
    // mouse again; lay_spell would take a held button as a wish to skip its glides.
    wait_buttons_up();
    set_text_colours(colour, background);
    select_font(SCREEN_FONT);
    if (window >= 0) close_window(window);
    select_window(previous);
    put_back(&under);
    free_image(&under);
    std::copy(background_colours, background_colours + 48, screen_palette + 48);
    set_palette_range(screen_palette + 48, 16, 31);
    return chosen;
}

int run_spell_screen() {
    spell_screen s;
    // Clears open_screen on every way out, so the pointer cannot outlive the record, which is a
    // local of this function.
    struct opened {
        explicit opened(spell_screen* p) { open_screen = p; }
        ~opened() { open_screen = nullptr; }
    } guard(&s);
    return run_screen(s);
}

void install_spell_screen() {
    command_hooks.run_spell_screen = run_spell_screen;
}
