#pragma once
// An asset bundle: one folder, whose files (at any depth) are its assets. An asset is found by its
// file name or by its name without extension, without regard to letter case. Loaded assets are kept
// by the bundle, so a second load gives the same object.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/LoadOperation.h"

namespace assets {

class AssetBundle : public Asset, public std::enable_shared_from_this<AssetBundle> {
public:
    // nullptr when there is no such folder.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Finished at the start of the next frame (see LoadOperation.h).
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Starts reading these bundle folders (their lists of files and the files) on a worker, for a
    // LoadFromFile to come on the main thread: that bundle then imports what was read. A load that
    // comes first reads for itself, as does the load of a file that changed since, and any load made
    // on another thread.
    static void PrepareAhead(const std::vector<std::string>& paths);
    struct Prepared;  // what a worker read ahead (internal)

    // The folder it was loaded from.
    const std::string& path() const { return path_; }
    // File names of its assets, in path order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, TypeOf<T>()));
    }
    // nullptr when the bundle has no such asset of that type, or has been unloaded.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const AssetType& type);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const AssetType& type);
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
        return LoadAssetAsync(name, TypeOf<T>());
    }
    // Every asset of the bundle that is a T, in path order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> all;
        for (const std::string& file : files_)
            if (auto asset = std::dynamic_pointer_cast<T>(LoadFile(file, TypeOf<T>()))) all.push_back(asset);
        return all;
    }

    // Releases the bundle; with unloadAllLoadedObjects its loaded assets are destroyed too.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded_; }

private:
    std::shared_ptr<Asset> LoadFile(const std::string& file, const AssetType& type);

    std::string path_;
    std::vector<std::string> files_;
    std::shared_ptr<Prepared> prepared_;  // files read ahead, each taken once
    std::map<std::pair<std::string, std::string_view>, std::shared_ptr<Asset>> loaded_;
    bool unloaded_ = false;
};

}  // namespace assets
