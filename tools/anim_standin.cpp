// The stand-in animations (see anim_standin.h).
#include "tools/anim_standin.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>

#include "tools/clip_writer.h"
#include "tools/flic_writer.h"
#include "tools/tiny_font.h"

namespace {

// Frames each cut-scene clip needs at 10 frames a second: one more than the
// time of its script's last timed entry (clip 7 ends at frame 200).
constexpr int clip_frames_at_10[14] = {396, 71, 292, 71, 272, 71, 141, 201, 101, 93, 83, 71, 185, 27};

constexpr uint8_t BACKGROUND = 1;
constexpr uint8_t INK = 15;

std::string base_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Writes the name and a frame number below it on a plain background. The margin and line step grow
// with the scale: at scale 2 the name starts at (8, 8) and the number at (8, 28), at scale 4 at
// (16, 16) and (16, 56). Successive frames of one file differ only in the number, so the encoders
// get small deltas.
std::vector<uint8_t> labelled_picture(int width, int height, int scale, const char* name, int frame) {
    std::vector<uint8_t> pic(size_t(width) * size_t(height), BACKGROUND);
    char number[32];
    std::snprintf(number, sizeof number, "FRAME %d", frame);
    int margin = 4 * scale;
    draw_tiny_text(pic.data(), width, height, margin, margin, name, scale, INK);
    draw_tiny_text(pic.data(), width, height, margin, margin + 10 * scale, number, scale, INK);
    return pic;
}

// Finds the frame count by exact, case-sensitive base name. A name outside the table gives false
// and writes nothing. The writer counts frames from 0 and the label from 1, hence i + 1.
bool write_standin_fli(const std::string& path) {
    std::string name = base_name(path);
    for (const anim_standin_fli& f : standin_fli_files()) {
        if (name != f.name) continue;
        std::vector<uint8_t> palette = standin_anim_palette();
        const char* label = f.name;
        return write_flic_file(path, flic_animation(FLICW_FLI, 320, 200, 5, palette.data(), f.frames,
                                                    [label](int i) { return standin_fli_picture(label, i + 1); }));
    }
    return false;
}

// TVEIL1NN.Q (5 frames a second) and TVEIL2NN.Q (10 frames a second): clip NN.
bool write_standin_clip(const std::string& path) {
    std::string name = base_name(path);
    int number = 0;
    if (std::sscanf(name.c_str(), "TVEIL%3d.Q", &number) != 1) return false;
    // The last two digits pick the clip and the hundreds pick the encoding: TVEIL205.Q gives
    // number 205, so clip 5 at 10 frames a second, while TVEIL105.Q is the same clip at 5.
    int clip = number % 100;
    if (clip < 0 || clip >= 14) return false;
    bool slow = number < 200;
    // Half the frames plus one keeps the slow encoding at least as long as the fast one when the
    // count is odd: 71 frames last 7.1 seconds, and 71 / 2 + 1 = 36 frames at half the rate last
    // 7.2.
    int frames = slow ? clip_frames_at_10[clip] / 2 + 1 : clip_frames_at_10[clip];
    std::vector<uint8_t> palette = standin_anim_palette();
    return write_clip_file(path, clip_animation(slow ? 5 : 10, palette.data(), frames,
                                                [&name](int i) { return standin_clip_picture(name.c_str(), i + 1); }));
}

}  // namespace

const std::vector<anim_standin_fli>& standin_fli_files() {
    // Framed scenes (frames up to each file's last step), the books' short
    // animations, and the realm flights (a sound after frame 18).
    static const std::vector<anim_standin_fli> files = {
        {"BOSTU.FLI", 231},   {"GLOWFIN.FLI", 157},  {"DECKRUN.FLI", 48},   {"ZINGER.FLI", 179},
        {"QUOBEL.FLI", 3169}, {"ZUVE_FIN.FLI", 1021}, {"ZU_THRON.FLI", 140}, {"ZU_SCPTR.FLI", 81},
        {"ZUVEDEAD.FLI", 120},
        {"BROTHOOD.FLI", 12}, {"JOURNAL.FLI", 12},    {"POETRY.FLI", 12},    {"KUVAD.FLI", 12},
        {"TANGWOR.FLI", 12},  {"NECROMAC.FLI", 12},   {"PERNOVIL.FLI", 12},  {"SUNDER.FLI", 12},
        {"WELMORA.FLI", 24},  {"KUVADS.FLI", 24},     {"NEMOLITH.FLI", 24},  {"UMBRIVAN.FLI", 24},
        {"ORSEL.FLI", 24},
    };
    return files;
}

std::vector<uint8_t> standin_anim_palette() {
    std::vector<uint8_t> p(768, 0);
    // Scales the index into the 6-bit range: entry 128 becomes 31 and entry 255 becomes 63.
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 3; ++j) p[size_t(i) * 3 + j] = uint8_t(i * 63 / 255);
    // The two label colours replace their ramp values, so this must follow the loop. The ramp
    // gives entry 1 the level 0 and entry 15 the level 3, which would leave the text almost
    // invisible.
    const uint8_t blue[3] = {4, 8, 32};
    std::memcpy(&p[BACKGROUND * 3], blue, 3);
    std::memset(&p[INK * 3], 63, 3);
    std::memset(&p[0], 0, 3);
    return p;
}

std::vector<uint8_t> standin_clip_picture(const char* name, int frame) {
    return labelled_picture(640, 288, 4, name, frame);
}

// The framed scenes show the top-left 264 x 122 pixels, so the label stays
// inside them.
std::vector<uint8_t> standin_fli_picture(const char* name, int frame) {
    return labelled_picture(320, 200, 2, name, frame);
}

void add_animation_standin_files(std::vector<standin_file>& files) {
    static std::deque<std::string> paths;   // stable storage for the table's names
    // Filled on the first call alone, so later calls pass the same pointers again. The FLI paths
    // go in first and the clip paths after them, and the two loops below rely on that order.
    if (paths.empty()) {
        for (const anim_standin_fli& f : standin_fli_files()) paths.push_back(std::string("VOC/") + f.name);
        for (int clip = 0; clip < 14; ++clip)
            for (int base : {100, 200}) {
                char name[32];
                std::snprintf(name, sizeof name, "DATA/TVEIL%03d.Q", base + clip);
                paths.push_back(name);
            }
    }
    size_t i = 0;
    for (; i < standin_fli_files().size(); ++i) files.push_back({paths[i].c_str(), "FLI animation", write_standin_fli});
    for (; i < paths.size(); ++i) files.push_back({paths[i].c_str(), "cut-scene video clip", write_standin_clip});
}
