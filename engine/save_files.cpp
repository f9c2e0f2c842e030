// The files of saved games.
#include "engine/save_files.h"

#include <cctype>

#include "engine/globals.h"
#include "system/base/files.h"

// Builds upper-case paths for saved games and for other files in the save folder, and holds the
// description text that saving, restoring and the dialog share.
char save_description[SAVE_DESCRIPTION_BYTES];

namespace {

std::string upper(std::string s) {
    // toupper is defined only for unsigned char values and EOF, so a negative char is converted
    // first.
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

}  // namespace

std::string save_folder_path(const char* name) {
    std::string folder = save_data_path;
    return upper(folder.empty() ? std::string(name) : folder + "\\" + name);
}

std::string saved_game_path(int n) { return upper(data_file_name(DATA_SAV_OUT, n)); }
