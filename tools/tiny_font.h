// A tiny 5 x 7 font (digits, upper-case letters and a few signs) with which
// the animation writers label stand-in frames with their file name and frame
// number.
#pragma once

#include <cstdint>

constexpr int TINY_FONT_WIDTH = 5;
constexpr int TINY_FONT_HEIGHT = 7;
constexpr int TINY_FONT_ADVANCE = 6;   // one blank column between characters

// Draws `text` into an 8-bit picture of the given size (row by row) with its
// top-left corner at x, y, each font pixel `scale` x `scale` pixels in
// `colour`; pixels outside the picture are dropped.  Lower-case letters are
// drawn upper case; characters the font lacks are left blank.
void draw_tiny_text(uint8_t* pixels, int width, int height, int x, int y, const char* text, int scale, uint8_t colour);
// The width in pixels that draw_tiny_text gives `text`.
int tiny_text_width(const char* text, int scale);
