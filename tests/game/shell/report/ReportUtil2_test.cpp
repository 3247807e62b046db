// The analytics reporter: its JSON texts, what it logs and hands the host, and the once-only record.
#include "shell/report/ReportUtil2.h"

#include <gtest/gtest.h>

#include "shell/data/DataKeys.h"
#include "shell/report/ReportDefine.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil.h"
#include "shell/report/SingleReportRecord.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::ReportUtil2;
using Core = game::ReportDefine2::CORE_EVENTS_CY;

// One call of ToJson and the text it must give. isInt chooses between the text and the integer
// overload, and the field for the other kind is ignored.
struct JsonCase {
    const char* name;
    std::string property;
    std::string text;  // used when isInt is false
    int number = 0;
    bool isInt = false;
    std::string expected;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }

class ToJsonCases : public testing::TestWithParam<JsonCase> {};

// A text value is put between quotes exactly as it stands, and an integer is written without
// quotes. Both reporters must agree on each case.
TEST_P(ToJsonCases, BuildsTheOnePropertyObjectWithoutEscaping) {
    const JsonCase& c = GetParam();
    const std::string json =
        c.isInt ? ReportUtil2::ToJson(c.property, c.number) : ReportUtil2::ToJson(c.property, c.text);
    EXPECT_EQ(json, c.expected);
    // The legacy reporter builds the same texts.
    EXPECT_EQ(c.isInt ? game::ReportUtil::ToJson(c.property, c.number)
                      : game::ReportUtil::ToJson(c.property, c.text),
              c.expected);
}

