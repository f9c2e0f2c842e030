// The RGN writer and the stand-in region entries.  See tools/region_writer.h.
#include "tools/region_writer.h"
#include "tools/le_bytes.h"
#include "tools/standin_travel.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace {

constexpr int ENTRIES = 256;
constexpr int ENTRY_BYTES = 6;
constexpr size_t DIRECTORY_BYTES = ENTRIES * ENTRY_BYTES;

// Every room picture and the room it shows (the first room where several
// share one picture), with the state-dependent pictures of four rooms.
struct room_view {
    int room;
    int picture;
};
constexpr room_view room_views[] = {
    {3, 0x20C},   {4, 0x220},   {11, 0x206},  {35, 0x219},   {25, 0x20D},   {43, 0x200},   {44, 0x201},
    {58, 0x214},  {66, 0x300},  {71, 0x30B},  {77, 0x30D},   {87, 0x305},   {93, 0x400},   {94, 0x401},
    {100, 0x402}, {105, 0x406}, {111, 0x438}, {152, 0x50B},  {158, 0x500},  {162, 0x504},  {178, 0x511},
    {182, 0x516}, {171, 0x510}, {116, 0x600}, {133, 0x61C},  {138, 0x61F},  {143, 0x627},  {201, 0x700},
    {202, 0x702}, {217, 0x70C}, {233, 0x71C}, {221, 0x711},  {208, 0x707},  {191, 0x800},  {198, 0x804},
    {251, 0x900}, {253, 0x908}, {246, 0x905}, {262, 0x90C},  {267, 0x911},  {274, 0x919},  {244, 0x903},
    {303, 0xB00}, {280, 0xA00}, {290, 0xA42}, {293, 0xA11},  {304, 0xB02},  {312, 0xB05},  {316, 0xB0E},
    {319, 0xC00}, {325, 0xC04}, {332, 0xC08}, {338, 0xD00},  {339, 0xD01},  {352, 0xD04},  {357, 0xE00},
    {358, 0xE27}, {482, 0x4600}, {361, 0xE37}, {368, 0xE01}, {385, 0xE30},  {394, 0xF00},  {398, 0xF01},
    {401, 0xF03}, {411, 0xF0C}, {417, 0xF1A}, {418, 0x1000}, {426, 0x1001}, {429, 0x1004}, {431, 0x100C},
    {432, 0x100D}, {435, 0x1100}, {437, 0x1103}, {440, 0x1106}, {445, 0x1200}, {452, 0x1203}, {460, 0x1205},
    {461, 0x1216}, {471, 0x1300}, {472, 0x1311}, {479, 0x1317}, {466, 0x1303}, {66, 0x304},   {466, 0x1302},
    {178, 0x515}, {368, 0xE16},
};

// The travel maps: pictures 0x4B00 + map - 1; each destination is a click
// region over its landing mark and its label (given in 640 x 480 pixels),
// numbered from 1.
constexpr int MAP_FILE = TRAVEL_PIC_FIRST_FILE;
constexpr int MAPS_WITH_REGIONS = 4;

// A room view's hot-spots (320 x 200 units relative to the view, which shows
// 264 x 122 of them): a box and a triangle, both naming the room.
rgn_entry room_entry(int room) {
    rgn_entry e;
    e.present = true;
    e.region0_id = 0;
    e.shapes.push_back(rgn_rect(uint16_t(room), 40, 30, 100, 80));
    e.shapes.push_back(rgn_polygon(uint16_t(room), {{150, 20}, {230, 100}, {130, 100}}));
    return e;
}

