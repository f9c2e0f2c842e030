// Picture files, image records, palettes, sequences and the background.
#include <gtest/gtest.h>

#include <cstring>

#include "picture_fixture.h"
#include "platform/audio_lib.h"
#include "platform/keyboard.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/draw.h"
#include "system/graphics/palcycle.h"

namespace {

std::vector<uint8_t> ramp_palette(int step) {
    std::vector<uint8_t> pal(768);
    for (int i = 0; i < 768; ++i) pal[size_t(i)] = uint8_t((i * step) & 63);
    return pal;
}

struct lowres_fixture : picture_fixture {
    lowres_fixture() : picture_fixture(MODE_320X200) {}
};

// Every encoding the writer makes reads back as written: a plain picture
// with items, one with a palette, an XOR delta, low-resolution art (unscaled
// in 320 x 200) and a timing-only frame.
TEST_F(lowres_fixture, WriterAndLoaderAgreeOnEveryEncoding) {
    pic_picture plain = pattern_picture(7, 5, 1);
    plain.items = {{10, 20}, {30, 40}};
    plain.delay = 3;
    plain.random_delay = 2;
    pic_picture with_palette = pattern_picture(4, 3, 50);
    with_palette.flags = PICW_PALETTE;
    with_palette.palette = ramp_palette(5);
    with_palette.items = {{1, 2}};
    pic_picture delta = xor_delta(pattern_picture(6, 6, 9), pattern_picture(6, 6, 77));
    pic_picture low = pattern_picture(5, 4, 120);
    low.flags = PICW_LOW_RES;
    low.items = {{3, 3}};
    pic_picture timing;
    timing.delay = 7;
    timing.random_delay = 1;
    std::vector<pic_picture> pics = {plain, with_palette, delta, low, timing};
    write_pic(2, pics);

    struct expect {
        int index, item;
        int x, y;
        uint8_t mode;
        bool palette;
    } cases[] = {
        {0, 2, 30, 40, BLIT_COPY, false}, {1, 1, 1, 2, BLIT_COPY, true}, {2, 0, 0, 0, BLIT_XOR, false},
        {3, 1, 3, 3, BLIT_COPY, false},   {4, 0, 0, 0, BLIT_COPY, false},
    };
    for (const expect& c : cases) {
        SCOPED_TRACE(c.index);
        const pic_picture& p = pics[size_t(c.index)];
        palette_pending = 0;
        image_record r;
        init_image(&r);
        ASSERT_EQ(load_image(&r, 0x200 + c.index, c.item), 1);
        EXPECT_EQ(r.id, 0x200 + c.index);
        EXPECT_EQ(r.loaded, 1);
        EXPECT_EQ(r.width, p.width);
        EXPECT_EQ(r.height, p.height);
        EXPECT_EQ(r.delay, p.delay);
        EXPECT_EQ(r.random_delay, p.random_delay);
        EXPECT_EQ(pixels_of(r), p.pixels);
        if (p.width) {
            EXPECT_EQ(r.x, c.x);
            EXPECT_EQ(r.y, c.y);
            EXPECT_EQ(r.blit_mode, c.mode);
            EXPECT_EQ(picture_blit_mode(0x200 + c.index), c.mode);
        } else {
            EXPECT_EQ(r.bits.pixels, nullptr);
        }
        EXPECT_EQ(palette_pending, c.palette ? 1 : 0);
        if (c.palette) {
            EXPECT_EQ(0, std::memcmp(screen_palette, p.palette.data(), 768));
        }
        free_image(&r);
        EXPECT_EQ(r.loaded, 0);
        EXPECT_EQ(r.bits.pixels, nullptr);
    }
    // The loader's own measure of each entry: exactly its pixels.
    seek_picture(0x200, 0);
    EXPECT_EQ(pic_data_size(0x200), 35);
    EXPECT_EQ(pic_data_size(0x203), 20);
    EXPECT_EQ(pic_data_size(0x204), 0);
}

TEST_F(picture_fixture, SeekFindsFileAndEntryAndClampsItems) {
    std::vector<pic_picture> pics(4, solid_picture(2, 2, 9));
    pics[3].items = {{5, 6}, {7, 8}};
    write_pic(18, pics);
    EXPECT_EQ(seek_picture(0x1203, 5), 1);   // item 5 of 2: the last
    EXPECT_EQ(pic_file_number, 18);
    EXPECT_EQ(pic_item_x, 7);
    EXPECT_EQ(pic_item_y, 8);
    EXPECT_EQ(seek_picture(0x1203, 0), 1);   // item 0: (0, 0)
    EXPECT_EQ(pic_item_x, 0);
    EXPECT_EQ(pic_item_y, 0);
    EXPECT_EQ(seek_picture(0x1204, 1), 0);   // offset 0: missing, the file is there
    EXPECT_EQ(pic_missing, 0);
    EXPECT_EQ(seek_picture(0x1300, 1), 0);   // no file 19
    EXPECT_EQ(pic_missing, 1);
    EXPECT_EQ(pic_file_number, -1);
}

TEST_F(picture_fixture, PaletteSwitchesAndLoadImagesStopAtThePalette) {
    std::vector<pic_picture> pics(5, solid_picture(3, 3, 4));
    pics[3].flags = PICW_PALETTE;
    pics[3].palette = ramp_palette(3);
    write_pic(1, pics);
    std::memset(screen_palette, 0, 768);
    pic_info_only = 1;
    EXPECT_EQ(seek_picture(0x103, 0), 1);
    EXPECT_EQ(palette_pending, 0) << "an information seek reads no palette";
    pic_info_only = 0;
    pic_stop_at_palette = 1;
    EXPECT_EQ(seek_picture(0x103, 0), 0);
    pic_stop_at_palette = 0;

    image_record r[256];
    init_images(r, 256);
    EXPECT_EQ(load_images(r, 0, 0x100, 1), 3);
    EXPECT_EQ(palette_pending, 0);
    free_images(r, 256);
    EXPECT_EQ(load_images(r, 10, 0x100, 1), 5) << "with a count, palettes do not stop it";
    EXPECT_EQ(palette_pending, 1);
    free_images(r, 10);
}

// In 640 x 480 low-resolution art doubles across and turns every 5 rows into
// 12 by the row's phase: at y = 3 a 10-row picture becomes 31 - 7 = 24 rows.
TEST_F(picture_fixture, LowResolutionArtIsScaledByRowPhase) {
    constexpr int W = 37;  // rows doubled sixteen pixels at a time and the rest one by one
    pic_picture p = pattern_picture(W, 10, 0);
    p.flags = PICW_LOW_RES;
    p.items = {{4, 3}};
    write_pic(0, {p});
    image_record r;
    init_image(&r);
    ASSERT_EQ(load_image(&r, 0, 1), 1);
    EXPECT_EQ(r.width, 2 * W);
    EXPECT_EQ(r.height, 24);
    EXPECT_EQ(r.x, 8);
    EXPECT_EQ(r.y, 7);
    // Rows 0..9 lie at phases 3 4 0 1 2 3 4 0 1 2: repeated 2 3 2 2 3 2 3 2 2 3.
    const int repeats[10] = {2, 3, 2, 2, 3, 2, 3, 2, 2, 3};
    std::vector<uint8_t> got = pixels_of(r);
    int out = 0;
    for (int row = 0; row < 10; ++row)
        for (int k = 0; k < repeats[row]; ++k, ++out)
            for (int x = 0; x < 2 * W; ++x)
                ASSERT_EQ(got[size_t(out) * 2 * W + size_t(x)], p.pixels[size_t(row) * W + size_t(x / 2)]) << out << "," << x;
    EXPECT_EQ(out, 24);
    free_image(&r);
}

TEST_F(picture_fixture, DirectoryCacheKeepsFourFilesAndEvictsTheOldest) {
    for (int f = 1; f <= 5; ++f) write_pic(f, {solid_picture(uint16_t(f), 1, 1)});
    for (int f = 1; f <= 4; ++f) ASSERT_EQ(seek_picture(f << 8, 0), 1);
    // Change file 1 on disk: while its directory is cached the old one holds.
    write_pic(1, {solid_picture(9, 1, 1), solid_picture(1, 1, 1)});
    ASSERT_EQ(seek_picture(0x100, 0), 1);
    EXPECT_EQ(current_pic_entry.width, 1) << "the cached directory was used";
    // File 5 evicts the oldest slot, which holds file 2 now.
    ASSERT_EQ(seek_picture(0x500, 0), 1);
    for (int s = 0; s < PIC_CACHE_SLOTS; ++s) EXPECT_NE(pic_cache_files[s], 2);
    // File 1 is still cached; opening file 2 again re-reads it.
    ASSERT_EQ(seek_picture(0x100, 0), 1);
    EXPECT_EQ(current_pic_entry.width, 1);
    ASSERT_EQ(seek_picture(0x200, 0), 1);
    EXPECT_EQ(current_pic_entry.width, 2);
}

// Corrupt files and entries are missing pictures: nothing is allocated or
// written for them, and the good pictures beside them still load.
TEST_F(picture_fixture, CorruptPicturesAreRejectedWithoutHarm) {
    const std::string good = build_pic_file({pattern_picture(4, 4, 1), pattern_picture(4, 4, 2)});
    const uint32_t second = 3072 + 16;   // entry 1's offset in `good`
    struct corrupt {
        const char* what;
        std::string bytes;
        int bad_entry;       // the entry that must count as missing
        bool file_missing;   // the whole file counts as missing
        int good_entry;      // an entry that must still load (-1 none)
    };
    auto patched = [&](auto&& patch) {
        std::string s = good;
        patch(s);
        return s;
    };
    std::vector<corrupt> cases = {
        {"file shorter than its directory", good.substr(0, 3000), 0, true, -1},
        {"empty file", "", 0, true, -1},
        {"offset beyond the file", patched([&](std::string& s) { patch_pic_entry(s, 1, 900000, 0, 0, 4, 4); }), 1, false, 0},
        // Entry 0's data would end where entry 1 starts, before its own start.
        {"offset inside the directory", patched([&](std::string& s) { patch_pic_entry(s, 1, 40, 0, 0, 4, 4); }), 1, false,
         -1},
        {"offsets running backwards",
         patched([&](std::string& s) {
             patch_pic_entry(s, 0, second, 0, 0, 4, 4);
             patch_pic_entry(s, 1, 3072, 0, 0, 4, 4);
         }),
         0, false, 1},
        {"items beyond the file", patched([&](std::string& s) { patch_pic_entry(s, 1, second, 255, 0, 4, 4); }), 1, false,
         0},
        {"palette beyond the file",
         patched([&](std::string& s) { patch_pic_entry(s, 1, second, 0, PIC_PALETTE, 4, 4); }), 1, false, 0},
        {"width beyond a record", patched([&](std::string& s) { patch_pic_entry(s, 1, second, 0, 0, 40000, 1); }), 1,
         false, 0},
        {"height beyond a record", patched([&](std::string& s) { patch_pic_entry(s, 1, second, 0, 0, 1, 65535); }), 1,
         false, 0},
        {"pixels beyond any screen",
         patched([&](std::string& s) { patch_pic_entry(s, 1, second, 0, 0, 30000, 30000); }), 1, false, 0},
    };
    int file = 10;
    for (const corrupt& c : cases) {
        SCOPED_TRACE(c.what);
        write_raw(file, c.bytes);
        int id = file * 256 + c.bad_entry;
        platform.err.clear();
        image_record r;
        init_image(&r);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The first attempt opens the file (its buffer stays with it).
            uint32_t before = largest_free();
            EXPECT_EQ(load_image(&r, id, 1), 0);
            EXPECT_EQ(r.loaded, 0);
            EXPECT_EQ(r.bits.pixels, nullptr);
            EXPECT_EQ(pic_missing, c.file_missing ? 1 : 0);
            if (attempt == 1) {
                EXPECT_EQ(largest_free(), before) << "nothing was allocated";
            }
        }
        EXPECT_EQ(draw_picture(id, 0), 0);
        // A damaged entry is named on the error stream, once.
        std::string line = "entry " + std::to_string(c.bad_entry) + " of the picture file " +
                           data_file_name(DATA_PIC, file) + " is damaged";
        size_t at = platform.err.find(line);
        EXPECT_EQ(at != std::string::npos, !c.file_missing) << platform.err;
        if (at != std::string::npos) {
            EXPECT_EQ(platform.err.find(line, at + 1), std::string::npos) << platform.err;
        }
        if (c.good_entry >= 0) {
            EXPECT_EQ(load_image(&r, file * 256 + c.good_entry, 0), 1);
            free_image(&r);
        }
        ++file;
    }
}

