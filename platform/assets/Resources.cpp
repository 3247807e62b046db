#include "platform/assets/Resources.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/assets/Files.h"
#include "platform/assets/Paths.h"
#include "platform/engine/MainThread.h"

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

// The files of an asynchronous load, read on a worker from the moment the load starts, so that the
// frame that finishes it only imports them. Each file's size and change time are kept: a file that
// changed in between, or a load that found nothing yet, is read again where the load finishes.
struct ReadAhead {
    struct File {
        AssetFile file;
        std::int64_t size = 0;
        std::int64_t changed = 0;
    };
    std::string root;  // the resources folder when the load started
    std::mutex mutex;
    bool done = false;
    std::vector<File> files;
};

namespace {

bool Stamp(const std::string& path, std::int64_t& size, std::int64_t& changed) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    size = static_cast<std::int64_t>(info.st_size);
    changed = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// The files read ahead for this folder and stem, when there are some and none has changed since.
std::optional<std::vector<AssetFile>> TakeReadAhead(ReadAhead* ahead) {
    if (!ahead || ahead->root != Paths::ResourcesPath()) return std::nullopt;
    std::vector<ReadAhead::File> files;
    {
        std::lock_guard lock(ahead->mutex);
        if (!ahead->done || ahead->files.empty()) return std::nullopt;
        files = std::move(ahead->files);
        ahead->files.clear();
    }
    std::vector<AssetFile> taken;
    for (ReadAhead::File& f : files) {
        std::int64_t size = 0, changed = 0;
        if (!Stamp(f.file.path, size, changed) || size != f.size || changed != f.changed) return std::nullopt;
        taken.push_back(std::move(f.file));
    }
    return taken;
}

}  // namespace

std::shared_ptr<Asset> Resources::Load(const std::string& path, const AssetType& type) {
    return Load(path, type, nullptr);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, const AssetType& type, ReadAhead* ahead) {
    if (!detail::IsSafeRelative(path)) return nullptr;
    auto key = std::make_pair(path, type.name);
    auto& assets = cache().assets;
    if (auto it = assets.find(key); it != assets.end()) {
        if (auto held = it->second.lock(); held && !held->IsDestroyed()) return held;
        assets.erase(it);
    }
    auto import = [&](AssetFile& read) -> std::shared_ptr<Asset> {
        std::shared_ptr<Asset> asset = type.import(read);
        if (asset) assets[key] = asset;
        return asset;
    };
    if (std::optional<std::vector<AssetFile>> files = TakeReadAhead(ahead)) {
        for (AssetFile& read : *files)
            if (std::shared_ptr<Asset> asset = import(read)) return asset;
        return nullptr;
    }
    std::filesystem::path full = std::filesystem::path(Paths::ResourcesPath()) / path;
    for (const std::string& file :
         detail::FilesWithStem(full.parent_path().string(), full.filename().string())) {
        std::optional<AssetFile> read = detail::ReadAssetFile(file);
        if (!read) continue;
        if (std::shared_ptr<Asset> asset = import(*read)) return asset;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const AssetType& type) {
    auto request = std::make_shared<ResourceRequest>();
    auto ahead = std::make_shared<ReadAhead>();
    if (detail::IsSafeRelative(path)) {
        ahead->root = Paths::ResourcesPath();
        std::filesystem::path full = std::filesystem::path(ahead->root) / path;
        engine::Worker::Run([ahead, folder = full.parent_path().string(), stem = full.filename().string()] {
            std::vector<ReadAhead::File> files;
            for (const std::string& file : detail::FilesWithStem(folder, stem)) {
                ReadAhead::File f;
                // Stamped before the read: a change while it reads shows at the take.
                if (!Stamp(file, f.size, f.changed)) continue;
                std::optional<AssetFile> read = detail::ReadAssetFile(file);
                if (!read) continue;
                f.file = std::move(*read);
                files.push_back(std::move(f));
            }
            std::lock_guard lock(ahead->mutex);
            ahead->files = std::move(files);
            ahead->done = true;
        });
    }
    LoadOperation::Finish(request, [path, type, ahead](LoadOperation& op) {
        static_cast<ResourceRequest&>(op).asset_ = Load(path, type, ahead.get());
    });
    return request;
}

}  // namespace assets
