// The stand-in data set: a complete, small data folder made by the project's
// own writers, on which the game runs end to end.
#pragma once

#include <string>
#include <vector>

// One file the game opens, relative to the data folder (the game's current
// folder), with the writer that lays it down.
struct standin_file {
    const char* path;          // host path inside the data folder
    const char* what;          // what the game uses it for
    bool (*write)(const std::string& full_path);
};

// Every file of the stand-in set.
const std::vector<standin_file>& standin_files();

// Writes the whole set into `folder` (created if needed).  Returns false with
// a message on the error stream when something cannot be written.
bool write_standin(const std::string& folder);
