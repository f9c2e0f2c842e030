// The books' table and page lists (see books.h).
#include "world/books.h"

namespace {

constexpr text_ref T(int section, int entry) { return text_ref::entry(section, entry); }

// Codes.  A picture code is 0xFD, "0x", the picture id in four hex digits and
// x and y in three digits each; 0xFF n and 0xFE n skip n + 1 pages forward
// onto and back from the page whose handle they are; 0xFC joins the next
// text to the page before it.
constexpr const char* FOLLOWS = "\xFC";
constexpr const char* BLANK = " ";
constexpr const char* END = "";

// Book 0: a text joined to the last page of a long one.
constexpr int S0 = 0x23;
constexpr text_ref book0[] = {T(S0, 0), T(S0, 1), FOLLOWS, T(S0, 3), T(S0, 4), T(S0, 5), T(S0, 6), END};

// Book 1: three placeholder pages that forward and back turns pass over in
// one turn of four pages.
constexpr int S1 = 0x24;
constexpr text_ref book1[] = {
    T(S1, 0),  T(S1, 1),  T(S1, 2),  T(S1, 3),  T(S1, 4),  T(S1, 5),  T(S1, 6),  T(S1, 7),  T(S1, 8),
    T(S1, 9),  "\xFF\x03", BLANK,    BLANK,     BLANK,     "\xFE\x03", T(S1, 15), T(S1, 16), T(S1, 17),
    T(S1, 18), T(S1, 19), T(S1, 20), T(S1, 21), T(S1, 22), T(S1, 23), T(S1, 24), T(S1, 25), T(S1, 26),
    T(S1, 27), T(S1, 28), T(S1, 29), T(S1, 30), T(S1, 31), T(S1, 32), END,
};

// Book 2: the frontispiece with its picture (only seen turning back), three
// placeholder pages, then the first text page with a picture over the left
// page; the first turn from the closed book lands there.
constexpr int S2 = 0x25;
constexpr text_ref book2[] = {
    "\xFD" "0x1502104000", T(S2, 1), "\xFF\x03", BLANK,    BLANK, BLANK, "\xFE\x03\xFD" "0x1503044000",
    T(S2, 7),              T(S2, 8), T(S2, 9),   T(S2, 10), END,
};

// Book 3: a picture code carrying its own forward skip (bytes 14 and 15),
// so its page is only reached turning back; a skipped placeholder.
constexpr int S3 = 0x26;
constexpr text_ref book3[] = {
    T(S3, 0), "\xFD" "0x1803030020" "\xFF\x02", T(S3, 2), "\xFF\x01", BLANK, "\xFE\x01",
    T(S3, 6), T(S3, 7), T(S3, 8), T(S3, 9), T(S3, 10), END,
};

// Book 4: a text over three pages, and a picture on the text page.
constexpr int S4 = 0x27;
constexpr text_ref book4[] = {T(S4, 0), T(S4, 1), "\xFD" "0x1602180120", T(S4, 3), T(S4, 4), T(S4, 5), T(S4, 6), END};

// Book 5: no intro picture and no animation.
constexpr int S5 = 0x28;
constexpr text_ref book5[] = {T(S5, 0), T(S5, 1), T(S5, 2), T(S5, 3), T(S5, 4), T(S5, 5), T(S5, 6), END};

// Book 6: page 4 is watched.
constexpr int S6 = 0x29;
constexpr text_ref book6[] = {T(S6, 0), T(S6, 1), T(S6, 2), T(S6, 3), T(S6, 4), T(S6, 5), T(S6, 6), END};

// Book 7: pages 12 and 14 are watched; one page up to them for each text.
constexpr int S7 = 0x2A;
constexpr text_ref book7[] = {
    T(S7, 0),  "\xFD" "0x1B02150030", T(S7, 2),  T(S7, 3),  T(S7, 4),  T(S7, 5),  T(S7, 6),  T(S7, 7),
    T(S7, 8),  T(S7, 9),  T(S7, 10), T(S7, 11), T(S7, 12), T(S7, 13), T(S7, 14), T(S7, 15), T(S7, 16),
    T(S7, 17), T(S7, 18), T(S7, 19), T(S7, 20), T(S7, 21), T(S7, 22), T(S7, 23), T(S7, 24), T(S7, 25),
    T(S7, 26), T(S7, 27), T(S7, 28), T(S7, 29), T(S7, 30), T(S7, 31), T(S7, 32), T(S7, 33), T(S7, 34),
    T(S7, 35), END,
};

// Book 8: a short text joined to a page, and a long one joined to the last
// page of another long one and going on over further pages.
constexpr int S8 = 0x2B;
constexpr text_ref book8[] = {
    T(S8, 0),  T(S8, 1),  FOLLOWS,   T(S8, 3),  T(S8, 4),  FOLLOWS,   T(S8, 6),  T(S8, 7),  T(S8, 8),
    T(S8, 9),  T(S8, 10), T(S8, 11), T(S8, 12), T(S8, 13), T(S8, 14), T(S8, 15), T(S8, 16), END,
};

template <size_t N>
constexpr int32_t entries(const text_ref (&)[N]) {
    return int32_t(N) - 1;
}

constexpr int BOOK_FONT = 16;
constexpr int BOOK_INK = 0;

}  // namespace

const std::array<book_record, BOOK_COUNT> world_book_table = {{
    {book0, entries(book0), BOOK_FONT, BOOK_INK, 5120, 5121, "BROTHOOD.FLI"},
    {book1, entries(book1), BOOK_FONT, BOOK_INK, 5888, 5889, "JOURNAL.FLI"},
    {book2, entries(book2), BOOK_FONT, BOOK_INK, 5376, 5377, "POETRY.FLI"},
    {book3, entries(book3), BOOK_FONT, BOOK_INK, 6145, 6146, "KUVAD.FLI"},
    {book4, entries(book4), BOOK_FONT, BOOK_INK, 5632, 5633, "TANGWOR.FLI"},
    {book5, entries(book5), BOOK_FONT, BOOK_INK, -1, 6400, ""},
    {book6, entries(book6), BOOK_FONT, BOOK_INK, 6656, 6657, "NECROMAC.FLI"},
    {book7, entries(book7), BOOK_FONT, BOOK_INK, 6912, 6913, "PERNOVIL.FLI"},
    {book8, entries(book8), BOOK_FONT, BOOK_INK, 7168, 7169, "SUNDER.FLI"},
}};

static_assert(entries(book0) == 7 && entries(book1) == 33 && entries(book2) == 11 && entries(book3) == 11);
static_assert(entries(book4) == 7 && entries(book5) == 7 && entries(book6) == 7 && entries(book7) == 36);
static_assert(entries(book8) == 17);
