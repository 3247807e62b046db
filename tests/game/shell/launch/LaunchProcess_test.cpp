// The host's game id goes into the network settings only when it reads as a 32-bit integer.
#include "shell/launch/LaunchProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LaunchProcessGameId, ReadsOnlyWhole32BitIntegers) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    const std::vector<Case> cases = {
        {"10001", true, 10001},
        {" 42 ", true, 42},
        {"+7", true, 7},
        {"-3", true, -3},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"12x", false, 0},
        {"1.5", false, 0},
        {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(game::LaunchProcess::TryParseGameId(c.text, value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -99) << "'" << c.text << "'";
    }
}

}  // namespace
