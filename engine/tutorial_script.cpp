// The tutorial script's reader (see tutorial_script.h).
#include "engine/tutorial_script.h"

#include <climits>
#include <cstring>

namespace {

bool blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Callers cap their values near 2^40 before calling, so negating one cannot overflow, and
// 2147483648 comes back as 2147483647.
int32_t saturate(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v); }

// Reads one number as a scanf integer conversion does, after the blanks
// before it: false when no digit came.
bool read_number(script_reader& in, int base, int width, int32_t* value) {
    // Blanks passed over here do not count against the width; a sign, a leading 0 and the x do.
    int c = in.get();
    while (blank(c)) c = in.get();
    int left = width > 0 ? width : INT_MAX;
    bool negative = false;
    if ((c == '+' || c == '-') && left > 0) {
        negative = c == '-';
        c = in.get();
        --left;
    }
    bool any = false;
    // With base 0, "0x1F" gives 31, "017" gives 15 and a lone "0" gives 0. Meeting the x clears
    // `any`, because the 0 was then only a prefix: "0x" with no digit after it is no number.
    if (c == '0' && left > 0 && (base == 0 || base == 16)) {
        // A leading 0: octal for %i, or the start of a 0x prefix.
        any = true;
        c = in.get();
        --left;
        if ((c == 'x' || c == 'X') && left > 0) {
            base = 16;
            any = false;
            c = in.get();
            --left;
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0) base = 10;
    int64_t v = 0;
    // digit_value answers 99 for anything that is no digit, the -1 of the file's end included, so
    // every such character ends the loop whatever the base.
    while (left > 0 && digit_value(c) < base) {
        any = true;
        v = v * base + digit_value(c);
        // Capping at each step keeps the next multiplication, by 16 at most, well inside 64 bits
        // however many digits follow.
        if (v > int64_t(1) << 40) v = int64_t(1) << 40;   // far beyond the range: it saturates
        c = in.get();
        --left;
    }
    // The character that ended the number goes back for the next item or for read_script_line. On
    // failure only this one returns; a sign or prefix before it stays consumed.
    in.unget(c);
    if (!any) return false;
    *value = saturate(negative ? -v : v);
    return true;
}

}  // namespace

int script_reader::get() {
    if (pushed != -2) {
        int c = pushed;
        pushed = -2;
        return c;
    }
    return next ? next(context) : -1;
}

void script_reader::unget(int c) {
    // There is one place, so a second unget before a get replaces the first. The end mark is not
    // kept; the next get asks the source again.
    if (c >= 0) pushed = c;
}

bool compile_record_format(const char* text, record_format* out) {
    *out = record_format{};
    if (!text) return false;
    // The format is built here and copied out only on success, so each refusal leaves *out with no
    // items.
    record_format f;
    int stored = 0;
    auto add = [&](const record_format::item& it) {
        if (f.count >= record_format::MAX_ITEMS) return false;
        f.items[f.count++] = it;
        return true;
    };
    for (const char* p = text; *p;) {
        // A run of blanks becomes one item, which matches any number of blanks in the script, even
        // none.
        if (blank(uint8_t(*p))) {
            while (blank(uint8_t(*p))) ++p;
            if (!add({record_format::BLANK})) return false;
            continue;
        }
        if (*p != '%' || p[1] == '%') {
            if (!add({record_format::LITERAL, *p})) return false;
            p += *p == '%' ? 2 : 1;
            continue;
        }
        // A lone % at the end of the text leaves p on the NUL, which the switch below refuses.
        ++p;
        record_format::item it{record_format::NUMBER};
        if (*p == '*') {
            it.store = false;
            ++p;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9') {
            width = width * 10 + (*p - '0');
            // Checked at each digit, so the width can neither overflow the int nor lose bits in
            // the item's 16-bit field.
            if (width > 999) return false;
            ++p;
        }
        it.width = uint16_t(width);
        while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'j' || *p == 'z' || *p == 't') ++p;
        switch (*p) {
        case 'd': case 'u': it.base = 10; break;
        case 'i': it.base = 0; break;
        case 'x': case 'X': it.base = 16; break;
        case 'o': it.base = 8; break;
        case 'c': it.what = record_format::SKIP_CHAR; break;
        case 's': it.what = record_format::SKIP_WORD; break;
        default: return false;
        }
        // Characters and words can only be passed over: the record has no
        // place for them.
        if (it.what != record_format::NUMBER && it.store) return false;
        if (it.what == record_format::NUMBER && it.store) ++stored;
        if (!add(it)) return false;
        ++p;
    }
    // Only stored numbers count: "%d %*d %d %d %d %d" passes with its six conversions, while four
    // or six stored fields are refused.
    if (stored != 5) return false;
    *out = f;
    return true;
}

