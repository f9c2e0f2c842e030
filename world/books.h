// The nine books of the game world: their pictures, fonts and opening
// animations, and the page lists, each a run of texts of the book's text
// section with the page codes between them.
//
// The page lists are the program's own: their entries are the book's texts
// in order (entry k of the list is entry k of its section when it is a text),
// with code entries that skip placeholder pages, put pictures on pages and
// join a text to the page before it, so that every code the reader knows
// and every watched page of the game world is met.
#pragma once

#include <array>

#include "screens/books.h"

extern const std::array<book_record, BOOK_COUNT> world_book_table;
