// The popup queue: one popup at a time, 0.2 s after the last push or close, only while no ordinary
// window is open; duplicates told apart by delegate identity.
#include "shell/util/ViewUtil.h"

#include <gtest/gtest.h>

#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/notice/WinNotice.h"
#include "shell/ui/BasePaneScene.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace popuptest {

// Plain windows on a component of the common package.
template <class Base>
class OnTip : public Base {
public:
    std::string UIName() const override { return "winTip"; }
    std::string PackageName() const override { return "A_Common"; }

protected:
    void OnInitialize() override {}
};
class PopA : public OnTip<game::BasePaneWindow> {};
class PopB : public OnTip<game::BasePaneWindow> {};
class PopC : public OnTip<game::BasePaneWindow> {};
class TestScene : public OnTip<game::BasePaneScene> {};

}  // namespace popuptest

namespace {

using game::ViewUtil;
using namespace popuptest;

class PopupQueue : public lobbytest::LobbyUiFixture {
protected:
    PopupQueue() { ViewUtil::Init(); }

    // An action that counts its runs and shows the window of T.
    template <class T>
    lang::Action Shows(int& runs) {
        return lang::Action([this, &runs] {
            ++runs;
            manager->Show<T>();
        });
    }
};

TEST_F(PopupQueue, ThreePushesRunOneAtATimeEachPointTwoSecondsAfterTheCloseBefore) {
    int a = 0, b = 0, c = 0;
    ViewUtil::ShowWindowByQueue(Shows<PopA>(a), false);
    ViewUtil::ShowWindowByQueue(Shows<PopB>(b), false);
    ViewUtil::ShowWindowByQueue(Shows<PopC>(c), false);
    EXPECT_EQ(ViewUtil::Queue().size(), 3u);

    world.RunFor(0.15);
    EXPECT_EQ(a, 0);
    world.RunFor(0.1);
    EXPECT_EQ(a, 1);
    ASSERT_NE(OpenWindow<PopA>(), nullptr);
    world.RunFor(2.0);
    EXPECT_EQ(b, 0);  // nothing else starts a check while the first popup stays open

    manager->Close<PopA>();
    world.RunFor(0.15);
    EXPECT_EQ(b, 0);
    world.RunFor(0.1);
    EXPECT_EQ(b, 1);
    ASSERT_NE(OpenWindow<PopB>(), nullptr);
    EXPECT_EQ(c, 0);

    manager->Close<PopB>();
    world.RunFor(0.3);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(ViewUtil::Queue().empty());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(PopupQueue, ABurstOfTriggersGivesOneCheckAfterTheLast) {
    int a = 0, b = 0;
    ViewUtil::ShowWindowByQueue(Shows<PopA>(a), false);
    world.RunFor(0.15);
    ViewUtil::ShowWindowByQueue(Shows<PopB>(b), false);
    world.RunFor(0.15);
    EXPECT_EQ(a, 0);
    world.RunFor(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(PopupQueue, ScenesTheCoinFlightAndToastsDoNotBlockButAnOrdinaryWindowDoes) {
    manager->Show<TestScene>();
    ASSERT_NE(OpenWindow<TestScene>(), nullptr);
    manager->Show<game::WinNotice>();
    ASSERT_NE(OpenWindow<game::WinNotice>(), nullptr);
    auto fly = std::make_shared<game::ShowFlyRewardData>();
    fly->AddMoney = 100;
    fly->TargetMoney = 100;
    manager->Show<game::WinFlyReward>(fly, -1, fw::UILayer::Top);
    ASSERT_NE(OpenWindow<game::WinFlyReward>(), nullptr);
    EXPECT_FALSE(ViewUtil::isHaveWindowShow());

    int a = 0, b = 0;
    ViewUtil::ShowWindowByQueue(Shows<PopA>(a), false);
    world.RunFor(0.25);
    EXPECT_EQ(a, 1);
    ASSERT_NE(OpenWindow<PopA>(), nullptr);
    EXPECT_TRUE(ViewUtil::isHaveWindowShow());

    // The flight closes by itself meanwhile; that close is a trigger, but PopA still blocks.
    ViewUtil::ShowWindowByQueue(Shows<PopB>(b), false);
    world.RunFor(3.0);
    EXPECT_FALSE(manager->IsOpen<game::WinFlyReward>());
    EXPECT_EQ(b, 0);
    manager->Close<PopA>();
    world.RunFor(0.3);
    EXPECT_EQ(b, 1);
}

struct Target {
    int runs = 0;
    void Run() { ++runs; }
};

TEST_F(PopupQueue, DuplicatesAreToldApartByDelegateIdentity) {
    Target target;
    const lang::Action stored([&target] { target.Run(); });
    ViewUtil::ShowWindowByQueue(stored, false);
    ViewUtil::ShowWindowByQueue(stored, false);
    EXPECT_EQ(ViewUtil::Queue().size(), 1u);
    // A delegate made again from the same object and method is the same action.
    ViewUtil::ShowWindowByQueue(lang::Action(&target, &Target::Run), false);
    ViewUtil::ShowWindowByQueue(lang::Action(&target, &Target::Run), false);
    EXPECT_EQ(ViewUtil::Queue().size(), 2u);
    // Two lambdas written apart never are.
    ViewUtil::ShowWindowByQueue(lang::Action([&target] { target.Run(); }), false);
    ViewUtil::ShowWindowByQueue(lang::Action([&target] { target.Run(); }), false);
    EXPECT_EQ(ViewUtil::Queue().size(), 4u);
    // With canMoreOne the same action goes in twice.
    ViewUtil::ShowWindowByQueue(stored, true);
    EXPECT_EQ(ViewUtil::Queue().size(), 5u);

    // None of them opens a window, so each runs at the next trigger.
    for (int i = 0; i < 5; ++i) {
        world.RunFor(0.25);
        ViewUtil::CheckShowWindowQueue({}, {});
    }
    world.RunFor(0.25);
    EXPECT_EQ(target.runs, 5);
    EXPECT_TRUE(ViewUtil::Queue().empty());
}

TEST_F(PopupQueue, AnActionThatPushesAnotherIsRemovedAndTheNewOneRunsAfterItsOwnCheck) {
    int second = 0;
    lang::Action next([&second] { ++second; });
    ViewUtil::ShowWindowByQueue(lang::Action([next] { ViewUtil::ShowWindowByQueue(next, false); }), false);
    ViewUtil::ShowWindowByQueue(lang::Action(), true);  // an empty entry is dropped without a call
    world.RunFor(0.25);
    ASSERT_EQ(ViewUtil::Queue().size(), 2u);  // the empty entry, then the pushed one
    world.RunFor(0.25);
    EXPECT_EQ(second, 0);
    ViewUtil::CheckShowWindowQueue({}, {});
    world.RunFor(0.25);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(ViewUtil::Queue().empty());
}

}  // namespace
