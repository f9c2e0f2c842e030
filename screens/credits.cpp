// The credits roll (see sequences.h): twelve pages, each a picture beside a
// column of headings and role lines, every line faded in on colour 255 and
// then drawn for good in colour 15.
#include <algorithm>
#include <cstring>

#include "platform/core.h"
#include "screens/sequence_waits.h"
#include "screens/sequences.h"
#include "system/sound/audio.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/text/font.h"
#include "system/graphics/picture.h"
#include "system/text/textwin.h"
#include "system/graphics/video.h"

// Rolls a table of credit entries page by page. A picture entry ends the page before it and starts
// a new one: roll_credits loads the picture, layout_credit_page measures the headings and role
// lines up to the next picture entry, and those lines are then faded in one by one down the
// column. Layout and drawing walk the same entries separately, so their row counts must agree.
// Pending input cuts the roll short. The variable here keeps the mode of the roll started last;
// the mode also picks the music and the fade step.
int credits_mode = 0;

// The texts hold no "%": they are drawn as they stand, never formatted.
const credit_record credit_table[CREDIT_ENTRIES] = {
    {CREDIT_PICTURE_LEFT, 20842, nullptr},
    {CREDIT_HEADING, 0, "Thornveil"},
    {CREDIT_HEADING, 0, "A tale of the five realms"},
    {CREDIT_LINE, 0, "Story: Maren Okafor"},
    {CREDIT_LINE, 0, "Design: Tomas Reyl"},
    {CREDIT_LINE, 0, "Design: Ilse Varga"},
    {CREDIT_LINE, 0, "Direction: Oren Blake"},
    {CREDIT_LINE, 0, "Script: Rosa Kell"},
    {CREDIT_HEADING, 0, "Produced by"},
    {CREDIT_LINE, 0, "Producer: Hanna Lowe"},
    {CREDIT_LINE, 0, "Associate: Piet Doran"},
    {CREDIT_LINE, 0, "Assistant: Cora Lind"},
    {CREDIT_PICTURE_RIGHT, 18176, nullptr},
    {CREDIT_HEADING, 0, "Programming"},
    {CREDIT_LINE, 0, "Lead: Jonas Fell"},
    {CREDIT_LINE, 0, "Engine: Rhea Stanek"},
    {CREDIT_LINE, 0, "Engine: Luc Ferrand"},
    {CREDIT_LINE, 0, "Tools: Amos Kirby"},
    {CREDIT_LINE, 0, "Video: Nadia Soren"},
    {CREDIT_HEADING, 0, "Sound code"},
    {CREDIT_LINE, 0, "Drivers: Eli Marsh"},
    {CREDIT_LINE, 0, "Streaming: Kai Brandt"},
    {CREDIT_LINE, 0, "Mixing: Vera Holm"},
    {CREDIT_PICTURE_LEFT, 18177, nullptr},
    {CREDIT_HEADING, 0, "Art"},
    {CREDIT_LINE, 0, "Art lead: Selma Quist"},
    {CREDIT_LINE, 0, "Rooms: Dario Penn"},
    {CREDIT_LINE, 0, "Rooms: Ute Harlow"},
    {CREDIT_LINE, 0, "Rooms: Ivo Marek"},
    {CREDIT_LINE, 0, "Skies: Nell Ashby"},
    {CREDIT_HEADING, 0, "Characters"},
    {CREDIT_LINE, 0, "Figures: Lena Frost"},
    {CREDIT_LINE, 0, "Faces: Arno Vidal"},
    {CREDIT_HEADING, 0, "Animation"},
    {CREDIT_LINE, 0, "Frames: Mila Torva"},
    {CREDIT_LINE, 0, "Frames: Sven Ardal"},
    {CREDIT_PICTURE_RIGHT, 18178, nullptr},
    {CREDIT_HEADING, 0, "Cut-scenes"},
    {CREDIT_LINE, 0, "Direction: Oren Blake"},
    {CREDIT_LINE, 0, "Models: Tess Rowan"},
    {CREDIT_LINE, 0, "Models: Yuri Calder"},
    {CREDIT_LINE, 0, "Lighting: Beth Arkin"},
    {CREDIT_HEADING, 0, "Video"},
    {CREDIT_LINE, 0, "Editing: Nils Hagen"},
    {CREDIT_LINE, 0, "Encoding: Rhea Stanek"},
    {CREDIT_LINE, 0, "Titles: Dana Pryce"},
    {CREDIT_LINE, 0, "Effects: Gil Morrow"},
    {CREDIT_PICTURE_LEFT, 18179, nullptr},
    {CREDIT_HEADING, 0, "Music"},
    {CREDIT_LINE, 0, "Composer: Anya Verin"},
    {CREDIT_LINE, 0, "Themes: Anya Verin"},
    {CREDIT_LINE, 0, "Arranger: Felix Moor"},
    {CREDIT_HEADING, 0, "Sound"},
    {CREDIT_LINE, 0, "Effects: Kai Brandt"},
    {CREDIT_LINE, 0, "Effects: Joss Leary"},
    {CREDIT_LINE, 0, "Foley: Ines Sallow"},
    {CREDIT_HEADING, 0, "Voices"},
    {CREDIT_LINE, 0, "Casting: Ruth Ebbing"},
    {CREDIT_LINE, 0, "Direction: Paul Imre"},
    {CREDIT_PICTURE_RIGHT, 18180, nullptr},
    {CREDIT_HEADING, 0, "The cast"},
    {CREDIT_LINE, 0, "The hero: Adam Crane"},
    {CREDIT_LINE, 0, "The ferryman: Hugo Bell"},
    {CREDIT_LINE, 0, "The weaver: Ada Sorell"},
    {CREDIT_LINE, 0, "The captain: Ray Dunmore"},
    {CREDIT_HEADING, 0, "More voices"},
    {CREDIT_LINE, 0, "The merchant: Otto Lark"},
    {CREDIT_LINE, 0, "The guard: Ben Tallis"},
    {CREDIT_LINE, 0, "The child: Pia Sorell"},
    {CREDIT_LINE, 0, "The stranger: Cal Wren"},
    {CREDIT_PICTURE_LEFT, 18181, nullptr},
    {CREDIT_HEADING, 0, "Writing"},
    {CREDIT_LINE, 0, "Dialogue: Maren Okafor"},
    {CREDIT_LINE, 0, "Dialogue: Rosa Kell"},
    {CREDIT_LINE, 0, "Books: Ilse Varga"},
    {CREDIT_HEADING, 0, "Puzzles"},
    {CREDIT_LINE, 0, "Puzzles: Tomas Reyl"},
    {CREDIT_LINE, 0, "Puzzles: Iris Noble"},
    {CREDIT_LINE, 0, "Hints: Iris Noble"},
    {CREDIT_HEADING, 0, "Maps"},
    {CREDIT_LINE, 0, "Realms: Piet Doran"},
    {CREDIT_LINE, 0, "Ship routes: Ivo Marek"},
    {CREDIT_LINE, 0, "Mazes: Sven Ardal"},
    {CREDIT_PICTURE_RIGHT, 18182, nullptr},
    {CREDIT_HEADING, 0, "Testing"},
    {CREDIT_LINE, 0, "Lead: Greta Horn"},
    {CREDIT_LINE, 0, "Testing: Milo Bryce"},
    {CREDIT_LINE, 0, "Testing: Una Pell"},
    {CREDIT_LINE, 0, "Testing: Theo Grant"},
    {CREDIT_HEADING, 0, "Compatibility"},
    {CREDIT_LINE, 0, "Lead: Sam Okoro"},
    {CREDIT_LINE, 0, "Drivers: Lina Vogt"},
    {CREDIT_LINE, 0, "Machines: Ezra Kane"},
    {CREDIT_LINE, 0, "Memory: Ada Rusk"},
    {CREDIT_PICTURE_LEFT, 18183, nullptr},
    {CREDIT_HEADING, 0, "Manual"},
    {CREDIT_LINE, 0, "Writing: Rosa Kell"},
    {CREDIT_LINE, 0, "Layout: Dana Pryce"},
    {CREDIT_HEADING, 0, "Packaging"},
    {CREDIT_LINE, 0, "Art: Selma Quist"},
    {CREDIT_LINE, 0, "Design: Nell Ashby"},
    {CREDIT_HEADING, 0, "Installation"},
    {CREDIT_LINE, 0, "Installer: Amos Kirby"},
    {CREDIT_LINE, 0, "Disc: Lina Vogt"},
    {CREDIT_LINE, 0, "Support: Kit Ramsay"},
    {CREDIT_LINE, 0, "Support: Oona Pell"},
    {CREDIT_PICTURE_RIGHT, 18184, nullptr},
    {CREDIT_HEADING, 0, "Marketing"},
    {CREDIT_LINE, 0, "Director: Vic Halden"},
    {CREDIT_LINE, 0, "Public relations"},
    {CREDIT_LINE, 0, "Web pages: Jo Anders"},
    {CREDIT_HEADING, 0, "Localisation"},
    {CREDIT_LINE, 0, "Lead: Carla Benn"},
    {CREDIT_LINE, 0, "Texts: Marc Olin"},
    {CREDIT_LINE, 0, "Voices: Paul Imre"},
    {CREDIT_LINE, 0, "Testing: Una Pell"},
    {CREDIT_LINE, 0, "Fonts: Nadia Soren"},
    {CREDIT_PICTURE_LEFT, 18185, nullptr},
    {CREDIT_HEADING, 0, "Special thanks"},
    {CREDIT_LINE, 0, "Our families"},
    {CREDIT_LINE, 0, "Our friends"},
    {CREDIT_LINE, 0, "Everyone who played"},
    {CREDIT_HEADING, 0, "Thanks also"},
    {CREDIT_LINE, 0, "The night shift"},
    {CREDIT_LINE, 0, "The coffee machine"},
    {CREDIT_LINE, 0, "The cat in the office"},
    {CREDIT_LINE, 0, "Every early tester"},
    {CREDIT_PICTURE_RIGHT, 18186, nullptr},
    {CREDIT_HEADING, 0, "Thornveil"},
    {CREDIT_LINE, 0, "A game by the team"},
    {CREDIT_LINE, 0, "Made with care"},
    {CREDIT_LINE, 0, "In many long nights"},
    {CREDIT_HEADING, 0, "The end"},
    {CREDIT_LINE, 0, "Thank you for playing"},
    {CREDIT_LINE, 0, "Until the realms call"},
    {CREDIT_LINE, 0, "again"},
};

