// The text file and the text cache (see textfile.h).
//
// The head of the file is read once at start-up; one section's length table
// is held at a time; texts are decoded on a cache miss.  The cache is one
// buffer of texts back to back with a directory of at most 31 entries kept in
// buffer order; the least recently used text is evicted and the buffer
// compacted, so no per-text allocation stays behind.
//
// Each cache entry records the bytes its text takes in the buffer.  A decoded
// string may hold a NUL before its end or may end without one (the format
// allows both), so the length of a text cannot be recomputed with strlen when
// it is evicted: the recorded length is used for the slide, always.
#include "system/text/textfile.h"

#include <cstring>
#include <string>

#include "platform/core.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/base/memmgr.h"
#include "system/graphics/video.h"
#include "system/text/lineedit.h"
#include "system/text/textwin.h"

int text_file = 0;
int section_count = 0;
text_block text_sections[TEXT_MAX_SECTIONS];
int max_section_texts = 0, total_texts = 0;
long lengths_start = 0, texts_start = 0;
uint16_t* section_lengths = nullptr;
uint16_t current_section = NO_SECTION;
int16_t* huffman_tree = nullptr;
int tree_size = 0;
char* dictionary = nullptr;
int dictionary_size = 0, dictionary_count = 0;
const char* dictionary_entries[TEXT_MAX_DICTIONARY];
char* text_cache = nullptr;
uint32_t text_cache_size = 0, text_cache_used = 0;
text_cache_entry cache_entries[TEXT_CACHE_ENTRIES];
int cache_count = 0;

// The bytes of the compressed data block (the file must hold them).
static uint64_t data_bytes = 0;

// ---- block transfers ----------------------------------------------------------------------

size_t read_block(void* buffer, size_t size, size_t count, int file) {
    size_t got = (size && count) ? read_items(file, buffer, size, count) : count;
    if (got == 0 && size && count) print_text("[Disk read error]");
    return got;
}

size_t write_block(const void* data, size_t size, size_t count, int file) {
    size_t put = (size && count) ? write_items(file, data, size, count) : count;
    if (put < count) print_text("[Disk write error]");
    return put;
}

// ---- helpers ---------------------------------------------------------------------------------

static void* alloc_string_block(uint32_t size) {
    void* p = alloc_fixed(size ? size : 1);
    if (p) set_block_type(p, MEM_STRING);
    return p;
}

static void free_block(void*& p) {
    if (p) mem_free(p);
    p = nullptr;
}

template <class T>
static void free_typed(T*& p) {
    void* v = const_cast<void*>(static_cast<const void*>(p));
    free_block(v);
    p = nullptr;
}

static int read_u16(int file, uint16_t* value) {
    uint8_t b[2];
    if (read_block(b, 2, 1, file) != 1) return 0;
    *value = le_reader(b, sizeof b).u16();
    return 1;
}

// ---- opening and closing ------------------------------------------------------------------

[[noreturn]] static void text_file_fatal(const std::string& message) {
    close_text_file();
    text_mode();
    con_out(message);
    dos_exit(19);
}

[[noreturn]] static void text_file_missing() {
    text_file_fatal(std::string("ERROR: Unable to open the file ") + TEXT_FILE_NAME +
                    ".  Check for proper installation.\n");
}

// A file that opens but cannot be read as a text file says what is wrong.
[[noreturn]] static void text_file_damaged(const char* why) {
    text_file_fatal(std::string("ERROR: The file ") + TEXT_FILE_NAME + " is damaged: " + why +
                    ".  Check for proper installation.\n");
}

[[noreturn]] static void text_memory_short() {
    close_text_file();
    message_box("No memory for text data");
    quit_program();
}

// Every non-negative entry must name an even pair index inside the tree and
// every leaf a symbol 0..255, so that decoding can never leave the tree.
static bool tree_valid(const int16_t* tree, int t) {
    if (t < 2 || (t & 1)) return false;
    for (int i = 0; i < t; ++i) {
        int e = tree[i];
        if (e >= 0) {
            if ((e & 1) || e > t - 2) return false;
        } else if (-e - 1 > 255) {
            return false;
        }
    }
    return true;
}