// Data that does not match the entry's size: a short entry leaves colour 0,
// a long one is cut to the bitmap.
TEST_F(picture_fixture, PixelDataIsBoundedByTheBitmap) {
    std::string shorter = build_pic_file({pattern_picture(4, 4, 1)});
    shorter.resize(shorter.size() - 6);
    write_raw(3, shorter);
    image_record r;
    init_image(&r);
    ASSERT_EQ(load_image(&r, 0x300, 0), 1);
    std::vector<uint8_t> expect = pattern_picture(4, 4, 1).pixels;
    std::fill(expect.end() - 6, expect.end(), 0);
    EXPECT_EQ(pixels_of(r), expect);
    free_image(&r);

    pic_picture longer = pattern_picture(4, 4, 1);
    longer.pixels.resize(5000, 0x55);   // 16 pixels claimed, 5000 bytes there
    write_pic(4, {longer});
    ASSERT_EQ(load_image(&r, 0x400, 0), 1);
    EXPECT_EQ(pixels_of(r), pattern_picture(4, 4, 1).pixels);
    free_image(&r);
}

TEST_F(picture_fixture, RecordsRefuseBadMagicAndDoubleLoads) {
    write_pic(0, {solid_picture(2, 2, 3)});
    image_record r{};
    EXPECT_EQ(load_image(&r, 0, 0), 0) << "not initialised";
    init_image(&r);
    EXPECT_EQ(r.magic, IMAGE_MAGIC);
    ASSERT_EQ(load_image(&r, 0, 0), 1);
    EXPECT_EQ(load_image(&r, 0, 0), 0) << "already loaded";
    EXPECT_EQ(capture_image(&r, 0, 0, 3, 3), 0) << "capture needs an unloaded record";
    free_image(&r);
}

