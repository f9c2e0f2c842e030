// The pages of an open book: the page list split into pages, the page codes
// read, and where a page turn lands.
//
// An entry of the page list whose first byte is printable or white space
// (9..13, 32..126) is a text, laid out on as many pages as it needs; a
// single blank makes a placeholder page.  Any other entry is a code entry:
// it makes no page and is read through the start handle of the page that
// follows it.
//
// Pages are kept as places in the page list (entry, byte offset), never as
// pointers into the text cache: a text is looked up again whenever it is
// needed.
#pragma once

#include <cstdint>
#include <vector>

#include "system/text/textfile.h"

constexpr int BOOK_COUNT = 9;

// One book.  The page list holds text references or literal texts and ends
// with an empty text after `entry_count` entries.
struct book_record {
    const text_ref* pages;
    int32_t entry_count;
    int32_t font;
    int32_t colour;          // of the text
    int32_t intro_picture;   // -1 none
    int32_t book_picture;    // the book as it lies closed; its palette is the reader's
    text_ref fli;            // the opening animation in the VOCDATA folder; empty: none
};

// The first bytes of the code entries.
enum page_code : uint8_t {
    PAGE_SKIP_FORWARD = 0xFF,   // n: turning forward onto this page turns n + 1 pages
    PAGE_SKIP_BACK = 0xFE,      // n [picture code]: turning back from it turns n + 1 pages
    PAGE_PICTURE = 0xFD,        // "0x" hhhh xxx yyy [0xFF n]: a picture on the page
    PAGE_FOLLOWS = 0xFC,        // the next text goes on on the current page
};
constexpr int BOOK_MAX_PAGES = 255;
constexpr int PAGE_PICTURE_CODE_BYTES = 13;   // 0xFD, "0x", four hex digits, x and y

// A place in the page list: an entry and a byte offset in its text.
struct page_place {
    int16_t entry = -1;    // -1: nowhere (reads as the empty text)
    int32_t offset = 0;
};

struct book_page {
    page_place text;       // where the page's text starts
    page_place handle;     // the page's start handle: a code entry, or its text
    int16_t top = 0;       // the cursor y at which the page's text starts
    bool joined = false;   // laid out on the page before it (after a PAGE_FOLLOWS entry)
};

// The open book's pages; `pages` holds one entry more than there are pages,
// whose handle marks the end of the book (the empty text when nothing
// followed the last page's text).
struct book_layout {
    const book_record* book = nullptr;
    std::vector<book_page> pages;
    int count() const { return pages.empty() ? 0 : int(pages.size()) - 1; }
};

// The text at a place ("" for a place outside the list or a text that does
// not decode).  Valid until the next text lookup.
const char* page_text(const book_record& book, page_place at);
// The start handle of page p (0..count: count is the end of the book).
const char* page_handle(const book_layout& layout, int page);
// True for the first byte of a code entry.
bool is_page_code(uint8_t first);

// Splits the book into pages by printing it into `window` (the page window,
// in the book's font, drawn off the screen): a page ends where page-stop
// output stops at the window's last line.  1 when done; 0 when a 256th page
// would be needed (after the message box that says so).
int paginate_book(const book_record& book, int window, book_layout* layout);

// Prints page p's text into `window` (on the current drawing target) from
// the cursor y it was laid out at, with page-stop output.
void print_book_page(const book_layout& layout, int window, int page);

// A picture of a page: its id and position, or id -1.
struct page_picture {
    int id = -1;
    int x = 0, y = 0;
};
// Reads a picture code (starting at its 0xFD byte); false when `code` is
// none.  The fields are of fixed width, and each number ends early at a
// character that is not a digit.
bool parse_page_picture(const char* code, page_picture* picture);

enum { TURN_FORWARD = 1, TURN_BACK = 2 };

// Where a turn lands: `turned` pages are turned (animated one after another),
// and pages first..last are shown together, `last` becoming the current
// page (more than one when pages are joined); the picture comes from the
// handle of `first`.
struct page_turn {
    int turned = 0;
    int first = -1, last = -1;
    page_picture picture;
};

// The pages shown together with page p (p joined to those before it, those
// after it joined to p).
void page_group(const book_layout& layout, int page, int* first, int* last);
// The turn from the current page (-1: the closed book) in a direction;
// false when the turn is refused: back from page 0 or the closed book,
// forward at the end of the book.  Skip counts are clamped to the pages.
bool plan_page_turn(const book_layout& layout, int current, int direction, page_turn* turn);
// The turn that shows page n at once or after n + 1 pages from the closed
// book (opening at a page; skip codes do not count).
page_turn turn_to_page(const book_layout& layout, int page);
