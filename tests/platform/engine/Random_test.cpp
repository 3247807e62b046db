/*
 * Checks the ranges and the repeatability of the engine's random numbers, and the screen size with
 * its refusal of bad values. The generator is shared and static, so the random tests seed it with
 * InitState before drawing, which makes their results the same in every run.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/Screen.h"
#include "tests/support/World.h"

namespace {

using engine::Random;

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    Random::InitState(1);
    struct Case {
        int lo, hi;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {-2, 0, {-2, -1}},
        {5, 5, {5}},        // empty range gives lo
        {5, 2, {3, 4, 5}},  // reversed: hi < result <= lo
    };
    // With at most three possible values, 500 draws all but surely hit each one, so the set shows
    // missing values as well as values out of range.
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(Random::Range(c.lo, c.hi));
        EXPECT_EQ(seen, c.expected) << c.lo << ".." << c.hi;
    }
    // An empty range at the very bottom of int, then the widest one, whose span of 2^32 - 1 does
    // not fit in an int.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MIN), INT_MIN);
    int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

// Unlike the integer form, both ends may come up, and reversed bounds cover the same interval.
TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(2);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(0.25f, 0.75f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.75f);
        float r = Random::Range(1.0f, -1.0f);
        EXPECT_GE(r, -1.0f);
        EXPECT_LE(r, 1.0f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 10; ++i) values.push_back(Random::Range(0, 1000) + Random::value());
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

// Generators made fresh for one use take their seeds from the run's seed on the virtual clock, and
// making one moves no draw of the shared generator.
TEST(RandomTest, FreshSeedsRepeatWithTheSeedOnTheVirtualClock) {
    testsupport::World world;
    auto run = [](int seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> seeds;
        for (int i = 0; i < 3; ++i) seeds.push_back(Random::FreshSeed());
        // The last entry is a draw from the shared generator, kept for the comparison at the end.
        seeds.push_back(static_cast<std::uint32_t>(Random::Range(0, 1 << 30)));
        return seeds;
    };
    const auto first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    Random::InitState(7);
    // Reseeds and draws with no fresh seeds in between. Getting the same number shows that
    // FreshSeed took nothing from the shared sequence.
    EXPECT_EQ(static_cast<std::uint32_t>(Random::Range(0, 1 << 30)), first.back());
}

TEST(ScreenTest, SizeIsSettableAndRefusesNonsense) {
    testsupport::World world;
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
    engine::Screen::SetResolution(1080, 1920);
    // A zero width refuses the whole call, so the height also stays at 1920.
    engine::Screen::SetResolution(0, 100);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "Screen::SetResolution: refused 0x100"));
}

}  // namespace
