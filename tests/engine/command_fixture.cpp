/*
 * Gives command tests a world that records default verbs instead of acting on them. Construction
 * clears the log, brings up screen and mouse, writes and opens a text file of self-naming entries,
 * and installs one recorder as the default for verbs 1 to VERB_HIGHEST. Destruction removes the
 * table, the hooks and the open text file. Tests steer the recorder through cmd and read the calls
 * back from it.
 */
#include "engine/command_fixture.h"

#include <cstdio>

#include "engine/mainloop.h"
#include "engine/timed.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "system/input/events.h"
#include "system/text/textfile.h"
#include "system/graphics/video.h"
#include "tools/textfile_writer.h"

command_log cmd;

namespace {

int record_default() {
    // Logged before the callback runs, so a callback that changes the command globals cannot alter
    // the entry.
    cmd.defaults.push_back({current_verb, direct_object, indirect_object});
    if (cmd.on_default) cmd.on_default();
    return cmd.default_answer;
}

std::vector<default_verb_entry> recording_rows() {
    std::vector<default_verb_entry> rows;
    for (int v = 1; v <= VERB_HIGHEST; ++v) rows.push_back({v, record_default});
    return rows;
}
// Lives as long as the program, so the pointer given to install_default_verbs cannot dangle
// between tests.
const std::vector<default_verb_entry> rows = recording_rows();

// The arguments each response of the rules takes.
std::string entry_text(int section, int n) {
    char head[16];
    std::snprintf(head, sizeof head, "[%02X:%04X", section, n);
    std::string h = head;
    // Phrases bring their own leading blank, except at the start of a sentence.
    if (section == 6 && n == 0x10) return h + " %s /%s]";
    if (section == 6 && n == 0x11) return h + "%s /%s / %c /%s]";
    if ((section == 6 && (n == 0x03 || n == 0x0F))) return h + " %s]";
    if ((section == 5 && (n == 7 || n == 8 || n == 0x42)) || (section == 6 && (n == 0x18 || n == 0x1A)))
        return h + "]";
    return h + "%s]";
}

}  // namespace

command_world::command_world() {
    cmd = command_log{};
    video_platform_start();
    mouse_platform_start();
    graphics_mode(MODE_640X480);
    text_file_contents contents;
    contents.sections.resize(7);
    for (int s : {5, 6})
        for (int n = 0; n <= 0x42; ++n) contents.sections[size_t(s)].push_back(entry_text(s, n));
    EXPECT_TRUE(write_text_file("TVEILSTR.DAT", contents));
    open_text_file();
    install_default_verbs(rows.data(), int(rows.size()));
    command_hooks = command_services{};
    install_timed_events(nullptr);
    reset_game_time();
    // These globals outlive a test; a leftover depth or repeat count would bring the next one
    // closer to the recursion cut.
    perform_depth = 0;
    perform_repeats = 0;
    turn_length = 1;
    turn_count = 0;
    animal_mode = 0;
    current_verb = 0;
    direct_object = indirect_object = 0;
}

command_world::~command_world() {
    install_default_verbs(nullptr, 0);
    command_hooks = command_services{};
    close_text_file();
}
