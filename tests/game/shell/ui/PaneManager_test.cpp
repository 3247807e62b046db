/*
 * Checks the pane manager: its layers, the opening and replacing of windows and scenes, the
 * loading of UI packages with their dependencies, and the design size taken from the settings.
 * Show is a request that is carried out on later frames, so the tests step the world before they
 * look at a window. A window is made on its first request and reused afterwards, which is why
 * counters and data on the same object tell a real show from a mere move. The last test runs
 * without the shared fixture because it has to fill the settings before it makes a manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/AppSetting.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/UIObjectFactory.h"
#include "platform/gui/UIPackage.h"
#include "tests/game/shell/ui/PaneTestSupport.h"
#include "views/BinderRegistry.h"

namespace {

using fw::UILayer;
using panetest::PaneTest;
using panetest::SceneA;
using panetest::SceneB;
using panetest::WinA;
using panetest::WinB;
using panetest::WinC;
using panetest::WinMissing;
using panetest::WinNotice;

TEST_F(PaneTest, IdentityAndLayers) {
    EXPECT_EQ(panes->Name(), "PaneManager");
    EXPECT_EQ(panes->Priority(), 10);
    // Default design size 720 x 1280 matching width, on the default 720 x 1280 screen.
    EXPECT_FLOAT_EQ(panes->Resolution().x, 720);
    EXPECT_FLOAT_EQ(panes->Resolution().y, 1280);

    gui::GRoot* root = gui::GRoot::inst();
    // Listed in the order of the UILayer values, since the loop turns the index into a layer. The
    // same index is expected as the child position under the root.
    const char* names[] = {"Bottom", "Normal", "Top", "Dynamic", "Overlay"};
    for (int i = 0; i < 5; ++i) {
        gui::GComponent* layer = panes->GetLayer(static_cast<UILayer>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gameObject()->name(), names[i]);
        EXPECT_EQ(layer->parent(), root);
        EXPECT_EQ(root->GetChildIndex(layer), i) << "later layers draw above earlier ones";
        EXPECT_FLOAT_EQ(layer->width(), 720);
    }
    EXPECT_EQ(panes->GetLayer(UILayer::Max), nullptr);
}

TEST_F(PaneTest, ShowNeverShowsWithinTheCall) {
    // With the package loaded beforehand, the delay seen below comes from Show itself and not from
    // loading.
    ASSERT_TRUE(panes->AddPackage("TestPane"));
    // The counter is static and runs on across tests, so differences are compared, not totals.
    const int made = WinA::made;
    panes->Show<WinA>(std::string("first"));
    EXPECT_FALSE(panes->IsOpen<WinA>());
    WinA* win = ShownAfterSteps<WinA>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->steps.shownData, std::vector<std::string>{"first"});
    EXPECT_EQ(win->GetContainer()->parent(), panes->GetLayer(UILayer::Normal));
    EXPECT_EQ(win->Layer(), UILayer::Normal);

    // The window exists now, and still opens only on a later frame.
    panes->Close<WinA>();
    EXPECT_FALSE(win->IsOpen());
    panes->Show<WinA>(std::string("again"));
    EXPECT_FALSE(win->IsOpen());
    // One frame is enough here because the window already exists; the first show had to make it as
    // well.
    world.Step(1);
    EXPECT_TRUE(win->IsOpen());
    EXPECT_EQ(win->steps.shownData, (std::vector<std::string>{"first", "again"}));
    EXPECT_EQ(WinA::made - made, 1) << "one window per class for the run";
}

// The second request comes before the first window exists, so both make one. The first is kept,
// the surplus one is reported in the log, and the second request then acts on the kept window like
// the reshow of an open one.
TEST_F(PaneTest, TwoQuickShowsKeepOneWindowAndShowItTwice) {
    const std::string warning = "连续调用的UI，类型名为WinA";
    ASSERT_TRUE(panes->AddPackage("TestPane"));
    const int made = WinA::made;
    panes->Show<WinA>(std::string("first"));
    panes->Show<WinA>(std::string("second"), -1, UILayer::Top);
    ASSERT_NE(ShownAfterSteps<WinA>(), nullptr);
    // Gives the second request time to finish, so the checks see its layer and data on the kept
    // window.
    world.Step(2);

    WinA* kept = panes->GetUI<WinA>();
    EXPECT_EQ(WinA::made - made, 2);
    EXPECT_EQ(world.log.Count(warning), 1);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, warning));
    EXPECT_EQ(kept->steps.destroy, 0);
    // Its show steps ran once; the second show only moved it and replaced the data.
    EXPECT_EQ(kept->steps.show, 1);
    // shownData grows when the show steps run, whereas Data() is what the window holds now.
    // "first" in one and "second" in the other prove that the data was replaced without another
    // show.
    EXPECT_EQ(kept->steps.shownData, std::vector<std::string>{"first"});
    EXPECT_EQ(panetest::DataText(kept->Data()), "second");
    EXPECT_EQ(kept->Layer(), UILayer::Top);
    EXPECT_EQ(kept->GetContainer()->parent(), panes->GetLayer(UILayer::Top));
    EXPECT_EQ(panes->GetLayer(UILayer::Normal)->numChildren(), 0) << "the surplus window was never placed";
}

TEST_F(PaneTest, ScenesLandOnBottomAndReplaceEachOther) {
    // Asks for Normal on purpose: a scene goes to Bottom whatever layer is requested.
    panes->Show<SceneA>(std::string("a1"), -1, UILayer::Normal);
    SceneA* a = ShownAfterSteps<SceneA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Layer(), UILayer::Bottom);
    EXPECT_EQ(a->GetContainer()->parent(), panes->GetLayer(UILayer::Bottom));
    EXPECT_EQ(panes->CurrentScene(), a);

    // The current scene shown again closes and opens again, with all its steps.
    panes->Show<SceneA>(std::string("a2"));
    world.Step(2);
    EXPECT_TRUE(a->IsOpen());
    // A reshown scene differs from a reshown window: it goes through close and open, so shownData
    // gets "a2" as well. Showing SceneB then closes it a second time, hence the 2 below.
    EXPECT_EQ(a->steps.close, 1);
    EXPECT_EQ(a->steps.shownData, (std::vector<std::string>{"a1", "a2"}));

    panes->Show<SceneB>();
    SceneB* b = ShownAfterSteps<SceneB>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(a->steps.close, 2);
    EXPECT_EQ(panes->CurrentScene(), b);
}

TEST_F(PaneTest, ReshowingAnOpenWindowMovesItAndReplacesDataOnly) {
    // WinA is requested first and so lies below WinB, at index 0. The reshow therefore has
    // somewhere to move to.
    panes->Show<WinA>(std::string("one"));
    panes->Show<WinB>();
    world.Step(3);
    WinA* a = panes->GetUI<WinA>();
    ASSERT_TRUE(a && a->IsOpen());
    EXPECT_EQ(IndexInParent(a), 0);

    panes->Show<WinA>(std::string("two"));
    world.Step(1);
    EXPECT_EQ(IndexInParent(a), 1) << "on top of its layer";
    EXPECT_EQ(a->steps.show, 1);
    EXPECT_EQ(a->steps.addEvent, 1);
    EXPECT_EQ(panetest::DataText(a->Data()), "two");

    panes->Show<WinA>(std::string("three"), -1, UILayer::Top);
    world.Step(1);
    EXPECT_EQ(a->GetContainer()->parent(), panes->GetLayer(UILayer::Top));
    // WinB alone is left on Normal; moving WinA to Top took it out of its old layer.
    EXPECT_EQ(panes->GetLayer(UILayer::Normal)->numChildren(), 1);
    EXPECT_EQ(a->steps.show, 1);
}

TEST_F(PaneTest, SiblingIndexPlacesTheWindowWithinItsLayer) {
    panes->Show<WinA>();
    panes->Show<WinB>();
    panes->Show<WinC>();
    world.Step(3);
    WinA* a = panes->GetUI<WinA>();
    ASSERT_TRUE(a && a->IsOpen());

    struct Case {
        int siblingIndex;
        int expected;
    };
    // With three windows the valid positions are 0 to 2. A negative index means the top, so -1 and
    // -5 both give 2, and 999 is cut down to 2.
    const Case cases[] = {{-1, 2}, {0, 0}, {999, 2}, {1, 1}, {-5, 2}};
    for (const Case& c : cases) {
        panes->Show<WinA>(std::any(), c.siblingIndex, UILayer::Normal);
        world.Step(1);
        EXPECT_EQ(IndexInParent(a), c.expected) << "show with sibling index " << c.siblingIndex;

        // The show has just put the window at the expected place. Moving it to the bottom first
        // makes the next call do the work itself, except in the case that expects 0.
        a->SetSiblingIndex(0);
        a->SetSiblingIndex(c.siblingIndex);
        EXPECT_EQ(IndexInParent(a), c.expected) << "SetSiblingIndex(" << c.siblingIndex << ")";
    }
}

TEST_F(PaneTest, CloseAllSparesTheNoticeWindowAndClosesTheScene) {
    panes->Show<SceneA>();
    panes->Show<WinA>();
    panes->Show<WinNotice>(std::any(), -1, UILayer::Dynamic);
    world.Step(3);
    ASSERT_TRUE(panes->IsOpen<SceneA>() && panes->IsOpen<WinA>() && panes->IsOpen<WinNotice>());
    panes->Preload<WinB>();  // made but never shown: closing it again changes nothing

    panetest::WindowEvents hidden(fw::Ui_Hidewindow);
    panes->CloseAll();
    world.Step(1);
    EXPECT_FALSE(panes->IsOpen<SceneA>());
    EXPECT_FALSE(panes->IsOpen<WinA>());
    EXPECT_TRUE(panes->IsOpen<WinNotice>());
    // One event for SceneA and one for WinA. WinNotice is spared, and WinB was not open, so its
    // closing queues nothing.
    EXPECT_EQ(hidden.Count(), 2);
    EXPECT_EQ(panes->GetUI<WinNotice>()->steps.close, 0);

    panes->Show<WinA>();
    world.Step(2);
    // The condition accepts every window, and the notice window still stays open: it is spared
    // whatever the condition says.
    panes->CloseAllByCondition([](fw::IUIWindow*) { return true; });
    EXPECT_FALSE(panes->IsOpen<WinA>());
    EXPECT_TRUE(panes->IsOpen<WinNotice>());
    EXPECT_TRUE(panes->IsOpenByPredicate([](fw::IUIWindow* w) { return w->Layer() == UILayer::Dynamic; }));
    // The predicate asks for IsOpen itself, because a closed window such as WinA still exists and
    // keeps its layer.
    EXPECT_FALSE(panes->IsOpenByPredicate(
        [](fw::IUIWindow* w) { return w->IsOpen() && w->Layer() == UILayer::Normal; }));
}

TEST_F(PaneTest, MissingBundlesLogBothErrorsOnEveryShow) {
    const std::string bundleError = "UI/NoSuchPackage_Desc的Bundle或者UI/NoSuchPackage_Res的Bundle加载失败";
    const std::string createError = "WinX创建失败,对应的包NoSuchPackage创建失败";
    // The second round shows that a failure isn't remembered: no entry is left behind, so the
    // package is tried again and both errors are logged once more.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        panes->Show<WinMissing>();
        world.Step(2);
        EXPECT_EQ(world.log.Count(bundleError), attempt);
        EXPECT_EQ(world.log.Count(createError), attempt);
        EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, bundleError));
        EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, createError));
        EXPECT_FALSE(panes->IsContains<WinMissing>()) << "a failed creation leaves no entry";
    }
    EXPECT_FALSE(panes->IsPackageLoaded("NoSuchPackage"));
}

TEST_F(PaneTest, PackagesLoadTheirDependenciesOnce) {
    // TestPane depends on TestBase, which loads after it.
    EXPECT_TRUE(panes->AddPackage("TestPane"));
    EXPECT_TRUE(panes->IsPackageLoaded("TestBase"));
    EXPECT_TRUE(world.log.Contains("加载包TestPane"));
    EXPECT_TRUE(world.log.Contains("加载包TestBase"));

    // A dependency already loaded is not loaded again; a missing one is logged and skipped.
    world.log.Clear();
    // The load succeeds although TestGone can't be found. The loop over the dependencies goes on
    // after the failure, as the line about TestBase shows.
    EXPECT_TRUE(panes->AddPackage("TestOrphan"));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "加载依赖包失败，包名TestGone"));
    EXPECT_EQ(Lines("依赖包已加载，包名TestBase"), 1);
    EXPECT_EQ(world.log.Count("加载包TestBase"), 0);

    EXPECT_TRUE(panes->RemovePackage("TestOrphan"));
    // Removing a package that is no longer loaded reports false.
    EXPECT_FALSE(panes->RemovePackage("TestOrphan"));
    EXPECT_FALSE(panes->IsPackageLoaded("TestOrphan"));
}

// Differs from the synchronous load in one point: that one skips a failed dependency and goes on,
// this one stops there. TestOrphan itself counts as loaded in both.
TEST_F(PaneTest, AsyncPackageLoadStopsAtAFailedDependency) {
    auto id = fw::CoroutineUtil::StartCoroutine(panes->AddPackageAsync("TestOrphan"));
    // Waits for the coroutine to end, not for the package, since TestOrphan could be loaded before
    // its dependencies have been tried.
    ASSERT_TRUE(world.RunUntil([id] { return !fw::CoroutineUtil::IsRunning(id); }, 2.0));
    EXPECT_TRUE(panes->IsPackageLoaded("TestOrphan"));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "加载依赖包失败，包名TestGone"));
    EXPECT_FALSE(panes->IsPackageLoaded("TestBase")) << "the dependencies after the failed one stay unloaded";
}

// A view class for TestPane's WinA, registered by a binder the way the game's binders register theirs.
class vw_TestWinA : public gui::GComponent {
public:
    gui::GObject* btn = nullptr;

protected:
    // The index counts the children that come with the package item. Construction runs before the
    // window puts its backdrop at index 0, which then moves the button from 1 to 2.
    void OnConstruct() override { btn = GetChildAt(1); }
};

void BindTestPane() {
    // Ties the class to the item, so it has to run before the view is made; an existing view can't
    // change its class.
    gui::UIObjectFactory::SetPackageItemExtension<vw_TestWinA>(
        gui::UIPackage::GetItemURL("TestPane", "WinA"));
}

TEST_F(PaneTest, ThePackageBinderRunsBeforeItsWindowsAreMade) {
    game::ui::BinderRegistry::Register("TestPane", &BindTestPane);
    panes->Show<WinA>();
    WinA* win = ShownAfterSteps<WinA>();
    // Taken out again before the first assertion, because the registry is static and a failed
    // ASSERT leaves the test at once. A binder left behind would affect later tests in the same
    // process.
    game::ui::BinderRegistry::Register("TestPane", nullptr);
    ASSERT_NE(win, nullptr);
    auto* view = win->Component<vw_TestWinA>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->btn->name(), "btn");

    // A package without a binder is used unbound.
    panes->Show<WinB>();
    WinB* b = ShownAfterSteps<WinB>();
    ASSERT_NE(b, nullptr);
    // Component gives null when the view is of another class. WinB has a view, just not this one.
    EXPECT_EQ(b->Component<vw_TestWinA>(), nullptr);
    EXPECT_NE(b->View(), nullptr);
}

}  // namespace

namespace {

TEST(PaneManagerSettingsTest, TheDesignSizeNeedsAllThreeSettings) {
    testsupport::World world;
    assets::Paths::SetRoot(panetest::FixtureRoot());
    // The settings module comes before any pane manager, which takes its design size from it when
    // it initializes.
    fw::App::RegisterModule(std::make_unique<fw::AppSetting>());
    fw::App::Initialize();
    auto* settings = fw::App::Module<fw::AppSetting>();
    ASSERT_NE(settings, nullptr);

    struct Case {
        const char* name;
        bool width, height, match;
        float expectedWidth, expectedHeight;
    };
    // On the 720 x 1280 screen a 360 x 720 design matching height scales by 1280 / 720: the root is
    // 405 x 720. Without one of the settings the design is 720 x 1280 matching width.
    const Case cases[] = {
        {"all three", true, true, true, 405, 720},
        {"no width", false, true, true, 720, 1280},
        {"no height", true, false, true, 720, 1280},
        {"no match mode", true, true, false, 720, 1280},
    };
    for (const Case& c : cases) {
        auto& fields = settings->GetAllSetting();
        // Removes both what was loaded from the fixture root and what the previous case set, so a
        // setting left out is really absent.
        fields.clear();
        if (c.width) settings->SetSetting("UIWidth", 360);
        if (c.height) settings->SetSetting("UIHeight", 720);
        if (c.match) settings->SetSetting("UIMatchWidthOrHeight", 2);
        // Registered after the app has started, the module initializes at once.
        auto* panes = fw::App::Make<game::PaneManager>();
        EXPECT_FLOAT_EQ(panes->Resolution().x, c.expectedWidth) << c.name;
        EXPECT_FLOAT_EQ(panes->Resolution().y, c.expectedHeight) << c.name;
        // The next case needs a new manager, since this one has already worked out its resolution
        // from the current settings.
        fw::App::UnRegisterModule(panes);
    }
    fw::App::Terminate();
    // The root is static and would otherwise stay set for the tests that follow.
    assets::Paths::SetRoot("");
}

}  // namespace
