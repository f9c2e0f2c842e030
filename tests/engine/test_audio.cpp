#include "engine/test_audio.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio_lib.h"
#include "support/test_support.h"
#include "system/sound/audio.h"
#include "system/base/config.h"
#include "system/base/files.h"
#include "tools/standin_audio.h"
#include "tools/voc_writer.h"

int start_test_audio(int songs, const std::vector<std::vector<uint8_t>>& voc) {
    unsetenv("TVEIL_AUDIO_OUT");
    write_file("TV.MDI", "music driver");
    write_file("TV.DIG", "digital driver");
    std::vector<mus_song> tunes;
    for (int s = 0; s < songs; ++s) tunes.push_back(standin_song(s));
    write_mus_file("TVEIL001.MUS", tunes);
    std::filesystem::create_directories("VOC");
    if (voc.empty()) write_voc_file("VOC/TVEIL001.VOC", {std::vector<uint8_t>(22050, 150)});
    else write_voc_file("VOC/TVEIL001.VOC", voc);
    static char voc_folder[] = "VOC";
    set_data_path(DATA_VOC, voc_folder);
    // Installed before init_audio, so MIDI sent during start-up already lands in the empty sink.
    audio_lib_test_midi_sink([](audio_sequence*, uint32_t, uint8_t, uint8_t, uint8_t) {});
    write_file("CORVAN.INI", "MUSIC TV.MDI GM\r\nSOUND TV.DIG\r\n");
    const char* argv[] = {"TVEIL.EXE"};
    return run_to_exit([&] {
        read_config(1, argv, "C:\\TVEIL\\");
        init_audio();
    });
}

void stop_test_audio() { audio_lib_test_midi_sink(nullptr); }
