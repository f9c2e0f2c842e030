// The cut-scene fixture (see sequence_fixture.h).
#include "sequence_fixture.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/globals.h"
#include "platform/core.h"
#include "platform/video.h"
#include "system/sound/audio.h"
#include "system/anim/clip.h"
#include "system/base/config.h"
#include "system/input/cursor.h"
#include "system/graphics/display.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/picture.h"
#include "system/graphics/video.h"
#include "tools/clip_writer.h"
#include "tools/mus_writer.h"
#include "tools/standin.h"
#include "tools/voc_writer.h"

namespace fs = std::filesystem;

namespace {

std::vector<trace_row> collected;
bool dac_pending = false;

// A DAC load's data follow the index write: the row takes the DAC when the
// next row comes or the rows are read.
void settle_dac() {
    if (!dac_pending || collected.empty()) return;
    collected.back().dac.assign(vga_dac(), vga_dac() + 768);
    dac_pending = false;
}

// Reads the first pixel of the clip area, where write_clip() puts each frame's own colour. Other
// modes give 0, which clips_seen() ignores.
int frame_on_screen() { return screen_mode == MODE_640X480 ? video_memory()[CLIP_AREA_FIRST_ROW * 640] : 0; }

bool inside(const void* p, const void* start, int32_t size) {
    auto* b = static_cast<const uint8_t*>(start);
    auto* q = static_cast<const uint8_t*>(p);
    return start && q >= b && q < b + size;
}

// Slots are matched by address, since the samples repeat: entries 2450 and 2500 are both filled
// with 129. The pointer may lie anywhere in a slot's data.
int sound_of(const void* data) {
    for (const audio_slot& s : audio_slots) {
        if (s.kind != AUDIO_SOUND) continue;
        if (s.sound_data && inside(data, handle_ptr(s.sound_data), s.size)) return s.id;
    }
    return -1;
}

// A voice streams through the voice buffers; its slot holds no data.
int voice_of(const void* data) {
    // The buffers do not tell which entry they carry, so the first playing sound slot without data
    // is taken as the owner.
    if (data != voice_buffers[0] && data != voice_buffers[1]) return -1;
    for (const audio_slot& s : audio_slots)
        if (s.kind == AUDIO_SOUND && s.state == SLOT_PLAYING && !s.sound_data) return s.id;
    return -1;
}

int song_of(const void* data) {
    for (const audio_slot& s : audio_slots)
        if (s.kind == AUDIO_MUSIC && inside(data, s.song_data, s.size)) return s.id;
    return -1;
}

void collect(plat_trace_kind kind, const void* data, int value) {
    // Must come before the new row is added, because settle_dac() writes to the last row.
    settle_dac();
    trace_row row{ms_clock, "", -1, value, frame_on_screen(), {}};
    switch (kind) {
    case TRACE_DAC_LOAD:
        row.what = "dac";
        row.id = value;
        dac_pending = true;
        break;
    case TRACE_SAMPLE_PLAY:
        row.id = voice_of(data);
        row.what = row.id >= 0 ? "voice" : "sound";
        // A play that no slot explains stays a "sound" row with id -1.
        if (row.id < 0) row.id = sound_of(data);
        break;
    case TRACE_SAMPLE_VOLUME: row.what = "volume"; row.id = sound_of(data); break;
    case TRACE_SAMPLE_HALT: row.what = "halt"; row.id = sound_of(data); break;
    case TRACE_SEQUENCE_PLAY: row.what = "song"; row.id = song_of(data); break;
    case TRACE_SEQUENCE_VOLUME: row.what = "song-volume"; row.id = song_of(data); break;
    case TRACE_SEQUENCE_HALT: row.what = "song-halt"; row.id = song_of(data); break;
    }
    collected.push_back(std::move(row));
}

// Song s: one short note repeated every second, for ever.
std::vector<uint8_t> test_recording(int s) {
    // The note is 40 + s % 40, so songs 0 and 40 sound alike; song_of() goes by slot, not by
    // content.
    std::vector<xmidi_event> ev = {
        xmidi_control(0, 0, 0x74, 0),
        xmidi_note(0, 0, 40 + s % 40, 100, 30),
        xmidi_control(120, 0, 0x75, 127),
    };
    return xmidi_image({xmidi_event_stream(ev, 120)});
}

std::vector<std::vector<uint8_t>> test_voc_entries() {
    // The index is the VOC entry number, and entries not filled here stay empty. The effects' fill
    // runs from 129 to 178 and starts over every 50 entries.
    std::vector<std::vector<uint8_t>> e(2600);
    for (int i = 2450; i < 2600; ++i) e[size_t(i)].assign(TEST_EFFECT_BYTES, uint8_t(129 + i % 50));
    e[1490].assign(TEST_EFFECT_BYTES, 140);
    for (int i = 1194; i <= 1199; ++i) e[size_t(i)].assign(TEST_VOICE_BYTES, 150);
    return e;
}

}  // namespace

