// The writer of the text file "TVEILSTR.DAT", the exact inverse of the
// reader: numbered sections of strings, a dictionary of frequent strings
// (symbols 128 + k), and one Huffman code over all symbols with the tree in
// the file's pair form (root pair last, leaves as complemented symbols).
// Each string is coded as its characters and a terminating symbol 0, packed
// least significant bit first, in whole bytes.
//
// The tests build their fixtures with it; the stand-in data generator writes
// a text file in which entry NNNN of section SS reads "[SS:NNNN]".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct standin_file;

// One string of a section.  The unusual forms exist for fixtures: a string
// of compressed length 0 (nothing coded, decodes to nothing) and a string
// whose code has no terminating symbol.
struct text_entry {
    enum form_t { NORMAL, NO_CODE, NO_TERMINATOR };
    std::string text;
    form_t form = NORMAL;

    text_entry() = default;
    text_entry(std::string t, form_t f = NORMAL) : text(std::move(t)), form(f) {}
    text_entry(const char* t) : text(t) {}
};

struct text_file_contents {
    std::vector<std::vector<text_entry>> sections;   // at most 256
    std::vector<std::string> dictionary;             // at most 128, non-empty, no NUL
};

// Where the parts of a built file lie (for corrupt-file fixtures).
struct text_file_layout {
    size_t blocks = 2;             // the S text_block records
    size_t lengths = 0;            // the first length table
    size_t tree_count = 0;         // u16 T
    size_t tree = 0;               // the T entries
    size_t dictionary_count = 0;   // u16 D
    size_t data = 0;               // the compressed data
    int tree_entries = 0;
};

// Builds the file.  False with a reason when the contents cannot be written: too
// many sections, strings or dictionary entries, a literal byte that the
// dictionary's symbols take (128 .. 128 + D - 1), a string longer than a
// length-table entry can say, or a string that would not decode back.
bool build_text_file(const text_file_contents& contents, std::string* bytes, std::string* error = nullptr,
                     text_file_layout* layout = nullptr);
bool write_text_file(const std::string& path, const text_file_contents& contents, std::string* error = nullptr);

// ---- the stand-in text file -----------------------------------------------------------------

// The number of entries the stand-in file gives section s (0 past the last).
int standin_text_count(int section);
constexpr int STANDIN_TEXT_SECTIONS = 0x30;
// The stand-in text of entry `entry` of section `section`: "[SS:NNNN]", except
// for the few entries whose content the program parses (the tutorial's record
// format and the help captions' "x,y,w," prefix) and the books' page texts,
// which go on after their "[SS:NNNN]" with words enough to fill pages.
std::string standin_text(int section, int entry);
text_file_contents standin_text_contents();
// Adds TVEILSTR.DAT (current folder) to the set.
void add_text_standin_files(std::vector<standin_file>& files);
