// The shared part of the fuzz targets (see fuzz_support.h).
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/core.h"
#include "system/base/config.h"
#include "system/base/files.h"
#include "system/base/dosserv.h"
#include "system/base/memmgr.h"

namespace {

bool started = false;
std::string work_folder;
std::string console;       // both console streams, emptied before each input
int exit_mark = 0;         // the exit list's length after setup
uint32_t free_after_setup = 0;
int blocks_after_setup = 0;

void remove_work_folder() {
    std::error_code ec;
    if (!work_folder.empty()) std::filesystem::remove_all(work_folder, ec);
}

// Work folders of processes that are gone (a crash ends a target without
// its exit handlers) are removed.
void remove_stale_work_folders(const std::string& base) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        int pid = 0;
        if (std::sscanf(name.c_str(), "tveil-fuzz-%d-", &pid) != 1 || pid <= 0) continue;
        if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
    }
}

void make_work_folder() {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    remove_stale_work_folders(base);
    std::string pattern = base + "/tveil-fuzz-" + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("tveil-fuzz: no work folder");
        std::abort();
    }
    work_folder = pattern;
    std::atexit(remove_work_folder);
    std::filesystem::current_path(work_folder);
}

// The memory manager and the target's own start, and the marks that the
// reset after each input goes back to.
void start_machine(const fuzz_target& target) {
    init_memory();
    target.setup();
    exit_mark = dos_atexit_count();
    free_after_setup = total_free(16);
    blocks_after_setup = master_count;
}

void report_line(const char* line) { std::fprintf(stderr, "%s\n", line); }

[[noreturn]] void report_leak() {
    std::fprintf(stderr,
                 "tveil-fuzz: the input left blocks in the memory pools: %d blocks, %lu bytes more than after "
                 "setup\n",
                 master_count - blocks_after_setup, static_cast<unsigned long>(free_after_setup - total_free(16)));
    memmgr_report(report_line);
    std::fprintf(stderr, "console output of the input:\n%s\n", console.c_str());
    std::abort();
}

}  // namespace

void fuzz_initialize(int* argc, char*** argv) {
    static std::vector<std::string> kept;
    static std::vector<char*> args;
    kept.reserve(size_t(*argc) + 1);
    bool artifact_prefix = false;
    for (int i = 1; i < *argc; ++i) {
        artifact_prefix |= std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0 ||
                           std::string((*argv)[i]).rfind("-exact_artifact_path=", 0) == 0;
        std::string arg = (*argv)[i];
        size_t at = 0;
        if (arg.rfind("-", 0) == 0) {
            // Flags that name a path; the others stay as they are.
            size_t eq = arg.find('=');
            static const char* const path_flags[] = {"-artifact_prefix", "-exact_artifact_path", "-dict",
                                                     "-merge_control_file", "-features_dir", "-mutation_graph_file"};
            bool named = false;
            for (const char* f : path_flags) named |= eq != std::string::npos && arg.compare(0, eq, f) == 0;
            if (!named || eq + 1 >= arg.size()) continue;
            at = eq + 1;
        }
        std::string path = arg.substr(at);
        if (path.empty() || path[0] == '/') continue;
        // An artifact prefix may end in a separator or be a file name prefix.
        bool folder = path.back() == '/';
        path = (std::filesystem::current_path() / path).lexically_normal().string();
        if (folder && path.back() != '/') path += '/';
        kept.push_back(arg.substr(0, at) + path);
        (*argv)[i] = kept.back().data();
    }
    // Failing inputs are written where the target was started, not into the
    // work folder.
    if (!artifact_prefix) {
        kept.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
        args.assign(*argv, *argv + *argc);
        args.insert(args.begin() + 1, kept.back().data());
        args.push_back(nullptr);
        *argv = args.data();
        ++*argc;
    }
}

void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror("tveil-fuzz: cannot write the input file");
        std::abort();
    }
}

void fuzz_write_file(const char* name, const std::string& bytes) {
    fuzz_write_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void fuzz_start_audio_config(const char* ini, const char* driver_file) {
    set_file_prefix("TVEIL");
    fuzz_write_file(driver_file, std::string("driver"));
    fuzz_write_file("CORVAN.INI", std::string(ini));
    const char* argv[] = {"TVEIL.EXE"};
    read_config(1, argv, "C:\\TVEIL\\");
}

void fuzz_pass_time(uint32_t ms) {
    uint32_t start = get_time();
    for (int guard = 0; guard < 100000 && get_time() - start < ms; ++guard) plat_poll(POLL_IDLE);
}

int fuzz_one_input(const fuzz_target& target, const uint8_t* data, size_t size) {
    if (!started) {
        setenv("TVEIL_HOST", "headless", 1);
        for (const char* v : {"TVEIL_SCRIPT", "TVEIL_TRANSCRIPT", "TVEIL_AUDIO_OUT"}) unsetenv(v);
        make_work_folder();
        plat_start();
        plat_capture_console(&console, &console);
        start_machine(target);
        started = true;
    }
    console.clear();
    // A headless run that takes no script line for an hour of game time
    // ends; each input starts that hour afresh with a line of its own.
    host_headless_set_script_text("wait 0\n");
    plat_poll(POLL_WORK | POLL_INPUT);

    bool ended = false;
    try {
        target.run(data, size);
    } catch (const program_exit& e) {
        ended = true;
        if (!target.may_end_program) {
            std::fprintf(stderr, "tveil-fuzz: the input ended the program (exit code %d):\n%s\n", e.code,
                         console.c_str());
            std::abort();
        }
    }
    if (ended) {
        // The files the input left open have buffers in the pools that the
        // end gave back.
        close_all_files();
        start_machine(target);
        return 0;
    }
    target.cleanup();
    dos_atexit_truncate(exit_mark);
    if (target.check_pools && (total_free(16) != free_after_setup || master_count != blocks_after_setup))
        report_leak();
    return 0;
}
