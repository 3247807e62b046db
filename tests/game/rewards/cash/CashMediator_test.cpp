// The cash page, the cash-window push counters and the local withdrawal records.
#include "rewards/cash/CashMediator.h"

#include <gtest/gtest.h>

#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/util/ViewUtil.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::CashMediator;
using game::CashRecordType;
using game::EPushWinCashMainType;
using lobbytest::LobbyFixture;

using Type = EPushWinCashMainType;

// One row per gtest case: a starting balance and a run of calls, followed by what must hold
// afterwards. The pushed list needs exactly one entry per reason, because the test compares the
// two vectors as a whole and a missing answer fails like a wrong one.
struct PushCase {
    const char* name;
    int drawMoney;
    std::vector<Type> reasons;
    bool needPushWinQueue;
    std::vector<bool> pushed;  // the answer of each call
    int callbacks;             // calls of the callback over all calls
    int videoCount;            // counters after the last call
    int eliminateCount;
    int queued;  // actions in the popup queue after the last call
};
// Names the case in test listings instead of its bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

// The expected counters and the queue length are totals from zero, so each case depends on the
// fixture starting with both counters at 0 and an empty popup queue.
class PushCounting : public LobbyFixture, public testing::WithParamInterface<PushCase> {};

TEST_P(PushCounting, CountsEachReasonAndPushesOnlyWhenDueAndWithdrawable) {
    const PushCase& c = GetParam();
    auto remote = game::GameMgr::Instance()->RemoteData();
    // The balance is set once and holds for every call of the case. The cases sit on either side
    // of the limit: 30 lets a due push through, 29 holds it back.
    remote->SetDrawMoney(c.drawMoney);
    int callbacks = 0;
    // In every case the callback runs once per false answer and not for a true one. Ten videos at
    // 30 give nine false answers and one push, so callbacks ends at 9, not 10.
    const lang::Action callback([&callbacks] { ++callbacks; });

    std::vector<bool> pushed;
    // The counters live in the remote data and carry over from call to call, so the order of the
    // reasons is part of the case.
    for (Type reason : c.reasons)
        pushed.push_back(
            CashMediator::Instance()->CheckNeedPushWinCashMain(reason, callback, c.needPushWinQueue));

    EXPECT_EQ(pushed, c.pushed);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(remote->VideoByPushCashMain, c.videoCount);
    EXPECT_EQ(remote->EliminateCountByPushCashMain, c.eliminateCount);
    // The queue length tells a queued window from one shown at once: ten videos answer true at the
    // tenth with either setting, but leave 1 action with needPushWinQueue true and 0 with it
    // false.
    EXPECT_EQ(static_cast<int>(game::ViewUtil::Queue().size()), c.queued);
}

std::vector<Type> Times(int n, Type t) { return std::vector<Type>(static_cast<std::size_t>(n), t); }
// Builds the answers of a run that ends in its only interesting call: Answers(9, true) is nine
// false entries and then true, ten in all, to match Times(10, ...).
std::vector<bool> Answers(int falses, bool last) {
    std::vector<bool> out(static_cast<std::size_t>(falses), false);
    out.push_back(last);
    return out;
}

// A push is due at the tenth call of one reason and sets that counter back to 0. With 29 cents
// nothing is reset, so twelve videos leave the count at 12. Video and Eliminate are counted
// separately: two videos and one triple give 2 and 1. PassLevel needs no count and clears both
// counters, but it too is held back at 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushCounting,
    testing::Values(
        PushCase{"NineVideos", 30, Times(9, Type::Video), true, std::vector<bool>(9, false), 9, 9, 0, 0},
        PushCase{"TenthVideoQueuesTheWindow", 30, Times(10, Type::Video), true, Answers(9, true), 9, 0, 0, 1},
        PushCase{"TenthVideoAtOnce", 30, Times(10, Type::Video), false, Answers(9, true), 9, 0, 0, 0},
        PushCase{"TooLittleToWithdrawKeepsCounting", 29, Times(12, Type::Video), true,
                 std::vector<bool>(12, false), 12, 12, 0, 0},
        PushCase{"TenthTripleQueues", 30, Times(10, Type::Eliminate), true, Answers(9, true), 9, 0, 0, 1},
        PushCase{"ReasonsCountApart",
                 30,
                 {Type::Video, Type::Eliminate, Type::Video},
                 true,
                 {false, false, false},
                 3,
                 2,
                 1,
                 0},
        PushCase{"PassLevelIsAlwaysDueAndClearsBoth",
                 30,
                 {Type::Video, Type::Eliminate, Type::PassLevel},
                 true,
                 {false, false, true},
                 2,
                 0,
                 0,
                 1},
        PushCase{"PassLevelNeedsThirtyCents", 29, {Type::PassLevel}, true, {false}, 1, 0, 0, 0},
        PushCase{"EveryDuePushIsQueued", 30, Times(20, Type::Video), true,
                 [] {
                     // Two full rounds joined: nine false and a true, twice, make 20 answers for
                     // 20 videos. The reset after the first push is what makes the second one due
                     // at call 20 rather than call 11, hence 18 callbacks and 2 queued actions.
                     std::vector<bool> v = Answers(9, true);
                     std::vector<bool> second = Answers(9, true);
                     v.insert(v.end(), second.begin(), second.end());
                     return v;
                 }(),
                 18, 0, 0, 2}),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

