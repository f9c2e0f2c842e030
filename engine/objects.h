// The object model: everything in the game world (the player, the other
// characters, rooms, things to carry, scenery) is one numbered object with a
// kind and a packed record.
//
// The records are kept exactly in the byte form that the saved game copies:
// one block of 18,096 bytes, object 1 first, each record with its kind's
// size, little-endian fields at fixed offsets and no gaps.  The accessors
// below read and write those bytes; nothing else of the game keeps a second
// copy, so save, restore, restart and undo are plain block copies.
//
// The engine reaches the game world's code only through three dispatch
// tables (object handlers, exit functions, name functions).  The tables are
// installed at start-up, so a test can install a small world of its own.
//
// Every accessor takes any object number: numbers outside 1..487, fields the
// object's kind does not have, and link fields that hold no valid object read
// as 0 and are ignored when written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/saved_state.h"
#include "system/text/textfile.h"

constexpr int OBJECT_COUNT = 487;
constexpr int OBJECT_RECORD_BYTES = 18096;   // all 487 records, packed
constexpr int HANDLER_COUNT = 470;           // object handlers 1..470
constexpr int EXIT_FUNCTION_COUNT = 57;      // exit functions 0..56
constexpr int NAME_FUNCTION_COUNT = 14;      // objects with a name function
constexpr int EXIT_COUNT = 172;              // rows of the exit table
constexpr int OBJECT_NAMES_SIZE = 4280;      // bytes of the object names text
constexpr int MAX_ROOM_EXITS = 10;
constexpr int MAX_CHILD_LISTS = 3;

// ---- kinds ----------------------------------------------------------------------------------

enum object_kind : uint8_t {
    OBJ_NONE = 0,   // no object (numbers outside 1..487)
    OBJ_ROOM = 1,
    OBJ_ITEM = 2,
    OBJ_CONTAINER = 3,
    OBJ_FIXED = 4,
    OBJ_ACTOR = 5,
};
constexpr int OBJECT_KINDS = 6;   // index 0 is "no object"

struct kind_row {
    bool has_parent;
    uint8_t child_lists;
    uint8_t record_size;
    uint8_t flag_bytes;
};
constexpr kind_row kind_info[OBJECT_KINDS] = {
    {false, 0, 0, 0},    // none
    {false, 1, 29, 2},   // room
    {true, 1, 42, 3},    // item
    {true, 2, 48, 3},    // container
    {false, 1, 24, 2},   // fixed
    {true, 3, 49, 2},    // actor
};

// ---- flags ----------------------------------------------------------------------------------

enum object_flag {
    OF_SOME = 1,            // mass noun: "some"
    OF_PROPER = 2,          // proper name: no article
    OF_PLURAL = 3,
    OF_AN = 4,              // indefinite article "an"
    OF_MAGICAL = 5,
    OF_SCRIPT = 6,          // the game world's own flag
    OF_MENTIONED = 7,       // set whenever a phrase names the object
    OF_SEEN = 8,
    OF_ATTACHED = 9,
    OF_PERSON = 10,
    OF_SURFACE = 11,        // things are on it rather than in it
    OF_LIGHT = 12,
    OF_PORTABLE = 13,
    OF_TRANSPARENT = 14,
    OF_OPEN = 15,
    OF_OPENABLE = 16,
    OF_VEHICLE = 17,
    OF_CONTAINER = 18,      // holds things inside (slot 1)
    OF_LANDING_KNOWN = 19,  // rooms: a known landing place of the ship
    OF_OPEN_AIR = 20,       // rooms
    OF_FEMALE = 21,         // actors
    OF_TALKABLE = 22,       // actors
};
constexpr int FLAG_COUNT = 22;

// The set of kinds a flag is defined for: bit k for kind k.
constexpr uint8_t kind_bit(int kind) { return uint8_t(1u << kind); }
constexpr uint8_t KINDS_ALL = 0x3E;

