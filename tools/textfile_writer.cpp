// The text-file writer (see textfile_writer.h).
#include "tools/textfile_writer.h"
#include "tools/le_bytes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <queue>

#include "tools/standin.h"
#include "tools/standin_books.h"

namespace {

constexpr int NO_SYMBOL = -1;

// A Huffman tree node: a leaf (symbol >= 0) or two children.
struct node {
    int symbol = NO_SYMBOL;
    int child[2] = {-1, -1};
};

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The symbols of one string: greedy longest dictionary match, else the byte.
bool tokenize(const text_entry& t, const std::vector<std::string>& dict, std::vector<int>& out, std::string* why) {
    out.clear();
    if (t.form == text_entry::NO_CODE) return true;
    const std::string& s = t.text;
    const int d = int(dict.size());
    for (size_t i = 0; i < s.size();) {
        int best = -1;
        size_t best_len = 0;
        for (int k = 0; k < d; ++k) {
            const std::string& w = dict[size_t(k)];
            if (w.size() > best_len && s.compare(i, w.size(), w) == 0) {
                best = k;
                best_len = w.size();
            }
        }
        if (best >= 0) {
            out.push_back(128 + best);
            i += best_len;
            continue;
        }
        int c = static_cast<unsigned char>(s[i]);
        if (c >= 128 && c < 128 + d) {
            *why = "byte " + std::to_string(c) + " is a dictionary symbol";
            return false;
        }
        out.push_back(c);
        ++i;
    }
    if (t.form == text_entry::NORMAL) out.push_back(0);
    return true;
}

// The reader's decoding rule, to prove that every string comes back.
std::string reference_decode(const std::string& bytes, const std::vector<int16_t>& tree,
                             const std::vector<std::string>& dict) {
    std::string out;
    const int root = int(tree.size()) - 2;
    int n = int(bytes.size()), pos = 0, last = 1, node_at = root, bits = 0;
    unsigned byte = 0;
    while (n > 0 || last != 0) {
        if (bits == 0) {
            if (n == 0) break;
            byte = static_cast<unsigned char>(bytes[size_t(pos++)]);
            bits = 8;
            --n;
        }
        int e = tree[size_t(node_at + int(byte & 1))];
        byte >>= 1;
        --bits;
        if (e >= 0) {
            node_at = e;
            continue;
        }
        int s = -e - 1;
        last = s;
        node_at = root;
        if (s >= 128 && s < 128 + int(dict.size())) out += dict[size_t(s - 128)];
        else out.push_back(char(s));
        if (out.size() > 70000) break;
    }
    return out;
}

}  // namespace