// XOR frames drawn twice restore the screen; keyed drawing skips 254; draws
// add the origin and are cut at every screen edge.
TEST_F(picture_fixture, DrawingModesOriginAndEdges) {
    pic_picture key = solid_picture(3, 1, 7);
    key.pixels[1] = 254;
    pic_picture x = pattern_picture(4, 4, 30);
    x.flags = PICW_XOR;
    write_pic(0, {pattern_picture(10, 10, 5), key, x});
    fill_page(40, PAGE_SCREEN);

    image_record r;
    init_image(&r);
    ASSERT_EQ(load_image(&r, 0x000, 0), 1);
    set_origin(100, 50);
    draw_image_at(&r, 5, 6);
    EXPECT_EQ(screen_pixel(105, 56), 5);
    EXPECT_EQ(screen_pixel(114, 65), uint8_t(5 + 9 + 63));
    EXPECT_EQ(screen_pixel(115, 65), 40);
    // Off the top-left and the bottom-right corners: only what lies on screen.
    set_origin(0, 0);
    draw_image_at(&r, -3, -4);
    EXPECT_EQ(screen_pixel(0, 0), uint8_t(5 + 3 + 28));
    draw_image_at(&r, 635, 475);
    EXPECT_EQ(screen_pixel(639, 479), uint8_t(5 + 4 + 28));
    free_image(&r);

    ASSERT_EQ(load_image(&r, 0x001, 0), 1);
    draw_image_keyed_at(&r, 200, 200);
    EXPECT_EQ(screen_pixel(200, 200), 7);
    EXPECT_EQ(screen_pixel(201, 200), 40);
    free_image(&r);

    ASSERT_EQ(load_image(&r, 0x002, 0), 1);
    set_image_pos(&r, 300, 300);
    draw_image(&r);
    EXPECT_EQ(screen_pixel(300, 300), 40 ^ 30);
    draw_image(&r);
    for (int y = 300; y < 304; ++y)
        for (int x2 = 300; x2 < 304; ++x2) EXPECT_EQ(screen_pixel(x2, y), 40);
    free_image(&r);
}

