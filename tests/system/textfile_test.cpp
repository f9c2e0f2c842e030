// The text file and the text cache.
#include "system/text/textfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "text_fixture.h"
#include "tools/textfile_writer.h"

namespace {

struct textfile_fixture : text_fixture {
    std::vector<void*> hogs;
    ~textfile_fixture() override {
        for (void* p : hogs) mem_free(p);
        close_text_file();
    }

    void write(const text_file_contents& contents, text_file_layout* layout = nullptr, std::string* bytes_out = nullptr) {
        std::string bytes, error;
        ASSERT_TRUE(build_text_file(contents, &bytes, &error, layout)) << error;
        write_file(dir.file(TEXT_FILE_NAME), bytes);
        if (bytes_out) *bytes_out = bytes;
    }
    void open() { ASSERT_EQ(run_to_exit([] { open_text_file(); }), -1); }

    // Takes memory until no block of `below` bytes can be had.
    void exhaust_memory(uint32_t below) {
        for (uint32_t size = 1u << 24; size >= 16;) {
            void* p = alloc_fixed(size);
            if (p) hogs.push_back(p);
            else size /= 2;
            if (largest_free() < below && size < below) break;
        }
    }

    // The cache's directory describes its buffer exactly: texts back to back
    // in entry order, each with its NUL, adding up to the bytes in use.
    static void expect_cache_consistent() {
        uint32_t at = 0;
        for (int i = 0; i < cache_count; ++i) {
            EXPECT_EQ(cache_entries[i].offset, at) << "entry " << i;
            ASSERT_GT(cache_entries[i].length, 0) << "entry " << i;
            EXPECT_EQ(text_cache[at + cache_entries[i].length - 1], 0) << "entry " << i;
            at += cache_entries[i].length;
        }
        EXPECT_EQ(at, text_cache_used);
        EXPECT_LT(text_cache_used, text_cache_size);
    }
};

std::string filler(int n, char seed) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char('a' + (seed + i * 7) % 26));
    return s;
}

// Three sections: the edge forms, dictionary hits, and texts long enough
// that reading them all crosses many evictions.
text_file_contents round_trip_contents() {
    text_file_contents contents;
    contents.dictionary = {"the ", "tion", "ing", "e"};
    contents.sections.push_back({"", "a", "the nation of the thing", "\xE0\xFF high bytes \x84", "tion", filler(1500, 3)});
    std::vector<text_entry> longs;
    for (int i = 0; i < 40; ++i) longs.push_back(filler(150 + i * 9, char(i)));
    contents.sections.push_back(longs);
    contents.sections.push_back({filler(3070, 1)});   // the longest text the cache can hold
    return contents;
}

TEST_F(textfile_fixture, RoundTripOfEveryTextAcrossEvictions) {
    text_file_contents contents = round_trip_contents();
    write(contents);
    open();
    EXPECT_EQ(section_count, 3);
    EXPECT_EQ(text_cache_size, TEXT_CACHE_MAX);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t s = 0; s < contents.sections.size(); ++s) {
            for (size_t e = 0; e < contents.sections[s].size(); ++e) {
                const char* t = get_text(text_ref::entry(int(s), int(e)));
                ASSERT_NE(t, nullptr) << s << ":" << e;
                EXPECT_EQ(std::string(t), contents.sections[s][e].text) << s << ":" << e;
                expect_cache_consistent();
            }
        }
    }
    EXPECT_EQ(dictionary_count, 4);
}

