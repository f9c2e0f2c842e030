// The stand-in data of the book reader and the framed scenes: the nine
// books' pictures (PIC files 20 to 28: intro pictures, the closed books and
// the pictures that page codes put on pages), the reader's own pictures (PIC
// file 67: the open book, the 18 steps of the turning page and the two
// pictures of a book opened at a page), the books' page texts, and the frame
// picture around the framed scenes (10240).
#pragma once

#include <string>

#include "tools/pic_writer.h"

constexpr int BOOK_PIC_FIRST_FILE = 0x14;
constexpr int BOOK_PIC_LAST_FILE = 0x1C;
constexpr int BOOK_READER_PIC_FILE = 0x43;
constexpr int SCENE_FRAME_ID = 0x2800;

// The entries a book file or the reader's file holds (0 for any other file).
int standin_book_entries(int file);
// The picture of that id (a book's, the reader's or the scene frame).
pic_picture standin_book_picture(int id);

// True when entry `entry` of section `section` is a text of a book's page
// list; its stand-in text then reads "[SS:NNNN]" followed by words, some
// long enough for several pages.
bool standin_book_text(int section, int entry, std::string* text);
