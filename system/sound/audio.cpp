// The audio layer (see audio.h): configuration, the music and VOC files,
// the drivers, the 16 audio slots, songs with volume ramps, sound effects,
// the on/off switches and the purge callbacks of the cached data; and the
// services that the sound library takes from the program.
#include "system/sound/audio.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core.h"
#include "platform/dpmi.h"
#include "system/base/config.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"

// Songs and sound effects share one fixed array of slots that serves both as a cache and as the
// record of what is playing. A play call asks get_audio_slot for the id, which reuses a cached
// slot or evicts the oldest idle one and reads the data through the directory loaded at start; the
// slot then goes from allocated to loaded, playing and stopped. A stopped slot keeps its data, so
// the next play needs no disk access until eviction or a purge callback frees it. init_audio must
// run first, and close_audio has to release the slots before the drivers go.
audio_slot audio_slots[AUDIO_SLOTS];

// The installed flags say that a driver is loaded; the on flags are the switches the play calls
// test. A switch can be turned on only as far as its installed or ready flag allows.
int music_installed = 0, sound_installed = 0, voice_ready = 0;
int music_on = 0, sound_on = 0, voice_on = 0;
int music_type_setting = MUSIC_OTHER;
// Kept within 0..127 by set_music_volume and applied to each sequence as it starts, so a new song
// takes over the current level.
int music_level = 100;
// Remembered while music is switched off, so that enable_music can start the same song again; -1
// until a song has been asked for.
int current_song = -1;

int music_file = 0, song_entry_count = 0;
uint8_t* music_dir = nullptr;
int voc_file = 0, voc_entry_count = 0;
static long voc_file_length = 0;   // bytes of the open sample file
uint8_t* voc_dir = nullptr;
audio_driver* music_driver = nullptr;
audio_driver* digital_driver = nullptr;

uint8_t* voice_buffers[2] = {nullptr, nullptr};
uint32_t voice_buffer_size = 0;

// audio_alloc_locked and audio_read_file allocate through these pointers. They must be replaced as
// a pair, because the free hook receives the blocks that the alloc hook returned.
void* (*audio_alloc_hook)(uint32_t size) = audio_mem_alloc;
void (*audio_free_hook)(void* block) = audio_mem_free;

