// DOS file services: path mapping onto a case-sensitive host, the streams and
// their handle table, directory search, deletion and the DOS clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "platform/core.h"
#include "platform/dos.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A started platform, a temporary folder as the current folder, and drive D:
// mapped onto it.
struct dos_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();

    dos_fixture() {
        setenv("TVEIL_DRIVE_D", dir.path.c_str(), 1);
        unsetenv("TVEIL_DRIVE_C");
        unsetenv("TVEIL_DRIVE_E");
        fs::current_path(dir.path);
    }
    ~dos_fixture() override {
        dos_reset();
        fs::current_path(old_cwd);
        unsetenv("TVEIL_DRIVE_D");
    }
    void make(const std::string& rel, const std::string& bytes = "x") {
        fs::path p = fs::path(dir.path) / rel;
        fs::create_directories(p.parent_path());
        write_file(p.string(), bytes);
    }
    // A file of n bytes in a pattern that shows a read from the wrong place.
    std::string make_patterned(const std::string& rel, size_t n) {
        std::string bytes(n, '\0');
        for (size_t i = 0; i < n; ++i) bytes[i] = char(i * 7 + i / 251);
        make(rel, bytes);
        return bytes;
    }
};

std::string map(const char* dos, bool must_exist = true) {
    std::string host;
    return dos_map_path(dos, host, must_exist) ? host : "<fail>";
}

TEST_F(dos_fixture, MapsDosPathsCaseInsensitivelyThroughDriveFolders) {
    make("Data/Pics/tveil012.pic");
    make("Data/Pics/Both.txt");
    make("Data/Pics/BOTH.TXT");
    make("Data/Pics/both.TXT");
    const std::string d = dir.path;
    struct row {
        std::string dos;
        bool must_exist;
        std::string host;
    };
    // A vector, not a built-in array: g++ 12 at -O2 destroys the temporaries
    // of an array of such rows too early.
    const std::vector<row> rows = {
        {"D:\\DATA\\PICS\\TVEIL012.PIC", true, d + "/Data/Pics/tveil012.pic"},
        {"d:\\data\\pics\\tveil012.pic", true, d + "/Data/Pics/tveil012.pic"},
        {"D:/DATA/PICS/TVEIL012.PIC", true, d + "/Data/Pics/tveil012.pic"},
        {"D:\\\\DATA\\\\\\PICS\\TVEIL012.PIC", true, d + "/Data/Pics/tveil012.pic"},
        {"D:DATA\\PICS\\TVEIL012.PIC", true, d + "/Data/Pics/tveil012.pic"},
        // An exact match wins; else the lowest of the case-insensitive matches.
        {"D:\\DATA\\PICS\\Both.txt", true, d + "/Data/Pics/Both.txt"},
        {"D:\\DATA\\PICS\\both.TXT", true, d + "/Data/Pics/both.TXT"},
        {"D:\\DATA\\PICS\\bOTH.txt", true, d + "/Data/Pics/BOTH.TXT"},
        // No TVEIL_DRIVE_C: the drive is dropped, the path is relative.
        {"C:\\DATA\\PICS\\TVEIL012.PIC", true, "Data/Pics/tveil012.pic"},
        {"DATA\\PICS\\TVEIL012.PIC", true, "Data/Pics/tveil012.pic"},
        // A path without a drive that starts at the root is a host path.
        {d + "/DATA/PICS/TVEIL012.PIC", true, d + "/Data/Pics/tveil012.pic"},
        // Missing pieces.
        {"D:\\DATA\\PICS\\NONE.PIC", true, "<fail>"},
        {"D:\\DATA\\PICS\\NONE.PIC", false, d + "/Data/Pics/NONE.PIC"},
        {"D:\\DATA\\NOPE\\NONE.PIC", false, "<fail>"},
        {"", true, "<fail>"},
    };
    for (const row& r : rows) EXPECT_EQ(map(r.dos.c_str(), r.must_exist), r.host) << r.dos;
}