const record_format& default_record_format() {
    static const record_format f = [] {
        record_format r;
        compile_record_format("%d %d %d %d %d", &r);
        return r;
    }();
    return f;
}

int read_tutorial_record(script_reader& in, const record_format& format, tutorial_record* record) {
    // Fields gather here so that *record stays untouched when 0 is returned; the characters read
    // by then are not given back.
    int32_t fields[5] = {};
    int stored = 0;
    for (int i = 0; i < format.count; ++i) {
        const record_format::item& it = format.items[i];
        int c;
        switch (it.what) {
        case record_format::BLANK:
            c = in.get();
            while (blank(c)) c = in.get();
            in.unget(c);
            break;
        case record_format::LITERAL:
            c = in.get();
            // The cast makes a literal above 127 compare as a byte value, not as a negative char.
            if (c != uint8_t(it.literal)) {
                in.unget(c);
                return 0;
            }
            break;
        case record_format::SKIP_CHAR:
            // Unlike numbers and words, this does not pass over blanks first: a blank counts as a
            // character.
            for (int k = 0; k < (it.width ? it.width : 1); ++k)
                if (in.get() < 0) return 0;
            break;
        case record_format::SKIP_WORD: {
            c = in.get();
            while (blank(c)) c = in.get();
            if (c < 0) return 0;
            // With width 3 and "abcdef", the loop consumes a, b and c, and d is put back.
            int left = it.width ? it.width : INT_MAX;
            while (c >= 0 && !blank(c) && left-- > 0) c = in.get();
            in.unget(c);
            break;
        }
        case record_format::NUMBER: {
            int32_t v = 0;
            if (!read_number(in, it.base, it.width, &v)) return 0;
            if (it.store && stored < 5) fields[stored++] = v;
            break;
        }
        }
    }
    // A refused format has no items, so it reads nothing and ends here with 0.
    if (stored != 5) return 0;
    *record = {fields[0], fields[1], fields[2], fields[3], fields[4]};
    return 1;
}

int read_script_line(script_reader& in, char* buffer, int size) {
    if (size <= 0) return 0;
    int n = 0;
    int c = in.get();
    if (c < 0) {
        buffer[0] = 0;
        return 0;
    }
    while (c >= 0) {
        // A full buffer stops the storing but not the reading, so the next record starts on a
        // fresh line. The line end is stored too when it fits; trim_line removes it.
        if (n < size - 1) buffer[n++] = char(c);
        if (c == '\n') break;
        c = in.get();
    }
    buffer[n] = 0;
    return 1;
}

void trim_line(char* text) {
    if (!text) return;
    // Without a line end strcspn gives the whole length, so the cut falls on the existing NUL.
    char* end = text + std::strcspn(text, "\r\n");
    *end = 0;
    while (end > text && (end[-1] == ' ' || end[-1] == '\t')) *--end = 0;
}

namespace {

// atoi as the C library reads it, saturating instead of overflowing.
int32_t leading_number(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    // No digits gives 0, and the first other character, such as the comma after a field, ends the
    // number.
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > int64_t(1) << 40) v = int64_t(1) << 40;
    }
    return saturate(negative ? -v : v);
}

}  // namespace

int parse_caption(const char* text, caption_place* out) {
    *out = caption_place{};
    if (!text) return 0;
    // Only the first three commas divide the fields; later ones belong to the text. "10,20,300,
    // Hi, you" gives 10, 20, 300 and "Hi, you".
    const char* first = std::strchr(text, ',');
    const char* second = first ? std::strchr(first + 1, ',') : nullptr;
    const char* third = second ? std::strchr(second + 1, ',') : nullptr;
    if (!third) return 0;
    out->x = leading_number(text);
    out->y = leading_number(first + 1);
    out->width = leading_number(second + 1);
    const char* body = third + 1;
    // The test keeps a caption that ends at its third comma from being read past its NUL; its text
    // is then empty.
    if (*body) ++body;   // the one character after the third comma
    // This points into the caller's text, which must stay unchanged as long as the place is in
    // use.
    out->text = body;
    return 1;
}
