// Picture files: every entry of the directory sought, the first ones loaded
// into an image record (a bitmap) with each of their first placement items, drawn onto the
// screen plain, keyed and at the screen's edges, composed onto another
// record, and drawn through draw_picture with its palette.  Inputs of odd
// length run in the 320 x 200 mode, the others in 640 x 480 (where
// low-resolution art is scaled up).
#include <algorithm>

#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"

namespace {

constexpr int FILE_NUMBER = 1;
constexpr int ITEMS_TRIED = 3;
// Every entry is sought; the first ENTRIES_DRAWN that hold a picture are
// loaded and drawn (a directory may point all its entries at one picture).
constexpr int ENTRIES_DRAWN = 16;

void setup() {
    set_file_prefix("TVEIL");
    set_data_path(DATA_PIC, nullptr);
    graphics_mode(MODE_640X480);
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(data_file_name(DATA_PIC, FILE_NUMBER), data, size);
    graphics_mode(size & 1 ? MODE_320X200 : MODE_640X480);
    image_record canvas;
    init_image(&canvas);
    capture_image(&canvas, 0, 0, 63, 47);
    int drawn = 0;
    for (int entry = 0; entry < PIC_DIR_ENTRIES; ++entry) {
        const int id = FILE_NUMBER * 256 + entry;
        seek_picture(id, 0);
        if (pic_missing) break;   // no directory: every entry is missing
        if (current_pic_entry.offset == 0 || drawn >= ENTRIES_DRAWN) continue;
        ++drawn;
        for (int item = 1; item <= ITEMS_TRIED && item <= std::max<int>(1, current_pic_entry.item_count); ++item) {
            image_record r;
            init_image(&r);
            if (!load_image(&r, id, item)) continue;
            draw_image(&r);
            draw_image_keyed(&r);
            draw_image_at(&r, max_x - r.width / 2, max_y - r.height / 2);
            draw_image_keyed_at(&r, -r.width / 2, -r.height / 2);
            blit_image(&canvas, &r);
            free_image(&r);
        }
        compose_picture(&canvas, id, 1);
        picture_blit_mode(id);
        draw_picture(id, 1);
    }
    free_image(&canvas);
    // A run of pictures into consecutive records, as animations load them.
    image_record run[4];
    init_images(run, 4);
    load_images(run, 4, FILE_NUMBER * 256, 1);
    free_images(run, 4);
}

void cleanup() {
    close_pic_file(0);
    // The directories of the last files stay cached by file number; the next
    // input writes a new file under the same number.
    for (int& f : pic_cache_files) f = -1;
    palette_pending = 0;
}

const fuzz_target target = {setup, run, cleanup, false};

}  // namespace

TVEIL_FUZZ_TARGET(target)
