// The 2-D drawing layer: filled and framed rectangles in the drawing colour,
// bevelled boxes (windows, buttons, panels), clipped lines and pixels, and
// pixel filters over rectangles.  Everything draws into the current target
// (screen or off-screen page, system/video.h), so it works in both modes and
// across the VESA banks.  Every operation is cut to the clip rectangle or, for
// the filters, to the page: nothing is written off the target.
#pragma once

#include <cstdint>

// The drawing colour of rectangles and bevel edges; 15 after a mode change.
extern int draw_colour;

// The line layer's state.
extern int16_t line_colour;
extern int16_t fill_colour;
extern int16_t fill_style;       // 0 = solid; anything else: rectangles draw no fill
extern int16_t clipping_on;
extern int16_t clip_x1, clip_y1, clip_x2, clip_y2;  // inclusive
extern int16_t current_x, current_y;
extern int16_t xor_mode;         // nonzero: pixels and fills are XORed

// Bevel colours: fill, light step, dark step, shading ramp first..last.
extern int bevel_fill, bevel_light, bevel_dark, bevel_first, bevel_last;

enum bevel_style {
    BEVEL_FRAME = 0x01,
    BEVEL_OPEN_FRAME = 0x02,
    BEVEL_SUNKEN = 0x04,
    BEVEL_RAISED = 0x08,
    BEVEL_SHADED = 0x10,
    BEVEL_FILLED = 0x20,
};

// Rectangles.
int set_colour(int c);                                  // draw_colour and line colour; -> old
void draw_rect(int style, int x1, int y1, int x2, int y2);  // 1 frame, 2 fill, in draw_colour
void set_plot_mode(int mode);
void plot_rect(int x1, int y1, int x2, int y2, int style);  // 1 frame, else fill
void set_fill(int style, int colour);
void set_line_colour(int c);
void set_xor_mode(int on);

// Clipping, lines and pixels.
void set_clipping(int on);     // off resets the clip rectangle to the screen
void set_clip(int x1, int y1, int x2, int y2);
void move_to(int x, int y);
void line_to(int x, int y);
void draw_line(int x1, int y1, int x2, int y2);
void put_pixel(int x, int y, int c);
int get_pixel(int x, int y);   // 0 outside the clip rectangle
// Resets the layer after a mode change: draw_colour 15, clipping on, the clip
// rectangle the whole screen (called by graphics_mode).
void reset_drawing();

// Bevels.
void set_bevel_colours(int fill, int light, int dark, int first, int last);
void default_bevel_colours();  // 10, 4, 3, 17, 31
void draw_bevel_once(int x1, int y1, int x2, int y2, int style);
void draw_bevel(int x1, int y1, int x2, int y2, int style);

// Filters and scrolling.
void scroll_rect_up(int dy, int x1, int y1, int x2, int y2);
void recolour_rect(int x, int y, int width, int height, int from, int to);
void xor_rect(int x, int y, int width, int height, int value);
void darken_rect(int x, int y, int width, int height);

// scroll_rect_up fills the freed rows with the text background colour of the
// text layer (-1 = transparent, filled with 0).  The text layer installs its
// probe here; until then the background is 0.
void set_text_background_probe(int (*probe)());
