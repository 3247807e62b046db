#pragma once
// Engine objects and their components.
//
// The engine's scene owns every object; an object owns its components. Pointers stay valid until the
// end of the frame in which the object is destroyed. Code that keeps one across frames holds a
// Weak<T>, which turns empty once the object is gone.
//
// Component lifecycle, called by the engine on the main thread:
//   Awake, OnEnable   when added to an active object (or when its object first becomes active)
//   Start             once, before its first FixedUpdate or Update
//   FixedUpdate       every fixed step; Update and LateUpdate every frame, while the object is active
//   OnDisable         when its object leaves the active hierarchy, and before OnDestroy
//   OnDestroy         when the object is destroyed (end of frame, scene load, engine shutdown)
//   OnApplicationPause(bool), OnApplicationQuit   to components of active objects
// Routines of a component stop when its object is deactivated or destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lang/Life.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
struct EngineAccess;
// Every component of the scene in creation order.
const std::vector<Component*>& SceneComponents();
}  // namespace detail

// A handle that does not keep the object alive: Get() gives nullptr once the object has been freed,
// Live() once it has been destroyed.
template <class T>
using Weak = lang::Weak<T>;

class Component {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The owning object; set before Awake (not yet in the constructor).
    GameObject* gameObject() const { return gameObject_; }
    // The owning object's name.
    const std::string& name() const;
    // Whether its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return life_.Ended(); }
    lang::Life::Token LifeToken() const { return life_.Of(); }

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step at once and schedules the rest. Refused (logged, empty handle) when
    // the object is inactive or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    // Stops a routine this component started; others are ignored. Safe from inside the routine.
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Host messages: SendMessage(objectName, method, text) calls the handler registered here under
    // that method name. Registering a name again replaces its handler.
    void RegisterMessage(std::string method, MessageHandler handler);

private:
    friend class GameObject;
    friend struct detail::EngineAccess;

    GameObject* gameObject_ = nullptr;
    lang::Life life_;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    std::vector<std::pair<std::string, MessageHandler>> messages_;
};

class GameObject {
public:
    // A new object in the scene, active, as a child of parent when given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The first active object of that name in creation order, or nullptr.
    static GameObject* Find(std::string_view name);
    // Marks the object and its children; they are destroyed at the end of the current frame (of the
    // next one when called between frames). nullptr and repeated calls are ignored.
    static void Destroy(GameObject* object);
    // Keeps the object's whole hierarchy (from its root) across Engine::LoadScene.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique among the objects of a run; never 0 or -1.
    int GetInstanceID() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Delivers OnEnable / OnDisable at once to the components whose active state changes.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // nullptr makes it a root. A parent that is the object itself or one of its children is refused.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Position among the parent's children (0 for a root). Setting a negative index or one past the
    // end makes it the last child.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();

    bool IsDestroyed() const { return life_.Ended(); }
    bool IsKeptOnLoad() const;
    lang::Life::Token LifeToken() const { return life_.Of(); }

    // Creates the component, attaches it, and (on an active object) calls Awake and OnEnable.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component that is a T, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

private:
    friend struct detail::EngineAccess;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    int instanceId_ = 0;
    bool activeSelf_ = true;
    bool kept_ = false;
    bool dying_ = false;  // its OnDestroy pass has begun
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    lang::Life life_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Every component that is a T on an active object not being destroyed, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* c : detail::SceneComponents())
        if (c && !c->IsDestroyed() && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}

}  // namespace engine
