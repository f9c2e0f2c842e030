// Containment, scope and light over the object records.
#include "engine/scope.h"

#include <array>

#include "engine/objects.h"


namespace {

// Keeps the linked containment lists and answers what lies where, what can be seen and what gives
// light. move_obj checks a move in full before it unlinks and relinks, so the lists stay in step
// with each object's stored parent and slot. slot_visible holds the rule for seeing into a slot:
// walk_scope_with applies it on the way down and obj_visible on the way up, and update_light
// searches the walk for a lamp. light_source is kept between calls, so update_light has to run
// again after a light has moved or changed.
bool valid(int obj) { return obj >= 1 && obj <= OBJECT_COUNT; }

// Takes obj out of the list its record says it is in; nothing when it is
// not found there.
void unlink(int obj) {
    int p = obj_loc(obj), s = obj_slot(obj);
    if (!p || s >= obj_child_lists(p)) return;
    int head = obj_child(p, s);
    if (head == obj) {
        set_obj_child(p, s, obj_next(obj));
        return;
    }
    for (int cur = head, steps = 0; cur && steps < OBJECT_COUNT; ++steps) {
        int next = obj_next(cur);
        if (next == obj) {
            set_obj_next(cur, obj_next(obj));
            return;
        }
        cur = next;
    }
}

}  // namespace

// All checks come before unlink, so a refused move leaves the old lists whole.
int move_obj(int obj, int parent, int slot) {
    if (!valid(obj) || !kind_info[obj_kind(obj)].has_parent) return 0;
    if (parent < 0 || parent > OBJECT_COUNT) return 0;
    if (parent) {
        if (slot == 1 && obj_kind(parent) == OBJ_ITEM) slot = 0;
        if (slot < 0 || slot >= obj_child_lists(parent)) return 0;
        if (obj_is_or_within(parent, obj)) return 0;
    } else if (slot < 0 || slot >= MAX_CHILD_LISTS) {
        slot = 0;
    }
    // This must run before the new parent and slot are stored, because unlink finds the old list
    // through them. It also makes a move within one list work: C put again into A, B, C first
    // leaves A, B and then gives C, A, B.
    unlink(obj);
    set_obj_loc(obj, parent);
    set_obj_slot(obj, slot);
    if (!parent) return 1;
    // The old head is linked behind obj before obj becomes the head; the other way round the rest
    // of the list would be lost.
    set_obj_next(obj, obj_child(parent, slot));
    set_obj_child(parent, slot, obj);
    return 1;
}

int obj_in(int obj, int parent) { return obj_loc(obj) == parent ? 1 : 0; }

int obj_in_slot(int obj, int parent, int slot) { return obj_loc(obj) == parent && obj_slot(obj) == slot ? 1 : 0; }

int obj_within(int obj, int other) {
    if (!valid(other)) return 0;
    int steps = 0;
    for (int p = obj_loc(obj); p && steps < OBJECT_COUNT; p = obj_loc(p), ++steps)
        if (p == other) return 1;
    return 0;
}

// The valid test makes 0 compared with 0 answer 0, so "no object" is never inside itself.
int obj_is_or_within(int obj, int other) { return (valid(obj) && obj == other) || obj_within(obj, other) ? 1 : 0; }

int obj_fits(int obj, int parent, int slot) {
    int steps = 0;
    for (int p = parent; p && steps <= OBJECT_COUNT; p = obj_loc(p), ++steps)
        if (p == obj) return 2;
    // The sum is 64 bits wide, so many large sizes cannot overflow it. With capacity 10 and 7
    // held, size 3 fits and size 4 does not.
    int64_t held = 0;
    steps = 0;
    for (int c = obj_child(parent, slot); c && steps < OBJECT_COUNT; c = obj_next(c), ++steps) held += obj_size(c);
    return obj_capacity(parent, slot) < held + obj_size(obj) ? 1 : 0;
}

int count_contents(int obj, int slot) {
    if (obj_kind(obj) == OBJ_ROOM) return 0;
    int n = 0;
    // Direct members only; n is both the count and the step limit.
    for (int c = obj_child(obj, slot); c && n < OBJECT_COUNT; c = obj_next(c)) ++n;
    return n;
}

int slot_visible(int obj, int slot) {
    int kind = obj_kind(obj);
    if (kind == OBJ_NONE || slot < 0 || slot >= MAX_CHILD_LISTS) return 0;
    if (kind == OBJ_ROOM || kind == OBJ_ACTOR || slot == 0) return 1;
    if (slot != 1) return 0;
    // Being open or transparent counts only together with OF_CONTAINER, while OF_SURFACE is enough
    // alone.
    if (kind == OBJ_CONTAINER)
        return (obj_flag(obj, OF_CONTAINER) && (obj_flag(obj, OF_OPEN) || obj_flag(obj, OF_TRANSPARENT))) ||
                       obj_flag(obj, OF_SURFACE)
                   ? 1
                   : 0;
    if (kind == OBJ_ITEM) return obj_flag(obj, OF_SURFACE);
    return 0;
}

