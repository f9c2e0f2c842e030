// The check of the world's data (see data_check.h).
#include "world/data_check.h"

#include <array>
#include <set>

#include "engine/verbs.h"
#include "world/areas.h"
#include "world/conversation_scripts.h"

namespace {

using faults = std::vector<std::string>;

std::string obj_text(int obj) { return "object " + std::to_string(obj); }

// Rooms count as known too, so check_object accepts a room wherever an object may stand.
bool known(int obj) { return obj_kind(obj) != OBJ_NONE; }

// An object field of a table: 0 (none) or an object of the object table.
void check_object(faults& out, const std::string& where, int obj, bool zero_allowed = true) {
    // A zero passes only as an empty field. Lists of objects pass zero_allowed as false, so a 0 in
    // them is looked up like any other number.
    if (obj == 0 && zero_allowed) return;
    if (!known(obj)) out.push_back(where + ": " + obj_text(obj) + " is no object of the object table");
}
// The default is the reverse of check_object's: a room number of 0 is looked up unless the caller
// allows it, as the rows of Wait's events do.
void check_room(faults& out, const std::string& where, int room, bool zero_allowed = false) {
    if (room == 0 && zero_allowed) return;
    if (obj_kind(room) != OBJ_ROOM) out.push_back(where + ": " + obj_text(room) + " is no room");
}
void check_objects(faults& out, const std::string& where, std::span<const int16_t> list) {
    for (int16_t obj : list) check_object(out, where, obj, false);
}

// The handler and exit-function numbers that the rows of the areas still to
// come name.
struct to_come_numbers {
    // Handler numbers start at 1, so the array has one slot more and the number itself is the
    // index; slot 0 stays false. Exit functions count from 0 and need no extra slot.
    std::array<bool, HANDLER_COUNT + 1> handlers{};
    std::array<bool, EXIT_FUNCTION_COUNT> exits{};
};
to_come_numbers numbers_to_come(std::span<const std::span<const object_start>> areas) {
    to_come_numbers n;
    for (std::span<const object_start> rows : areas)
        for (const object_start& row : rows) {
            // Numbers out of range are passed over, which keeps the index inside the array; a
            // handler of 0 marks nothing.
            if (row.handler >= 1 && row.handler <= HANDLER_COUNT) n.handlers[size_t(row.handler)] = true;
            // The bound MAX_ROOM_EXITS keeps a too large exit_count from reading past the row's
            // exits. An exit's value is a function number only under type EXIT_HANDLER; under
            // EXIT_ROOM the same field is a room.
            for (int e = 0; e < row.exit_count && e < MAX_ROOM_EXITS; ++e)
                if (row.exits[e].type == EXIT_HANDLER && row.exits[e].value >= 0 &&
                    row.exits[e].value < EXIT_FUNCTION_COUNT)
                    n.exits[size_t(row.exits[e].value)] = true;
        }
    return n;
}

void check_records(faults& out, const to_come_numbers& to_come) {
    for (int obj = 1; obj <= OBJECT_COUNT; ++obj) {
        // An unknown object gets this one line and no more, since its handler and verb list would
        // mean nothing.
        if (!known(obj)) {
            out.push_back(obj_text(obj) + ": the object table does not know it");
            continue;
        }
        const int32_t h = obj_handler(obj);
        // The range test comes first because h is then used as an index into to_come.handlers.
        // Zero means no handler and passes. An unbound number is accepted while a row of an area
        // still to come names it.
        if (h < 0 || h > HANDLER_COUNT) out.push_back(obj_text(obj) + ": handler " + std::to_string(h) + " is outside 1..470");
        else if (h && !installed_handler(h) && !to_come.handlers[size_t(h)])
            out.push_back(obj_text(obj) + ": handler " + std::to_string(h) + " is not bound");

        // Rooms have their handler checked above but skip the verb list check; their exits are the
        // work of check_exits.
        if (obj_kind(obj) == OBJ_ROOM) continue;
        const int32_t list = obj_verb_list(obj);
        if (list == 0) continue;
        if (list < 1 || list > VERB_POOL_CELLS) {
            out.push_back(obj_text(obj) + ": verb list at cell " + std::to_string(list) + " is outside the pool's 489 cells");
            continue;
        }
        // Cells are numbered from 1 and the array from 0, hence cell - 1: a list at cell 5 starts
        // at index 4. The walk ends at a cell holding 0 or at the last cell of the pool, so it
        // never reads beyond the range tested above.
        for (int cell = list; cell <= VERB_POOL_CELLS && verb_list_pool[size_t(cell - 1)]; ++cell) {
            const int32_t verb = verb_list_pool[size_t(cell - 1)];
            if (!find_verb(verb))
                out.push_back(obj_text(obj) + ": verb list cell " + std::to_string(cell) + " holds " +
                              std::to_string(verb) + ", no verb");
        }
    }
}

void check_exits(faults& out, const to_come_numbers& to_come) {
    for (int room = 1; room <= OBJECT_COUNT; ++room) {
        if (obj_kind(room) != OBJ_ROOM) continue;
        int count = 0;
        const exit_entry* rows = room_exits(room, &count);
        // Missing rows are a fault only when the room claims at least one exit.
        if (!rows && room_exit_count(room) > 0) {
            out.push_back("room " + std::to_string(room) + ": its exit rows lie outside the exit table");
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const exit_entry& e = rows[i];
            // The number reported is the row's place in the whole exit table, not in the room:
            // with a first exit of 12, the third row (i = 2) is reported as 14.
            const std::string where = "room " + std::to_string(room) + " exit row " + std::to_string(room_first_exit(room) + i);
            // This range test relies on the directions being numbered without a gap from DIR_N to
            // DIR_DOWN.
            if (e.direction < DIR_N || e.direction > DIR_DOWN) out.push_back(where + ": no direction");
            // The type decides what e.value means, so each case tests it against a different
            // table.
            switch (e.type) {
            case EXIT_ROOM: check_room(out, where, e.value); break;
            case EXIT_MESSAGE:
                if (!blocked_exit_text(e.value)) out.push_back(where + ": blocked text " + std::to_string(e.value) + " does not exist");
                break;
            case EXIT_HANDLER:
                // As with handlers, the range is tested before the value serves as an index.
                if (e.value < 0 || e.value >= EXIT_FUNCTION_COUNT)
                    out.push_back(where + ": exit function " + std::to_string(e.value) + " is outside 0..56");
                else if (!installed_exit_function(e.value) && !to_come.exits[size_t(e.value)])
                    out.push_back(where + ": exit function " + std::to_string(e.value) + " is not bound");
                break;
            default: out.push_back(where + ": type " + std::to_string(e.type) + " is no exit type");
            }
        }
    }
}

void check_modules(faults& out, std::span<const area_module* const> built) {
    // The sets live across the loop over the areas, so a number bound by two different areas is
    // found as well as one repeated within an area. The message names the later area: if the first
    // and third both bind 12, the third is reported.
    std::set<int> handlers, exits, events;
    for (const area_module* area : built) {
        const std::string name = std::string("area ") + (area->name ? area->name : "?");
        for (const handler_binding& b : area->handlers) {
            // A binding that fails here never enters the set, so it gives one fault and cannot
            // make a later binding look like a duplicate.
            if (b.number < 1 || b.number > HANDLER_COUNT || !b.handler)
                out.push_back(name + ": handler binding " + std::to_string(b.number) + " is outside 1..470 or empty");
            else if (!handlers.insert(b.number).second)
                out.push_back(name + ": handler " + std::to_string(b.number) + " is bound twice");
        }
        for (const exit_binding& b : area->exits) {
            if (b.number < 0 || b.number >= EXIT_FUNCTION_COUNT || !b.function)
                out.push_back(name + ": exit binding " + std::to_string(b.number) + " is outside 0..56 or empty");
            else if (!exits.insert(b.number).second)
                out.push_back(name + ": exit function " + std::to_string(b.number) + " is bound twice");
        }
        for (const event_binding& b : area->events) {
            if (b.id < 1 || b.id > TIMED_EVENT_COUNT || !b.handler)
                out.push_back(name + ": timed event " + std::to_string(b.id) + " is outside 1..40 or empty");
            else if (!events.insert(b.id).second)
                out.push_back(name + ": timed event " + std::to_string(b.id) + " is bound twice");
        }
        for (const name_function_row& r : area->names) check_object(out, name + " name function", r.obj, false);
        for (std::span<const overlay> list : area->overlay_lists)
            for (const overlay& o : list) {
                // An overlay may leave its object or location at 0, unlike the name functions and
                // named objects.
                check_object(out, name + " overlay", o.object);
                check_object(out, name + " overlay location", o.location);
            }
        check_objects(out, name, area->named_objects);
    }
}

void check_content(faults& out, const world_content& c) {
    for (const verb_pair_row& p : c.verb_pairs) {
        check_object(out, "verb pair", p.first, false);
        check_object(out, "verb pair", p.second, false);
    }
    check_objects(out, "openable objects", c.openable);
    check_objects(out, "pipe parts", c.pipe_parts);
    check_objects(out, "Put-in objects", c.put_in);
    check_objects(out, "pipe ends", c.pipe_ends);
    for (const room_picture_row& r : c.room_pictures) check_room(out, "room pictures", r.room);
    for (const removed_verb_row& r : c.removed_verbs) check_object(out, "removed verbs", r.obj, false);
    for (const room_music_row& r : c.room_music) check_room(out, "room music", r.room);
    for (const room_song_row& r : c.room_songs) check_room(out, "room songs", r.room);
    check_objects(out, "animal takes", c.animal_takes);
    check_objects(out, "quick transfers", c.quick_transfers);
    // A room of 0 is accepted here, unlike in the other room tables of the content.
    for (const wait_event_row& w : c.wait_events) check_room(out, "Wait's events", w.room, true);
}

}  // namespace

// The view holds the address of the game's content, not a copy of it.
world_data_view installed_world_data() {
    world_data_view v;
    v.built = built_areas();
    v.to_come = areas_to_come();
    v.exits_to_come = exit_functions_to_come();
    v.script_objects = conversation_script_objects();
    v.content = &game_content();
    return v;
}

// An empty result means no fault was found. No check stops the others, so one run gathers the
// faults of every group. The object table, verb pool and exit table are read directly, not through
// the view, so a caller passing its own view still has the installed ones checked.
std::vector<std::string> check_world_data(const world_data_view& data) {
    faults out;
    to_come_numbers to_come = numbers_to_come(data.to_come);
    // These exit functions are added to those found in the rows, and this must happen before
    // check_exits reads the marks.
    for (int16_t e : data.exits_to_come)
        if (e >= 0 && e < EXIT_FUNCTION_COUNT) to_come.exits[size_t(e)] = true;
    check_records(out, to_come);
    check_exits(out, to_come);
    check_modules(out, data.built);
    check_objects(out, "conversation scripts", data.script_objects);
    // A view without content is allowed and skips these tables.
    if (data.content) check_content(out, *data.content);
    return out;
}
