/*
 * Holds the scene and carries out its phases. One list owns the objects; a second, flat list of
 * components in creation order is what the start, update, pause and quit passes walk. Destroy only
 * marks a tree as ended, and RunDestruction later makes the final callbacks, unlinks and frees it,
 * then handles a scene load and frame-end work. Flags on each component keep Awake to a single
 * call and pair OnEnable with OnDisable, whether a change comes from Attach, SetActive, SetParent
 * or destruction. No locks are taken, so calls belong on the thread that runs the frames.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineInternal.h"

namespace engine {

namespace detail {

namespace {

struct SceneState {
    // Owns the objects. Pointers handed out elsewhere stay usable until DestroyMarked takes the
    // object off this list.
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> components;                // creation order; null once freed
    // Set by Destroy so that a frame without destructions need not search the list for marked
    // objects.
    bool destroyPending = false;
    bool loadPending = false;
    std::vector<std::function<void()>> frameEnd;  // after the frame's destruction and scene load
};

// Never freed: objects still alive at process exit must not be torn down among static destructors.
SceneState& Scene() {
    static SceneState* scene = new SceneState();
    return *scene;
}

// A destroyed object stays in the lists until the destruction pass; this check stops phase
// callbacks to it at once.
bool Live(const Component* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); }

}  // namespace

const std::vector<Component*>& SceneComponents() { return Scene().components; }

// Walks the components by index: callbacks may add components, which then sit at the end.
template <class F>
void ForEachLive(bool startedOnly, F&& call) {
    auto& list = Scene().components;
    // Fixed before the walk, so a component added by a callback is first visited in the next pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!Live(c)) continue;
        if (startedOnly && !EngineAccess::Started(*c)) continue;
        Guarded([&] { call(*c); });
    }
}

// Unlike ForEachLive this reads the size anew each time, so a component attached by a Start is
// started in the same pass. One that is inactive now is picked up by a later call.
void RunStarts() {
    auto& list = Scene().components;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!Live(c) || EngineAccess::Started(*c)) continue;
        // Marked before the call: a Start that throws is logged and not tried again, and the
        // component still gets its updates.
        EngineAccess::SetStarted(*c);
        Guarded([&] { EngineAccess::Start(*c); });
    }
}

void RunFixedUpdate() {
    ForEachLive(true, [](Component& c) { EngineAccess::FixedUpdate(c); });
}
void RunUpdate() {
    ForEachLive(true, [](Component& c) { EngineAccess::Update(c); });
}
void RunLateUpdate() {
    ForEachLive(true, [](Component& c) { EngineAccess::LateUpdate(c); });
}

// Needs Awake but not Start, so a component attached since the last start pass is told as well.
void DeliverPause(bool paused) {
    ForEachLive(false, [paused](Component& c) {
        if (EngineAccess::Awoken(c)) EngineAccess::OnApplicationPause(c, paused);
    });
}

void DeliverQuit() {
    ForEachLive(false, [](Component& c) {
        if (EngineAccess::Awoken(c)) EngineAccess::OnApplicationQuit(c);
    });
}

void DeliverMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage: no active object named " + objectName);
        return;
    }
    // Copied before any runs, because a handler may register messages or attach components and so
    // change the lists being read. Freeing waits for the destruction pass, so a handler that
    // destroys the target does not pull memory from under the next one.
    std::vector<Component::MessageHandler> handlers;
    for (Component* c : target->GetComponents<Component>())
        for (auto& [name, handler] : EngineAccess::Messages(*c))
            if (name == method && handler) handlers.push_back(handler);
    if (handlers.empty()) {
        Debug::LogWarning("SendMessage: " + method + " has no receiver on " + objectName);
        return;
    }
    for (auto& handler : handlers) Guarded([&] { handler(text); });
}

void RequestSceneLoad() { Scene().loadPending = true; }
void RequestFrameEnd(std::function<void()> work) { Scene().frameEnd.push_back(std::move(work)); }

namespace {

void MarkTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children()) MarkTree(child, out);
}

}  // namespace

// OnDestroy and frame-end work can create objects, so it repeats until the scene is empty, for at
// most 8 rounds.
void DestroyAllObjects() {
    auto& scene = Scene();
    // Dropped first, or work queued to build the next scene would run inside RunDestruction below.
    scene.frameEnd.clear();
    for (int round = 0; round < 8 && !scene.objects.empty(); ++round) {
        std::vector<GameObject*> all;
        for (auto& o : scene.objects) all.push_back(o.get());
        for (GameObject* o : all) GameObject::Destroy(o);
        RunDestruction();
    }
    scene.loadPending = false;
    scene.frameEnd.clear();
    scene.components.clear();
}

namespace {

// The object and those below it that follow its state (own flag set), parents before children.
void Following(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children())
        if (child->activeSelf()) Following(child, out);
}

}  // namespace

void EngineAccess::ActiveChanged(GameObject* top, bool nowActive) {
    std::vector<GameObject*> affected;
    // A child whose own flag is off was inactive before and stays so; it and everything below it
    // get no calls.
    Following(top, affected);
    // Collected up front, then looked up again one by one, because a callback may destroy or
    // rearrange objects further down the list.
    std::vector<Weak<GameObject>> objects(affected.begin(), affected.end());
    for (auto& weak : objects) {
        GameObject* o = weak.Get();
        if (!o) continue;
        // Callbacks may add components or flip the state back; stop once the state has changed again.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (o->activeInHierarchy() != nowActive) break;
            Component* c = o->components_[i].get();
            if (nowActive) {
                // First activation of a component that was attached while its object was inactive.
                // Later activations skip this.
                if (!c->awoken_) {
                    c->awoken_ = true;
                    Guarded([&] { c->Awake(); });
                }
                // Checked again because Awake may have switched the object off. The flag is set
                // before the call, so a SetActive(false) inside OnEnable finds it and sends the
                // matching OnDisable.
                if (!c->enabledCalled_ && o->activeInHierarchy()) {
                    c->enabledCalled_ = true;
                    Guarded([&] { c->OnEnable(); });
                }
            } else {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    Guarded([&] { c->OnDisable(); });
                }
                // Done for each component, including one whose OnEnable has not run.
                StopRoutinesOf(c);
            }
        }
    }
}

// Handles one batch: the objects marked when it begins. What their callbacks destroy is left for
// the next pass of RunDestruction.
bool EngineAccess::DestroyMarked() {
    auto& scene = Scene();
    std::vector<GameObject*> doomed;
    for (auto& o : scene.objects)
        if (o->IsDestroyed() && !o->dying_) doomed.push_back(o.get());
    if (doomed.empty()) return false;
    // The whole batch is flagged before the first callback, so the unlinking below can tell
    // objects about to go from those that stay.
    for (GameObject* o : doomed) o->dying_ = true;

    for (GameObject* o : doomed)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Each call needs its counterpart: OnDisable follows only an OnEnable, and OnDestroy
            // only an Awake. A component that was never active gets neither.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Guarded([&] { c->OnDisable(); });
            }
            StopRoutinesOf(c);
            if (c->awoken_) Guarded([&] { c->OnDestroy(); });
        }

    // Unlink, then free outside the scene's list: destructors may create or destroy objects.
    for (GameObject* o : doomed) {
        // Only links to survivors need cutting; a doomed parent and its doomed children go
        // together.
        if (o->parent_ && !o->parent_->dying_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
        for (GameObject* child : o->children_)
            if (!child->dying_) child->parent_ = nullptr;  // parented under it during its OnDestroy
    }
    std::vector<std::unique_ptr<GameObject>> freed;
    auto& objects = scene.objects;
    // Stable, because the remaining objects must keep creation order, which Find depends on.
    auto keep = std::stable_partition(objects.begin(), objects.end(), [](auto& o) { return !o->dying_; });
    std::move(keep, objects.end(), std::back_inserter(freed));
    objects.erase(keep, objects.end());
    // Must come before the freeing: the test reads each component's object.
    std::erase_if(scene.components, [](Component* c) { return c->gameObject_->dying_; });
    // By now neither scene list holds these objects, so a destructor that calls back into the
    // scene does not meet them.
    freed.clear();
    return true;
}

// With one Destroy and one LoadScene in the same frame, pass one frees the destroyed object, pass
// two marks the objects not kept, pass three frees those, and pass four finds nothing and stops.
void RunDestruction() {
    auto& scene = Scene();
    // OnDestroy may destroy more; a bounded number of passes keeps a runaway chain from hanging a frame.
    for (int pass = 0; pass < 16; ++pass) {
        if (scene.destroyPending) {
            // Cleared before the pass, so a Destroy made inside OnDestroy sets it again and gets
            // another pass.
            scene.destroyPending = false;
            if (EngineAccess::DestroyMarked()) continue;
        }
        // Reached only when no marked object was found, so a load waits until earlier destructions
        // are finished.
        if (!scene.loadPending) break;
        scene.loadPending = false;
        for (auto& o : scene.objects)
            if (!o->IsKeptOnLoad()) GameObject::Destroy(o.get());
    }
    // What these ask for (a destruction, a load, more frame-end work) happens at the next frame's end.
    std::vector<std::function<void()>> work;
    work.swap(scene.frameEnd);
    for (auto& w : work) Guarded(w);
}

}  // namespace detail

// Component

Component::Component() = default;

Component::~Component() = default;

const std::string& Component::name() const {
    // The function returns a reference, so the fallback must outlive the call. It serves a
    // component not yet attached, for example in its constructor.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const { return gameObject_ && gameObject_->activeInHierarchy(); }

// A component holds one handler per method; registering again replaces it in place. DeliverMessage
// skips an empty handler.
void Component::RegisterMessage(std::string method, MessageHandler handler) {
    for (auto& entry : messages_)
        if (entry.first == method) {
            entry.second = std::move(handler);
            return;
        }
    messages_.emplace_back(std::move(method), std::move(handler));
}

// GameObject

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}

// Components go first, while the object's other members still exist for their destructors to use.
GameObject::~GameObject() { components_.clear(); }

// The scene owns the result; callers must not delete it. Under a destroyed parent, SetParent marks
// the new object as destroyed too.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    detail::Scene().objects.emplace_back(object);
    if (parent) object->SetParent(parent);
    return object;
}

// With duplicate names the earliest created active object wins. The search is linear over the
// whole scene.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& o : detail::Scene().objects)
        if (!o->IsDestroyed() && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// Ends the life of the tree and its components at once, so IsDestroyed() is true on return, while
// memory and callbacks wait for RunDestruction. Null or a second call does nothing.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    std::vector<GameObject*> tree;
    detail::MarkTree(object, tree);
    for (GameObject* o : tree) {
        o->life_.End();
        for (auto& c : o->components_) c->life_.End();
    }
    detail::Scene().destroyPending = true;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag goes on the current root, and IsKeptOnLoad asks whichever root an object has at
    // load time. A child later moved under a root without the flag is therefore no longer kept.
    object->root()->kept_ = true;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes; callbacks follow when the parent is
    // activated.
    if (activeInHierarchy() != before) detail::EngineAccess::ActiveChanged(this, !before);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent. Meeting this object would close a loop, and every walk to the
    // root would then run forever.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("GameObject::SetParent: " + name_ + " cannot become a child of itself");
            return;
        }
    const bool before = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // A child goes with its parent.
    if (parent_ && parent_->IsDestroyed()) Destroy(this);
    // Moving between an active and an inactive parent counts as switching the object on or off,
    // with the same callbacks as SetActive.
    if (activeInHierarchy() != before) detail::EngineAccess::ActiveChanged(this, !before);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions once this object is taken out: with A, B, C, moving A to 1 gives B,
// A, C. A negative or too large index means last, and a root has no siblings to order.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int last = static_cast<int>(siblings.size());
    const int at = index < 0 || index > last ? last : index;
    siblings.insert(siblings.begin() + at, this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsKeptOnLoad() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kept_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Keeps the frame phases away from a component added to an object already destroyed.
    if (IsDestroyed()) c->life_.End();
    components_.push_back(std::move(component));
    // Listed before Awake runs, so components that Awake attaches come after this one.
    detail::Scene().components.push_back(c);
    // On an inactive object Awake waits for the first activation, in ActiveChanged.
    if (!activeInHierarchy()) return;
    c->awoken_ = true;
    detail::Guarded([&] { detail::EngineAccess::Awake(*c); });
    // Awake may have changed the state itself. If it switched the object off and on again,
    // ActiveChanged has already sent OnEnable, and the flag prevents a second one.
    if (!c->enabledCalled_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        detail::Guarded([&] { detail::EngineAccess::OnEnable(*c); });
    }
}

}  // namespace engine
