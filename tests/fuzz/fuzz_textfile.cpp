// The text file: the head read by open_text_file, every entry of every
// section through get_text (so the cache fills, evicts and compacts), and the
// first texts of the file printed with print_text, where a text of the file
// is the format of the program's own formatter.
#include <cstring>

#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/graphics/video.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"

namespace {

constexpr int PRINTED_TEXTS = 4;

void setup() {
    set_file_prefix("TVEIL");
    set_data_path(DATA_FNT, nullptr);
    graphics_mode(MODE_640X480);
    init_fonts();   // no font file: the built-in font, which holds no blocks
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(TEXT_FILE_NAME, data, size);
    // A refused file ends the program here, before anything of this input
    // holds a block: the next setup starts on new pools.
    open_text_file();
    reset_windows();
    // A small window: every line printed scrolls it.
    select_window(open_window(8, 8, 167, 57));
    int printed = 0;
    for (int s = 0; s < section_count; ++s) {
        for (int n = 0; n < text_sections[s].count; ++n) {
            text_ref ref = text_ref::entry(s, n);
            const char* text = get_text(ref);
            if (!text || printed >= PRINTED_TEXTS) continue;
            ++printed;
            // Numbers and texts for whatever conversions the text holds; a
            // "%s" of the next entry makes the format's own entry move.
            print_text(ref, n, text_ref::entry(s, n + 1), -1, "x", 0x7FFFFFFF);
            print_char('\n');
        }
    }
    get_text(text_ref::entry(section_count, 0));
    get_text(text_ref::entry(0, 0xFFFF));
}

void cleanup() {
    close_text_file();
    for (int w = 0; w < REGION_WINDOWS; ++w) delete_regions(w, 0);
    reset_windows();
}

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
