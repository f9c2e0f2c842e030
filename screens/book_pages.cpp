// The pages of an open book (see book_pages.h).
//
// Pagination prints a text only when it does not fit the rest of its page:
// page-stop output then stops at the window's last line and tells where the
// next page starts.  A text that fits is measured, not printed, with the
// same word wrap, so the measured and the printed page end agree.
#include "screens/book_pages.h"

#include <algorithm>
#include <cstring>

#include "system/graphics/video.h"
#include "system/text/font.h"
#include "system/text/lineedit.h"
#include "system/text/textwin.h"

namespace {

constexpr uint32_t TEXT_TOO_MANY_PAGES = 0xF02C0000;

uint8_t byte_at(const char* s, size_t i) { return static_cast<uint8_t>(s[i]); }

bool blank(const char* s) {
    for (; *s; ++s)
        if (!std::strchr(" \t\n\r\v\f", *s)) return false;
    return true;
}

// The cursor y of the last line a page can use in the window: output stops
// when the cursor would go below it.
int last_line_top(int window) { return (win_bottom[window] - win_top[window]) - 2 * line_height; }

// The number of lines `text` takes from the start of a line of the window.
int lines_of(int window, const char* text) {
    int bottom = wrapped_text_bottom(text, win_left[window], 0, win_right[window]);
    return line_height > 0 ? (bottom - half_line_height) / line_height : 1;
}

// Prints `text` from cursor y `top` with page-stop output; the number of
// bytes printed (the length when all of it fitted).
size_t print_page_part(int window, const char* text, int top) {
    set_window_cursor(window, half_em_width, top);
    page_stop = PAGE_STOP_ARMED;
    write_wrapped(window, text);
    const char* stop = page_stop;
    page_stop = nullptr;
    size_t length = std::strlen(text);
    if (!stop || stop < text || stop > text + length) return length;
    return size_t(stop - text);
}

// The forward skip a handle's code asks for: the number of pages to turn.
int forward_skip(const book_layout& layout, int page) {
    const char* h = page_handle(layout, page);
    size_t n = std::strlen(h);
    size_t at = 0;
    if (n >= 2 && byte_at(h, 0) == PAGE_SKIP_BACK) at = 2;   // a back skip before a picture code
    if (at < n && byte_at(h, at) == PAGE_SKIP_FORWARD) return at + 1 < n ? byte_at(h, at + 1) + 1 : 1;
    if (at < n && byte_at(h, at) == PAGE_PICTURE) {
        // Bytes 14 and 15 of the code (counted from 1 at its 0xFD).
        size_t code = n - at;
        if (code >= 14) return byte_at(h, at + 13) == PAGE_SKIP_FORWARD ? byte_at(h, at + 14) + 1 : 1;
        const char* next = page_handle(layout, page + 1);
        if (byte_at(next, 0) == PAGE_SKIP_FORWARD) return byte_at(next, 1) + 2;
    }
    return 1;
}

int back_skip(const book_layout& layout, int page) {
    const char* h = page_handle(layout, page);
    return byte_at(h, 0) == PAGE_SKIP_BACK ? byte_at(h, 1) + 1 : 1;
}

// The picture a handle carries, after an optional back-skip prefix.
page_picture handle_picture(const book_layout& layout, int page) {
    const char* h = page_handle(layout, page);
    if (byte_at(h, 0) == PAGE_SKIP_BACK && h[1]) h += 2;
    page_picture picture;
    parse_page_picture(h, &picture);
    return picture;
}

}  // namespace

bool is_page_code(uint8_t first) { return !((first >= 9 && first <= 13) || (first >= 32 && first <= 126)); }

const char* page_text(const book_record& book, page_place at) {
    if (!book.pages || at.entry < 0 || at.entry >= book.entry_count) return "";
    const char* t = get_text(book.pages[at.entry]);
    if (!t) return "";
    size_t n = std::strlen(t);
    return at.offset >= 0 && size_t(at.offset) <= n ? t + at.offset : "";
}

const char* page_handle(const book_layout& layout, int page) {
    if (!layout.book || page < 0 || page >= int(layout.pages.size())) return "";
    return page_text(*layout.book, layout.pages[size_t(page)].handle);
}

bool parse_page_picture(const char* code, page_picture* picture) {
    *picture = page_picture{};
    if (!code || byte_at(code, 0) != PAGE_PICTURE) return false;
    size_t n = std::strlen(code);
    // A field of fixed width, read up to its first character that is not a digit.
    auto field = [&](size_t start, size_t width, int base) {
        int value = 0;
        for (size_t i = start; i < start + width && i < n; ++i) {
            char c = code[i];
            int digit = c >= '0' && c <= '9' ? c - '0'
                        : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                             : -1;
            if (digit < 0) break;
            value = value * base + digit;
        }
        return value;
    };
    picture->id = field(3, 4, 16);
    picture->x = field(7, 3, 10);
    picture->y = field(10, 3, 10);
    return true;
}