TEST_F(textfile_fixture, ReferencesOfEveryForm) {
    write(round_trip_contents());
    open();
    static const char literal[] = "a literal";
    long before = file_tell(text_file);
    EXPECT_EQ(get_text(literal), literal);
    EXPECT_EQ(get_text(text_ref()), nullptr);
    EXPECT_EQ(get_text(0), nullptr);
    EXPECT_EQ(get_text(nullptr), nullptr);
    EXPECT_EQ(get_text(0x12345678u), nullptr);           // a 32-bit value that names nothing
    EXPECT_EQ(get_text(0xF0030000u), nullptr);           // no section 3
    EXPECT_EQ(get_text(0xF0000006u), nullptr);           // section 0 has 6 texts
    EXPECT_EQ(file_tell(text_file), before);             // none of them touched the file
    EXPECT_STREQ(get_text(0xF0000000u), "");             // the first text of section 0
    EXPECT_STREQ(get_text(0xF0000001u), "a");
    EXPECT_STREQ(get_text(0xF1000001u), nullptr);        // only a top byte of 0xF0 is a reference

    EXPECT_EQ(text_ref::entry(0x0C, 1), text_ref(0xF00C0001u));
    EXPECT_EQ(text_ref(0xF00C0001u).saved_form(), 0xF00C0001u);
    EXPECT_EQ(text_ref(literal).saved_form(), 0u);       // saved state never holds a pointer
    EXPECT_TRUE(text_ref(0xF00C0001u).is_ref());
    EXPECT_FALSE(text_ref(literal).is_ref());
    EXPECT_EQ(text_ref::from_saved(0xF0120149u).section(), 0x12);
    EXPECT_EQ(text_ref::from_saved(0xF0120149u).number(), 0x149);
}

TEST_F(textfile_fixture, AHitReturnsTheSamePointerWithoutReading) {
    write(round_trip_contents());
    open();
    const char* a = get_text(0xF0000002u);
    get_text(0xF0000001u);
    long before = file_tell(text_file);
    EXPECT_EQ(get_text(0xF0000002u), a);
    EXPECT_EQ(file_tell(text_file), before);
    EXPECT_EQ(cache_entries[0].age, 0);   // the hit is the youngest again
    EXPECT_EQ(cache_entries[1].age, 1);
}

TEST_F(textfile_fixture, TheThirtySecondTextEvictsTheOldest) {
    text_file_contents contents;
    std::vector<text_entry> small;
    for (int i = 0; i < 40; ++i) small.push_back("text " + std::to_string(i));
    contents.sections.push_back(small);
    write(contents);
    open();
    for (int i = 0; i < 31; ++i) get_text(text_ref::entry(0, i));
    ASSERT_EQ(cache_count, 31);
    get_text(text_ref::entry(0, 0));   // 0 is young again: 1 is now the oldest
    get_text(text_ref::entry(0, 31));
    EXPECT_EQ(cache_count, 31);
    expect_cache_consistent();
    for (int i = 0; i < cache_count; ++i) {
        EXPECT_NE(cache_entries[i].key, 1u);
        int n = int(cache_entries[i].key & 0xFFFF);
        EXPECT_EQ(std::string(text_cache + cache_entries[i].offset), "text " + std::to_string(n));
    }
}

TEST_F(textfile_fixture, ALargeTextEvictsUntilItFitsAndTooLargeIsRefused) {
    text_file_contents contents;
    contents.sections.push_back({filler(2000, 1), filler(2000, 2), filler(3071, 3), "x"});
    write(contents);
    open();
    get_text(0xF0000000u);
    const char* b = get_text(0xF0000001u);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b), filler(2000, 2));
    EXPECT_EQ(cache_count, 1);   // the first had to go
    EXPECT_EQ(b, text_cache);

    // 3071 characters and the NUL fill the whole buffer: never cached, and
    // the cached text stays.
    EXPECT_EQ(get_text(0xF0000002u), nullptr);
    EXPECT_NE(platform.out.find("ERROR: No space for text"), std::string::npos);
    EXPECT_EQ(cache_count, 1);
    expect_cache_consistent();
}