struct flag_row {
    uint8_t bit;     // bit number into the flag bytes: byte bit / 8, bit bit % 8
    uint8_t kinds;   // kind_bit of every kind it is defined for
};
// Row n is flag n; row 0 is unused.
constexpr flag_row flag_def[FLAG_COUNT + 1] = {
    {0, 0},
    {0, KINDS_ALL},   // OF_SOME
    {1, KINDS_ALL},   // OF_PROPER
    {2, KINDS_ALL},   // OF_PLURAL
    {3, KINDS_ALL},   // OF_AN
    {4, KINDS_ALL},   // OF_MAGICAL
    {5, KINDS_ALL},   // OF_SCRIPT
    {6, KINDS_ALL},   // OF_MENTIONED
    {7, KINDS_ALL},   // OF_SEEN
    {8, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_FIXED) | kind_bit(OBJ_ACTOR))},  // OF_ATTACHED
    {9, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_FIXED) | kind_bit(OBJ_ACTOR))},  // OF_PERSON
    {10, uint8_t(kind_bit(OBJ_ROOM) | kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER))},    // OF_SURFACE
    {11, uint8_t(kind_bit(OBJ_ROOM) | kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER))},    // OF_LIGHT
    {12, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_ACTOR))},   // OF_PORTABLE
    {13, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_FIXED))},   // OF_TRANSPARENT
    {14, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_FIXED))},   // OF_OPEN
    {15, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER) | kind_bit(OBJ_FIXED))},   // OF_OPENABLE
    {16, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER))},   // OF_VEHICLE
    {17, uint8_t(kind_bit(OBJ_ITEM) | kind_bit(OBJ_CONTAINER))},   // OF_CONTAINER
    {8, kind_bit(OBJ_ROOM)},     // OF_LANDING_KNOWN
    {9, kind_bit(OBJ_ROOM)},     // OF_OPEN_AIR
    {10, kind_bit(OBJ_ACTOR)},   // OF_FEMALE
    {11, kind_bit(OBJ_ACTOR)},   // OF_TALKABLE
};
constexpr bool flag_defined(int flag, int kind) {
    return flag >= 1 && flag <= FLAG_COUNT && kind >= 1 && kind < OBJECT_KINDS && (flag_def[flag].kinds & kind_bit(kind));
}

// ---- the five record layouts ------------------------------------------------------------------
//
// The structs give the byte layout (field_offset is taken from them); the
// accessors read and write the bytes, so no code holds a reference to a
// packed, misaligned field.

#pragma pack(push, 1)
struct room_record {
    uint32_t name, short_name;
    uint8_t flags[2];
    uint16_t child0;
    int32_t points, handler, icon;
    uint8_t exit_count;
    int32_t first_exit;
};
struct item_record {
    uint32_t name, short_name;
    uint8_t flags[3];
    uint16_t parent;
    uint8_t slot;
    uint16_t next;
    uint16_t child0;
    int32_t size, points, icon, default_verb, verb_list, handler;
};
struct container_record {
    uint32_t name, short_name;
    uint8_t flags[3];
    uint16_t parent;
    uint8_t slot;
    uint16_t next;
    uint16_t child0, child1;
    int32_t size, capacity, points, icon, default_verb, verb_list, handler;
};
struct fixed_record {
    uint32_t name, short_name;
    uint8_t flags[2];
    uint16_t child0;
    int32_t default_verb, verb_list, handler;
};
struct actor_record {
    uint32_t name, short_name;
    uint8_t flags[2];
    uint16_t parent;
    uint8_t slot;
    uint16_t next;
    uint16_t child0, child1, child2;
    int32_t size, capacity0, capacity1, icon, default_verb, verb_list, handler;
};
#pragma pack(pop)
static_assert(sizeof(room_record) == 29 && sizeof(item_record) == 42 && sizeof(container_record) == 48 &&
              sizeof(fixed_record) == 24 && sizeof(actor_record) == 49);

// One row of the exit table: direction, type, value (6 bytes of data).  The
// table is constant and never saved, so its rows keep their natural
// alignment; a reference to a packed 32-bit field would be misaligned.
struct exit_entry {
    uint8_t direction;   // move_direction
    uint8_t type;        // exit_type
    int32_t value;       // room, blocked-exit text or exit function
};

