// The object names file writer.
#include "tools/object_writer.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/objects.h"
#include "tools/standin.h"
#include "world/object_data.h"

namespace {

// Every position the table uses, in order.
const std::set<uint16_t>& used_positions() {
    // Built once, on the first call. Position 0 means no text and is left out, and a position
    // shared by several names counts once.
    static const std::set<uint16_t> positions = [] {
        std::set<uint16_t> s;
        for (const object_name_pos& n : object_name_table) {
            if (n.name) s.insert(n.name);
            if (n.short_name) s.insert(n.short_name);
        }
        return s;
    }();
    return positions;
}

bool write_placeholders(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << build_placeholder_object_dat();
    return bool(f);
}

}  // namespace

int object_name_room(uint16_t pos) {
    const std::set<uint16_t>& used = used_positions();
    auto it = used.find(pos);
    if (it == used.end()) return 0;
    auto next = std::next(it);
    // Positions are 1-based, so the last text ends against 4281: at 4271 it has room for 9
    // characters, with its NUL at 4280.
    int end = next == used.end() ? OBJECT_NAMES_SIZE + 1 : *next;
    return std::max(0, end - pos - 1);
}

std::string placeholder_name(int obj, int room) {
    std::string digits = std::to_string(obj);
    for (std::string name : {"obj" + digits, "o" + digits})
        if (int(name.size()) <= room) return name;
    // Cut digits may no longer be unique: with room 2, objects 123 and 124 both read "12".
    return digits.substr(0, size_t(std::max(0, room)));
}

std::string build_object_names(const object_name_source& names) {
    std::string text(OBJECT_NAMES_SIZE, '\0');
    size_t end = 0;
    auto put = [&](uint16_t pos, const std::string& s) {
        if (!pos) return;
        // Without this cut a long text would run over its own NUL and into the next position's
        // text.
        std::string t = s.substr(0, size_t(object_name_room(pos)));
        text.replace(pos - 1, t.size(), t);
        // Counts the NUL too: "obj7" at position 6 gives 5 + 4 + 1 = 10. Taking the maximum lets
        // the table list positions in any order.
        end = std::max(end, size_t(pos - 1) + t.size() + 1);
    };
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        const object_name_pos& n = object_name_table[obj - 1];
        put(n.name, names(obj, false));
        put(n.short_name, names(obj, true));
    }
    text.resize(end);
    return text;
}

std::string object_dat_from_text(const std::string& text, int count) {
    // A given count is not checked against the text, so the two may disagree. 4280 is stored as B8
    // 10.
    uint16_t n = uint16_t(count < 0 ? text.size() : size_t(count));
    std::string file;
    file += char(n & 0xFF);
    file += char(n >> 8);
    return file + text;
}

std::string build_object_dat(const object_name_source& names) { return object_dat_from_text(build_object_names(names)); }

std::string build_placeholder_object_dat() {
    return build_object_dat([](int obj, bool short_name) {
        // The room is looked up before naming so that a shorter form is chosen, instead of
        // "obj123" being cut to "obj12".
        const object_name_pos& n = object_name_table[obj - 1];
        return placeholder_name(obj, object_name_room(short_name ? n.short_name : n.name));
    });
}

bool write_object_dat(const std::string& path, const object_name_source& names) {
    std::ofstream f(path, std::ios::binary);
    f << build_object_dat(names);
    return bool(f);
}

void add_object_standin_files(std::vector<standin_file>& files) {
    files.push_back({"OBJECT.DAT", "object names", write_placeholders});
}