TEST_F(textfile_fixture, EmptyNulLessAndEmbeddedNulTextsEvictByTheirOwnLength) {
    text_file_contents contents;
    contents.sections.push_back({text_entry("", text_entry::NO_CODE), text_entry("ab", text_entry::NO_TERMINATOR),
                             text_entry(std::string("ab\0cdefgh", 9)), "after"});
    std::vector<text_entry> big;
    for (int i = 0; i < 12; ++i) big.push_back(filler(400, char(i)));
    big.push_back("XYZ!");   // rare symbols: long codes, so a NUL-less string can be padded
    contents.sections.push_back(big);
    write(contents);
    open();
    EXPECT_STREQ(get_text(0xF0000000u), "");
    EXPECT_STREQ(get_text(0xF0000001u), "ab");
    EXPECT_STREQ(get_text(0xF0000002u), "ab");
    EXPECT_STREQ(get_text(0xF0000003u), "after");
    EXPECT_EQ(cache_entries[0].length, 1);   // nothing decoded: the NUL put behind it
    EXPECT_EQ(cache_entries[1].length, 3);
    EXPECT_EQ(cache_entries[2].length, 10);  // every decoded byte, the inner NUL too
    expect_cache_consistent();
    // Evicting them one by one keeps every later text intact.
    for (int i = 0; i < 12; ++i) {
        const char* t = get_text(text_ref::entry(1, i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::string(t), filler(400, char(i)));
        expect_cache_consistent();
        for (int k = 0; k < cache_count; ++k) {
            if (cache_entries[k].key == 3) {
                EXPECT_STREQ(text_cache + cache_entries[k].offset, "after");
            }
        }
    }
}

TEST_F(textfile_fixture, WithoutATemporaryBlockTheTextStillComesBack) {
    write(round_trip_contents());
    open();
    get_text(0xF0000001u);
    get_text(0xF0000002u);
    exhaust_memory(TEXT_CACHE_MAX);
    const char* t = get_text(0xF0000005u);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t), filler(1500, 3));
    EXPECT_EQ(cache_count, 1);
    EXPECT_EQ(t, text_cache);
    expect_cache_consistent();
}

TEST_F(textfile_fixture, TheLengthTableFollowsTheSection) {
    write(round_trip_contents());
    open();
    EXPECT_EQ(current_section, NO_SECTION);
    get_text(0xF0010003u);
    EXPECT_EQ(current_section, 1);
    get_text(0xF0000003u);
    EXPECT_EQ(current_section, 0);
    get_text(0xF0000003u);   // a hit: nothing is loaded
    EXPECT_EQ(current_section, 0);
}

TEST_F(textfile_fixture, AMissingFileEndsTheProgramWith19) {
    EXPECT_EQ(run_to_exit([] { open_text_file(); }), 19);
    EXPECT_EQ(platform.out, "ERROR: Unable to open the file TVEILSTR.DAT.  Check for proper installation.\n");
    EXPECT_EQ(screen_mode, MODE_TEXT);
}

// Corrupt heads are refused as damaged, whatever part is wrong.  Each case
// ends the program, so each runs as a test case of its own.
struct bad_case {
    const char* what;
    std::string (*make)(const std::string& good, const text_file_layout& lay);
};

std::string patch16(std::string b, size_t at, uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
    return b;
}

const bad_case bad_cases[] = {
    {"empty file", [](const std::string&, const text_file_layout&) { return std::string(); }},
    {"cut in the section table", [](const std::string& g, const text_file_layout&) { return g.substr(0, 8); }},
    {"cut in the length tables", [](const std::string& g, const text_file_layout& l) { return g.substr(0, l.lengths + 3); }},
    {"cut in the tree", [](const std::string& g, const text_file_layout& l) { return g.substr(0, l.tree + 5); }},
    {"cut in the dictionary",
     [](const std::string& g, const text_file_layout& l) { return g.substr(0, l.dictionary_count + 4); }},
    {"cut in the data", [](const std::string& g, const text_file_layout&) { return g.substr(0, g.size() - 1); }},
    {"257 sections", [](const std::string& g, const text_file_layout&) { return patch16(g, 0, 257); }},
    {"a tree entry past the tree",
     [](const std::string& g, const text_file_layout& l) { return patch16(g, l.tree, uint16_t(l.tree_entries)); }},
    {"an odd tree entry", [](const std::string& g, const text_file_layout& l) { return patch16(g, l.tree, 1); }},
    {"a leaf beyond symbol 255",
     [](const std::string& g, const text_file_layout& l) { return patch16(g, l.tree, uint16_t(-300)); }},
    {"an empty tree", [](const std::string& g, const text_file_layout& l) { return patch16(g, l.tree_count, 0); }},
    {"129 dictionary strings",
     [](const std::string& g, const text_file_layout& l) { return patch16(g, l.dictionary_count, 129); }},
    {"a dictionary offset past its block",
     [](const std::string& g, const text_file_layout& l) { return patch16(g, l.dictionary_count + 2, 0x7FFF); }},
    {"a section larger than the file", [](const std::string& g, const text_file_layout&) { return patch16(g, 4, 0x7FFF); }},
};