// The fields of a record, and where each kind keeps them (-1: not at all).
enum record_field {
    FIELD_NAME, FIELD_SHORT_NAME, FIELD_FLAGS, FIELD_PARENT, FIELD_SLOT, FIELD_NEXT,
    FIELD_CHILD0, FIELD_CHILD1, FIELD_CHILD2, FIELD_SIZE, FIELD_CAPACITY, FIELD_CAPACITY1,
    FIELD_POINTS, FIELD_ICON, FIELD_DEFAULT_VERB, FIELD_VERB_LIST, FIELD_HANDLER,
    FIELD_EXIT_COUNT, FIELD_FIRST_EXIT, FIELD_COUNT
};
#define TVEIL_OFFSET(record, field) int8_t(offsetof(record, field))
constexpr int8_t field_offset[OBJECT_KINDS][FIELD_COUNT] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {TVEIL_OFFSET(room_record, name), TVEIL_OFFSET(room_record, short_name), TVEIL_OFFSET(room_record, flags),
     -1, -1, -1, TVEIL_OFFSET(room_record, child0), -1, -1, -1, -1, -1, TVEIL_OFFSET(room_record, points),
     TVEIL_OFFSET(room_record, icon), -1, -1, TVEIL_OFFSET(room_record, handler),
     TVEIL_OFFSET(room_record, exit_count), TVEIL_OFFSET(room_record, first_exit)},
    {TVEIL_OFFSET(item_record, name), TVEIL_OFFSET(item_record, short_name), TVEIL_OFFSET(item_record, flags),
     TVEIL_OFFSET(item_record, parent), TVEIL_OFFSET(item_record, slot), TVEIL_OFFSET(item_record, next),
     TVEIL_OFFSET(item_record, child0), -1, -1, TVEIL_OFFSET(item_record, size), -1, -1,
     TVEIL_OFFSET(item_record, points), TVEIL_OFFSET(item_record, icon), TVEIL_OFFSET(item_record, default_verb),
     TVEIL_OFFSET(item_record, verb_list), TVEIL_OFFSET(item_record, handler), -1, -1},
    {TVEIL_OFFSET(container_record, name), TVEIL_OFFSET(container_record, short_name),
     TVEIL_OFFSET(container_record, flags), TVEIL_OFFSET(container_record, parent),
     TVEIL_OFFSET(container_record, slot), TVEIL_OFFSET(container_record, next),
     TVEIL_OFFSET(container_record, child0), TVEIL_OFFSET(container_record, child1), -1,
     TVEIL_OFFSET(container_record, size), TVEIL_OFFSET(container_record, capacity), -1,
     TVEIL_OFFSET(container_record, points), TVEIL_OFFSET(container_record, icon),
     TVEIL_OFFSET(container_record, default_verb), TVEIL_OFFSET(container_record, verb_list),
     TVEIL_OFFSET(container_record, handler), -1, -1},
    {TVEIL_OFFSET(fixed_record, name), TVEIL_OFFSET(fixed_record, short_name), TVEIL_OFFSET(fixed_record, flags),
     -1, -1, -1, TVEIL_OFFSET(fixed_record, child0), -1, -1, -1, -1, -1, -1, -1,
     TVEIL_OFFSET(fixed_record, default_verb), TVEIL_OFFSET(fixed_record, verb_list),
     TVEIL_OFFSET(fixed_record, handler), -1, -1},
    {TVEIL_OFFSET(actor_record, name), TVEIL_OFFSET(actor_record, short_name), TVEIL_OFFSET(actor_record, flags),
     TVEIL_OFFSET(actor_record, parent), TVEIL_OFFSET(actor_record, slot), TVEIL_OFFSET(actor_record, next),
     TVEIL_OFFSET(actor_record, child0), TVEIL_OFFSET(actor_record, child1), TVEIL_OFFSET(actor_record, child2),
     TVEIL_OFFSET(actor_record, size), TVEIL_OFFSET(actor_record, capacity0),
     TVEIL_OFFSET(actor_record, capacity1), -1, TVEIL_OFFSET(actor_record, icon),
     TVEIL_OFFSET(actor_record, default_verb), TVEIL_OFFSET(actor_record, verb_list),
     TVEIL_OFFSET(actor_record, handler), -1, -1},
};
#undef TVEIL_OFFSET

// ---- exits ----------------------------------------------------------------------------------

enum move_direction {
    DIR_N = 1, DIR_NE = 2, DIR_E = 3, DIR_SE = 4, DIR_S = 5,
    DIR_SW = 6, DIR_W = 7, DIR_NW = 8, DIR_UP = 9, DIR_DOWN = 10,
};
enum exit_type {
    EXIT_ROOM = 1,      // the value is the room it leads to
    EXIT_MESSAGE = 3,   // the value indexes blocked_exit_texts
    EXIT_HANDLER = 4,   // the value is an exit-function number
};
enum exit_mode { EXIT_QUERY = 1, EXIT_GO = 15 };

