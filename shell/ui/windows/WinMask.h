#pragma once
// The guide masks: full-screen windows without a backdrop of their own that dim the screen except for
// a rectangular hole and report a tap on their trigger area. WinMask also points its finger at the
// hole. The opener shows them on the Overlay layer and closes them again; a mask never closes itself.
#include <string>

#include "lang/Delegate.h"
#include "platform/gui/Types.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinMask;
class vw_WinMask1;
class vw_WinMask2;
}  // namespace ui

// The argument of the guide masks, as std::shared_ptr<WinMaskContext> (or by value). Size and Pos
// (the hole's top-left corner) are in the coordinates of the mask's full-screen view.
struct WinMaskContext {
    lang::Action Callback;
    gui::Vector2 Size;
    gui::Vector2 Pos;
};

// What the three masks share; ViewT is the generated view of the mask's component.
template <class ViewT>
class GuideMaskWindow : public BasePaneWindow {
public:
    std::string PackageName() const override { return "GameScene"; }

    // Runs the context's callback, when there is one; the mask stays open.
    void OnClick();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    // Where the finger goes once the hole is placed; by default it stays where the package put it.
    virtual void PlaceFinger(const WinMaskContext&) {}

    ViewT* view = nullptr;
};

class WinMask : public GuideMaskWindow<ui::vw_WinMask> {
public:
    std::string UIName() const override { return "WinMask"; }

protected:
    // 54 units left of the hole's right edge and 57 above its bottom edge.
    void PlaceFinger(const WinMaskContext& context) override;
};

class WinMask1 : public GuideMaskWindow<ui::vw_WinMask1> {
public:
    std::string UIName() const override { return "WinMask1"; }
};

class WinMask2 : public GuideMaskWindow<ui::vw_WinMask2> {
public:
    std::string UIName() const override { return "WinMask2"; }
};

extern template class GuideMaskWindow<ui::vw_WinMask>;
extern template class GuideMaskWindow<ui::vw_WinMask1>;
extern template class GuideMaskWindow<ui::vw_WinMask2>;

}  // namespace game
