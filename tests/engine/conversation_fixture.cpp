// The conversation fixture (see conversation_fixture.h).
#include "conversation_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/game_menu.h"
#include "engine/saved_state.h"
#include "engine/startup.h"
#include "host/host.h"
#include "platform/core.h"
#include "system/sound/audio.h"
#include "system/base/config.h"
#include "system/base/files.h"
#include "system/text/textfile.h"
#include "system/text/textwin.h"
#include "tools/standin.h"
#include "tools/textfile_writer.h"
#include "tools/voc_writer.h"
#include "world/conversation_db.h"

// Builds the world the conversation tests run in and takes it down again. The constructor writes
// the files the engine needs into the test's folder, starts audio from them, then checks and
// installs a small conversation with its callbacks. While a conversation runs, those callbacks and
// the dynamic text record what happened in static members, which the tests read afterwards. The
// members are static because the callbacks are plain functions with no fixture object at hand.
std::vector<menu_call> conversation_world::calls;
int conversation_world::dynamic_state = 0;
int conversation_world::dynamic_calls = 0;

namespace {

using namespace cw;
constexpr uint32_t END = conv_end;

// Say nodes and options refer to these lines by position, so a new one belongs at the end.
const text_ref texts[] = {
    "Wind moves in the dark.",    // 0
    "\"Hi,\" he says.",           // 1
    "Ask about the key.",         // 2
    "Ask about the door.",        // 3
    "Goodbye.",                   // 4
    "\"The key is lost.\"",       // 5
    "\"The door is shut.\"",      // 6
    "\"Farewell.\"",              // 7
    "Ask the other one.",         // 8
    "\"Over there.\"",            // 9
    "Back to the key.",           // 10
    "\"Back we go.\"",            // 11
    "The wind rises and falls, and rises again; it carries voices from far away, the sound of "
    "water over stones, a bell that rings once and is still, the cry of a bird that no one has "
    "seen, and under all of it a low hum, as of a great wheel turning somewhere deep below the "
    "ground, slowly, patiently, as it has turned for longer than anyone remembers, and as it will "
    "turn long after the last of them is gone and forgotten, and the wind still rises and falls "
    "over the empty hills, and over the stones, and over the still water of the lake.",   // 12
};
// Rows are {text, next}, and the text number is not the node number: say 2 speaks text 5 and
// returns to MENU0.
const conv_say says[] = {
    {0, 1}, {1, MENU0}, {5, MENU0}, {6, MENU0}, {7, END}, {9, MENU1}, {11, MENU0}, {DYNAMIC_TEXT + 0, MENU1}, {12, MENU0},
};
// Rows are {text, next}. Options 0 to 3 belong to the first menu, 4 and 5 to the second, and text
// 4 serves in both.
const conv_option options[] = {
    {2, 2}, {3, 3}, {4, 4}, {8, 5},   // 0x8000
    {10, 6}, {4, END},                // 0x8001
};
// Option 1, the door, starts at 0 and stays withheld until callback_1 offers it.
const uint8_t first_flags[] = {1, 0, 1, 1, 1, 1};
// Rows are {option_count, first_option, callback}. The second menu starts at option 4 because the
// first has used 0 to 3.
const conv_menu menus[] = {{4, 0, 1}, {2, 4, 2}};
const conv_voice voices[] = {
    {MENU0, 0, OPTION_VOICE}, {MENU0, 1, 1650}, {MENU0, 2, 1651}, {MENU0, 3, 1652},
    {MENU1, 0, 1653}, {MENU1, 1, 1654},
};

void callback_1(int menu, int option) {
    conversation_world::calls.push_back({menu, option});
    // Choosing 0 turns the first menu's flags from 1, 0, 1, 1 into 0, 1, 1, 1: the key goes and
    // the door appears. Option 2 is kept, so the menu always has a way to leave.
    if (option != 2) set_conv_flag(menu, option, 0);
    if (option == 0) set_conv_flag(menu, 1, 1);
}
void callback_2(int menu, int option) { conversation_world::calls.push_back({menu, option}); }
// Menus count callbacks from 1, so callback 1 is entry 0 here; dynamic texts count from 0.
const menu_callback callbacks[] = {callback_1, callback_2};

text_ref dynamic_line(int) {
    ++conversation_world::dynamic_calls;
    // Choosing the voice is a side effect of asking for the text.
    voice_sample = DYNAMIC_VOICE;
    return conversation_world::dynamic_state ? text_ref("\"The second line.\"") : text_ref("\"The first line.\"");
}
const dynamic_text_fn dynamic_texts[] = {dynamic_line};

// The portrait row of the game's own table.
const portrait* game_portrait() {
    const conversation_db& game = game_conversation_db();
    for (int p = 0; p < game.portrait_count; ++p)
        if (game.portraits[p].picture == PORTRAIT) return &game.portraits[p];
    // Without the row the constructor installs a table with no portraits.
    return nullptr;
}

// Entries 0 .. 2452: two seconds of sound for the voiced ones, empty else.
void write_voices(const std::string& path) {
    // One entry more than the highest number, since entries count from 0.
    std::vector<std::vector<uint8_t>> entries(LAST_OPTION_VOICE + 1);
    for (int e : {VOICED, OPTION_VOICE, DYNAMIC_VOICE}) entries[size_t(e)].assign(44100, 150);
    EXPECT_TRUE(write_voc_file(path, entries));
}

}  // namespace