TEST_F(dos_fixture, PathLongerThanTheLimitFails) {
    std::string ok = "D:\\" + std::string(DOS_MAX_PATH - 3, 'A');
    std::string too_long = ok + "A";
    EXPECT_NE(map(ok.c_str(), false), "<fail>");
    EXPECT_EQ(map(too_long.c_str(), false), "<fail>");
    EXPECT_EQ(rt_fopen(too_long.c_str(), "wb"), nullptr);
    EXPECT_STREQ(rt_strerror(), "File name too long");
}

TEST_F(dos_fixture, WritingReusesAnExistingMixedCaseFile) {
    make("Saves/Tveil007.sav", "old contents");
    dos_stream* s = rt_fopen("D:\\SAVES\\TVEIL007.SAV", "wb");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rt_fputs("new", s), 0);
    EXPECT_EQ(rt_fclose(s), 0);
    EXPECT_EQ(read_file(dir.file("Saves/Tveil007.sav")), "new");
    EXPECT_FALSE(fs::exists(dir.file("Saves/TVEIL007.SAV")));

    s = rt_fopen("D:\\SAVES\\NEW.DAT", "wb");
    ASSERT_NE(s, nullptr);
    rt_fclose(s);
    EXPECT_TRUE(fs::exists(dir.file("Saves/NEW.DAT")));
}

TEST_F(dos_fixture, OpenFailsCleanlyForMissingFilesAndBadModes) {
    EXPECT_EQ(rt_fopen("D:\\MISSING.DAT", "rb"), nullptr);
    EXPECT_STREQ(rt_strerror(), "No such file or directory");
    make("A.DAT");
    EXPECT_EQ(rt_fopen("D:\\A.DAT", "q"), nullptr);
    fs::create_directory(dir.file("FOLDER"));
    EXPECT_EQ(rt_fopen("D:\\FOLDER", "rb"), nullptr);
}

TEST_F(dos_fixture, HandlesAreTheLowestFreeFrom5To19AndAFullTableFails) {
    make("A.DAT");
    std::vector<dos_stream*> open;
    for (int i = 0; i < DOS_MAX_HANDLES - DOS_FIRST_FILE_HANDLE; i++) {
        dos_stream* s = rt_fopen("D:\\A.DAT", "rb");
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(rt_fileno(s), DOS_FIRST_FILE_HANDLE + i);
        open.push_back(s);
    }
    EXPECT_EQ(rt_fopen("D:\\A.DAT", "rb"), nullptr);
    EXPECT_STREQ(rt_strerror(), "Too many open files");

    rt_fclose(open[2]);
    dos_stream* again = rt_fopen("D:\\A.DAT", "rb");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rt_fileno(again), 7);
}

TEST_F(dos_fixture, RebufferingMidStreamKeepsReadsAndWritesInOrder) {
    dos_stream* s = rt_fopen("D:\\DATA.BIN", "w+b");
    ASSERT_NE(s, nullptr);
    char first[8], second[64];
    ASSERT_EQ(rt_setvbuf(s, first, sizeof first), 0);
    EXPECT_EQ(rt_fwrite("abcde", 1, 5, s), 5u);
    ASSERT_EQ(rt_setvbuf(s, second, sizeof second), 0);   // pending bytes flushed first
    EXPECT_EQ(rt_fwrite("fghijklmnopqrstuvwxyz", 1, 21, s), 21u);
    EXPECT_EQ(rt_flength(s), 26);
    EXPECT_EQ(rt_ftell(s), 26);

    ASSERT_EQ(rt_fseek(s, 2, SEEK_SET), 0);
    EXPECT_EQ(rt_fgetc(s), 'c');                           // fills the 64-byte buffer
    ASSERT_EQ(rt_setvbuf(s, first, sizeof first), 0);    // read-ahead given back
    EXPECT_EQ(rt_ftell(s), 3);
    char got[6] = {};
    EXPECT_EQ(rt_fread(got, 1, 5, s), 5u);
    EXPECT_STREQ(got, "defgh");
    ASSERT_EQ(rt_setvbuf(s, nullptr, 0), 0);             // back to the stream's own buffer
    EXPECT_EQ(rt_fputc('!', s), '!');                     // overwrites 'i' in place
    ASSERT_EQ(rt_fseek(s, -2, SEEK_CUR), 0);
    EXPECT_EQ(rt_fgetc(s), 'h');
    EXPECT_EQ(rt_fgetc(s), '!');
    EXPECT_EQ(rt_fgetc(s), 'j');
    ASSERT_EQ(rt_fseek(s, 0, SEEK_END), 0);
    EXPECT_EQ(rt_fgetc(s), -1);
    EXPECT_EQ(rt_fclose(s), 0);
    EXPECT_EQ(read_file(dir.file("DATA.BIN")), "abcdefgh!jklmnopqrstuvwxyz");
}

