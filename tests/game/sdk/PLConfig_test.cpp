/*
 * Feeds configuration texts to PLConfig and checks what it keeps, what it logs and when it
 * announces success. The parameterised test sets a good configuration, puts a sample text over it,
 * then compares the parsed object, the stored text and the event count. The slot test reads ad
 * lists back and tells a filled list, an empty list and no list apart. Events are queued, so they
 * can be counted only after a drain.
 */
#include "sdk/config/PLConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::ConfigAdBean;
using game::ConfigAdList;
using game::PLConfig;

// Set before every sample, so that a text that fails to parse has an earlier object to leave in
// place.
const std::string kPrevious = R"({"rewardads":[{"code":"old","ecpm":1}]})";

struct ConfigCase {
    const char* name;
    std::string text;
    // Whether the sample must queue PL_VKSCONFIG_SUCCESS exactly once; otherwise it must not be
    // queued at all.
    bool queues801;
    // "previous": the configuration before stays; "none": no object; otherwise the new object's dump.
    std::string object;
    std::string log;  // a line that must appear
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigTexts : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTexts, ParseOrKeepThePreviousAndQueueTheEventOnlyOnSuccess) {
    const ConfigCase& c = GetParam();
    engine::LogCapture log;
    PLConfig config;
    config.setConfigString(kPrevious);
    // Setting kPrevious queues a success event of its own. Draining it before the EventLog exists
    // keeps it out of the count below.
    sdktest::Drain();

    sdktest::EventLog loaded(fw::PL_VKSCONFIG_SUCCESS);
    config.setConfigString(c.text);
    sdktest::Drain();

    // This stops the test on a mismatch because the event's arguments are indexed next.
    ASSERT_EQ(loaded.Count(), c.queues801 ? 1 : 0);
    if (c.queues801) {
        EXPECT_EQ(std::any_cast<std::string>(loaded.Args()[0]), "PL_VKSCONFIG_SUCCESS");
    }
    if (c.object == "previous") {
        ASSERT_TRUE(config.ConfigJObject());
        // Parsing and dumping kPrevious again gives both sides the same formatting, so only the
        // content is compared.
        EXPECT_EQ(config.ConfigJObject()->dump(), nlohmann::ordered_json::parse(kPrevious).dump());
    } else if (c.object == "none") {
        EXPECT_EQ(config.ConfigJObject(), nullptr);
    } else {
        ASSERT_TRUE(config.ConfigJObject());
        // The dump also shows key order: "b" was written before "a" and must stay there.
        EXPECT_EQ(config.ConfigJObject()->dump(), c.object);
    }
    // The last non-empty text is kept even when it did not parse.
    EXPECT_EQ(config.ConfigString(), c.text.empty() ? kPrevious : c.text);
    EXPECT_TRUE(log.Contains(c.log)) << c.log;
}

// Arrays, numbers and strings are valid JSON, yet they count as failed parses because the top
// level has to be an object. The literal null is the exception: it queues the event and leaves no
// object behind.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigTexts,
    testing::Values(
        ConfigCase{"Object", R"({"b":1,"a":{"x":[2]}})", true, R"({"b":1,"a":{"x":[2]}})",
                   R"(PLConfig::setConfigString->{"b":1,"a":{"x":[2]}})"},
        ConfigCase{"EmptyObject", "{}", true, "{}", "PLConfig::setConfigString->{}"},
        ConfigCase{"Array", "[]", false, "previous", "PLConfig::setConfigString->Json解析失败 "},
        ConfigCase{"Number", "12", false, "previous", "PLConfig::setConfigString->Json解析失败 "},
        ConfigCase{"Text", R"("rewardads")", false, "previous", "PLConfig::setConfigString->Json解析失败 "},
        ConfigCase{"NotJson", "{rewardads:", false, "previous", "PLConfig::setConfigString->Json解析失败 "},
        ConfigCase{"Null", "null", true, "none", "PLConfig::setConfigString->null"},
        ConfigCase{"Empty", "", false, "previous", "PLConfig::setConfigString->config数据为null"}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// Flattens a list to one comparable text, such as "r1=10;r2=-1;-;", where "-" marks a null slot
// and the ecpm is cut to an integer. No list gives "null", while an empty list gives an empty
// text.
std::string Codes(const std::optional<ConfigAdList>& list) {
    if (!list) return "null";
    std::string out;
    for (const auto& slot : *list)
        out += (slot ? slot->code + "=" + std::to_string(static_cast<int>(slot->ecpm)) : "-") + ";";
    return out;
}

TEST(PLConfigSlots, ListsInOrderAndNullForMissingOrMisshapen) {
    engine::LogCapture log;
    PLConfig config;
    // Before a text has been set, the getters answer null.
    EXPECT_EQ(Codes(config.getRewardVedioIdList()), "null");
    EXPECT_EQ(config.getHotSplashId(), std::nullopt);

    // The second slot spells its keys in another case and must still be read. Two entries have the
    // wrong shape on purpose: interstitialads is an object where a list is expected, and
    // splashads_hot is a list where an object is expected.
    config.setConfigString(R"({
        "rewardads":[{"code":"r1","ecpm":10},{"CODE":"r2","Ecpm":-1},null],
        "special":[{"code":"s1","ecpm":5}],
        "interstitialads":{"code":"i1"},
        "expressads":null,
        "splashads_hot":[{"code":"h"}]
    })");
    EXPECT_EQ(Codes(config.getRewardVedioIdList()), "r1=10;r2=-1;-;");
    EXPECT_EQ(Codes(config.getRewardVedioIdList("special")), "s1=5;");
    // A list name that the configuration lacks falls back to rewardads.
    EXPECT_EQ(Codes(config.getRewardVedioIdList("absent")), "r1=10;r2=-1;-;");
    // A missing key and a JSON null give the same answer.
    EXPECT_EQ(Codes(config.getBannerIdList()), "null");
    EXPECT_EQ(Codes(config.getExpressIdList()), "null");
    EXPECT_EQ(Codes(config.getInterstitialIdList()), "null");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PLConfig::getInterstitialIdList->解析出错"));
    EXPECT_EQ(config.getHotSplashId(), std::nullopt);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PLConfig::getSplashId->解析出错"));

    config.setConfigString(R"({"splashads_hot":{"Code":"hot","ECPM":3.5},"bannerads":[]})");
    auto hot = config.getHotSplashId();
    ASSERT_TRUE(hot);
    EXPECT_EQ(hot->code, "hot");
    EXPECT_EQ(hot->ecpm, 3.5);
    // An empty array is still a list, so the result is an empty text and not "null".
    EXPECT_EQ(Codes(config.getBannerIdList()), "");
}

}  // namespace
