// The main screen's layout in 640 x 480 pixels: its text windows and their
// rectangles, the verb column, the panels, the screen buttons, the fonts and
// the colours.  Every unit that draws on the main screen or reads a place on
// it takes the numbers from here.
#pragma once

struct layout_rect {
    int x1, y1, x2, y2;
};

// The text windows, in the order the main screen opens them.
enum screen_window {
    WIN_SCREEN = 0,        // verb column, compass, screen buttons
    WIN_VIEW = 1,          // the room view
    WIN_TEXT = 2,          // the text window
    WIN_PARTY = 3,         // the party panel
    WIN_OBJECTS = 4,       // the object panel
    WIN_SCROLL = 5,        // the object panel's scroll buttons
};
// Window 0's regions.
enum screen_region {
    SCREEN_REGION_COMPASS = 1,
    SCREEN_REGION_WAIT = 2,
    SCREEN_REGION_MENU = 3,
    SCREEN_REGION_TOGGLE = 4,
    SCREEN_REGION_UNDO = 5,
    SCREEN_REGION_VERBS = 6,          // the general verb list
    SCREEN_REGION_OBJECT_VERBS = 7,   // the object-verb list
};

constexpr layout_rect screen_rect = {0, 0, 639, 479};
constexpr layout_rect view_rect = {102, 9, 629, 301};     // the room view
constexpr layout_rect text_rect = {102, 307, 629, 362};   // the text window
constexpr layout_rect text_fill = {102, 309, 629, 355};   // the text window's area cleared every turn

// The two icon panels at the foot, from the party panel's left edge to the
// object panel's right edge; the boundary between them moves with the party
// size.  An overflow box of the text window is read over this area.
constexpr int PANEL_AREA_LEFT = 102;
constexpr int PANEL_AREA_TOP = 363;
constexpr int PANEL_AREA_BOTTOM = 468;
constexpr int OBJECT_PANEL_RIGHT = 575;
constexpr layout_rect magic_rect = {109, 364, 157, 410};   // the magic button in the party panel
constexpr layout_rect scroll_rect = {586, 363, 629, 468};  // the object panel's scroll buttons
constexpr layout_rect scroll_back = {586, 363, 629, 415};
constexpr layout_rect scroll_on = {586, 415, 629, 468};

// The verb column.
constexpr int VERB_X = 4;
constexpr int VERB_TOP = 9;
constexpr int VERB_RIGHT = 99;
constexpr int COMPASS_X = 2, COMPASS_Y = 297;
// The four screen buttons: Wait, Menu, the map/room toggle and Undo.
constexpr layout_rect screen_buttons[4] = {
    {12, 403, 49, 432}, {50, 403, 87, 432}, {12, 434, 49, 463}, {50, 434, 87, 463}};
constexpr layout_rect toggle_button = screen_buttons[2];

// Dialogs are centred on this area (the screen less the margin at the right
// and the foot).
constexpr int DIALOG_AREA_WIDTH = 620;
constexpr int DIALOG_AREA_HEIGHT = 468;

constexpr int VERB_FONT = 1;
constexpr int SCREEN_FONT = 10;
constexpr int TEXT_FILL_COLOUR = 21;
constexpr int HIGHLIGHT_COLOUR = 16;
constexpr int ICON_KEY_COLOUR = 254;
