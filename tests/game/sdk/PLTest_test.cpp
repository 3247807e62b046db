// The SDK debug harness's scrambler tests: every sample but the empty one comes back unchanged.
#include "sdk/test/PLTest.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/World.h"

namespace {

using game::Tests::PLTest;

TEST(PLTestHarness, ScramblerSamplesComeBackUnchanged) {
    testsupport::World world;
    EXPECT_EQ(PLTest::Key1.size(), 36u);
    EXPECT_EQ(PLTest::Key2.size(), 38u);
    PLTest::testCrypto1();
    for (const std::string& sample : PLTest::Samples()) {
        if (sample.empty()) continue;
        EXPECT_TRUE(world.log.Contains("输出: " + sample)) << sample;
    }
    EXPECT_TRUE(world.log.Contains("耗时: "));

    world.log.Clear();
    PLTest::testCrypto2();
    EXPECT_TRUE(world.log.Contains("输出: 提现成功"));
    EXPECT_TRUE(world.log.Contains("输出: level 12 🎯"));
    PLTest::testCrypto3();
    EXPECT_TRUE(world.log.Contains("第二把钥匙"));
}

}  // namespace
