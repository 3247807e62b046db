#pragma once
// The window-manager service: shows, closes and locks windows by window class. A manager holds at
// most one window per class, keyed by the class's simple name; the window is made on its first Show
// or Preload. Operations addressed to a class without a window do nothing (false), except Show and
// Preload, which make it.
//
// The typed operations are thin templates over virtual cores that take the window's key (or, where a
// window may have to be made, its UIWindowType).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/IGameModule.h"
#include "framework/ui/IUIWindow.h"
#include "framework/ui/UILayer.h"
#include "lang/TypeName.h"
#include "platform/gui/Types.h"

namespace fw {

// What a manager needs to know of a window class: its key and how to make one.
struct UIWindowType {
    std::string key;
    std::function<std::unique_ptr<IUIWindow>()> create;

    template <class T>
    static UIWindowType Of() {
        static_assert(std::is_base_of_v<IUIWindow, T>, "a window class implements IUIWindow");
        return UIWindowType{std::string(lang::TypeName<T>()),
                            [] { return std::unique_ptr<IUIWindow>(std::make_unique<T>()); }};
    }
};

using UIWindowPredicate = std::function<bool(IUIWindow*)>;

class IUIManager : public IGameModule {
public:
    // Size of the UI root in UI units (x width, y height).
    virtual gui::Vector2 Resolution() const = 0;

    template <class T>
    void Preload() {
        PreloadWindow(UIWindowType::Of<T>());
    }
    // Undoes the last recorded navigation step.
    virtual void Back() = 0;
    template <class T>
    bool IsContains() const {
        return IsContainsWindow(lang::TypeName<T>());
    }
    template <class T>
    bool IsOpen() const {
        return IsOpenWindow(lang::TypeName<T>());
    }
    // Whether any existing window satisfies the predicate.
    virtual bool IsOpenByPredicate(const UIWindowPredicate& predicate) const = 0;
    template <class T>
    void SetSiblingIndex(int siblingIndex) {
        SetWindowSiblingIndex(lang::TypeName<T>(), siblingIndex);
    }

    // Defaults: no data, sibling index -1 (on top of the layer), layer Normal, mode Navigation.
    template <class T>
    void Show() {
        Show<T>(std::any(), -1, UILayer::Normal, NavigationMode::Navigation);
    }
    template <class T>
    void Show(std::any data) {
        Show<T>(std::move(data), -1, UILayer::Normal, NavigationMode::Navigation);
    }
    template <class T>
    void Show(std::any data, int siblingIndex) {
        Show<T>(std::move(data), siblingIndex, UILayer::Normal, NavigationMode::Navigation);
    }
    template <class T>
    void Show(std::any data, int siblingIndex, UILayer layer) {
        Show<T>(std::move(data), siblingIndex, layer, NavigationMode::Navigation);
    }
    // Makes the window if needed, puts it on layer at siblingIndex, sets its Data and opens it.
    template <class T>
    void Show(std::any data, int siblingIndex, UILayer layer, NavigationMode mode) {
        ShowWindow(UIWindowType::Of<T>(), std::move(data), siblingIndex, layer, mode);
    }

    template <class T>
    void Close() {
        Close<T>(NavigationMode::Navigation);
    }
    template <class T>
    void Close(NavigationMode mode) {
        CloseWindow(lang::TypeName<T>(), mode);
    }
    virtual void CloseAll() = 0;
    virtual void CloseAllByCondition(const UIWindowPredicate& condition) = 0;

    template <class T>
    void SetAlpha(float alpha) {
        SetWindowAlpha(lang::TypeName<T>(), alpha);
    }
    virtual void SetAllAlpha(float alpha) = 0;
    template <class T>
    void Lock(bool isLock) {
        LockWindow(lang::TypeName<T>(), isLock);
    }
    virtual void LockAll(bool isLock) = 0;
    template <class T>
    void Destroy() {
        DestroyWindow(lang::TypeName<T>());
    }
    virtual void DestroyAll() = 0;
    // Destroys every window and forgets all of them.
    virtual void Clear() = 0;

    // ---- the cores of the typed operations ----
    virtual void PreloadWindow(const UIWindowType& type) = 0;
    virtual bool IsContainsWindow(std::string_view key) const = 0;
    virtual bool IsOpenWindow(std::string_view key) const = 0;
    virtual void SetWindowSiblingIndex(std::string_view key, int siblingIndex) = 0;
    virtual void ShowWindow(const UIWindowType& type, std::any data, int siblingIndex, UILayer layer,
                            NavigationMode mode) = 0;
    virtual void CloseWindow(std::string_view key, NavigationMode mode) = 0;
    virtual void SetWindowAlpha(std::string_view key, float alpha) = 0;
    virtual void LockWindow(std::string_view key, bool isLock) = 0;
    virtual void DestroyWindow(std::string_view key) = 0;
};

}  // namespace fw
