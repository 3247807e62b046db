#pragma once
// The framework's window manager on the engine's canvas UI: one window per class, parented under the
// child canvas of its layer, and a back-navigation stack of the steps that undo shows and closes.
// A subclass names the module and makes the windows.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IGameModule.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/ui/IUIManager.h"
#include "framework/ui/canvas/NavigationData.h"
#include "framework/ui/canvas/UIRoot.h"

namespace fw {

class BaseUIManager : public IUIManager {
public:
    // Recorded steps beyond this drop the oldest: a stack that only grows would grow for ever.
    static constexpr std::size_t MaxNavigation = 64;

    int Priority() const override { return 9; }
    void Initialize() override;
    void Update(float) override {}
    void Terminate() override { Clear(); }

    gui::Vector2 Resolution() const override { return uiRoot.Resolution(); }
    void Back() override;
    bool IsOpenByPredicate(const UIWindowPredicate&) const override { return false; }
    void CloseAll() override;
    void CloseAllByCondition(const UIWindowPredicate&) override {}
    void SetAllAlpha(float alpha) override;
    void LockAll(bool isLock) override;
    void DestroyAll() override;
    void Clear() override;

    void PreloadWindow(const UIWindowType& type) override;
    bool IsContainsWindow(std::string_view) const override { return false; }
    bool IsOpenWindow(std::string_view key) const override;
    void SetWindowSiblingIndex(std::string_view key, int siblingIndex) override;
    void ShowWindow(const UIWindowType& type, std::any data, int siblingIndex, UILayer layer,
                    NavigationMode mode) override;
    void CloseWindow(std::string_view key, NavigationMode mode) override;
    void SetWindowAlpha(std::string_view key, float alpha) override;
    void LockWindow(std::string_view key, bool isLock) override;
    void DestroyWindow(std::string_view key) override;

    template <class T>
    T* GetUI() const {
        return dynamic_cast<T*>(Find(lang::TypeName<T>()));
    }
    std::size_t NavigationCount() const { return navigationDatas.size(); }
    const UIRoot& Root() const { return uiRoot; }

protected:
    // A new window of the type, bound to its UI object (IUIWindow::Initialize called); never null.
    virtual std::unique_ptr<IUIWindow> CreateUI(const UIWindowType& type) = 0;

private:
    IUIWindow* Find(std::string_view key) const;
    // The usable window of the type: made when there is none, made afresh when its object is gone.
    IUIWindow* Obtain(const UIWindowType& type);
    void CloseStep(IUIWindow* ui, NavigationMode mode);
    void Record(IUIWindow* ui, UICommand command, UILayer layer, std::any data);
    void Reopen(IUIWindow* ui, UILayer layer, std::any data);
    // Runs f(ui) later, if ui is still this manager's window of that key.
    std::function<void()> Later(std::string key, IUIWindow* ui, std::function<void(IUIWindow*)> f);

    std::vector<std::pair<std::string, std::unique_ptr<IUIWindow>>> allUI;  // in order of making
    std::deque<std::shared_ptr<NavigationData>> navigationDatas;            // last on top (back)
    UIRoot uiRoot;
    IObjectPoolManager* objectPoolManager = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fw
