// The test binaries' entry: every test starts in a process put back to its fresh state, so the
// binary passes whole, shuffled, or one test per process alike.
#include <gtest/gtest.h>

#include "tests/support/FreshProcess.h"

namespace {

class FreshProcessPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testsupport::ResetProcess(); }
    // After the fixture is gone, so that nothing of the test outlives it into the next.
    void OnTestEnd(const testing::TestInfo&) override { testsupport::ResetProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::NoteFreshProcess();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
    return RUN_ALL_TESTS();
}
