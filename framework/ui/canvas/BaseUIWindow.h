#pragma once
// The window of the canvas window manager: one engine object with a canvas group, which carries its
// opacity and input blocking.
#include <any>
#include <memory>

#include "framework/ui/IUIWindow.h"
#include "platform/engine/Canvas.h"

namespace fw {

class BaseUIWindow : public IUIWindow {
public:
    UILayer Layer() const override { return layer_; }
    void SetLayer(UILayer layer) override { layer_ = layer; }
    const std::any& Data() const override { return data_; }
    void SetData(std::any data) override { data_ = std::move(data); }
    bool IsOpen() const override;

    // Takes an engine::GameObject* as the window's object; anything else leaves it unbound.
    void Initialize(std::any uiComponent) override;
    void SetActive(bool active) override;
    void Destroy() override;
    void Destroy(float time) override;
    void Show() override;
    void Close() override;
    void SetAlpha(float alpha) override;
    void Lock(bool isLock) override;
    void SetSiblingIndex(int siblingIndex) override;
    void SetParent(engine::GameObject* parent, bool stayWorldPos) override;

    engine::GameObject* gameObject() const { return object_.Get(); }
    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    // Bound once, and its object since destroyed.
    bool IsDestroyedWindow() const { return bound_ && object_.IsDestroyed(); }

protected:
    virtual void OnInitialize() = 0;
    bool Active() const;
    void SetActiveFlag(bool active);  // the protected Active setter: notification first, then the flag

private:
    UILayer layer_ = UILayer::Normal;
    std::any data_;
    bool bound_ = false;
    engine::Weak<engine::GameObject> object_;
    engine::Weak<engine::CanvasGroup> canvasGroup_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the delayed destroy
};

}  // namespace fw
