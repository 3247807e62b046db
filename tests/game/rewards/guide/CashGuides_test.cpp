// The new-player cash guides in the guide sequencer: which mask each step lays over the cash window
// for the best loaded video eCPM, where its hole lies, what its tap does, when step 1 declines, a
// saved step 2 taken up again, and a mask that goes with the cash window under it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "gameplay/GameMediator.h"
#include "gameplay/GuideMediator.h"
#include "platform/engine/Screen.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/Stage.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/guide/CashGuideMask.h"
#include "rewards/guide/MainCashGuide1.h"
#include "rewards/redbag/WinAppleRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/windows/WinMask.h"
#include "tests/game/rewards/redbag/RedBagSupport.h"
#include "views/GameScene/vw_MaskComp.h"
#include "views/GameScene/vw_WinMask.h"
#include "views/GameScene/vw_WinMask1.h"
#include "views/GameScene/vw_WinMask2.h"

namespace {

using game::GameMgr;
using game::GuideMediator;
using game::WinCashMain;
using game::WinMask;
using game::WinMask1;
using game::WinMask2;

// A mask's hole: top-left corner and size.
struct Hole {
    gui::Vector2 pos, size;
    bool operator==(const Hole&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hole& h) {
    return out << "(" << h.pos.x << ", " << h.pos.y << ") " << h.size.x << " x " << h.size.y;
}

class CashGuides : public redbagtest::RedBagFixture {
protected:
    CashGuides() {
        auto remote = GameMgr::Instance()->RemoteData();
        remote->level = 2;
        remote->IsBind = true;
        remote->SetDrawMoney(50);
        game::GameMediator::Instance()->SetGameItem(2);  // no tables here: an empty board, built
        LoadedEcpm(std::nullopt);
    }

    // What the host says its loaded rewarded videos are worth; none loaded when absent.
    void LoadedEcpm(std::optional<double> ecpm) {
        host.Returns("pl_jsbridge_getrewardloadedinfo",
                     ecpm ? "[{\"ecpm\":" + std::to_string(*ecpm) + ",\"adCodeId\":\"rv-0\"}]" : "[]");
    }

    static GuideMediator* Guides() { return GuideMediator::Instance(); }
    static int Step() { return Guides()->Data()->Step; }

    template <class Mask, class View>
    View* MaskView() {
        Mask* mask = manager->GetUI<Mask>();
        return mask && manager->IsOpen<Mask>() ? mask->template Component<View>() : nullptr;
    }

    // The mask's hole on the root, as a finger would find it.
    template <class Mask, class View>
    Hole HoleOf() {
        View* view = MaskView<Mask, View>();
        if (!view) return {};
        return Hole{view->Mask->RectMask->xy(), view->Mask->RectMask->size()};
    }

    // A tap in the middle of the hole, through the stage.
    static void TapAt(const Hole& hole) {
        gui::Stage::Tap(hole.pos.x + hole.size.x / 2, hole.pos.y + hole.size.y / 2);
    }