bool build_text_file(const text_file_contents& contents, std::string* bytes, std::string* error, text_file_layout* layout) {
    const auto& dict = contents.dictionary;
    if (contents.sections.size() > 256) return fail(error, "more than 256 sections");
    if (dict.size() > 128) return fail(error, "more than 128 dictionary strings");
    for (const std::string& w : dict)
        if (w.empty() || w.find('\0') != std::string::npos) return fail(error, "empty dictionary string or NUL in one");

    // Symbols of every string, and their frequencies.
    std::vector<std::vector<std::vector<int>>> symbols(contents.sections.size());
    uint64_t freq[256] = {};
    for (size_t s = 0; s < contents.sections.size(); ++s) {
        if (contents.sections[s].size() > 0xFFFF) return fail(error, "section with more than 65535 strings");
        symbols[s].resize(contents.sections[s].size());
        for (size_t e = 0; e < contents.sections[s].size(); ++e) {
            std::string why;
            if (!tokenize(contents.sections[s][e], dict, symbols[s][e], &why))
                return fail(error, "text " + std::to_string(s) + ":" + std::to_string(e) + ": " + why);
            for (int sym : symbols[s][e]) ++freq[sym];
        }
    }

    // The Huffman tree; ties broken by creation order, so output is stable.
    std::vector<node> nodes;
    using item = std::pair<uint64_t, int>;   // frequency, node
    std::priority_queue<item, std::vector<item>, std::greater<item>> queue;
    for (int sym = 0; sym < 256; ++sym)
        if (freq[sym]) {
            nodes.push_back({sym, {-1, -1}});
            queue.push({freq[sym], int(nodes.size()) - 1});
        }
    if (queue.empty()) {
        nodes.push_back({0, {-1, -1}});
        queue.push({1, 0});
    }
    while (queue.size() > 1) {
        item a = queue.top();
        queue.pop();
        item b = queue.top();
        queue.pop();
        nodes.push_back({NO_SYMBOL, {a.second, b.second}});
        queue.push({a.first + b.first, int(nodes.size()) - 1});
    }
    int root = queue.top().second;
    if (nodes[size_t(root)].symbol != NO_SYMBOL) {
        // One symbol only: a root pair with the leaf on both sides.
        nodes.push_back({NO_SYMBOL, {root, root}});
        root = int(nodes.size()) - 1;
    }

    // The file's pairs in post-order (children first, so the root comes
    // last); a code per symbol.
    std::vector<int16_t> tree;
    std::vector<std::vector<bool>> codes(256);
    std::vector<bool> path;
    std::function<int(int)> emit = [&](int n) -> int {
        const node& nd = nodes[size_t(n)];
        if (nd.symbol != NO_SYMBOL) {
            if (codes[size_t(nd.symbol)].empty()) codes[size_t(nd.symbol)] = path;
            return -nd.symbol - 1;
        }
        int entry[2];
        for (int b = 0; b < 2; ++b) {
            path.push_back(b != 0);
            entry[b] = emit(nd.child[b]);
            path.pop_back();
        }
        int at = int(tree.size());
        tree.push_back(int16_t(entry[0]));
        tree.push_back(int16_t(entry[1]));
        return at;
    };
    emit(root);
    if (tree.size() > 0xFFFF) return fail(error, "tree too large");

    // Padding after the last symbol follows internal nodes only (down the
    // deepest branch), so that a string without a terminator decodes no
    // extra symbol from it.  With codes of 8 bits or more that always works;
    // the round-trip check below refuses the rest.
    std::vector<int> height(nodes.size(), 0);
    std::function<int(int)> measure = [&](int n) -> int {
        const node& nd = nodes[size_t(n)];
        if (nd.symbol != NO_SYMBOL) return height[size_t(n)] = 0;
        return height[size_t(n)] = 1 + std::max(measure(nd.child[0]), measure(nd.child[1]));
    };
    measure(root);
    std::vector<bool> pad_path;
    for (int n = root; pad_path.size() < 8;) {
        const node& nd = nodes[size_t(n)];
        int b = height[size_t(nd.child[1])] > height[size_t(nd.child[0])] ? 1 : 0;
        if (nodes[size_t(nd.child[b])].symbol != NO_SYMBOL) break;
        pad_path.push_back(b != 0);
        n = nd.child[b];
    }

    // The strings' bytes.
    std::vector<std::vector<std::string>> coded(contents.sections.size());
    for (size_t s = 0; s < contents.sections.size(); ++s) {
        coded[s].resize(symbols[s].size());
        for (size_t e = 0; e < symbols[s].size(); ++e) {
            std::vector<bool> bits;
            for (int sym : symbols[s][e]) bits.insert(bits.end(), codes[size_t(sym)].begin(), codes[size_t(sym)].end());
            for (size_t k = 0; bits.size() % 8; ++k) bits.push_back(k < pad_path.size() ? pad_path[k] : false);
            std::string& out = coded[s][e];
            out.assign(bits.size() / 8, '\0');
            for (size_t k = 0; k < bits.size(); ++k)
                if (bits[k]) out[k / 8] = char(static_cast<unsigned char>(out[k / 8]) | (1u << (k % 8)));
            if (out.size() > 0xFFFF) return fail(error, "text " + std::to_string(s) + ":" + std::to_string(e) + " too long");
            const text_entry& t = contents.sections[s][e];
            std::string expect = t.form == text_entry::NO_CODE ? std::string() : t.text;
            if (t.form == text_entry::NORMAL) expect.push_back('\0');
            if (reference_decode(out, tree, dict) != expect)
                return fail(error, "text " + std::to_string(s) + ":" + std::to_string(e) + " would not decode back");
        }
    }

    // The file.
    std::string f;
    put_u16(f, uint32_t(contents.sections.size()));
    for (size_t s = 0; s < contents.sections.size(); ++s) {
        uint64_t size = 0;
        for (const std::string& c : coded[s]) size += c.size();
        if (size > 0xFFFFFFFFu) return fail(error, "section too large");
        put_u16(f, uint32_t(coded[s].size()));
        put_u32(f, uint32_t(size));
    }
    text_file_layout lay;
    lay.lengths = f.size();
    for (const auto& sec : coded)
        for (const std::string& c : sec) put_u16(f, uint32_t(c.size()));
    lay.tree_count = f.size();
    put_u16(f, uint32_t(tree.size()));
    lay.tree = f.size();
    for (int16_t e : tree) put_u16(f, uint16_t(e));
    lay.tree_entries = int(tree.size());
    lay.dictionary_count = f.size();
    put_u16(f, uint32_t(dict.size()));
    if (!dict.empty()) {
        std::string block;
        for (const std::string& w : dict) {
            put_u16(f, uint32_t(block.size()));
            block += w;
            block.push_back('\0');
        }
        if (block.size() > 0xFFFF) return fail(error, "dictionary too large");
        put_u16(f, uint32_t(block.size()));
        f += block;
    }
    lay.data = f.size();
    for (const auto& sec : coded)
        for (const std::string& c : sec) f += c;
    *bytes = std::move(f);
    if (layout) *layout = lay;
    return true;
}