TEST_F(picture_fixture, CaptureCopyBlitAndCompose) {
    fill_page(0, PAGE_SCREEN);
    write_pic(0, {pattern_picture(8, 8, 1), pattern_picture(2, 2, 200)});
    pic_picture placed = pattern_picture(2, 2, 100);
    placed.items = {{3, 1}};
    write_pic(1, {placed});
    ASSERT_EQ(draw_picture(0x000, 0), 1);

    image_record cap;
    init_image(&cap);
    set_origin(2, 2);
    ASSERT_EQ(capture_image(&cap, 0, 0, 3, 3), 1);   // screen (2, 2) .. (5, 5)
    EXPECT_EQ(cap.id, -1);
    EXPECT_EQ(cap.width, 4);
    EXPECT_EQ(pixels_of(cap)[0], uint8_t(1 + 2 + 14));
    set_origin(0, 0);
    image_record edge;
    init_image(&edge);
    ASSERT_EQ(capture_image(&edge, -2, -2, 1, 1), 1);   // half off the screen reads 0
    EXPECT_EQ(pixels_of(edge)[0], 0);
    EXPECT_EQ(pixels_of(edge)[2 * 4 + 2], 1);
    image_record empty;
    init_image(&empty);
    EXPECT_EQ(capture_image(&empty, 5, 5, 4, 5), 0);

    image_record copy;
    init_image(&copy);
    ASSERT_EQ(copy_image(&cap, &copy), 1);
    EXPECT_NE(copy.bits.pixels, cap.bits.pixels);
    std::vector<uint8_t> before = pixels_of(cap);
    free_image(&cap);
    EXPECT_EQ(pixels_of(copy), before) << "the copy has its own pixels";

    // Compose picture 0x100 (2 x 2 at item (3, 1)) onto the copy at (0, 0):
    // only its overlap with the 4 x 4 copy lands, at column 3.
    ASSERT_EQ(compose_picture(&copy, 0x100, 1), 1);
    std::vector<uint8_t> after = pixels_of(copy);
    EXPECT_EQ(after[1 * 4 + 3], 100);
    EXPECT_EQ(after[2 * 4 + 3], 107);
    EXPECT_EQ(after[1 * 4 + 2], before[1 * 4 + 2]);
    EXPECT_EQ(compose_picture(&copy, 0x105, 1), 0);
    free_image(&copy);
    free_image(&edge);
}

