#pragma once
// A container of ordered children, with controllers and transitions.
//
// Child order is drawing order: the last child is drawn on top and is the first to be hit by a tap.
// An opaque component also takes taps on its own empty area; a component that is not opaque is hit
// only through its children.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gui/Controller.h"
#include "platform/gui/GObject.h"
#include "platform/gui/Transition.h"

namespace gui {

class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    // Adds as the last child. A child of another parent leaves that parent first; a child of this
    // component moves to the last place. Returns the child (nullptr when refused).
    GObject* AddChild(GObject* child);
    // index is clamped to 0..numChildren (for a child of this component, to its last place).
    GObject* AddChildAt(GObject* child, int index);
    void RemoveChild(GObject* child, bool dispose = false);
    void RemoveChildAt(int index, bool dispose = false);
    // Removes the children from begin to end (both included; end < 0 means the last).
    void RemoveChildren(int begin = 0, int end = -1, bool dispose = false);
    // nullptr for an index out of range.
    GObject* GetChildAt(int index) const;
    // The first child of that name, or nullptr.
    GObject* GetChild(std::string_view name) const;
    // -1 when it is not a child.
    int GetChildIndex(const GObject* child) const;
    // An index past the end puts the child last, a negative one first.
    void SetChildIndex(GObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<GObject*>& children() const { return children_; }

    Controller* AddController(std::string name, std::vector<std::string> pages, int selected = 0);
    Controller* GetControllerAt(int index) const;
    Controller* GetController(std::string_view name) const;
    int numControllers() const { return static_cast<int>(controllers_.size()); }

    Transition* AddTransition(std::string name, float duration);
    Transition* GetTransitionAt(int index) const;
    Transition* GetTransition(std::string_view name) const;
    int numTransitions() const { return static_cast<int>(transitions_.size()); }

    bool opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

    void Dispose() override;

protected:
    // Runs once the toolkit has built this object from its package description, with its children,
    // controllers and transitions in place (those of nested components already constructed). Views
    // bind their members here; the base does nothing.
    virtual void OnConstruct() {}
    // Runs after a child was added, removed or moved; a list lays its children out here.
    virtual void OnChildrenChanged() {}

private:
    friend struct PackageBuilder;
    std::vector<GObject*> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    bool opaque_ = false;
};

}  // namespace gui
