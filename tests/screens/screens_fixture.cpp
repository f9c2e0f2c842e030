/*
 * Gives screen tests a prepared main screen, picture comparison and a log of sound effects. Each
 * test effect is filled with one byte value that stands for its entry number, so the trace
 * callback recovers the entry from the samples it is handed. Plays and halts gather in one log
 * shared by the tests until it is taken. Audio is started separately from the world, whose
 * destructor ends tracing and audio either way.
 */
#include "screens/screens_fixture.h"

#include <png.h>

#include "engine/objects.h"
#include "engine/test_audio.h"
#include "platform/core.h"
#include "platform/video.h"
#include "system/base/dosserv.h"
#include "system/graphics/video.h"
#include "system/text/textfile.h"
#include "tools/standin.h"

uint32_t screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

int screenshot::differences(const screenshot& other, const std::vector<std::array<int, 4>>& left_out) const {
    // Different sizes give -1 rather than a count; two empty shots agree in size and give 0.
    if (width != other.width || height != other.height) return -1;
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool skipped = false;
            for (const auto& r : left_out) skipped = skipped || (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]);
            if (!skipped && at(x, y) != other.at(x, y)) ++n;
        }
    return n;
}

screenshot read_screenshot(const std::string& path) {
    screenshot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
    // Must be set before PNG_IMAGE_SIZE, which takes the bytes per pixel from it. The row stride
    // of 0 below packs the rows without gaps, as at() expects.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return shot;
    }
    shot.width = int(image.width);
    shot.height = int(image.height);
    shot.rgb = std::move(rgb);
    return shot;
}

std::string script_click(int x, int y, int then_ms, const std::string& button) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "press " + at + " " + button + "\nwait 30\nrelease " + at + "\nwait " + std::to_string(then_ms) + "\n";
}

namespace {

constexpr int FIRST_LOGGED_EFFECT = 2400, LAST_LOGGED_EFFECT = 2599;
constexpr uint8_t FIRST_SAMPLE_VALUE = 20;
std::vector<sound_event> sound_log;

void log_sound(plat_trace_kind kind, const void* data, int) {
    if (kind != TRACE_SAMPLE_PLAY && kind != TRACE_SAMPLE_HALT) return;
    int value = data ? *static_cast<const uint8_t*>(data) : 0;
    // Value 25 gives 2400 + 25 - 20 = 2405; null data count as 0, give 2380 and are logged as -1.
    int entry = FIRST_LOGGED_EFFECT + value - FIRST_SAMPLE_VALUE;
    if (entry < FIRST_LOGGED_EFFECT || entry > LAST_LOGGED_EFFECT) entry = -1;
    sound_log.push_back({ms_clock, kind == TRACE_SAMPLE_PLAY, entry});
}

}  // namespace

void start_screen_audio() {
    std::vector<std::vector<uint8_t>> entries(LAST_LOGGED_EFFECT + 1);
    for (int e = FIRST_LOGGED_EFFECT; e <= LAST_LOGGED_EFFECT; ++e)
        entries[size_t(e)].assign(2205, uint8_t(FIRST_SAMPLE_VALUE + e - FIRST_LOGGED_EFFECT));
    EXPECT_EQ(start_test_audio(51, entries), -1);
    sound_log.clear();
    plat_set_trace(log_sound);
}

std::vector<sound_event> take_sound_log() {
    std::vector<sound_event> log;
    log.swap(sound_log);
    return log;
}

std::vector<int> played(const std::vector<sound_event>& log) {
    std::vector<int> entries;
    for (const sound_event& e : log)
        if (e.play) entries.push_back(e.entry);
    return entries;
}

full_screen_world::full_screen_world() {
    for (const standin_file& f : standin_files()) {
        if (std::string(f.path) == "TVEILSTR.DAT") {
            EXPECT_TRUE(f.write(dir.file(f.path)));
        }
    }
    open_text_file();
    redraw_screen(EV_REDRAW_ALL);
    // Calls made during the redraw are dropped, so room_messages() starts with what the test does.
    world.handler_calls.clear();
}

full_screen_world::~full_screen_world() {
    // Tracing ends first, so halts made by stop_test_audio() stay out of the log.
    plat_set_trace(nullptr);
    stop_test_audio();
    close_text_file();
}

std::vector<uint8_t> full_screen_world::screen_pixels() {
    const uint8_t* v = video_memory();
    return std::vector<uint8_t>(v, v + screen_bytes);
}

std::vector<int> full_screen_world::room_messages() {
    std::vector<int> messages;
    // Read at the time of the call: after a room change the new room's handler is the filter.
    int handler = obj_handler(current_room);
    for (const handler_call& c : world.handler_calls)
        if (c.handler == handler) messages.push_back(c.message);
    return messages;
}
