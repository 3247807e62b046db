/*
 * Implements the shared base of the UI tree: geometry, size relations, coordinate conversion,
 * click bubbling, engine objects and disposal. Size changes spread from a target to its
 * dependents, while points and clicks travel along the chain of parents. Relations are recorded at
 * both ends, and the two records must change together. Listeners may dispose objects at any point,
 * so click dispatch holds weak references and asks again after each call.
 */
#include "platform/gui/GObject.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/GComponent.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GList.h"
#include "platform/gui/GRoot.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {
// Never destroyed, so objects outlive every static that may still point at them at exit.
std::vector<std::unique_ptr<GObject>>& Owned() {
    static auto& owned = *new std::vector<std::unique_ptr<GObject>>;
    return owned;
}

// NaN and infinities also become 0, which keeps them out of the size differences passed to
// dependents.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

GObject* Adopt(std::unique_ptr<GObject> object) {
    GObject* raw = object.get();
    if (raw) Owned().push_back(std::move(object));
    return raw;
}

GObject::GObject()
    : onClick_(this, "onClick"),
      onTouchBegin_(this, "onTouchBegin") {}

GObject::~GObject() = default;

void GObject::SetXY(float x, float y) {
    x_ = x;
    y_ = y;
}

void GObject::SetSize(float width, float height) {
    width = NonNegative(width);
    height = NonNegative(height);
    // Dependents receive the difference, not the new size: a target going from 100 to 150 wide
    // takes a dependent of width 30 to 80. The difference is taken after clamping, so it matches
    // the real change.
    float dw = width - width_;
    float dh = height - height_;
    if (dw == 0 && dh == 0) return;
    width_ = width;
    height_ = height;
    OnSizeChanged();
    resizing_ = true;
    // Iterates over a copy, since resizing a dependent can add or drop relations on this object.
    auto dependents = dependents_;
    for (const auto& d : dependents) {
        // One that is itself passing a change on is where a cycle of relations ends.
        if (d.object->IsDisposed() || d.object->resizing_) continue;
        float w = d.object->width_ + (d.type == RelationType::Height ? 0 : dw);
        float h = d.object->height_ + (d.type == RelationType::Width ? 0 : dh);
        d.object->SetSize(w, h);
    }
    resizing_ = false;
}

void GObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void GObject::SetPivot(float px, float py, bool asAnchor) {
    pivotX_ = px;
    pivotY_ = py;
    pivotAsAnchor_ = asAnchor;
}

// NaN and infinities count as fully opaque.
void GObject::SetAlpha(float alpha) { alpha_ = std::clamp(std::isfinite(alpha) ? alpha : 1.0f, 0.0f, 1.0f); }

bool GObject::internalVisible() const {
    if (!visible_) return false;
    for (const GGroup* g = group_; g; g = g->group()) {
        // Disposing a group does not clear its members' pointers to it. A dead group no longer
        // hides them, and the groups around it are not asked.
        if (g->IsDisposed()) break;
        if (!g->visible()) return false;
    }
    return true;
}

void GObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

bool GObject::onStage() const {
    const GObject* top = this;
    while (top->parent_) top = top->parent_;
    return dynamic_cast<const GRoot*>(top) != nullptr && !top->IsDisposed();
}

void GObject::MakeFullScreen() {
    GRoot* root = GRoot::inst();
    // The relation passes on only later changes, so the sizes must be equal before it is added.
    SetSize(root->width(), root->height());
    AddRelation(root, RelationType::Size);
}

void GObject::AddRelation(GObject* target, RelationType type) {
    if (!target || target == this || target->IsDisposed() || IsDisposed()) return;
    // A second identical entry would apply each size change twice.
    for (const auto& d : target->dependents_)
        if (d.object == this && d.type == type) return;
    target->dependents_.push_back({this, type});
    // A target is listed here once, however many relation types tie this object to it.
    if (std::find(relationTargets_.begin(), relationTargets_.end(), target) == relationTargets_.end())
        relationTargets_.push_back(target);
}

void GObject::RemoveRelation(GObject* target, RelationType type) {
    if (!target) return;
    std::erase_if(target->dependents_,
                  [&](const Dependent& d) { return d.object == this && d.type == type; });
    // The back reference must stay while a relation of another type to the same target remains.
    bool still = std::any_of(target->dependents_.begin(), target->dependents_.end(),
                             [&](const Dependent& d) { return d.object == this; });
    if (!still) std::erase(relationTargets_, target);
}

// Clears both directions, so that neither the targets nor the dependents keep a pointer to this
// object.
void GObject::DropRelations() {
    for (GObject* target : relationTargets_)
        std::erase_if(target->dependents_, [&](const Dependent& d) { return d.object == this; });
    relationTargets_.clear();
    for (const auto& d : dependents_) std::erase(d.object->relationTargets_, this);
    dependents_.clear();
}