namespace {

constexpr int16_t AGE_MAX = INT16_MAX;
constexpr uint32_t VOICE_BUFFER_MIN = 4096;
// stop_music waits this long for each song it fades, so the caller is held up for the same time.
constexpr int FADE_MS = 800;

void (*song_trigger)(int) = nullptr;

const audio_lib_services library_services = {audio_file_size};

// Exit codes used here: 16 for no memory, 19 for a file that cannot be opened, 20 for a driver
// that does not load.
[[noreturn]] void fail(const std::string& message, int code) {
    con_out(message);
    dos_exit(code);
}

// The matching rule of the -1 / -2 ids for slots that must also play.
bool playing_match(const audio_slot& s, int kind, int id) {
    // Any negative id matches every playing slot of the kind; an id of 0 or more must be equal.
    // Slots themselves never hold a negative id.
    return s.kind == kind && s.state == SLOT_PLAYING && (id < 0 || s.id == id);
}

// Halts a playing sound's sample, releases it and unlocks its data.
void halt_sound_slot(audio_slot& s) {
    if (s.sample) {
        audio_lib_halt_sample(s.sample);
        audio_lib_drop_sample(s.sample);
    }
    s.sample = nullptr;
    // Pairs with the lock_handle in play_sound, so this must run once for each start. The callers
    // change the slot's state right after, which keeps a second stop from unlocking again.
    if (s.sound_data) unlock_handle(s.sound_data);
}

// The trigger of the playing song reaches the program's function with a
// value that is never 0.
void song_trigger_hook(audio_sequence*, int, int value) {
    // A value of 5 arrives as 0x105 and a value of 0 as 0x100.
    if (song_trigger) song_trigger(0x100 | value);
}

// A directory read from the file: `count` records of `record` bytes after a
// u16 count.  Returns the records read in whole (a short file keeps what it has).
int read_directory(int file, int record, uint8_t** dir, const char* no_memory) {
    *dir = nullptr;
    // The count is stored in front of the records; zero or less leaves the directory null and the
    // caller with no entries.
    int n = read_word(file);
    if (n <= 0) return 0;
    uint32_t bytes = uint32_t(n) * uint32_t(record);
    uint8_t* block = static_cast<uint8_t*>(alloc_fixed(bytes));
    if (!block) fail(no_memory, 16);
    set_block_type(block, MEM_AUDIO);
    size_t got = read_data(file, block, bytes);
    *dir = block;
    // Only whole records count: if 10 records of 6 bytes are announced but 50 bytes arrive, the
    // result is 8, and the entry checks then keep lookups inside the bytes that were read.
    return int(got / size_t(record));
}

// The IO-parameter words of "MPARMS" / "SPARMS" fields 1 to 4; null when
// the key is absent.
const uint16_t* io_params(const char* key, uint16_t* words) {
    // A call without an output buffer only asks whether the key exists. Null tells the driver
    // loader that no parameters were configured.
    if (config_value(key, 1, nullptr, 0) == -1) return nullptr;
    for (int f = 0; f < 4; ++f) {
        char text[16];
        text[0] = 0;
        config_value(key, f + 1, text, 15);
        // The fields are hexadecimal, so the text 220 becomes 0x220. The words go into the
        // caller's array, which must live until the driver call returns.
        words[f] = uint16_t(parse_hex(text));
    }
    return words;
}

void clear_slot(audio_slot& s) { s = audio_slot{}; }

}  // namespace

// ==== start and end =====================================================================

