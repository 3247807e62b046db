#pragma once
// The base of every window of the game. A window wraps one view (a component made from a UI package)
// in a full-screen container, which the window manager puts on a layer; by default a dark backdrop
// sits behind the view and the container swallows every touch.
//
// Subclasses name their component and package (UIName, PackageName), keep their typed view in
// OnInitialize, subscribe in AddEvent and undo that in RemoveEvent; an override of OnShow or OnClose
// calls the base version first. The base OnShow queues event 900 and the base OnClose queues 901,
// each with the window (as fw::IUIWindow*) as argument.
//
// Windows live for the whole run once made; closing only hides them.
#include <any>
#include <memory>
#include <string>

#include "framework/ui/IUIWindow.h"
#include "framework/ui/UILayer.h"
#include "lang/Life.h"
#include "platform/gui/GComponent.h"

namespace gui {
class GGraph;
class GLoader3D;
}  // namespace gui

namespace game {

class BasePaneWindow : public fw::IUIWindow {
public:
    BasePaneWindow();
    ~BasePaneWindow() override;
    BasePaneWindow(const BasePaneWindow&) = delete;
    BasePaneWindow& operator=(const BasePaneWindow&) = delete;

    fw::UILayer Layer() const override { return layer; }
    void SetLayer(fw::UILayer value) override { layer = value; }
    const std::any& Data() const override { return data; }
    void SetData(std::any value) override { data = std::move(value); }
    // Whether the container is visible.
    bool IsOpen() const override { return Active(); }
    lang::Life::Token LifeToken() const { return life.Of(); }

    // Called once by the window manager with the view it made (a gui::GObject* or gui::GComponent*).
    void Initialize(std::any uiComponent) override;
    void SetActive(bool active) override;
    // OnDestroy, then disposes the view (the backdrop with it). The container stays.
    void Destroy() override;
    void Destroy(float time) override;
    void Show() override;
    void Close() override;
    void SetAlpha(float alpha) override;
    void Lock(bool isLock) override;
    // Negative: last (on top of the layer); past the end: last as well. Nothing without a layer.
    void SetSiblingIndex(int siblingIndex) override;
    void SetParent(engine::GameObject* parent, bool stayWorldPos) override;

    // The component's name in its package, and the package's name.
    virtual std::string UIName() const = 0;
    virtual std::string PackageName() const = 0;
    // Whether the view is sized to the whole screen.
    virtual bool FullScreen() const { return true; }

    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    bool ShowMask() const { return showMask; }
    // Only takes effect when set in OnInitialize.
    void SetShowMask(bool value) { showMask = value; }
    bool Active() const;
    gui::GComponent* GetContainer() const { return container; }
    // The view as its generated class; nullptr without a view or for another class.
    template <class T>
    T* Component() const {
        return view ? dynamic_cast<T*>(view) : nullptr;
    }
    gui::GComponent* View() const { return view; }
    // The backdrop, or nullptr.
    gui::GGraph* BlackMask() const { return blackMask; }

    // Plays the loader's loaded animation "idle" looped, scaled to the loader's size over 310 x 118;
    // nothing while the animation is still loading. sync and clone are not used.
    void AddButtonLight(gui::GLoader3D* loader);
    void AddButtonLight(gui::GLoader3D* loader, bool sync, bool clone);
    void RemoveButtonLight(gui::GLoader3D* loader);

protected:
    virtual void OnInitialize() = 0;
    virtual void OnShow();
    virtual void OnClose();
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}

    void CloseInternal();
    void CreateMask();

private:
    fw::UILayer layer = fw::UILayer::Bottom;
    std::any data;
    gui::GComponent* view = nullptr;
    bool showMask = true;
    gui::GComponent* container = nullptr;
    gui::GGraph* blackMask = nullptr;
    // Ends with the window, so a delayed destroy or close never reaches a window that is gone.
    lang::Life life;
};

}  // namespace game
