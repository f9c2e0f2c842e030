#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "system/base/files.h"
#include "system/graphics/video.h"
#include "system/input/region.h"
#include "tools/standin.h"

platform_fixture::platform_fixture() {
    setenv("TVEIL_HOST", "headless", 1);
    plat_start();
    plat_capture_console(&out, &err);
}

platform_fixture::~platform_fixture() {
    // What the test set up is given back, as the program's end would: the
    // screen back in text mode (the next test's card starts there too),
    // the blocks that the system keeps from call to call (open files'
    // buffers, the windows' region lists: they lie in the memory pools, and
    // a later test's pools take the same addresses), then the exit list
    // (memory pools, timers, the audio library, the mouse).
    text_mode();
    close_all_files();
    for (int w = 0; w < REGION_WINDOWS; ++w) delete_regions(w, 0);
    plat_run_exit_list();
    plat_capture_console(nullptr, nullptr);
}

int run_to_exit(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const program_exit& e) {
        return e.code;
    }
    return -1;
}

temp_dir::temp_dir() {
    char tmpl[] = "/tmp/tveil-test-XXXXXX";
    const char* p = mkdtemp(tmpl);
    path = p ? p : "/tmp";
}

temp_dir::~temp_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_standin_files(const std::string& folder, bool (*wanted)(const std::string& path)) {
    for (const standin_file& f : standin_files()) {
        const std::string path = f.path;
        if (!wanted(path)) continue;
        const std::string full = folder + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        EXPECT_TRUE(f.write(full)) << path;
    }
}
