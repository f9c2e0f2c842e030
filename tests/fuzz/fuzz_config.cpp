// The configuration: "CORVAN.INI" and the command line read by read_config,
// then every key the program reads looked up through config_value with the
// fields and buffer sizes its callers use, the folder keys bound to their
// data kinds and file names made from them, and the audio start-up run on
// what the configuration says (driver names, folders, voice buffer size).
//
// The input is the command line, a NUL, then the file; without a NUL it is
// the file alone.  The command line is split into words at blanks.
#include <cstring>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "fuzz_support.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/sound/audio.h"
#include "tools/mus_writer.h"
#include "tools/voc_writer.h"

namespace {


struct key_use {
    const char* key;
    int fields;   // fields 0 .. fields are read
    int max;      // the callers' buffer sizes, less the NUL
};
constexpr key_use keys[] = {
    {"SPEED", 1, 0},
    {"GAMEDATA", 1, DATA_PATH_TEXT - 1},
    {"PICDATA", 1, DATA_PATH_TEXT - 1},
    {"VOCDATA", 1, DATA_PATH_TEXT - 1},
    {"SAVEDATA", 1, DATA_PATH_TEXT - 1},
    {"XMOUSE", 0, 0},    {"NOCYCLE", 0, 0},   {"MUSIC", 2, 16},   {"SOUND", 1, 16},   {"VOICE", 1, 16},
    {"MPARMS", 4, 15},   {"SPARMS", 4, 15},   {"VBUFSIZE", 1, 15},
};

void setup() {
    set_file_prefix("TVEIL");
    for (int kind = 0; kind < DATA_KINDS; ++kind) set_data_path(kind, nullptr);
    // What a good configuration finds: the drivers, a song and a sound.
    fuzz_write_file("TV.MDI", std::string("driver"));
    fuzz_write_file("TV.DIG", std::string("driver"));
    std::vector<uint8_t> song = xmidi_image({xmidi_event_stream({xmidi_note(0, 0, 60, 100, 30)}, 60)});
    mus_song s;
    for (auto& r : s.recording) r = song;
    write_mus_file("TVEIL001.MUS", {s});
    write_voc_file("TVEIL001.VOC", {std::vector<uint8_t>(5000, 140)});
}

// As start-up binds a folder key, into start-up's own folder texts.
void bind(char* text, const char* key, data_kind first, data_kind second) {
    text[0] = 0;
    config_value(key, 1, text, DATA_PATH_TEXT - 1);
    set_data_path(first, text);
    if (second != first) set_data_path(second, text);
    data_file_name(first, 1);
    data_path(second, "CORVAN.INI");
}

void run(const uint8_t* data, size_t size) {
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    std::string line = nul ? std::string(reinterpret_cast<const char*>(data), size_t(nul - data)) : std::string();
    const uint8_t* file = nul ? nul + 1 : data;
    fuzz_write_file("CORVAN.INI", file, size - size_t(file - data));

    std::vector<std::string> words = {"TVEIL.EXE"};
    for (size_t at = 0; at <= line.size();) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    read_config(int(argv.size()), argv.data(), "C:\\TVEIL\\");

    char out[DATA_PATH_TEXT];
    for (const key_use& k : keys)
        for (int field = 0; field <= k.fields; ++field) {
            config_value(k.key, field, nullptr, 0);
            if (k.max > 0) {
                config_value(k.key, field, out, k.max);
                parse_hex(out);
            }
        }
    bind(game_data_path, "GAMEDATA", DATA_CLIP, DATA_CLIP);
    bind(pic_data_path, "PICDATA", DATA_PIC, DATA_RGN);
    bind(voc_data_path, "VOCDATA", DATA_VOC, DATA_VOC);
    bind(save_data_path, "SAVEDATA", DATA_SAV_IN, DATA_SAV_OUT);
    init_audio();
}

void cleanup() {
    close_audio();
    free_config();
    for (int kind = 0; kind < DATA_KINDS; ++kind) set_data_path(kind, nullptr);
}

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
