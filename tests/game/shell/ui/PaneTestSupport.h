#pragma once
// The window tests' world: the asset, event and window modules on the small test packages of
// fixtures/ (TestPane, which depends on TestBase; TestOrphan, which depends on a package that does not
// exist), driven each frame as the launcher drives the app, with test windows that record their steps.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/android/ScriptedHost.h"
#include "platform/assets/Paths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/UIObjectFactory.h"
#include "platform/gui/UIPackage.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/PLRule.h"
#include "shell/ui/BasePaneScene.h"
#include "shell/ui/BasePaneWindow.h"
#include "shell/ui/PaneManager.h"
#include "tests/support/World.h"

namespace panetest {

inline std::string FixtureRoot() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

class AppTicker : public engine::Component {
protected:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// Counts of a window's steps, and the text data of each show step that ran.
struct Steps {
    int initialize = 0, addEvent = 0, show = 0, removeEvent = 0, close = 0, destroy = 0;
    std::vector<std::string> shownData;
};

inline std::string DataText(const std::any& data) {
    if (!data.has_value()) return "<none>";
    if (auto* text = std::any_cast<std::string>(&data)) return *text;
    return "<other>";
}

template <class Base>
class Recording : public Base {
public:
    Steps steps;
    bool withMask = true;
    std::string PackageName() const override { return "TestPane"; }
    void OnDestroy() override { ++steps.destroy; }
    static inline int made = 0;
    Recording() { ++made; }

protected:
    void OnInitialize() override {
        ++steps.initialize;
        if (!withMask) this->SetShowMask(false);
    }
    void AddEvent() override { ++steps.addEvent; }
    void RemoveEvent() override { ++steps.removeEvent; }
    void OnShow() override {
        Base::OnShow();
        ++steps.show;
        steps.shownData.push_back(DataText(this->Data()));
    }
    void OnClose() override {
        Base::OnClose();
        ++steps.close;
    }
};

using TestWindow = Recording<game::BasePaneWindow>;
using TestScene = Recording<game::BasePaneScene>;

class WinA : public TestWindow {
public:
    std::string UIName() const override { return "WinA"; }
};
class WinB : public TestWindow {
public:
    std::string UIName() const override { return "WinB"; }
};
class WinC : public TestWindow {
public:
    std::string UIName() const override { return "WinC"; }
};
// An empty view, without and with a backdrop.
class WinPassThrough : public TestWindow {
public:
    WinPassThrough() { withMask = false; }
    std::string UIName() const override { return "Empty"; }
};
class WinShade : public TestWindow {
public:
    std::string UIName() const override { return "Empty"; }
};
class WinLights : public TestWindow {
public:
    std::string UIName() const override { return "LightPanel"; }
};
class WinNotice : public TestWindow {
public:
    std::string UIName() const override { return "WinNotice"; }
};
class WinMissing : public TestWindow {
public:
    std::string UIName() const override { return "WinX"; }
    std::string PackageName() const override { return "NoSuchPackage"; }
};
class SceneA : public TestScene {
public:
    std::string UIName() const override { return "SceneA"; }
};
class SceneB : public TestScene {
public:
    std::string UIName() const override { return "SceneB"; }
};

// What one event key delivered, in order (the window argument of 900 and 901).
class WindowEvents {
public:
    explicit WindowEvents(int key) : key_(key) {
        handler_ = [this](const std::any& args) {
            auto* window = std::any_cast<fw::IUIWindow*>(&args);
            windows.push_back(window ? *window : nullptr);
        };
        fw::App::Module<fw::IEventManager>()->Subscribe(key_, handler_);
    }
    ~WindowEvents() {
        if (auto* events = fw::App::Module<fw::IEventManager>()) events->Unsubscribe(key_, handler_);
    }
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    int Count() const { return static_cast<int>(windows.size()); }
    std::vector<fw::IUIWindow*> windows;

private:
    int key_;
    fw::EventDelegate1 handler_;
};

class PaneTest : public ::testing::Test {
protected:
    explicit PaneTest(testsupport::WorldOptions options = {}) : world(options) {}

    void SetUp() override {
        assets::Paths::SetRoot(FixtureRoot());
        // The toolkit's shared state fresh, as in a process of its own.
        gui::UIPackage::RemoveAllPackages();
        gui::UIObjectFactory::Clear();
        gui::GRoot::inst()->Dispose();
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<fw::AssetManager>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::RegisterModule(std::make_unique<game::PaneManager>());
        fw::App::Initialize();
        world.Spawn<AppTicker>("Launcher");
        panes = dynamic_cast<game::PaneManager*>(fw::App::Module<fw::IUIManager>());
        ASSERT_NE(panes, nullptr);
    }
    void TearDown() override {
        fw::App::Terminate();
        android::SetHost(nullptr);
        assets::Paths::SetRoot("");
    }

    // The phone's bridge against a scripted host, with the ad rules set up, so ad calls can be seen.
    void InstallAdHost() {
        android::SetHost(&host);
        auto* facade = dynamic_cast<game::PlatformBridge*>(game::PL::PlatformBridge());
        facade->Install(std::make_unique<game::PlatformBridgeForAndroid>());
        dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
    }

    // Steps until the window of T is open; nullptr when it did not open within a second.
    template <class T>
    T* ShownAfterSteps() {
        if (!world.RunUntil([this] { return panes->IsOpen<T>(); }, 1.0)) return nullptr;
        return panes->GetUI<T>();
    }

    // Log lines equal to text.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& line : world.log.Lines())
            if (line.text == text) ++n;
        return n;
    }

    static int IndexInParent(game::BasePaneWindow* window) {
        gui::GComponent* container = window->GetContainer();
        return container->parent() ? container->parent()->GetChildIndex(container) : -2;
    }

    testsupport::World world;
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    game::PaneManager* panes = nullptr;
};

}  // namespace panetest