conversation_world::conversation_world() {
    // The records are static and outlive a fixture, so each test has to start by clearing them.
    calls.clear();
    dynamic_state = 0;
    dynamic_calls = 0;
    transcript_path = dir.file("transcript.txt");
    EXPECT_TRUE(host_open_transcript(transcript_path.c_str()));

    for (const standin_file& f : standin_files()) {
        if (std::string(f.path) != "TVEILSTR.DAT") continue;
        EXPECT_TRUE(f.write(dir.file(f.path)));
    }
    // The text file has to be written before it is opened here.
    open_text_file();

    static char voc_folder[] = "VOC";
    std::filesystem::create_directories(dir.file("VOC"));
    write_voices(dir.file("VOC/TVEIL001.VOC"));
    set_data_path(DATA_VOC, voc_folder);
    write_file(dir.file("TV.DIG"), "digital driver");
    write_file(dir.file("CORVAN.INI"), "MUSIC QUIET\r\nSOUND TV.DIG\r\n");
    const char* argv[] = {"TVEIL.EXE"};
    // The order matters: the driver and CORVAN.INI are written first, read_config takes the
    // settings from them, and init_audio starts with those. A result of -1 means that init_audio
    // returned without ending the program.
    read_config(1, argv, "C:\\TVEIL\\");
    EXPECT_EQ(run_to_exit(init_audio), -1) << platform.err;

    // Static, so that the table outlives the constructor; the assignment below clears what an
    // earlier fixture left in it.
    static conversation_db db;
    db = conversation_db{};
    db.texts = texts;
    db.text_count = int(std::size(texts));
    db.say_nodes = says;
    db.say_count = int(std::size(says));
    db.options = options;
    db.option_count = int(std::size(options));
    db.option_flags = first_flags;
    db.menus = menus;
    db.menu_count = int(std::size(menus));
    db.voices = voices;
    db.voice_count = int(std::size(voices));
    db.portraits = game_portrait();
    db.portrait_count = db.portraits ? 1 : 0;
    db.dynamic_text_count = 1;
    db.menu_callback_count = 2;
    // A slip in the small tables shows up here and not as an odd failure in some conversation
    // test.
    EXPECT_TRUE(validate_conversation_db(db).empty());
    install_conversation_db(db);
    install_conversation_scripts(callbacks, 2, dynamic_texts, 1);
    // All flags are set, beyond the few nodes used here; reset_flags then puts the option flags at
    // their starting values.
    std::fill(std::begin(say_flags), std::end(say_flags), uint8_t(1));
    std::fill(std::begin(menu_flags), std::end(menu_flags), uint8_t(1));
    reset_flags();
    plat_set_game_hook(game_request_line);
    plat_set_script_gate(conversation_script_gate);
    hero_voice = 0;
    conv_redraw = 1;
    redraw_screen(EV_REDRAW_ALL);
}

conversation_world::~conversation_world() {
    // Takes out the callbacks and the table, so that a later test without this fixture does not
    // find them installed.
    install_conversation_scripts(nullptr, 0, nullptr, 0);
    install_conversation_db(conversation_db{});
    host_open_transcript(nullptr);
}

void conversation_world::script(const std::string& text) { host_headless_set_script_text(text); }

// Copies just the six flags of this conversation, which undoes what callback_1 changed;
// option_flags beyond them keep their values.
void conversation_world::reset_flags() { std::copy(std::begin(first_flags), std::end(first_flags), option_flags); }

int conversation_world::run(int start, int picture) {
    return run_to_exit([&] { run_conversation(start, picture); });
}

std::string conversation_world::transcript() const { return read_file(transcript_path); }
