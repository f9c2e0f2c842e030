// Chooses the host and forwards the host calls to it.
#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless_host.h"
#include "host/host_audio.h"
#include "host/host_impl.h"

namespace {

// `kind` becomes HOST_SDL only after SDL has really started, so before a start and after a stop
// the calls that branch on it take the headless side.
host_kind kind = HOST_HEADLESS;
bool started = false;
host_frame_source frame_source = nullptr;
FILE* transcript = nullptr;
bool frame_dirty = false;
uint64_t last_present_us = 0;

// Integer division gives 16666 microseconds.
constexpr uint64_t FRAME_US = 1000000 / 60;

bool env_is(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

// Makes the file afresh; false when it cannot be written.
bool fresh_file(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

bool host_start(std::string* error) {
    // A restart first closes the old run's audio, transcript and window, while `kind` still names
    // the host that owns them.
    if (started) host_stop();
    const char* want = std::getenv("TVEIL_HOST");
    bool sdl;
    // A non-empty TVEIL_HOST outranks TVEIL_SCRIPT, and any value but "sdl" means headless; an
    // empty value counts as unset.
    if (want && *want) sdl = std::strcmp(want, "sdl") == 0;
    else if (std::getenv("TVEIL_SCRIPT")) sdl = false;
    else sdl = sdl_display_available();
    if (want && *want && !env_is("TVEIL_HOST", "sdl") && !env_is("TVEIL_HOST", "headless"))
        std::fprintf(stderr, "TVEIL_HOST=%s is neither headless nor sdl; running headless\n", want);
    kind = HOST_HEADLESS;
    if (sdl) {
        // If SDL fails, `kind` stays headless and the headless start below still runs.
        if (sdl_host_start()) kind = HOST_SDL;
        else std::fprintf(stderr, "cannot open a window; running headless\n");
    }
    std::string why;
    if (kind == HOST_HEADLESS) why = headless_start();
    frame_source = nullptr;
    frame_dirty = false;
    last_present_us = 0;
    started = true;

    // The output files of a run are checked now, before anything is played.
    const char* transcript_path = std::getenv("TVEIL_TRANSCRIPT");
    // The transcript is opened even when `why` already holds a reason, but only the first failure
    // is reported. A null path always succeeds, so the message never appends a null pointer.
    if (!host_open_transcript(transcript_path && *transcript_path ? transcript_path : nullptr) && why.empty())
        why = std::string("cannot write the transcript file ") + transcript_path;
    const char* audio_path = std::getenv("TVEIL_AUDIO_OUT");
    if (why.empty() && kind == HOST_HEADLESS && audio_path && *audio_path && !fresh_file(audio_path))
        why = std::string("cannot write the audio output file ") + audio_path;
    if (error) *error = why;
    return why.empty();
}

void host_stop() {
    // Audio goes first because sdl_host_stop ends in SDL_Quit, which shuts down every SDL
    // subsystem.
    host_audio_close();
    host_open_transcript(nullptr);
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
    // With a changed frame last presented at 100000 and a deadline of 150000, the SDL wait is cut
    // to 116666. The caller must then reach host_present_if_due for the frame to appear.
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
    // Returning early leaves `frame_dirty` set, so a later poll presents the change; several
    // changes within one interval become one present.
    if (now - last_present_us < FRAME_US) return;
    host_frame frame;
    if (host_capture_frame(frame)) sdl_present(frame);
    // Cleared even when there is no source or the capture fails. Otherwise host_wait would keep
    // cutting its deadline to a moment already past and return at once.
    frame_dirty = false;
    last_present_us = now;
}

void host_hold_lines(bool hold) {
    if (kind == HOST_HEADLESS) headless_hold_lines(hold);
}

void host_input_idle() {
    if (kind == HOST_HEADLESS) headless_input_idle();
}

void host_main_idle() {
    if (kind == HOST_HEADLESS) headless_main_idle();
}

void host_transcript(const char* text, int length) {
    if (!transcript || !text || length <= 0) return;
    std::fwrite(text, 1, size_t(length), transcript);
    // Flushed after each call, so the text already printed survives if the program ends abruptly.
    std::fflush(transcript);
}

bool host_open_transcript(const char* path) {
    // The old file is closed before the new open, since both may name the same path and "wb"
    // truncates it.
    if (transcript) std::fclose(transcript);
    transcript = path ? std::fopen(path, "wb") : nullptr;
    return !path || transcript;
}
