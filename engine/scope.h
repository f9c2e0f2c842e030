// Containment, scope and light.
//
// The objects form one containment tree held in their records: rooms and
// fixed objects are roots, everything else lies in one child list (slot) of
// one parent.  Lists are singly linked and a new member goes to the head.
// This unit moves objects between lists, answers membership and fit, walks
// what can be seen inside an object, decides what the player can see, and
// finds the light.
//
// The tree comes back from saved games unchecked, so nothing here trusts it:
// a move that would put an object inside itself is refused, every climb and
// list walk stops after 487 steps, and a walk never goes more than 16 levels
// below its root or visits more objects than the world holds.
#pragma once

#include <cstdint>

#include "engine/saved_state.h"

constexpr int WALK_MAX_DEPTH = 16;

// light_source (a saved block): the nearest light source in the current
// room's visible scope; 0 = dark.

// Takes obj out of its list and puts it first in `slot` of `parent`; parent
// 0 takes it out of the tree (its sibling link is left as it was).  Returns
// 1, or 0 when the move is refused and nothing changes: obj outside 1..487
// or a room or fixed object, parent outside 0..487, parent obj itself or
// inside obj, or a slot the parent's kind does not have.  An item has one
// child list that holds what is on it and what is in it alike, so slot 1 of
// an item is taken as its slot 0.
int move_obj(int obj, int parent, int slot);

int obj_in(int obj, int parent);                 // obj's parent is parent (any slot)
int obj_in_slot(int obj, int parent, int slot);
int obj_within(int obj, int other);              // other is an ancestor of obj
int obj_is_or_within(int obj, int other);
// 2 when obj is parent or one of its ancestors, 1 when the slot's capacity
// is smaller than what it holds plus obj's size (it does NOT fit), else 0.
int obj_fits(int obj, int parent, int slot);
int count_contents(int obj, int slot);           // always 0 for a room
int slot_visible(int obj, int slot);

// A pre-order walk over root and the visible child lists below it; calls
// visitor(object, depth, relation) and returns its first nonzero answer (0
// when none).  Relations: -1 the root, 0 directly in the room, 1 carried by
// `actor`, 2 inside something in the room, 3 inside something the actor
// carries.  The visitor must not move objects.
using scope_thunk = int (*)(const void* context, int obj, int depth, int relation);
int walk_scope_with(int root, scope_thunk thunk, const void* context);
template <class F>
int walk_scope(int root, F visitor) {
    return walk_scope_with(
        root,
        [](const void* c, int obj, int depth, int relation) -> int {
            return (*static_cast<const F*>(c))(obj, depth, relation);
        },
        &visitor);
}

// 1 when obj is in the player's visible scope.
int obj_visible(int obj);

// Recomputes light_source from the current room and returns it; with
// announce set, "It's light." or "It's dark." tells a change between dark
// and light.
int update_light(int announce);

// Bit n (from 1) of a byte array: byte (n - 1) / 8, bit (n - 1) % 8; n of 0
// or less reads 0 and is not changed.
int test_bit(const uint8_t* bits, int n);
void set_bit(uint8_t* bits, int n);
void clear_bit(uint8_t* bits, int n);
