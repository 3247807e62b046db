// The A/B switch lookup.
#include "rewards/ad/ABGroupMgr.h"

#include <gtest/gtest.h>

#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using engine::LogLevel;
using game::ABGroupKey;
using game::ABGroupMgr;

// Expected in the log word for word, so a change of the message in the lookup has to be made here
// too.
constexpr const char* kMissing = "ABGroupMgr::getConfigByKey->没有对应配置";

struct LookupCase {
    const char* name;
    std::string config;  // empty: no configuration
    int group;
    int expected;
    bool errorLogged;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class Lookup : public lobbytest::LobbyFixture, public testing::WithParamInterface<LookupCase> {};

// The log is checked along with the value because a result of 0 has several causes: a missing or
// malformed configuration gives 0 quietly, while a key object with no usable entry gives 0 and
// logs the error.
TEST_P(Lookup, ReadsTheGroupEntryElseDefaultElseZero) {
    const LookupCase& c = GetParam();
    // An empty string skips the call, which is a different case from "null", where a configuration
    // does arrive.
    if (!c.config.empty()) Configure(c.config);
    SetGroup(c.group);
    EXPECT_EQ(ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::LENGQIDONGKAIPING), c.expected);
    EXPECT_EQ(world.log.Has(LogLevel::Error, kMissing), c.errorLogged);
}

// With {"7":1,"default":3}, group 8 finds no "8" and takes 3. OtherGroupTakesDefault has a default
// of 0, so there it is the absence of the error that tells the default from the final fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    testing::Values(LookupCase{"NoConfiguration", "", 7, 0, false},
                    LookupCase{"NullConfiguration", "null", 7, 0, false},
                    LookupCase{"NoAbtest", R"({"ForceVideoLevel":3})", 7, 0, false},
                    LookupCase{"AbtestNotAnObject", R"({"abtest":[1]})", 7, 0, false},
                    LookupCase{"KeyMissing", R"({"abtest":{"rqdkp":{"default":4}}})", 7, 0, false},
                    LookupCase{"KeyNotAnObject", R"({"abtest":{"lqdkp":5}})", 7, 0, false},
                    LookupCase{"GroupEntry", R"({"abtest":{"lqdkp":{"7":1,"default":0}}})", 7, 1, false},
                    LookupCase{"OtherGroupTakesDefault", R"({"abtest":{"lqdkp":{"7":1,"default":0}}})", 8, 0,
                               false},
                    LookupCase{"DefaultValue", R"({"abtest":{"lqdkp":{"7":1,"default":3}}})", 8, 3, false},
                    LookupCase{"NegativeValue", R"({"abtest":{"lqdkp":{"8":-1}}})", 8, -1, false},
                    LookupCase{"NeitherGroupNorDefault", R"({"abtest":{"lqdkp":{"7":1}}})", 8, 0, true},
                    LookupCase{"EmptyKeyObject", R"({"abtest":{"lqdkp":{}}})", 0, 0, true}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

class ABGroupMgrTest : public lobbytest::LobbyFixture {};

// SetGroup is not called here. Group 0 is still looked up like any other: its own entry "0" gives
// 6, not the default 2.
TEST_F(ABGroupMgrTest, WithoutHostDataTheGroupIsZero) {
    Configure(R"({"abtest":{"kpddsj":{"0":6,"default":2}}})");
    EXPECT_EQ(ABGroupMgr::Instance()->getGroup(), 0);
    EXPECT_EQ(ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::KAIPINGDENGDAISHIJIAN), 6);
}

}  // namespace
