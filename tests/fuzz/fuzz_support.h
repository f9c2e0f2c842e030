// What every fuzz target shares: one started machine per process, the input
// written where its reader looks for it, and the reset after each input.
//
// A target is three steps:
//   setup    starts what the reader and its consumer need, on top of the
//            started platform and memory manager; it runs once per process,
//            and again after an input that ended the program (the exit list
//            then gave everything back, the memory pools included);
//   run      writes the input and drives the reader and its consumer;
//   cleanup  closes what run opened, after a run that returned.
// An input that ends the program through dos_exit is a refused file: a clear
// error, not a failure (for the readers that refuse files that way).  After cleanup the memory pools must hold exactly
// what they held after setup, else the blocks left behind are reported as a
// leak and the run stops (the host's own allocations are the leak
// sanitizer's).  Handlers that run registered on the exit list are taken off
// again after cleanup, so a start-up call made once per input does not fill
// the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct fuzz_target {
    void (*setup)();
    void (*run)(const uint8_t* data, size_t size);
    void (*cleanup)();
    // False for readers that never end the program: an input that does is
    // then reported as a failure.
    bool may_end_program = true;
    // False where what an input leaves in the pools is the game's caches
    // (pictures and songs of the rooms it visited), not a leak.
    bool check_pools = true;
};

// The body of LLVMFuzzerTestOneInput.
int fuzz_one_input(const fuzz_target& target, const uint8_t* data, size_t size);
// The body of LLVMFuzzerInitialize: the game runs in a work folder of its
// own, so the paths on the command line (corpus folders, inputs, and the
// paths of -artifact_prefix=, -dict= and the like) are made absolute first.
void fuzz_initialize(int* argc, char*** argv);

// Writes the bytes as a file of the work folder, which is the current folder
// (a fresh folder of the process, in memory where the host has /dev/shm).
void fuzz_write_file(const char* name, const uint8_t* data, size_t size);
void fuzz_write_file(const char* name, const std::string& bytes);

// For the audio targets: the driver file that the configuration names, the
// configuration read from `ini` (no command line), and the TVEIL file prefix.
void fuzz_start_audio_config(const char* ini, const char* driver_file);

// Lets virtual time pass by `ms` milliseconds of the game's clock, polling as
// a waiting loop does (timers, audio and callbacks run).
void fuzz_pass_time(uint32_t ms);

#define TVEIL_FUZZ_TARGET(target)                                                 \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {            \
        fuzz_initialize(argc, argv);                                          \
        return 0;                                                             \
    }                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        return fuzz_one_input(target, data, size);                            \
    }
