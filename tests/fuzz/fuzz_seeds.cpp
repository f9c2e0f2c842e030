// Writes the seed corpora of the fuzz targets: small files of every form each
// reader takes, made by the project's own writers (tools/), one folder per
// target under the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/anim_standin.h"
#include "tools/clip_writer.h"
#include "tools/flic_writer.h"
#include "tools/font_writer.h"
#include "tools/mus_writer.h"
#include "tools/object_writer.h"
#include "tools/pic_writer.h"
#include "tools/region_writer.h"
#include "tools/standin.h"
#include "tools/standin_audio.h"
#include "tools/textfile_writer.h"
#include "tools/tutorial_writer.h"
#include "tools/voc_writer.h"

namespace fs = std::filesystem;

namespace {

// Set once by main before the first seed function runs; seed and standin_file_bytes both build
// their paths under it.
fs::path root;
// Stays true once set: a bad seed doesn't stop the ones after it, and main turns the flag into
// exit status 1.
bool failed = false;

void seed(const char* target, const std::string& name, const std::string& bytes) {
    fs::path dir = root / target;
    fs::create_directories(dir);
    std::ofstream f(dir / name, std::ios::binary);
    f << bytes;
    // Empty bytes count as a failure too, so a writer that returned nothing is reported instead of
    // passing as a zero-length seed.
    if (!f || bytes.empty()) {
        std::fprintf(stderr, "fuzz_seeds: %s/%s could not be written\n", target, name.c_str());
        failed = true;
    }
}

// The music and sound writers return byte vectors, while seed takes a string. Copying by iterators
// keeps zero bytes, which a C string copy would stop at.
template <class V>
std::string as_string(const V& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A file of the stand-in set, as its writer lays it down.
std::string standin_file_bytes(const std::string& path) {
    for (const standin_file& f : standin_files()) {
        if (path != f.path) continue;
        fs::path tmp = root / ".standin";
        fs::create_directories(tmp);
        fs::path file = tmp / fs::path(path).filename();
        if (!f.write(file.string())) break;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return {};
}

void text_seeds() {
    text_file_contents small;
    small.dictionary = {"the ", "ing", "%s"};
    // "the thing" contains two of the dictionary's entries, "the " and "ing"; the empty text and
    // the bytes above 0x7F are edge forms.
    small.sections.push_back({"", "a", "the thing", "You see %s here.", "%d of %3.2s%%", "\xE0 high \x84"});
    small.sections.push_back({text_entry("no code", text_entry::NO_CODE), text_entry("open end", text_entry::NO_TERMINATOR)});
    std::vector<text_entry> longer;
    // Twelve texts of one repeated letter each, from 100 characters of 'a' to 100 + 40 * 11 = 540
    // of 'l'.
    for (int i = 0; i < 12; ++i) longer.push_back(std::string(size_t(100 + 40 * i), char('a' + i)));
    small.sections.push_back(longer);
    std::string bytes;
    if (build_text_file(small, &bytes)) seed("textfile", "forms.dat", bytes);
    text_file_contents plain;
    for (int s = 0; s < 3; ++s) {
        std::vector<text_entry> texts;
        for (int n = 0; n < 6; ++n) texts.push_back(standin_text(s, n));
        plain.sections.push_back(texts);
    }
    if (build_text_file(plain, &bytes)) seed("textfile", "standin.dat", bytes);
}

void picture_seeds() {
    pic_picture low = solid_picture(16, 10, 7);
    low.flags = PICW_LOW_RES;
    low.items = {{3, 4}, {100, 50}};
    pic_picture with_palette = id_picture(0x101, 24, 12, PICW_PALETTE);
    with_palette.palette = standin_palette();
    // Same size, different colour: the delta between them is stored in the entry right after a,
    // the picture it starts from.
    pic_picture a = solid_picture(8, 8, 3), b = solid_picture(8, 8, 200);
    pic_picture timing;
    timing.delay = 2;
    timing.random_delay = 1;
    pic_picture missing;
    missing.present = false;
    seed("picture", "forms.pic",
         build_pic_file({id_picture(0x100, 20, 9), low, with_palette, a, xor_delta(a, b), timing, missing,
                         solid_picture(1, 1, 254)}));
    seed("picture", "one.pic", build_pic_file({id_picture(0x100, 40, 30)}));
}

void region_seeds() {
    // The two rectangles overlap from (50, 40) to (100, 60), so a point there lies in both.
    rgn_entry rects{true, 5, {rgn_rect(1, 10, 10, 100, 60), rgn_rect(2, 50, 40, 319, 199)}};
    // Degenerate shapes follow the triangle: a polygon of one point, one of none, and a rectangle
    // with all its coordinates zero.
    rgn_entry polygons{true, 0,
                       {rgn_polygon(3, {{0, 0}, {60, 10}, {30, 90}}), rgn_polygon(4, {{5, 5}}),
                        rgn_polygon(5, {}), rgn_rect(6, 0, 0, 0, 0)}};
    seed("region", "forms.rgn", build_rgn_file({rects, rgn_entry{}, polygons}));
    // Only the first file of the list is used; the break ends the loop, and an empty list simply
    // gives no seed.
    for (int file : standin_rgn_files()) {
        seed("region", "standin.rgn", build_rgn_file(standin_rgn_entries(file)));
        break;
    }
}

void font_seeds() {
    seed("font", "fixed.fnt", build_fnt_file(builtin_fnt_font(1, 10, 0, false)));
    seed("font", "proportional.fnt", build_fnt_file(builtin_fnt_font(2, 14, 2, true)));
    fnt_font spaced = builtin_fnt_font(1, 9, 1, true);
    // One spacing for each character code from 0 through last, hence the + 1.
    spaced.spacings.assign(size_t(spaced.last) + 1, 0x12);
    seed("font", "spaced.fnt", build_fnt_file(spaced));
    fnt_font colour;
    colour.bits_per_pixel = 8;
    colour.row_bytes = 4;
    colour.first = 'A';
    colour.last = 'D';
    colour.height = 3;
    colour.advance = 5;
    // 4 characters of 3 rows of 4 bytes, 48 in all. Every third byte differs from the rest (9, 12,
    // 15 up to 54); the others are 254.
    for (int i = 0; i < 4 * 3 * 4; ++i) colour.glyphs.push_back(uint8_t(i % 3 ? 254 : 9 + i));
    seed("font", "colour.fnt", build_fnt_file(colour));
}

void object_seeds() { seed("objects", "object.dat", build_placeholder_object_dat()); }

// Events are given in time order, 0 to 30, and the second note lies 7 keys above the first:
// tune(50) has keys 50 and 57.
std::vector<uint8_t> tune(int key) {
    return xmidi_image({xmidi_event_stream({xmidi_program(0, 0, 5), xmidi_control(0, 0, 0x74, 0),
                                            xmidi_note(0, 0, key, 100, 20), xmidi_control(10, 1, 7, 90),
                                            xmidi_note(12, 1, key + 7, 80, 0), xmidi_control(30, 0, 0x77, 3),
                                            xmidi_control(30, 0, 0x75, 127)},
                                           30)});
}

void music_seeds() {
    mus_song a, b;
    // Keys 50 to 52 and 60 to 62, so no two of the six recordings are alike.
    for (int r = 0; r < 3; ++r) {
        a.recording[r] = tune(50 + r);
        b.recording[r] = tune(60 + r);
    }
    seed("music", "songs.mus", as_string(mus_file_bytes({a, b})));
    seed("music", "standin.mus", as_string(mus_file_bytes({standin_song(0)})));
}

void sound_seeds() {
    std::vector<uint8_t> voice(5000);
    // Runs of 300 samples alternate between a sawtooth of 100 to 149 and a flat 128. The sound
    // target streams only entries longer than its voice buffer, so this one is far longer than its
    // neighbours.
    for (size_t i = 0; i < voice.size(); ++i) voice[i] = uint8_t(i / 300 % 2 ? 128 : 100 + i % 50);
    seed("sound", "entries.voc",
         as_string(voc_file_bytes({std::vector<uint8_t>(300, 160), {}, voice, std::vector<uint8_t>(1, 128)})));
}

// Blocks of 4 x 3 pixels in the colours 0, 3, 6, 9 and 12; each frame moves the pattern 4 pixels
// left. At x 4, y 3, frame 1 the sum is 3, colour 9. Frames five apart are equal.
std::vector<uint8_t> frame_picture(int w, int h, int frame) {
    std::vector<uint8_t> p(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y) * size_t(w) + size_t(x)] = uint8_t((x / 4 + y / 3 + frame) % 5 * 3);
    return p;
}

void flic_seeds() {
    const std::vector<uint8_t> palette = standin_anim_palette();
    seed("flic", "small.flc",
         build_flic_file(flic_animation(0xAF12, 24, 16, 20, palette.data(), {frame_picture(24, 16, 0), frame_picture(24, 16, 1),
                                                                              frame_picture(24, 16, 1)})));
    // An FLI smaller than its 320 x 200 store.
    seed("flic", "short.fli",
         build_flic_file(flic_animation(0xAF11, 40, 25, 2, palette.data(), {frame_picture(40, 25, 0),
                                                                             frame_picture(40, 25, 2)})));
    // Every chunk type the player decodes, one frame each.
    std::vector<uint8_t> p0 = frame_picture(17, 9, 0), p1 = frame_picture(17, 9, 1);
    flic_contents all;
    all.width = 17;
    all.height = 9;
    all.speed = 10;
    // The order matters: each delta starts from the picture the frame before it leaves, p0 copied,
    // then p0 to p1, then p1 back to p0.
    all.frames.push_back({{flic_full_palette_chunk(palette.data(), true), flic_copy_chunk(p0.data(), 17, 9)}});
    all.frames.push_back({{flic_palette_chunk(11, {{3, {1, 2, 3, 4, 5, 6}}}), flic_delta_flc_chunk(p0.data(), p1.data(), 17, 9)}});
    all.frames.push_back({{flic_delta_fli_chunk(p1.data(), p0.data(), 17, 9), flic_chunk_data{99, {1, 2, 3}}}});
    all.frames.push_back({{flic_black_chunk(), flic_byte_run_chunk(p1.data(), 17, 9)}});
    all.ring = true;
    all.ring_frame = all.frames[0];
    seed("flic", "chunks.flc", build_flic_file(all));
}

void clip_seeds() {
    const std::vector<uint8_t> palette = standin_anim_palette();
    // An 80 x 40 box moves 8 pixels right and changes colour: x 100 to 179 in colour 1, then 108
    // to 187 in colour 2.
    clip_contents two = clip_animation(10, palette.data(), 2, [](int frame) {
        std::vector<uint8_t> p(size_t(640) * 288, 0);
        for (int y = 40; y < 80; ++y)
            for (int x = 100 + 8 * frame; x < 180 + 8 * frame; ++x) p[size_t(y) * 640 + size_t(x)] = uint8_t(1 + frame);
        return p;
    });
    seed("clip", "two.q", build_clip_file(two));
    clip_contents hand;
    hand.fps = 0;
    std::vector<uint8_t> codes = {0x05, 0x05, 0x01, 0x02, 0x0F, 0xF0, 0xFE, 0x00, 0xFD, 0x01, 0xFC, 0x23,
                                  0xFB, 0xA0, 0x00, 0xFA, 0x10, 0x00, 0xF9, 0x03, 0xF9, 0xFF, 0xF8, 0x00};
    // The codes above count as 12 blocks; skips fill the other 11508, since 640 x 288 pixels make
    // 11520 blocks of 16.
    clip_skip_blocks(codes, 12, 11520 - 12);
    hand.chunks.push_back({CLIPW_PALETTE, std::vector<uint8_t>(palette.begin(), palette.begin() + 48)});
    hand.chunks.push_back({CLIPW_FRAME, codes});
    hand.chunks.push_back({CLIPW_LOOP, {}});
    seed("clip", "codes.q", build_clip_file(hand));
}

void config_seeds() {
    const std::string ini = standin_file_bytes("CORVAN.INI");
    // A config input is option words, a zero byte, then the INI text; here the words are empty.
    seed("config", "standin.ini", std::string(1, '\0') + ini);
    // 34 is the exact length of the literal and must change with it. The zero is added as a
    // character because one inside a plain literal would end the string.
    seed("config", "words.ini", std::string("xmouse nocycle speed 2 SOUND=QUIET", 34) + '\0' + ini);
    seed("config", "fields.ini",
         std::string("MUSIC TV.MDI MT32 MPARMS 220 7 1 5") + '\0' +
             "MUSIC=TV.MDI\tGM\r\nSOUND TV.DIG\r\nSPARMS 220 5 1\r\nVBUFSIZE FFFFFFFF\r\nVOCDATA .\\\r\n"
             "GAMEDATA C:\\GAME\\DATA\\\r\nSAVEDATA \\\r\nSPEED -1\r\n");
}

}  // namespace

// The tutorial target's input: the record format's line, then the script.
void tutorial_seeds() {
    seed("tutorial", "standin.hlp", "%d %d %d %d %d\n" + build_tutorial_script(standin_tutorial()));
    // With this format line the second field is read as hexadecimal without a prefix, while %i
    // takes 0x140 as 320, the same place as in the line after it.
    seed("tutorial", "hex.hlp",
         "%d,%x,%i,%d,%d\n"
         "100,4000,0,0,0 -10,-20,120, A caption from the right and the bottom\r\n"
         "50,4,0x140,240,1\r\n"
         "50,8,320,240,0\r\n"
         "20,1,0,0,65\r\n"
         "0,8000,0,0,0\r\n");
    // 16384 and 0x4000 are the same number to %i, written both ways.
    seed("tutorial", "nocommas.hlp", "%i %i %i %i %i\n1 16384 0 0 0 no place here\n1 0x4000 0 0 0 5,6\n");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    root = argv[1];
    text_seeds();
    picture_seeds();
    region_seeds();
    font_seeds();
    object_seeds();
    music_seeds();
    sound_seeds();
    flic_seeds();
    clip_seeds();
    config_seeds();
    tutorial_seeds();
    std::error_code ec;
    // Must follow config_seeds, which still reads through this folder. The error_code form keeps a
    // failed removal from throwing or changing the exit status.
    fs::remove_all(root / ".standin", ec);
    return failed ? 1 : 0;
}
