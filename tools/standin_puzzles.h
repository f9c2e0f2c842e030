// The stand-in pictures of the puzzle screens that play in 320 x 200: the
// pipe puzzle (PIC files 62 and 63: its board, the two pipe ends, the
// fourteen shapes of the sections and their turning pictures) and the arrows
// puzzle (file 64: the floor and the nine stones' forty pictures).  The
// pictures are drawn to play with: the pipes show their openings, the
// arrows their direction.
#pragma once

#include "tools/pic_writer.h"

constexpr int PIPE_PIC_FILE = 0x3E;
constexpr int PIPE_TURN_PIC_FILE = 0x3F;
constexpr int ARROWS_PIC_FILE = 0x40;
// The entries a puzzle file holds (0 for any other file).
int standin_puzzle_entries(int file);
// The picture of that id.
pic_picture standin_puzzle_picture(int id);
