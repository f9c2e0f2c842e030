/*
 * Advances one unsynchronised state shared by all callers.
 */
#include "system/base/random.h"

namespace {
uint32_t state = 1;
}

void rt_srand(uint32_t seed) { state = seed; }

int rt_rand() {
    state = state * 1103515245u + 12345u;
    // Skips the low bits, whose cycles are shortest.
    return int((state >> 16) & 0x7FFF);
}

uint32_t rt_rand_seed() { return state; }
