// Region files: the entries of the directory loaded into the room window's
// region list, and the first ones hit-tested on a grid over the screen and at
// their shapes' centres, with the regions disabled and enabled by id.  Inputs of odd length
// run in the 320 x 200 mode (no scaling), the others in 640 x 480.
#include <set>

#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "system/input/region.h"
#include "system/text/font.h"
#include "system/text/textwin.h"

namespace {

constexpr int FILE_NUMBER = 1;
constexpr int GRID_X = 6, GRID_Y = 4;
constexpr int CENTRES_TRIED = 8;
constexpr size_t ENTRIES_LOADED = 8;
constexpr int ENTRIES_TESTED = 3;

void setup() {
    set_file_prefix("TVEIL");
    set_data_path(DATA_RGN, nullptr);
    set_data_path(DATA_FNT, nullptr);
    graphics_mode(MODE_640X480);
    init_fonts();
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(data_file_name(DATA_RGN, FILE_NUMBER), data, size);
    graphics_mode(size & 1 ? MODE_320X200 : MODE_640X480);
    reset_windows();
    open_window(0, 0, max_x, max_y);
    const int room = open_window(max_x / 11, max_y / 50, max_x - max_x / 11, max_y * 5 / 8);
    set_rgn_window(room);
    set_origin(max_x / 11, max_y / 50);
    // Entries with the same directory words load the same shapes, so each
    // distinct entry is loaded once (a file's entries may all point into one
    // long run of records), and the first few are hit-tested.
    std::set<uint64_t> loaded;
    int tested = 0;
    for (int entry = 0; entry < RGN_ENTRIES && loaded.size() < ENTRIES_LOADED; ++entry) {
        const size_t at = size_t(entry) * RGN_ENTRY_BYTES;
        uint64_t words = ~uint64_t(0);   // past the end of the file
        if (at + RGN_ENTRY_BYTES <= size)
            for (int b = 0; b < RGN_ENTRY_BYTES; ++b) words = words << 8 | data[at + size_t(b)];
        if (!loaded.insert(words).second) continue;
        clear_rgn_regions();
        load_regions(FILE_NUMBER * 256 + entry);
        const int count = region_count(room);
        if (count <= 1 || tested >= ENTRIES_TESTED) continue;
        ++tested;
        int w, i, t;
        for (int gy = 0; gy < GRID_Y; ++gy)
            for (int gx = 0; gx < GRID_X; ++gx)
                find_region(gx * max_x / (GRID_X - 1), gy * max_y / (GRID_Y - 1), &w, &i, &t);
        window_at(max_x / 2, max_y / 3);
        for (int k = 1; k < count && k <= CENTRES_TRIED; ++k) {
            const region* r = get_region(room, k);
            if (!r) continue;
            const int x = int((int64_t(r->x1) + r->x2) / 2), y = int((int64_t(r->y1) + r->y2) / 2);
            find_region(x, y, &w, &i, &t);
            region_contains(r, x, y);
            region_contains(r, r->x1, r->y1);
        }
        const int id = region_id(room, 1);
        disable_regions_by_id(id);
        find_region(max_x / 2, max_y / 4, &w, &i, &t);
        enable_regions_by_id(id);
        disable_region(count - 1);
        enable_region(count - 1);
    }
}

void cleanup() {
    close_rgn_file();
    set_origin(0, 0);
    for (int w = 0; w < REGION_WINDOWS; ++w) delete_regions(w, 0);
    reset_windows();
}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