// A file opened only for reading is read ahead by the host in large pieces;
// reads of every size, seeks both ways (within and beyond what was read
// ahead), rebuffering and positions must still give the file's own bytes.
TEST_F(dos_fixture, ReadAheadKeepsPositionsAcrossSeeksAndRebuffering) {
    const std::string bytes = make_patterned("BIG.DAT", 200000);
    dos_stream* s = rt_fopen("D:\\BIG.DAT", "rb");
    ASSERT_NE(s, nullptr);
    char small[16];
    ASSERT_EQ(rt_setvbuf(s, small, sizeof small), 0);
    struct { long seek; int origin; size_t read; } steps[] = {
        {0, SEEK_CUR, 3},          {0, SEEK_CUR, 8192},   {100000, SEEK_SET, 1},
        {-50000, SEEK_CUR, 70000}, {3844, SEEK_SET, 20000}, {-1, SEEK_END, 5},
        {130000, SEEK_SET, 16},    {-16, SEEK_CUR, 9000},
    };
    long at = 0;
    for (const auto& step : steps) {
        ASSERT_EQ(rt_fseek(s, step.seek, step.origin), 0);
        at = step.origin == SEEK_SET ? step.seek : step.origin == SEEK_END ? long(bytes.size()) + step.seek : at + step.seek;
        EXPECT_EQ(rt_ftell(s), at);
        std::string got(step.read, '\0');
        size_t n = rt_fread(got.data(), 1, step.read, s);
        size_t want = std::min(step.read, bytes.size() - size_t(at));
        ASSERT_EQ(n, want) << at;
        EXPECT_TRUE(got.compare(0, n, bytes, size_t(at), n) == 0) << at;
        at += long(n);
        EXPECT_EQ(rt_ftell(s), at);
        if (step.read == 16) {
            ASSERT_EQ(rt_setvbuf(s, nullptr, 0), 0);  // read-ahead of the stream given back
        }
    }
    EXPECT_EQ(rt_fclose(s), 0);
}

