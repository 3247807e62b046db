#pragma once
// The window table, the five layers and every window-manager operation on the UI toolkit. The
// derived manager supplies its name, priority and how windows are made.
//
// Layers are full-screen components under the UI root, one per fw::UILayer, Bottom first, so a later
// layer draws above an earlier one. A window's container sits on exactly one layer.
//
// The manager owns every window it makes, registered or not, for the whole run: a pointer to a window
// never dangles, even after Destroy.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ui/IUIManager.h"
#include "platform/gui/GComponent.h"

namespace game {

class BasePaneManager : public fw::IUIManager {
public:
    // The logical size of the UI root.
    gui::Vector2 Resolution() const override;
    // Records no navigation step, so there is nothing to undo.
    void Back() override {}
    bool IsOpenByPredicate(const fw::UIWindowPredicate& predicate) const override;
    // Closes every window, open or not, except the toasts window (WinNotice).
    void CloseAll() override;
    void CloseAllByCondition(const fw::UIWindowPredicate& condition) override;
    void SetAllAlpha(float alpha) override;
    void LockAll(bool isLock) override;
    void DestroyAll() override;
    void Clear() override { DestroyAll(); }

    void PreloadWindow(const fw::UIWindowType& type) override;
    bool IsContainsWindow(std::string_view key) const override;
    bool IsOpenWindow(std::string_view key) const override;
    void SetWindowSiblingIndex(std::string_view key, int siblingIndex) override;
    // Synchronous here: get or make the window, then show it as a scene or a window.
    void ShowWindow(const fw::UIWindowType& type, std::any data, int siblingIndex, fw::UILayer layer,
                    fw::NavigationMode mode) override;
    void CloseWindow(std::string_view key, fw::NavigationMode mode) override;
    void SetWindowAlpha(std::string_view key, float alpha) override;
    void LockWindow(std::string_view key, bool isLock) override;
    void DestroyWindow(std::string_view key) override;

    // Settings "UIWidth", "UIHeight", "UIMatchWidthOrHeight" (all three, or 720 x 1280 matching width),
    // then the layers.
    void Initialize() override;
    void Update(float) override {}
    // Disposes the UI root, and with it every window and layer.
    void Terminate() override;

    // The window of T, or nullptr without an entry (or for another class).
    template <class T>
    T* GetUI() const {
        return dynamic_cast<T*>(Find(lang::TypeName<T>()));
    }
    template <class T>
    static std::string GetTypeName() {
        return std::string(lang::TypeName<T>());
    }
    // A new, initialized window of the type, owned by the manager but not registered; nullptr (logged)
    // when it cannot be made.
    virtual fw::IUIWindow* CreateUIObject(const fw::UIWindowType& type) = 0;
    template <class T>
    T* CreateUIObject() {
        return dynamic_cast<T*>(CreateUIObject(fw::UIWindowType::Of<T>()));
    }

    // The layer component, or nullptr for a value that is not a layer.
    gui::GComponent* GetLayer(fw::UILayer uiLayer) const;
    // The scene shown last, or nullptr.
    fw::IUIWindow* CurrentScene() const { return currentScene; }

protected:
    fw::IUIWindow* Find(std::string_view key) const;
    void Register(const std::string& key, fw::IUIWindow* window);
    // Keeps the window for the run and hands back its pointer.
    fw::IUIWindow* Adopt(std::shared_ptr<fw::IUIWindow> window);
    // The entry, or a new window registered when it could be made.
    fw::IUIWindow* GetOrCreatorUIWindow(const fw::UIWindowType& type);

    void ShowInternal(fw::IUIWindow* ui, fw::UILayer layer, int siblingIndex, std::any data);
    // Closes the current scene (even when it is ui), then shows ui on Bottom; layer is not used.
    void ShowSceneInternal(fw::IUIWindow* ui, fw::UILayer layer, int siblingIndex, std::any data);

private:
    void InitializeUILayer();
    // The registered windows in the order they were registered.
    std::vector<std::pair<std::string, fw::IUIWindow*>> Snapshot() const { return uiDic; }
    static bool IsNotice(const std::string& key, fw::IUIWindow* window);

    std::vector<std::pair<std::string, fw::IUIWindow*>> uiDic;
    std::array<gui::GComponent*, 5> uiLayers{};
    fw::IUIWindow* currentScene = nullptr;
    std::vector<std::shared_ptr<fw::IUIWindow>> windows;
};

}  // namespace game