class CashPage : public LobbyFixture {};

// The count keeps rising while the balance is too low, so the push comes at the eleventh video. A
// check for a count of exactly ten would miss it; it has to be ten or more.
TEST_F(CashPage, TenGoodVideosBelowTheMinimumThenOneAtThirtyCentsPushes) {
    auto remote = game::GameMgr::Instance()->RemoteData();
    remote->SetDrawMoney(29);
    auto* cash = CashMediator::Instance();
    // These ten calls answer false, which is where a callback would run, so they also show that a
    // null callback is accepted there.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(cash->CheckNeedPushWinCashMain(Type::Video, nullptr, true));
    remote->SetDrawMoney(30);
    EXPECT_TRUE(cash->CheckNeedPushWinCashMain(Type::Video, nullptr, true));
    EXPECT_EQ(remote->VideoByPushCashMain, 0);
}

TEST_F(CashPage, StoresWithdrawableThenBalancesAndCallsBackOnAnyReply) {
    auto* cash = CashMediator::Instance();
    auto remote = game::GameMgr::Instance()->RemoteData();
    int calls = 0;
    cash->RequestMainCashInfo([&calls] { ++calls; });
    net->Answer("mainCashDrawPage", 200, R"({"error":0,"uMoney":150,"wxCoin":7,"drawMoney":30,"mCount":2})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(remote->DrawMoney(), 30);
    EXPECT_EQ(remote->Money(), 150);
    EXPECT_EQ(remote->WxCoin(), 7);
    EXPECT_TRUE(cash->HasCashOut());
    EXPECT_TRUE(cash->CanCash());

    world.Step(1);
    cash->RequestMainCashInfo([&calls] { ++calls; });
    // The refused reply carries 1 in every balance, so a value stored in spite of the error would
    // show up in the checks for 150 and 30 below.
    net->Answer("mainCashDrawPage", 200, R"({"error":5,"uMoney":1,"wxCoin":1,"drawMoney":1})");
    world.Step(1);
    cash->RequestMainCashInfo([&calls] { ++calls; });
    net->Answer("mainCashDrawPage", 417, "");
    // One call for each of the three replies: the good one, the one with error 5 and the one with
    // HTTP status 417. The caller is told that the request is over, not that it succeeded.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(remote->Money(), 150);
    EXPECT_EQ(remote->DrawMoney(), 30);
}

class CashRecords : public LobbyFixture {
protected:
    // Reads the records back from local storage instead of asking the mediator, so the tests see
    // what was saved. The result may be null, which is why callers assert before they use it.
    std::shared_ptr<game::CashRecordMap> Records() {
        return data->LoadData<game::CashRecordMap>(game::LocalDataKey::CashRecord);
    }
};

TEST_F(CashRecords, EachListKeepsItsTwentyNewestRecords) {
    auto* cash = CashMediator::Instance();
    // The amount doubles as a serial number. With a limit of 20, the 21st record pushes out the
    // one of 1 cent, leaving 2 at the front as the oldest and 21 at the back as the newest.
    for (int money = 1; money <= 21; ++money)
        cash->ShowCashOutSuccess(money, CashRecordType::MainCash, false, false, 0, false);
    cash->ShowCashOutSuccess(500, CashRecordType::SignCash, true, false, 0, false);

    auto records = Records();
    ASSERT_NE(records, nullptr);
    const auto& main = records->at(static_cast<int>(CashRecordType::MainCash));
    ASSERT_EQ(main.size(), 20u);
    EXPECT_EQ(main.front().money, 2);
    EXPECT_EQ(main.back().money, 21);
    // The limit counts for each list alone: the SignCash record neither takes a place in the full
    // MainCash list nor is dropped because of it.
    ASSERT_EQ(records->at(static_cast<int>(CashRecordType::SignCash)).size(), 1u);
}

TEST_F(CashRecords, ARecordCarriesTheServerClockTheDestinationAndItsFlags) {
    auto* mgr = game::GameMgr::Instance();
    auto* cash = CashMediator::Instance();
    // Read right before the call with no step of the world in between, so the record's time must
    // equal it exactly.
    const std::int64_t first = mgr->NowTime();
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, true, 0, false);
    // A record whose third argument is false leaves the Alipay stamp untouched; the later call
    // with true sets it to the same clock value as its record.
    EXPECT_EQ(mgr->Data()->MainAlipayCashStamp, 0);
    world.Step(3);
    const std::int64_t now = mgr->NowTime();
    cash->ShowCashOutSuccess(500, CashRecordType::SignCash, true, false, 1, false);
    EXPECT_EQ(mgr->Data()->MainAlipayCashStamp, now);

    auto records = Records();
    ASSERT_NE(records, nullptr);
    // The save form: lists keyed by the record type's number.
    EXPECT_EQ(lang::json::Write(*records), R"({"1":[{"time":)" + std::to_string(first) +
                                               R"(,"money":30,"type":0,"isFalse":true,"titleType":0}],)" +
                                               R"("5":[{"time":)" + std::to_string(now) +
                                               R"(,"money":500,"type":1,"isFalse":false,"titleType":1}]})");
}

}  // namespace