// The hot-spots of objects in some room views: {picture, region id, box};
// the region id names the object a click finds.
struct object_spot {
    int picture;
    uint16_t id, x1, y1, x2, y2;
};
constexpr object_spot object_spots[] = {
    // The ship before and after 477 is aboard: the device, the runes, the
    // surface, the pocket on it, 239, the stone and 477.
    {0x1303, 468, 200, 10, 250, 40}, {0x1303, 470, 20, 80, 56, 100}, {0x1303, 469, 110, 90, 170, 110},
    {0x1303, 414, 120, 60, 150, 84}, {0x1303, 239, 180, 60, 210, 84}, {0x1303, 413, 60, 20, 100, 50},
    {0x1303, 477, 10, 10, 40, 40},   {0x1302, 468, 200, 10, 250, 40}, {0x1302, 470, 20, 80, 56, 100},
    {0x1302, 469, 110, 90, 170, 110},
    // The way north (480) seen from 471 and 479.
    {0x1300, 480, 190, 20, 250, 60}, {0x1317, 480, 200, 20, 240, 80},
    // 472: 473, the hub's character, the book and 477's picture 478.
    {0x1311, 473, 100, 90, 132, 110}, {0x1311, 474, 120, 30, 160, 100}, {0x1311, 342, 60, 90, 92, 110},
    {0x1311, 478, 20, 90, 52, 110},
    // The gem vault.  66 (both pictures): the ladder hole, the ladder, the
    // booth, the table, the bench and the lamp.
    {0x300, 67, 20, 95, 60, 118}, {0x300, 68, 70, 20, 90, 110}, {0x300, 69, 200, 30, 250, 90},
    {0x300, 70, 130, 90, 190, 110}, {0x300, 75, 100, 100, 128, 118}, {0x300, 76, 220, 10, 240, 28},
    {0x304, 67, 20, 95, 60, 118}, {0x304, 68, 70, 20, 90, 110}, {0x304, 75, 100, 100, 128, 118},
    {0x304, 76, 220, 10, 240, 28},
    // 71: the ladder, the guards and the clerk.
    {0x30B, 68, 10, 10, 30, 110}, {0x30B, 72, 60, 40, 120, 80}, {0x30B, 73, 160, 40, 200, 100},
    // 77: the device, the lock, the gems and the section before the boxes they lie in.
    {0x30D, 83, 190, 84, 210, 100}, {0x30D, 81, 55, 75, 71, 87}, {0x30D, 85, 40, 78, 64, 92},
    {0x30D, 86, 66, 78, 86, 92}, {0x30D, 80, 30, 70, 90, 100}, {0x30D, 82, 180, 80, 220, 104},
    {0x30D, 78, 100, 10, 170, 60}, {0x30D, 79, 230, 40, 260, 110},
    // 87: the flask, the sleeper, the heap, the rafters and the sacks.
    {0x305, 89, 60, 90, 80, 110}, {0x305, 90, 150, 70, 210, 100}, {0x305, 88, 200, 90, 250, 114},
    {0x305, 91, 20, 5, 260, 20}, {0x305, 92, 10, 100, 50, 120},
    // The pipe works.  43: the way through; 3: the three ways through.
    {0x200, 10, 180, 30, 230, 90},
    {0x20C, 19, 10, 10, 40, 60},     {0x20C, 20, 110, 5, 150, 25},   {0x20C, 21, 230, 30, 260, 90},
    // 44: the woman, the box, the stones, the bed, the seat, the table with
    // the jug, the vessel and the flask, the chest, the wrap, the section and the way west.
    {0x201, 49, 150, 40, 190, 100},  {0x201, 45, 10, 10, 40, 40},    {0x201, 46, 200, 5, 260, 25},
    {0x201, 47, 10, 60, 40, 90},     {0x201, 48, 50, 100, 80, 118},  {0x201, 53, 80, 85, 130, 100},
    {0x201, 50, 82, 70, 92, 84},     {0x201, 51, 110, 70, 124, 84},  {0x201, 54, 94, 70, 108, 84},
    {0x201, 52, 200, 60, 240, 90},   {0x201, 56, 220, 100, 244, 114}, {0x201, 55, 30, 104, 60, 114},
    {0x201, 19, 250, 30, 262, 60},
    // 11: the bench, the section on it, the note, the character (region 6
    // of the view, after the room's two shapes, moves with him), 22, 23 in
    // it, the pipe's end, the bucket, the sign and the way north.
    {0x206, 12, 80, 70, 160, 90},    {0x206, 13, 90, 60, 150, 69},   {0x206, 15, 110, 100, 130, 114},
    {0x206, 17, 115, 50, 150, 110},  {0x206, 22, 30, 90, 60, 118},   {0x206, 23, 40, 96, 56, 108},
    {0x206, 14, 150, 60, 160, 69},   {0x206, 24, 130, 56, 154, 69},  {0x206, 18, 200, 10, 250, 30},
    {0x206, 19, 120, 0, 160, 8},
    // 25: the bench, the old dwarf, 28 in his hands, the pipe, the pipes
    // along the wall, the valve, the crate, the section in it, 23 in the pipe.
    {0x20D, 26, 20, 90, 80, 110},    {0x20D, 27, 30, 50, 70, 89},    {0x20D, 28, 60, 70, 80, 80},
    {0x20D, 30, 120, 20, 220, 40},   {0x20D, 31, 120, 0, 260, 18},   {0x20D, 32, 230, 40, 250, 60},
    {0x20D, 33, 200, 90, 250, 118},  {0x20D, 34, 210, 96, 240, 106}, {0x20D, 23, 170, 24, 180, 36},
    // 35: the guard, the way north, the table with its three things, the seat, the walls.
    {0x219, 36, 110, 60, 160, 100},  {0x219, 38, 110, 10, 170, 50},  {0x219, 39, 190, 90, 250, 110},
    {0x219, 40, 195, 80, 208, 89},   {0x219, 41, 212, 80, 225, 89},  {0x219, 42, 229, 80, 242, 89},
    {0x219, 48, 20, 90, 60, 110},    {0x219, 64, 0, 0, 100, 10},     {0x219, 65, 260, 0, 262, 120},
    // 4: the blocker, the heap, the pipes, the box, the tracks, the way through.
    {0x220, 5, 190, 40, 250, 90},    {0x220, 6, 120, 95, 170, 115},  {0x220, 7, 10, 10, 40, 30},
    {0x220, 8, 40, 70, 80, 100},     {0x220, 9, 90, 100, 115, 118},  {0x220, 10, 251, 40, 262, 90},
    // 58: the holder, 60 on it, 61, the wall and the runes.
    {0x214, 59, 120, 80, 160, 100},  {0x214, 60, 132, 70, 148, 79},  {0x214, 61, 180, 60, 200, 76},
    {0x214, 62, 210, 30, 250, 90},   {0x214, 63, 20, 20, 60, 60},
};

