// The tutorial's script "TVEIL000.HLP": a text file of timed input records
// and captions, read by the program's own bounded reader.
//
// Each record has five integer fields: the delay in ms until the next
// record is due, the event type, x, y (640 x 480 pixels) and the code.  Their
// layout is given by a scanf-like format text in the text file (text
// 0xF0020004, "%d %d %d %d %d" in the stand-in set); that text is never
// handed to the C library: compile_record_format takes only blanks, literal
// characters and integer conversions (%d %i %u %x %X %o, with an optional
// width and length modifier, and %*c / %*s / %*d ... that read and drop a
// field), and it must store exactly five fields.  Numbers are read a
// character at a time and saturate at the 32-bit range, so no field of the
// file can overflow anything.
//
// A record of type 0x4000 (a caption) has its text in the rest of the line
// after it: "x,y,w," in the 320 x 200 game space, one character that is
// skipped, then the text (the help menu's captions have the same form).
#pragma once

#include <cstdint>

constexpr int32_t TUTORIAL_CAPTION = 0x4000;
constexpr int32_t TUTORIAL_END = 0x8000;
constexpr int TUTORIAL_LINE_MAX = 1023;   // characters of a caption line

struct tutorial_record {
    int32_t delay = 0, type = 0, x = 0, y = 0, code = 0;
};

// A compiled record format.
struct record_format {
    enum kind : uint8_t { BLANK, LITERAL, NUMBER, SKIP_CHAR, SKIP_WORD };
    struct item {
        kind what = BLANK;
        char literal = 0;
        uint8_t base = 10;    // NUMBER: 10, 16, 8, or 0 for the prefix's choice
        uint16_t width = 0;   // 0: no limit
        bool store = true;    // NUMBER: a field of the record
    };
    static constexpr int MAX_ITEMS = 64;
    item items[MAX_ITEMS];
    int count = 0;
};

// False (and *out empty) unless the text is a record format as above.
bool compile_record_format(const char* text, record_format* out);
// "%d %d %d %d %d".
const record_format& default_record_format();

// Characters of the open script, one at a time with one put back.
struct script_reader {
    int (*next)(void* context) = nullptr;   // the next byte, -1 at the end
    void* context = nullptr;
    int pushed = -2;                        // a put-back byte, -2 none
    int get();
    void unget(int c);
};

// Reads one record: 1, or 0 at the end of the file or at a record that does
// not match the format.
int read_tutorial_record(script_reader& in, const record_format& format, tutorial_record* record);
// The rest of the current line into buffer (at most size - 1 characters and
// a NUL; the remainder of a longer line is passed over).  0 when the file
// had ended.
int read_script_line(script_reader& in, char* buffer, int size);
// Cuts trailing blanks and line ends: from the first line end (or the end of
// the text) backwards.
void trim_line(char* text);

// Where a caption goes, in the 320 x 200 game space, and its text.
struct caption_place {
    int32_t x = 0, y = 0, width = 0;
    const char* text = "";
};
// 1 when the text has its three commas; the numbers are read as far as they
// go (atoi-like, saturating), the character after the third comma is skipped.
int parse_caption(const char* text, caption_place* out);