// The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
// An empty text still yields the property, with an empty pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Values, ToJsonCases,
    testing::Values(
        JsonCase{"Lobby", Core::activity_ststus, "进入首页", 0, false, R"({"activity_ststus":"进入首页"})"},
        JsonCase{"PassLevel", Core::activity_ststus, "通关12", 0, false, R"({"activity_ststus":"通关12"})"},
        JsonCase{"Title", Core::title_cy, "红包获得弹窗", 0, false, R"({"title_cy":"红包获得弹窗"})"},
        JsonCase{"EmptyText", Core::button_cy, "", 0, false, R"({"button_cy":""})"},
        JsonCase{"QuoteAndBackslashAsTheyStand", Core::button_cy, R"(a"b\c)", 0, false,
                 R"({"button_cy":"a"b\c"})"},
        JsonCase{"Amount", Core::current_limit_cy, "", 30, true, R"({"current_limit_cy":30})"},
        JsonCase{"Zero", Core::current_limit_cy_all, "", 0, true, R"({"current_limit_cy_all":0})"},
        JsonCase{"Negative", Core::current_limit_cy_all_today, "", -2147483647 - 1, true,
                 R"({"current_limit_cy_all_today":-2147483648})"}),
    [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

class Reporting : public lobbytest::LobbyFixture {
protected:
    // Collects the arguments of each event call the host received, in call order, so a test
    // compares event names, JSON texts, number and order all at once.
    std::vector<std::vector<std::string>> Sent() const {
        std::vector<std::vector<std::string>> out;
        for (const android::Call& call : host.CallsOf("pl_jsbridge_reportEvent_ShenCe"))
            out.push_back(call.args);
        return out;
    }
};

// Each report has two outputs, a log line and a host call, and both must carry the same JSON. The
// 150 goes through the integer overload and so appears without quotes.
TEST_F(Reporting, ReportLogsAndHandsTheEventToTheHost) {
    ReportUtil2::Report(Core::EventName, Core::activity_ststus, "进入首页");
    ReportUtil2::Report(Core::EventName, Core::current_limit_cy, 150);

    EXPECT_TRUE(
        world.log.Contains(R"(Report Event : core_events_cy, Value : {"activity_ststus":"进入首页"})"));
    EXPECT_TRUE(world.log.Contains(R"(Report Event : core_events_cy, Value : {"current_limit_cy":150})"));
    const std::vector<std::vector<std::string>> expected = {
        {"core_events_cy", R"({"activity_ststus":"进入首页"})"},
        {"core_events_cy", R"({"current_limit_cy":150})"},
    };
    EXPECT_EQ(Sent(), expected);
}

// The once-only rule looks at the event and property, not the value. After "1" has gone out for
// open, both "2" and 3 are dropped, while close is a new pair and is sent.
TEST_F(Reporting, ReportSingleSendsOncePerEventAndPropertyAndRemembersItInTheLocalData) {
    ReportUtil2::ReportSingle("first_play_info", "open", "1");
    ReportUtil2::ReportSingle("first_play_info", "open", "2");
    // The integer overload shares the record with the text overload, so it is held back as well.
    ReportUtil2::ReportSingle("first_play_info", "open", 3);
    ReportUtil2::ReportSingle("first_play_info", "close", 4);

    EXPECT_EQ(world.log.Count("Report Event : first_play_info"), 2);
    const std::vector<std::vector<std::string>> expected = {
        {"first_play_info", R"({"open":"1"})"},
        {"first_play_info", R"({"close":4})"},
    };
    EXPECT_EQ(Sent(), expected);

    auto stored = data->LoadData<game::SingleReportRecord>(game::LocalDataKey::SingleReportRecord);
    ASSERT_NE(stored, nullptr);
    // The stored object and the reporter's record are the same one, so what is marked as sent is
    // already in the local data.
    EXPECT_EQ(stored, ReportUtil2::ReportRecord());
    // The key is the event name directly followed by the property, with no separator; the event
    // name alone does not count as recorded.
    EXPECT_TRUE(stored->IsRecord("first_play_infoopen"));
    EXPECT_TRUE(stored->IsRecord("first_play_infoclose"));
    EXPECT_FALSE(stored->IsRecord("first_play_info"));
}

// Stands for a later run that finds a stored record: a pair sent before must reach neither the log
// nor the host.
TEST_F(Reporting, AnEarlierRunsRecordHoldsTheReportBack) {
    auto earlier = std::make_shared<game::SingleReportRecord>();
    // The two literals join into signopen_times, the form of key the reporter looks up. It matches
    // only while the event name used below is sign.
    earlier->Record(
        "sign"
        "open_times");
    // Stored before the reporter is first used in this test, so the reporter finds it when it
    // looks up its record.
    data->SaveData<game::SingleReportRecord>(game::LocalDataKey::SingleReportRecord, earlier);

    ReportUtil2::ReportSingle(game::ReportDefine::sign_Define::EventName, "open_times", 1);
    EXPECT_FALSE(world.log.Contains("Report Event : "));
    EXPECT_TRUE(Sent().empty());
}

// Calls both overloads of Report and ReportSingle on the legacy reporter; none of the four may
// have an effect, and even the once-only calls leave its record empty.
TEST_F(Reporting, TheLegacyReporterLeavesLogRecordAndHostUntouched) {
    using game::ReportDefine;
    // The set-up may already have logged lines or called the host, so the counts are compared with
    // these and not with zero.
    const std::size_t linesBefore = world.log.Lines().size();
    const std::size_t callsBefore = host.Calls().size();
    game::ReportUtil::Report(ReportDefine::prop_Define::EventName, ReportDefine::prop_Define::open_times,
                             "1");
    game::ReportUtil::Report(ReportDefine::revive_Define::EventName, ReportDefine::revive_Define::Reward, 5);
    game::ReportUtil::ReportSingle(ReportDefine::logout_Define::EventName, ReportDefine::logout_Define::click,
                                   "x");
    game::ReportUtil::ReportSingle(ReportDefine::xposed_Define::EventName, "any", 1);

    EXPECT_EQ(world.log.Lines().size(), linesBefore);
    EXPECT_EQ(host.Calls().size(), callsBefore);
    EXPECT_TRUE(game::ReportUtil::ReportRecord()->recordDic.empty());
}

}  // namespace
