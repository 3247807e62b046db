#pragma once
// Pools of engine components whose instances are copies of a template asset. The pooled class names
// its template by specialising EngineObjectPoolAsset for itself (a declaration on a base class does
// not count for the derived one):
//
//     template <>
//     struct fw::EngineObjectPoolAsset<AudioPlayer> {
//         static EngineObjectPoolAssetAttribute Get() { return {false, "", "Audio/AudioPlayer"}; }
//     };
//
// The template is a GameObjectTemplate that carries a component registered under T's simple name; the
// pool registers T under that name itself. Idle instances hang under an inactive holder object,
// "<T>Pool", kept across scene loads. Objects go out as shared pointers that do not own the engine
// object: the scene does.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/IAssetsManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPool.h"
#include "lang/Format.h"
#include "lang/TypeName.h"
#include "platform/assets/GameObjectTemplate.h"
#include "platform/engine/GameObject.h"

namespace fw {

struct EngineObjectPoolAssetAttribute {
    bool IsAssetBundle = false;
    std::string AssetBundleName;
    std::string Path;
};

// No declaration unless specialised.
template <class T>
struct EngineObjectPoolAsset {};

template <class T>
class EngineObjectPool : public IObjectPool<T> {
public:
    EngineObjectPool() {
        InitializeTemplate();
        engine::GameObject* holder = engine::GameObject::Create(std::string(lang::TypeName<T>()) + "Pool");
        holder->SetActive(false);
        engine::GameObject::DontDestroyOnLoad(holder);
        objParent = holder;
    }

    std::shared_ptr<T> Get() override {
        while (!objs.empty()) {
            engine::Weak<T> idle = objs.back();
            objs.pop_back();
            if (T* live = idle.Live()) return Share(live);
        }
        T* made = Create();
        return made ? Share(made) : nullptr;
    }

    void Recycle(std::shared_ptr<T> obj) override {
        if (!obj) return;
        // An instance of this pool that the scene has destroyed meanwhile is dropped. Instances are
        // known by the life token that their handles share, never by address: a new instance may
        // live where a destroyed one was.
        const std::weak_ptr<const void> token(obj);
        if (auto it = made_.find(token); it != made_.end()) {
            if (!it->second || it->second.IsDestroyed()) {
                made_.erase(it);
                return;
            }
        } else {
            made_.emplace(token, engine::Weak<T>(obj.get()));
        }
        T* raw = obj.get();
        if (engine::GameObject* holder = objParent.Get()) raw->gameObject()->SetParent(holder);
        objs.push_back(engine::Weak<T>(raw));
    }

    // The instances wait under the holder, as recycled ones do, so that Clear takes them too.
    void Preload(int count) override {
        for (int i = 0; i < count; ++i) {
            T* made = Create();
            if (!made) return;
            if (engine::GameObject* holder = objParent.Get()) made->gameObject()->SetParent(holder);
            objs.push_back(engine::Weak<T>(made));
        }
    }

    // Destroys the holder with the idle instances; the pool is not used afterwards.
    void Clear() override {
        objs.clear();
        made_.clear();
        if (engine::GameObject* holder = objParent.Live())
            engine::GameObject::Destroy(holder);
        objParent.Reset();
    }

    const std::shared_ptr<assets::GameObjectTemplate>& Template() const { return templateAsset; }
    engine::GameObject* Holder() const { return objParent.Get(); }
    int IdleCount() const { return static_cast<int>(objs.size()); }

private:
    void InitializeTemplate() {
        if constexpr (!requires { EngineObjectPoolAsset<T>::Get(); }) {
            LogUtil::LogError(
                "Not Find EngineObjectAssetPathAttribute, Require EngineObjectAssetPathAttribute Load "
                "Object");
        } else {
            const EngineObjectPoolAssetAttribute attribute = EngineObjectPoolAsset<T>::Get();
            const std::string component(lang::TypeName<T>());
            if (!assets::ComponentRegistry::Contains(component))
                assets::ComponentRegistry::Register<T>(component);
            if (IAssetsManager* assetsManager = App::Module<IAssetsManager>()) {
                templateAsset = attribute.IsAssetBundle
                                    ? assetsManager->Load<assets::GameObjectTemplate>(
                                          attribute.AssetBundleName, attribute.Path)
                                    : assetsManager->Load<assets::GameObjectTemplate>(attribute.Path);
            }
            if (!templateAsset) {
                LogUtil::LogError(lang::Format(
                    "EngineObjectPool Load Template Failed , IsAssetBundle : {0} , AssetBundleName : {1}, "
                    "Path : {2}",
                    attribute.IsAssetBundle ? "True" : "False", attribute.AssetBundleName, attribute.Path));
            }
        }
    }

    // A new active copy of the template, or nothing without a template.
    T* Create() {
        if (!templateAsset) return nullptr;
        engine::GameObject* copy = templateAsset->Instantiate();
        copy->SetActive(true);
        T* component = copy->GetComponent<T>();
        if (!component) {
            LogUtil::LogError("EngineObjectPool Template Has No " + std::string(lang::TypeName<T>()));
            engine::GameObject::Destroy(copy);
            return nullptr;
        }
        made_.emplace(std::weak_ptr<const void>(component->LifeToken()), engine::Weak<T>(component));
        return component;
    }

    static std::shared_ptr<T> Share(T* component) {
        return std::shared_ptr<T>(component->LifeToken(), component);
    }

    std::vector<engine::Weak<T>> objs;
    std::shared_ptr<assets::GameObjectTemplate> templateAsset;
    engine::Weak<engine::GameObject> objParent;
    // Every instance this pool made or took in, by its life token.
    std::map<std::weak_ptr<const void>, engine::Weak<T>, std::owner_less<>> made_;
};

}  // namespace fw