TEST_F(picture_fixture, DefaultPaletteAndFadesOnTheClock) {
    std::memset(background_colours, 11, sizeof background_colours);
    std::memset(icon_colours, 22, sizeof icon_colours);
    build_default_palette();
    EXPECT_EQ(palette_pending, 1);
    EXPECT_EQ(screen_palette[7 * 3], 7 * 63 / 15);
    EXPECT_EQ(screen_palette[16 * 3 + 2], 0);
    EXPECT_EQ(screen_palette[17 * 3], 11);
    EXPECT_EQ(screen_palette[79 * 3 + 2], 22);
    EXPECT_EQ(screen_palette[80 * 3], 0);
    EXPECT_EQ(screen_palette[254 * 3], 16);
    EXPECT_EQ(screen_palette[255 * 3 + 1], 63);

    std::vector<uint8_t> target(screen_palette, screen_palette + 768);
    blacken_palette();
    EXPECT_EQ(palette_blacked, 1);
    std::memcpy(screen_palette, target.data(), 768);
    palette_pending = 1;
    uint32_t t0 = get_time();
    apply_palette();   // black screen: fades in
    uint32_t t1 = get_time();
    EXPECT_GE(t1 - t0, 17u * 10u) << "17 loads, each after a retrace and 10 ms";
    EXPECT_EQ(0, std::memcmp(vga_dac(), target.data(), 768));
    EXPECT_EQ(palette_pending, 0);
    EXPECT_EQ(palette_blacked, 0);
    EXPECT_EQ(0, std::memcmp(cycle_palette, target.data(), 768));

    fade_out();
    uint32_t t2 = get_time();
    EXPECT_GE(t2 - t1, 17u * 10u);
    EXPECT_EQ(palette_blacked, 1);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(vga_dac()[i], 0);
    fade_out();   // already black: nothing
    EXPECT_LT(get_time() - t2, 10u * 3);
}

TEST_F(picture_fixture, ApplyTakesOverPendingCycleRanges) {
    set_cycle_range(40, 43, 100, 2);
    palette_pending = 0;
    apply_palette();
    EXPECT_EQ(cycle_enabled, 1);
    EXPECT_EQ(cycle_ranges[2].period, 100u);
    EXPECT_EQ(cycle_ranges[2].pending_period, 0u);
    apply_palette();   // nothing pending any more: cycling stays off
    EXPECT_EQ(cycle_enabled, 0);
}

