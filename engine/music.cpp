// Room music: the song of a room, and the three choosers.
#include "engine/music.h"

#include "engine/content.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/newgame.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/timed.h"
#include "system/sound/audio.h"

namespace {

// Starts the music that fits a room, either a fixed song from the content table or one picked by a
// chooser from the game's state. Each chooser passes itself to play_music along with the song, so
// that a later call with 0 weighs the state afresh; a nonzero argument makes it return without
// starting anything.
constexpr int SHIP = 466;
constexpr int SINGING_COMPANION = 235;
// The ship's landing rooms of the second realm: the shell cove's and the
// rope swing's.
constexpr int COVE_LANDING = 251, SWING_LANDING = 201;

}  // namespace

void room_music(int room) {
    // The first row for the room decides. Song 0 counts as a song; a negative one hands over to
    // the chooser, and with no chooser play_music is not called.
    for (const room_music_row& r : game_content().room_music) {
        if (r.room != room) continue;
        if (r.song >= 0) play_music(r.song, nullptr);
        else if (r.chooser) r.chooser(0);
        return;
    }
}

void music_by_state(int why) {
    if (why) return;
    int song = gv_vault_scene_done && !captured_ship ? 8 : 24;
    play_music(song, music_by_state);
}

void music_by_events(int why) {
    if (why) return;
    int song = event_scheduled(30) || event_scheduled(31) ? 23 : 38;
    play_music(song, music_by_events);
}

void music_by_room(int why) {
    if (why) return;
    int landing = ship_landing_room;
    int song = -1;
    bool companion_here = in_party(SINGING_COMPANION) || obj_within(SINGING_COMPANION, current_room);
    // The companion's song comes before the other choices, but aboard the ship only at landing 251
    // or 201. The test reads current_room, which goto_room has already updated when it calls the
    // music hook.
    if (companion235_song && companion_here &&
        (current_room != SHIP || landing == COVE_LANDING || landing == SWING_LANDING)) {
        song = 48;
    } else if (landing == COVE_LANDING && current_room != 244 && (event_scheduled(16) || event_scheduled(17))) {
        // The shell cove's events 16 and 17 are heard everywhere but in room 244.
        song = 8;
    } else {
        // With no row for the room, song stays -1 and nothing new is started.
        for (const room_song_row& r : game_content().room_songs)
            if (r.room == current_room) {
                song = r.song;
                break;
            }
    }
    if (song >= 0) play_music(song, music_by_room);
}

void install_room_music() {
    move_hooks.room_music = room_music;
    newgame_hooks.room_music = room_music;
    restart_steps.room_music = room_music;
}
