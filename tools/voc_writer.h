// Writer of the VOC file: the game's own archive of raw samples (not a
// Creative Voice File).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// u16 n (= entries + 1), n ascending u32 offsets (the last one ends the last
// entry), then the entries' 8-bit unsigned mono samples (22050 Hz).  An
// empty entry has two equal offsets.  Empty when there are too many entries.
std::vector<uint8_t> voc_file_bytes(const std::vector<std::vector<uint8_t>>& entries);
bool write_voc_file(const std::string& path, const std::vector<std::vector<uint8_t>>& entries);
