// The heart of the platform layer: what DOS and the PC's interrupt system gave
// the game, rebuilt for one thread.
//
// The original ran timer ticks, the cursor, palette cycling, audio callbacks and
// the mouse handler at interrupt time.  Here they run at poll points: every
// platform call that reads the clock, the keyboard, the mouse, the retrace bit
// or an audio status first calls plat_poll(), which runs the callbacks that
// have fallen due.  Game code therefore never runs concurrently with
// "interrupt" code, just as on the original.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

// Thrown by dos_exit() after the exit list has run; main() and the tests catch
// it.  The program never exits from the middle of the call stack otherwise.
struct program_exit {
    int code;
};

// ---- poll points -------------------------------------------------------------

// A poll point.  Runs every timer and device callback that has fallen due, in
// due-time order.  `idle` tells the platform that the caller is waiting and
// found nothing to do: after a run of such polls the host may sleep until the
// next tick or input (SDL) or jump its virtual clock to the next tick
// (headless).  A poll between pieces of real work passes idle = false and
// never sleeps.  Nested polls (from inside a callback) do nothing.
enum poll_kind {
    POLL_WORK = 0,      // between pieces of work (a clock read, a key check)
    POLL_IDLE = 1,      // the caller waits in a loop for time or input
    POLL_BLOCKING = 2,  // the caller blocks until input arrives (DOS key read)
    POLL_INPUT = 4,     // added to the above: the caller reads input (keyboard,
                        // mouse, events); only such polls take script lines
    POLL_FRAME = 8,     // added to POLL_IDLE by the main loop when it has nothing
                        // to do: the SDL host may sleep a whole display frame,
                        // and the ticks that fell due meanwhile run at once
    POLL_SLEEP = 16,    // added to POLL_FRAME when only input can give the main
                        // loop work (nothing animates, no idle callback): the SDL
                        // host sleeps until input or the tick of a timer that
                        // wakes (audio_lib_timer_wakes)
};
void plat_poll(int kind = POLL_WORK);
// An idle poll that may let time pass up to `deadline_us` even when no timer
// is due before it (waits for a retrace, which is not a timer).
void plat_poll_until(uint64_t deadline_us);

// True while a timer or device callback runs (the "interrupt" context).
bool plat_in_interrupt();

// Microseconds of host time (virtual time in the headless host).
uint64_t plat_now_us();

// ---- start and end -------------------------------------------------------------

// Starts the host (headless or SDL, chosen from TVEIL_HOST / TVEIL_SCRIPT /
// the display) and resets the platform's state.  Called once by main() and by
// every test fixture that needs the platform.
void plat_start();
// Puts every piece of platform state back to its power-on value (tests).
void plat_reset();

// The run-time's exit list: handlers run last-registered first.  Returns 0,
// or -1 when the list (32 places) is full.
int dos_atexit(void (*fn)());
// Runs the exit list (each handler once, even if one exits again) and throws
// program_exit{code}.
[[noreturn]] void dos_exit(int code);
// The number of handlers on the exit list, and taking the ones registered
// after that point off it without running them.  For harnesses that start a
// unit again and again in one process and close it themselves each time.
int dos_atexit_count();
void dos_atexit_truncate(int count);
// Runs the exit list without ending anything (plat_start, and tests that
// give back what they set up).
void plat_run_exit_list();

// ---- interrupt vectors ------------------------------------------------------------

// The Ctrl-Break vectors (1Bh BIOS, 23h DOS).  A break from the keyboard
// (Ctrl+Pause, the script's `key Ctrl+Break`) or SIGINT calls the installed
// handler at the next poll point.  Null means the default: nothing happens.
using break_vector = void (*)();
break_vector dos_get_break_vector(int vector);           // 0x1B or 0x23
void dos_set_break_vector(int vector, break_vector fn);

