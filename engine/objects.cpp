// The object accessors, the dispatch into the game world and the names file.
//
// Every field is read and written in its packed little-endian form in
// object_records at the offset its kind gives it, so the block stays exactly
// what a saved game holds.  Records come back from saved games without any
// check, so link fields (parent, sibling, first children) that hold no valid
// object number read as 0, and verb-list, exit and handler numbers are
// checked against their tables before they are used.
#include "engine/objects.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core.h"
#include "system/base/files.h"
#include "system/base/le_reader.h"
#include "system/graphics/video.h"
#include "system/text/textwin.h"

char object_names[OBJECT_NAMES_SIZE + 1];
uint16_t object_names_count = 0;

int16_t player = 1;
int16_t you_object = 1;
int16_t actor = 1;

const int32_t empty_verb_list[1] = {0};

namespace {

// The installed tables (engine/content.h installs the world's).
object_tables installed;
std::array<object_entry, OBJECT_COUNT> installed_objects;
std::array<exit_entry, EXIT_COUNT> installed_exits;
std::array<uint8_t, OBJECT_RECORD_BYTES> first_records;

// The dispatch tables: the engine's own handlers with the world's on top.
std::array<object_handler, HANDLER_COUNT> handler_table{};
std::array<object_handler, HANDLER_COUNT> engine_handlers{};
std::array<exit_function, EXIT_FUNCTION_COUNT> exit_function_table{};
std::array<name_function_row, NAME_FUNCTION_COUNT> name_function_table{};
int name_function_rows = 0;

bool valid(int obj) { return obj >= 1 && obj <= OBJECT_COUNT; }

// The address of a field of obj, or null when obj or its kind has none.
uint8_t* field_ptr(int obj, record_field field) {
    if (!valid(obj)) return nullptr;
    const object_entry& e = object_table[obj - 1];
    int offset = field_offset[e.kind][field];
    return offset < 0 ? nullptr : object_records.data() + e.offset + offset;
}

int32_t get32(int obj, record_field field) {
    const uint8_t* p = field_ptr(obj, field);
    if (!p) return 0;
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
void put32(int obj, record_field field, int32_t value) {
    uint8_t* p = field_ptr(obj, field);
    if (!p) return;
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(value) >> (8 * i));
}
int get16(int obj, record_field field) {
    const uint8_t* p = field_ptr(obj, field);
    return p ? p[0] | p[1] << 8 : 0;
}
void put16(int obj, record_field field, int value) {
    uint8_t* p = field_ptr(obj, field);
    if (!p) return;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

// A link field: the object it names, 0 when it names none.
int get_link(int obj, record_field field) {
    int v = get16(obj, field);
    return valid(v) ? v : 0;
}
void put_link(int obj, record_field field, int value) {
    if (value < 0 || value > OBJECT_COUNT) return;
    put16(obj, field, value);
}

record_field child_field(int slot) { return slot == 0 ? FIELD_CHILD0 : slot == 1 ? FIELD_CHILD1 : FIELD_CHILD2; }

uint8_t* flag_byte(int obj, int flag, uint8_t* mask) {
    if (!valid(obj) || !flag_defined(flag, object_table[obj - 1].kind)) return nullptr;
    int bit = flag_def[flag].bit;
    *mask = uint8_t(1u << (bit % 8));
    return field_ptr(obj, FIELD_FLAGS) + bit / 8;
}

// The names text at a record's position, null when the position is 0 or
// beyond the loaded text.
text_ref names_text(uint32_t pos) {
    if (pos == 0 || pos > object_names_count) return nullptr;
    return text_ref(static_cast<const char*>(object_names + pos - 1));
}

void (*print_hook)(const char*) = nullptr;

}  // namespace

// ---- accessors ----------------------------------------------------------------------------

int obj_kind(int obj) { return valid(obj) ? int(object_table[obj - 1].kind) : int(OBJ_NONE); }
uint8_t* obj_record(int obj) { return valid(obj) ? object_records.data() + object_table[obj - 1].offset : nullptr; }
int obj_record_size(int obj) { return kind_info[obj_kind(obj)].record_size; }
int obj_child_lists(int obj) { return kind_info[obj_kind(obj)].child_lists; }

text_ref obj_name(int obj) {
    if (!valid(obj)) return nullptr;
    text_ref t = call_name_function(obj, MSG_NAME);
    return t.is_null() ? names_text(uint32_t(get32(obj, FIELD_NAME))) : t;
}
text_ref obj_short_name(int obj) {
    if (!valid(obj)) return nullptr;
    text_ref t = call_name_function(obj, MSG_SHORT_NAME);
    return t.is_null() ? names_text(uint32_t(get32(obj, FIELD_SHORT_NAME))) : t;
}

int obj_flag(int obj, int flag) {
    uint8_t mask = 0;
    const uint8_t* p = flag_byte(obj, flag, &mask);
    return p && (*p & mask) ? 1 : 0;
}
void set_obj_flag(int obj, int flag) {
    uint8_t mask = 0;
    if (uint8_t* p = flag_byte(obj, flag, &mask)) *p |= mask;
}
void clear_obj_flag(int obj, int flag) {
    uint8_t mask = 0;
    if (uint8_t* p = flag_byte(obj, flag, &mask)) *p &= uint8_t(~mask);
}

int obj_loc(int obj) { return get_link(obj, FIELD_PARENT); }
void set_obj_loc(int obj, int parent) { put_link(obj, FIELD_PARENT, parent); }
int obj_slot(int obj) {
    const uint8_t* p = field_ptr(obj, FIELD_SLOT);
    return p ? *p : 0;
}
void set_obj_slot(int obj, int slot) {
    uint8_t* p = field_ptr(obj, FIELD_SLOT);
    if (p && slot >= 0 && slot <= 255) *p = uint8_t(slot);
}
int obj_child(int obj, int slot) {
    if (slot < 0 || slot >= obj_child_lists(obj)) return 0;
    return get_link(obj, child_field(slot));
}
void set_obj_child(int obj, int slot, int child) {
    if (slot < 0 || slot >= obj_child_lists(obj)) return;
    put_link(obj, child_field(slot), child);
}
int obj_next(int obj) { return get_link(obj, FIELD_NEXT); }
void set_obj_next(int obj, int next) { put_link(obj, FIELD_NEXT, next); }
int32_t obj_size(int obj) { return get32(obj, FIELD_SIZE); }
void set_obj_size(int obj, int32_t size) { put32(obj, FIELD_SIZE, size); }
int32_t obj_points(int obj) { return get32(obj, FIELD_POINTS); }
void set_obj_points(int obj, int32_t points) { put32(obj, FIELD_POINTS, points); }

// A container has one capacity for both its slots; an actor one for each of
// its held and worn lists.
static record_field capacity_field(int obj, int slot) {
    int kind = obj_kind(obj);
    if (kind == OBJ_CONTAINER && (slot == 0 || slot == 1)) return FIELD_CAPACITY;
    if (kind == OBJ_ACTOR && slot == 0) return FIELD_CAPACITY;
    if (kind == OBJ_ACTOR && slot == 1) return FIELD_CAPACITY1;
    return FIELD_COUNT;
}
int32_t obj_capacity(int obj, int slot) {
    record_field f = capacity_field(obj, slot);
    return f == FIELD_COUNT ? 0 : get32(obj, f);
}
void set_obj_capacity(int obj, int slot, int32_t capacity) {
    record_field f = capacity_field(obj, slot);
    if (f != FIELD_COUNT) put32(obj, f, capacity);
}
int32_t obj_icon(int obj) { return get32(obj, FIELD_ICON); }
void set_obj_icon(int obj, int32_t icon) { put32(obj, FIELD_ICON, icon); }
int32_t obj_default_verb(int obj) { return get32(obj, FIELD_DEFAULT_VERB); }
void set_obj_default_verb(int obj, int32_t verb) { put32(obj, FIELD_DEFAULT_VERB, verb); }
int32_t obj_verb_list(int obj) { return get32(obj, FIELD_VERB_LIST); }
const int32_t* obj_verbs(int obj) {
    int32_t cell = obj_verb_list(obj);
    // The pool's extra last cell is always 0, so every list inside it ends.
    if (cell < 1 || cell > VERB_POOL_CELLS) return empty_verb_list;
    verb_list_pool[VERB_POOL_CELLS] = 0;
    return verb_list_pool.data() + cell - 1;
}
int room_exit_count(int room) {
    const uint8_t* p = field_ptr(room, FIELD_EXIT_COUNT);
    return p ? *p : 0;
}
int room_first_exit(int room) { return get32(room, FIELD_FIRST_EXIT); }
const exit_entry* room_exits(int room, int* count) {
    int n = room_exit_count(room), first = room_first_exit(room);
    if (n < 1 || n > MAX_ROOM_EXITS || first < 1 || first > EXIT_COUNT - n + 1) {
        *count = 0;
        return nullptr;
    }
    *count = n;
    return exit_table.data() + first - 1;
}
const char* blocked_exit_text(int32_t value) {
    const std::span<const char* const> texts = installed.blocked_exit_texts;
    return value >= 0 && size_t(value) < texts.size() ? texts[size_t(value)] : nullptr;
}
int32_t obj_handler(int obj) { return get32(obj, FIELD_HANDLER); }

text_ref obj_display_name(int obj) {
    if (obj < 1 || obj > OBJECT_COUNT) return "<NULL>";
    text_ref name = obj_short_name(obj);
    if (name.is_null()) name = obj_name(obj);
    return name.is_null() ? text_ref("<NULL>") : name;
}

// ---- the tables ----------------------------------------------------------------------------

const std::array<object_entry, OBJECT_COUNT>& object_table = installed_objects;
const std::array<exit_entry, EXIT_COUNT>& exit_table = installed_exits;
std::array<uint8_t, OBJECT_RECORD_BYTES> object_records;

void install_object_tables(const object_tables& t) {
    installed = t;
    installed_objects = t.objects ? *t.objects : std::array<object_entry, OBJECT_COUNT>{};
    installed_exits = t.exits ? *t.exits : std::array<exit_entry, EXIT_COUNT>{};
    first_records = t.first_records ? *t.first_records : std::array<uint8_t, OBJECT_RECORD_BYTES>{};
    reset_objects();
}

void reset_objects() {
    object_records = first_records;
    verb_list_pool = first_verb_list_pool;
}

// ---- dispatch ---------------------------------------------------------------------------

void install_world_tables(const world_tables& t) {
    int handlers = t.handlers ? std::clamp(t.handler_count, 0, HANDLER_COUNT) : 0;
    for (int i = 0; i < handlers; ++i)
        if (t.handlers[i]) handler_table[size_t(i)] = t.handlers[i];
    int exits = t.exit_functions ? std::clamp(t.exit_function_count, 0, EXIT_FUNCTION_COUNT) : 0;
    for (int i = 0; i < exits; ++i)
        if (t.exit_functions[i]) exit_function_table[size_t(i)] = t.exit_functions[i];
    int names = t.name_functions ? std::clamp(t.name_function_count, 0, NAME_FUNCTION_COUNT) : 0;
    for (int i = 0; i < names; ++i) {
        const name_function_row& row = t.name_functions[i];
        int at = 0;
        while (at < name_function_rows && name_function_table[size_t(at)].obj != row.obj) ++at;
        if (at == NAME_FUNCTION_COUNT) continue;   // a fifteenth object: no room
        name_function_table[size_t(at)] = row;
        if (at == name_function_rows) ++name_function_rows;
    }
}

void install_engine_handler(int number, object_handler handler) {
    if (number < 1 || number > HANDLER_COUNT) return;
    // A world's handler of the same number, installed before, stays on top.
    object_handler& slot = handler_table[size_t(number - 1)];
    if (!slot || slot == engine_handlers[size_t(number - 1)]) slot = handler;
    engine_handlers[size_t(number - 1)] = handler;
}

void clear_world_tables() {
    handler_table = engine_handlers;
    exit_function_table.fill(nullptr);
    name_function_table.fill({});
    name_function_rows = 0;
}

object_handler installed_handler(int n) { return n >= 1 && n <= HANDLER_COUNT ? handler_table[size_t(n - 1)] : nullptr; }

exit_function installed_exit_function(int n) {
    return n >= 0 && n < EXIT_FUNCTION_COUNT ? exit_function_table[size_t(n)] : nullptr;
}

int call_handler(int obj, int message) {
    if (!valid(obj)) return 0;
    int32_t h = obj_handler(obj);
    if (h < 1 || h > HANDLER_COUNT) return 0;
    object_handler fn = handler_table[size_t(h - 1)];
    return fn ? fn(message) : 0;
}

int call_exit_function(int n, int mode) {
    if (n < 0 || n >= EXIT_FUNCTION_COUNT) return 0;
    exit_function fn = exit_function_table[size_t(n)];
    return fn ? fn(mode) : 0;
}

text_ref call_name_function(int obj, int message) {
    for (int i = 0; i < name_function_rows; ++i) {
        const name_function_row& row = name_function_table[size_t(i)];
        if (row.obj == obj) return row.fn ? row.fn(message, obj) : text_ref();
    }
    return nullptr;
}

// ---- the names file -----------------------------------------------------------------------

// Why a names text of `count` bytes (of which `got` were there) cannot
// serve, or null.
static const char* names_refused(size_t count, size_t got) {
    if (count > size_t(OBJECT_NAMES_SIZE)) return "its count is larger than the names buffer";
    if (got < count) return "the file is shorter than its count";
    if (count < installed.names_highest) return "the names text does not reach the highest name position";
    return nullptr;
}

const char* check_object_names_file(const uint8_t* bytes, size_t length) {
    if (length < 2) return "the file is shorter than its count";
    return names_refused(le_reader(bytes, length).u16(), length - 2);
}

static void names_file_fatal(const std::string& text) {
    text_mode();
    con_out(text);
    dos_exit(19);
}

void load_objects() {
    int file = file_open("object.dat", "rb");
    if (!file) {
        plat_report_missing("object.dat");
        names_file_fatal("ERROR: Unable to open the file OBJECT.DAT.  Check for proper installation.\n");
    }
    // The count, then that many bytes through the block reader, which
    // reports a short read ("[Disk read error]"); what follows them is not
    // read.  The names are checked before anything of them is kept.
    uint8_t head[2];
    static char names[OBJECT_NAMES_SIZE];
    const char* why = nullptr;
    size_t count = 0;
    if (read_block(head, 2, 1, file) != 1) {
        why = "the file is shorter than its count";
    } else {
        count = le_reader(head, sizeof head).u16();
        why = names_refused(count, count);
        if (!why && count && read_block(names, count, 1, file) != 1) why = "the file is shorter than its count";
    }
    file_close(file);
    if (why)
        names_file_fatal(std::string("ERROR: The file OBJECT.DAT is damaged: ") + why +
                         ".  Check for proper installation.\n");
    std::memset(object_names, 0, sizeof object_names);
    std::memcpy(object_names, names, count);
    object_names_count = uint16_t(count);
}

// ---- plain output -------------------------------------------------------------------------

void print_plain(const char* text) {
    if (!text) return;
    if (print_hook) print_hook(text);
    else print_text("%s", text);
}

void set_print_hook(void (*hook)(const char*)) { print_hook = hook; }
