#include "platform/assets/Resources.h"

#include <filesystem>
#include <map>
#include <utility>

#include "platform/assets/Files.h"
#include "platform/assets/Paths.h"

namespace assets {

namespace {
struct Cache {
    int generation = -1;
    std::map<std::pair<std::string, std::string_view>, std::weak_ptr<Asset>> assets;
};
Cache& cache() {
    static Cache c;
    if (c.generation != Paths::Generation()) {
        c.assets.clear();
        c.generation = Paths::Generation();
    }
    return c;
}
}  // namespace

std::shared_ptr<Asset> Resources::Load(const std::string& path, const AssetType& type) {
    if (!detail::IsSafeRelative(path)) return nullptr;
    auto key = std::make_pair(path, type.name);
    auto& assets = cache().assets;
    if (auto it = assets.find(key); it != assets.end()) {
        if (auto held = it->second.lock(); held && !held->IsDestroyed()) return held;
        assets.erase(it);
    }
    std::filesystem::path full = std::filesystem::path(Paths::ResourcesPath()) / path;
    for (const std::string& file :
         detail::FilesWithStem(full.parent_path().string(), full.filename().string())) {
        std::optional<AssetFile> read = detail::ReadAssetFile(file);
        if (!read) continue;
        if (std::shared_ptr<Asset> asset = type.import(*read)) {
            assets[key] = asset;
            return asset;
        }
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const AssetType& type) {
    auto request = std::make_shared<ResourceRequest>();
    LoadOperation::Finish(request, [path, type](LoadOperation& op) {
        static_cast<ResourceRequest&>(op).asset_ = Load(path, type);
    });
    return request;
}

}  // namespace assets