struct corrupt_head : textfile_fixture, ::testing::WithParamInterface<int> {};

TEST_P(corrupt_head, FailsCleanly) {
    const bad_case& c = bad_cases[GetParam()];
    std::string good;
    text_file_layout lay;
    write(round_trip_contents(), &lay, &good);
    write_file(dir.file(TEXT_FILE_NAME), c.make(good, lay));
    EXPECT_EQ(run_to_exit([] { open_text_file(); }), 19) << c.what;
    EXPECT_EQ(platform.out.rfind("ERROR: The file TVEILSTR.DAT is damaged: ", 0), 0u) << c.what << ": " << platform.out;
    EXPECT_TRUE(platform.out.ends_with(".  Check for proper installation.\n")) << c.what << ": " << platform.out;
    EXPECT_EQ(text_file, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(textfile, corrupt_head, ::testing::Range(0, int(std::size(bad_cases))));

TEST_F(textfile_fixture, AStringLengthBeyondItsSectionGivesNull) {
    std::string bytes;
    text_file_layout lay;
    text_file_contents contents;
    contents.sections.push_back({"one", "two", "three"});
    write(contents, &lay, &bytes);
    bytes[lay.lengths + 2] = char(0xFF);   // string 1 claims 255+ bytes
    write_file(dir.file(TEXT_FILE_NAME), bytes);
    open();
    EXPECT_STREQ(get_text(0xF0000000u), "one");
    EXPECT_EQ(get_text(0xF0000001u), nullptr);
    EXPECT_EQ(get_text(0xF0000002u), nullptr);   // lies past the section too now
}

TEST_F(textfile_fixture, NoMemoryForTheTablesShowsTheBoxAndQuits) {
    write(round_trip_contents());
    exhaust_memory(TEXT_CACHE_MIN);
    push_key(KEY_ENTER);
    EXPECT_EQ(run_to_exit([] { open_text_file(); }), 0);
    EXPECT_NE(transcript().find("No memory for text data"), std::string::npos);
}

TEST_F(textfile_fixture, ASmallerCacheWhenMemoryIsShort) {
    write(round_trip_contents());
    // Leave a little under 3072 bytes in one piece: the tables fit, the
    // cache takes the largest step that does.
    while (largest_free() >= 2900) {
        void* p = alloc_fixed(largest_free() - 2800);
        if (!p) break;
        hogs.push_back(p);
    }
    open();
    EXPECT_LT(text_cache_size, TEXT_CACHE_MAX);
    EXPECT_GE(text_cache_size, TEXT_CACHE_MIN);
    EXPECT_EQ((TEXT_CACHE_MAX - text_cache_size) % TEXT_CACHE_STEP, 0u);
    EXPECT_LT(largest_free(), text_cache_size + TEXT_CACHE_STEP);   // the next larger step did not fit
    EXPECT_EQ(std::string(get_text(0xF0000002u)), "the nation of the thing");
}

TEST_F(textfile_fixture, TheStandInFileNamesEveryEntryByItsReference) {
    write(standin_text_contents());
    open();
    EXPECT_STREQ(get_text(0xF00C0001u), "[0C:0001]");
    EXPECT_STREQ(get_text(0xF0120149u), "[12:0149]");
    EXPECT_STREQ(get_text(0xF00007E0u), "[00:07E0]");
    // A book's page text goes on after its reference; where the book's page
    // list holds a code, the section keeps the bare reference.
    EXPECT_EQ(std::string(get_text(0xF02B0010u)).substr(0, 10), "[2B:0010] ");
    EXPECT_GT(std::strlen(get_text(0xF02B0010u)), 100u);
    EXPECT_STREQ(get_text(0xF02B0002u), "[2B:0002]");
    EXPECT_STREQ(get_text(0xF0020004u), "%d %d %d %d %d");
    EXPECT_STREQ(get_text(0xF0020008u), "0,0,200, [02:0008]");
    for (int s = 0; s < STANDIN_TEXT_SECTIONS; ++s) EXPECT_GE(text_sections[s].count, standin_text_count(s));
}

}  // namespace