rgn_entry map_entry(int map) {
    rgn_entry e;
    e.present = true;
    for (const standin_map_destination& l : standin_map_destinations) {
        if (l.map != map) continue;
        int x = l.x / 2, y = l.y * 5 / 12;
        e.shapes.push_back(rgn_rect(uint16_t(l.region), uint16_t(std::max(x - 8, 0)), uint16_t(std::max(y - 2, 0)),
                                    uint16_t(std::min(x + 44, 319)), uint16_t(std::min(y + 12, 199))));
    }
    return e;
}

std::map<int, std::vector<rgn_entry>> standin_tables() {
    std::map<int, std::vector<rgn_entry>> files;
    auto place = [&](int picture, const rgn_entry& e) {
        std::vector<rgn_entry>& entries = files[picture >> 8];
        size_t index = size_t(picture & 0xFF);
        if (entries.size() <= index) entries.resize(index + 1);
        entries[index] = e;
    };
    for (const room_view& v : room_views) {
        rgn_entry e = room_entry(v.room);
        // Object spots come after the room's own shapes: the hit test takes
        // the last region that holds the point, so a spot wins where they
        // overlap.
        for (const object_spot& o : object_spots)
            if (o.picture == v.picture) e.shapes.push_back(rgn_rect(o.id, o.x1, o.y1, o.x2, o.y2));
        place(v.picture, e);
    }
    for (int map = 1; map <= MAPS_WITH_REGIONS; ++map) place(MAP_FILE * 256 + map - 1, map_entry(map));
    return files;
}

}  // namespace

rgn_shape rgn_rect(uint16_t id, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    return rgn_shape{id, 2, {x1, y1, x2, y2}};
}

rgn_shape rgn_polygon(uint16_t id, const std::vector<std::pair<uint16_t, uint16_t>>& points) {
    rgn_shape s;
    s.id = id;
    s.n = uint16_t(points.size());
    for (const auto& [x, y] : points) {
        s.values.push_back(x);
        s.values.push_back(y);
    }
    return s;
}

std::string build_rgn_file(const std::vector<rgn_entry>& entries) {
    std::string out(DIRECTORY_BYTES, '\0');
    for (size_t e = 0; e < entries.size() && e < size_t(ENTRIES); ++e) {
        const rgn_entry& entry = entries[e];
        if (!entry.present) continue;
        if (out.size() > 0xFFFF) return std::string();
        set_u16(out, e * ENTRY_BYTES, uint16_t(out.size()));
        set_u16(out, e * ENTRY_BYTES + 2, entry.region0_id);
        set_u16(out, e * ENTRY_BYTES + 4, uint16_t(entry.shapes.size()));
        for (const rgn_shape& s : entry.shapes) {
            put_u16(out, s.id);
            put_u16(out, s.n);
            for (uint16_t v : s.values) put_u16(out, v);
        }
    }
    return out;
}

bool write_rgn_file(const std::string& path, const std::vector<rgn_entry>& entries) {
    std::string bytes = build_rgn_file(entries);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

void patch_rgn_entry(std::string& file, int entry, uint16_t offset, uint16_t region0_id, uint16_t count) {
    if (entry < 0 || entry >= ENTRIES || file.size() < size_t(entry + 1) * ENTRY_BYTES) return;
    set_u16(file, size_t(entry) * ENTRY_BYTES, offset);
    set_u16(file, size_t(entry) * ENTRY_BYTES + 2, region0_id);
    set_u16(file, size_t(entry) * ENTRY_BYTES + 4, count);
}

std::vector<rgn_entry> standin_rgn_entries(int file) {
    auto tables = standin_tables();
    auto it = tables.find(file);
    return it == tables.end() ? std::vector<rgn_entry>() : it->second;
}

std::vector<int> standin_rgn_files() {
    std::vector<int> files;
    for (const auto& [file, entries] : standin_tables()) files.push_back(file);
    return files;
}