namespace {

constexpr int CREDITS_FONT = 13;
constexpr int FADE_COLOUR = 255;   // each line appears in it, faded in from black
constexpr int TEXT_COLOUR = 15;    // and stays in this one
// Role lines start this far right of the headings, and layout_credit_page adds the same amount to
// their width.
constexpr int ROLE_INDENT = 16;
// Extra width reserved in a line with a colon, so that role and name stay apart when the name is
// pushed to the right.
constexpr int COLON_ROOM = 20;
constexpr uint32_t PAGE_WAIT_MS = 2000;
constexpr uint32_t END_WAIT_MS = 3000;

// Both the measuring loop and the drawing loop find page borders with this test, so a new kind of
// picture entry has to be added here.
bool starts_page(const credit_record& r) { return r.kind == CREDIT_PICTURE_LEFT || r.kind == CREDIT_PICTURE_RIGHT; }

// Ends the program with exit code 19, so nothing after a call runs, including the restoring of the
// text origin in roll_credits.
[[noreturn]] void credit_pictures_missing() {
    text_mode();
    con_out("ERROR: Unable to find the credit pictures.  Verify that the CD-ROM\n"
            "       is in the drive (shiney side down).  You might also check the\n"
            "       PICDATA path in the CORVAN.INI file.\n");
    dos_exit(19);
}

// Measures from start up to but not including end, which lets a caller measure the part after a
// colon without copying it.
int text_width_of(const char* start, const char* end) { return text_span_width(start, end); }

// Draws a line in colour 255 while it is black, fades it in, draws it again
// in colour 15 and puts colour 255 back to black.
template <class Draw>
void fade_line_in(int step, Draw draw) {
    // The draw callback runs twice and must hit the same pixels both times, so it must not move
    // the position itself.
    set_text_colours(FADE_COLOUR, -1);
    draw();
    fade_colour(FADE_COLOUR, 0, 63, step);
    // The second drawing takes the line off colour 255. Without it the line would vanish when that
    // colour goes black below.
    set_text_colours(TEXT_COLOUR, -1);
    draw();
    // The next line is drawn in colour 255 too and would show at full brightness at once if the
    // colour were not black again.
    set_colour_level(FADE_COLOUR, 0);
}

void draw_span_at(int x, int y, const char* start, const char* end) {
    set_text_pos(x, y);
    draw_text_span(start, end);
}

// Splits the text at its first colon, which is itself not drawn: "Lead: Jonas Fell" gives "Lead"
// at the indent and " Jonas Fell" ending at the right limit. The space after the colon belongs to
// the name and counts in its width. A text without a colon, such as "Our families", is drawn whole
// at the indent.
void draw_role_line(const credit_page& page, int y, const char* text) {
    const char* end = text + std::strlen(text);
    const char* colon = std::strchr(text, ':');
    int x = page.column_x + ROLE_INDENT;
    if (!colon) {
        draw_span_at(x, y, text, end);
        return;
    }
    // The names line up on the right: at the middle of the screen, or at its
    // right edge for a column that starts there.
    int right = page.column_x >= max_x / 2 ? max_x : max_x / 2;
    draw_span_at(x, y, text, colon);
    // The name's start is worked back from its width: with right at 319 and a name 120 wide it
    // starts at 199.
    draw_span_at(right - text_width_of(colon + 1, end), y, colon + 1, end);
}

}  // namespace

