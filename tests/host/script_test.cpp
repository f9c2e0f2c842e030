// The headless host's script: key names, when lines are taken, virtual time,
// errors that end the run, and the lines that reach the game's hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/host.h"
#include "platform/audio_lib.h"
#include "platform/core.h"
#include "platform/keyboard.h"
#include "support/test_support.h"

namespace {

// Scripts are loaded with host_headless_set_script_text and drawn forward by the calls that ask
// for input, so a bad line or a spent script shows up at a read, not at loading. run_to_exit
// catches the end of the run as exit code 3, and the message is then looked up in pf.err.
int ticks = 0;
void tick() { ++ticks; }

}  // namespace

TEST(Script, KeyNames) {
    struct row { const char* name; host_event_type type; int ascii, scan; };
    // Keys without a character have ascii 0 and are told apart by scan alone. Ctrl+c is the
    // letter's low five bits: 0x63 & 0x1F = 3.
    const row rows[] = {
        {"v", HE_KEY, 'v', 0x2F},        {"?", HE_KEY, '?', 0},
        {"Esc", HE_KEY, 27, 0x01},       {"Enter", HE_KEY, 13, 0x1C},
        {"Space", HE_KEY, 32, 0x39},     {"Backspace", HE_KEY, 8, 0x0E},
        {"Tab", HE_KEY, 9, 0x0F},        {"F1", HE_KEY, 0, 0x3B},
        {"F10", HE_KEY, 0, 0x44},        {"Alt+F8", HE_KEY, 0, 0x6F},
        {"Alt+F10", HE_KEY, 0, 0x71},    {"Home", HE_KEY, 0, 0x47},
        {"PgDn", HE_KEY, 0, 0x51},       {"Del", HE_KEY, 0, 0x53},
        {"Alt+d", HE_KEY, 0, 0x20},      {"Ctrl+c", HE_KEY, 3, 0x2E},
        {"Ctrl+Break", HE_BREAK, 0, 0},
    };
    for (const row& r : rows) {
        host_event ev;
        ASSERT_TRUE(parse_key_name(r.name, ev)) << r.name;
        EXPECT_EQ(ev.type, r.type) << r.name;
        EXPECT_EQ(ev.ascii, r.ascii) << r.name;
        EXPECT_EQ(ev.scan, r.scan) << r.name;
    }
    host_event ev;
    // F11 lies just past the accepted F10, and "Enterr" shows that a valid name with something
    // after it does not match.
    for (const char* bad : {"", "F11", "Alt+Esc", "Shift+a", "Enterr"}) EXPECT_FALSE(parse_key_name(bad, ev)) << bad;
}

TEST(Script, LinesAreTakenWhenInputIsIdleAndWaitsPassVirtualTime) {
    platform_fixture pf;
    host_headless_set_script_text("# a comment\nkey a\nwait 500\nkey b\n\nkey c\n");
    audio_lib_open();
    int h = audio_lib_add_timer(tick);
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    EXPECT_EQ(dos_direct_input(), 'a');
    uint64_t after_a = plat_now_us();
    // This one read has to get past "wait 500" before it finds the key, so the clock checks below
    // measure the wait: 500 ms are 500,000 us, with at most 20,000 more.
    EXPECT_EQ(dos_direct_input(), 'b');
    EXPECT_GE(plat_now_us(), after_a + 500000);
    EXPECT_LT(plat_now_us(), after_a + 520000);
    EXPECT_EQ(dos_direct_input(), 'c');
    std::string msg;
    // The script is spent and the program blocks for a key: the run ends.
    EXPECT_EQ(run_to_exit([] { dos_direct_input(); }), 3);
    EXPECT_NE(pf.err.find("script"), std::string::npos);
}

TEST(Script, BadLineEndsTheRunWithItsNumber) {
    platform_fixture pf;
    host_headless_set_script_text("key a\nfrobnicate 3\n");
    EXPECT_EQ(dos_direct_input(), 'a');
    EXPECT_EQ(run_to_exit([] { dos_direct_input(); }), 3);
    EXPECT_NE(pf.err.find("script line 2"), std::string::npos) << pf.err;
}

TEST(Script, AnHourWithoutInputEndsTheRun) {
    platform_fixture pf;
    audio_lib_open();
    int h = audio_lib_add_timer(tick);
    audio_lib_timer_rate(h, 10);
    audio_lib_run_timer(h);
    // The loop has no exit of its own; only the host ending the run gets out of it.
    EXPECT_EQ(run_to_exit([] {
                  for (;;) plat_poll(POLL_IDLE | POLL_INPUT);
              }),
              3);
    // The ull suffix matters: 3,600,000,000 us does not fit a 32-bit int.
    EXPECT_GE(plat_now_us(), 3600ull * 1000000);
}

TEST(Script, GameLinesReachTheHookParsedOnce) {
    platform_fixture pf;
    static std::vector<game_request> seen;
    // The vector is static, so it would keep its requests if the test ran again in the same
    // process.
    seen.clear();
    plat_set_game_hook([](const game_request& r) -> const char* {
        seen.push_back(r);
        // A returned text refuses the request and becomes the end of the error message; null
        // accepts it.
        return r.kind == GR_SENTENCE && r.verb == 99 ? "no such verb" : nullptr;
    });
    host_headless_set_script_text("sentence 3 1 0\n# a comment\nquit\nsentence  99 -2 7\n");
    plat_poll();
    EXPECT_TRUE(seen.empty()) << "only polls that read input take script lines";
    plat_poll(POLL_INPUT);
    plat_poll(POLL_INPUT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, GR_SENTENCE);
    EXPECT_EQ(seen[0].verb, 3);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[0].second, 0);
    EXPECT_EQ(seen[0].line, 1);
    EXPECT_EQ(seen[1].kind, GR_QUIT);
    EXPECT_EQ(seen[1].line, 3);
    // A request the game refuses ends the run, naming its line.
    EXPECT_EQ(run_to_exit([] { plat_poll(POLL_INPUT); }), 3);
    // The script line is quoted as written, double space included.
    EXPECT_NE(pf.err.find("script line 4 (sentence  99 -2 7): no such verb"), std::string::npos) << pf.err;
}

TEST(Script, SyncWaitsForTheMainLoopToBeIdle) {
    platform_fixture pf;
    host_headless_set_script_text("sync\nkey z\n");
    audio_lib_open();
    int h = audio_lib_add_timer(tick);
    audio_lib_timer_rate(h, 100);
    audio_lib_run_timer(h);
    // Asking for a key, however often, does not release "sync"; only the idle note below does.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(bios_key_available());
    plat_note_main_idle();
    EXPECT_TRUE(bios_key_available());
    EXPECT_EQ(dos_direct_input(), 'z');
}
