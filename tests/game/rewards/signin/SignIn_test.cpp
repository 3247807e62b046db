// The sign-in page, whether signing is possible, and the game manager's later-days push.
#include <gtest/gtest.h>

#include "gameplay/GuideMediator.h"
#include "rewards/signin/SignInMediator.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/util/ViewUtil.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::GameMgr;
using game::SignInMediator;

class SignIn : public lobbytest::LobbyFixture {
protected:
    // Everything that signing needs: level 2, the switch on, not shown today, a drawable day.
    void SigningPossible() {
        // A day counts as drawable when its entry in the history below is 0; 1 marks a drawn day
        // and -1 a day that is not open yet, so here the third day is the one that makes signing
        // possible.
        Configure(R"({"alipay_fornewuser_open":1})");
        GameMgr::Instance()->RemoteData()->level = 2;
        SignInMediator::Instance()->DrawHistroy = {1, 1, 0, -1, -1, -1, -1};
    }
};

TEST_F(SignIn, InitStoresTheGoodPageBeforeItsObserversAndAsksForIt) {
    auto* signIn = SignInMediator::Instance();
    EXPECT_EQ(signIn->ShowList, (std::vector<int>{200, 200, 300, 500, 800, 1000, 8800}));
    // Until a good reply comes, the mediator holds seven amounts and seven closed days.
    EXPECT_EQ(signIn->DrawHistroy, std::vector<int>(7, -1));
    signIn->Init();
    ASSERT_EQ(net->Count("alipay/signHomePage"), 1);

    // The two entries replace the seven defaults whole, so the stored lists take the length of the
    // server's arrays and their readers cannot count on seven.
    net->Answer("alipay/signHomePage", 200, R"({"error":0,"showList":[5,6],"drawHistroy":[1,0]})");
    EXPECT_EQ(signIn->ShowList, (std::vector<int>{5, 6}));
    EXPECT_EQ(signIn->DrawHistroy, (std::vector<int>{1, 0}));

    // Starts as true, so the check fails when the callback never runs as well as when it reports
    // success.
    bool heardOk = true;
    signIn->RequestSignInHomeData(
        [&heardOk](bool ok, std::shared_ptr<game::SignHomePageReceiveData>) { heardOk = ok; });
    net->Answer("alipay/signHomePage", 200, R"({"error":3,"showList":[],"drawHistroy":[]})");
    EXPECT_FALSE(heardOk);
    EXPECT_EQ(signIn->DrawHistroy, (std::vector<int>{1, 0}));
}

// canSign and signedAll are not opposites: LevelOne, ShownToday and NothingDrawableYet expect both
// to be false.
struct SignCase {
    const char* name;
    int level;
    bool switchOn;
    bool shownToday;
    std::vector<int> history;
    bool canSign;
    bool signedAll;
};
// GoogleTest finds this function by the argument's type and prints the case name instead of the
// struct's bytes.
void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

class SignChecks : public SignIn, public testing::WithParamInterface<SignCase> {};

TEST_P(SignChecks, CanSignAndSignedAll) {
    const SignCase& c = GetParam();
    if (c.switchOn) Configure(R"({"alipay_fornewuser_open":1})");
    GameMgr::Instance()->RemoteData()->level = c.level;
    GameMgr::Instance()->Data()->TodaySignShowed = c.shownToday;
    SignInMediator::Instance()->DrawHistroy = c.history;
    EXPECT_EQ(SignInMediator::Instance()->CheckCanSign(), c.canSign);
    EXPECT_EQ(SignInMediator::Instance()->CheckIsSignAll(), c.signedAll);
}

// The first four cases share this history, so LevelOne, SwitchOff and ShownToday each differ from
// DrawableDay in a single condition.
const std::vector<int> kThirdDayOpen = {1, 1, 0, -1, -1, -1, -1};

// CheckIsSignAll is also true with the switch off, even though a day is open, and for an empty
// history. AllDrawn shows that an entry of 2 counts as drawn, like 1.
INSTANTIATE_TEST_SUITE_P(Cases, SignChecks,
                         testing::Values(SignCase{"DrawableDay", 2, true, false, kThirdDayOpen, true, false},
                                         SignCase{"LevelOne", 1, true, false, kThirdDayOpen, false, false},
                                         SignCase{"SwitchOff", 2, false, false, kThirdDayOpen, false, true},
                                         SignCase{"ShownToday", 2, true, true, kThirdDayOpen, false, false},
                                         SignCase{
                                             "NothingDrawableYet", 3, true, false, {1, -1, -1}, false, false},
                                         SignCase{"AllDrawn", 3, true, false, {1, 1, 2}, false, true},
                                         SignCase{"NoPage", 3, true, false, {}, false, true}));

TEST_F(SignIn, PushWaitsForTheSecondDaysSecondCallAndNeverRunsOnTheCreationDay) {
    SigningPossible();
    GameMgr* mgr = GameMgr::Instance();
    auto remote = mgr->RemoteData();
    const std::int64_t now = mgr->NowTime();

    remote->CreateTime = now - 60'000;  // made today
    mgr->GuideOpenGame();
    // Runs past the 0.25 s delay, so an empty queue means that nothing was pushed and not that the
    // push is still pending.
    world.RunFor(0.3);
    EXPECT_TRUE(game::ViewUtil::Queue().empty());
    EXPECT_FALSE(mgr->Data()->HaveSecondDayFirstLogin);

    remote->CreateTime = now - GameMgr::kDayMs;  // made yesterday
    mgr->GuideOpenGame();
    world.RunFor(0.2);
    EXPECT_FALSE(mgr->Data()->HaveSecondDayFirstLogin);  // 0.25 s later, not at once
    world.RunFor(0.1);
    // The first call on the second day only sets this flag. The queue stays empty until a further
    // call finds the flag set.
    EXPECT_TRUE(mgr->Data()->HaveSecondDayFirstLogin);
    EXPECT_TRUE(game::ViewUtil::Queue().empty());

    mgr->GuideOpenGame();
    world.RunFor(0.3);
    EXPECT_EQ(game::ViewUtil::Queue().size(), 1u);
}

TEST_F(SignIn, PushOnALaterDayNeedsSigningToBePossibleAndNoGuideRunning) {
    SigningPossible();
    GameMgr* mgr = GameMgr::Instance();
    // Five days is past the second day, so no call is spent on setting HaveSecondDayFirstLogin and
    // each call can push at once.
    mgr->RemoteData()->CreateTime = mgr->NowTime() - 5 * GameMgr::kDayMs;

    // Signing is possible at this point, so the running guide alone holds the push back.
    game::GuideMediator::Instance()->IsGuide = true;
    mgr->GuideOpenGame();
    world.RunFor(0.3);
    EXPECT_TRUE(game::ViewUtil::Queue().empty());

    game::GuideMediator::Instance()->IsGuide = false;
    // The guide is over now, so the mark for today is the one condition that fails.
    mgr->Data()->TodaySignShowed = true;
    mgr->GuideOpenGame();
    world.RunFor(0.3);
    EXPECT_TRUE(game::ViewUtil::Queue().empty());

    mgr->Data()->TodaySignShowed = false;
    mgr->GuideOpenGame();
    mgr->GuideOpenGame();
    world.RunFor(0.3);
    // A new action per push, so both are queued.
    EXPECT_EQ(game::ViewUtil::Queue().size(), 2u);
}

}  // namespace
