// The book reader: the nine books of the game world, read page by page on a
// full screen in 320 x 200.
//
// A book opens with its intro picture and a short FLIC animation, then lies
// closed until the first page is turned; pages turn with the mouse (the
// right side forward, the left side back) or the arrow keys, with an
// animated page turn.  The texts come from the book's page list; they are
// split into pages when the book opens (screens/book_pages.h), so the pages
// follow the font and the page's size.  Code entries between the texts skip
// placeholder pages, put pictures on pages and join a text to the page
// before it.
//
// A few pages are watched: the game world asks whether the player has seen
// them.  The three watched slots are saved with the game.
#pragma once

#include <cstdint>
#include <span>

#include "screens/book_pages.h"

// The books, installed by the game world at start-up (books 0 .. size - 1).
void install_book_table(std::span<const book_record> books);

// When nonzero the whole main screen is redrawn when the reader closes; set
// back to 1 after every reading.  A caller that restores the screen itself
// clears it before the call.
extern uint16_t book_redraw;
// The page shown while a book is open (-1: the closed book).
extern int book_current_page;

// Reads book 0..8 from the main screen: page -1 opens it from the start with
// its opening sequence, page n at page n.  The last page shown comes back
// (-1 when the book was closed without reading); the room's music and the
// main screen (unless book_redraw was cleared) are back.
int read_book(int book, int page);

// Registers the page in the first free watched slot unless it is there
// already; nothing when all three are taken.
void watch_book_page(int book, int page);
// slot + 1 (1..3) when the page is registered and has been shown, -(slot +
// 1) when registered but not yet shown, 0 when not registered.  The search
// stops at the first free slot.
int find_watched_page(int book, int page);

// A new game registers its watched pages through the reader (start-up).
void install_book_reader();