void init_audio() {
    // One installed driver is enough to make a second call do nothing, so open files and drivers
    // are not replaced and lost.
    if (music_installed || sound_installed) return;

    char music_name[17] = "", music_kind[9] = "", sound_name[17] = "", voice_name[17] = "";
    // An absent MUSIC or SOUND key names no driver: that part stays quiet.
    bool music_key = config_value("MUSIC", 1, music_name, 16) != -1;
    config_value("MUSIC", 2, music_kind, 8);
    bool sound_key = config_value("SOUND", 1, sound_name, 16) != -1;
    config_value("VOICE", 1, voice_name, 16);
    // The test for the terminating zero turns the prefix match into a match of the whole word:
    // MT32 is accepted, while MT32X falls through to MUSIC_OTHER.
    if (has_prefix(music_kind, "MT32") && !music_kind[4]) music_type_setting = MUSIC_MT32;
    else if (has_prefix(music_kind, "GM") && !music_kind[2]) music_type_setting = MUSIC_GM;
    else music_type_setting = MUSIC_OTHER;
    // Registered before any file or driver is opened. close_audio tests each handle and pointer,
    // so it also copes with a start that got only part of the way.
    dos_atexit(close_audio);
    for (audio_slot& s : audio_slots) clear_slot(s);
    audio_lib_set_services(&library_services);

    bool music_quiet = !music_key || has_prefix(music_name, "QUIET");
    bool sound_quiet = !sound_key || has_prefix(sound_name, "QUIET");

    if (!music_quiet) {
        music_file = open_data_file(DATA_MUS, 1);
        if (!music_file) fail("ERROR: Unable to the open the music file.  Check for proper installation.\n", 19);
        song_entry_count =
            read_directory(music_file, 6, &music_dir, "ERROR: Unable to allocate memory for the music directory cache.\n");
        audio_lib_timbre_prefix("SAMPLE");
        uint16_t words[4];
        music_driver = audio_lib_load_music_driver(music_name, io_params("MPARMS", words));
        if (!music_driver)
            fail(std::string("ERROR: ") + music_name +
                     " music driver installation failed.  Re-run INSTALL in the\n"
                     "       game directory your hard disk and select a new music card option.\n",
                 20);
        music_installed = 1;
        // The callback is set once the driver is in place; from then on cached songs that are not
        // playing can be given up when their memory is wanted.
        set_purge_callback(MEM_MUSIC, purge_music);
    }

    if (!sound_quiet) {
        voc_file = open_data_file(DATA_VOC, 1);
        if (!voc_file)
            fail("ERROR: Unable to open the voice file on the CD-ROM.  Verify that the CD-ROM\n"
                 "       is in the drive (shiney side down).  You might also check the\n"
                 "       VOCDATA path in the CORVAN.INI file.\n",
                 19);
        // A failed length query counts as 0, and load_sound then refuses every entry that has
        // data.
        voc_file_length = std::max(data_file_length(voc_file), 0L);
        int offsets = read_directory(voc_file, 4, &voc_dir,
                                     "ERROR: Unable to allocate memory for the sound/voice directory cache.\n");
        // The directory holds one offset more than there are sounds, since each sound ends where
        // the next begins: 101 offsets describe 100 sounds.
        voc_entry_count = offsets > 0 ? offsets - 1 : 0;
        uint16_t words[4];
        digital_driver = audio_lib_load_digital_driver(sound_name, io_params("SPARMS", words));
        if (!digital_driver)
            fail(std::string("ERROR: ") + sound_name +
                     " sound driver installation failed.  Re-run INSTALL in the\n"
                     "       game directory your hard disk and select a new sound card option.\n",
                 20);
        sound_installed = 1;
        set_purge_callback(MEM_SOUND, purge_sound);
    }

    // Voice needs the digital driver too, so a quiet SOUND setting also leaves voice without
    // buffers and not ready.
    if (!sound_quiet && !has_prefix(voice_name, "QUIET")) {
        char text[16] = "";
        uint32_t size = VOICE_BUFFER_MIN;
        // The size is read as hexadecimal: 2000 gives 8192 bytes. Anything below 4096 is raised to
        // 4096.
        if (config_value("VBUFSIZE", 1, text, 15) != -1) size = std::max(parse_hex(text), VOICE_BUFFER_MIN);
        for (uint8_t*& buffer : voice_buffers) {
            buffer = static_cast<uint8_t*>(alloc_fixed(size));
            if (!buffer) fail("ERROR: Unable to allocate memory for voice double buffering.\n", 16);
            set_block_type(buffer, MEM_AUDIO);
        }
        voice_buffer_size = size;
        voice_ready = 1;
    }

    // Whatever was installed starts switched on. This comes last, so no play call gets through
    // while the set-up is still running.
    music_on = music_installed;
    sound_on = sound_installed;
    voice_on = voice_ready;
}

// The order matters: playback stops while the drivers are still loaded, then the slots give back
// their sequences, samples and data, and only then are files, directories and drivers released.
// Handles and pointers are cleared on the way, so a second call finds nothing left to release.
void close_audio() {
    stop_music(-2);
    stop_sound(-2);
    for (audio_slot& s : audio_slots)
        if (s.kind) free_audio_slot(&s);
    close_music();
    close_sound();
    for (uint8_t*& buffer : voice_buffers) {
        if (buffer) mem_free(buffer);
        buffer = nullptr;
    }
    voice_buffer_size = 0;
    voice_ready = voice_on = 0;
    music_on = sound_on = 0;
}

// No slot may still hold a sequence when this runs, as the driver that owns it is unloaded here.
// close_audio frees the slots beforehand.
void close_music() {
    if (music_file) close_data_file(music_file);
    music_file = 0;
    if (music_dir) mem_free(music_dir);
    music_dir = nullptr;
    song_entry_count = 0;
    if (music_driver) audio_lib_unload_music_driver(music_driver);
    music_driver = nullptr;
    music_installed = music_on = 0;
}

