// SDL audio output on SDL's dummy drivers: the device pulls the mix from its
// own thread, and the program's callbacks still come on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/host_impl.h"
#include "platform/audio_lib.h"
#include "platform/core.h"

namespace {

std::atomic<int> pulls{0};
void count_pulls(int16_t* out, int frames) {
    for (int i = 0; i < 2 * frames; ++i) out[i] = 0;
    ++pulls;
}

TEST(sdl_audio, TheDevicePullsFromItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(sdl_audio_open(count_pulls)) << sdl_audio_error();
    sdl_audio_pause(false);  // it opens paused; the library resumes it when a sound starts
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (pulls < 2 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sdl_audio_close();
    EXPECT_GE(pulls.load(), 2);
}

int32_t any_file(const char*) { return 0; }
const audio_lib_services services = {any_file};
std::atomic<int> ends{0};
std::thread::id end_thread;
void on_end(audio_sample*) {
    end_thread = std::this_thread::get_id();
    ++ends;
}

// The SDL host on the dummy drivers with the digital driver loaded, and one
// sample handle that counts its ends.
struct sdl_sound : ::testing::Test {
    audio_sample* sample = nullptr;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("TVEIL_HOST", "sdl", 1);
        plat_start();
        ASSERT_EQ(host_current(), HOST_SDL);
        audio_lib_open();
        audio_lib_set_services(&services);
        audio_driver* digital = audio_lib_load_digital_driver("TV.DIG", nullptr);
        ASSERT_NE(digital, nullptr);
        sample = audio_lib_new_sample(digital);
        audio_lib_sample_end_hook(sample, on_end);
        ends = 0;
    }
    void TearDown() override {
        audio_lib_drivers_close();
        host_stop();
    }
    // Plays `tone` and polls until the sample has ended `want` times in all.
    void play_to_end(const std::vector<uint8_t>& tone, int want) {
        audio_lib_sample_data(sample, tone.data(), uint32_t(tone.size()));
        audio_lib_play_sample(sample);
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (ends < want && std::chrono::steady_clock::now() < give_up) plat_poll(POLL_IDLE);
        EXPECT_EQ(ends.load(), want);
        EXPECT_EQ(audio_lib_sample_state(sample), AUDIO_DONE);
    }
};

TEST_F(sdl_sound, SamplesEndOnTheMainThreadWhileTheDevicePulls) {
    play_to_end(std::vector<uint8_t>(1102, 200), 1);  // 50 ms
    EXPECT_EQ(end_thread, std::this_thread::get_id());
}

// After a sound the paused device is closed, so no audio thread runs while
// nothing plays; the next sound opens it again and is pulled to its end (in
// pull mode a sample ends only when the device has taken all of it).
TEST_F(sdl_sound, ASoundAfterALongSilenceStillPlaysToItsEnd) {
    std::vector<uint8_t> tone(2205, 200);   // 100 ms
    play_to_end(tone, 1);
    EXPECT_TRUE(sdl_audio_device_open());
    auto silence_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < silence_end) plat_poll(POLL_IDLE);
    EXPECT_FALSE(sdl_audio_device_open()) << "a silent game keeps no device open";
    play_to_end(tone, 2);
    EXPECT_TRUE(sdl_audio_device_open());
}

}  // namespace