    bool AnyMaskOpen() {
        return manager->IsOpen<WinMask>() || manager->IsOpen<WinMask1>() || manager->IsOpen<WinMask2>();
    }
};

TEST_F(CashGuides, TheBestLoadedEcpmChoosesTheMasksAndTheirHoles) {
    struct Case {
        const char* name;
        std::optional<double> ecpm;
        bool withdraws;  // the first mask frames the withdraw button, whose tap withdraws all
    };
    for (const Case& c : {Case{"none loaded", std::nullopt, false}, Case{"149.9", 149.9, false},
                          Case{"exactly 150", 150.0, true}, Case{"300", 300.0, true}}) {
        SCOPED_TRACE(c.name);
        Guides()->Data()->Step = 1;
        LoadedEcpm(c.ecpm);
        Guides()->CheckGuide();
        EXPECT_TRUE(Guides()->IsGuide);
        ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
        world.RunFor(0.4);
        EXPECT_FALSE(AnyMaskOpen()) << "the mask comes half a second after the cash window";
        world.RunFor(0.2);
        const int draws = net->Count("mainCashDraw");
        if (c.withdraws) {
            ASSERT_TRUE(manager->IsOpen<WinMask>());
            EXPECT_FALSE(manager->IsOpen<WinMask1>());
            const Hole hole = HoleOf<WinMask, game::ui::vw_WinMask>();
            EXPECT_EQ(hole, (Hole{{167, 522}, {382, 175}}));
            EXPECT_EQ(manager->GetUI<WinMask>()->GetContainer()->parent(),
                      manager->GetLayer(fw::UILayer::Overlay));
            TapAt(hole);
            world.Step(1);
            EXPECT_FALSE(manager->IsOpen<WinMask>());
            EXPECT_EQ(net->Count("mainCashDraw"), draws + 1);
            net->Answer("mainCashDraw", 200, R"({"error":0,"money":0,"drawSum":0})");
        } else {
            ASSERT_TRUE(manager->IsOpen<WinMask1>());
            const Hole hole = HoleOf<WinMask1, game::ui::vw_WinMask1>();
            EXPECT_EQ(hole, (Hole{{0, 0}, {720, 733}}));
            TapAt(hole);
            world.Step(1);
            EXPECT_FALSE(manager->IsOpen<WinMask1>());
            EXPECT_EQ(net->Count("mainCashDraw"), draws) << "the level table's tap only closes its mask";
        }
        EXPECT_EQ(Step(), 2);
        if (c.withdraws) {
            world.Step(2);
            EXPECT_EQ(Step(), 3) << "step 2 passes at once";
            EXPECT_FALSE(Guides()->IsGuide);
        } else {
            world.RunFor(0.6);
            ASSERT_TRUE(manager->IsOpen<WinMask2>());
            const Hole hole = HoleOf<WinMask2, game::ui::vw_WinMask2>();
            EXPECT_EQ(hole, (Hole{{0, 731}, {720, 549}}));
            EXPECT_TRUE(manager->IsOpen<WinCashMain>()) << "still open from step 1";
            TapAt(hole);
            world.Step(3);
            EXPECT_FALSE(manager->IsOpen<WinMask2>());
            EXPECT_EQ(Step(), 3);
            EXPECT_FALSE(Guides()->IsGuide);
        }
        EXPECT_TRUE(manager->IsOpen<WinCashMain>()) << "the player closes the cash window";
        manager->CloseAll();
        world.RunFor(1);  // past the withdrawal's click guard
    }
}

TEST_F(CashGuides, TheHoleFollowsTheFrameCentredOnTheRoot) {
    struct Case {
        int width, height;
        gui::Vector2 pos;
    };
    for (const Case& c :
         {Case{720, 1280, {167, 522}}, Case{720, 1440, {167, 602}}, Case{1080, 2400, {167, 682}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        gui::GRoot::inst()->ApplyContentScaleFactor();
        auto context = game::CashGuideMask::Context(game::MainCashGuide1::kWithdrawHole, {});
        EXPECT_EQ(context->Pos, c.pos);
        EXPECT_EQ(context->Size, gui::Vector2(382, 175));
    }
}

TEST_F(CashGuides, StepOneWaitsForLevelTwoABuiltBoardAndNoLevelPacket) {
    Guides()->Data()->Step = 1;
    GameMgr::Instance()->RemoteData()->level = 1;
    Guides()->CheckGuide();
    world.RunFor(1);
    EXPECT_FALSE(manager->IsOpen<WinCashMain>());
    EXPECT_TRUE(Guides()->IsGuide) << "a declined step stays current";
    EXPECT_EQ(Step(), 1);

    GameMgr::Instance()->RemoteData()->level = 2;
    game::GameMediator::Instance()->Reset();
    Guides()->CheckGuide();
    world.RunFor(1);
    EXPECT_FALSE(manager->IsOpen<WinCashMain>()) << "no board yet";
    game::GameMediator::Instance()->SetGameItem(2);

    manager->Show<game::WinAppleRed>(
        std::make_shared<game::WinAppleRedData>(game::WinAppleRedData{0, 10, 0}));
    ASSERT_NE(OpenWindow<game::WinAppleRed>(), nullptr);
    Guides()->CheckGuide();
    world.RunFor(1);
    EXPECT_FALSE(manager->IsOpen<WinCashMain>()) << "the level packet is open";
    // Its close enters the step again, which now starts.
    manager->Close<game::WinAppleRed>();
    ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
    world.RunFor(0.6);
    EXPECT_TRUE(manager->IsOpen<WinMask1>());
    // Entered again while the mask shows, the step keeps it.
    Guides()->CheckGuide();
    world.RunFor(1);
    EXPECT_TRUE(manager->IsOpen<WinMask1>());
    EXPECT_EQ(Step(), 1);
}

TEST_F(CashGuides, AMaskGoesWithTheCashWindowAndTheStepStartsAgainAtItsNextEntry) {
    Guides()->Data()->Step = 1;
    LoadedEcpm(200);
    Guides()->CheckGuide();
    ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
    world.RunFor(0.6);
    ASSERT_TRUE(manager->IsOpen<WinMask>());
    manager->Close<WinCashMain>();
    world.Step(3);
    EXPECT_FALSE(manager->IsOpen<WinMask>()) << "no mask over a closed window";
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Guides()->IsGuide);

    // Closed before its mask came: none comes.
    Guides()->CheckGuide();
    ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
    manager->Close<WinCashMain>();
    world.RunFor(1);
    EXPECT_FALSE(AnyMaskOpen());

    // The next entry lays the hint again, and its tap ends the step.
    Guides()->CheckGuide();
    ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
    world.RunFor(0.6);
    ASSERT_TRUE(manager->IsOpen<WinMask>());
    TapAt(HoleOf<WinMask, game::ui::vw_WinMask>());
    world.Step(3);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Guides()->IsGuide);
}

TEST_F(CashGuides, ASavedStepTwoIsTakenUpAgain) {
    Guides()->Data()->Step = 2;
    Guides()->CheckGuide();
    EXPECT_TRUE(Guides()->IsGuide);
    ASSERT_NE(OpenWindow<WinCashMain>(), nullptr);
    world.RunFor(0.6);
    ASSERT_TRUE(manager->IsOpen<WinMask2>());
    TapAt(HoleOf<WinMask2, game::ui::vw_WinMask2>());
    world.Step(3);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Guides()->IsGuide);
    // Past the last step nothing starts.
    manager->CloseAll();
    Guides()->CheckGuide();
    world.RunFor(1);
    EXPECT_FALSE(manager->IsOpen<WinCashMain>());
    EXPECT_FALSE(Guides()->IsGuide);
    EXPECT_EQ(Step(), 3);

    // With a high eCPM the taken-up step passes without a window.
    Guides()->Data()->Step = 2;
    LoadedEcpm(150);
    Guides()->CheckGuide();
    world.Step(3);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Guides()->IsGuide);
    EXPECT_FALSE(manager->IsOpen<WinCashMain>());
}

}  // namespace
