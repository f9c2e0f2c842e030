// The tutorial's script "TVEIL000.HLP": the input's first line is the record
// format (the text file's text 0xF0020004, compiled by the program's own
// reader; one that is no record format gives the built-in one), the rest is
// the script, read through the file layer record by record as the playback
// reads it; each caption's line is read, trimmed and placed, the first one
// shown, the first press flashes its "Click", each pointer record moves
// the pointer.
#include <cstring>
#include <string>

#include "engine/tutorial.h"
#include "engine/tutorial_script.h"
#include "fuzz_support.h"
#include "host/host.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/graphics/video.h"
#include "system/input/cursor.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"
#include "tools/font_writer.h"

namespace {

// Inputs may hold many records; these bound the time one input takes.
constexpr int MAX_RECORDS = 400;
// A shown caption waits its reading time (1.5 s and 50 ms a character of
// the game's clock, polled 100 times a second) unless a key ends it, and a
// click 0.35 s: the first of each is shown, the caption cut short by a key
// after a tenth of a second, which keeps an input near a millisecond.  A
// long caption in a narrow box scrolls its window once a line (tens of
// milliseconds for a line of 1,000 characters): captions longer than
// SHOWN_LENGTH are placed but not shown (the text target prints and
// scrolls long texts).
constexpr int CAPTIONS_SHOWN = 1, CLICKS_SHOWN = 1;
constexpr size_t SHOWN_LENGTH = 160;
constexpr const char* KEY_DURING_CAPTION = "wait 100\nkey x\n";

int script_file = 0;
int next_byte(void*) { return script_file ? file_getc(script_file) : -1; }

void setup() {
    set_file_prefix("TVEIL");
    set_data_path(DATA_FNT, nullptr);
    graphics_mode(MODE_640X480);
    for (int n : {CAPTION_FONT, CLICK_FONT}) write_fnt_file(data_file_name(DATA_FNT, n + FONT_HIRES_OFFSET), builtin_fnt_font(1, 10, 0, false));
    init_fonts();
    init_mouse(0);
}

void run(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const char* line_end = static_cast<const char*>(std::memchr(text, '\n', size));
    const size_t format_length = line_end ? size_t(line_end - text) : size;
    const std::string format_text(text, format_length);
    record_format format;
    if (!compile_record_format(format_text.c_str(), &format)) format = default_record_format();
    const size_t rest = line_end ? size - format_length - 1 : 0;
    fuzz_write_file(TUTORIAL_SCRIPT, data + (size - rest), rest);

    reset_windows();
    select_window(open_window(0, 0, max_x, max_y));
    script_file = file_open(TUTORIAL_SCRIPT, "rb");
    if (!script_file) return;
    script_reader in{next_byte, nullptr};
    tutorial_record r;
    int captions = 0, clicks = 0;
    for (int n = 0; n < MAX_RECORDS && read_tutorial_record(in, format, &r); ++n) {
        if (r.type == TUTORIAL_CAPTION) {
            char line[TUTORIAL_LINE_MAX + 1];
            read_script_line(in, line, sizeof line);
            trim_line(line);
            caption_place place;
            parse_caption(line, &place);
            if (std::strlen(line) <= SHOWN_LENGTH && captions++ < CAPTIONS_SHOWN) {
                host_headless_set_script_text(KEY_DURING_CAPTION);
                show_caption(line);
            }
        } else if (r.type == TUTORIAL_END) {
            break;
        } else if (r.type & (2 | 4 | 8)) {
            set_mouse_pos(r.x, r.y);
            if ((r.type & 4) && clicks++ < CLICKS_SHOWN) show_click(r.x, r.y);
        }
    }
}

void cleanup() {
    flush_keys();   // a key meant for a caption that was not shown
    if (script_file) file_close(script_file);
    script_file = 0;
    for (int w = 0; w < REGION_WINDOWS; ++w) delete_regions(w, 0);
    reset_windows();
    // The captions' and the clicks' fonts were loaded into the cache.
    free_fonts();
    init_fonts();
}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
