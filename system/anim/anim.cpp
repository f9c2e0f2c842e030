// Background animations.  See system/anim.h.
#include "system/anim/anim.h"

#include "platform/core.h"
#include "system/input/cursor.h"
#include "system/base/dosserv.h"
#include "system/graphics/picture.h"

// Keeps a small table of animation slots in parallel arrays, entries 0 to anim_count - 1 being in
// use, and draws each slot's next picture when the clock reaches its due time. Adding loads a
// slot's frames, starting rewinds the slots and turns their delays into clock times, and each step
// then draws what is due, picks the following frame and calls the slot's callback. The caller
// supplies the rhythm: nothing is drawn between calls of the step function. Removing a slot closes
// the gap, so slot numbers are positions and not lasting names.
mem_handle anim_frames[ANIM_SLOTS];
int32_t anim_requested[ANIM_SLOTS];
int anim_frame_count[ANIM_SLOTS];
int anim_step[ANIM_SLOTS];
int anim_frame[ANIM_SLOTS];
int32_t anim_due[ANIM_SLOTS];
uint8_t anim_enabled[ANIM_SLOTS];
anim_callback anim_callbacks[ANIM_SLOTS];
int anim_count = 0;
int anims_running = 0;

namespace {

// Slots put to sleep by disable_anim (until enable_anim): starting and
// stopping keeps them asleep.
bool quiet[ANIM_SLOTS];

// The pointer holds only while the block stays where it is, so fetch it again after anything that
// may move memory.
image_record* frames_of(int slot) { return static_cast<image_record*>(handle_ptr(anim_frames[slot])); }

// The bound is the number of slots in use, so an empty slot below ANIM_SLOTS is refused too.
bool bad_slot(int slot) { return slot < 0 || slot >= anim_count; }

int first_frame(int slot) { return anim_step[slot] == -1 ? anim_frame_count[slot] - 1 : 0; }

int32_t now() { return int32_t(get_time()); }

void free_slot_frames(int slot) {
    if (!anim_frames[slot]) return;
    image_record* r = frames_of(slot);
    // The images go before the block, because the records that lead to them lie inside it.
    if (r) free_images(r, anim_frame_count[slot]);
    free_handle(anim_frames[slot]);
    anim_frames[slot] = nullptr;
}

void clear_slot(int slot) {
    anim_frames[slot] = nullptr;
    anim_requested[slot] = 0;
    anim_frame_count[slot] = 0;
    anim_step[slot] = 0;
    anim_frame[slot] = 0;
    anim_due[slot] = 0;
    anim_enabled[slot] = 0;
    anim_callbacks[slot] = nullptr;
    quiet[slot] = false;
}

// The frame after `cur` of a slot (-1: finished); turns a back-and-forth
// slot's direction at its ends.
int next_frame(int slot, int cur, int loop, bool xor_frames) {
    // With 4 frames going back and forth in a loop, copy frames run 0 1 2 3 2 1 0 1, while XOR
    // frames run 0 1 2 3 3 2 1 0 0 1. Without looping, the run ends at the first end it reaches.
    const int count = anim_frame_count[slot];
    if (count <= 1) return loop == 1 ? 0 : -1;
    int step = anim_step[slot];
    if (step == 0) {
        int next = cur + 1;
        if (next < count) return next;
        return loop == 1 ? 0 : -1;
    }
    int next = cur + step;
    if (next >= 0 && next < count) return next;
    if (loop != 1) return -1;
    anim_step[slot] = -step;
    // Copy frames do not show the end frame twice; an XOR delta at the end
    // is applied again, which undoes it.
    return xor_frames ? cur : cur - step;
}

}  // namespace

// anim_count grows only after every frame has loaded, so a failure leaves the table without a
// half-built slot and the same number is used by the next call.
int add_anim(int first, int count, int step, int delay) {
    if (anim_count >= ANIM_SLOTS || count < 1) return -1;
    const int slot = anim_count;
    clear_slot(slot);
    anim_requested[slot] = count;
    mem_handle h = alloc_handle(uint32_t(count) * sizeof(image_record));
    if (!h) return -1;
    set_handle_type(h, MEM_PIC);
    lock_handle(h);
    init_images(static_cast<image_record*>(handle_ptr(h)), count);
    unlock_handle(h);
    for (int k = 0; k < count; ++k) {
        // The block stays put only while a frame is loaded into it.
        lock_handle(h);
        int ok = load_image(static_cast<image_record*>(handle_ptr(h)) + k, first + k, 1);
        unlock_handle(h);
        if (!ok) {
            lock_handle(h);
            // Exactly the k frames before the failed one are loaded: if frame 3 fails, records 0
            // to 2 are freed.
            free_images(static_cast<image_record*>(handle_ptr(h)), k);
            unlock_handle(h);
            free_handle(h);
            clear_slot(slot);
            return -1;
        }
    }
    anim_frames[slot] = h;
    anim_frame_count[slot] = count;
    anim_step[slot] = step < 0 ? -1 : step > 0 ? 1 : 0;
    anim_callbacks[slot] = nullptr;
    anim_frame[slot] = first_frame(slot);
    anim_due[slot] = delay;
    if (anims_running) {
        anim_due[slot] = now() + delay;
        anim_enabled[slot] = 1;
    } else {
        anim_enabled[slot] = 0;
    }
    ++anim_count;
    return slot;
}

void set_anim_callback(int slot, anim_callback fn) {
    if (!bad_slot(slot)) anim_callbacks[slot] = fn;
}

