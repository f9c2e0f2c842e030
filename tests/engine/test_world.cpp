/*
 * Builds a small, known object world on top of the engine's own object records and resets the
 * engine's global state around each test. The installed tables point at recording functions, which
 * append every call to the global `world` and answer from values a test sets there.
 * build_test_world first clears what an earlier test left, then loads names, sets flags and sizes,
 * and places the objects. The fixture's constructor runs it inside a temporary folder, and its
 * destructor goes back through leave_test_world, so both ends pass through fresh_engine_state.
 */
#include "engine/test_world.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/automap.h"
#include "engine/command.h"
#include "engine/command_state.h"
#include "engine/debug_menu.h"
#include "engine/game_menu.h"
#include "engine/mainloop.h"
#include "engine/maze.h"
#include "engine/movement.h"
#include "engine/newgame.h"
#include "engine/phrases.h"
#include "engine/player.h"
#include "engine/saved_state.h"
#include "engine/screen.h"
#include "engine/screen_input.h"
#include "engine/timed.h"
#include "engine/tutorial.h"
#include "system/anim/anim.h"
#include "system/base/dosserv.h"
#include "system/base/files.h"
#include "system/graphics/picture.h"
#include "system/input/events.h"
#include "system/input/region.h"
#include "system/sound/voice.h"
#include "system/text/textwin.h"
#include "engine/scope.h"
#include "system/base/memmgr.h"
#include "tools/object_writer.h"
#include "world/object_data.h"

test_world_state world;

namespace {

// The tables hold plain function pointers, which carry no data of their own, so the handler number
// is compiled in as N, one instance per number. The call is recorded before on_message runs, so
// that callback already finds its own call in handler_calls. While on_message is set,
// handler_answer is not consulted.
template <int N>
int recording_handler(int message) {
    world.handler_calls.push_back({N, message});
    if (world.on_message) return world.on_message(N, message);
    return world.handler_answer[N];
}
template <int N>
int recording_exit(int mode) {
    world.exit_calls.push_back({N, mode});
    return world.exit_answer[N];
}
// Handler numbers start at 1: slot 0 holds recording_handler<1> and the last slot
// recording_handler<HANDLER_COUNT>. That is why handler_answer has one element more than the
// table.
template <int... N>
constexpr std::array<object_handler, sizeof...(N)> handler_table(std::integer_sequence<int, N...>) {
    return {recording_handler<N + 1>...};
}
// Exit functions count from 0, so slot and recorded number agree here, without the shift the
// handlers have.
template <int... N>
constexpr std::array<exit_function, sizeof...(N)> exit_table_of(std::integer_sequence<int, N...>) {
    return {recording_exit<N>...};
}
const auto test_handlers = handler_table(std::make_integer_sequence<int, HANDLER_COUNT>());
const auto test_exits = exit_table_of(std::make_integer_sequence<int, EXIT_FUNCTION_COUNT>());

// The call is recorded whatever the message; an empty text_ref is the answer unless the message is
// MSG_NAME and test_name is set.
text_ref pipe_name(int message, int obj) {
    world.name_calls.push_back({obj, message});
    return message == MSG_NAME && world.test_name ? text_ref(world.test_name) : text_ref();
}
const name_function_row test_names[] = {{tw::PIPE, pipe_name}};

const std::map<int, const char*> names = {
    {1, "you"},   // the player's name: the three characters its position has room for
    {tw::HALL, "hall"},     {tw::CELLAR, "cellar"}, {tw::YARD, "yard"},   {tw::TABLE, "table"},
    {tw::BOX, "box"},       {tw::BAG, "bag"},       {tw::CHEST, "chest"}, {tw::COIN, "coin"},
    {tw::KEY, "key"},       {tw::LAMP, "lamp"},     {tw::PLIERS, "pliers"}, {tw::APPLE, "apple"},
    {tw::SAND, "sand"},     {tw::PLATE, "plate"},   {tw::PIPE, "pipe"},   {tw::MAN, "man"},
    {tw::WOMAN, "woman"},   {tw::ANNA, "Anna"},     {tw::DOOR, "door"},
};

void capture(const char* text) { world.printed += text; }

}  // namespace

