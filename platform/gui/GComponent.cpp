/*
 * Keeps an ordered child list in step with each child's parent pointer and game object. Adding,
 * removing and moving all end in OnChildrenChanged, which runs once the list is in its new order.
 * Children are held as plain pointers and are not deleted here, while controllers and transitions
 * are owned by the component.
 */
#include "platform/gui/GComponent.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace gui {

GComponent::GComponent() = default;
GComponent::~GComponent() = default;

GObject* GComponent::AddChild(GObject* child) { return AddChildAt(child, numChildren()); }

GObject* GComponent::AddChildAt(GObject* child, int index) {
    if (!child) return nullptr;
    if (IsDisposed() || child->IsDisposed()) {
        engine::Debug::LogWarning("gui: AddChild refused for a disposed object");
        return nullptr;
    }
    if (child == this) {
        engine::Debug::LogWarning("gui: an object cannot be its own child");
        return nullptr;
    }
    // Walks up from this component through its parents: adding an ancestor would close a loop, and
    // walks like this one would never end.
    for (const GObject* p = this; p; p = p->parent())
        if (p == child) {
            engine::Debug::LogWarning("gui: an object cannot be added below itself");
            return nullptr;
        }
    // A child already here is only reordered, so its parent link and game object stay untouched.
    if (child->parent_ == this) {
        SetChildIndex(child, index);
        return child;
    }
    // Leaving the old parent first keeps the child in one list at a time; that parent gets its own
    // OnChildrenChanged before this one.
    if (child->parent_) child->parent_->RemoveChild(child);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->SyncGameObjectParent();
    OnChildrenChanged();
    return child;
}

void GComponent::RemoveChild(GObject* child, bool dispose) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The child is fully detached before it may be disposed, so its Dispose no longer sees this
    // component as parent.
    child->parent_ = nullptr;
    child->SyncGameObjectParent();
    if (dispose) child->Dispose();
    OnChildrenChanged();
}

void GComponent::RemoveChildAt(int index, bool dispose) {
    if (GObject* child = GetChildAt(index)) RemoveChild(child, dispose);
}

void GComponent::RemoveChildren(int begin, int end, bool dispose) {
    // With three children, the default end of -1 becomes 2; with none it stays -1 and the loop
    // does not run.
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (begin < 0) begin = 0;
    // Going from the back keeps the lower indexes valid as the list shrinks.
    for (int i = end; i >= begin; --i) RemoveChildAt(i, dispose);
}

GObject* GComponent::GetChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

GObject* GComponent::GetChild(std::string_view name) const {
    for (GObject* c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int GComponent::GetChildIndex(const GObject* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void GComponent::SetChildIndex(GObject* child, int index) {
    int old = GetChildIndex(child);
    if (old < 0) return;
    // The index is the child's final place, counted after it has been taken out: moving A to 2 in
    // A, B, C, D gives B, C, A, D. The highest is numChildren() - 1, the end of the shortened
    // list.
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == old) return;
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, child);
    OnChildrenChanged();
}

Controller* GComponent::AddController(std::string name, std::vector<std::string> pages, int selected) {
    // Each controller is allocated on its own, so pointers handed out earlier stay valid when the
    // vector grows.
    controllers_.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages), selected));
    return controllers_.back().get();
}

Controller* GComponent::GetControllerAt(int index) const {
    return index >= 0 && index < numControllers() ? controllers_[static_cast<std::size_t>(index)].get()
                                                  : nullptr;
}

Controller* GComponent::GetController(std::string_view name) const {
    for (const auto& c : controllers_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Transition* GComponent::AddTransition(std::string name, float duration) {
    transitions_.push_back(std::make_unique<Transition>(this, std::move(name), duration));
    return transitions_.back().get();
}

Transition* GComponent::GetTransitionAt(int index) const {
    return index >= 0 && index < numTransitions() ? transitions_[static_cast<std::size_t>(index)].get()
                                                  : nullptr;
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (const auto& t : transitions_)
        if (t->name() == name) return t.get();
    return nullptr;
}

void GComponent::Dispose() {
    if (IsDisposed()) return;
    // Transitions and controllers are disposed but stay allocated until the component is
    // destroyed, so pointers to them do not dangle after this.
    for (auto& t : transitions_) t->Dispose();
    for (auto& c : controllers_) c->Dispose();
    // The loop walks a copy, last child first, so a child that leaves children_ during its own
    // Dispose does not upset the iteration.
    auto children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
    children_.clear();
    GObject::Dispose();
}

}  // namespace gui
