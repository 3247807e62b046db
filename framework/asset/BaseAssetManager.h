#pragma once
// The framework's asset module. Bundles are cached under their lower-case names until released;
// asynchronous bundle loads of one name share one file load; the manifest is read once, at
// initialization.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/IAssetsManager.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/engine/Routine.h"

namespace fw {

class BaseAssetManager : public IAssetsManager {
public:
    void Initialize() override;
    // Starts reading on a worker the manifest that Initialize reads, so the first frame does not.
    static void PrepareAhead();
    void Update(float) override {}
    void Terminate() override { Clear(); }

    std::shared_ptr<assets::AssetBundle> LoadAssetBundle(const std::string& abName) final;
    std::shared_ptr<AssetRequest<assets::AssetBundle>> LoadAssetBundleAsync(const std::string& abName) final;
    void ReleaseAssetBundle(const std::string& abName, bool unloadAllLoadedObjects) final;
    void Unload(const std::string& abName, bool unloadAllLoadedObjects) final;
    void Clear() final;

    std::shared_ptr<assets::Asset> LoadAsset(const std::string& abName, const std::string& resPath,
                                             const assets::AssetType& type) override;
    std::shared_ptr<assets::Asset> LoadResource(const std::string& resPath,
                                                const assets::AssetType& type) override;
    void LoadAssetAsync(const std::string& abName, const std::string& resPath, const assets::AssetType& type,
                        std::shared_ptr<AssetRequestBase> request) override;
    void LoadResourceAsync(const std::string& resPath, const assets::AssetType& type,
                           std::shared_ptr<AssetRequestBase> request) override;

    // The cached bundle of that lower-case name, or nullptr.
    std::shared_ptr<assets::AssetBundle> CachedBundle(const std::string& lowerName) const;
    const std::shared_ptr<assets::AssetBundleManifest>& Manifest() const { return assetBundleManifest; }

private:
    using BundleCallback = std::function<void(std::shared_ptr<assets::AssetBundle>)>;

    std::shared_ptr<assets::AssetBundle> LoadAssetBundle(const std::string& abName,
                                                         std::vector<std::string>& chain);
    // chain: the bundles whose dependencies are being loaded on the way to this one; a dependency found
    // there closes a cycle and is left to the load already under way.
    engine::Routine LoadAssetBundleAsyncRoutine(std::string name, BundleCallback callback,
                                                std::vector<std::string> chain);
    void StartAssetBundleLoad(const std::string& name, BundleCallback callback,
                              std::vector<std::string> chain);
    static engine::Routine LoadAssetRoutine(std::shared_ptr<assets::AssetBundle> bundle, std::string abName,
                                            std::string resPath, assets::AssetType type,
                                            std::shared_ptr<AssetRequestBase> request);

    std::shared_ptr<assets::AssetBundleManifest> assetBundleManifest;
    std::map<std::string, std::shared_ptr<assets::AssetBundle>> assetBundles;
    std::map<std::string, std::vector<BundleCallback>> loadingAssetBundle;
};

}  // namespace fw