void enable_anim(int slot) {
    if (bad_slot(slot)) return;
    // The slot becomes due at once, or at the next start. Its frame is not rewound, so a slot that
    // has finished stays finished until start_anims.
    anim_due[slot] = anims_running ? now() : 0;
    anim_enabled[slot] = 1;
    quiet[slot] = false;
}

void disable_anim(int slot) {
    if (bad_slot(slot)) return;
    anim_enabled[slot] = 0;
    anim_due[slot] = ANIM_DISABLED_DUE;
    quiet[slot] = true;
}

void start_anims() {
    const int32_t t = now();
    for (int s = 0; s < anim_count; ++s) {
        // Due times are delays while stopped; a second start while running
        // keeps what is left of each slot's wait instead of adding the
        // clock to an absolute time.
        int32_t wait = anim_due[s];
        // With 1500 due and the clock at 1200, a wait of 300 is left and the due time comes out as
        // 1500 again.
        if (anims_running) wait = anim_due[s] > t ? anim_due[s] - t : 0;
        anim_frame[s] = first_frame(s);
        anim_due[s] = t + wait;
        anim_enabled[s] = 1;
    }
    anims_running = 1;
}

void stop_anims() {
    anims_running = 0;
    for (int s = 0; s < anim_count; ++s) {
        // A slot caught running backwards, or added that way, begins at frame 0 on the next start.
        if (anim_step[s] != 0) anim_step[s] = 1;
        // A disabled slot keeps its long wait, so that stopping and starting
        // again does not wake it.
        anim_due[s] = quiet[s] ? ANIM_DISABLED_DUE : 0;
    }
    skip_confirm_key();
}

int step_anims(int loop) {
    if (!anims_running || anim_count == 0) return 0;
    bool finished_now = false;
    const int32_t t = now();
    for (int s = 0; s < anim_count; ++s) {
        if (!anim_enabled[s] || anim_frame[s] < 0 || t < anim_due[s]) continue;
        image_record* frames = frames_of(s);
        if (!frames) continue;
        const int cur = anim_frame[s];
        const bool xor_frames = frames[0].blit_mode == BLIT_XOR;
        int timing = cur;
        // Drawing XOR delta k a second time removes it and leaves picture k - 1 on screen, so that
        // picture's delay applies. This must be read before next_frame, which may turn the
        // direction.
        if (anim_step[s] < 0 && xor_frames && cur > 0) timing = cur - 1;
        // Counted from now and not from the old due time: a late step pushes later frames back
        // instead of drawing several in a rush.
        anim_due[s] = t + frame_delay(&frames[timing]);
        draw_image(&frames[cur]);
        anim_frame[s] = next_frame(s, cur, loop, xor_frames);
        if (anim_frame[s] < 0) finished_now = true;
        // The callback gets the frame just drawn; anim_frame already holds the next one.
        if (anim_callbacks[s]) anim_callbacks[s](cur);
    }
    // The 0 comes just once, in the call that finishes the last slot. Later calls give 1 again, so
    // a caller that missed it should ask anims_active.
    if (!finished_now) return 1;
    for (int s = 0; s < anim_count; ++s)
        if (anim_frame[s] >= 0) return 1;
    return 0;
}

int anims_active() {
    if (!anims_running) return 0;
    for (int s = 0; s < anim_count; ++s)
        if (anim_enabled[s] && anim_frame[s] >= 0 && anim_frames[s]) return 1;
    return 0;
}

// Every slot restarts from its first frame, and animations that were running before the call are
// stopped after it.
void run_anims(int loop) {
    start_anims();
    while (!pointer_buttons() && !key_pending()) {
        if (!step_anims(loop)) break;
        plat_poll(POLL_IDLE | POLL_INPUT);
    }
    stop_anims();
}

int get_anim_frame_rect(int slot, int frame, int* x, int* y, int* width, int* height) {
    if (bad_slot(slot) || frame < 0 || frame >= anim_frame_count[slot]) return 0;
    const image_record* r = frames_of(slot) + frame;
    if (x) *x = r->x;
    if (y) *y = r->y;
    if (width) *width = r->width;
    if (height) *height = r->height;
    return 1;
}

// Slots above the removed one move down by one: removing 1 of 0 to 3 turns 2 and 3 into 1 and 2.
// Numbers a caller has kept must follow.
void remove_anim(int slot) {
    if (bad_slot(slot)) return;
    free_slot_frames(slot);
    for (int s = slot; s + 1 < anim_count; ++s) {
        anim_frames[s] = anim_frames[s + 1];
        anim_requested[s] = anim_requested[s + 1];
        anim_frame_count[s] = anim_frame_count[s + 1];
        anim_step[s] = anim_step[s + 1];
        anim_frame[s] = anim_frame[s + 1];
        anim_due[s] = anim_due[s + 1];
        anim_enabled[s] = anim_enabled[s + 1];
        anim_callbacks[s] = anim_callbacks[s + 1];
        quiet[s] = quiet[s + 1];
    }
    --anim_count;
    // After the shift the last entry still holds the same handle as its neighbour. It is cleared
    // without freeing, since the frames now belong to the lower slot.
    clear_slot(anim_count);
}

void clear_anims() {
    // This needs the old anim_count, so it comes before the count is zeroed.
    for (int s = 0; s < anim_count; ++s) free_slot_frames(s);
    for (int s = 0; s < ANIM_SLOTS; ++s) clear_slot(s);
    anim_count = 0;
    anims_running = 0;
}

void reset_anims() {
    if (anim_count > 0) {
        clear_anims();
        return;
    }
    // With no slots in use, the handles are dropped without freeing.
    for (mem_handle& h : anim_frames) h = nullptr;
    anims_running = 0;
}
