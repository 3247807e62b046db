/*
 * Runs a window's life around two nested components: a container, whose visibility is the open
 * state, and the view inside it, which takes alpha and touch. Show makes the container visible,
 * subscribes and then runs OnShow; Close blocks touch, waits for a close animation if the class
 * has one, and undoes those steps in CloseInternal. Initialize must come first, since it builds
 * the container and keeps the view that the other methods work on.
 */
#include "shell/ui/BasePaneWindow.h"

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIAnimation.h"
#include "framework/ui/IUIManager.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GRoot.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/AutoAdMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"

namespace game {

namespace {

gui::GComponent* AsComponent(const std::any& object) {
    // any_cast matches the stored type exactly, without converting between base and derived
    // pointers, so each pointer type is tried in turn. PaneManager passes a gui::GObject*, which
    // takes the second test.
    if (auto* component = std::any_cast<gui::GComponent*>(&object)) return *component;
    if (auto* base = std::any_cast<gui::GObject*>(&object))
        return *base ? (*base)->As<gui::GComponent>() : nullptr;
    return nullptr;
}

bool Alive(const gui::GObject* object) { return object && !object->IsDisposed(); }

void Queue(int key, fw::IUIWindow* window) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(key, window);
}

}  // namespace

BasePaneWindow::BasePaneWindow() = default;
BasePaneWindow::~BasePaneWindow() = default;

void BasePaneWindow::Initialize(std::any uiComponent) {
    container = gui::New<gui::GComponent>();
    container->MakeFullScreen();

    view = AsComponent(uiComponent);
    if (view) container->AddChild(view);

    if (engine::GameObject* object = container->gameObject()) object->SetName(UIName() + "Container");
    container->SetName(UIName() + "Container");
    // Starts hidden, because Show returns early on a visible window and would otherwise skip its
    // steps the first time.
    container->SetVisible(false);

    // Done before OnInitialize, so a subclass finds the view at its full-screen size there.
    if (FullScreen() && view) view->MakeFullScreen();

    OnInitialize();

    // Decided only now: OnInitialize may have turned the backdrop off.
    if (!showMask) {
        container->SetOpaque(false);
    } else {
        CreateMask();
        container->SetOpaque(true);
    }
}

void BasePaneWindow::CreateMask() {
    if (!Alive(view)) return;
    gui::Vector2 size;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) {
        size = ui->Resolution();
    } else {
        size = gui::GRoot::inst()->size();
    }
    blackMask = gui::New<gui::GGraph>();
    blackMask->DrawRect(size.x, size.y, 0, gui::Color::Black(), gui::Color(0, 0, 0, 0.8f));
    // Ties the backdrop to the view's size, so the size drawn above is only its starting value.
    blackMask->AddRelation(view, gui::RelationType::Size);
    // Index 0 puts the backdrop behind the view's other children. As a child of the view it also
    // follows SetAlpha.
    view->AddChildAt(blackMask, 0);
}

bool BasePaneWindow::Active() const { return Alive(container) && container->visible(); }

void BasePaneWindow::SetActive(bool active) {
    // A call that changes nothing ends here, so OnEnable and OnDisable run only on a real change
    // of visibility.
    if (!Alive(container) || container->visible() == active) return;
    container->SetVisible(active);
    if (active) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void BasePaneWindow::Destroy() {
    // Runs while the view still exists, so an override can use it. A second Destroy runs OnDestroy
    // again but finds no view to dispose.
    OnDestroy();
    if (Alive(view)) view->Dispose();
    view = nullptr;
    blackMask = nullptr;
}

void BasePaneWindow::Destroy(float time) {
    fw::TimeManager::StartDelay(time, [self = lang::Weak<BasePaneWindow>(this)] {
        if (BasePaneWindow* window = self.Get()) window->Destroy();
    });
}

void BasePaneWindow::Show() {
    // Without this, showing an open window would run AddEvent a second time, while one close runs
    // RemoveEvent once.
    if (Active()) return;
    SetActive(true);
    AddEvent();
    OnShow();
    AutoAdMgr::Instance()->AddMergeCNT();
}

void BasePaneWindow::Close() {
    // Cuts input at once, so the view's buttons do not react during a close animation.
    if (Alive(view)) view->SetTouchable(false);
    if (auto* animation = dynamic_cast<fw::IUIAnimation*>(this)) {
        // The window counts as open until the animation calls back, so an implementation of
        // CloseAnimation has to invoke its callback for the window to hide.
        animation->CloseAnimation([self = lang::Weak<BasePaneWindow>(this)] {
            if (BasePaneWindow* window = self.Get()) window->CloseInternal();
        });
        return;
    }
    CloseInternal();
}

void BasePaneWindow::CloseInternal() {
    // Closing a hidden window, as CloseAll may do, skips RemoveEvent and OnClose and so announces
    // nothing.
    if (Active()) {
        SetActive(false);
        RemoveEvent();
        OnClose();
        // Dropped after OnClose, so an override can still read Data() there.
        data.reset();
    }
    // Makes the view usable for the next Show. It also ends an earlier Lock(true).
    if (Alive(view)) view->SetTouchable(true);
}

void BasePaneWindow::OnShow() { Queue(fw::UI_OpenWindow, this); }

void BasePaneWindow::OnClose() {
    Queue(fw::Ui_Hidewindow, this);
    ADManager::CloseExpress();
    ADManager::CloseBanner();
}

void BasePaneWindow::SetAlpha(float alpha) {
    if (Alive(view)) view->SetAlpha(alpha);
}

void BasePaneWindow::Lock(bool isLock) {
    if (Alive(view)) view->SetTouchable(!isLock);
}

void BasePaneWindow::SetSiblingIndex(int siblingIndex) {
    if (!Alive(container)) return;
    gui::GComponent* parent = container->parent();
    if (!parent) return;
    // Turns a negative index into one past the last: with three children, -1 becomes 3 while the
    // last index is 2.
    if (siblingIndex < 0) siblingIndex = parent->numChildren();
    parent->SetChildIndex(container, siblingIndex);
}

void BasePaneWindow::SetParent(engine::GameObject* parent, bool /*stayWorldPos*/) {
    // Engine objects carry no positions here, so the world position is kept either way.
    if (!Alive(view)) return;
    if (engine::GameObject* object = view->gameObject()) object->SetParent(parent);
}

void BasePaneWindow::AddButtonLight(gui::GLoader3D* loader) { AddButtonLight(loader, false, false); }

void BasePaneWindow::AddButtonLight(gui::GLoader3D* loader, bool /*sync*/, bool /*clone*/) {
    if (!Alive(loader)) return;
    const float width = loader->width();
    const float height = loader->height();
    UIRigContainer* rig = RigUtil::GetUIRigContainer(loader);
    if (!rig) return;
    rig->PlayRig("idle", true);
    // A loader 155 wide and 59 high gets a scale of 0.5 both ways.
    loader->SetScale(width / 310.0f, height / 118.0f);
}

void BasePaneWindow::RemoveButtonLight(gui::GLoader3D* loader) { RigUtil::DestroyRig(loader); }

}  // namespace game
