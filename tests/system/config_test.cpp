// The configuration: loading CORVAN.INI and the command line, and the lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core.h"
#include "support/test_support.h"
#include "system/base/config.h"
#include "system/base/memmgr.h"

namespace fs = std::filesystem;

namespace {

// Started platform and memory manager, a temporary folder as the current
// folder, no drive mapped.
struct config_fixture : ::testing::Test {
    platform_fixture platform;
    temp_dir dir;
    std::string old_cwd = fs::current_path().string();

    config_fixture() {
        unsetenv("TVEIL_DRIVE_C");
        fs::current_path(dir.path);
        init_memory();
    }
    ~config_fixture() override { fs::current_path(old_cwd); }

    void load(const std::string& ini, std::vector<const char*> args = {}) {
        write_file(dir.file("CORVAN.INI"), ini);
        args.insert(args.begin(), "TVEIL.EXE");
        read_config(int(args.size()), args.data(), "C:\\TVEIL\\");
    }
};

void fill_memory() {
    while (uint32_t n = largest_free())
        if (!alloc_fixed(n)) break;
    while (alloc_fixed(16)) {
    }
}

TEST_F(config_fixture, LookupTable) {
    struct row {
        const char* ini;
        std::vector<const char*> args;
        const char* key;
        int field, max;
        int result;
        const char* out;   // null: out must stay untouched
    } rows[] = {
        // Presence from the command line, whatever the file says.
        {"SOUND SB.DIG\r\n", {"xmouse"}, "XMOUSE", 0, 20, 0, "XMOUSE"},
        // Both texts are upper-cased; fields run on into the next words.
        {"", {"speed", "2"}, "SPEED", 1, 20, 2, "2"},
        {"", {"SPEED=2"}, "SPEED", 1, 20, 2, "2"},
        // A command-line key without its field hides the file's value.
        {"SPEED 2\r\n", {"speed"}, "SPEED", 1, 20, 0, ""},
        {"SPEED 2\r\n", {}, "SPEED", 1, 20, 2, "2"},
        // Fields of a file line; the value is read as hexadecimal.
        {"MUSIC = DRIVER.MDI GM\r\n", {}, "MUSIC", 1, 20, 0xD, "DRIVER.MDI"},
        {"MUSIC = DRIVER.MDI GM\r\n", {}, "MUSIC", 2, 20, 0, "GM"},
        {"MUSIC = DRIVER.MDI GM\r\n", {}, "MUSIC", 0, 20, 0, "MUSIC"},
        {"SPARMS\t220\t5\n", {}, "SPARMS", 1, 20, 0x220, "220"},
        {"SPARMS\t220\t5\n", {}, "SPARMS", 2, 20, 5, "5"},
        {"VBUFSIZE 4096\r\n", {}, "VBUFSIZE", 1, 20, 0x4096, "4096"},
        // A key alone on its line: its fields do not run into the next line.
        {"MUSIC\r\nSOUND 5\r\n", {}, "MUSIC", 1, 20, 0, ""},
        {"MUSIC A\nSOUND 5\n", {}, "MUSIC", 2, 20, 0, ""},
        // Absent everywhere: -1 and out untouched.
        {"MUSIC GM\r\n", {"XMOUSE"}, "VOICE", 1, 20, -1, nullptr},
        // out holds at most max characters.
        {"GAMEDATA D:\\GAME\\DATA\r\n", {}, "GAMEDATA", 1, 4, 0xD, "D:\\G"},
        {"GAMEDATA D:\\GAME\\DATA\r\n", {}, "GAMEDATA", 1, 0, 0xD, ""},
        // The file is upper-cased too, folders included.
        {"picdata d:\\pics\r\n", {}, "PICDATA", 1, 144, 0xD, "D:\\PICS"},
        // Plain substring search: MYSOUND above SOUND is taken.
        {"MYSOUND 3\r\nSOUND 5\r\n", {}, "SOUND", 1, 20, 3, "3"},
    };
    for (const row& r : rows) {
        free_config();
        load(r.ini, r.args);
        char out[32];
        std::memset(out, '#', sizeof out);
        SCOPED_TRACE(std::string(r.key) + " in \"" + r.ini + "\" / \"" + command_line + "\"");
        EXPECT_EQ(config_value(r.key, r.field, out, r.max), r.result);
        if (r.out) EXPECT_STREQ(out, r.out);
        else EXPECT_EQ(out[0], '#');
        EXPECT_EQ(config_value(r.key, r.field, nullptr, 0), r.result);
    }
}

TEST_F(config_fixture, KeyIsUpperCasedInACopyAndNullTextsAreAbsent) {
    load("SPEED 1\r\n");
    char key[] = "speed";
    EXPECT_EQ(config_value(key, 1, nullptr, 0), 1);
    EXPECT_STREQ(key, "speed");
    EXPECT_EQ(find_config_value(nullptr, "SPEED", 1, nullptr, 0), -1);
    EXPECT_EQ(find_config_value("SPEED 1", nullptr, 1, nullptr, 0), -1);
    EXPECT_EQ(find_config_value("SPEED 1", "", 0, nullptr, 0), -1);
}

TEST_F(config_fixture, CommandLineIsJoinedUpperCasedAndHeldTo127Characters) {
    load("", {"nocycle", "speed", "0"});
    EXPECT_EQ(command_line, "NOCYCLE SPEED 0");
    std::string a(100, 'a'), b(100, 'b');
    free_config();
    load("", {a.c_str(), b.c_str()});
    EXPECT_EQ(command_line.size(), COMMAND_LINE_MAX);
    EXPECT_EQ(command_line, std::string(100, 'A') + " " + std::string(26, 'B'));
    free_config();
    load("");
    EXPECT_EQ(command_line, "");
}

TEST_F(config_fixture, FileTextIsKeptWholeAndFreeConfigEmptiesBoth) {
    load("Music GM\r\nSound sb.dig\r\n", {"xmouse"});
    EXPECT_STREQ(ini_text, "MUSIC GM\r\nSOUND SB.DIG\r\n");
    EXPECT_EQ(get_block_type(ini_text), MEM_INI);
    uint32_t before = total_free(16);
    free_config();
    EXPECT_GT(total_free(16), before);
    EXPECT_STREQ(ini_text, "");
    EXPECT_EQ(command_line, "");
    EXPECT_EQ(config_value("MUSIC", 1, nullptr, 0), -1);
    EXPECT_EQ(config_value("XMOUSE", 0, nullptr, 0), -1);
}

// The text lives in the memory pools: the orderly end gives it back before
// the pools go, so a start after it (same pools, same addresses) keeps the
// new text instead of freeing it as the stale old one.
TEST_F(config_fixture, TheOrderlyEndGivesTheTextBackBeforeThePools) {
    load("SPEED 1\r\n");
    EXPECT_EQ(run_to_exit([] { dos_exit(0); }), 0);
    EXPECT_STREQ(ini_text, "");
    init_memory();
    load("SPEED 2\r\n");
    ASSERT_NE(alloc_fixed(16), nullptr);   // would take the text's place if it had been freed
    EXPECT_EQ(get_block_type(ini_text), MEM_INI);
    EXPECT_EQ(config_value("SPEED", 1, nullptr, 0), 2);
}

TEST_F(config_fixture, MissingFileInBothPlacesEndsWithTheInstallMessage) {
    const char* argv[] = {"TVEIL.EXE"};
    EXPECT_EQ(run_to_exit([&] { read_config(1, argv, "C:\\TVEIL\\"); }), 1);
    EXPECT_EQ(platform.err, "Please run 'INSTALL.EXE' before playing the game.\n");
    EXPECT_EQ(platform.out, "");
}

TEST_F(config_fixture, FallbackFolderIsFoundThroughTheDriveMapping) {
    fs::create_directories(dir.file("cdrive/Tveil"));
    write_file(dir.file("cdrive/Tveil/corvan.ini"), "SPEED 2\r\n");
    fs::create_directories(dir.file("elsewhere"));
    fs::current_path(dir.file("elsewhere"));
    setenv("TVEIL_DRIVE_C", dir.file("cdrive").c_str(), 1);
    const char* argv[] = {"TVEIL.EXE"};
    EXPECT_EQ(run_to_exit([&] { read_config(1, argv, "C:\\TVEIL\\"); }), -1);
    EXPECT_EQ(config_value("SPEED", 1, nullptr, 0), 2);
    unsetenv("TVEIL_DRIVE_C");
}

TEST_F(config_fixture, FileInTheCurrentFolderComesFirst) {
    fs::create_directories(dir.file("cdrive/TVEIL"));
    write_file(dir.file("cdrive/TVEIL/CORVAN.INI"), "SPEED 2\r\n");
    setenv("TVEIL_DRIVE_C", dir.file("cdrive").c_str(), 1);
    load("SPEED 1\r\n");
    EXPECT_EQ(config_value("SPEED", 1, nullptr, 0), 1);
    unsetenv("TVEIL_DRIVE_C");
}

TEST_F(config_fixture, NoMemoryForTheFileTextIsAFatalMemoryError) {
    write_file(dir.file("CORVAN.INI"), "SPEED 1\r\n");
    fill_memory();
    const char* argv[] = {"TVEIL.EXE"};
    EXPECT_EQ(run_to_exit([&] { read_config(1, argv, "C:\\TVEIL\\"); }), 16);
    EXPECT_EQ(platform.out, "ERROR: Unable to allocate memory for the configuration file.\n");
}

}  // namespace
