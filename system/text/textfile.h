// The text file "TVEILSTR.DAT" and the text cache.
//
// The game's narrative texts live in one file, Huffman-coded with a
// dictionary of frequent strings and divided into numbered sections.  Game
// code names a text with a text_ref; get_text turns it into a NUL-terminated
// text, decoding it on a miss and keeping recently used texts in a small
// cache (one buffer of at most 3072 bytes with a directory of 31 entries).
//
// Everything the file says is checked: section and dictionary counts against
// their tables, the tree's entries against the tree, the dictionary offsets
// against its block, each string's compressed length against its section,
// and the decoder never writes past the cache's size.  A file whose head is
// inconsistent is refused like a missing one; a single bad text gives null.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// ---- text references ------------------------------------------------------------------

// A text reference: either an entry of the text file, 0xF0SSNNNN (entry NNNN
// of section SS), or a literal text of the program.  The 32-bit form is what
// tables and saved state hold; a literal is kept as a real pointer, never
// squeezed into 32 bits.  A 32-bit value whose top byte is not 0xF0 names no
// text (0 is the null text).
class text_ref {
public:
    static constexpr uint32_t REF_TAG = 0xF0000000u;
    static constexpr uint32_t REF_TAG_MASK = 0xFF000000u;

    constexpr text_ref() = default;
    constexpr text_ref(std::nullptr_t) {}
    constexpr text_ref(const char* literal) : literal_(literal) {}
    // Any integer: its low 32 bits as the 32-bit form (tables write
    // 0xF00C0001; 0 is the null text).
    template <std::integral T>
    constexpr text_ref(T value) : value_(uint32_t(value)) {}
    template <class E>
        requires std::is_enum_v<E>
    constexpr text_ref(E value) : value_(uint32_t(value)) {}

    // A text-file reference 0xF0SSNNNN.
    static constexpr text_ref entry(int section, int number) {
        return text_ref(REF_TAG | (uint32_t(section & 0xFF) << 16) | uint32_t(number & 0xFFFF));
    }
    // The reference read back from saved state.
    static constexpr text_ref from_saved(uint32_t value) { return text_ref(value); }

    constexpr bool is_ref() const { return !literal_ && (value_ & REF_TAG_MASK) == REF_TAG; }
    constexpr bool is_literal() const { return literal_ != nullptr; }
    constexpr bool is_null() const { return !literal_ && value_ == 0; }
    // The 32-bit form: the reference, or 0 for a literal (saved state can
    // hold no pointer) and for the null text.
    constexpr uint32_t saved_form() const { return literal_ ? 0 : value_; }
    constexpr uint32_t value() const { return literal_ ? 0 : value_; }
    constexpr const char* literal() const { return literal_; }
    constexpr int section() const { return int((value_ >> 16) & 0xFF); }
    constexpr int number() const { return int(value_ & 0xFFFF); }
    // The cache key of a reference: its low 24 bits.
    constexpr uint32_t key() const { return value_ & 0xFFFFFF; }

    constexpr bool operator==(const text_ref& other) const = default;

private:
    uint32_t value_ = 0;
    const char* literal_ = nullptr;
};

// ---- the file and the cache ---------------------------------------------------------------

constexpr const char* TEXT_FILE_NAME = "TVEILSTR.DAT";
constexpr int TEXT_MAX_SECTIONS = 256;
constexpr int TEXT_MAX_DICTIONARY = 128;
constexpr int TEXT_CACHE_ENTRIES = 31;
constexpr uint32_t TEXT_CACHE_MAX = 3072;
constexpr uint32_t TEXT_CACHE_MIN = 1024;
constexpr uint32_t TEXT_CACHE_STEP = 256;
constexpr uint16_t NO_SECTION = 0xFFFF;

#pragma pack(push, 1)
struct text_block {
    uint16_t count;   // strings of the section
    uint32_t size;    // bytes of the section's compressed data
};
#pragma pack(pop)
static_assert(sizeof(text_block) == 6);

struct text_cache_entry {
    uint32_t key;
    uint16_t offset;   // in text_cache
    uint16_t age;      // 0 = most recently used
    uint16_t length;   // bytes the text takes in the buffer, its NUL included
};

// Run-time state (read by tests and the debug report).
extern int text_file;                  // file-table number, 0 = closed
extern int section_count;
extern text_block text_sections[TEXT_MAX_SECTIONS];
extern int max_section_texts, total_texts;
extern long lengths_start, texts_start;
extern uint16_t* section_lengths;
extern uint16_t current_section;
extern int16_t* huffman_tree;
extern int tree_size;
extern char* dictionary;
extern int dictionary_size, dictionary_count;
extern const char* dictionary_entries[TEXT_MAX_DICTIONARY];
extern char* text_cache;
extern uint32_t text_cache_size, text_cache_used;
extern text_cache_entry cache_entries[TEXT_CACHE_ENTRIES];
extern int cache_count;

// Block transfers that report disk errors.  read_block returns the whole
// items read and prints "[Disk read error]" into the current window when
// none was; write_block prints "[Disk write error]" when fewer than count
// items were written.
size_t read_block(void* buffer, size_t size, size_t count, int file);
size_t write_block(const void* data, size_t size, size_t count, int file);

// Opens "TVEILSTR.DAT" from the current folder and reads its head.  Returns
// 0.  A missing file returns to text mode, prints "ERROR: Unable to open the
// file TVEILSTR.DAT.  Check for proper installation." and ends the program
// with code 19; a file whose head is damaged does the same with "ERROR: The
// file TVEILSTR.DAT is damaged: " and what is wrong; tables that do not fit
// in memory show "No memory for text data" and end it through quit_program.
int open_text_file();
// Closes the file and frees every block; every reference then gives null.
void close_text_file();

// The text of a reference: the literal itself, a pointer into the cache
// (valid until the next get_text that misses), or null for the null text, a
// section or entry not in the file, a 32-bit value that is no reference, or
// a text that cannot be decoded or cached.
const char* get_text(text_ref ref);
// A copy of the text that outlives the cache: empty for the null text and
// for one that could not be read.
std::string text_string(text_ref ref);

// Decodes one string of `byte_count` compressed bytes from the file's current
// position into destination, writing at most `capacity` bytes; returns the
// bytes written, the terminating NUL included when it was decoded.  Sets
// *overflow (when given) when the text did not fit.
int decode_text(char* destination, int capacity, int byte_count, int file, const int16_t* tree, int tree_entries,
                const char* const* entries, int entry_count, bool* overflow = nullptr);

// Removes the oldest cached text (nothing when the cache is empty).
void evict_text();
