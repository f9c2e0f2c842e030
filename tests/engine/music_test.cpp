// Room music on the test world with the audio layer playing the stand-in
// songs: the table, the three choosers, and the places that start it.
#include <gtest/gtest.h>

#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/music.h"
#include "engine/objects.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/test_audio.h"
#include "engine/timed.h"
#include "system/sound/audio.h"
#include "system/text_fixture.h"
#include "test_world.h"

namespace {

struct music_world : text_fixture {
    music_world() {
        EXPECT_EQ(start_test_audio(51), -1) << platform.out << platform.err;
        build_test_world();
        window(0, 0, 639, 99);
        reset_saved_state();
        clear_timed_events();
        party_count = 1;
        party_list[1] = {};
    }
    ~music_world() override {
        stop_test_audio();
        leave_test_world();
    }
    // The song that plays after room_music in `room`.
    static int song_in(int room) {
        current_room = int16_t(room);
        room_music(room);
        return playing_song();
    }
    static int playing_song() {
        for (int s = 0; s <= 50; ++s)
            if (music_playing(s)) return s;
        return -1;
    }
};

}  // namespace

TEST_F(music_world, RoomsWithASongStartItAndOthersKeepWhatPlays) {
    const struct {
        int room, song;
    } cases[] = {{472, 13}, {116, 0}, {133, 0}, {138, 0}, {3, 37}, {432, 23}, {93, 11}, {482, 13}};
    for (const auto& c : cases) EXPECT_EQ(song_in(c.room), c.song) << c.room;
    EXPECT_EQ(song_in(93), 11);
    for (int room : {2, 385, 487}) EXPECT_EQ(song_in(room), 11) << room << " has no row: the song goes on";
}

TEST_F(music_world, TheVaultRoomsFollowTheVaultScene) {
    const struct {
        uint8_t done, captured;
        int song;
    } cases[] = {{0, 0, 24}, {1, 0, 8}, {1, 1, 24}, {0, 1, 24}};
    for (const auto& c : cases) {
        gv_vault_scene_done = c.done;
        captured_ship = c.captured;
        for (int room : {66, 87, 71, 77}) EXPECT_EQ(song_in(room), c.song) << room << " " << int(c.done) << int(c.captured);
    }
}

TEST_F(music_world, Room401FollowsItsEvents) {
    EXPECT_EQ(song_in(401), 38);
    for (int id : {30, 31}) {
        schedule_event(id, 3);
        EXPECT_EQ(song_in(401), 23) << id;
        cancel_event(id);
    }
    EXPECT_EQ(song_in(401), 38);
}

TEST_F(music_world, TheSecondRealmsRoomsAndTheShip) {
    constexpr int COMPANION = 235;
    // The rooms' own songs.
    EXPECT_EQ(song_in(466), 39);
    EXPECT_EQ(song_in(268), 48);
    EXPECT_EQ(song_in(201), 26);

    // The companion's song: while it is in the party or anywhere in the room.
    companion235_song = 1;
    EXPECT_EQ(song_in(253), 35) << "the companion is elsewhere";
    move_obj(COMPANION, 253, 0);
    EXPECT_EQ(song_in(253), 48);
    move_obj(COMPANION, 0, 0);
    party_list[1] = {0, COMPANION};
    party_count = 2;
    EXPECT_EQ(song_in(221), 48);
    // On the ship only while it stands at landing room 251 or 201.
    EXPECT_EQ(song_in(466), 39);
    for (int16_t at : {251, 201}) {
        ship_landing_room = at;
        EXPECT_EQ(song_in(466), 48) << at;
    }

    // The cove's events 16 and 17 while the ship stands at 251, except in 244.
    companion235_song = 0;
    ship_landing_room = 251;
    schedule_event(17, 2);
    EXPECT_EQ(song_in(262), 8);
    EXPECT_EQ(song_in(244), 43);
    ship_landing_room = 201;
    EXPECT_EQ(song_in(262), 1);
}

TEST_F(music_world, AChooserCalledAtItsSongsTriggerDoesNothing) {
    EXPECT_EQ(song_in(93), 11);
    current_room = 466;
    for (void (*c)(int) : {music_by_room, music_by_state, music_by_events}) {
        c(0x101);
        EXPECT_EQ(playing_song(), 11);
    }
}

TEST_F(music_world, TheMoveAndTheRestartPointStartTheRoomsMusic) {
    install_room_music();
    current_room = tw::HALL;
    ASSERT_EQ(goto_room(tw::CELLAR), 1);
    EXPECT_EQ(playing_song(), 27);
    stop_music(-1);
    enter_restart_point(RESTART_UNDO);
    EXPECT_EQ(playing_song(), 27);
}