void close_sound() {
    if (voc_file) close_data_file(voc_file);
    voc_file = 0;
    voc_file_length = 0;
    if (voc_dir) mem_free(voc_dir);
    voc_dir = nullptr;
    voc_entry_count = 0;
    if (digital_driver) audio_lib_unload_digital_driver(digital_driver);
    digital_driver = nullptr;
    sound_installed = sound_on = 0;
}

// ==== switches ===============================================================================

void enable_music(int on) {
    // Both sides are reduced to true or false, so any nonzero argument counts as on and a repeated
    // call neither restarts nor fades the song.
    if ((on != 0) == (music_on != 0)) return;
    if (on) {
        // Without a driver this stays 0, and start_current_song then returns at once.
        music_on = music_installed;
        start_current_song();
    } else {
        // The stop has to come before the flag is cleared, because stop_music does nothing once
        // music_on is 0.
        stop_music(-2);
        music_on = 0;
    }
}

void enable_sound(int on) {
    if ((on != 0) == (sound_on != 0)) return;
    if (on) {
        sound_on = sound_installed;
    } else {
        stop_sound(-2);
        sound_on = 0;
    }
}

// Changes only the switch; the voice buffers stay allocated, so turning voice on again needs no
// memory.
void enable_voice(int on) { voice_on = on ? voice_ready : 0; }

int music_enabled() { return music_on; }
int sound_enabled() { return sound_on; }
int voice_enabled() { return voice_on; }

// ==== music ======================================================================================

void play_music(int song, void (*trigger)(int)) {
    // A request made while music is off is dropped and does not change current_song.
    if (!music_on || song < 0 || song > INT16_MAX) return;
    current_song = song;
    // Returns at once if this song is already playing, so asking for it again does not restart it
    // but still replaces the trigger below.
    start_current_song();
    audio_slot* s = find_audio_slot(AUDIO_MUSIC, song);
    if (s && s->state == SLOT_PLAYING && s->sequence) {
        // The function is stored before the hook is attached, so a trigger that fires at once
        // already finds it. A null trigger detaches the hook.
        song_trigger = trigger;
        audio_lib_sequence_trigger(s->sequence, trigger ? song_trigger_hook : nullptr);
    }
}

void start_current_song() {
    if (!music_on || current_song < 0 || music_playing(current_song)) return;
    // The old song is faded out first. Its slot then counts as idle and may be the one evicted to
    // make room for the new song.
    stop_music(-2);
    audio_slot* s = get_audio_slot(AUDIO_MUSIC, current_song, 1);
    // A slot whose data could not be read is still in the allocated state, and the music stays
    // silent.
    if (!s || s->state != SLOT_LOADED) return;
    audio_sequence* seq = audio_lib_new_sequence(music_driver);
    if (!seq) return;
    if (!audio_lib_bind_sequence(seq, s->song_data, uint32_t(s->size), 0)) {
        // Not an XMIDI image with a sequence in it: nothing to play.
        audio_lib_drop_sequence(seq);
        return;
    }
    audio_lib_play_sequence(seq);
    audio_lib_sequence_volume(seq, music_level, 0);
    // Sequence and state are set together once playback has begun; failed attempts above leave the
    // slot loaded and ready for another try.
    s->sequence = seq;
    s->state = SLOT_PLAYING;
}

void stop_music(int id) {
    if (!music_on) return;
    for (audio_slot& s : audio_slots) {
        if (!playing_match(s, AUDIO_MUSIC, id)) continue;
        if (s.sequence) {
            audio_lib_sequence_volume(s.sequence, 0, FADE_MS);
            // The sequence must keep running while the driver ramps the volume down, so the halt
            // waits for the full 800 ms. Halting earlier would cut the fade short.
            delay(FADE_MS);
            audio_lib_halt_sequence(s.sequence);
            audio_lib_drop_sequence(s.sequence);
        }
        s.sequence = nullptr;
        // The song data stays in the slot; get_audio_slot turns stopped back into loaded when the
        // song is wanted again.
        s.state = SLOT_STOPPED;
    }
}

