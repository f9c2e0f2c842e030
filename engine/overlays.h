// Room overlays: pictures drawn over the room picture, and click regions,
// that follow the state of the world (a door stands open, an object lies on
// the floor, a character is present).  A room handler answers
// MSG_COMPOSE_VIEW with update_overlays over its constant list and
// MSG_VIEW_READY with check_overlays.
#pragma once

#include <cstdint>

using overlay_predicate = int (*)(int obj);

// One record of an area's list.  Each field keeps the width of the game's
// 12-byte record; the predicate is a plain function pointer.
// Fields left out of a record's initializer are 0 or none, as the areas'
// tables write them ({49, 44, 0x202}).
struct overlay {
    int16_t object = 0;       // the object the overlay shows (0 none)
    int16_t location = 0;     // not 0: the object must lie directly in it
    uint16_t picture = 0;     // the overlay's picture and the id of the click region it enables
    int16_t flag = 0;         // not 0: this flag of the object must be set
    overlay_predicate predicate = nullptr;   // null: none
};

constexpr int OVERLAY_FLAGS = 128;
extern uint8_t overlay_shown_flags[OVERLAY_FLAGS];

int overlay_shown(const overlay* record);
// 1 when the room image changed.
int update_overlays(const overlay* list, int count);
void check_overlays(const overlay* list, int count);
