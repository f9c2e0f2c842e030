// The list of saved games in the SAVEDATA folder and the save and restore
// dialog that picks one.
//
// Only files named exactly as the game names its saves ("TVEIL" + three
// digits 000..255 + ".SAV") count; any other file in the folder is passed
// over, and a save whose description cannot be read is left out of the list
// (its number stays taken), so a stray or damaged file never stops saving or
// restoring, and a delete or an overwrite only ever touches the file of the
// entry chosen.
#pragma once

#include <cstdint>

#include "engine/save_files.h"

struct save_entry {
    uint16_t number;   // file number 0..255
    uint16_t date;     // the file's time of last write, packed as DOS packs it
    uint16_t time;
};

// The list, while the dialog runs: newest first, with each description (at
// most 31 characters) and the line pointers the list box shows (a null
// pointer after the last).
extern save_entry save_list[SAVE_FILE_LIMIT];
extern const char* save_names[SAVE_FILE_LIMIT + 1];
extern int save_count;
extern int next_save_number;   // the lowest file number not in use; 256 when all are

// Builds the list; 1 (the folder may hold no saved game), 0 when it cannot.
int list_saves();
void free_save_list();
// Deletes the file of entry `index`; 1, or 0 when it could not be deleted
// (the list is unchanged then).
int delete_save(int index);
// The entry whose description equals the text (letters in either case), or
// unless `exact` the first one that begins with it; -1 for none.
int find_save(const char* text, int exact);
// Nonzero when the texts differ other than in the case of letters.
int text_differs(const char* a, const char* b);
// 1 when the SAVEDATA folder holds a saved game.
int saved_games_exist();

// The dialog: a file number 0..255 (its description is in
// save_description), or -1 when cancelled or there was nothing to restore.
int choose_save(int restore);
int save_dialog(int restore);