// ---- handler messages -------------------------------------------------------------------------

enum handler_message {
    MSG_BEFORE = 1,
    MSG_ACTOR = 2,
    MSG_IOBJ_CONTAINER = 3,
    MSG_IOBJ = 4,
    MSG_DOBJ_CONTAINER = 5,
    MSG_DOBJ = 6,
    MSG_AFTER = 7,
    MSG_LOOK = 8,
    MSG_DESCRIBE_FIRST = 9,
    MSG_DESCRIBE = 10,
    MSG_DESCRIBE_VERBOSE = 11,
    MSG_DESCRIBE_BRIEF = 12,
    MSG_ARRIVE = 13,
    MSG_DESCRIBED = 14,
    MSG_LEAVE = 15,
    MSG_NAME = 16,
    MSG_SHORT_NAME = 17,
    MSG_DESCRIPTION = 18,
    MSG_FIRST_DESCRIPTION = 19,
    MSG_COMPOSE_VIEW = 22,
    MSG_VIEW_READY = 23,
    MSG_STOP_AMBIENCE = 24,
    MSG_RESUME = 25,
    MSG_FOLLOWED = 26,
    MSG_TURN = 27,
    MSG_CHECK_FIRST = 29,
    MSG_CHECK_SECOND = 30,
};

// ---- the tables and the mutable world -------------------------------------------------------------

// One row of the constant object table: the kind and where the record lies
// in object_records.  Object n is row n - 1.
struct object_entry {
    uint8_t kind;
    uint16_t offset;
};
// The world installs it at start-up (engine/content.h).
extern const std::array<object_entry, OBJECT_COUNT>& object_table;

// The records: the mutable world, saved as they stand.
extern std::array<uint8_t, OBJECT_RECORD_BYTES> object_records;
extern const int32_t empty_verb_list[1];

// The exit table, rows 1..172 at index 0..171 (installed by the world).
extern const std::array<exit_entry, EXIT_COUNT>& exit_table;

// The names text read from "object.dat" (always NUL-terminated after its
// object_names_count bytes) and its byte count; 0 before load_objects.
extern char object_names[OBJECT_NAMES_SIZE + 1];
extern uint16_t object_names_count;

// Engine globals of the object model.  `player` and `you_object` are object
// 1; `current_room` (saved) is where the player is (472 at the start);
// `actor` is the object acting in the current command (the player unless a
// handler changes it).
extern int16_t player;
extern int16_t you_object;
extern int16_t actor;

// The object model's tables, which the world builds (engine/content.h
// installs them at start-up).
struct object_tables {
    const std::array<object_entry, OBJECT_COUNT>* objects = nullptr;
    const std::array<uint8_t, OBJECT_RECORD_BYTES>* first_records = nullptr;
    const std::array<exit_entry, EXIT_COUNT>* exits = nullptr;
    std::span<const char* const> blocked_exit_texts;   // an EXIT_MESSAGE exit's value is its index
    uint16_t names_highest = 0;                          // highest name position in the records
};
// Copies the tables (null ones read as empty) and resets the objects.
void install_object_tables(const object_tables& tables);

// Puts the records and the verb-list pool back to the values they start
// with (the names text, the globals and the installed tables stay).
void reset_objects();

// ---- accessors ----------------------------------------------------------------------------

int obj_kind(int obj);                 // OBJ_NONE for numbers outside 1..487
uint8_t* obj_record(int obj);          // the record's bytes, or null
int obj_record_size(int obj);          // 0 for numbers outside 1..487
int obj_child_lists(int obj);          // child lists of the object's kind

// Name texts: the name function's answer to MSG_NAME / MSG_SHORT_NAME when it
// gives one, else the record's position in the names text; null when neither
// (and for a position the loaded text does not reach).
text_ref obj_name(int obj);
text_ref obj_short_name(int obj);
// The object's short name, else its name; "<NULL>" outside 1..487.
text_ref obj_display_name(int obj);

int obj_flag(int obj, int flag);
void set_obj_flag(int obj, int flag);
void clear_obj_flag(int obj, int flag);