// Object numbers start at 1, hence the index obj - 1. Only the long name can come from the map; a
// short name is a placeholder even for a listed object, made for the room that its own position in
// the table leaves.
std::string test_world_name(int obj, bool short_name) {
    const object_name_pos& n = object_name_table[obj - 1];
    auto it = names.find(obj);
    if (it != names.end() && !short_name) return it->second;
    return placeholder_name(obj, object_name_room(short_name ? n.short_name : n.name));
}

const world_tables& test_world_tables() {
    static const world_tables t = [] {
        world_tables w;
        w.handlers = test_handlers.data();
        w.handler_count = HANDLER_COUNT;
        w.exit_functions = test_exits.data();
        w.exit_function_count = EXIT_FUNCTION_COUNT;
        w.name_functions = test_names;
        w.name_function_count = 1;
        return w;
    }();
    return t;
}

void fresh_engine_state() {
    // What the system keeps between calls: the picture and region files and
    // the cached directories (a test's pictures are its own), the quit steps
    // of the parts a run started, windows, input, hooks and animations.
    close_pic_file(0);
    close_rgn_file();
    for (int& file : pic_cache_files) file = -1;
    // A quit step left from an earlier test would otherwise still be registered in the next one.
    for (int step = 0; step < QUIT_STEPS; ++step) set_quit_step(quit_step(step), nullptr);
    reset_windows();
    clear_events();
    set_idle_hook(nullptr);
    set_input_hook(nullptr, nullptr, 0, 0);
    clear_anims();
    // The engine's hook tables: each test installs what it needs.
    dispatch = dispatch_handlers{};
    restart_steps = restart_handlers{};
    command_hooks = command_services{};
    move_hooks = movement_hooks{};
    newgame_hooks = newgame_services{};
    screen_hooks = screen_services{};
    sentence_hooks = sentence_services{};
    game_menu_hooks = game_menu_services{};
    upper_links = upper_state_links{};
    // The tables as a program starts with them: empty until start-up.
    install_engine_handler(PLAYER_HANDLER, nullptr);
    install_engine_handler(OBJECT84_HANDLER, nullptr);
    clear_world_tables();
    // The game's state as a program starts with it.
    reset_saved_state();
    reset_game_time();
    player = you_object = actor = 1;
    perform_depth = perform_repeats = 0;
    animation_off = view_mode = 0;
    turn_length = 1;
    current_verb = command_verb = 0;
    direct_object = indirect_object = command_first = command_second = 0;
    direct_kind = 0;
    current_direction = 0;
    sentence_verb = sentence_first = sentence_second = 0;
    hover_verb = hover_object = right_verb = magic_pending = 0;
    preset_verb = preset_first = preset_second = 0;
    destination_room = 0;
    skip_description = redraw_on_enter = 0;
    first_start = 1;
    party_layout(1, 0);
    // Set after party_layout, so the -1 stands whatever that call leaves here; no real party size
    // equals it.
    laid_out_party_count = -1;
    panels_dirty = 0;
    // With the names wiped, load_objects has to run again before names can be read;
    // build_test_world does so after this reset.
    std::memset(object_names, 0, sizeof object_names);
    object_names_count = 0;
    // The automap, the maze's cursor, the debug mode and the tutorial.
    invalidate_map();
    map_maze_cell = -1;
    for (int32_t& room : map_exit_rooms) room = 0;
    maze_cursor_room = 0;
    maze_cursor_row = maze_cursor_column = 0;
    debug_enabled = 0;
    // The file is closed before its handle is zeroed, since the handle would be lost otherwise; 0
    // stands for no open file.
    if (tutorial_file) file_close(tutorial_file);
    tutorial_file = 0;
    tutorial_mode = 0;
}

// The areas' objects start where their rows put them, with their flags,
// icons, default verbs and verb lists; the test world lays out its own, so
// every object but the engine's own three starts blank and out of play.
void blank_area_objects() {
    struct field_width {
        int field, width;
    };
    for (int obj = 2; obj <= OBJECT_COUNT; ++obj) {
        if (obj == 84) continue;
        const int kind = obj_kind(obj);
        uint8_t* record = obj_record(obj);
        if (!record) continue;
        // Flags take three bytes in items and containers and two in the other kinds. Clearing
        // three everywhere would run past the flags of the shorter records.
        const int flag_bytes = kind == OBJ_ITEM || kind == OBJ_CONTAINER ? 3 : 2;
        for (const field_width& f : {field_width{FIELD_FLAGS, flag_bytes}, {FIELD_PARENT, 2}, {FIELD_SLOT, 1},
                                     {FIELD_NEXT, 2}, {FIELD_CHILD0, 2}, {FIELD_CHILD1, 2}, {FIELD_CHILD2, 2},
                                     {FIELD_ICON, 4}, {FIELD_DEFAULT_VERB, 4}, {FIELD_VERB_LIST, 4}}) {
            // A negative offset means that this kind of record has no such field, so nothing is
            // written for it.
            const int at = field_offset[kind][f.field];
            if (at >= 0) std::memset(record + at, 0, size_t(f.width));
        }
    }
}

