// The canvas window manager: the canvas hierarchy, Show, Close and Back navigation, animated windows,
// and windows asked for again after Preload or Destroy.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/ui/IUIAnimation.h"
#include "framework/ui/canvas/BaseUIManager.h"
#include "framework/ui/canvas/BaseUIWindow.h"
#include "framework/data/SaveUtil.h"
#include "tests/support/World.h"

namespace {

using fw::NavigationMode;
using fw::UILayer;

std::vector<std::string> journal;

// Writes its lifecycle calls to the journal, so a test can see when a call came and not just that
// it did.
class Win : public fw::BaseUIWindow {
public:
    void OnEnable() override { journal.push_back("enable"); }
    void OnDisable() override { journal.push_back("disable"); }
    void OnDestroy() override { journal.push_back("destroy"); }

protected:
    void OnInitialize() override { journal.push_back("init"); }
};
// Two types with no code of their own: the manager addresses windows by type, so two windows need
// two classes.
class WinA : public Win {};
class WinB : public Win {};

// Holds its animations until the test finishes them.
class WinAnimated : public Win, public fw::IUIAnimation {
public:
    void ShowAnimation(lang::Action done) override { pending = std::move(done); }
    void CloseAnimation(lang::Action done) override { pending = std::move(done); }
    // Empties pending before the call, so a completion that starts another animation can store its
    // own callback here without losing it afterwards.
    void Finish() { std::exchange(pending, {}).Invoke(); }
    lang::Action pending;
};

// The smallest concrete manager: it builds a window on a new object named after the type's key.
// The manager calls CreateUI when it has no window of the type, so made tells reuse from creation.
class Canvases : public fw::BaseUIManager {
public:
    std::string Name() const override { return "Canvases"; }
    int made = 0;

protected:
    std::unique_ptr<fw::IUIWindow> CreateUI(const fw::UIWindowType& type) override {
        ++made;
        std::unique_ptr<fw::IUIWindow> ui = type.create();
        // The window gets its object before it is returned, so the manager receives one that is
        // already initialised.
        ui->Initialize(engine::GameObject::Create(type.key));
        return ui;
    }
};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        journal.clear();
        char pattern[] = "/tmp/pt-canvas-XXXXXX";
        // mkdtemp fills in the pattern in place and creates a folder of its own for the test, so
        // settings stored by one test do not reach another.
        folder = mkdtemp(pattern);
        // Set before the modules exist, so that the settings module finds the temporary folder
        // when it is initialised.
        fw::SaveUtil::SetPersistentDataPath(folder);
        fw::App::RegisterModule(std::make_unique<fw::AppSetting>());
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<Canvases>());
        fw::App::Initialize();
        ui = dynamic_cast<Canvases*>(fw::App::Module<fw::IUIManager>());
    }
    ~CanvasTest() override {
        // Ends the modules while their data folder still exists; deleting it first would pull it
        // away from under them.
        fw::App::Terminate();
        std::filesystem::remove_all(folder);
    }

    template <class T>
    engine::GameObject* Object() {
        return ui->GetUI<T>()->gameObject();
    }
    // The numeric value of a layer is its index in canvasDatas and also its child position under
    // the root, as the first test checks.
    engine::GameObject* Layer(UILayer layer) { return ui->Root().canvasDatas[static_cast<int>(layer)].Root.Get(); }

    // Built before the constructor body and destroyed after the destructor body, so it is there
    // for as long as the modules are.
    testsupport::World world;
    std::string folder;
    Canvases* ui = nullptr;
};

TEST_F(CanvasTest, BuildsOneSortedCanvasPerLayerUnderAKeptRoot) {
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->IsKeptOnLoad());
    const char* names[] = {"Bottom", "Normal", "Top", "Dynamic", "Overlay"};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* child = root->GetChild(i);
        EXPECT_EQ(child->name(), names[i]);
        // Sorting orders run from 1 to 5 in child order, so a later layer draws above an earlier
        // one. The camera is child 5, behind the five canvases.
        EXPECT_EQ(child->GetComponent<engine::Canvas>()->sortingOrder, i + 1);
        EXPECT_TRUE(child->GetComponent<engine::Canvas>()->overrideSorting);
        EXPECT_EQ(Layer(static_cast<UILayer>(i)), child);
    }
    auto* camera = root->GetChild(5)->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.8f);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->worldCamera.Get(), camera);
    // The design size of the settings (720 x 1280 on a 720 x 1280 screen).
    EXPECT_FLOAT_EQ(ui->Resolution().x, 720.f);
    EXPECT_FLOAT_EQ(ui->Resolution().y, 1280.f);

    // With only one of the two sizes: 1920 x 1080 matching width, both stored for the next start.
    auto* settings = fw::App::Module<fw::AppSetting>();
    // A size counts only together with the other one. With the width gone, the stored height is
    // not used but replaced, which is why the height reads 1080 below.
    settings->GetAllSetting().erase("UIWidth");
    fw::UIRoot second;
    second.Initialize();
    EXPECT_FLOAT_EQ(second.Resolution().x, 1920.f);
    fw::SettingField w, h;
    ASSERT_TRUE(settings->TryGetSetting("UIWidth", w) && settings->TryGetSetting("UIHeight", h));
    EXPECT_EQ(w.IntValue, 1920);
    EXPECT_EQ(h.IntValue, 1080);
}

