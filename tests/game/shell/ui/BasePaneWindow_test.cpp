/*
 * Checks how a single window behaves when it is shown, closed, locked and destroyed through the
 * pane manager, and how its backdrop and button lights work. The tests advance the world by frames
 * or seconds and then read the window's step counters, the recorded window events, the host calls
 * and the log. Closing takes effect within the call while its hide event waits for a later frame,
 * so several tests look at the state both before and after a step. The button light tests share a
 * fixture that fetches loaders from a window that is made but not shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/event/EventDefine.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/Stage.h"
#include "platform/rig/SkeletonAnimation.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "tests/game/shell/ui/PaneTestSupport.h"

namespace {

using fw::UILayer;
using panetest::PaneTest;
using panetest::WinA;
using panetest::WinB;
using panetest::WinLights;
using panetest::WinPassThrough;

// Start of the log line that Lines() counts; one such line stands for one counted show.
const std::string kCounted = "AutoAdMgr::AddMergeCNT-> ";
const char* kCloseExpress = "pl_jsbridge_closeexpressad";
const char* kCloseBanner = "pl_jsbridge_closebannerad";

TEST_F(PaneTest, ShowOnAnOpenWindowDoesNothing) {
    panetest::WindowEvents opened(fw::UI_OpenWindow);
    panes->Show<WinA>();
    WinA* win = ShownAfterSteps<WinA>();
    ASSERT_NE(win, nullptr);
    world.Step(1);
    EXPECT_EQ(opened.Count(), 1);
    ASSERT_EQ(opened.windows.size(), 1u);
    EXPECT_EQ(opened.windows[0], win);
    EXPECT_EQ(Lines(kCounted), 1) << "a real show counts for the automatic interstitials";

    // Tries both ways in, the window itself and the manager. After two more frames the step
    // counters, the event count and the log count are all still 1.
    win->Show();
    panes->Show<WinA>();
    world.Step(2);
    EXPECT_EQ(win->steps.addEvent, 1);
    EXPECT_EQ(win->steps.show, 1);
    EXPECT_EQ(opened.Count(), 1);
    EXPECT_EQ(Lines(kCounted), 1);
}

TEST_F(PaneTest, CloseQueuesOneHideAndHidesFeedAndBannerAds) {
    InstallAdHost();
    panetest::WindowEvents hidden(fw::Ui_Hidewindow);
    // Preload makes the window without opening it, which gives the closed window that the first
    // part needs.
    panes->Preload<WinA>();
    WinA* win = panes->GetUI<WinA>();
    ASSERT_NE(win, nullptr);

    // Closed already: nothing is queued, no ad is touched, the view stays touchable.
    win->Close();
    world.Step(1);
    EXPECT_EQ(hidden.Count(), 0);
    EXPECT_EQ(host.Count(kCloseExpress), 0);
    EXPECT_EQ(host.Count(kCloseBanner), 0);
    EXPECT_TRUE(win->View()->touchable());
    EXPECT_EQ(win->steps.removeEvent, 0);

    // Shown with data so that its removal at close can be seen.
    panes->Show<WinA>(std::string("data"));
    world.Step(2);
    ASSERT_TRUE(win->IsOpen());
    panes->Close<WinA>();
    // Checked before the next frame: open state, data and both ad calls change inside Close, and
    // just the hide event is left for the queue.
    EXPECT_FALSE(win->IsOpen());
    EXPECT_FALSE(win->Data().has_value()) << "data is cleared at close";
    EXPECT_TRUE(win->View()->touchable());
    EXPECT_EQ(host.Count(kCloseExpress), 1);
    EXPECT_EQ(host.Count(kCloseBanner), 1);
    EXPECT_EQ(hidden.Count(), 0) << "queued, not delivered at once";
    world.Step(1);
    ASSERT_EQ(hidden.Count(), 1);
    EXPECT_EQ(hidden.windows[0], win);

    // Closing again by either way adds nothing: the hide event, the remove step and the ad call
    // stay at one each.
    panes->Close<WinA>();
    win->Close();
    world.Step(1);
    EXPECT_EQ(hidden.Count(), 1);
    EXPECT_EQ(win->steps.removeEvent, 1);
    EXPECT_EQ(host.Count(kCloseExpress), 1);
}

TEST_F(PaneTest, TheBackdropIsTheLowestChildOfTheView) {
    panes->Preload<WinA>();
    panes->Preload<WinPassThrough>();
    WinA* masked = panes->GetUI<WinA>();
    WinPassThrough* bare = panes->GetUI<WinPassThrough>();
    ASSERT_TRUE(masked && bare);

    gui::GGraph* mask = masked->BlackMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(masked->View()->GetChildAt(0), mask);
    EXPECT_EQ(masked->GetContainer()->GetChildAt(0), masked->View()) << "the container holds the view only";
    // The backdrop plus the two children WinA has of its own. As child 0 it is drawn behind them.
    EXPECT_EQ(masked->View()->numChildren(), 3);
    EXPECT_EQ(mask->shape(), gui::ShapeType::Rect);
    EXPECT_EQ(mask->lineSize(), 0);
    EXPECT_EQ(mask->color(), gui::Color(0, 0, 0, 0.8f));
    EXPECT_FLOAT_EQ(mask->width(), 720);
    EXPECT_FLOAT_EQ(mask->height(), 1280);
    // A size other than the 720 x 1280 design shows that the backdrop is tied to the view and not
    // just sized once.
    masked->View()->SetSize(800, 1400);
    EXPECT_FLOAT_EQ(mask->width(), 800) << "the backdrop follows the view's size";
    // The opaque container goes with the backdrop: the window without one has a container that
    // lets touches through.
    EXPECT_TRUE(masked->GetContainer()->opaque());

    EXPECT_EQ(bare->BlackMask(), nullptr);
    EXPECT_EQ(bare->View()->numChildren(), 0);
    EXPECT_FALSE(bare->GetContainer()->opaque());
    EXPECT_EQ(masked->GetContainer()->gameObject()->name(), "WinAContainer");
}

// An empty window on top of WinB's button: a tap on the button reaches it only when that window has
// no backdrop.
TEST_F(PaneTest, TheBackdropDecidesWhetherTouchesReachTheWindowsBelow) {
    panes->Show<WinB>();
    world.Step(2);
    WinB* below = panes->GetUI<WinB>();
    ASSERT_TRUE(below && below->IsOpen());
    int clicks = 0;
    gui::GObject* button = below->View()->GetChild("btn");
    ASSERT_NE(button, nullptr);
    button->onClick().Add([&clicks] { ++clicks; });
    // Taken once for both rounds. WinB is closed and opened again but not remade, so its button,
    // the click handler and this point stay valid.
    const gui::Vector2 point = button->LocalToGlobal({10, 10});

    struct Case {
        const char* name;
        bool passes;
    };
    for (const Case& c : {Case{"without backdrop", true}, Case{"with backdrop", false}}) {
        // Clears the covering window of the previous round, which would otherwise still lie over
        // the button. WinB is closed by this as well and has to be shown again.
        panes->CloseAll();
        panes->Show<WinB>();
        if (c.passes) {
            // The Top layer lies above WinB's Normal layer, so the second window covers the button
            // whatever the order in which the two open.
            panes->Show<WinPassThrough>(std::any(), -1, UILayer::Top);
        } else {
            panes->Show<panetest::WinShade>(std::any(), -1, UILayer::Top);
        }
        world.Step(2);
        clicks = 0;
        gui::Stage::Tap(point.x, point.y);
        world.Step(1);
        EXPECT_EQ(clicks, c.passes ? 1 : 0) << c.name;
    }
}

TEST_F(PaneTest, LockBlocksTouchesOnTheView) {
    panes->Show<WinB>();
    world.Step(2);
    WinB* win = panes->GetUI<WinB>();
    ASSERT_TRUE(win && win->IsOpen());
    int clicks = 0;
    gui::GObject* button = win->View()->GetChild("btn");
    button->onClick().Add([&clicks] { ++clicks; });
    const gui::Vector2 point = button->LocalToGlobal({10, 10});

    panes->Lock<WinB>(true);
    gui::Stage::Tap(point.x, point.y);
    world.Step(1);
    EXPECT_EQ(clicks, 0);
    panes->Lock<WinB>(false);
    gui::Stage::Tap(point.x, point.y);
    world.Step(1);
    // The counter was not reset after the locked tap, so 1 also shows that the blocked tap was
    // dropped and not delivered after unlocking.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PaneTest, DestroyLaterRunsTheHookFirstAndKeepsTheContainer) {
    panes->Preload<WinA>();
    WinA* win = panes->GetUI<WinA>();
    // Kept aside because View() returns null once the window is destroyed, and the test still has
    // to ask the old view whether it was disposed.
    gui::GComponent* view = win->View();
    win->Destroy(2.0f);
    // 1.9 s is just short of the delay of 2 s; the further 0.2 s brings the total to 2.1 and past
    // it.
    world.RunFor(1.9);
    EXPECT_EQ(win->steps.destroy, 0);
    world.RunFor(0.2);
    EXPECT_EQ(win->steps.destroy, 1);
    EXPECT_TRUE(view->IsDisposed());
    EXPECT_EQ(win->View(), nullptr);
    EXPECT_FALSE(win->GetContainer()->IsDisposed());
}

class ButtonLightTest : public PaneTest {
protected:
    ButtonLightTest() : PaneTest(testsupport::WorldOptions{.frameSeconds = 0.05}) {}

    // Preloading is enough, since the view and its loaders exist before the window is shown. A
    // second call finds the same window again.
    gui::GLoader3D* Loader(const char* name) {
        panes->Preload<WinLights>();
        return panes->GetUI<WinLights>()->View()->GetChild(name)->As<gui::GLoader3D>();
    }
};

TEST_F(ButtonLightTest, ScalesTheLoaderOverTheLightsSizeAndLoopsIdle) {
    struct Case {
        const char* loader;
        float scaleX, scaleY;
    };
    for (const Case& c : {Case{"wide", 2, 1}, Case{"plain", 1, 1}}) {
        gui::GLoader3D* loader = Loader(c.loader);
        ASSERT_NE(loader, nullptr);
        // The last argument makes the animation ready within the call. AddButtonLight needs that:
        // the next test leaves it out and gets neither scale nor idle animation.
        ASSERT_NE(game::RigUtil::CreateRig(loader, "Rig/Test", "fx_light", true), nullptr);
        panes->GetUI<WinLights>()->AddButtonLight(loader);
        // The scale is the loader's size divided by the light's. "wide" is twice as wide as the
        // light and equally high, giving 2 and 1; "plain" has the light's size and stays at 1 and
        // 1.
        EXPECT_FLOAT_EQ(loader->scaleX(), c.scaleX) << c.loader;
        EXPECT_FLOAT_EQ(loader->scaleY(), c.scaleY) << c.loader;
        game::UIRigContainer* rig = game::RigUtil::GetUIRigContainer(loader);
        ASSERT_NE(rig, nullptr);
        EXPECT_TRUE(rig->IsPlaying("idle"));
        EXPECT_TRUE(rig->Animation()->loop());

        panes->GetUI<WinLights>()->RemoveButtonLight(loader);
        EXPECT_EQ(loader->rig(), nullptr);
        EXPECT_EQ(game::RigUtil::GetUIRigContainer(loader), nullptr);
    }
}

TEST_F(ButtonLightTest, DoesNotWaitForALoadingAnimation) {
    gui::GLoader3D* loader = Loader("wide");
    game::UIRigContainer* rig = game::RigUtil::CreateRig(loader, "Rig/Test", "fx_light");
    ASSERT_NE(rig, nullptr);
    // Called while the rig is still loading, so it leaves the loader as it is. It doesn't come
    // back to it either: once loading has completed the scale is still 1 and idle isn't playing.
    panes->GetUI<WinLights>()->AddButtonLight(loader);
    EXPECT_FLOAT_EQ(loader->scaleX(), 1);
    ASSERT_TRUE(world.RunUntil([rig] { return rig->InitializeCompleted(); }, 1.0));
    EXPECT_FLOAT_EQ(loader->scaleX(), 1);
    EXPECT_FALSE(rig->IsPlaying("idle"));
}

}  // namespace
