// The writer of RGN region files, the inverse of the region loader: a
// directory of 256 six-byte entries (u16 offset of the entry's records, 0 =
// empty; u16 id of region 0; u16 record count), then each present entry's
// records: u16 id, u16 n, then the rectangle x1, y1, x2, y2 when n = 2,
// otherwise n points (u16 x, u16 y).  Little-endian, 320 x 200 units.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct rgn_shape {
    uint16_t id = 0;
    uint16_t n = 2;                 // 2: rectangle; otherwise the point count
    std::vector<uint16_t> values;   // x1, y1, x2, y2, or x, y per point
};

rgn_shape rgn_rect(uint16_t id, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
rgn_shape rgn_polygon(uint16_t id, const std::vector<std::pair<uint16_t, uint16_t>>& points);

struct rgn_entry {
    bool present = false;           // not present: offset 0
    uint16_t region0_id = 0;
    std::vector<rgn_shape> shapes;
};

// The whole file: entries 0 .. entries.size() - 1 (at most 256; the rest of
// the directory empty).  Empty when the records would not fit the 16-bit
// offsets.
std::string build_rgn_file(const std::vector<rgn_entry>& entries);
bool write_rgn_file(const std::string& path, const std::vector<rgn_entry>& entries);

// Raw directory patching for corrupt-file fixtures.
void patch_rgn_entry(std::string& file, int entry, uint16_t offset, uint16_t region0_id, uint16_t count);

// The stand-in region entries of one RGN file number (empty when the
// stand-in set has none for it), and the file numbers that have some.
std::vector<rgn_entry> standin_rgn_entries(int file);
std::vector<int> standin_rgn_files();
