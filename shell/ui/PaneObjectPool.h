#pragma once
// A pool of generated view objects of one class, made with the class's static CreateInstance(). Idle
// objects wait, out of the UI tree, with their engine objects under a hidden holder ("<T>Pool",
// inactive, kept across scene loads). Recycling runs no reset. The toolkit owns the objects: the
// shared pointers handed out do not.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPool.h"
#include "lang/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GObject.h"

namespace game {

template <class T>
class PaneObjectPool : public fw::IObjectPool<T> {
    static_assert(std::is_base_of_v<gui::GObject, T>, "a view pool holds UI objects");

public:
    using CreateAction = T* (*)();

    PaneObjectPool() : PoolName(lang::TypeName<T>()) {
        engine::GameObject* holder = engine::GameObject::Create(PoolName + "Pool");
        holder->SetActive(false);
        engine::GameObject::DontDestroyOnLoad(holder);
        objParent = holder;
        if constexpr (requires {
                          { T::CreateInstance() } -> std::convertible_to<T*>;
                      }) {
            createAction = [] { return static_cast<T*>(T::CreateInstance()); };
        } else {
            fw::LogUtil::LogError("PaneObjectPool 未找到实例化函数 ，无法创建对象池");
        }
    }
    ~PaneObjectPool() override = default;
    PaneObjectPool(const PaneObjectPool&) = delete;
    PaneObjectPool& operator=(const PaneObjectPool&) = delete;

    const std::string PoolName;

    void Preload(int count) override {
        if (!createAction) return;
        for (int i = 0; i < count; ++i) {
            if (T* made = createAction()) Park(made);
        }
    }

    // An idle object, or a new one; nullptr without a factory.
    std::shared_ptr<T> Get() override {
        while (!objs.empty()) {
            T* idle = objs.back();
            objs.pop_back();
            // One disposed while it waited is gone for good.
            if (idle && !idle->IsDisposed()) return Share(idle);
        }
        T* made = createAction ? createAction() : nullptr;
        return made ? Share(made) : nullptr;
    }

    void Recycle(std::shared_ptr<T> obj) override {
        if (!obj || obj->IsDisposed()) return;
        Park(obj.get());
    }

    // Drops the idle objects, disposing them, and destroys the holder.
    void Clear() override {
        for (T* idle : objs)
            if (idle && !idle->IsDisposed()) idle->Dispose();
        objs.clear();
        engine::GameObject::Destroy(objParent.Get());
        objParent.Reset();
    }

    void Initialize(const std::shared_ptr<T>& /*obj*/) {}

    int IdleCount() const { return static_cast<int>(objs.size()); }
    engine::GameObject* Holder() const { return objParent.Get(); }

private:
    static std::shared_ptr<T> Share(T* object) {
        return std::shared_ptr<T>(object, [](T*) {});
    }

    void Park(T* object) {
        object->RemoveFromParent();
        if (engine::GameObject* holder = objParent.Get()) {
            if (engine::GameObject* own = object->gameObject()) own->SetParent(holder);
        }
        objs.push_back(object);
    }

    CreateAction createAction = nullptr;
    std::vector<T*> objs;
    engine::Weak<engine::GameObject> objParent;
};

}  // namespace game
