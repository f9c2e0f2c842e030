// Voice streaming: a spoken line is read from the VOC file one buffer at a
// time as the library frees the halves, while the game waits for it.
#include "system/sound/voice.h"

#include <algorithm>

#include "system/sound/audio.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"

int voice_quiet = 0;
void (*idle_callback)() = nullptr;

namespace {

int near_silence(const uint8_t* p, uint32_t n) {
    uint32_t quiet = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (p[i] >= 127 && p[i] <= 129) ++quiet;
    return uint64_t(quiet) * 8 > uint64_t(voice_buffer_size) * 7 ? 1 : 0;
}

}  // namespace

int play_voice(int entry, void (*pass)(audio_sample* sample)) {
    if (!voice_on) return 0;
    if (input_pending()) return 1;
    if (entry < 0 || entry > INT16_MAX) return 0;

    if (audio_slot* old = find_audio_slot(AUDIO_SOUND, entry)) free_audio_slot(old);
    audio_slot* slot = get_audio_slot(AUDIO_SOUND, entry, 0);
    if (!slot) return 0;
    uint32_t offset = 0;
    uint32_t left = voc_entry_size(entry, &offset);
    // A voice no longer than one buffer is not played; its slot is given
    // back rather than left taken without data.
    if (left <= voice_buffer_size) {
        free_audio_slot(slot);
        return 0;
    }
    audio_sample* sample = audio_lib_new_sample(digital_driver);
    if (!sample) {
        free_audio_slot(slot);
        return 0;
    }
    audio_lib_reset_sample(sample);
    audio_lib_sample_format(sample, 0, 0);
    audio_lib_sample_rate(sample, 22050);
    audio_lib_sample_volume(sample, 100);
    slot->sample = sample;
    slot->state = SLOT_PLAYING;

    int result = 0;
    bool end_given = false;
    for (;;) {
        int half = audio_lib_free_half(sample);
        if (half >= 0 && !end_given) {
            uint32_t n = std::min(voice_buffer_size, left);
            if (n > 0) {
                // The pass function may play a sound, which reads the same
                // file: read from this voice's own position every time.
                if (data_file_seek(voc_file, long(offset)) != 0 ||
                    read_data(voc_file, voice_buffers[half], n) != n)
                    break;
                audio_lib_fill_half(sample, half, voice_buffers[half], n);
                voice_quiet = near_silence(voice_buffers[half], n);
                offset += n;
                left -= n;
            } else {
                audio_lib_fill_half(sample, half, nullptr, 0);
                end_given = true;
            }
        }
        if (pass) pass(sample);
        // The pass function may have stopped the voice (stop_sound); its
        // sample handle may then already play something else, which must not
        // be fed the rest of the voice.
        if (slot->kind != AUDIO_SOUND || slot->id != entry || slot->state != SLOT_PLAYING || slot->sample != sample)
            break;
        if (!(audio_lib_sample_state(sample) & AUDIO_PLAYING)) break;
        result = input_pending();
        if (result) break;
    }
    // The pass function may have moved the voice's slot on; find it again.
    if (audio_slot* s = find_audio_slot(AUDIO_SOUND, entry)) free_audio_slot(s);
    return result;
}

void set_idle_hook(void (*fn)()) { idle_callback = fn; }

void run_idle_hook() {
    if (idle_callback) idle_callback();
}
