// Numbered data files and the file table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "system/base/config.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"

namespace fs = std::filesystem;

namespace {

// Started platform and memory manager, the prefix "TVEIL", a temporary folder
// as the current folder and as drive C:.
struct files_fixture : ::testing::Test {
    // Members are built in this order, so old_cwd holds the folder from before the constructor
    // body changes it. They are destroyed in reverse after the destructor body has run, which
    // means the process has already left the temporary folder when dir goes away.
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();

    // The drive variable and the current folder both point at dir, so a DOS path such as C:\SAVES
    // and a bare name such as OUT.BIN end up under the same temporary tree. The memory manager is
    // started here because opening a file takes its buffer from that pool.
    files_fixture() {
        setenv("TVEIL_DRIVE_C", dir.path.c_str(), 1);
        fs::current_path(dir.path);
        init_memory();
        set_file_prefix("TVEIL");
    }
    ~files_fixture() override {
        fs::current_path(old_cwd);
        unsetenv("TVEIL_DRIVE_C");
    }
    // rel may name folders that do not exist yet, as in "Saves/Tveil007.Sav"; they are created
    // with exactly the case given. For a bare name the parent is dir itself, which
    // create_directories accepts as already present.
    void make(const std::string& rel, const std::string& bytes) {
        fs::path p = fs::path(dir.path) / rel;
        fs::create_directories(p.parent_path());
        write_file(p.string(), bytes);
    }
};

// Takes the largest free block again and again, then picks up what is left in pieces of 16 bytes.
// The pointers are dropped on purpose: nothing is given back, so the pool stays full for the rest
// of the test.
void fill_memory() {
    while (uint32_t n = largest_free())
        if (!alloc_fixed(n)) break;
    while (alloc_fixed(16)) {
    }
}

TEST_F(files_fixture, DataFileNamesJoinFolderPrefixNumberAndExtension) {
    static char pics[] = "D:\\PICS";
    static char clips[] = "E:\\";
    set_data_path(DATA_PIC, pics);
    set_data_path(DATA_CLIP, clips);
    // The number is padded to three digits, so 12 becomes 012, but it is not cut: 1000 further
    // down keeps its four digits and makes the name one character longer.
    EXPECT_STREQ(data_file_name(DATA_PIC, 12), "D:\\PICS\\TVEIL012.PIC");
    EXPECT_STREQ(data_file_name(DATA_RGN, 0), "TVEIL000.RGN");     // no folder: current folder
    EXPECT_STREQ(data_file_name(DATA_FNT, 1000), "TVEIL1000.FNT");
    EXPECT_STREQ(data_file_name(DATA_CLIP, 5), "E:\\TVEIL005.Q"); // one backslash dropped
    EXPECT_STREQ(data_path(DATA_VOC, "VOICES.VOC"), "VOICES.VOC");
    // DATA_KINDS is not a usable kind, and asking for its name gives an empty text instead of a
    // path.
    EXPECT_STREQ(data_file_name(DATA_KINDS, 1), "");
}

TEST_F(files_fixture, SaveFolderFromTheConfigurationReachesAMixedCaseHostFolder) {
    make("CORVAN.INI", "SAVEDATA C:\\SAVES\\\r\n");
    // The host file is in mixed case while the name built below is all upper case, so the open
    // succeeds only if folder and file are matched without regard to case.
    make("Saves/Tveil007.Sav", "seven");
    const char* argv[] = {"TVEIL.EXE"};
    read_config(1, argv, "C:\\TVEIL\\");
    static char save_data_path[145];
    config_value("SAVEDATA", 1, save_data_path, 144);
    set_data_path(DATA_SAV_IN, save_data_path);
    set_data_path(DATA_SAV_OUT, save_data_path);
    // The configured value ends in a backslash, and by this point, after both set_data_path calls,
    // it is gone from the buffer. The file name then gets exactly one separator.
    EXPECT_STREQ(save_data_path, "C:\\SAVES");
    EXPECT_STREQ(data_file_name(DATA_SAV_IN, 7), "C:\\SAVES\\TVEIL007.SAV");

    int f = open_data_file(DATA_SAV_IN, 7);
    ASSERT_NE(f, 0);
    char got[6] = {};
    EXPECT_EQ(read_data(f, got, 5), 5u);
    EXPECT_STREQ(got, "seven");
    close_data_file(f);
    EXPECT_EQ(file_exists(data_file_name(DATA_SAV_IN, 7)), 1);
    EXPECT_EQ(file_exists(data_file_name(DATA_SAV_IN, 8)), 0);
}

TEST_F(files_fixture, SaveOutCreatesOrTruncates) {
    static char saves[] = "C:\\Saves";
    set_data_path(DATA_SAV_OUT, saves);
    // The old content must be longer than the new one for this to prove anything: without
    // truncation the file would read "newold and longer saved game".
    make("saves/tveil000.sav", "an old and longer saved game");
    int f = open_data_file(DATA_SAV_OUT, 0);
    ASSERT_NE(f, 0);
    EXPECT_EQ(write_data(f, "new", 3), 3u);
    close_data_file(f);
    EXPECT_EQ(read_file(dir.file("saves/tveil000.sav")), "new");

    f = open_data_file(DATA_SAV_OUT, 1);
    ASSERT_NE(f, 0);
    close_data_file(f);
    EXPECT_TRUE(fs::exists(dir.file("saves/TVEIL001.SAV")));
    // The input kind never creates a file: number 2 does not exist in the save folder, so the
    // result is 0, the value for a failed open.
    EXPECT_EQ(open_data_file(DATA_SAV_IN, 2), 0);
}

TEST_F(files_fixture, PathsLongerThanTheOldFixedTextWorkAndTooLongOnesFail) {
    static char folder[145];
    std::string long_folder = "C:\\" + std::string(140, 'F');
    std::snprintf(folder, sizeof folder, "%s", long_folder.c_str());
    fs::create_directories(dir.file(std::string(140, 'f')));
    make(std::string(140, 'f') + "/tveil003.voc", "v");
    set_data_path(DATA_VOC, folder);
    // The folder is 3 + 140 = 143 characters, then come one separator and the 12 characters of
    // TVEIL003.VOC, 156 in all.
    EXPECT_EQ(std::strlen(data_file_name(DATA_VOC, 3)), 143 + 1 + 12u);
    int f = open_data_file(DATA_VOC, 3);
    EXPECT_NE(f, 0);
    close_data_file(f);

    // The folder alone is already 3 characters over DOS_MAX_PATH. The name comes back empty rather
    // than cut short, because a shortened path could name some other file.
    static std::string huge = "C:\\" + std::string(DOS_MAX_PATH, 'X');
    set_data_path(DATA_PIC, huge.data());
    EXPECT_STREQ(data_file_name(DATA_PIC, 1), "");
    EXPECT_EQ(open_data_file(DATA_PIC, 1), 0);
}

TEST_F(files_fixture, ReadersGiveMinusOneOrShortCountsAtTheEnd) {
    // The length 7 is passed explicitly so that the string holds exactly these bytes. The word 34
    // 12 reads as 0x1234, and the byte FF must come back as 255, distinct from the -1 that marks
    // the end.
    make("TVEIL000.MUS", std::string("\x34\x12\xFF\x01\x02\x03\x7F", 7));
    int f = open_data_file(DATA_MUS, 0);
    ASSERT_NE(f, 0);
    EXPECT_EQ(data_file_length(f), 7);
    EXPECT_EQ(read_word(f), 0x1234);
    EXPECT_EQ(read_byte(f), 0xFF);
    uint8_t items[6];
    // Two items of 3 bytes ask for 6. The count covers whole items, but the leftover fourth byte
    // is consumed too, which is why the next read finds nothing.
    EXPECT_EQ(read_items(f, items, 3, 2), 1u);   // 4 bytes left: one whole item
    EXPECT_EQ(read_word(f), -1);                 // nothing left
    ASSERT_EQ(data_file_seek(f, 6), 0);
    EXPECT_EQ(read_word(f), -1);                 // one byte left
    EXPECT_EQ(read_byte(f), -1);
    EXPECT_EQ(read_data(f, items, 4), 0u);
    close_data_file(f);
}

TEST_F(files_fixture, ReadLineKeepsTheNewlineAndReportsAnEarlyEnd) {
    make("TEXT.TXT", "ab\ncdef\nxy");
    int f = file_open("TEXT.TXT", "rb");
    ASSERT_NE(f, 0);
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(read_line(f, buf, 8), 1);
    EXPECT_EQ(std::string(buf, 4), "ab\n#");   // no NUL added
    EXPECT_EQ(read_line(f, buf, 3), 1);        // n characters, no newline yet
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_EQ(read_line(f, buf, 8), 1);
    EXPECT_EQ(std::string(buf, 2), "f\n");
    EXPECT_EQ(read_line(f, buf, 8), 0);        // the end came first
    file_close(f);

    // file_gets keeps one place for the NUL, so a size of 3 yields "cd" where read_line gave
    // "cde". It also returns a last line that has no newline, and nullptr only once nothing at all
    // is left.
    f = file_open("TEXT.TXT", "rb");
    EXPECT_STREQ(file_gets(buf, 8, f), "ab\n");
    EXPECT_STREQ(file_gets(buf, 3, f), "cd");
    EXPECT_STREQ(file_gets(buf, 8, f), "ef\n");
    EXPECT_STREQ(file_gets(buf, 8, f), "xy");
    EXPECT_EQ(file_gets(buf, 8, f), nullptr);
    EXPECT_EQ(file_getc(f), -1);
    file_close(f);
}

TEST_F(files_fixture, WritersAreLittleEndianAndSeekTellLengthAgree) {
    int f = file_open("OUT.BIN", "w+b");
    ASSERT_NE(f, 0);
    EXPECT_EQ(write_word(f, 0xBEEF), 0xBEEF);
    // Only the low 8 bits are written and returned, so 0x1FF gives 0xFF.
    EXPECT_EQ(write_byte(f, 0x1FF), 0xFF);
    EXPECT_EQ(file_write(f, "Z", 1), 1u);
    EXPECT_EQ(write_items(f, "abcdef", 3, 2), 2u);
    EXPECT_EQ(file_printf(f, "%d-%s", 42, "x"), 4);
    EXPECT_EQ(file_putc(f, '!'), '!');
    EXPECT_EQ(file_tell(f), 15);
    EXPECT_EQ(file_length(f), 15);
    // The writes add up to 2 + 1 + 1 + 6 + 4 + 1 = 15 bytes. Five back from the end is offset 10,
    // the '4' of "42-x"; reading it moves to 11, and the relative seek by 1 skips the '2' and
    // lands on '-'.
    ASSERT_EQ(file_seek(f, -5, 2), 0);
    EXPECT_EQ(file_getc(f), '4');
    ASSERT_EQ(file_seek(f, 1, 1), 0);
    EXPECT_EQ(file_getc(f), '-');
    EXPECT_EQ(file_close(f), 0);
    EXPECT_EQ(read_file(dir.file("OUT.BIN")), std::string("\xEF\xBE\xFFZabcdef42-x!", 15));
}

TEST_F(files_fixture, ClosedFileNumbersDoNothing) {
    char c;
    // 0 is what a failed open returns, 5 and 19 are the ends of the valid range with nothing open,
    // and 20 and -1 lie outside it.
    for (int file : {0, 5, 19, 20, -1}) {
        EXPECT_EQ(file_stream(file), nullptr);
        EXPECT_EQ(file_read(file, &c, 1), 0u);
        EXPECT_EQ(file_getc(file), -1);
        EXPECT_EQ(file_close(file), -1);
        set_file_buffer(file, 4096);
    }
}

TEST_F(files_fixture, FileNumbersAreHandles5To19AndAFullTableFailsTheOpen) {
    make("A.DAT", "a");
    std::vector<int> files;
    for (int i = 0; i < 15; i++) {
        int f = file_open("A.DAT", "rb");
        EXPECT_EQ(f, 5 + i);
        files.push_back(f);
    }
    EXPECT_EQ(file_open("A.DAT", "rb"), 0);   // the 16th
    EXPECT_EQ(file_getc(files.back()), 'a');
    for (int f : files) EXPECT_EQ(file_close(f), 0);
    // With all files closed the search starts again at the lowest number, so a stale number can
    // come to mean a different file.
    EXPECT_EQ(file_open("A.DAT", "rb"), 5);
}

TEST_F(files_fixture, BufferBlocksAreTypedAndFreedAndRebufferingMidReadIsSafe) {
    std::string bytes;
    for (int i = 0; i < 10000; i++) bytes += char('a' + i % 26);
    make("BIG.DAT", bytes);
    uint32_t before = total_free(16);
    int f = file_open("BIG.DAT", "rb");
    ASSERT_NE(f, 0);
    EXPECT_LT(total_free(16), before);
    char got[10];
    EXPECT_EQ(file_read(f, got, 10), 10u);
    set_file_buffer(f, 65536);                 // as the clip player does after the open
    // Ten bytes were read, so the next is 'a' + 10 = 'k'. Bytes the old buffer had read ahead must
    // not be lost when the buffer is replaced.
    EXPECT_EQ(file_getc(f), 'k');
    set_file_buffer(f, 100);
    ASSERT_EQ(file_seek(f, 9990, 0), 0);
    EXPECT_EQ(file_read(f, got, 10), 10u);
    EXPECT_EQ(std::string(got, 10), bytes.substr(9990));
    EXPECT_EQ(file_close(f), 0);
    EXPECT_EQ(total_free(16), before);
}

TEST_F(files_fixture, FailedBufferAllocationUsesTheFallbackBufferAndStillWorks) {
    make("IN.DAT", "0123456789abcdefghijklmnop");
    fill_memory();
    int f = file_open("IN.DAT", "rb");
    ASSERT_NE(f, 0);
    char got[27] = {};
    EXPECT_EQ(file_read(f, got, 26), 26u);
    EXPECT_STREQ(got, "0123456789abcdefghijklmnop");
    file_close(f);

    // Writes go through the 16-byte fallback: the first 16 bytes reach the
    // file as soon as the buffer is full.
    int w = file_open("OUT.DAT", "wb");
    ASSERT_NE(w, 0);
    // Twenty characters overflow the 16-byte buffer once; the last four stay in it until the
    // close.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRST")) file_putc(w, c);
    EXPECT_EQ(fs::file_size(dir.file("OUT.DAT")), 16u);
    file_close(w);
    EXPECT_EQ(read_file(dir.file("OUT.DAT")), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(files_fixture, WritesStayInTheBufferBlockUntilClose) {
    int w = file_open("OUT.DAT", "wb");
    ASSERT_NE(w, 0);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRST")) file_putc(w, c);
    // The same twenty characters fit in the normal buffer block, so the file is still empty on
    // disk.
    EXPECT_EQ(fs::file_size(dir.file("OUT.DAT")), 0u);
    set_file_buffer(w, 8192);                  // pending bytes are flushed first
    EXPECT_EQ(fs::file_size(dir.file("OUT.DAT")), 20u);
    file_close(w);
}

}  // namespace
