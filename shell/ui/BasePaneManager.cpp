/*
 * Keeps a table of windows by key, builds one component per layer under the UI root, and turns
 * requests made by key into calls on the window found. Showing runs from the table lookup, or
 * creation by the derived class, to ShowInternal, which parents the container, stores layer, data
 * and position, and only then shows the window. Scenes first pass through a step that closes the
 * current scene. Initialize has to run before a window is shown, since it fills the layer array
 * that placement reads.
 */
#include "shell/ui/BasePaneManager.h"

#include <typeinfo>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/AppSetting.h"
#include "framework/ui/IUIAnimation.h"
#include "platform/gui/GRoot.h"
#include "shell/notice/WinNotice.h"
#include "shell/ui/BasePaneScene.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;
constexpr int kMatchWidth = 1;

bool Alive(const gui::GObject* object) { return object && !object->IsDisposed(); }

// A caller that passes nullptr as data means none.
std::any Normalized(std::any data) {
    // An any built from nullptr still has a value, of type std::nullptr_t. After the reset
    // has_value() is false, just as for a caller that passed no data.
    if (data.type() == typeid(std::nullptr_t)) data.reset();
    return data;
}

}  // namespace

// ---- module

void BasePaneManager::Initialize() {
    int width = kDesignWidth;
    int height = kDesignHeight;
    int match = kMatchWidth;
    if (auto* settings = fw::App::Module<fw::AppSetting>()) {
        fw::SettingField w, h, m;
        // The three settings count together or not at all: with UIWidth present and UIHeight
        // absent, the width already read is dropped and the defaults stay.
        if (settings->TryGetSetting("UIWidth", w) && settings->TryGetSetting("UIHeight", h) &&
            settings->TryGetSetting("UIMatchWidthOrHeight", m)) {
            // Guards the cast to ScreenMatchMode below. A value of 3 is logged and leaves width
            // and height at their defaults too, even when both were read.
            if (m.IntValue >= 0 && m.IntValue <= 2) {
                width = w.IntValue;
                height = h.IntValue;
                match = m.IntValue;
            } else {
                fw::LogUtil::LogError("PaneManager::Initialize->UIMatchWidthOrHeight无效: " +
                                      std::to_string(m.IntValue) + ",使用默认设计分辨率");
            }
        }
    }
    gui::GRoot::inst()->SetContentScaleFactor(width, height, static_cast<gui::ScreenMatchMode>(match));

    uiDic.clear();
    uiDic.reserve(5);
    uiLayers.fill(nullptr);
    currentScene = nullptr;
    InitializeUILayer();
}

void BasePaneManager::InitializeUILayer() {
    gui::GRoot* root = gui::GRoot::inst();
    // The enum value is the index into uiLayers, which has five slots, so UILayer::Max must not
    // grow past five unless the array grows with it.
    for (int i = 0; i < static_cast<int>(fw::UILayer::Max); ++i) {
        auto* layer = gui::New<gui::GComponent>();
        root->AddChild(layer);
        const std::string name = fw::UILayerName(static_cast<fw::UILayer>(i));
        layer->SetName(name);
        if (engine::GameObject* object = layer->gameObject()) object->SetName(name);
        layer->MakeFullScreen();
        uiLayers[static_cast<std::size_t>(i)] = layer;
    }
}

void BasePaneManager::Terminate() { gui::GRoot::inst()->Dispose(); }

gui::Vector2 BasePaneManager::Resolution() const { return gui::GRoot::inst()->size(); }

gui::GComponent* BasePaneManager::GetLayer(fw::UILayer uiLayer) const {
    const int index = static_cast<int>(uiLayer);
    // With five slots, -1 and 5 both give nullptr, which ShowInternal takes as its cue to fall
    // back to Normal.
    if (index < 0 || index >= static_cast<int>(uiLayers.size())) return nullptr;
    return uiLayers[static_cast<std::size_t>(index)];
}

// ---- table

fw::IUIWindow* BasePaneManager::Find(std::string_view key) const {
    // A linear scan for an exact match. The table is a vector, so it also keeps the registration
    // order that Snapshot hands out.
    for (const auto& [name, window] : uiDic)
        if (name == key) return window;
    return nullptr;
}

void BasePaneManager::Register(const std::string& key, fw::IUIWindow* window) {
    // The first window under a key wins and a second one is dropped silently. Keys therefore stay
    // unique, and DestroyWindow can stop at its first match.
    if (!window || Find(key)) return;
    uiDic.emplace_back(key, window);
}

fw::IUIWindow* BasePaneManager::Adopt(std::shared_ptr<fw::IUIWindow> window) {
    // Taken before the move, which leaves the shared_ptr empty. A null window is not stored and
    // comes back as nullptr.
    fw::IUIWindow* raw = window.get();
    if (raw) windows.push_back(std::move(window));
    return raw;
}

bool BasePaneManager::IsNotice(const std::string& key, fw::IUIWindow* window) {
    // The toasts window or a kind of it, and whatever is registered under its name.
    return dynamic_cast<WinNotice*>(window) != nullptr || key == lang::TypeName<WinNotice>();
}

fw::IUIWindow* BasePaneManager::GetOrCreatorUIWindow(const fw::UIWindowType& type) {
    if (fw::IUIWindow* window = Find(type.key)) return window;
    fw::IUIWindow* made = CreateUIObject(type);
    // A failed creation leaves no entry, so the next request for the same key tries again.
    if (made) Register(type.key, made);
    return made;
}

// ---- operations