int music_playing(int id) {
    if (!music_on) return 0;
    for (const audio_slot& s : audio_slots)
        if (playing_match(s, AUDIO_MUSIC, id)) return 1;
    return 0;
}

int music_volume() { return music_level; }

void set_music_volume(int v) {
    if (!music_on) return;
    // A value of 200 becomes 127 and a negative one 0. Songs already playing take the new level
    // without a ramp.
    music_level = std::clamp(v, 0, 127);
    for (audio_slot& s : audio_slots)
        if (playing_match(s, AUDIO_MUSIC, -2) && s.sequence) audio_lib_sequence_volume(s.sequence, music_level, 0);
}

// Negative entries are skipped. Each song takes a slot, so a list longer than the idle slots
// pushes out older cached data.
void preload_songs(const int16_t* songs, int count) {
    if (!music_on || !songs) return;
    for (int i = 0; i < count; ++i)
        if (songs[i] >= 0) get_audio_slot(AUDIO_MUSIC, songs[i], 1);
}

// ==== sound effects ================================================================================

int play_sound(int entry, int loops, audio_end_hook end) {
    if (!sound_on || entry < 0 || entry > INT16_MAX) return 0;
    // If this sound is already playing, get_audio_slot halts it and hands the slot back as loaded,
    // so one entry never plays twice at once but starts again from the beginning.
    audio_slot* s = get_audio_slot(AUDIO_SOUND, entry, 1);
    if (!s || s->state != SLOT_LOADED || !s->sound_data) return 0;
    audio_sample* sample = audio_lib_new_sample(digital_driver);
    if (!sample) return 0;
    audio_lib_reset_sample(sample);
    audio_lib_sample_format(sample, 0, 0);
    audio_lib_sample_rate(sample, 22050);
    audio_lib_sample_volume(sample, 100);
    // The data is locked before its address is taken, because the sample goes on reading through
    // that pointer until halt_sound_slot unlocks it.
    lock_handle(s->sound_data);
    audio_lib_sample_data(sample, handle_ptr(s->sound_data), uint32_t(s->size));
    // A caller's own hook takes the place of sound_finished, so the slot then stays marked as
    // playing until that hook or a later call stops it.
    audio_lib_sample_end_hook(sample, end ? end : sound_finished);
    audio_lib_sample_loops(sample, loops);
    audio_lib_play_sample(sample);
    s->sample = sample;
    s->state = SLOT_PLAYING;
    return 1;
}

void stop_sound(int id) {
    // Tests the installed flag and not the switch, so sounds can be stopped whether or not sound
    // is on.
    if (!sound_installed) return;
    for (audio_slot& s : audio_slots) {
        if (!playing_match(s, AUDIO_SOUND, id)) continue;
        halt_sound_slot(s);
        s.state = SLOT_STOPPED;
    }
}

int sound_playing(int id) {
    for (const audio_slot& s : audio_slots)
        if (playing_match(s, AUDIO_SOUND, id)) return 1;
    return 0;
}

void set_sound_volume(int id, int v) {
    for (audio_slot& s : audio_slots)
        if (playing_match(s, AUDIO_SOUND, id) && s.sample) audio_lib_sample_volume(s.sample, std::clamp(v, 0, 127));
}

// Works like preload_songs, with one difference: get_audio_slot halts a sound that is playing, so
// listing such an entry cuts it off.
void preload_sounds(const int16_t* entries, int count) {
    if (!sound_on || !entries) return;
    for (int i = 0; i < count; ++i)
        if (entries[i] >= 0) get_audio_slot(AUDIO_SOUND, entries[i], 1);
}

