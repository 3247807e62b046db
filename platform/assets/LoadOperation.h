#pragma once
// The asynchronous loads of the asset layer. A load is started at once and finished at the start of
// the next frame (with the engine's posted tasks): it reads and imports its files then and completes,
// so a routine that waits on it goes on in that same frame's routine phase.
#include <functional>
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/engine/Routine.h"

namespace assets {

class AssetBundle;

class LoadOperation : public engine::AsyncOperation {
protected:
    friend class Resources;
    friend class AssetBundle;

    // Runs work at the start of the next frame and then completes the operation.
    static void Finish(std::shared_ptr<LoadOperation> operation, std::function<void(LoadOperation&)> work);
};

// The result of an asynchronous load of one asset (from the resources or from a bundle).
class AssetLoadRequest : public LoadOperation {
public:
    // nullptr until done, and when there was no such asset.
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> AssetAs() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    friend class Resources;
    friend class AssetBundle;
    std::shared_ptr<assets::Asset> asset_;
};

using ResourceRequest = AssetLoadRequest;
using AssetBundleRequest = AssetLoadRequest;

// The result of an asynchronous bundle load.
class AssetBundleCreateRequest : public LoadOperation {
public:
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

private:
    friend class AssetBundle;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace assets