// Computes where picture and column go for the page whose picture entry is at index first, without
// drawing anything. It measures with the current font, so the font must be selected before the
// call.
credit_page layout_credit_page(const credit_record* table, int count, int first, int picture_width,
                               int picture_height) {
    credit_page page{};
    const int half_screen = (max_x + 1) / 2;
    // The page runs from the entry after its picture to the next picture entry or the end of the
    // table. A page without text keeps zero lines and zero width.
    for (int k = first + 1; k < count && !starts_page(table[k]); ++k) {
        const char* text = table[k].text ? table[k].text : "";
        const char* end = text + std::strlen(text);
        int width = 0;
        if (table[k].kind == CREDIT_HEADING) {
            // A heading takes two rows, a blank one above and its own, matching the two steps of y
            // in roll_credits. Change both together or the page is no longer centred.
            page.lines += 2;
            width = text_width_of(text, end);
        } else if (table[k].kind == CREDIT_LINE) {
            page.lines += 1;
            // A text 180 wide with a colon counts as 180 + 16 + 20 = 216; without one it counts as
            // 196.
            width = text_width_of(text, end) + ROLE_INDENT + (std::strchr(text, ':') ? COLON_ROOM : 0);
            // Role lines count for at most half the screen, so a very long one cannot push the
            // column further left. Headings are not capped.
            width = std::min(width, half_screen);
        }
        page.widest = std::max(page.widest, width);
    }
    const int mid = max_x / 2;
    // Centres the block of rows: with max_y 479, a line height of 20 and 14 rows, top is (479 -
    // 280) / 2 = 99.
    page.top = (max_y - page.lines * line_height) / 2;
    page.picture_y = (max_y - picture_height) / 2;
    if (table[first].kind == CREDIT_PICTURE_LEFT) {
        // The picture ends at the middle, or further right if it is wider than the left half. With
        // the middle at 319, a width of 200 gives picture_x 119, and a width of 400 moves the edge
        // to 400 and gives picture_x 0.
        int edge = std::max(mid, picture_width);
        page.picture_x = edge - picture_width;
        page.column_x = edge + em_width;
    } else {
        // The picture starts one em right of the edge. If it would not fit there, the edge moves
        // left until the picture ends at max_x: with max_x 639, an em of 10 and a width of 400,
        // the edge is 229 and the picture starts at 239.
        int edge = mid - em_width < picture_width ? max_x - picture_width - em_width : mid;
        page.picture_x = edge + em_width;
        // The widest line sets the column's left side, so the column ends at the edge beside the
        // picture.
        page.column_x = edge - page.widest;
    }
    return page;
}