void BasePaneManager::PreloadWindow(const fw::UIWindowType& type) {
    if (Find(type.key)) return;
    // The window is made and registered but not shown; a later show with this key finds it in the
    // table.
    if (fw::IUIWindow* made = CreateUIObject(type)) Register(type.key, made);
}

bool BasePaneManager::IsContainsWindow(std::string_view key) const { return Find(key) != nullptr; }

bool BasePaneManager::IsOpenWindow(std::string_view key) const {
    fw::IUIWindow* window = Find(key);
    return window && window->IsOpen();
}

bool BasePaneManager::IsOpenByPredicate(const fw::UIWindowPredicate& predicate) const {
    if (!predicate) return false;
    for (const auto& [key, window] : Snapshot())
        if (predicate(window)) return true;
    return false;
}

void BasePaneManager::SetWindowSiblingIndex(std::string_view key, int siblingIndex) {
    if (fw::IUIWindow* window = Find(key)) window->SetSiblingIndex(siblingIndex);
}

void BasePaneManager::ShowWindow(const fw::UIWindowType& type, std::any data, int siblingIndex,
                                 fw::UILayer layer, fw::NavigationMode /*mode*/) {
    fw::IUIWindow* window = GetOrCreatorUIWindow(type);
    if (!window) return;
    // The class of the window picks the route, not the caller: a scene lands on Bottom whatever
    // layer was asked for.
    if (dynamic_cast<BasePaneScene*>(window)) {
        ShowSceneInternal(window, layer, siblingIndex, std::move(data));
    } else {
        ShowInternal(window, layer, siblingIndex, std::move(data));
    }
}

void BasePaneManager::CloseWindow(std::string_view key, fw::NavigationMode /*mode*/) {
    fw::IUIWindow* window = Find(key);
    // Unlike CloseAll, this leaves a hidden window alone, so no close animation starts for it.
    if (window && window->IsOpen()) window->Close();
}

void BasePaneManager::CloseAll() {
    // A snapshot: a window's close steps may make another window.
    for (const auto& [key, window] : Snapshot())
        if (!IsNotice(key, window)) window->Close();
}

void BasePaneManager::CloseAllByCondition(const fw::UIWindowPredicate& condition) {
    // Without a condition nothing is closed, rather than everything.
    if (!condition) return;
    for (const auto& [key, window] : Snapshot())
        if (!IsNotice(key, window) && condition(window)) window->Close();
}

void BasePaneManager::SetWindowAlpha(std::string_view key, float alpha) {
    if (fw::IUIWindow* window = Find(key)) window->SetAlpha(alpha);
}

void BasePaneManager::SetAllAlpha(float alpha) {
    for (const auto& [key, window] : Snapshot()) window->SetAlpha(alpha);
}

void BasePaneManager::LockWindow(std::string_view key, bool isLock) {
    if (fw::IUIWindow* window = Find(key)) window->Lock(isLock);
}

void BasePaneManager::LockAll(bool isLock) {
    for (const auto& [key, window] : Snapshot()) window->Lock(isLock);
}

void BasePaneManager::DestroyWindow(std::string_view key) {
    for (auto it = uiDic.begin(); it != uiDic.end(); ++it) {
        if (it->first != key) continue;
        fw::IUIWindow* window = it->second;
        // Erased before Destroy, so a lookup made from the window's OnDestroy no longer finds this
        // key. The erase invalidates the iterator, hence the return instead of another turn of the
        // loop.
        uiDic.erase(it);
        window->Destroy();
        return;
    }
}

void BasePaneManager::DestroyAll() {
    // Here the entries can still be found while the windows are being destroyed; the table is
    // emptied once, after the loop.
    for (const auto& [key, window] : Snapshot()) window->Destroy();
    uiDic.clear();
}

// ---- placement

void BasePaneManager::ShowSceneInternal(fw::IUIWindow* ui, fw::UILayer /*layer*/, int siblingIndex,
                                        std::any data) {
    // Needed when ui is the current scene itself: Show returns early on an open window, so without
    // this close a scene that has no close animation would not run OnShow again for its new data.
    if (currentScene) currentScene->Close();
    currentScene = ui;
    ShowInternal(ui, fw::UILayer::Bottom, siblingIndex, std::move(data));
}

void BasePaneManager::ShowInternal(fw::IUIWindow* ui, fw::UILayer layer, int siblingIndex, std::any data) {
    if (!ui) return;
    gui::GComponent* target = GetLayer(layer);
    if (!target) {
        fw::LogUtil::LogError("PaneManager::ShowInternal->无效的层级" +
                              std::to_string(static_cast<int>(layer)) + ",改为Normal");
        // The parameter is overwritten, not just the target, so SetLayer below records the layer
        // really used.
        layer = fw::UILayer::Normal;
        target = GetLayer(layer);
    }
    if (auto* pane = dynamic_cast<BasePaneWindow*>(ui)) {
        gui::GComponent* container = pane->GetContainer();
        // A container already on the target is not added again; its place then changes only
        // through SetSiblingIndex.
        if (Alive(container) && Alive(target) && container->parent() != target) target->AddChild(container);
    }
    // Layer, data and position come before Show because Show runs OnShow, which may read them. The
    // position also needs the parent set above. For a window that is already open, Show does
    // nothing, yet the new data and position still apply.
    ui->SetLayer(layer);
    ui->SetData(Normalized(std::move(data)));
    ui->SetSiblingIndex(siblingIndex);
    ui->Show();
    // Runs after Show, when the container is visible, and also when the window was open already.
    if (auto* animation = dynamic_cast<fw::IUIAnimation*>(ui)) animation->ShowAnimation(nullptr);
}

}  // namespace game
