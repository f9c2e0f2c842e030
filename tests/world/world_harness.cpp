// The world's test harness (see world_harness.h).
#include "world_harness.h"

#include <cstring>
#include <filesystem>

#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/globals.h"
#include "engine/mainloop.h"
#include "engine/movement.h"
#include "engine/objects.h"
#include "engine/save.h"
#include "engine/saved_state.h"
#include "engine/scope.h"
#include "engine/screen.h"
#include "engine/startup.h"
#include "engine/timed.h"
#include "host/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "system/anim/anim.h"
#include "system/base/files.h"
#include "system/base/memmgr.h"
#include "system/graphics/display.h"
#include "system/graphics/picture.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"
#include "system/sound/voice.h"
#include "tools/textfile_writer.h"
#include "world/world.h"

// Runs the engine inside the test process on generated data in a temporary folder, one command at
// a time. The constructor enters the folder, writes the data, starts the platform layer and resets
// the game. A test then places objects, queues keys and calls `run`, which returns the transcript
// text the command added. Full screens are replaced by functions that log their calls in the
// static `screens` and answer from it. The destructor clears what outlives the object, since later
// tests share the same process.
screen_stand_ins world_harness::screens;

namespace {

// The stand-ins of the full screens: each records its call and answers
// what the test chose.
void record(const std::string& call) { world_harness::screens.calls.push_back(call); }
// The comma operator logs the call first, then yields the answer the test chose.
int clock_stand_in() { return record("clock"), world_harness::screens.clock; }
int pipe_stand_in() { return record("pipe"), world_harness::screens.pipe; }
int book_stand_in(int book, int page) {
    record("book " + std::to_string(book) + " " + std::to_string(page));
    return world_harness::screens.book;
}
int arrows_stand_in() { return record("arrows"), world_harness::screens.arrows; }
int focus_stand_in(int start) {
    record("focus " + std::to_string(start));
    // A negative `focus` means no choice was made, so the start value comes back: with start 3, -1
    // gives 3 but 0 gives 0.
    return world_harness::screens.focus < 0 ? start : world_harness::screens.focus;
}
int travel_stand_in(int map, int mode, int argument) {
    record("travel " + std::to_string(map) + " " + std::to_string(mode) + " " + std::to_string(argument));
    return world_harness::screens.travel;
}
void departure_stand_in() { record("departure"); }
void endgame_stand_in() { record("endgame"); }
void realm_travel_stand_in(int realm) { record("realm travel " + std::to_string(realm)); }
// A framed scene: each step's file is named, and its callback hears the
// file open and one frame, as the player would call it.
void scene_stand_in(const scene_step* steps, int count, scene_frame_callback callback) {
    record("scene " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        // A missing name is recorded as an empty string, so `scene_files` still gains one entry
        // per step.
        const char* name = get_text(steps[i].file);
        world_harness::screens.scene_files.push_back(name ? name : "");
        if (callback) callback(1), callback(2);
    }
}

// The keys of keys_after_talk not yet given.
std::string held_keys;
// Runs as the idle hook and hands over one key per call, only while the keyboard queue is empty.
// With "ab" held, b waits until a has been taken.
void give_held_key() {
    if (held_keys.empty() || bios_key_available()) return;
    bios_key_push(uint8_t(held_keys[0]), 0);
    held_keys.erase(0, 1);
}

}  // namespace

world_harness::world_harness() : old_cwd(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir.path);
    init_memory();
    // The filter accepts fonts, the object file, and pictures and regions under PIC/. The text
    // file is not among them; `write_texts` builds it, so that a test can put its own lines in.
    write_standin_files(dir.path, [](const std::string& path) {
        return path.ends_with(".FNT") || path == "OBJECT.DAT" ||
               (path.starts_with("PIC/") && (path.ends_with(".PIC") || path.ends_with(".RGN")));
    });
    write_texts();
    transcript_path = dir.file("transcript.txt");
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(host_open_transcript(transcript_path.c_str()));

    video_platform_start();
    mouse_platform_start();
    set_file_prefix("TVEIL");
    static char pic_folder[] = "PIC";
    set_data_path(DATA_PIC, pic_folder);
    set_data_path(DATA_RGN, pic_folder);
    static char save_folder[] = "SAVES";
    std::filesystem::create_directories(dir.file("SAVES"));
    std::strcpy(save_data_path, save_folder);
    // Reading and writing share one folder, so a save made by a test is found again when it is
    // restored.
    set_data_path(DATA_SAV_IN, save_data_path);
    set_data_path(DATA_SAV_OUT, save_data_path);

    // The world as start-up installs it, but with no area: each test
    // installs the ones it tests.
    install_world();
    clear_world_tables();
    clear_area_events();
    install_game_handlers();
    // Each test starts from the game's first state: the saved blocks, the
    // timed queue and the records as a new game has them.
    reset_saved_state();
    reset_game_time();
    reset_objects();
    load_objects();
    // `screens` is static and outlives each harness; without this reset, a test would see the
    // calls and answers of the one before.
    screens = screen_stand_ins{};
    // Filled by position, so the order must match the fields of `world_screen_calls`.
    world_screens = world_screen_calls{clock_stand_in, pipe_stand_in,    book_stand_in,      arrows_stand_in,
                                       focus_stand_in, travel_stand_in, departure_stand_in, endgame_stand_in,
                                       scene_stand_in, realm_travel_stand_in};

    init_video();
    init_image(&view_image);
    init_image(&sentence_image);
    load_compass(COMPASS_FIRST_PICTURE);
    init_screen();
    alloc_undo();
    actor = player;
    turn_length = 1;
    redraw_screen(EV_REDRAW_ALL);
    // Discards what start-up wrote, so it cannot turn up in the first result a test reads.
    out();
}

