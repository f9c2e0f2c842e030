// The sequences built on the cut-scene interpreter: the introduction that
// start-up plays, the departure scene when the ship leaves the hub, the
// winning end sequence, and the credits roll that the introduction, the end
// sequence and the game-over menu show.  Each can be cut short by the player.
#pragma once

#include <cstdint>

#include "screens/cutscene.h"

// Gives the engine the sequences it opens: the introduction at start-up and
// the credits before the game-over menu's Quit.
void install_sequences();

// ---- the scripts ----------------------------------------------------------------

// One script: its entries (writable: the interpreter rewrites their working
// fields on every run) and their number.
struct cutscene_script {
    cutscene_entry* entries;
    int count;
};
constexpr int INTRO_SCRIPTS = 7;
constexpr int DEPARTURE_SCRIPTS = 2;
constexpr int ENDGAME_SCRIPTS = 5;
extern const cutscene_script intro_scripts[INTRO_SCRIPTS];
extern const cutscene_script departure_scripts[DEPARTURE_SCRIPTS];
extern const cutscene_script endgame_scripts[ENDGAME_SCRIPTS];

// ---- the credits ------------------------------------------------------------------

enum credit_kind : int16_t {
    CREDIT_PICTURE_LEFT = 0,    // starts a page: the picture left of the text
    CREDIT_PICTURE_RIGHT = 1,   // starts a page: the picture right of the text
    CREDIT_HEADING = 2,         // a heading, after an empty line
    CREDIT_LINE = 3,            // "role: names" (the colon optional)
};
struct credit_record {
    int16_t kind;
    int32_t picture;     // kinds 0 and 1
    const char* text;    // kinds 2 and 3
};
constexpr int CREDIT_ENTRIES = 136;
extern const credit_record credit_table[CREDIT_ENTRIES];

// Where a page's picture and text go.
struct credit_page {
    int lines;       // a heading counts 2, a role line 1
    int widest;      // the widest line, as measured for the text column
    int picture_x, picture_y;
    int column_x;    // the left edge of the text column
    int top;         // the first line's position
};
// Measures the page that starts at table[first] (up to the next page entry
// or `count`) in the current font and places a picture of the given size.
credit_page layout_credit_page(const credit_record* table, int count, int first, int picture_width,
                               int picture_height);

// 0 while the introduction shows the credits, nonzero otherwise.
extern int credits_mode;

// The credits roll: mode 0 from the introduction (song 46, each line faded
// in twice as fast), 1 from the end sequence and the game-over menu (song 2).
void play_credits(int mode);
// The same over any table (tests).
void roll_credits(const credit_record* table, int count, int mode);

// ---- the sequences ------------------------------------------------------------------

// Three texts shown at the end of a won game.
constexpr int CLOSING_TEXTS = 3;
extern const char* const closing_texts[CLOSING_TEXTS];

// The introduction; nothing plays when a key is pending at the call, and the
// key stays pending for the game.
void play_intro();
// One title picture of the introduction: drawn, faded in when `fade` > 0,
// held for its voice or `ms`, faded out when `fade` is -1 or input is
// pending.  Esc during the card stays pending, which skips the rest.
void show_title_card(int picture, int voice, int ms, int fade);
// The ship leaving the hub: the two departure scripts; the music of the
// first goes on playing.  The caller restores its own screen afterwards.
void play_departure_scene();
// The winning end sequence: four clips, the closing texts, the credits and
// the last clip's slow fade.  The caller ends the program after it.
void play_endgame();
