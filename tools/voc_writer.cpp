// Writer of the VOC archive (see voc_writer.h).
#include "tools/voc_writer.h"

#include <fstream>

// Lays out sample entries as one archive image in memory and writes that image to disk. An empty
// image stands for failure, which cannot be mistaken for an empty archive, since zero entries
// still give six bytes.
std::vector<uint8_t> voc_file_bytes(const std::vector<std::vector<uint8_t>>& entries) {
    size_t n = entries.size() + 1;
    if (n > 0xFFFF) return {};
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    put(uint32_t(n), 2);
    // Offsets count from the file's start: entries of 3 and 5 bytes give 14, 17 and 22.
    uint64_t offset = 2 + 4 * n;
    for (const std::vector<uint8_t>& e : entries) {
        put(uint32_t(offset), 4);
        offset += e.size();
    }
    if (offset > 0xFFFFFFFFu) return {};
    put(uint32_t(offset), 4);
    for (const std::vector<uint8_t>& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}

bool write_voc_file(const std::string& path, const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> bytes = voc_file_bytes(entries);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}