int open_text_file() {
    close_text_file();
    text_file = file_open(TEXT_FILE_NAME, "rb");
    if (!text_file) text_file_missing();
    long file_size = file_length(text_file);

    uint16_t s = 0;
    if (!read_u16(text_file, &s)) text_file_damaged("it is cut short");
    if (s > TEXT_MAX_SECTIONS) text_file_damaged("its section count is wrong");
    uint8_t blocks[TEXT_MAX_SECTIONS * 6];
    if (s && read_block(blocks, 6, s, text_file) != s) text_file_damaged("its section table is cut short");
    max_section_texts = 0;
    total_texts = 0;
    data_bytes = 0;
    le_reader sections(blocks, 6u * s);
    for (int i = 0; i < s; ++i) {
        text_sections[i].count = sections.u16();
        text_sections[i].size = sections.u32();
        if (text_sections[i].count > max_section_texts) max_section_texts = text_sections[i].count;
        total_texts += text_sections[i].count;
        data_bytes += text_sections[i].size;
    }

    section_lengths = static_cast<uint16_t*>(alloc_string_block(2u * uint32_t(max_section_texts)));
    if (!section_lengths) text_memory_short();
    current_section = NO_SECTION;

    lengths_start = file_tell(text_file);
    if (lengths_start < 0 || lengths_start + 2L * total_texts > file_size || file_seek(text_file, 2L * total_texts, 1) != 0)
        text_file_damaged("its text lengths are cut short");

    uint16_t t = 0;
    if (!read_u16(text_file, &t)) text_file_damaged("its decoding tree is missing");
    huffman_tree = static_cast<int16_t*>(alloc_string_block(2u * t));
    if (!huffman_tree) text_memory_short();
    tree_size = t;
    if (t) {
        uint8_t* raw = reinterpret_cast<uint8_t*>(huffman_tree);
        if (read_block(raw, 2, t, text_file) != t) text_file_damaged("its decoding tree is cut short");
        le_reader nodes(raw, 2u * t);   // each node replaced by its value where it was read
        for (int i = 0; i < t; ++i) huffman_tree[i] = nodes.s16();
    }
    if (!tree_valid(huffman_tree, tree_size)) text_file_damaged("its decoding tree is malformed");

    uint16_t d = 0;
    if (!read_u16(text_file, &d) || d > TEXT_MAX_DICTIONARY) text_file_damaged("its dictionary count is wrong");
    dictionary_count = 0;
    if (d > 0) {
        uint8_t offsets[TEXT_MAX_DICTIONARY * 2];
        if (read_block(offsets, 2, d, text_file) != d) text_file_damaged("its dictionary is cut short");
        uint16_t b = 0;
        if (!read_u16(text_file, &b)) text_file_damaged("its dictionary is cut short");
        dictionary = static_cast<char*>(alloc_string_block(b));
        if (!dictionary) text_memory_short();
        dictionary_size = b;
        if (b && read_block(dictionary, 1, b, text_file) != b) text_file_damaged("its dictionary is cut short");
        // Each string must start inside the block and end with a NUL inside it.
        le_reader starts(offsets, 2u * d);
        for (int k = 0; k < d; ++k) {
            uint16_t off = starts.u16();
            if (off >= b || !std::memchr(dictionary + off, 0, size_t(b - off)))
                text_file_damaged("its dictionary is malformed");
            dictionary_entries[k] = dictionary + off;
        }
        dictionary_count = d;
    }

    texts_start = file_tell(text_file);
    if (texts_start < 0 || uint64_t(texts_start) + data_bytes > uint64_t(file_size))
        text_file_damaged("its texts are cut short");
    section_count = s;

    for (uint32_t size = TEXT_CACHE_MAX; size >= TEXT_CACHE_MIN; size -= TEXT_CACHE_STEP) {
        text_cache = static_cast<char*>(alloc_string_block(size));
        if (text_cache) {
            text_cache_size = size;
            break;
        }
    }
    if (!text_cache) text_memory_short();
    text_cache_used = 0;
    cache_count = 0;
    return 0;
}