// Plays the first count entries of the table in order. The table should begin with a picture
// entry, since text before one would be placed by the zeroed page, at column 0 from the top of the
// screen.
void roll_credits(const credit_record* table, int count, int mode) {
    hide_cursor();
    fade_out();
    clear_screen();
    credits_mode = mode;
    play_music(mode == 0 ? 46 : 2, nullptr);
    select_font(CREDITS_FONT);
    const int step = mode == 0 ? 2 : 1;
    // Page positions count from the screen's corner, so the origin is zero during the roll and is
    // put back on both ways of returning.
    const int saved_x = origin_x, saved_y = origin_y;
    set_origin(0, 0);

    credit_page page{};
    bool first_page = true;
    int y = 0;
    // Input is tested before each entry, so a line already fading in is finished before the roll
    // stops.
    for (int i = 0; i < count && !input_pending(); ++i) {
        const credit_record& r = table[i];
        if (starts_page(r)) {
            // The first page skips the wait and the clearing because the screen was already
            // cleared before the loop.
            if (!first_page) {
                wait_for_input(PAGE_WAIT_MS);
                fade_out();
                clear_screen();
            }
            first_page = false;
            // Input during the wait stops the roll here, before another picture is loaded.
            if (input_pending()) break;
            image_record picture;
            init_image(&picture);
            if (!load_image(&picture, r.picture, 0)) {
                if (pic_missing) credit_pictures_missing();
                // A page without its picture ends the roll where it stands.
                set_origin(saved_x, saved_y);
                return;
            }
            // The layout needs the picture's size, so it can only follow the load.
            page = layout_credit_page(table, count, i, picture.width, picture.height);
            draw_image_at(&picture, page.picture_x, page.picture_y);
            free_image(&picture);
            // The picture is drawn while the screen is still faded out, so that it appears through
            // this fade.
            fade_in();
            // Whatever level the fade gave colour 255, it must be black before the page's first
            // line is drawn in it.
            set_colour_level(FADE_COLOUR, 0);
            y = page.top;
        } else if (r.kind == CREDIT_HEADING) {
            y += line_height;
            const char* text = r.text ? r.text : "";
            // The callback reads y by reference, so y may move on only after both drawings are
            // done.
            fade_line_in(step, [&] { draw_span_at(page.column_x, y, text, text + std::strlen(text)); });
            y += line_height;
        } else if (r.kind == CREDIT_LINE) {
            const char* text = r.text ? r.text : "";
            fade_line_in(step, [&] { draw_role_line(page, y, text); });
            y += line_height;
        }
    }

    // The last page has no picture entry after it to trigger the page wait, so it gets its wait
    // here. Pending input skips both this and the wait on the black screen below.
    if (!input_pending()) wait_for_input(PAGE_WAIT_MS);
    fade_out();
    clear_screen();
    if (!input_pending()) wait_for_input(END_WAIT_MS);
    set_origin(saved_x, saved_y);
}

// Mode 0 plays song 46 and fades lines with step 2; any other mode plays song 2 with step 1.
void play_credits(int mode) { roll_credits(credit_table, CREDIT_ENTRIES, mode); }