// The order matters: blanking clears flags and links, so it must come before the flags are set and
// the objects placed. `world` is replaced as a whole, which drops the recorded calls, answers and
// printed text of an earlier test.
void build_test_world() {
    using namespace tw;
    fresh_engine_state();
    world = test_world_state{};
    reset_objects();
    blank_area_objects();
    clear_world_tables();
    install_world_tables(test_world_tables());
    set_print_hook(capture);

    write_object_dat("object.dat", test_world_name);
    load_objects();

    set_obj_flag(HALL, OF_LIGHT);
    set_obj_flag(TABLE, OF_SURFACE);
    // Both get OF_OPENABLE but not OF_OPEN, so box and chest start closed, while the bag below
    // starts open.
    for (int f : {OF_CONTAINER, OF_OPENABLE}) set_obj_flag(BOX, f), set_obj_flag(CHEST, f);
    for (int f : {OF_CONTAINER, OF_OPEN, OF_PORTABLE}) set_obj_flag(BAG, f);
    for (int f : {OF_LIGHT, OF_PORTABLE}) set_obj_flag(LAMP, f);
    for (int f : {OF_PLURAL, OF_PORTABLE}) set_obj_flag(PLIERS, f);
    for (int f : {OF_AN, OF_PORTABLE}) set_obj_flag(APPLE, f);
    set_obj_flag(SAND, OF_SOME);
    set_obj_flag(PLATE, OF_SURFACE);
    set_obj_flag(MAN, OF_TALKABLE);
    for (int f : {OF_FEMALE, OF_TALKABLE}) set_obj_flag(WOMAN, f);
    for (int f : {OF_PROPER, OF_FEMALE}) set_obj_flag(ANNA, f);
    set_obj_capacity(BAG, 1, 10);
    set_obj_capacity(CHEST, 1, 100);
    set_obj_size(COIN, 1);
    set_obj_size(KEY, 1);
    set_obj_size(LAMP, 3);
    set_obj_size(APPLE, 2);

    // Lists run from the last object placed to the first.
    move_obj(MAN, HALL, 0);
    move_obj(APPLE, HALL, 0);
    move_obj(PLIERS, HALL, 0);
    move_obj(TABLE, HALL, 0);
    // Placed last in the hall, the player heads its list: player, TABLE, PLIERS, APPLE, MAN.
    // Changing the order of these calls changes the order in which tests meet the objects.
    move_obj(player, HALL, 0);
    // The last argument is 1 for something in or on another object, and 0 for something standing
    // in a room or carried by the player.
    move_obj(BOX, TABLE, 1);
    move_obj(COIN, BOX, 1);
    move_obj(BAG, player, 0);
    move_obj(KEY, BAG, 1);
    move_obj(CHEST, CELLAR, 0);
    move_obj(WOMAN, YARD, 0);
    move_obj(SAND, YARD, 0);
    move_obj(PLATE, YARD, 0);
    current_room = HALL;
    actor = player;
    light_source = 0;
    // Comes after the placing and after current_room is set, so the light is worked out for the
    // finished world with the player in the lit hall.
    update_light(0);
    phrase_ring_pos = 0;
}

// The old folder is saved before the change, and the change comes before the build, because
// object.dat is written under a relative name and must land in the temporary folder.
test_world::test_world() : old_cwd(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir.path);
    init_memory();
    build_test_world();
}

// Members are destroyed after this body, so the process has already left the temporary folder when
// `dir` goes.
test_world::~test_world() {
    leave_test_world();
    std::filesystem::current_path(old_cwd);
}

// `world` itself is left alone: its recorded calls and answers last until the next
// build_test_world replaces them.
void leave_test_world() {
    set_print_hook(nullptr);
    clear_world_tables();
    fresh_engine_state();
    reset_objects();
}
