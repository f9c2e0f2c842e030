// The files of saved games: their names in the SAVEDATA folder and the
// description each begins with.  The saving and restoring (engine/save.h)
// and the dialog that lists the saves (engine/save_dialog.h) both use them.
#pragma once

#include <string>

constexpr int SAVE_DESCRIPTION_BYTES = 32;
constexpr int SAVE_DESCRIPTION_CHARS = 31;
constexpr int SAVE_FILE_LIMIT = 256;   // TVEIL000 .. TVEIL255

// The description of the save being written or last read (not saved state).
extern char save_description[SAVE_DESCRIPTION_BYTES];

// The path of a file in the SAVEDATA folder (upper case).
std::string save_folder_path(const char* name);
// The path of saved game n: SAVEDATA\TVEILnnn.SAV.
std::string saved_game_path(int n);
