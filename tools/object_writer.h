// The writer of "object.dat", the object names file: an unsigned 16-bit
// little-endian byte count N, then N bytes of names, each ended by a NUL.
//
// The records name their texts by 1-based byte positions, so the writer is
// driven by the same table of name positions that the records start with
// (object_name_table): each text is laid down at its position, cut to the
// room before the next position.  The tests build their fixtures with it;
// the stand-in data generator writes placeholder names built from the object
// number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct standin_file;

// The characters a text may have at a 1-based position of the table: up to
// the next position used, or to the end of the 4280-byte names buffer, less
// its NUL.  0 for a position that the table does not use.
int object_name_room(uint16_t pos);

// The placeholder name of an object for a room of `room` characters: "obj44",
// else "o44", else "44", else as many of its digits as fit.
std::string placeholder_name(int obj, int room);

// The text each object's name and short name should read; the writer cuts it
// to the room at its position.
using object_name_source = std::function<std::string(int obj, bool short_name)>;

// The names text (without the count) for the table's positions, N bytes:
// everything up to the NUL of the last text.
std::string build_object_names(const object_name_source& names);
// The whole file: count, then the text.
std::string build_object_dat(const object_name_source& names);
// The file with the placeholder names.
std::string build_placeholder_object_dat();
// A file of a raw names text: its count (or `count` when given) and the
// bytes, for corrupt fixtures.
std::string object_dat_from_text(const std::string& text, int count = -1);

bool write_object_dat(const std::string& path, const object_name_source& names);

// Appends "OBJECT.DAT" with the placeholder names to the stand-in set.
void add_object_standin_files(std::vector<standin_file>& files);