TEST_F(picture_fixture, OriginPushPopAndWindowCorner) {
    set_origin(3, 4);
    push_origin(10, 20);
    EXPECT_EQ(origin_x, 10);
    pop_origin();
    EXPECT_EQ(origin_x, 3);
    EXPECT_EQ(origin_y, 4);
    set_window_corner_source([](int w, int* x, int* y) {
        if (w != 1) return false;
        *x = 102, *y = 9;
        return true;
    });
    origin_to_window(1);
    EXPECT_EQ(origin_x, 102);
    EXPECT_EQ(origin_y, 9);
    origin_to_window(-1);
    EXPECT_EQ(origin_x, 0);
}

TEST_F(picture_fixture, FrameDelayStaysInItsRange) {
    image_record r;
    init_image(&r);
    r.delay = 2;
    r.random_delay = 1;
    bool low = false, high = false;
    for (int i = 0; i < 400; ++i) {
        int d = frame_delay(&r);
        ASSERT_GE(d, 100);
        ASSERT_LE(d, 150);
        low |= d < 110;
        high |= d > 140;
    }
    EXPECT_TRUE(low && high);
    r.random_delay = 0;
    EXPECT_EQ(frame_delay(&r), 100);
}

// Slides: each after the last one's delay; a pending key ends the show.
TEST_F(picture_fixture, SlidesKeepTheirDelaysAndStopOnAKey) {
    std::vector<pic_picture> pics;
    for (int i = 0; i < 3; ++i) {
        pic_picture p = solid_picture(4, 4, uint8_t(60 + i));
        p.items = {{uint16_t(10 * i), 0}};
        p.delay = 2;
        pics.push_back(p);
    }
    write_pic(5, pics);
    fill_page(0, PAGE_SCREEN);
    static int waits = 0;
    set_slide_wait_hook([] { ++waits; });
    uint32_t t0 = get_time();
    play_slides(-1, 0x500, 3);
    EXPECT_GE(get_time() - t0, 200u);
    EXPECT_GT(waits, 0) << "the waits keep the animations going";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen_pixel(10 * i, 0), 60 + i);

    fill_page(0, PAGE_SCREEN);
    bios_key_push('x', 0x2D);
    play_slides(-1, 0x500, 3);
    EXPECT_EQ(screen_pixel(0, 0), 60);
    EXPECT_EQ(screen_pixel(10, 0), 0) << "the key ended the show";
}

TEST_F(picture_fixture, PlayPicturesBothWays) {
    pic_picture a = solid_picture(2, 2, 1), b = solid_picture(2, 2, 2);
    a.items = {{0, 0}};
    b.items = {{0, 0}};
    write_pic(6, {a, b});
    play_pictures(0x600, 5, 0);
    EXPECT_EQ(screen_pixel(0, 0), 2) << "forwards: the last one stays";
    play_pictures(0x600, 2, 1);
    EXPECT_EQ(screen_pixel(0, 0), 1) << "backwards: the first one stays";
}

// The background picture: kept colours, purged and reloaded on demand
// without touching the palette, and the fallbacks.
TEST_F(picture_fixture, BackgroundRestoresPurgesAndReloads) {
    pic_picture bg = pattern_picture(640, 480, 3);
    bg.flags = PICW_PALETTE;
    bg.palette = ramp_palette(1);
    write_pic(0, {bg});
    set_background(0);
    EXPECT_EQ(has_background(), 1);
    EXPECT_EQ(background_colours[0], 63);
    EXPECT_EQ(background_colours[2], 0);
    EXPECT_EQ(background_colours[3], bg.palette[17 * 3]);
    EXPECT_EQ(background_image.loaded, 0) << "the pixels come on first use";

    std::memset(screen_palette, 5, 768);
    palette_pending = 0;
    fill_page(0, PAGE_SCREEN);
    restore_background(10, 10, 20, 12);
    EXPECT_EQ(screen_pixel(10, 10), bg.pixels[10 * 640 + 10]);
    EXPECT_EQ(screen_pixel(21, 10), 0);
    EXPECT_EQ(screen_palette[100], 5);
    EXPECT_EQ(palette_pending, 0);

    // Memory pressure throws the pixels out; the next restore loads them again.
    ASSERT_EQ(background_image.loaded, 1);
    purge_memory(largest_free() + 1);
    EXPECT_EQ(background_image.loaded, 0);
    restore_background(600, 470, 700, 500);   // cut to the screen
    EXPECT_EQ(screen_pixel(639, 479), bg.pixels[479 * 640 + 639]);
    EXPECT_EQ(screen_palette[100], 5);

    // A background that cannot be loaded shows colour 20.
    free_background();
    write_raw(0, "broken");
    set_background(0);
    restore_background(30, 30, 31, 31);
    EXPECT_EQ(screen_pixel(30, 30), 20);
    // No background: a sunken bevel (light edge at the top-left).
    free_background();
    EXPECT_EQ(has_background(), 0);
    fill_page(0, PAGE_SCREEN);
    restore_background(50, 50, 60, 60);
    EXPECT_EQ(screen_pixel(50, 50), 15);
    // The box drawn under a visible cursor stays whole once the cursor goes.
    init_mouse(0);
    set_mouse_pos(80, 80);
    show_cursor(1);
    restore_background(70, 70, 100, 100);
    hide_cursor();
    EXPECT_EQ(screen_pixel(81, 81), bevel_fill);
}