void sound_finished(audio_sample* sample) {
    // Sound slots that are not playing hold a null sample, so a null argument would match one of
    // them and unlock data that is not locked.
    if (!sample) return;
    for (audio_slot& s : audio_slots) {
        if (s.kind != AUDIO_SOUND || s.sample != sample) continue;
        halt_sound_slot(s);
        s.state = SLOT_STOPPED;
        return;
    }
}

// Returns 1 when the block belonged to an idle slot and has been freed along with it, 0 when it is
// unknown or playing. A playing song is refused because its sequence still reads the block.
int purge_music(void* block) {
    for (audio_slot& s : audio_slots) {
        if (s.kind == AUDIO_MUSIC && s.song_data == block && s.state != SLOT_PLAYING) {
            free_audio_slot(&s);
            return 1;
        }
    }
    return 0;
}

// The sound counterpart of purge_music; it gets the memory handle, not the address of the data.
int purge_sound(void* handle) {
    for (audio_slot& s : audio_slots) {
        if (s.kind == AUDIO_SOUND && s.sound_data && static_cast<void*>(s.sound_data) == handle &&
            s.state != SLOT_PLAYING) {
            free_audio_slot(&s);
            return 1;
        }
    }
    return 0;
}

// ==== slots ==========================================================================================

audio_slot* find_audio_slot(int kind, int id) {
    for (audio_slot& s : audio_slots) {
        if (s.kind != kind) continue;
        // An id of -1 finds the first slot of the kind in whatever state, -2 the first playing
        // one, and 0 or more exactly that entry.
        if (id == -1 || (id == -2 && s.state == SLOT_PLAYING) || (id >= 0 && s.id == id)) return &s;
    }
    return nullptr;
}

// Finds or makes the slot for an entry and marks it as just used. The result is null only for a
// bad id or when no slot can be evicted; a failed load still returns the slot in the allocated
// state, so callers must check the state. The next call with load set tries the reading again.
audio_slot* get_audio_slot(int kind, int id, int load) {
    if (id < 0 || id > INT16_MAX) return nullptr;   // slots hold 16-bit ids; -1 and -2 are patterns
    audio_slot* s = find_audio_slot(kind, id);
    if (s) {
        s->age = 0;
        if (s->state == SLOT_STOPPED) s->state = SLOT_LOADED;
        // Only sounds are halted here. A playing song keeps its state, so preloading it does not
        // disturb the music.
        if (s->state == SLOT_PLAYING && kind == AUDIO_SOUND) {
            halt_sound_slot(*s);
            s->state = SLOT_LOADED;
        }
    } else {
        s = evict_audio_slot();
        if (!s) return nullptr;
        s->state = SLOT_ALLOCATED;
        s->kind = int16_t(kind);
        s->id = int16_t(id);
        s->age = 0;
    }
    if (load && s->state == SLOT_ALLOCATED) {
        if (kind == AUDIO_MUSIC) load_song(s);
        else load_sound(s);
    }
    return s;
}

// Every call ages all slots by one, then frees and returns the oldest that is not playing. Ages 3,
// 7 and 7 become 4, 8 and 8, and the second slot is taken, since only a greater age replaces an
// earlier find. Null means that no slot qualified.
audio_slot* evict_audio_slot() {
    // Ages stop at the largest value: a slot that is never asked for again
    // stays the oldest instead of wrapping round to "just used".
    for (audio_slot& s : audio_slots)
        if (s.age < AGE_MAX) ++s.age;
    audio_slot* victim = nullptr;
    for (audio_slot& s : audio_slots)
        if (s.state != SLOT_PLAYING && s.age > 0 && (!victim || s.age > victim->age)) victim = &s;
    if (!victim) return nullptr;
    free_audio_slot(victim);
    return victim;
}

