/*
 * Binds a window to one engine object and passes visibility, opacity, locking and placement on to
 * it. Initialize must succeed first; the object and its canvas group are then held weakly, so most
 * setters quietly do nothing once these are gone.
 */
#include "framework/ui/canvas/BaseUIWindow.h"

#include "framework/timer/TimeManager.h"
#include "framework/util/ActiveSwitch.h"

namespace fw {

bool BaseUIWindow::IsOpen() const { return Active(); }

bool BaseUIWindow::Active() const { return IsActiveSelf(object_.Get()); }

void BaseUIWindow::SetActiveFlag(bool active) {
    SwitchActive(object_.Get(), active, *this, NotifyOwner::BeforeFlag);
}

void BaseUIWindow::Initialize(std::any uiComponent) {
    // The pointer form of any_cast yields null for a wrong type instead of throwing, so a bad
    // argument leaves the window unbound and OnInitialize uncalled.
    auto* object = std::any_cast<engine::GameObject*>(&uiComponent);
    if (!object || !*object) return;
    object_ = *object;
    bound_ = true;
    // The group carries opacity and locking, so a window always has one.
    engine::CanvasGroup* group = (*object)->GetComponent<engine::CanvasGroup>();
    if (!group) group = (*object)->AddComponent<engine::CanvasGroup>();
    canvasGroup_ = group;
    OnInitialize();
    // SwitchActive notifies on a change only, so an object that is already active gets its
    // OnEnable here, after OnInitialize has prepared the window.
    if ((*object)->activeSelf()) OnEnable();
}

void BaseUIWindow::SetActive(bool active) {
    SwitchActive(object_.Get(), active, *this, NotifyOwner::AfterFlag);
}

void BaseUIWindow::Destroy() {
    // The hook runs while the object still exists, so a subclass can still reach it.
    OnDestroy();
    engine::GameObject::Destroy(object_.Get());
}

void BaseUIWindow::Destroy(float time) {
    // The timer may outlast the window; the expired token then keeps the callback from touching a
    // deleted this.
    std::weak_ptr<bool> alive = alive_;
    TimeManager::StartDelay(time, [this, alive] {
        if (alive.lock()) Destroy();
    });
}

void BaseUIWindow::Show() {
    if (auto* object = object_.Get()) object->SetActive(true);
}

void BaseUIWindow::Close() {
    if (auto* object = object_.Get()) object->SetActive(false);
}

void BaseUIWindow::SetAlpha(float alpha) {
    if (auto* group = canvasGroup_.Get()) group->alpha = alpha;
}

void BaseUIWindow::Lock(bool isLock) {
    if (auto* group = canvasGroup_.Get()) group->interactable = !isLock;
}

void BaseUIWindow::SetSiblingIndex(int siblingIndex) {
    // Every negative index is passed on as -1, so -7 and -1 mean the same.
    if (auto* object = object_.Get()) object->SetSiblingIndex(siblingIndex < 0 ? -1 : siblingIndex);
}

void BaseUIWindow::SetParent(engine::GameObject* parent, bool /*stayWorldPos*/) {
    if (auto* object = object_.Get()) object->SetParent(parent);
}

}  // namespace fw