int paginate_book(const book_record& book, int window, book_layout* layout) {
    layout->book = &book;
    layout->pages.clear();
    layout->pages.reserve(BOOK_MAX_PAGES + 1);
    if (!window_open(window)) return 0;
    int saved_target = set_draw_offscreen(1);
    int saved_outline = set_outline_colour(-1);
    select_font(win_font[window]);
    int limit = last_line_top(window);

    bool pending = false;
    page_place handle;
    bool follows = false;   // the previous entry began with PAGE_FOLLOWS
    int result = 1;
    for (int e = 0; e < book.entry_count && e <= INT16_MAX && result; ++e) {
        page_place start{int16_t(e), 0};
        const char* t = page_text(book, start);
        if (!*t) break;   // the empty text ends the list
        bool continues = follows && !layout->pages.empty();
        follows = byte_at(t, 0) == PAGE_FOLLOWS;
        if (!pending) {
            pending = true;
            handle = start;
        }
        if (is_page_code(byte_at(t, 0))) continue;

        int top = half_line_height;
        bool joined = false;
        if (continues) {
            // Goes on on a new line under what the previous page holds, when
            // a line is left there.
            const book_page& last = layout->pages.back();
            int below = last.top + lines_of(window, page_text(book, last.text)) * line_height;
            if (below <= limit) {
                top = below;
                joined = true;
            }
        }
        for (int32_t offset = 0;;) {
            if (int(layout->pages.size()) == BOOK_MAX_PAGES) {
                result = 0;
                break;
            }
            layout->pages.push_back({{int16_t(e), offset}, handle, int16_t(top), joined});
            pending = false;
            // Looked up again: the previous page's text may have taken the cache.
            const char* rest = page_text(book, {int16_t(e), offset});
            int lines = lines_of(window, rest);
            if (top + (lines - 1) * line_height <= limit) break;   // the rest fits this page
            size_t printed = print_page_part(window, rest, top);
            // Only a page that printed something can have a next page, and
            // white space left over makes none.
            if (printed == 0 || blank(rest + printed)) break;
            offset += int32_t(printed);
            pending = true;
            handle = {int16_t(e), offset};
            top = half_line_height;
            joined = false;
        }
    }
    set_outline_colour(saved_outline);
    set_draw_offscreen(saved_target);
    if (!result) {
        set_grey_ramp();
        message_box("%s", text_ref(TEXT_TOO_MANY_PAGES));
        layout->pages.clear();
        return 0;
    }
    // The end of the book: the handle still pending, else the empty text
    // that ends the list.
    book_page end;
    end.handle = pending ? handle : page_place{int16_t(std::min<int32_t>(book.entry_count, INT16_MAX)), 0};
    layout->pages.push_back(end);
    layout->pages.shrink_to_fit();
    return 1;
}

void page_group(const book_layout& layout, int page, int* first, int* last) {
    int n = layout.count();
    page = std::clamp(page, 0, std::max(n - 1, 0));
    int a = page, b = page;
    while (a > 0 && layout.pages[size_t(a)].joined) --a;
    while (b + 1 < n && layout.pages[size_t(b + 1)].joined) ++b;
    *first = a;
    *last = b;
}

bool plan_page_turn(const book_layout& layout, int current, int direction, page_turn* turn) {
    int n = layout.count();
    int landing = 0, turned = 1;
    if (direction == TURN_FORWARD) {
        if (current < -1 || current + 1 >= n) return false;
        turned = forward_skip(layout, current + 1);
        landing = std::min(current + turned, n - 1);
    } else {
        if (current <= 0 || current >= n) return false;
        int first = 0, last = 0;
        page_group(layout, current, &first, &last);
        if (first <= 0) return false;
        turned = back_skip(layout, first);
        landing = std::max(first - turned, 0);
    }
    turn->turned = turned;
    page_group(layout, landing, &turn->first, &turn->last);
    turn->picture = handle_picture(layout, turn->first);
    return true;
}

void print_book_page(const book_layout& layout, int window, int page) {
    if (!layout.book || page < 0 || page >= layout.count() || !window_open(window)) return;
    const book_page& p = layout.pages[size_t(page)];
    int saved_outline = set_outline_colour(-1);
    select_font(win_font[window]);
    print_page_part(window, page_text(*layout.book, p.text), p.top);
    set_outline_colour(saved_outline);
}

page_turn turn_to_page(const book_layout& layout, int page) {
    page_turn turn;
    if (layout.count() == 0) return turn;
    turn.turned = std::max(page, 0) + 1;
    page_group(layout, page, &turn.first, &turn.last);
    turn.picture = handle_picture(layout, turn.first);
    return turn;
}