// Playback is halted before the data is released, since the driver reads from it. The stop calls
// clear the sequence or sample pointer, so the checks after them act only on what those calls left
// behind.
void free_audio_slot(audio_slot* slot) {
    if (!slot) return;
    audio_slot& s = *slot;
    if (s.kind == AUDIO_MUSIC) {
        if (s.state == SLOT_PLAYING) stop_music(s.id);
        if (s.sequence) {
            // Music was switched off under a playing song: stop it here.
            audio_lib_halt_sequence(s.sequence);
            audio_lib_drop_sequence(s.sequence);
        }
        if (s.song_data) mem_free(s.song_data);
    } else if (s.kind == AUDIO_SOUND) {
        if (s.state == SLOT_PLAYING) stop_sound(s.id);
        if (s.sample) halt_sound_slot(s);
        if (s.sound_data) free_handle(s.sound_data);
    }
    clear_slot(s);
}

// The slot receives block, size and loaded state only after the whole song has been read; any
// failure leaves it allocated and without data.
void load_song(audio_slot* slot) {
    uint32_t offset = 0;
    uint32_t length = song_entry_size(slot->id, &offset);
    if (length == 0) return;
    // Song data is put in real-mode memory, unlike sounds, which live behind handles.
    uint32_t linear = alloc_real(length);
    if (!linear) return;
    void* block = lin_ptr(linear);
    set_block_type(block, MEM_MUSIC);
    if (data_file_seek(music_file, long(offset)) != 0 || read_data(music_file, block, length) != length) {
        mem_free(block);
        return;
    }
    slot->song_data = block;
    slot->size = int32_t(length);
    slot->state = SLOT_LOADED;
}

void load_sound(audio_slot* slot) {
    uint32_t offset = 0;
    uint32_t length = voc_entry_size(slot->id, &offset);
    if (length == 0) return;
    // An entry that runs past the end of the file cannot be read whole: it
    // is not loaded, and the memory it would have needed is not cleared of
    // what other slots and caches hold.
    if (uint64_t(offset) + length > uint64_t(voc_file_length)) return;
    // The slot does not hold this handle until the read succeeds, so each failure below must free
    // it here.
    mem_handle h = alloc_handle(length);
    if (!h) return;
    set_handle_type(h, MEM_SOUND);
    if (data_file_seek(voc_file, long(offset)) != 0 || read_data(voc_file, handle_ptr(h), length) != length) {
        free_handle(h);
        return;
    }
    slot->sound_data = h;
    slot->size = int32_t(length);
    slot->state = SLOT_LOADED;
}

// Each song has three directory entries in a row, one for each music type. With a setting of 1,
// song 5 is entry 5 * 3 + 1 = 16, at byte 96. The length is a 16-bit field, so a song is at most
// 65535 bytes; 0 means there is nothing to load.
uint32_t song_entry_size(int song, uint32_t* offset) {
    if (offset) *offset = 0;
    if (!music_driver || !music_dir || song < 0) return 0;
    // Computed in 64 bits so that a very large song number cannot overflow and slip past the range
    // check.
    int64_t entry = int64_t(song) * 3 + music_type_setting;
    if (entry >= song_entry_count) return 0;
    le_reader e(music_dir + entry * 6, 6);
    uint32_t at = e.u32();
    if (offset) *offset = at;
    return e.u16();
}

uint32_t voc_entry_size(int entry, uint32_t* offset) {
    if (offset) *offset = 0;
    if (!digital_driver || !voc_dir || entry < 0 || entry >= voc_entry_count) return 0;
    // Reading 8 bytes stays inside the directory because voc_entry_count is one less than the
    // number of offsets: with 101 offsets, the last entry, 99, reads offsets 99 and 100.
    le_reader e(voc_dir + 4 * entry, 8);   // the entry's offset and the next one's
    uint32_t from = e.u32(), to = e.u32();
    if (to < from) return 0;   // offsets out of order: not an entry
    if (offset) *offset = from;
    // Two equal offsets give 0, which load_sound treats as an entry without data.
    return to - from;
}

// ==== services for the sound library ===========================================================

