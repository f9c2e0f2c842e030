// The program's own formatter for print_text and the message boxes.
//
// Formats may come from the text file, so they never reach the C library's
// printf family.  Arguments are typed (integers and text references) and
// counted: a conversion without an argument prints as 0 or as nothing, a
// surplus argument is ignored, an unknown conversion letter prints itself.
// Widths and precisions are capped so that no conversion outgrows its buffer.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "system/text/textfile.h"

// One argument of a formatted output call.
struct fmt_arg {
    enum kind_t : uint8_t { NUMBER, TEXT };
    kind_t kind = NUMBER;
    int32_t number = 0;
    text_ref text;

    constexpr fmt_arg() = default;
    template <std::integral T>
    constexpr fmt_arg(T v) : kind(NUMBER), number(int32_t(v)) {}
    template <class E>
        requires std::is_enum_v<E>
    constexpr fmt_arg(E v) : kind(NUMBER), number(int32_t(v)) {}
    constexpr fmt_arg(const char* p) : kind(TEXT), text(p) {}
    constexpr fmt_arg(text_ref t) : kind(TEXT), text(t) {}

    // The argument as a 32-bit number ("%d" of a text gives its 32-bit form).
    constexpr int32_t as_number() const { return kind == NUMBER ? number : int32_t(text.value()); }
    // The argument as a text reference ("%s" of a number takes it as one).
    constexpr text_ref as_text() const { return kind == TEXT ? text : text_ref(uint32_t(number)); }
};

// A typed argument list: the call site's arguments in order.
struct fmt_args {
    const fmt_arg* list = nullptr;
    int count = 0;
    int next = 0;   // the next argument to take

    // The next argument, or null when the list is spent.
    const fmt_arg* take() { return next < count ? &list[next++] : nullptr; }
};

constexpr int FMT_MAX_FIELD = 127;   // cap of widths and precisions
constexpr int FMT_NUMBER_BUFFER = 2 * FMT_MAX_FIELD + 16;

// One conversion: %[-|+][0][width][.precision][F|N|h|l|L]letter.
struct fmt_directive {
    bool left = false;       // "-"
    bool plus = false;       // "+"
    bool zero = false;       // width written with a leading 0
    int width = 0;
    int precision = -1;      // -1: none
    char modifier = 0;       // 'F', 'N', 'h', 'l', 'L' or 0
    char conversion = 0;     // the letter; 0 when the format ended first
};

// Reads a conversion from `p` (just after the "%"); returns the characters
// read (the letter included when there was one).
int parse_conversion(const char* p, fmt_directive* directive);
// True for the integer conversions c d i o u x X p.
bool is_number_conversion(char c);
// Formats an integer conversion of `value` into out (NUL-terminated, at most
// capacity - 1 characters); returns the length.
int format_number(char* out, int capacity, const fmt_directive& directive, int32_t value);

// Formats into out (at most capacity - 1 characters and a NUL, the rest cut
// off); returns the length.  "%s" arguments are resolved with get_text.
// The format is copied before the arguments are resolved, so a cached format
// may move.
int format_text(char* out, size_t capacity, text_ref format, fmt_args args);

template <class... A>
int format_text_to(char* out, size_t capacity, text_ref format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return format_text(out, capacity, format, fmt_args{});
    } else {
        const fmt_arg list[] = {fmt_arg(args)...};
        return format_text(out, capacity, format, fmt_args{list, int(sizeof...(A)), 0});
    }
}