// The critical-error vector (24h).  Called when a file operation meets a
// device that is not ready (a mapped drive folder that does not exist).  The
// handler returns CRIT_IGNORE, CRIT_RETRY, CRIT_ABORT or CRIT_FAIL; with no
// handler the operation fails.
enum critical_answer { CRIT_IGNORE = 0, CRIT_RETRY = 1, CRIT_ABORT = 2, CRIT_FAIL = 3 };
using critical_vector = int (*)(int drive, int error);
critical_vector dos_get_critical_vector();
void dos_set_critical_vector(critical_vector fn);
// Asks the critical-error handler what to do about `error` on `drive`
// (0 = A:); used by the file layer.
int dos_critical_error(int drive, int error);

// A break as the keyboard or the terminal would deliver it (host side).
void plat_raise_break();

// ---- console -------------------------------------------------------------------------

// Text-mode output: standard output and the error stream.  Tests capture them.
void con_out(const char* text);
void con_err(const char* text);
void con_out(const std::string& text);
void con_err(const std::string& text);
// Capture both streams into strings instead of writing them (tests); null
// pointers stop capturing.
void plat_capture_console(std::string* out, std::string* err);

// Headless runs name every data file or entry the game asked for and did not
// find (once each, on the error stream), so that a data set missing
// something shows it.  Loaders call this where they report a missing file or
// directory entry.
void plat_report_missing(const char* what);

// ---- device trace (tests) ---------------------------------------------------------

// Tests follow what the devices are told, in order, on the clock: the start
// of a DAC load, and the samples and sequences of the sound library starting,
// changing volume and halting.  `data` names the sound: a sample's data, a
// sequence's image (null for a DAC load); `value` is the DAC load's first
// entry, the loop count of a sample started, or the volume set.
enum plat_trace_kind {
    TRACE_DAC_LOAD = 1,
    TRACE_SAMPLE_PLAY,
    TRACE_SAMPLE_VOLUME,
    TRACE_SAMPLE_HALT,
    TRACE_SEQUENCE_PLAY,
    TRACE_SEQUENCE_VOLUME,
    TRACE_SEQUENCE_HALT,
};
using plat_trace_fn = void (*)(plat_trace_kind kind, const void* data, int value);
// Null stops tracing (the default; plat_reset clears it).
void plat_set_trace(plat_trace_fn fn);
void plat_trace(plat_trace_kind kind, const void* data, int value);

// ---- game hook ---------------------------------------------------------------------

// Script lines that act on the game (`quit`, `sentence`, `choose`) and the
// window's close button reach the game through this hook, as the requests
// the host parsed them into; the game installs it at start-up.  It answers null when
// it has followed the request, else the reason it cannot (a number out of
// range): the run then ends with a message naming the script line and exit
// code 3.  Without a hook, `quit` ends the program in order and other
// requests are dropped.
using game_request_hook = const char* (*)(const game_request& request);
void plat_set_game_hook(game_request_hook hook);
game_request_hook plat_game_hook();

// The game may hold the script: while the gate answers 0 no new script
// line is taken (the events of a line already taken still arrive), as while
// a typed key is still pending.  Null: never held.
using script_gate = int (*)();
void plat_set_script_gate(script_gate gate);

// The main loop tells the platform each time its event poll found nothing:
// a script's `sync` goes on after it, and a spent script ends the run.
// (Every other poll that waits for input, kind POLL_IDLE or POLL_BLOCKING
// with POLL_INPUT, lets a `sync` go on too.)
void plat_note_main_idle();

// The transcript of the text windows (TVEIL_TRANSCRIPT): the host writes
// every character it is given.
void plat_transcript(const char* text, int length);

// ---- devices fed by the host -------------------------------------------------------

// The mouse driver takes the host's pointer reports through this sink
// (position in pixels of the current display mode, buttons bit 0 left, bit 1
// right).  Runs at poll points.
using mouse_sink = void (*)(int x, int y, int buttons);
void plat_set_mouse_sink(mouse_sink sink);
// The program's event reader has seen the buttons as they are now (its
// press edge is measured from them): a report that changes them again may
// follow.
void plat_note_buttons_seen();
