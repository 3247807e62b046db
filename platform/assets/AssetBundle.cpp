#include "platform/assets/AssetBundle.h"

#include <filesystem>

#include "platform/assets/Files.h"

namespace assets {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    if (!detail::IsFolder(path)) return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->path_ = path;
    bundle->SetName(detail::LastSegment(path));
    bundle->files_ = detail::FilesBelow(path);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    LoadOperation::Finish(request, [path](LoadOperation& op) {
        static_cast<AssetBundleCreateRequest&>(op).bundle_ = LoadFromFile(path);
    });
    return request;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const std::string& file : files_) names.push_back(std::filesystem::path(file).filename().string());
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    const std::string wanted = ToLower(name);
    for (const std::string& file : files_) {
        std::filesystem::path p(file);
        if (ToLower(p.filename().string()) == wanted || ToLower(p.stem().string()) == wanted) return true;
    }
    return false;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const AssetType& type) {
    if (unloaded_ || name.empty()) return nullptr;
    const std::string wanted = ToLower(name);
    // The full file name first, so "bgm.ogg" never picks "bgm.json" over "bgm.ogg".
    for (const std::string& file : files_)
        if (ToLower(std::filesystem::path(file).filename().string()) == wanted)
            if (auto asset = LoadFile(file, type)) return asset;
    for (const std::string& file : files_)
        if (ToLower(std::filesystem::path(file).stem().string()) == wanted)
            if (auto asset = LoadFile(file, type)) return asset;
    return nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name,
                                                                const AssetType& type) {
    auto request = std::make_shared<AssetBundleRequest>();
    // The bundle stays alive until the load has finished.
    std::shared_ptr<AssetBundle> self = weak_from_this().lock();
    LoadOperation::Finish(request, [self, bundle = this, name = std::string(name), type](LoadOperation& op) {
        static_cast<AssetBundleRequest&>(op).asset_ = bundle->LoadAsset(name, type);
    });
    return request;
}

std::shared_ptr<Asset> AssetBundle::LoadFile(const std::string& file, const AssetType& type) {
    if (unloaded_) return nullptr;
    auto key = std::make_pair(file, type.name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    std::optional<AssetFile> read = detail::ReadAssetFile(file);
    if (!read) return nullptr;
    std::shared_ptr<Asset> asset = type.import(*read);
    if (asset) loaded_[key] = asset;
    return asset;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    if (unloadAllLoadedObjects)
        for (auto& [key, asset] : loaded_) asset->Destroy();
    loaded_.clear();
}

}  // namespace assets
