#pragma once
// The base of every UI object: a node of the retained object tree.
//
// Geometry. (x, y) is the object's top-left corner in its parent's coordinates, or the pivot's place
// when the pivot is an anchor. Scale applies around the pivot (a fraction of the size). Global
// coordinates are screen pixels: the root carries the content scale (see GRoot.h).
//
// Lifetime. Objects are made with gui::New<T>() (or by the package factory) and are owned by the
// toolkit: a parent does not free its children, and removing an object from its parent leaves it
// alive. Dispose() ends an object for good: its children are disposed with it, it leaves its parent,
// its tweens, transitions and animations are stopped, its listeners are cleared and its engine object
// is destroyed, so nothing fires on a dead object. The memory stays until the process ends, so a
// pointer kept across frames can always ask IsDisposed(); a Weak<T> of it tells the same (Live()).
//
// Engine object. Each UI object can carry an engine object (gameObject(), made on first use) for
// components such as the skeletal-animation holder. It sits under the parent's engine object; the
// root's is kept across scene loads. It stays active whatever the object's visibility.
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/Events.h"
#include "platform/gui/Types.h"

namespace gui {

class GComponent;
class GGroup;

// Size relations only: the dependent's size changes by as much as the target's.
enum class RelationType { Size, Width, Height };

class GObject {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    float x() const { return x_; }
    float y() const { return y_; }
    Vector2 xy() const { return {x_, y_}; }
    void SetX(float x) { SetXY(x, y_); }
    void SetY(float y) { SetXY(x_, y); }
    void SetXY(float x, float y);
    void SetXY(Vector2 p) { SetXY(p.x, p.y); }

    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    void SetWidth(float w) { SetSize(w, height_); }
    void SetHeight(float h) { SetSize(width_, h); }
    // Negative sizes count as zero. Objects with a size relation to this one follow.
    void SetSize(float width, float height);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    Vector2 scale() const { return {scaleX_, scaleY_}; }
    void SetScale(float sx, float sy);
    void SetScale(Vector2 s) { SetScale(s.x, s.y); }

    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    void SetPivot(float px, float py, bool asAnchor = false);

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    GGroup* group() const { return group_; }
    void SetGroup(GGroup* group) { group_ = group; }
    // Visible itself and inside visible groups.
    bool internalVisible() const;

    const std::any& data() const { return data_; }
    void SetData(std::any data) { data_ = std::move(data); }

    // The package item this object was built from ("ui://" + package id + item id), or empty.
    const std::string& resourceURL() const { return resourceURL_; }

    GComponent* parent() const { return parent_; }
    void RemoveFromParent();
    // Whether the chain of parents reaches the root.
    bool onStage() const;

    // Sized to the root and kept so (a size relation to the root).
    void MakeFullScreen();
    void AddRelation(GObject* target, RelationType type);
    void RemoveRelation(GObject* target, RelationType type);

    Vector2 LocalToGlobal(Vector2 point) const;
    Vector2 GlobalToLocal(Vector2 point) const;
    // The root's logical coordinates (content scale not applied).
    Vector2 LocalToRoot(Vector2 point) const;
    Vector2 RootToLocal(Vector2 point) const;
    Vector2 LocalToParent(Vector2 point) const;
    Vector2 ParentToLocal(Vector2 point) const;

    EventListener& onClick() { return onClick_; }
    EventListener& onTouchBegin() { return onTouchBegin_; }
    // A click as a tap on this object would give one: its listeners, then its parents' (bubbling).
    // Visibility and touchability are not checked.
    void FireClick();

    // nullptr once disposed.
    engine::GameObject* gameObject();

    lang::Life::Token LifeToken() const { return life_.Of(); }
    virtual void Dispose();
    bool IsDisposed() const { return life_.Ended(); }

    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

protected:
    virtual void OnSizeChanged() {}

private:
    friend class GComponent;
    friend struct PackageBuilder;
    struct Dependent {
        GObject* object;
        RelationType type;
    };
    void SyncGameObjectParent();
    void DropRelations();

    std::string name_;
    float x_ = 0, y_ = 0;
    float width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float pivotX_ = 0, pivotY_ = 0;
    bool pivotAsAnchor_ = false;
    bool visible_ = true;
    bool touchable_ = true;
    bool resizing_ = false;
    float alpha_ = 1;
    GGroup* group_ = nullptr;
    GComponent* parent_ = nullptr;
    std::any data_;
    std::string resourceURL_;
    std::vector<Dependent> dependents_;
    std::vector<GObject*> relationTargets_;
    EventListener onClick_;
    EventListener onTouchBegin_;
    engine::Weak<engine::GameObject> gameObject_;
    lang::Life life_;  // ends at Dispose
};

// Hands an object to the toolkit, which keeps it until the process ends.
GObject* Adopt(std::unique_ptr<GObject> object);

template <class T, class... Args>
T* New(Args&&... args) {
    static_assert(std::is_base_of_v<GObject, T>);
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    Adopt(std::move(object));
    return raw;
}

// Dispatches a click from initiator up its parents, as a tap does (list items update their list's
// selection on the way).
void DispatchClick(GObject* initiator, Vector2 screenPoint);

}  // namespace gui
