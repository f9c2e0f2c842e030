// The run-time's pseudo-random generator, as the game's C library gave it:
// a 32-bit linear congruential generator with results 0..32767.  The game's
// own, so that runs repeat exactly and tests can seed it.
#pragma once

#include <cstdint>

constexpr int RT_RAND_MAX = 32767;

void rt_srand(uint32_t seed);
int rt_rand();
uint32_t rt_rand_seed();   // the generator's state (tests, diagnostics)
