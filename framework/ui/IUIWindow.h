#pragma once
// One window: a UI object on a layer, shown and hidden by a window manager.
#include <any>

#include "framework/ui/UILayer.h"

namespace engine {
class GameObject;
}

namespace fw {

class IUIWindow {
public:
    virtual ~IUIWindow() = default;

    virtual UILayer Layer() const = 0;
    // Set by the manager when it shows the window.
    virtual void SetLayer(UILayer layer) = 0;
    // The argument of the latest show; empty for none.
    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual bool IsOpen() const = 0;

    // Binds the window to its UI object, once, right after creation.
    virtual void Initialize(std::any uiComponent) = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void Destroy() = 0;
    // Destroys the window after time seconds.
    virtual void Destroy(float time) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void SetAlpha(float alpha) = 0;
    // true blocks input to the window, false restores it.
    virtual void Lock(bool isLock) = 0;
    // Position within the parent; negative means last (on top).
    virtual void SetSiblingIndex(int siblingIndex) = 0;
    virtual void SetParent(engine::GameObject* parent, bool stayWorldPos) = 0;
};

}  // namespace fw
