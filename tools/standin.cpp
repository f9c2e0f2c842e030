// The table of every file of the stand-in data set and the writers of the
// small ones (the configuration file and the driver files).
#include "tools/standin.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/anim_standin.h"
#include "tools/font_writer.h"
#include "tools/object_writer.h"
#include "tools/pic_writer.h"
#include "tools/standin_audio.h"
#include "tools/textfile_writer.h"
#include "tools/tutorial_writer.h"

namespace {

bool write_text(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

// Folders and drivers are upper case, as the installer wrote them; values are
// hexadecimal (VBUFSIZE 4000 is 16384 bytes).
bool write_config(const std::string& path) {
    return write_text(path,
                      "GAMEDATA DATA\r\n"
                      "PICDATA PIC\r\n"
                      "VOCDATA VOC\r\n"
                      "SAVEDATA SAVES\\\r\n"
                      "MUSIC TVMIDI.MDI GM\r\n"
                      "SOUND TVDIG.DIG\r\n"
                      "VBUFSIZE 4000\r\n");
}

// The driver files are only checked to exist; their contents are never run.
bool write_music_driver(const std::string& path) { return write_text(path, "tveil stand-in music driver\n"); }
bool write_digital_driver(const std::string& path) { return write_text(path, "tveil stand-in digital driver\n"); }

}  // namespace

const std::vector<standin_file>& standin_files() {
    static const std::vector<standin_file> files = [] {
        std::vector<standin_file> f = {
            {"CORVAN.INI", "configuration", write_config},
            {"TVMIDI.MDI", "music driver named by MUSIC", write_music_driver},
            {"TVDIG.DIG", "digital driver named by SOUND", write_digital_driver},
        };
        add_picture_standin_files(f);
        add_animation_standin_files(f);
        add_audio_standin_files(f);
        add_object_standin_files(f);
        add_font_region_standin_files(f);
        add_text_standin_files(f);
        add_tutorial_standin_files(f);
        return f;
    }();
    return files;
}

bool write_standin(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* sub : {"", "DATA", "PIC", "VOC", "SAVES"}) {
        fs::create_directories(fs::path(folder) / sub, ec);
        if (ec) {
            std::fprintf(stderr, "tveil-standin: cannot create %s/%s: %s\n", folder.c_str(), sub, ec.message().c_str());
            return false;
        }
    }
    for (const standin_file& f : standin_files()) {
        std::string full = (fs::path(folder) / f.path).string();
        if (!f.write(full)) {
            std::fprintf(stderr, "tveil-standin: cannot write %s (%s)\n", full.c_str(), f.what);
            return false;
        }
    }
    return true;
}
