// The audio layer: the game's music, sound effects and voices on top of the
// platform sound library, and the services the library takes from the
// program (memory, locking, files).
//
// Songs and sounds are cached in 16 audio slots with least-recently-used
// replacement.  Audio ids are song numbers or VOC entry numbers (effects and
// voices share one numbering); in the calls below id -1 means any slot of the
// kind and -2 any playing slot of the kind.
#pragma once

#include <cstdint>

#include "platform/audio_lib.h"
#include "system/base/memmgr.h"

// ---- the data model -------------------------------------------------------------

enum music_type { MUSIC_OTHER = 0, MUSIC_GM = 1, MUSIC_MT32 = 2 };
enum audio_kind { AUDIO_MUSIC = 1, AUDIO_SOUND = 2 };
enum slot_state { SLOT_FREE = 0, SLOT_ALLOCATED = 1, SLOT_LOADED = 2, SLOT_PLAYING = 3, SLOT_STOPPED = 4 };

constexpr int AUDIO_SLOTS = 16;

struct audio_slot {
    int16_t age;          // 0 = most recently asked for
    int16_t kind;         // AUDIO_MUSIC or AUDIO_SOUND (0 when free)
    int16_t state;        // slot_state
    int16_t id;           // song or VOC entry
    audio_sequence* sequence;   // a song's library handle while it plays
    audio_sample* sample;       // a sound's library handle while it plays
    void* song_data;      // a song: fixed MEM_MUSIC block below 1 MB
    mem_handle sound_data;  // a sound: moveable MEM_SOUND block, locked while it plays
    int32_t size;         // bytes of data
};
extern audio_slot audio_slots[AUDIO_SLOTS];

// What start-up achieved, and what the player has switched on.
extern int music_installed, sound_installed, voice_ready;
extern int music_on, sound_on, voice_on;
extern int music_type_setting;   // music_type
extern int music_level;          // 0..127, 100 at start
extern int current_song;         // -1 before the first play_music

// The music file (TVEIL001.MUS, current folder) and the VOC file
// (TVEIL001.VOC, VOCDATA folder), with their directories.
extern int music_file, song_entry_count;   // song_entry_count: directory entries (3 per song)
extern uint8_t* music_dir;                 // song_entry_count x {u32 offset, u16 length}
extern int voc_file, voc_entry_count;      // voc_entry_count: entries (offsets - 1)
extern uint8_t* voc_dir;                   // voc_entry_count + 1 x u32 offset
extern audio_driver* music_driver;
extern audio_driver* digital_driver;

// The two voice buffers (fixed MEM_AUDIO blocks) of voice_buffer_size bytes.
extern uint8_t* voice_buffers[2];
extern uint32_t voice_buffer_size;

// ---- start and end ----------------------------------------------------------------

// Start-up (after the memory manager has started the library): reads
// "MUSIC", "SOUND", "VOICE", "MPARMS", "SPARMS" and "VBUFSIZE", opens the
// files, installs the drivers, allocates the voice buffers.  Missing files,
// memory or drivers end the program with a message (exit codes 19, 16, 20).
// Registers close_audio at exit.  Nothing when a driver is already installed.
void init_audio();
void close_audio();
void close_music();
void close_sound();

// ---- switches -------------------------------------------------------------------------

void enable_music(int on);
void enable_sound(int on);
void enable_voice(int on);
int music_enabled();
int sound_enabled();
int voice_enabled();

// ---- music -----------------------------------------------------------------------------

// Makes the song current and starts it (music on only).  While it plays,
// `trigger` is called at the song's trigger controllers with a nonzero value
// (256 plus the controller's value), so a chooser that starts music when
// called with 0 can tell the two apart.
void play_music(int song, void (*trigger)(int));
void start_current_song();
// Fades every matching playing song out over 800 ms, waits for the fade,
// then stops it (data kept).
void stop_music(int id);
int music_playing(int id);
int music_volume();
void set_music_volume(int v);
void preload_songs(const int16_t* songs, int count);

// ---- sound effects ------------------------------------------------------------------

// Plays the entry `loops` times (0: until stopped); `end` (null: the default
// sound_finished) runs when it ends.  1 when it plays, else 0.
int play_sound(int entry, int loops, audio_end_hook end);
void stop_sound(int id);
int sound_playing(int id);
void set_sound_volume(int id, int v);
void preload_sounds(const int16_t* entries, int count);
void sound_finished(audio_sample* sample);

// The memory manager's purge callbacks of MEM_MUSIC and MEM_SOUND.
int purge_music(void* block);
int purge_sound(void* handle);

// ---- slots ----------------------------------------------------------------------------

audio_slot* find_audio_slot(int kind, int id);
audio_slot* get_audio_slot(int kind, int id, int load);
audio_slot* evict_audio_slot();
void free_audio_slot(audio_slot* slot);
void load_song(audio_slot* slot);
void load_sound(audio_slot* slot);
// The entry's length (0 for an entry outside the directory or without the
// driver) and its file offset.
uint32_t song_entry_size(int song, uint32_t* offset);
uint32_t voc_entry_size(int entry, uint32_t* offset);

// ---- services for the sound library ---------------------------------------------------

extern void* (*audio_alloc_hook)(uint32_t size);
extern void (*audio_free_hook)(void* block);

void* audio_mem_alloc(uint32_t size);          // fixed MEM_AUDIO block, null when short
void audio_mem_free(void* block);
void* audio_alloc_locked(uint32_t size);
void audio_free_locked(void* block, uint32_t size);
// A block of paragraphs x 16 bytes below 1 MB: its linear address and its
// real-mode pointer (segment in the high word, offset 0).  1, or 0.
int audio_alloc_real(uint32_t paragraphs, uint32_t* linear, uint32_t* real_pointer);
void audio_free_real(uint32_t linear);
// Locks / unlocks the linear range from the lower to the higher address,
// both included.  1 on success.
int lock_linear_range(uint32_t a, uint32_t b);
int unlock_linear_range(uint32_t a, uint32_t b);
int lock_memory(uint32_t address, uint32_t length);
int unlock_memory(uint32_t address, uint32_t length);
// The file's length, -1 when it cannot be opened.
int32_t audio_file_size(const char* name);
// Reads the whole file into `buffer` (which holds buffer_size bytes; a
// larger file is refused) or, with a null buffer, into a new block from
// audio_alloc_hook.  The buffer, or null.
void* audio_read_file(const char* name, void* buffer, uint32_t buffer_size);