// Show and Close each push one record, so three calls give a count of 3, and Back takes the latest
// record and does the opposite. Undoing pushes nothing, or the stack would never empty. The fourth
// Back finds no record and changes nothing.
TEST_F(CanvasTest, BackUndoesShowsAndClosesInReverse) {
    ui->Show<WinA>(std::any(1));
    ui->Show<WinB>(std::any(), -1, UILayer::Top);
    EXPECT_EQ(Object<WinA>()->parent(), Layer(UILayer::Normal));
    EXPECT_EQ(Object<WinB>()->parent(), Layer(UILayer::Top));
    ui->Close<WinA>();
    EXPECT_FALSE(ui->IsOpen<WinA>());
    EXPECT_EQ(ui->NavigationCount(), 3u);

    struct Step {
        bool aOpen, bOpen;
    };
    // Back reopens A (its close undone), then closes B, then closes A.
    const Step steps[] = {{true, true}, {true, false}, {false, false}, {false, false}};
    for (const Step& s : steps) {
        ui->Back();
        EXPECT_EQ(ui->IsOpen<WinA>(), s.aOpen);
        EXPECT_EQ(ui->IsOpen<WinB>(), s.bOpen);
    }
    EXPECT_EQ(ui->NavigationCount(), 0u);
    // Reopening through Back and closing again leave the data from the first Show in place.
    EXPECT_EQ(std::any_cast<int>(ui->GetUI<WinA>()->Data()), 1);
}

TEST_F(CanvasTest, AReopenedWindowGoesOnTopOfItsLayerAndModeNoneRecordsNothing) {
    ui->Show<WinA>(std::any(), -1, UILayer::Top, NavigationMode::None);
    ui->Show<WinB>(std::any(), -1, UILayer::Top, NavigationMode::None);
    EXPECT_EQ(ui->NavigationCount(), 0u);
    // Close is called without a mode and does leave a record, the only one on the stack, so Back
    // undoes this close and not one of the shows.
    ui->Close<WinA>();
    ui->Back();
    EXPECT_TRUE(ui->IsOpen<WinA>());
    EXPECT_EQ(ui->GetUI<WinA>()->Layer(), UILayer::Top);
    // A was shown first and sat at index 0. Reopening moves it to the end of its layer, or it
    // would come back hidden behind B.
    EXPECT_EQ(Object<WinA>()->GetSiblingIndex(), 1);  // after B
}

TEST_F(CanvasTest, AnAnimatedWindowIsLockedUntilItsAnimationEnds) {
    ui->Show<WinAnimated>();
    auto* win = ui->GetUI<WinAnimated>();
    // The show animation is still pending, and input stays blocked until its completion has been
    // invoked.
    EXPECT_FALSE(win->canvasGroup()->interactable);
    win->Finish();
    EXPECT_TRUE(win->canvasGroup()->interactable);
    ui->Close<WinAnimated>();
    EXPECT_TRUE(ui->IsOpen<WinAnimated>());  // hidden when the close animation completes
    win->Finish();
    EXPECT_FALSE(ui->IsOpen<WinAnimated>());
    // A completion that comes after Clear reaches nothing.
    ui->Show<WinAnimated>();
    // Copied out before Clear, which may take the window and its pending callback away. Invoking
    // the copy must then not touch the window.
    lang::Action late = ui->GetUI<WinAnimated>()->pending;
    ui->Clear();
    late.Invoke();
}

TEST_F(CanvasTest, PreloadTwiceMakesOneWindowAndShowAfterDestroyMakesAFreshOne) {
    // Creates the window without showing it; the second call and the later Show find the same one.
    ui->Preload<WinA>();
    ui->Preload<WinA>();
    EXPECT_EQ(ui->made, 1);
    ui->Show<WinA>();
    EXPECT_EQ(ui->made, 1);

    fw::IUIWindow* old = ui->GetUI<WinA>();
    ui->Destroy<WinA>();
    // OnDestroy runs within the Destroy call and not a frame later.
    EXPECT_EQ(journal.back(), "destroy");
    // Gives the engine a frame to remove the old object before a new window of the same type is
    // made.
    world.Step(1);
    ui->Show<WinA>(std::any(2));
    EXPECT_EQ(ui->made, 2);
    // The old pointer is only compared here; its window is gone and must not be used.
    EXPECT_NE(ui->GetUI<WinA>(), old);
    EXPECT_TRUE(ui->IsOpen<WinA>());
    // The records of the destroyed window went with it.
    EXPECT_EQ(ui->NavigationCount(), 1u);
}

TEST_F(CanvasTest, TheNavigationStackKeepsOnlyTheLatestSteps) {
    // Showing a window that is already open still pushes a record, so one type is enough to fill
    // the stack. Beyond the limit the oldest records make room.
    for (int i = 0; i < 100; ++i) ui->Show<WinA>(std::any(i));
    EXPECT_EQ(ui->NavigationCount(), fw::BaseUIManager::MaxNavigation);
    ui->Lock<WinA>(true);
    EXPECT_FALSE(ui->GetUI<WinA>()->canvasGroup()->interactable);
    ui->SetAlpha<WinA>(0.5f);
    EXPECT_FLOAT_EQ(ui->GetUI<WinA>()->canvasGroup()->alpha, 0.5f);
    EXPECT_FALSE(ui->IsContains<WinA>());
}

}  // namespace
