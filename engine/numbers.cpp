// Small services: verb-list edits, ordinals, the date sentence, numbers
// with commas and in words.
#include "engine/numbers.h"

#include <cstring>

#include "engine/objects.h"
#include "platform/dos.h"
#include "system/text/textfmt.h"

namespace {

// The first pool cell (0-based) of the object's own list, or -1 when it
// has none (its list is the shared constant empty list).
int list_start(int obj) {
    if (obj_verbs(obj) == empty_verb_list) return -1;
    return obj_verb_list(obj) - 1;
}

// The terminator's cell of a list starting at `start`; the pool's extra
// last cell is always 0, so the scan ends inside the pool.
int list_end(int start) {
    int i = start;
    while (i < VERB_POOL_CELLS && verb_list_pool[size_t(i)] != 0) ++i;
    return i;
}

struct number_word {
    const char* text;
    int value;
};
constexpr number_word word_table[27] = {
    {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
    {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
    {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
    {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
    {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},    {"seventy", 70},
    {"eighty", 80},  {"ninety", 90},
};

const char* word_of(int64_t value) {
    for (const number_word& w : word_table)
        if (w.value == value) return w.text;
    return nullptr;
}

constexpr const char* day_stems[7] = {"Sun", "Mon", "Tues", "Wednes", "Thurs", "Fri", "Satur"};
constexpr const char* month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

// Appends text to a fixed buffer, cutting what does not fit.
struct text_builder {
    char* out;
    size_t capacity;
    size_t length = 0;
    void add(const char* text) {
        for (; *text && length + 1 < capacity; ++text) out[length++] = *text;
        out[length] = 0;
    }
};

}  // namespace

void obj_remove_verb(int obj, int verb) {
    int start = list_start(obj);
    if (start < 0) return;
    int end = list_end(start);
    for (int i = start; i < end; ++i) {
        if (verb_list_pool[size_t(i)] != verb) continue;
        for (int j = i; j < end; ++j) verb_list_pool[size_t(j)] = verb_list_pool[size_t(j) + 1];
        return;
    }
}

void obj_clear_verbs(int obj) {
    int start = list_start(obj);
    if (start < 0) return;
    int end = list_end(start);
    for (int i = start; i < end; ++i) verb_list_pool[size_t(i)] = 0;
}

int obj_add_verb(int obj, int verb) {
    int start = list_start(obj);
    if (start < 0) return 0;
    int end = list_end(start);
    // The spare zero must be a cell of the saved pool; the extra cell past
    // it only guards the scans.
    if (end + 1 >= VERB_POOL_CELLS || verb_list_pool[size_t(end) + 1] != 0) return 0;
    verb_list_pool[size_t(end)] = verb;
    return 1;
}

const char* ordinal_suffix(int n) {
    if (n >= 10 && n <= 20) return "th";
    switch (n % 10) {
    case 1:
    case -1:
        return "st";
    case 2:
    case -2:
        return "nd";
    case 3:
    case -3:
        return "rd";
    default:
        return "th";
    }
}

void date_sentence(char* out, int capacity, int year, int month, int day, int weekday, int hour, int minute) {
    if (!out || capacity < 1) return;
    int dial = hour > 12 ? hour - 12 : hour;
    char half = hour >= 12 ? 'p' : 'a';
    const char* stem = day_stems[(weekday % 7 + 7) % 7];
    const char* month_name = month >= 1 && month <= 12 ? month_names[month - 1] : "";
    format_text_to(out, size_t(capacity), "It is %d:%02d %cm on %sday, the %d%s of %s, %d.\v", dial, minute, half,
                   stem, day, ordinal_suffix(day), month_name, year);
}

void say_date() {
    dos_date date = dos_get_date();
    dos_time time = dos_get_time();
    char buffer[128];
    date_sentence(buffer, int(sizeof buffer), date.year, date.month, date.day, date.weekday, time.hour, time.minute);
    print_plain(buffer);
}

const char* number_commas(int32_t n) {
    static char buffer[32];
    if (n == 0) return "0";
    // 64 bits, so the most negative number has an absolute value too.
    int64_t value = n;
    text_builder b{buffer, sizeof buffer};
    if (value < 0) {
        b.add("-");
        value = -value;
    }
    bool started = false;
    for (int64_t unit = 1000000000; unit >= 1; unit /= 1000) {
        int group = int(value / unit % 1000);
        if (!started && group == 0 && unit > 1) continue;
        // A later group keeps its leading zeros: "1,005".
        char digits[4] = {char('0' + group / 100), char('0' + group / 10 % 10), char('0' + group % 10), 0};
        const char* shown = digits;
        if (!started) shown += group >= 100 ? 0 : group >= 10 ? 1 : 2;
        if (started) b.add(",");
        b.add(shown);
        started = true;
    }
    return buffer;
}

const char* number_words(int32_t n) {
    static char buffer[128];
    text_builder b{buffer, sizeof buffer};
    buffer[0] = 0;
    if (n < 0) return buffer;
    if (n == 0) return "zero";
    if (const char* w = word_of(n)) {
        b.add(w);
        return buffer;
    }
    bool written = false;
    if (const char* w = word_of(n / 1000)) {
        b.add(w);
        b.add(" thousand");
        written = true;
    }
    int hundreds = n % 1000 / 100;
    if (hundreds) {
        if (written) b.add(" ");
        b.add(word_of(hundreds));
        b.add(" hundred");
        written = true;
    }
    int rest = n % 100;
    if (rest) {
        if (written) b.add(" and ");
        if (const char* w = word_of(rest)) {
            b.add(w);
        } else {
            b.add(word_of(rest - rest % 10));
            if (rest % 10) {
                b.add(" ");
                b.add(word_of(rest % 10));
            }
        }
    }
    return buffer;
}
