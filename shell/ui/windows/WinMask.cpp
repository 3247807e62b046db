/*
 * Places the hole of a guide mask from the window's argument and passes taps on the trigger area
 * to the argument's callback. The argument is read afresh at show and at each tap.
 */
#include "shell/ui/windows/WinMask.h"

#include <memory>

#include "shell/ui/windows/RecordArg.h"
#include "views/GameScene/vw_WinMask.h"
#include "views/GameScene/vw_WinMask1.h"
#include "views/GameScene/vw_WinMask2.h"

namespace game {

template <class ViewT>
void GuideMaskWindow<ViewT>::OnInitialize() {
    view = Component<ViewT>();
    SetShowMask(false);
}

template <class ViewT>
void GuideMaskWindow<ViewT>::AddEvent() {
    if (view && view->Trigger)
        view->Trigger->onClick().Add(gui::EventCallback0(this, &GuideMaskWindow::OnClick));
}

template <class ViewT>
void GuideMaskWindow<ViewT>::RemoveEvent() {
    // Must name the same object and method as AddEvent, since that pair identifies the handler to
    // remove.
    if (view && view->Trigger)
        view->Trigger->onClick().Remove(gui::EventCallback0(this, &GuideMaskWindow::OnClick));
}

template <class ViewT>
void GuideMaskWindow<ViewT>::OnShow() {
    BasePaneWindow::OnShow();
    std::shared_ptr<WinMaskContext> context = RecordArg<WinMaskContext>(Data());
    // Without a usable argument the hole and the finger stay as they were.
    if (!context) return;
    if (view && view->Mask && view->Mask->RectMask) {
        view->Mask->RectMask->SetSize(context->Size.x, context->Size.y);
        view->Mask->RectMask->SetXY(context->Pos);
    }
    PlaceFinger(*context);
}

template <class ViewT>
void GuideMaskWindow<ViewT>::OnClick() {
    // Held for the call: a callback that closes the mask clears Data, and the context with it.
    std::shared_ptr<WinMaskContext> context = RecordArg<WinMaskContext>(Data());
    if (!context || !context->Callback) return;
    lang::Action callback = context->Callback;
    callback.Invoke();
}

void WinMask::PlaceFinger(const WinMaskContext& context) {
    if (!view || !view->Finger) return;
    // With Pos (300, 200) and Size (200, 150) the finger goes to (446, 293), the hole's far corner
    // being (500, 350).
    view->Finger->SetXY(context.Pos.x + context.Size.x - 100 + 46, context.Pos.y + context.Size.y - 100 + 43);
}

// The template bodies are in this source, so another view type needs its own line here.
template class GuideMaskWindow<ui::vw_WinMask>;
template class GuideMaskWindow<ui::vw_WinMask1>;
template class GuideMaskWindow<ui::vw_WinMask2>;

}  // namespace game
