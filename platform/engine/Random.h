#pragma once
// The engine's one shared random generator. Seeded from the system at start; tests seed it.

namespace engine {

class Random {
public:
    // lo <= result < hi. An empty range (hi == lo) gives lo; a reversed one gives hi < result <= lo.
    static int Range(int lo, int hi);
    // lo <= result <= hi (both ends can come out); reversed ends are swapped.
    static float Range(float lo, float hi);
    // 0 <= result <= 1.
    static float value();
    static void InitState(int seed);
};

}  // namespace engine