void close_text_file() {
    if (text_file) file_close(text_file);
    text_file = 0;
    section_count = 0;
    free_typed(section_lengths);
    free_typed(huffman_tree);
    free_typed(dictionary);
    free_typed(text_cache);
    current_section = NO_SECTION;
    tree_size = 0;
    dictionary_size = 0;
    dictionary_count = 0;
    text_cache_size = 0;
    text_cache_used = 0;
    cache_count = 0;
    max_section_texts = 0;
    total_texts = 0;
}

// ---- decoding ----------------------------------------------------------------------------------

int decode_text(char* destination, int capacity, int byte_count, int file, const int16_t* tree, int tree_entries,
                const char* const* entries, int entry_count, bool* overflow) {
    if (overflow) *overflow = false;
    if (!destination || capacity <= 0 || !tree || tree_entries < 2) return 0;
    const int root = tree_entries - 2;
    int n = byte_count;
    int written = 0;
    int last = 1;   // "none": anything but 0
    int node = root;
    int bits_left = 0;
    unsigned byte = 0;
    uint8_t chunk[256];
    int chunk_pos = 0, chunk_len = 0;
    while (n > 0 || last != 0) {
        if (bits_left == 0) {
            if (n == 0) break;
            if (chunk_pos == chunk_len) {
                int want = n < int(sizeof chunk) ? n : int(sizeof chunk);
                chunk_len = int(read_block(chunk, 1, size_t(want), file));
                chunk_pos = 0;
                // A short read ends the string: what was read is decoded,
                // nothing is made up from stale bytes.
                if (chunk_len == 0) break;
                if (chunk_len < want) n = chunk_len;
            }
            byte = chunk[chunk_pos++];
            bits_left = 8;
            --n;
        }
        int b = int(byte & 1);
        byte >>= 1;
        --bits_left;
        int e = tree[node + b];
        if (e >= 0) {
            if ((e & 1) || e > root) return written;   // a tree not checked by the caller
            node = e;
            continue;
        }
        int symbol = -e - 1;
        last = symbol;
        node = root;
        if (symbol >= 128 && symbol < 128 + entry_count) {
            const char* s = entries[symbol - 128];
            size_t len = std::strlen(s);
            if (written + int(len) > capacity) {
                if (overflow) *overflow = true;
                return written;
            }
            std::memcpy(destination + written, s, len);
            written += int(len);
        } else {
            if (written >= capacity) {
                if (overflow) *overflow = true;
                return written;
            }
            destination[written++] = char(symbol);
        }
    }
    return written;
}

// ---- the cache -------------------------------------------------------------------------------

void evict_text() {
    if (cache_count <= 0) return;
    int victim = 0;
    for (int i = 1; i < cache_count; ++i)
        if (cache_entries[i].age > cache_entries[victim].age) victim = i;
    uint32_t offset = cache_entries[victim].offset;
    uint32_t length = cache_entries[victim].length;
    if (offset + length > text_cache_used) length = text_cache_used - offset;   // cannot happen; keeps the slide inside
    std::memmove(text_cache + offset, text_cache + offset + length, text_cache_used - offset - length);
    text_cache_used -= length;
    for (int i = victim; i + 1 < cache_count; ++i) cache_entries[i] = cache_entries[i + 1];
    --cache_count;
    for (int i = victim; i < cache_count; ++i) cache_entries[i].offset = uint16_t(cache_entries[i].offset - length);
}

static void age_all() {
    for (int i = 0; i < cache_count; ++i)
        if (cache_entries[i].age < 0xFFFF) ++cache_entries[i].age;
}

