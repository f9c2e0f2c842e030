// The music file TVEIL001.MUS: its directory read by init_audio, then every
// song's three recordings (the music types) loaded into an audio slot and
// their XMIDI sequence played through the sequencer for a bounded number of
// ticks; the first song also through play_music with its trigger, a volume
// change and the fade of stop_music.
#include "fuzz_support.h"
#include "platform/audio_lib.h"
#include "system/base/files.h"
#include "system/sound/audio.h"

namespace {

constexpr int SONGS_PLAYED = 3;
constexpr uint32_t PLAY_MS = 400;   // 48 sequencer ticks

int midi_messages = 0, triggers = 0;
void count_midi(audio_sequence*, uint32_t, uint8_t, uint8_t, uint8_t) { ++midi_messages; }
void count_trigger(int) { ++triggers; }

void setup() {
    set_data_path(DATA_MUS, nullptr);
    fuzz_start_audio_config("MUSIC TV.MDI GM\r\n", "TV.MDI");
    audio_lib_test_midi_sink(count_midi);   // the messages, not a synthesizer
}

void play_recording(int song) {
    audio_slot* s = get_audio_slot(AUDIO_MUSIC, song, 1);
    if (!s || s->state != SLOT_LOADED) return;
    audio_sequence* seq = audio_lib_new_sequence(music_driver);
    if (!seq) return;
    if (audio_lib_bind_sequence(seq, s->song_data, uint32_t(s->size), 0)) {
        audio_lib_play_sequence(seq);
        fuzz_pass_time(PLAY_MS);
        audio_lib_halt_sequence(seq);
    }
    audio_lib_drop_sequence(seq);
    free_audio_slot(s);
}

void run(const uint8_t* data, size_t size) {
    fuzz_write_file(data_file_name(DATA_MUS, 1), data, size);
    init_audio();
    const int songs = (song_entry_count + 2) / 3;
    for (int song = 0; song < songs && song < SONGS_PLAYED; ++song)
        for (int type : {MUSIC_OTHER, MUSIC_GM, MUSIC_MT32}) {
            music_type_setting = type;
            play_recording(song);
        }
    music_type_setting = MUSIC_GM;
    play_music(0, count_trigger);
    fuzz_pass_time(PLAY_MS);
    set_music_volume(40);
    fuzz_pass_time(PLAY_MS);
    stop_music(-2);
}

void cleanup() { close_audio(); }

const fuzz_target target = {setup, run, cleanup};

}  // namespace

TVEIL_FUZZ_TARGET(target)
