/*
 * Checks which limit the merge counter takes from a remote configuration, with the log as the only
 * window onto the result. The fixture starts the pool and event modules and fixes the platform to
 * "hw"; the test then installs its configuration before the first AddMergeCNT, because that call
 * learns the limit. Learnt() turns the logged text back into a number to compare with the case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "rewards/ad/AutoAdMgr.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "tests/support/World.h"

namespace {

struct Case {
    const char* name;
    const char* config;  // "" for none
    // Zero is a logged result, unlike the -1 that Learnt() gives when nothing was logged.
    int learnt;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The counter's limit is learnt once per run, so each case runs as a test (a process) of its own.
class AutoAdMgrCounterTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::Initialize();
        auto global = std::make_shared<game::PLGlobalData>();
        global->marketingPlatform = "hw";
        game::PL::SetGlobalData(global);
    }
    void TearDown() override { fw::App::Terminate(); }

    // The limit logged by the calls since the last clear; -1 when no call tried to learn it.
    int Learnt() const {
        // Later matches overwrite earlier ones, so the last line wins. A line with nothing after
        // the prefix is passed over, since std::stoi throws on empty text.
        int last = -1;
        const std::string prefix = "AutoAdMgr::AddMergeCNT-> ";
        for (const auto& line : world.log.Lines())
            if (line.text.size() > prefix.size() && line.text.rfind(prefix, 0) == 0)
                last = std::stoi(line.text.substr(prefix.size()));
        return last;
    }

    testsupport::World world;
};

TEST_P(AutoAdMgrCounterTest, LearnsItsLimitOnceFromTheRemoteConfiguration) {
    const Case& c = GetParam();
    if (*c.config) dynamic_cast<game::PLConfig*>(game::PL::PLConfig())->setConfigString(c.config);
    world.log.Clear();
    game::AutoAdMgr::Instance()->AddMergeCNT();
    EXPECT_EQ(Learnt(), c.learnt);
    world.log.Clear();
    game::AutoAdMgr::Instance()->AddMergeCNT();
    EXPECT_EQ(world.log.Count("AutoAdMgr::AddMergeCNT-> "), c.learnt > 0 ? 1 : 2)
        << "a known limit is not read again; an unknown one is tried on every call";
}

// For platform "hw" its own entry beats "0": 2, not 5. With only "xm" and "0" present, "0" is used
// and its text "5" reads as 5. The abtest value 4 replaces a 5, but supplies no limit where entry
// "0" has none.
INSTANTIATE_TEST_SUITE_P(
    Configurations, AutoAdMgrCounterTest,
    ::testing::Values(
        Case{"none", "", 0},
        Case{"platform_entry",
             R"({"interad_channel": {"hw": {"interad_mergecnt": 2}, "0": {"interad_mergecnt": 5}}})", 2},
        Case{"entry_0",
             R"({"interad_channel": {"xm": {"interad_mergecnt": 2}, "0": {"interad_mergecnt": "5"}}})", 5},
        Case{"ab_switch_replaces",
             R"({"interad_channel": {"0": {"interad_mergecnt": 5}}, "abtest": {"xccp": {"default": 4}}})", 4},
        Case{"ab_switch_alone", R"({"interad_channel": {"0": {}}, "abtest": {"xccp": {"default": 4}}})", 0},
        Case{"zero_limit", R"({"interad_channel": {"0": {"interad_mergecnt": 0}}})", 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
