// The configuration: the file "CORVAN.INI" and the words of the command line,
// both upper-cased, looked up by key.
//
// A lookup finds the key by plain substring search (so "SOUND" is also found
// inside "MYSOUND"; existing configuration files are written for this), then
// skips `field` fields: a field is a run of characters other than tab, blank
// and "=", fields are separated by runs of those, and CR, LF and NUL end the
// line.  The field's text is read as a hexadecimal number.  On the command
// line the only line end is the end of the text, so fields run on into the
// following words ("SPEED 2" and "SPEED=2" both give field 1 = 2).
#pragma once

#include <string>

// The whole configuration file, upper-cased, with a NUL after its last byte
// (a MEM_INI block); the empty text before read_config.
extern char* ini_text;
// The command-line words 1 .. argc - 1 joined by single blanks, upper-cased,
// at most COMMAND_LINE_MAX characters as on DOS.
extern std::string command_line;
constexpr size_t COMMAND_LINE_MAX = 127;

// Loads "CORVAN.INI" from the current folder, else from `folder` (which ends
// in a backslash; start-up passes "C:\TVEIL\"), and the command line.  No file
// in either place: "Please run 'INSTALL.EXE' before playing the game." on the
// error stream and exit code 1.  No memory for the file's text: a message on
// standard output and exit code 16.
void read_config(int argc, const char* const* argv, const char* folder);

// Looks `key` up on the command line, and only when it is not there in the
// file (so a key on the command line hides the file's entry wholly).  With
// `out` non-null the field's text is copied there: at most `max` characters
// and a NUL (out holds max + 1 bytes), "" when the field is missing.  Result:
// the field as a hexadecimal number, 0 when the field is missing, -1 when the
// key occurs in neither text (out is then left untouched).  The key is not
// changed (it is upper-cased in a copy).
int config_value(const char* key, int field, char* out, int max);
// The same lookup in one given text; -1 for a null text or key.
int find_config_value(const char* text, const char* key, int field, char* out, int max);

// Frees ini_text (back to the empty text) and empties the command line.
void free_config();
