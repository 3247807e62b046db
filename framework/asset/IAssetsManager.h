#pragma once
// The asset module: built-in resources (addressed by path, used whenever no bundle is named) and asset
// bundles with their manifest, each with synchronous and asynchronous loads.
//
// T is an asset type of the asset layer (assets::TextAsset, audio::AudioClip, audio::AudioMixer,
// assets::GameObjectTemplate, ...). The typed loads are templates over untyped cores that a module
// implements and may override.
#include <memory>
#include <string>
#include <type_traits>

#include "framework/asset/AssetRequest.h"
#include "framework/core/IGameModule.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/GameObjectTemplate.h"
#include "platform/engine/GameObject.h"

namespace fw {

class IAssetsManager : public IGameModule {
public:
    // A new copy of the template, or its component T when T is a component type; nullptr when the load
    // gave nothing (or the copy has no T).
    template <class T = engine::GameObject>
    T* Instantiate(const std::string& abName, const std::string& resPath) {
        return Copy<T>(Load<assets::GameObjectTemplate>(abName, resPath));
    }
    template <class T = engine::GameObject>
    T* Instantiate(const std::string& resPath) {
        return Copy<T>(Load<assets::GameObjectTemplate>(resPath));
    }
    template <class T = engine::GameObject>
    std::shared_ptr<InstantiateRequest<T>> InstantiateAsync(const std::string& abName,
                                                            const std::string& resPath) {
        auto request = std::make_shared<InstantiateRequest<T>>();
        CoroutineUtil::StartCoroutine(
            CopyWhenLoaded<T>(LoadAsync<assets::GameObjectTemplate>(abName, resPath), request));
        return request;
    }
    template <class T = engine::GameObject>
    std::shared_ptr<InstantiateRequest<T>> InstantiateAsync(const std::string& resPath) {
        auto request = std::make_shared<InstantiateRequest<T>>();
        CoroutineUtil::StartCoroutine(
            CopyWhenLoaded<T>(LoadAsync<assets::GameObjectTemplate>(resPath), request));
        return request;
    }

    // The asset named by the last segment of resPath in the bundle; nullptr (logged) when missing.
    template <class T>
    std::shared_ptr<T> Load(const std::string& abName, const std::string& resPath) {
        return std::dynamic_pointer_cast<T>(LoadAsset(abName, resPath, assets::TypeOf<T>()));
    }
    // The built-in resource; nullptr (logged) when missing.
    template <class T>
    std::shared_ptr<T> Load(const std::string& resPath) {
        return std::dynamic_pointer_cast<T>(LoadResource(resPath, assets::TypeOf<T>()));
    }

    // The bundle, with its dependencies loaded first; nullptr (logged) when its file is missing.
    virtual std::shared_ptr<assets::AssetBundle> LoadAssetBundle(const std::string& abName) = 0;
    virtual std::shared_ptr<AssetRequest<assets::AssetBundle>> LoadAssetBundleAsync(
        const std::string& abName) = 0;
    virtual void ReleaseAssetBundle(const std::string& abName, bool unloadAllLoadedObjects) = 0;

    // Returned at once; always completed later, with none when anything along the way failed.
    template <class T>
    std::shared_ptr<AssetRequest<T>> LoadAsync(const std::string& abName, const std::string& resPath) {
        auto request = std::make_shared<AssetRequest<T>>();
        LoadAssetAsync(abName, resPath, assets::TypeOf<T>(), request);
        return request;
    }
    template <class T>
    std::shared_ptr<AssetRequest<T>> LoadAsync(const std::string& resPath) {
        auto request = std::make_shared<AssetRequest<T>>();
        LoadResourceAsync(resPath, assets::TypeOf<T>(), request);
        return request;
    }

    virtual void Unload(const std::string& abName, bool unloadAllLoadedObjects) = 0;
    virtual void Clear() = 0;

    // The cores of the typed loads.
    virtual std::shared_ptr<assets::Asset> LoadAsset(const std::string& abName, const std::string& resPath,
                                                     const assets::AssetType& type) = 0;
    virtual std::shared_ptr<assets::Asset> LoadResource(const std::string& resPath,
                                                        const assets::AssetType& type) = 0;
    virtual void LoadAssetAsync(const std::string& abName, const std::string& resPath,
                                const assets::AssetType& type, std::shared_ptr<AssetRequestBase> request) = 0;
    virtual void LoadResourceAsync(const std::string& resPath, const assets::AssetType& type,
                                   std::shared_ptr<AssetRequestBase> request) = 0;

private:
    template <class T>
    static T* Copy(const std::shared_ptr<assets::GameObjectTemplate>& source) {
        if (!source) return nullptr;
        engine::GameObject* copy = source->Instantiate();
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return copy;
        } else {
            return copy->GetComponent<T>();
        }
    }
    template <class T>
    static engine::Routine CopyWhenLoaded(std::shared_ptr<AssetRequest<assets::GameObjectTemplate>> load,
                                          std::shared_ptr<InstantiateRequest<T>> request) {
        co_yield load;
        request->SetInstance(Copy<T>(load->Asset()));
    }
};

}  // namespace fw
