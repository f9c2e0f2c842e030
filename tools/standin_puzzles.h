// The stand-in pictures of the three puzzle screens that play in 320 x 200:
// the pipe puzzle (PIC files 62 and 63: its board, the two pipe ends, the
// fourteen shapes of the sections and their turning pictures), the arrows
// puzzle (file 64: the floor and the nine stones' forty pictures) and the
// rune-focus puzzle (file 66: the lens, the rune sheet and its magnified
// copy).  The pictures are drawn to play with: the pipes show their
// openings, the arrows their direction, the lens the runes it lies on.
#pragma once

#include "tools/pic_writer.h"

constexpr int PIPE_PIC_FILE = 0x3E;
constexpr int PIPE_TURN_PIC_FILE = 0x3F;
constexpr int ARROWS_PIC_FILE = 0x40;
constexpr int FOCUS_PIC_FILE = 0x42;
// The entries a puzzle file holds (0 for any other file).
int standin_puzzle_entries(int file);
// The picture of that id.
pic_picture standin_puzzle_picture(int id);
