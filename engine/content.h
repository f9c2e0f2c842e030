// The game world's content that the engine's rules read: the object table
// and the first values of the records and the verb-list pool, the exit
// table, the sentence builder's verb pairs and object lists, the rooms'
// pictures, and the object and event lists of the built-in rules.
//
// The engine holds no content of its own: the world builds these tables
// (world/) and hands them over once at start-up with install_world_content,
// before anything reads the objects.  Until then every table is empty and
// every object reads as none.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/objects.h"
#include "engine/saved_state.h"

// What a click on a pair of objects means; tried as (first, second) and,
// when only objects were clicked, also the other way round.
struct verb_pair_row {
    int32_t verb;
    int16_t first;
    int16_t second;
};

// The picture a room shows (file number x 256 + index).
struct room_picture_row {
    int16_t room;
    int32_t picture;
};

// The song a room plays: song -1 lets the chooser pick it (the chooser is
// called with 0).
struct room_music_row {
    int16_t room;
    int16_t song;
    void (*chooser)(int why);
};

// The song of a room whose music row names the chooser by room.
struct room_song_row {
    int16_t room;
    int16_t song;
};

// A verb that an object's list offers in the data but that a new game takes
// away.
struct removed_verb_row {
    int16_t obj;
    int16_t verb;
};

// A book page whose first showing a new game waits for.
struct book_page_row {
    int8_t book, page;
};

// A timed event that Wait waits out, in a room (0: any room).
struct wait_event_row {
    int32_t event;
    int16_t room;
};

struct world_content {
    // The object model, and the first values of the saved blocks that are
    // content rather than a rule.
    object_tables objects;
    saved_content saved;

    // Sentence building.
    std::span<const verb_pair_row> verb_pairs;
    std::span<const int16_t> openable;       // Open and Close apply to these
    std::span<const int16_t> pipe_parts;     // Put applies to these on the pipe (30)
    std::span<const int16_t> put_in;         // Put reads "in" for these as the second object
    std::span<const int16_t> pipe_ends;      // Put 23 reads "in" for these

    // New game and the room view.
    std::span<const room_picture_row> room_pictures;   // searched front to back
    std::span<const removed_verb_row> removed_verbs;
    std::span<const book_page_row> watched_pages;

    // Room music.
    std::span<const room_music_row> room_music;   // the first row of a room decides
    std::span<const room_song_row> room_songs;

    // The built-in rules of the command road and the default verbs.
    std::span<const int16_t> animal_takes;       // things an animal takes like anyone else
    std::span<const int16_t> quick_transfers;    // Rune Transfer on these takes no turn
    std::span<const wait_event_row> wait_events;
};

// Takes the world's content (the tables must outlive the program) and puts
// the records and every saved block to their first values.
void install_world_content(const world_content& content);

// The content installed (empty tables before install_world_content).
const world_content& game_content();

// 1 when obj is one of list's objects.
int listed(std::span<const int16_t> list, int obj);
