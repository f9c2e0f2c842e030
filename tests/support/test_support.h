// Helpers shared by the test suites: a started platform with captured console
// output, and running code that may end the program.
#pragma once

#include <functional>
#include <string>

#include "platform/core.h"

// Starts the platform (headless host, fresh state) and captures the console.
struct platform_fixture {
    std::string out, err;
    platform_fixture();
    ~platform_fixture();
};

// Runs fn; returns the exit code if it ended the program through dos_exit,
// or -1 if it returned normally.
int run_to_exit(const std::function<void()>& fn);

// A fresh temporary folder for one test, removed afterwards.
struct temp_dir {
    std::string path;
    temp_dir();
    ~temp_dir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// Writes the files of the stand-in data set whose paths `wanted` accepts
// into folder (subfolders made as needed), each checked.
void write_standin_files(const std::string& folder, bool (*wanted)(const std::string& path));

// Writes / reads a whole host file.
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