int obj_loc(int obj);
void set_obj_loc(int obj, int parent);
int obj_slot(int obj);
void set_obj_slot(int obj, int slot);
int obj_child(int obj, int slot);
void set_obj_child(int obj, int slot, int child);
int obj_next(int obj);
void set_obj_next(int obj, int next);
int32_t obj_size(int obj);
void set_obj_size(int obj, int32_t size);
int32_t obj_points(int obj);
void set_obj_points(int obj, int32_t points);
// Containers: one capacity for both slots; actors: slots 0 and 1.
int32_t obj_capacity(int obj, int slot);
void set_obj_capacity(int obj, int slot, int32_t capacity);
int32_t obj_icon(int obj);
void set_obj_icon(int obj, int32_t icon);
int32_t obj_default_verb(int obj);
void set_obj_default_verb(int obj, int32_t verb);
// The object's zero-terminated verb list inside verb_list_pool, or
// empty_verb_list when it has none (or its field names no cell of the pool).
const int32_t* obj_verbs(int obj);
int32_t obj_verb_list(int obj);        // the raw field: 1-based pool cell, 0 = none
int room_exit_count(int room);
int room_first_exit(int room);
// The room's exit rows, checked against the table: null with *count 0 when
// the room has none or its fields name rows outside the table.
const exit_entry* room_exits(int room, int* count);
// The text of an EXIT_MESSAGE exit's value, or null.
const char* blocked_exit_text(int32_t value);
int32_t obj_handler(int obj);

// ---- dispatch into the game world ---------------------------------------------------------------

using object_handler = int (*)(int message);
using exit_function = int (*)(int mode);
using name_function = text_ref (*)(int message, int obj);
struct name_function_row {
    int16_t obj;
    name_function fn;
};

// The three dispatch tables.  Handler n is handlers[n - 1]; exit function n
// is exit_functions[n]; null entries give nothing.  Counts above the table
// sizes (470, 57, 14) are cut to them.
struct world_tables {
    const object_handler* handlers = nullptr;
    int handler_count = 0;
    const exit_function* exit_functions = nullptr;
    int exit_function_count = 0;
    const name_function_row* name_functions = nullptr;
    int name_function_count = 0;
};
// Adds the game world's tables to the engine's (start-up, each area its
// own; or a test world's): every non-null handler and exit function takes
// its number's place, and every name-function row its object's.  What the
// tables do not give stays as it was, the engine's own handlers included.
void install_world_tables(const world_tables& tables);
// The engine's own handlers (the player's and object 84's, start-up): they
// are there in every run; a world's handler of the same number, installed
// before or after, lies on top of one.
void install_engine_handler(int number, object_handler handler);
// Empties the tables but for the engine's own handlers (tests).
void clear_world_tables();
// What is installed for handler number n (1..470) and exit function n
// (0..56): null for none or a number outside the table.
object_handler installed_handler(int n);
exit_function installed_exit_function(int n);

// The object's handler's answer to message; 0 when obj is outside 1..487,
// has no handler or its handler number names no installed handler.
int call_handler(int obj, int message);
// Exit function n's answer; 0 for n outside 0..56 or not installed.
int call_exit_function(int n, int mode);
// The first name-function row of obj answers (message, obj); null when the
// object has none.
text_ref call_name_function(int obj, int message);

// ---- the names file -----------------------------------------------------------------------

// Reads "object.dat" from the current folder: an unsigned 16-bit count N and
// N bytes of NUL-ended names, through the block reader (a short read prints
// "[Disk read error]"); bytes after them are ignored.  A file that cannot be
// opened, or whose count or length is wrong (more than 4280 bytes of names,
// fewer bytes than the count, or a text that does not reach the highest
// name position), returns to text mode, prints an error and ends the
// program with code 19.  Nothing is kept from a refused file.
void load_objects();
// Null when `bytes` (the whole file) is a names file that load_objects
// accepts, else the reason it is refused (tools and tests).
const char* check_object_names_file(const uint8_t* bytes, size_t length);

// ---- plain output -------------------------------------------------------------------------

// Prints a text of the program or a phrase as it stands: it is passed to
// print_text as the argument of a "%s", never as a format, so a "%" inside
// a name is printed as it is.  Tests may install a hook that receives the
// text instead (null: print_text again).
void print_plain(const char* text);
void set_print_hook(void (*hook)(const char* text));