world_harness::~world_harness() {
    held_keys.clear();
    free_undo();
    // What the test's run took from the memory pools goes back before the
    // pools do, so the next test in the same process finds nothing stale.
    stop_anims();
    clear_anims();
    reset_windows();
    close_pic_file(0);
    close_rgn_file();
    set_idle_hook(nullptr);
    clear_world_tables();
    clear_area_events();
    host_open_transcript(nullptr);
    std::filesystem::current_path(old_cwd);
}

void world_harness::write_texts() {
    text_file_contents contents = standin_text_contents();
    for (const auto& [key, text] : own_texts) {
        // The key packs both numbers: 0x00070003 is section 7, entry 3.
        const size_t section = key >> 16, entry = key & 0xFFFF;
        if (section >= contents.sections.size()) contents.sections.resize(section + 1);
        auto& entries = contents.sections[section];
        while (entries.size() <= entry) entries.push_back(standin_text(int(section), int(entries.size())));
        entries[entry] = text;
    }
    // The file is closed while it is rewritten and opened again afterwards, so the engine reads
    // the new contents.
    close_text_file();
    EXPECT_TRUE(write_text_file("TVEILSTR.DAT", contents));
    open_text_file();
}

// `entry` must fit in 16 bits, or it would spill into the section half of the key. Setting the
// same pair again replaces the earlier text.
void world_harness::text(int section, int entry, const std::string& format) {
    own_texts[uint32_t(section) << 16 | uint32_t(entry)] = format;
    write_texts();
}

void world_harness::install(const area_module& area) { install_area(area); }

void world_harness::place(int obj, int parent, int slot) { EXPECT_TRUE(move_obj(obj, parent, slot)) << obj; }

void world_harness::player_in(int room) {
    move_obj(player, room, 0);
    current_room = int16_t(room);
    update_light(0);
}

// Queues all the keys at once, before the command runs; `keys_after_talk` holds its keys back
// until the program idles.
void world_harness::keys(const std::string& keys) {
    for (char c : keys) bios_key_push(uint8_t(c), 0);
}

// Further calls append, so keys arrive in the order given. The hook stays set until the destructor
// and does nothing once the string is empty.
void world_harness::keys_after_talk(const std::string& keys) {
    held_keys += keys;
    set_idle_hook(give_held_key);
}

std::string world_harness::run(int verb, int first, int second) {
    // Drops unread output, so the result holds this command's text alone.
    out();
    command_verb = verb;
    command_first = int16_t(first);
    command_second = int16_t(second);
    // Preset for a plain return; only the two handlers below change it. Text printed before a jump
    // or exit is still returned, and other exceptions pass through to the test.
    ended = ENDED_NORMALLY;
    end_code = 0;
    try {
        execute_command();
    } catch (const restart_jump& j) {
        ended = ENDED_AT_RESTART_POINT;
        end_code = j.code;
    } catch (const program_exit& e) {
        ended = ENDED_PROGRAM;
        end_code = e.code;
    }
    return out();
}

// Joins the raw bytes of the records, saved blocks and timed queue with the pending event count.
// The result is meant for comparing before and after, not for reading.
std::string world_harness::game_state() {
    std::string s(reinterpret_cast<const char*>(object_records.data()), object_records.size());
    for (const save_block& b : save_table) s.append(static_cast<const char*>(b.address), b.size);
    s.append(reinterpret_cast<const char*>(timed_queue), sizeof timed_queue);
    s.append(reinterpret_cast<const char*>(&timed_count), sizeof timed_count);
    s += std::to_string(pending_events());
    return s;
}

std::vector<int> world_harness::noisy_exit_queries(const area_module& area) {
    std::vector<int> noisy;
    out();
    for (const exit_binding& b : area.exits) {
        // Taken afresh for each exit, since a query's changes are not undone and would otherwise
        // count against the exits after it.
        const std::string before = game_state();
        call_exit_function(b.number, EXIT_QUERY);
        // Text printed outside a turn waits in the text window's collection.
        const bool printed = overflow_text_pending();
        if (printed) print_char(11);
        if (printed || !out().empty() || game_state() != before) noisy.push_back(b.number);
    }
    return noisy;
}

std::string world_harness::out() {
    const std::string all = read_file(transcript_path);
    // Only the part past the last read is kept: with 100 characters read and 130 present, the
    // final 30. The `min` keeps `substr` from throwing if the file is shorter than the mark.
    std::string fresh = all.substr(std::min(all.size(), transcript_read));
    // Moved before the trimming below, so stripped characters count as read and a second call
    // straight away returns an empty string.
    transcript_read = all.size();
    // The transcript marks a cleared window with a form feed; the turn's
    // own clearing of the text window says nothing.
    for (size_t at; (at = fresh.find('\f')) != std::string::npos;) fresh.erase(at, 1);
    while (!fresh.empty() && (fresh.back() == '\n' || fresh.back() == ' ')) fresh.pop_back();
    while (!fresh.empty() && (fresh.front() == '\n' || fresh.front() == ' ')) fresh.erase(0, 1);
    return fresh;
}
