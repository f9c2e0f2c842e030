// Room music: the song each room plays.
//
// Every room with music of its own names its song in one table of the
// world's content; a room absent from the table lets the song that plays go
// on.  A few rooms choose their song by the state of the world: their row
// names a chooser instead.  room_music runs when the player enters a room,
// after a new game, a restore, an undo or a restart, after the full screens,
// and when the game world asks for it.
#pragma once

// Starts the room's music; nothing for a room without a row.
void room_music(int room);

// The choosers.  0 means choose a song and start it; any other value is the
// call the audio layer makes at the song's trigger (always nonzero) and does
// nothing.
void music_by_state(int why);
void music_by_events(int why);
void music_by_room(int why);

// Puts room_music into the move, the new game and the restart steps.
void install_room_music();