sequence_fixture::sequence_fixture() {
    unsetenv("TVEIL_AUDIO_OUT");
    // The configuration names its folders relatively, so the temporary folder has to be the
    // current one.
    fs::current_path(dir.path);
    for (const char* sub : {"DATA", "PIC", "VOC"}) fs::create_directories(dir.file(sub));
    write_file(dir.file("TV.MDI"), "music driver");
    write_file(dir.file("TV.DIG"), "digital driver");
    std::vector<mus_song> songs(51);
    for (int s = 0; s < 51; ++s) {
        for (auto& r : songs[size_t(s)].recording) r = test_recording(s);
    }
    write_mus_file(dir.file("TVEIL001.MUS"), songs);
    write_voc_file(dir.file("VOC/TVEIL001.VOC"), test_voc_entries());
    // The fonts and the title and credit pictures of the stand-in set.
    for (const standin_file& f : standin_files()) {
        std::string path = f.path;
        if (path.ends_with(".FNT") || path == "PIC/TVEIL040.PIC" || path == "PIC/TVEIL071.PIC" ||
            path == "PIC/TVEIL081.PIC") {
            EXPECT_TRUE(f.write(dir.file(path))) << path;
        }
    }
    // The rows outlive a fixture, so what an earlier test left is dropped here.
    collected.clear();
    dac_pending = false;
}

sequence_fixture::~sequence_fixture() {
    // Tracing stops before the player is freed, and the old folder is restored before the member
    // dir is destroyed.
    plat_set_trace(nullptr);
    free_clip_player();
    cutscene_speed = 1;
    fs::current_path(old_cwd);
}

void sequence_fixture::start(const std::string& extra_ini) {
    // The first line holding a key gives its value: the extra lines come first.
    write_file(dir.file("CORVAN.INI"), extra_ini + "GAMEDATA DATA\r\nPICDATA PIC\r\nVOCDATA VOC\r\n"
                                                   "MUSIC TV.MDI GM\r\nSOUND TV.DIG\r\nVBUFSIZE 1000\r\n");
    init_memory();
    const char* argv[] = {"TVEIL.EXE"};
    read_config(1, argv, "C:\\TVEIL\\");
    int speed = config_value("SPEED", 1, nullptr, 0);
    cutscene_speed = speed == -1 ? 1 : speed;
    set_file_prefix("TVEIL");
    // Static, so the names stay valid after start() returns even if only their addresses are kept.
    static char clip_folder[] = "DATA", pic_folder[] = "PIC", voc_folder[] = "VOC";
    set_data_path(DATA_CLIP, clip_folder);
    set_data_path(DATA_PIC, pic_folder);
    set_data_path(DATA_RGN, pic_folder);
    set_data_path(DATA_VOC, voc_folder);
    init_audio();
    init_video();
    hide_cursor();
    blacken_palette();
    // Collecting begins after start-up, so the cursor and palette calls above leave no rows.
    collected.clear();
    plat_set_trace(collect);
}

void sequence_fixture::write_clip(int number, int fps, int frames, int lying, int first) {
    std::vector<uint8_t> palette(768, 63);
    palette[0] = palette[1] = palette[2] = 0;
    clip_contents anim;
    anim.fps = uint8_t(fps);
    anim.chunks.push_back({CLIPW_PALETTE, palette, -1});
    for (int k = 1; k <= frames; ++k) {
        const uint8_t colour = uint8_t(first + k - 1);
        // Only the first block is drawn and the others are skipped. With first = 31, frame 3 gets
        // colour 33, which clips_seen() reads as clip 3.
        std::vector<uint8_t> codes = {colour, colour};
        clip_skip_blocks(codes, 1, CLIP_BLOCKS - 1);
        // Frames count from 1, so the default lying of 0 matches none.
        anim.chunks.push_back({CLIPW_FRAME, codes, k == lying ? 40000 : -1});
    }
    anim.chunks.push_back({CLIPW_LOOP, {}, -1});
    char name[32];
    std::snprintf(name, sizeof name, "DATA/TVEIL%03d.Q", number);
    write_clip_file(dir.file(name), anim);
}

void sequence_fixture::write_all_clips() {
    for (int clip = 0; clip < 14; ++clip) {
        // Both files of a clip use the same colours: 31 to 33 tell clip 3, but not which of its
        // files was played.
        write_clip(100 + clip, 10, 3, 0, 10 * clip + 1);
        write_clip(200 + clip, 10, 3, 0, 10 * clip + 1);
    }
}

std::vector<trace_row> sequence_fixture::take_trace() {
    // Without this a final "dac" row would be handed out without its colours, and the flag would
    // stay set for a later row.
    settle_dac();
    std::vector<trace_row> out;
    out.swap(collected);
    return out;
}

std::vector<trace_row> sequence_fixture::rows(const std::vector<trace_row>& all, const std::string& kinds) {
    std::vector<std::string> wanted;
    std::stringstream list(kinds);
    // Kinds are compared whole and blanks are kept: "song" does not pick "song-halt", and a space
    // after a comma becomes part of the kind.
    for (std::string k; std::getline(list, k, ',');) wanted.push_back(k);
    std::vector<trace_row> out;
    for (const trace_row& r : all)
        if (std::find(wanted.begin(), wanted.end(), r.what) != wanted.end()) out.push_back(r);
    return out;
}

void leave_free(uint32_t bytes) {
    // Each round takes all but `bytes` of the largest block: with 1000 asked and 5000 free, 4000
    // are taken. The condition also keeps the unsigned difference above 0. A failed allocation
    // ends the loop early.
    for (uint32_t n = largest_free(); n > bytes; n = largest_free())
        if (!alloc_fixed(n - bytes)) break;
}