bool write_text_file(const std::string& path, const text_file_contents& contents, std::string* error) {
    std::string bytes;
    if (!build_text_file(contents, &bytes, error)) return false;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) return fail(error, "cannot write " + path);
    return true;
}

// ---- the stand-in text file -----------------------------------------------------------------

namespace {

// The highest entry the game names in each section (-1: none).  The stand-in
// file gives each section that many entries and 32 more, rounded up to 16,
// so that references not listed in one place (computed ones, table rows) are
// covered too.  Section 0 holds the conversation texts (identifiers 0 ..
// 2016); sections 0x23 .. 0x2B are the nine books' page lists.
constexpr int max_referenced[STANDIN_TEXT_SECTIONS] = {
    2016, 2,    0x13, -1,   0x20, 0x4B, 0x23, 0x01,   // 00 .. 07
    0x10, 0x12, 0x02, -1,   0x192, 0xC2, 0x8C, 0xB6,  // 08 .. 0F
    0xE7, 0x44, 0x14D, 0xCD, 0x71, 0x73, 0x7D, 0x7D,  // 10 .. 17
    0x10B, 0x9A, 0x90, 0x72, 0x61, 0x9C, 0x39, 0x03,  // 18 .. 1F
    0x18, -1,   -1,   6,    32,   10,   10,   6,      // 20 .. 27
    6,    6,    35,   16,   0,    -1,   -1,   0x0A,   // 28 .. 2F
};

}  // namespace

int standin_text_count(int section) {
    if (section < 0 || section >= STANDIN_TEXT_SECTIONS) return 0;
    int n = max_referenced[section] + 1 + 32;
    return (n + 15) / 16 * 16;
}

std::string standin_text(int section, int entry) {
    char id[16];
    std::snprintf(id, sizeof id, "[%02X:%04X]", unsigned(section) & 0xFF, unsigned(entry) & 0xFFFF);
    std::string book_text;
    if (standin_book_text(section, entry, &book_text)) return book_text;
    // The score line: the points it names, and the end of the turn's text
    // that it can carry, which the game relies on to show it at once.
    if (section == 0x04 && entry == 0x001F) return "[04:001F%s%d point%s]%c";
    if (section == 0x02) {
        // The tutorial reads its script records with this format.
        if (entry == 0x0004) return "%d %d %d %d %d";
        // Help captions: "x,y,w," and one skipped character before the text.
        if (entry == 0x0003 || (entry >= 0x0008 && entry <= 0x0013)) return std::string("0,0,200, ") + id;
    }
    return id;
}

text_file_contents standin_text_contents() {
    text_file_contents contents;
    // Frequent pieces of the placeholders, so the dictionary is exercised.
    contents.dictionary = {":00", ":01", ":0", "]", "[1", "[0"};
    contents.sections.resize(STANDIN_TEXT_SECTIONS);
    for (int s = 0; s < STANDIN_TEXT_SECTIONS; ++s)
        for (int e = 0; e < standin_text_count(s); ++e) contents.sections[size_t(s)].push_back(standin_text(s, e));
    return contents;
}

namespace {
bool write_standin_text(const std::string& path) {
    std::string error;
    if (write_text_file(path, standin_text_contents(), &error)) return true;
    std::fprintf(stderr, "tveil-standin: TVEILSTR.DAT: %s\n", error.c_str());
    return false;
}
}  // namespace

void add_text_standin_files(std::vector<standin_file>& files) {
    files.push_back({"TVEILSTR.DAT", "text file: entry NNNN of section SS reads [SS:NNNN]", write_standin_text});
}