// A large data file is read through a mapping of the length it had at open.
// Another program may change the file meanwhile: bytes it appends are still
// read, and when it cuts the file short the game gets an error for the lost
// part (never a crash) and then reads the file as it now is.
TEST_F(dos_fixture, AMappedFileThatGrowsOrShrinksWhileOpenIsReadWithoutACrash) {
    const std::string bytes = make_patterned("GROW.DAT", 300000);
    dos_stream* s = rt_fopen("D:\\GROW.DAT", "rb");
    ASSERT_NE(s, nullptr);
    const std::string more(5000, 'm');
    {
        FILE* f = std::fopen(dir.file("GROW.DAT").c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fwrite(more.data(), 1, more.size(), f);
        std::fclose(f);
    }
    ASSERT_EQ(rt_fseek(s, 299000, SEEK_SET), 0);
    std::string got(8000, '\0');
    ASSERT_EQ(rt_fread(got.data(), 1, got.size(), s), 6000u) << "the mapped part and the appended part";
    EXPECT_EQ(got.substr(0, 1000), bytes.substr(299000));
    EXPECT_EQ(got.substr(1000, 5000), more);
    EXPECT_EQ(rt_ftell(s), 305000);
    EXPECT_EQ(rt_flength(s), 305000);

    ASSERT_EQ(truncate(dir.file("GROW.DAT").c_str(), 100000), 0);
    ASSERT_EQ(rt_fseek(s, 50000, SEEK_SET), 0);
    ASSERT_EQ(rt_fread(got.data(), 1, 8000, s), 8000u) << "bytes still in the file";
    EXPECT_EQ(got.substr(0, 8000), bytes.substr(50000, 8000));
    ASSERT_EQ(rt_fseek(s, 200000, SEEK_SET), 0);
    EXPECT_EQ(rt_fread(got.data(), 1, 8000, s), 0u) << "bytes cut off: an error, not a crash";
    ASSERT_EQ(rt_fseek(s, 96000, SEEK_SET), 0);
    ASSERT_EQ(rt_fread(got.data(), 1, 8000, s), 4000u) << "then the file as it now ends";
    EXPECT_EQ(got.substr(0, 4000), bytes.substr(96000, 4000));
    EXPECT_EQ(rt_fclose(s), 0);
}

TEST_F(dos_fixture, FgetsStopsAfterTheNewlineOrTheBufferAndGivesNullAtTheEnd) {
    make("TEXT.TXT", "one\ntwo words\nend");
    dos_stream* s = rt_fopen("D:\\TEXT.TXT", "rt");
    ASSERT_NE(s, nullptr);
    char line[6];
    ASSERT_NE(rt_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "one\n");
    ASSERT_NE(rt_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "two w");
    ASSERT_NE(rt_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "ords\n");
    ASSERT_NE(rt_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "end");
    EXPECT_EQ(rt_fgets(line, sizeof line, s), nullptr);
    rt_fclose(s);
}

TEST_F(dos_fixture, FindFirstAndNextListMatching83NamesUpperCaseInOrder) {
    make("Saves/tveil001.sav");
    make("Saves/TVEIL000.SAV", "12345");
    make("Saves/Tveil010.Sav");
    make("Saves/TVEIL.SAV");
    make("Saves/tveil.sav");                 // the same DOS name: listed once
    make("Saves/TVEIL0001.SAV");             // does not fit 8.3
    make("Saves/TVEIL002.SAVE");             // does not fit 8.3
    make("Saves/OTHER.SAV");
    fs::create_directories(dir.file("Saves/TVEIL999.SAV"));   // a folder, not a file

    auto list = [](const char* pattern) {
        std::vector<std::string> names;
        dos_find_data f;
        for (bool ok = dos_find_first(pattern, &f); ok; ok = dos_find_next(&f)) names.push_back(f.name);
        return names;
    };
    using names = std::vector<std::string>;
    EXPECT_EQ(list("D:\\SAVES\\TVEIL*.SAV"),
              (names{"TVEIL.SAV", "TVEIL000.SAV", "TVEIL001.SAV", "TVEIL010.SAV"}));
    EXPECT_EQ(list("d:\\saves\\tveil00?.sav"), (names{"TVEIL000.SAV", "TVEIL001.SAV"}));
    EXPECT_EQ(list("D:\\SAVES\\*.*"),
              (names{"OTHER.SAV", "TVEIL.SAV", "TVEIL000.SAV", "TVEIL001.SAV", "TVEIL010.SAV"}));
    EXPECT_EQ(list("D:\\SAVES\\NONE*.SAV"), names{});
    EXPECT_EQ(list("D:\\NOFOLDER\\*.SAV"), names{});

    dos_find_data f;
    ASSERT_TRUE(dos_find_first("D:\\SAVES\\TVEIL000.SAV", &f));
    EXPECT_EQ(f.size, 5u);
}

TEST_F(dos_fixture, FilesWrittenHeadlessCarryTheDosClockAsTheirStamp) {
    dos_stream* s = rt_fopen("D:\\NEW.SAV", "wb");
    ASSERT_NE(s, nullptr);
    rt_fputc('x', s);
    rt_fclose(s);
    dos_find_data f;
    ASSERT_TRUE(dos_find_first("D:\\NEW.SAV", &f));
    EXPECT_EQ(f.date, (1995 - 1980) << 9 | 6 << 5 | 15);
    EXPECT_EQ(f.time, 12 << 11);
}

TEST_F(dos_fixture, RemoveDeletesThroughTheMapping) {
    make("Saves/Tveil003.sav");
    EXPECT_EQ(dos_remove("D:\\SAVES\\TVEIL003.SAV"), 0);
    EXPECT_FALSE(fs::exists(dir.file("Saves/Tveil003.sav")));
    EXPECT_EQ(dos_remove("D:\\SAVES\\TVEIL003.SAV"), -1);
    EXPECT_EQ(dos_remove("D:\\SAVES"), -1);
    EXPECT_TRUE(fs::exists(dir.file("Saves")));
}

// The critical-error handler is asked when a drive's folder is missing.
int critical_calls;
int critical_drive, critical_code;
std::string create_on_call;

int answer_retry(int drive, int error) {
    critical_calls++;
    critical_drive = drive;
    critical_code = error;
    if (critical_calls == 2 && !create_on_call.empty()) fs::create_directories(create_on_call);
    return CRIT_RETRY;
}
int answer_fail(int, int) {
    critical_calls++;
    return CRIT_FAIL;
}

TEST_F(dos_fixture, MissingDriveFolderAsksTheCriticalHandlerWithBoundedRetries) {
    std::string cd = dir.file("cdrom");
    setenv("TVEIL_DRIVE_E", cd.c_str(), 1);

    critical_calls = 0;
    dos_set_critical_vector(answer_retry);
    EXPECT_EQ(rt_fopen("E:\\DATA\\TVEIL000.PIC", "rb"), nullptr);
    EXPECT_EQ(critical_calls, 1 + DOS_CRITICAL_RETRIES);
    EXPECT_EQ(critical_drive, 4);
    EXPECT_EQ(critical_code, CRIT_ERROR_NOT_READY);

    critical_calls = 0;
    dos_set_critical_vector(answer_fail);
    dos_find_data f;
    EXPECT_FALSE(dos_find_first("E:\\*.*", &f));
    EXPECT_EQ(critical_calls, 1);

    // The "disc" arrives while the handler retries.
    critical_calls = 0;
    create_on_call = cd;
    dos_set_critical_vector(answer_retry);
    dos_stream* s = rt_fopen("E:\\NEW.DAT", "wb");
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(critical_calls, 2);

    // With no handler the operation just fails.
    setenv("TVEIL_DRIVE_E", dir.file("gone").c_str(), 1);
    dos_set_critical_vector(nullptr);
    EXPECT_EQ(rt_fopen("E:\\NEW.DAT", "wb"), nullptr);
    unsetenv("TVEIL_DRIVE_E");
}

TEST_F(dos_fixture, HeadlessClockStartsAtTheFixedMomentAndFollowsVirtualTime) {
    uint64_t start = plat_now_us();
    dos_date d = dos_get_date();
    dos_time t = dos_get_time();
    EXPECT_EQ(d.year, 1995);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.weekday, 4);   // a Thursday
    uint64_t s = start / 1000000;
    EXPECT_EQ(t.hour, 12 + int(s / 3600));
    EXPECT_EQ(t.minute, int(s / 60 % 60));

    // Twelve hours and a bit later it is the next day, a Friday.
    uint64_t later = start + (12ull * 3600 + 61) * 1000000 + 250000;
    host_wait(later, false);   // the headless clock jumps there
    ASSERT_GE(plat_now_us(), later);
    uint64_t us = plat_now_us() + 12ull * 3600 * 1000000;
    d = dos_get_date();
    t = dos_get_time();
    EXPECT_EQ(d.day, 16);
    EXPECT_EQ(d.weekday, 5);
    EXPECT_EQ(t.hour, int(us / 3600000000ull % 24));
    EXPECT_EQ(t.minute, int(us / 60000000 % 60));
    EXPECT_EQ(t.second, int(us / 1000000 % 60));
    EXPECT_EQ(t.hundredths, int(us / 10000 % 100));
}

}  // namespace
