/*
 * Random numbers drawn from one process-wide state behind a mutex, so several threads can draw at
 * once. Integer and float results both go through Below, which turns raw 32-bit draws into an even
 * pick from a span. A second generator serves FreshSeed alone. Both start from the system's random
 * device and repeat only after InitState.
 */
#include "platform/engine/Random.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
    std::mt19937 fresh{std::random_device{}()};
};

Generator& Shared() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static Generator* generator = new Generator();
    return *generator;
}

// Uniform in [0, span), span >= 1, without modulo bias.
std::uint64_t Below(std::uint64_t span) {
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    const std::uint64_t range = std::uint64_t{1} << 32;
    // For span 10 the limit is 4294967290: the six raw values from there up are drawn again, since
    // keeping them would favour 0 to 5.
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw;
    do {
        draw = g.engine();
    } while (draw >= limit);
    return draw % span;
}

constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 24;  // float precision

}  // namespace

int Random::Range(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo < hi) {
        // Widened first, because hi - lo can exceed an int.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
    }
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(lo) - hi);
    return static_cast<int>(lo - static_cast<std::int64_t>(Below(span)));
}

float Random::value() { return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps); }

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    const std::uint64_t step = Below(kUnitSteps + 1);
    // Returned directly, since lo + (hi - lo) may round to something other than hi.
    if (step == kUnitSteps) return hi;
    const float result = lo + (hi - lo) * (static_cast<float>(step) / static_cast<float>(kUnitSteps));
    return result < lo ? lo : (result > hi ? hi : result);
}

void Random::InitState(int seed) {
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    g.engine.seed(static_cast<std::uint32_t>(seed));
    // Its own sequence, so that making a fresh generator moves no draw of the shared one.
    g.fresh.seed(static_cast<std::uint32_t>(seed) ^ 0x9E3779B9u);
}

std::uint32_t Random::FreshSeed() {
    if (!Engine::IsVirtualTime()) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    }
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    return static_cast<std::uint32_t>(g.fresh());
}

}  // namespace engine