// A timer tick at interrupt time that, like the cursor's, moves the window
// to a bank of its own, changes a byte there and puts the bank back.
int far_ticks = 0;
constexpr uint32_t FAR_BYTE = 300000;  // in bank 4
void far_bank_tick() {
    int bank = current_bank();
    select_bank(4);
    ++video_window()[FAR_BYTE - 4 * 65536];
    ++far_ticks;
    select_bank(bank);
}

// Pictures played as a sequence (each frame waits its delay, and the waits
// let the tick run between frames) and drawn keyed, all across bank ends, in
// copy, XOR and keyed modes; the card must hold exactly what a plain model of
// the screen holds.
TEST_F(picture_fixture, PicturesAcrossBankEndsWhileTicksSwitchBanks) {
    struct placed { pic_picture pic; int x, y; };
    pic_picture first = pattern_picture(120, 30, 9), second = pattern_picture(120, 30, 77);
    std::vector<placed> frames = {
        {first, 230, 95},                      // row 102 crosses into bank 1 at x 256
        {xor_delta(first, second), 230, 95},   // and turned into the second picture
        {pattern_picture(90, 12, 3), 480, 200},  // row 204 crosses into bank 2 at x 512
        {pattern_picture(64, 9, 50), 350, 405},  // row 409 crosses into bank 4 at x 384
    };
    pic_picture keyed = pattern_picture(70, 8, 120);
    for (size_t i = 0; i < keyed.pixels.size(); i += 3) keyed.pixels[i] = 254;
    keyed.items = {{340, 406}};
    std::vector<pic_picture> file;
    for (placed& f : frames) {
        f.pic.items = {{uint16_t(f.x), uint16_t(f.y)}};
        f.pic.delay = 1;
        file.push_back(f.pic);
    }
    file.push_back(keyed);
    write_pic(0, file);

    fill_page(40, PAGE_SCREEN);
    std::vector<uint8_t> model(VIDEO_MEMORY_SIZE, 0);
    std::fill(model.begin(), model.begin() + 307200, uint8_t(40));
    auto paint = [&](const pic_picture& p, int x0, int y0, int mode) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                uint8_t v = p.pixels[size_t(y) * p.width + size_t(x)];
                uint8_t& m = model[size_t(y0 + y) * 640 + size_t(x0 + x)];
                if (mode == BLIT_XOR) m ^= v;
                else if (mode == BLIT_COPY || v != 254) m = v;
            }
    };
    for (const placed& f : frames) paint(f.pic, f.x, f.y, f.pic.flags & PICW_XOR ? BLIT_XOR : BLIT_COPY);
    paint(keyed, 340, 406, BLIT_TRANSPARENT);

    far_ticks = 0;
    int h = audio_lib_add_timer(far_bank_tick);
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    play_pictures(0x000, int(frames.size()), 0);
    int ticks_while_playing = far_ticks;
    select_bank(1);  // the keyed picture starts in bank 3: the draw must move the window
    image_record r;
    init_image(&r);
    ASSERT_EQ(load_image(&r, 0x004, 1), 1);
    draw_image_keyed(&r);
    free_image(&r);
    audio_lib_remove_timer(h);

    EXPECT_GE(ticks_while_playing, int(frames.size()) * 3) << "the frames' waits let the tick run";
    model[FAR_BYTE] = uint8_t(40 + far_ticks);
    const uint8_t* card = video_memory();
    for (uint32_t i = 0; i < VIDEO_MEMORY_SIZE; ++i) ASSERT_EQ(card[i], model[i]) << "offset " << i;
}

}  // namespace