void* audio_mem_alloc(uint32_t size) {
    void* block = alloc_fixed(size);
    if (block) set_block_type(block, MEM_AUDIO);
    return block;
}

void audio_mem_free(void* block) {
    if (block) mem_free(block);
}

void* audio_alloc_locked(uint32_t size) {
    void* block = audio_alloc_hook(size);
    if (block) lock_memory(lin_addr(block), size);
    return block;
}

// The size must be the one given to audio_alloc_locked, so that the same range is unlocked.
// Unlocking comes before the free, while the block still belongs to the caller.
void audio_free_locked(void* block, uint32_t size) {
    if (!block) return;
    unlock_memory(lin_addr(block), size);
    audio_free_hook(block);
}

int audio_alloc_real(uint32_t paragraphs, uint32_t* linear, uint32_t* real_pointer) {
    // A paragraph is 16 bytes; the limit of 0xFFFF keeps the request just below 1 MB.
    if (paragraphs == 0 || paragraphs > 0xFFFF) return 0;
    uint32_t lin = alloc_real(paragraphs * 16);
    if (!lin) return 0;
    set_block_type(lin_ptr(lin), MEM_AUDIO);
    if (linear) *linear = lin;
    // Builds a segment:offset pointer with offset 0: linear address 0x12340 gives segment 0x1234
    // and the value 0x12340000.
    if (real_pointer) *real_pointer = (lin / 16) << 16;
    return 1;
}

void audio_free_real(uint32_t linear) {
    if (linear) mem_free_real(linear);
}

// Both ends belong to the range and may come in either order: 0x1000 and 0x1FFF lock 0x1000 bytes.
// The full 4 GB range is refused because its length would wrap to 0.
int lock_linear_range(uint32_t a, uint32_t b) {
    uint32_t lo = std::min(a, b), hi = std::max(a, b);
    if (hi - lo == UINT32_MAX) return 0;
    return dpmi_lock(lo, hi - lo + 1) ? 1 : 0;
}

int unlock_linear_range(uint32_t a, uint32_t b) {
    uint32_t lo = std::min(a, b), hi = std::max(a, b);
    if (hi - lo == UINT32_MAX) return 0;
    return dpmi_unlock(lo, hi - lo + 1) ? 1 : 0;
}

int lock_memory(uint32_t address, uint32_t length) {
    return lock_linear_range(address, address + length);
}

// Works out its range just as lock_memory does, so equal arguments undo an earlier lock.
int unlock_memory(uint32_t address, uint32_t length) {
    return unlock_linear_range(address, address + length);
}

// Offered to the sound library through library_services. A missing file and a length that does not
// fit the result both give -1.
int32_t audio_file_size(const char* name) {
    if (!name) return -1;
    int f = file_open(name, "rb");
    if (!f) return -1;
    long length = file_length(f);
    file_close(f);
    return length < 0 || length > INT32_MAX ? -1 : int32_t(length);
}

// With a null buffer the data goes into a block from audio_alloc_hook, which the caller then owns.
// A given buffer must hold the whole file, or nothing is read into it.
void* audio_read_file(const char* name, void* buffer, uint32_t buffer_size) {
    if (!name) return nullptr;
    int f = file_open(name, "rb");
    if (!f) return nullptr;
    long length = file_length(f);
    if (length < 0 || length > INT32_MAX || (buffer && uint64_t(length) > buffer_size)) {
        file_close(f);
        return nullptr;
    }
    void* target = buffer ? buffer : audio_alloc_hook(uint32_t(length));
    if (!target) {
        file_close(f);
        return nullptr;
    }
    size_t got = file_read(f, target, size_t(length));
    file_close(f);
    if (got != size_t(length)) {
        // Only a block allocated here is freed; a buffer passed in stays with the caller, though a
        // short read may have changed its contents.
        if (!buffer) audio_free_hook(target);
        return nullptr;
    }
    return target;
}
