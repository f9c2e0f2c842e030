// The sample file TVEIL001.VOC: its directory read by init_audio, the first
// entries played as sound effects until they end (or for a bounded time),
// one looped and stopped, and the first entries longer than a voice buffer
// streamed as voices through the two buffers.
#include "fuzz_support.h"
#include "system/base/files.h"
#include "system/sound/audio.h"
#include "system/sound/voice.h"

namespace {

constexpr int SOUNDS_PLAYED = 8;
constexpr int VOICES_PLAYED = 2;
constexpr uint32_t SOUND_MS = 300;
constexpr int ENTRIES_TRIED = 64;   // a directory may hold thousands of empty entries

int passes = 0;
void count_pass(audio_sample*) { ++passes; }

void setup() {
    set_data_path(DATA_VOC, nullptr);
    fuzz_start_audio_config("SOUND TV.DIG\r\nVBUFSIZE 1000\r\n", "TV.DIG");
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(data_file_name(DATA_VOC, 1), data, size);
    init_audio();
    int played = 0, voices = 0;
    for (int entry = 0; entry < voc_entry_count && entry < ENTRIES_TRIED; ++entry) {
        const uint32_t length = voc_entry_size(entry, nullptr);
        if (length == 0) continue;
        if (played < SOUNDS_PLAYED && play_sound(entry, played == 0 ? 0 : 1, nullptr)) {
            ++played;
            for (int step = 0; step < 10 && sound_playing(entry); ++step) fuzz_pass_time(SOUND_MS / 10);
            set_sound_volume(entry, 50);
            stop_sound(entry);
        }
        if (voices < VOICES_PLAYED && length > voice_buffer_size) {
            ++voices;
            play_voice(entry, count_pass);
        }
        if (played >= SOUNDS_PLAYED && voices >= VOICES_PLAYED) break;
    }
    voc_entry_size(voc_entry_count, nullptr);
    voc_entry_size(-1, nullptr);
}

void cleanup() { close_audio(); }

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
