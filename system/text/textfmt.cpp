// The program's own formatter (see textfmt.h).
#include "system/text/textfmt.h"

#include <cstring>
#include <string>

// Expands a printf-style template into a bounded buffer. format_text copies plain characters and
// has parse_conversion split up each directive, then takes the next argument and lets
// format_number render a number, or looks a string up with get_text. Output that does not fit is
// cut, and the result ends with a NUL whenever the buffer holds at least one byte.
static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// p points just after the '%'; the result is the number of characters used. A NUL is not counted,
// so the caller cannot step past the end. "-05d" sets left, zero and width 5, with 'd' as the
// conversion, and gives 4.
int parse_conversion(const char* p, fmt_directive* directive) {
    *directive = fmt_directive{};
    int i = 0;
    if (p[i] == '-') {
        directive->left = true;
        ++i;
    } else if (p[i] == '+') {
        directive->plus = true;
        ++i;
    }
    if (p[i] == '0') directive->zero = true;
    while (is_digit(p[i])) {
        directive->width = directive->width * 10 + (p[i] - '0');
        // Clamping after each digit keeps a long run of digits from overflowing the int.
        if (directive->width > FMT_MAX_FIELD) directive->width = FMT_MAX_FIELD;
        ++i;
    }
    if (p[i] == '.') {
        ++i;
        directive->precision = 0;
        while (is_digit(p[i])) {
            directive->precision = directive->precision * 10 + (p[i] - '0');
            if (directive->precision > FMT_MAX_FIELD) directive->precision = FMT_MAX_FIELD;
            ++i;
        }
    }
    // strchr also finds the terminating NUL, hence the test of p[i] first.
    if (p[i] && std::strchr("FNhlL", p[i])) directive->modifier = p[i++];
    directive->conversion = p[i];
    if (p[i]) ++i;
    return i;
}

bool is_number_conversion(char c) { return c && std::strchr("cdiouxXp", c); }

int format_number(char* out, int capacity, const fmt_directive& directive, int32_t value) {
    if (capacity <= 0) return 0;
    char digits[40];
    int nd = 0;
    const char* sign = "";
    char conv = directive.conversion;
    int precision = directive.precision;
    if (conv == 'c') {
        digits[nd++] = char(value & 0xFF);
        precision = -1;
    } else {
        uint32_t u;
        unsigned base = 10;
        bool upper = false;
        if (conv == 'd' || conv == 'i') {
            // 'h' keeps the low 16 bits: 65535 prints as -1 with 'd' and as 65535 with 'u'.
            int32_t v = directive.modifier == 'h' ? int32_t(int16_t(value)) : value;
            if (v < 0) sign = "-";
            else if (directive.plus) sign = "+";
            // Negating as unsigned gives the right magnitude even for the lowest value,
            // -2147483648.
            u = v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v);
        } else {
            u = directive.modifier == 'h' ? uint32_t(uint16_t(value)) : uint32_t(value);
            if (conv == 'o') base = 8;
            else if (conv == 'x') base = 16;
            else if (conv == 'X' || conv == 'p') base = 16, upper = true;
        }
        // A pointer prints as the 32-bit value in eight digits, as the
        // original's flat-model run-time did.
        if (conv == 'p' && precision < 0) precision = 8;
        char rev[40];
        int nr = 0;
        while (u) {
            unsigned d = u % base;
            rev[nr++] = char(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
            u /= base;
        }
        if (nr == 0 && precision != 0) rev[nr++] = '0';
        while (nr > 0) digits[nd++] = rev[--nr];
    }
    // Precision adds zeros to the digits and width pads the whole: -42 under "%8.5d" gets 3 zeros
    // and 2 blanks.
    int zeros = precision > nd ? precision - nd : 0;
    int body = int(std::strlen(sign)) + zeros + nd;
    int pad = directive.width > body ? directive.width - body : 0;
    std::string s;
    // Zeros fill the width only when no precision was given, and go after the sign: -42 under
    // "%05d" gives "-0042".
    bool zero_pad = directive.zero && !directive.left && directive.precision < 0 && conv != 'c';
    if (!directive.left && !zero_pad) s.append(size_t(pad), ' ');
    s += sign;
    if (zero_pad) s.append(size_t(pad), '0');
    s.append(size_t(zeros), '0');
    s.append(digits, size_t(nd));
    if (directive.left) s.append(size_t(pad), ' ');
    int n = int(s.size()) < capacity - 1 ? int(s.size()) : capacity - 1;
    std::memcpy(out, s.data(), size_t(n));
    out[n] = 0;
    return n;
}

int format_text(char* out, size_t capacity, text_ref format, fmt_args args) {
    if (!out || capacity == 0) return 0;
    size_t n = 0;
    auto put = [&](const char* s, size_t len) {
        // n never exceeds capacity - 1, so this cannot wrap and a byte stays for the NUL.
        size_t room = capacity - 1 - n;
        if (len > room) len = room;
        std::memcpy(out + n, s, len);
        n += len;
    };
    const char* f0 = get_text(format);
    if (!f0) f0 = "<NULL>";
    // The arguments may be texts of the cache: a lookup could move the format.
    const std::string f(f0);
    for (size_t i = 0; i < f.size() && n < capacity - 1;) {
        if (f[i] != '%') {
            put(&f[i], 1);
            ++i;
            continue;
        }
        fmt_directive directive;
        i += 1 + size_t(parse_conversion(f.c_str() + i + 1, &directive));
        // A directive cut off by the end of the format is dropped, so "50%" yields "50".
        if (!directive.conversion) break;
        if (is_number_conversion(directive.conversion)) {
            const fmt_arg* a = args.take();
            char buffer[FMT_NUMBER_BUFFER];
            int len = format_number(buffer, sizeof buffer, directive, a ? a->as_number() : 0);
            put(buffer, size_t(len));
        } else if (directive.conversion == 's') {
            const fmt_arg* a = args.take();
            // The pointer may lead into the text cache, so it is used up before the next lookup.
            const char* t = a ? get_text(a->as_text()) : nullptr;
            if (!t) t = "";
            size_t len = std::strlen(t);
            if (directive.precision >= 0 && len > size_t(directive.precision)) len = size_t(directive.precision);
            size_t pad = size_t(directive.width) > len ? size_t(directive.width) - len : 0;
            std::string blanks(pad, ' ');
            if (!directive.left) put(blanks.data(), pad);
            put(t, len);
            if (directive.left) put(blanks.data(), pad);
        } else {
            // Other characters print as themselves and take no argument, which is how "%%" gives
            // "%".
            put(&directive.conversion, 1);
        }
    }
    out[n] = 0;
    return int(n);
}