// Scales around the pivot. For size 100x50 at (10, 20), pivot (0.5, 0.5) and scale 2, local (0, 0)
// maps to (60 - 100, 45 - 50) = (-40, -5). With the pivot as anchor, (10, 20) is the pivot's own
// place and the result is (-90, -30).
Vector2 GObject::LocalToParent(Vector2 p) const {
    Vector2 pivot(pivotX_ * width_, pivotY_ * height_);
    Vector2 origin(x_, y_);
    if (!pivotAsAnchor_) origin = origin + pivot;
    return {origin.x + (p.x - pivot.x) * scaleX_, origin.y + (p.y - pivot.y) * scaleY_};
}

Vector2 GObject::ParentToLocal(Vector2 p) const {
    Vector2 pivot(pivotX_ * width_, pivotY_ * height_);
    Vector2 origin(x_, y_);
    if (!pivotAsAnchor_) origin = origin + pivot;
    // A zero scale has no inverse; that axis then gives the pivot's coordinate.
    float lx = scaleX_ != 0 ? (p.x - origin.x) / scaleX_ : 0;
    float ly = scaleY_ != 0 ? (p.y - origin.y) / scaleY_ : 0;
    return {pivot.x + lx, pivot.y + ly};
}

Vector2 GObject::LocalToGlobal(Vector2 p) const {
    for (const GObject* o = this; o; o = o->parent_) p = o->LocalToParent(p);
    return p;
}

Vector2 GObject::GlobalToLocal(Vector2 p) const {
    // The inverse has to start at the outermost parent, but the links lead only upwards, so the
    // chain is collected first and walked backwards.
    std::vector<const GObject*> chain;
    for (const GObject* o = this; o; o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->ParentToLocal(p);
    return p;
}

Vector2 GObject::LocalToRoot(Vector2 p) const {
    for (const GObject* o = this; o && !dynamic_cast<const GRoot*>(o); o = o->parent_)
        p = o->LocalToParent(p);
    return p;
}

Vector2 GObject::RootToLocal(Vector2 p) const {
    std::vector<const GObject*> chain;
    for (const GObject* o = this; o && !dynamic_cast<const GRoot*>(o); o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->ParentToLocal(p);
    return p;
}

void GObject::FireClick() {
    if (IsDisposed()) return;
    DispatchClick(this, LocalToGlobal({width_ / 2, height_ / 2}));
}

engine::GameObject* GObject::gameObject() {
    if (IsDisposed()) return nullptr;
    // An engine object that was destroyed from elsewhere is replaced by a new one on the next
    // call.
    if (auto* go = gameObject_.Live()) return go;
    // Recurses up the tree, so the parents' engine objects are made first.
    engine::GameObject* parentObject = parent_ ? parent_->gameObject() : nullptr;
    auto* go = engine::GameObject::Create(name_.empty() ? "GObject" : name_, parentObject);
    if (dynamic_cast<GRoot*>(this)) engine::GameObject::DontDestroyOnLoad(go);
    gameObject_ = go;
    return go;
}

// Does nothing for an object without a live engine object, but may create the parent's.
void GObject::SyncGameObjectParent() {
    auto* go = gameObject_.Get();
    if (!go || go->IsDestroyed()) return;
    go->SetParent(parent_ ? parent_->gameObject() : nullptr);
}

void GObject::Dispose() {
    if (IsDisposed()) return;
    // Ended first, so that a nested Dispose returns at once and code run by the steps below
    // already sees the object as disposed.
    life_.End();
    tween::Kill(this);
    RemoveFromParent();
    DropRelations();
    group_ = nullptr;
    onClick_.Clear();
    onTouchBegin_.Clear();
    data_.reset();
    // Uses the weak reference directly, as gameObject() already returns nullptr here.
    if (auto* go = gameObject_.Live()) engine::GameObject::Destroy(go);
    gameObject_.Reset();
}

void DispatchClick(GObject* initiator, Vector2 screenPoint) {
    if (!initiator || initiator->IsDisposed()) return;
    // The route is fixed before the first listener runs, so moving objects in a listener does not
    // change it; objects disposed on the way are skipped.
    std::vector<lang::Weak<GObject>> chain;
    for (GObject* o = initiator; o; o = o->parent()) chain.emplace_back(o);
    EventContext context;
    context.initiator = initiator;
    context.type = "onClick";
    context.position = screenPoint;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        GObject* object = chain[i].Live();
        if (!object) continue;
        object->onClick().Invoke(context);
        if (context.isPropagationStopped()) return;
        // A list hears of the item after the item's own listeners and before its own onClick. The
        // item is checked again because those listeners may have disposed it.
        if (i + 1 < chain.size() && chain[i].Live()) {
            if (auto* list = dynamic_cast<GList*>(chain[i + 1].Live()))
                list->DispatchItemClick(object, context);
            if (context.isPropagationStopped()) return;
        }
    }
}

}  // namespace gui