static bool load_section_lengths(int section) {
    if (current_section == section) return true;
    long at = lengths_start;
    for (int i = 0; i < section; ++i) at += 2L * text_sections[i].count;
    current_section = NO_SECTION;
    int count = text_sections[section].count;
    if (file_seek(text_file, at, 0) != 0) return false;
    if (count) {
        uint8_t* raw = reinterpret_cast<uint8_t*>(section_lengths);
        if (read_block(raw, 2, size_t(count), text_file) != size_t(count)) return false;
        le_reader lengths(raw, 2 * size_t(count));   // each length replaced where it was read
        for (int i = 0; i < count; ++i) section_lengths[i] = lengths.u16();
    }
    current_section = uint16_t(section);
    return true;
}

static void report_no_space(uint32_t used, uint32_t r, uint32_t size) {
    con_out("ERROR: No space for text " + std::to_string(used) + " + " + std::to_string(r) +
            " >= " + std::to_string(size) + "\n");
}

std::string text_string(text_ref ref) {
    const char* t = get_text(ref);
    return t ? std::string(t) : std::string();
}

const char* get_text(text_ref ref) {
    if (ref.is_literal()) return ref.literal();
    if (!ref.is_ref()) return nullptr;   // 0, or a 32-bit value that names nothing
    uint32_t key = ref.key();
    for (int i = 0; i < cache_count; ++i) {
        if (cache_entries[i].key == key) {
            age_all();
            cache_entries[i].age = 0;
            return text_cache + cache_entries[i].offset;
        }
    }
    int section = int(key >> 16);
    int entry = int(key & 0xFFFF);
    if (!text_file || !text_cache || section >= section_count || entry >= text_sections[section].count) return nullptr;
    if (!load_section_lengths(section)) return nullptr;

    // The string must lie inside its section, and the section inside the file.
    uint64_t at = uint64_t(texts_start);
    for (int i = 0; i < section; ++i) at += text_sections[i].size;
    uint64_t within = 0;
    for (int i = 0; i < entry; ++i) within += section_lengths[i];
    int n = section_lengths[entry];
    if (within + uint64_t(n) > text_sections[section].size) return nullptr;
    if (file_seek(text_file, long(at + within), 0) != 0) return nullptr;

    const uint32_t size = text_cache_size;
    // Room for the text and the NUL put behind it; a text of size - 1 bytes
    // or more can never be cached.
    const int capacity = int(size) - 1;
    char* temp = static_cast<char*>(alloc_fixed(size));
    if (!temp) {
        // No temporary block: the text goes straight to the front of an
        // emptied cache.
        cache_count = 0;
        text_cache_used = 0;
        bool overflow = false;
        int r = decode_text(text_cache, capacity, n, text_file, huffman_tree, tree_size, dictionary_entries,
                            dictionary_count, &overflow);
        uint32_t length = (r > 0 && text_cache[r - 1] == 0) ? uint32_t(r) : uint32_t(r) + 1;
        if (overflow || length >= size) {
            report_no_space(0, overflow ? size : length, size);
            return nullptr;
        }
        text_cache[length - 1] = 0;
        cache_entries[0] = {key, 0, 0, uint16_t(length)};
        cache_count = 1;
        text_cache_used = length;
        return text_cache;
    }
    set_block_type(temp, MEM_STRING);
    bool overflow = false;
    int r = decode_text(temp, capacity, n, text_file, huffman_tree, tree_size, dictionary_entries, dictionary_count,
                        &overflow);
    // The text's bytes in the cache: what was decoded, with a NUL behind it
    // unless the decoded string ended with its own.
    uint32_t length = (r > 0 && temp[r - 1] == 0) ? uint32_t(r) : uint32_t(r) + 1;
    temp[length - 1] = 0;
    if (overflow || length >= size) {
        // Too long for even the empty cache: evicting would not help.
        report_no_space(text_cache_used, overflow ? size : length, size);
        mem_free(temp);
        return nullptr;
    }
    while (text_cache_used + length >= size) evict_text();
    if (cache_count >= TEXT_CACHE_ENTRIES) evict_text();
    age_all();
    text_cache_entry& e = cache_entries[cache_count++];
    e = {key, uint16_t(text_cache_used), 0, uint16_t(length)};
    std::memcpy(text_cache + text_cache_used, temp, length);
    text_cache_used += length;
    mem_free(temp);
    return text_cache + e.offset;
}
