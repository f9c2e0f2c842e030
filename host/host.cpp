// Chooses the host and forwards the host calls to it.
#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless_host.h"
#include "host/host_audio.h"
#include "host/host_impl.h"

namespace {

host_kind kind = HOST_HEADLESS;
bool started = false;
host_frame_source frame_source = nullptr;
bool frame_dirty = false;
uint64_t last_present_us = 0;

constexpr uint64_t FRAME_US = 1000000 / 60;

bool env_is(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

}  // namespace

void host_start() {
    if (started) host_stop();
    const char* want = std::getenv("TVEIL_HOST");
    bool sdl;
    if (want && *want) sdl = std::strcmp(want, "sdl") == 0;
    else if (std::getenv("TVEIL_SCRIPT")) sdl = false;
    else sdl = sdl_display_available();
    if (want && *want && !env_is("TVEIL_HOST", "sdl") && !env_is("TVEIL_HOST", "headless"))
        std::fprintf(stderr, "TVEIL_HOST=%s is neither headless nor sdl; running headless\n", want);
    kind = HOST_HEADLESS;
    if (sdl) {
        if (sdl_host_start()) kind = HOST_SDL;
        else std::fprintf(stderr, "cannot open a window; running headless\n");
    }
    if (kind == HOST_HEADLESS) headless_start();
    frame_source = nullptr;
    frame_dirty = false;
    last_present_us = 0;
    started = true;
}

void host_stop() {
    host_audio_close();
    if (started && kind == HOST_SDL) sdl_host_stop();
    started = false;
    kind = HOST_HEADLESS;
}

host_kind host_current() { return kind; }

uint64_t host_now_us() { return kind == HOST_SDL ? sdl_now_us() : headless_now_us(); }

bool host_next_event(host_event& ev, bool input_idle, bool blocking) {
    if (!started) return false;
    return kind == HOST_SDL ? sdl_next_event(ev) : headless_next_event(ev, input_idle, blocking);
}

void host_wait(uint64_t deadline_us, bool blocking) {
    if (!started) return;
    if (kind == HOST_SDL) {
        // Wake in time to present a changed frame.
        if (frame_dirty && deadline_us > last_present_us + FRAME_US) deadline_us = last_present_us + FRAME_US;
        sdl_wait(deadline_us, blocking);
    } else {
        headless_wait(deadline_us, blocking);
    }
}

void host_set_frame_source(host_frame_source source) { frame_source = source; }

void host_frame_changed() { frame_dirty = true; }

bool host_capture_frame(host_frame& frame) { return frame_source && frame_source(frame); }

void host_present_if_due() {
    if (kind != HOST_SDL || !frame_dirty) return;
    uint64_t now = sdl_now_us();
    if (now - last_present_us < FRAME_US) return;
    host_frame frame;
    if (host_capture_frame(frame)) sdl_present(frame);
    frame_dirty = false;
    last_present_us = now;
}

void host_main_idle() {
    if (kind == HOST_HEADLESS) headless_main_idle();
}
