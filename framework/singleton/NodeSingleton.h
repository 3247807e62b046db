#pragma once
// Process-wide instance of an engine component: the one active instance in the scene, else a copy of
// the template a SingletonPathAttribute names, else a new object named after the class with the
// suffix "Singleton". Not kept across scene loads; once its object is gone, the next use finds or
// makes another.
//
//     class NativeListener : public fw::NodeSingleton<NativeListener> {
//     protected:
//         void OnInit() override;
//     };
//
// A class may name templates among the built-in resources with
//     static std::vector<fw::SingletonPathAttribute> SingletonPaths();
#include <functional>
#include <string>
#include <vector>

#include "framework/core/LogUtil.h"
#include "framework/singleton/Singleton.h"
#include "lang/TypeName.h"
#include "platform/engine/GameObject.h"

namespace fw {

struct SingletonPathAttribute {
    std::string Path;
};

class NodeSingletonCreator {
public:
    // Makes a copy in the scene of the engine-object template at a built-in resource path, or nullptr
    // when there is none. The asset layer installs it; without one no template is found.
    using TemplateInstantiator = std::function<engine::GameObject*(const std::string& path)>;
    static void SetTemplateInstantiator(TemplateInstantiator instantiator);
    static engine::GameObject* InstantiateTemplate(const std::string& path);
};

template <class T>
T* SingletonCreator::CreateNodeSingleton() {
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
        LogUtil::LogError("场景中超过一个的类实例，请检查场景实例，类名为" + detail::FullTypeName<T>());
    }
    if constexpr (requires { T::SingletonPaths(); }) {
        for (const SingletonPathAttribute& attribute : T::SingletonPaths()) {
            if (T* component = CreateNodeSingletonOnPath<T>(attribute.Path)) return component;
        }
    }
    engine::GameObject* object = engine::GameObject::Create(std::string(lang::TypeName<T>()) + "Singleton");
    return object->AddComponent<T>();
}

template <class T>
T* SingletonCreator::CreateNodeSingletonOnPath(const std::string& path) {
    engine::GameObject* copy = NodeSingletonCreator::InstantiateTemplate(path);
    return copy ? copy->GetComponent<T>() : nullptr;
}

template <class T>
class NodeSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        T* made = SingletonCreator::CreateNodeSingleton<T>();
        instance = made;
        if (made) {
            static_cast<NodeSingleton*>(made)->OnInit();
        } else {
            LogUtil::LogError("创建单例失败,类型为：" + detail::FullTypeName<T>());
        }
        return instance.Get();
    }

protected:
    NodeSingleton() = default;
    virtual void OnInit() = 0;

private:
    static inline engine::Weak<T> instance;
};

}  // namespace fw
