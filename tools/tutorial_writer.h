// The writer of the tutorial's script "TVEIL000.HLP": one record per line,
// its five fields (delay until the next record in ms, event type, x, y, code;
// 640 x 480 pixels) as decimal numbers separated by blanks, which is the
// layout of the stand-in text file's record format "%d %d %d %d %d"; a
// caption's text ("x,y,w," in the 320 x 200 game space, a blank, the text)
// follows its record on the same line after one blank.  Lines end in CR LF,
// as DOS editors wrote them.
//
// The stand-in script plays a short tour of the main screen on the stand-in
// data: captions, a key that walks west, a click on the compass that walks
// back, the automap by its key and a walk by a click on the map, each kind of
// event that the game posts to itself, and the end record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct standin_file;

struct tutorial_line {
    int32_t delay = 0, type = 0, x = 0, y = 0, code = 0;
    std::string caption;   // type 0x4000 only

    tutorial_line(int32_t d = 0, int32_t t = 0, int32_t px = 0, int32_t py = 0, int32_t c = 0, std::string text = {})
        : delay(d), type(t), x(px), y(py), code(c), caption(std::move(text)) {}
};

std::string build_tutorial_script(const std::vector<tutorial_line>& lines);
std::vector<tutorial_line> standin_tutorial();
// Adds TVEIL000.HLP (current folder) to the set.
void add_tutorial_standin_files(std::vector<standin_file>& files);