int walk_scope_with(int root, scope_thunk thunk, const void* context) {
    if (!valid(root)) return 0;
    struct level {
        int16_t obj;
        uint8_t slot;        // the next slot to look through
        int8_t relation;
    };
    // One entry for each level from the root down, index 0 to WALK_MAX_DEPTH. An object at the
    // deepest level is visited, but its lists are not opened.
    std::array<level, WALK_MAX_DEPTH + 1> stack{};
    const bool root_is_room = obj_kind(root) == OBJ_ROOM;
    int visits = 1;
    if (int r = thunk(context, root, 0, -1)) return r;
    stack[0] = {int16_t(root), 0, -1};
    int depth = 0;
    for (;;) {
        // The next visible, non-empty child list of the object at this level.
        level& cur = stack[depth];
        int child = 0;
        if (depth < WALK_MAX_DEPTH) {
            for (int lists = obj_child_lists(cur.obj); cur.slot < lists; ++cur.slot)
                if (slot_visible(cur.obj, cur.slot) && (child = obj_child(cur.obj, cur.slot))) break;
        }
        if (child) {
            // In a walk from a room the actor gets 0, the bag it carries 1 and a coin in the bag
            // 3; a box in the room gets 0 and whatever lies below it 2. From a root that is
            // neither a room nor the actor, -1 passes down until the actor is met.
            int rel = depth == 0 && root_is_room ? 0
                      : cur.obj == actor         ? 1
                      : cur.relation == 0        ? 2
                      : cur.relation == 1        ? 3
                                                 : cur.relation;
            stack[++depth] = {int16_t(child), 0, int8_t(rel)};
            if (++visits > OBJECT_COUNT) return 0;
            if (int r = thunk(context, child, depth, rel)) return r;
            continue;
        }
        // Nothing more below: the next sibling, or back up to the parent's
        // next slot.
        for (;;) {
            if (depth == 0) return 0;
            int next = obj_next(stack[depth].obj);
            if (next) {
                // The sibling takes over this level and keeps its relation, since both have the
                // same parent; its own slots start again from 0.
                stack[depth].obj = int16_t(next);
                stack[depth].slot = 0;
                if (++visits > OBJECT_COUNT) return 0;
                if (int r = thunk(context, next, depth, stack[depth].relation)) return r;
                break;
            }
            --depth;
            ++stack[depth].slot;
            break;
        }
    }
}

int obj_visible(int obj) {
    if (!valid(obj)) return 0;
    if (obj == player) return 1;
    // The player's chain of parents and the first level whose object lies
    // in a slot that cannot be seen from the level above (-1: none).
    std::array<int16_t, OBJECT_COUNT + 1> chain{};
    int levels = 0;
    for (int p = player; p && levels < int(chain.size()); p = obj_loc(p)) chain[levels++] = int16_t(p);
    int cutoff = -1;
    for (int k = 0; k + 1 < levels; ++k)
        if (!slot_visible(chain[k + 1], obj_slot(chain[k]))) {
            cutoff = k;
            break;
        }
    if (obj == current_room) return 1;
    // Climbs from obj until it meets the player's chain, and each step needs a visible slot. A
    // coin in an open bag on the floor passes the bag and then meets the room.
    for (int cur = obj, steps = 0; steps <= OBJECT_COUNT; ++steps) {
        for (int j = 0; j < levels; ++j)
            if (chain[j] == cur) return cutoff < 0 || j < cutoff ? 1 : 0;
        int parent = obj_loc(cur);
        if (!parent || !slot_visible(parent, obj_slot(cur))) return 0;
        cur = parent;
    }
    return 0;
}

int update_light(int announce) {
    int best = 0, best_depth = WALK_MAX_DEPTH + 1;
    // The captures are references because walk_scope calls the visitor through a const pointer.
    // The strict comparison keeps the first light found among those at equal depth.
    walk_scope(current_room, [&best, &best_depth](int obj, int depth, int) {
        if (!obj_flag(obj, OF_LIGHT)) return 0;
        if (depth < best_depth) {
            best = obj;
            best_depth = depth;
        }
        return depth == 0 ? 1 : 0;   // a lit room needs no other light
    });
    if (best != light_source) {
        int was = light_source;
        light_source = int16_t(best);
        if (announce) {
            // Changing from one light to another is not announced.
            if (!was) print_plain("It's light.");
            else if (!best) print_plain("It's dark.");
        }
    }
    return light_source;
}

int test_bit(const uint8_t* bits, int n) {
    if (!bits || n <= 0) return 0;
    // n = 10 reads byte 1, bit 1.
    return (bits[(n - 1) / 8] >> ((n - 1) % 8)) & 1;
}
void set_bit(uint8_t* bits, int n) {
    if (bits && n > 0) bits[(n - 1) / 8] |= uint8_t(1u << ((n - 1) % 8));
}
void clear_bit(uint8_t* bits, int n) {
    if (bits && n > 0) bits[(n - 1) / 8] &= uint8_t(~(1u << ((n - 1) % 8)));
}
