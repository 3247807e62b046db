#pragma once
// The engine's one shared random generator. Seeded from the system at start; tests and runs that
// are to repeat seed it.
#include <cstdint>

namespace engine {

class Random {
public:
    // lo <= result < hi. An empty range (hi == lo) gives lo; a reversed one gives hi < result <= lo.
    static int Range(int lo, int hi);
    // lo <= result <= hi (both ends can come out); reversed ends are swapped.
    static float Range(float lo, float hi);
    // 0 <= result <= 1.
    static float value();
    // Seeds the shared generator, and the sequence FreshSeed draws from on the virtual clock.
    static void InitState(int seed);
    // The seed of a fresh generator made for one use ("seeded from the clock"): the clock's ticks in
    // real time; on the virtual clock the next of a sequence that InitState seeds, so a run repeats.
    static std::uint32_t FreshSeed();
};

}  // namespace engine
