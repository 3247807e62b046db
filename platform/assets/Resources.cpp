#include "platform/assets/Resources.h"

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

// The files that may hold the resource at path below root: those of its folder with its name as stem.
std::vector<std::string> ResourceFiles(const std::string& root, const std::string& path) {
    const std::filesystem::path full = std::filesystem::path(root) / path;
    return detail::FilesWithStem(full.parent_path().string(), full.filename().string());
}
}  // namespace

// The files of an asynchronous load, read on a worker from the moment the load starts, so that the
// frame that finishes it only imports them. Each file's size and change time are kept: a file that
// changed in between, or a load that found nothing yet, is read again where the load finishes.
struct ReadAhead {
    using File = detail::StampedFile;
    std::string root;  // the resources folder when the load started
    std::mutex mutex;
    bool done = false;
    std::vector<File> files;

    // On a worker: the files of the resource at path below root.
    void Read(const std::string& path, const std::function<void(const std::vector<AssetFile>&)>& then = {}) {
        std::vector<File> read;
        for (const std::string& file : ResourceFiles(root, path))
            if (std::optional<File> f = detail::ReadStamped(file)) read.push_back(std::move(*f));
        if (then) {
            std::vector<AssetFile> files;
            for (const File& f : read) files.push_back(f.file);
            then(files);
        }
        std::lock_guard lock(mutex);
        files = std::move(read);
        done = true;
    }
};

namespace {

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
        if (!detail::Unchanged(f)) return std::nullopt;
        taken.push_back(std::move(f.file));
    }
    return taken;
}

// Resources read ahead for a load to come.
detail::TakeOnce<ReadAhead>& prepared() {
    static auto* p = new detail::TakeOnce<ReadAhead>();
    return *p;
}

std::shared_ptr<ReadAhead> TakePreparedAhead(const std::string& path) { return prepared().Take(path); }

}  // namespace

void Resources::PrepareAhead(const std::vector<std::string>& paths) { PrepareAhead(paths, nullptr); }

void Resources::PrepareAhead(const std::string& path,
                             std::function<void(const std::vector<AssetFile>&)> then) {
    PrepareAhead(std::vector<std::string>{path}, std::move(then));
}

void Resources::PrepareAhead(const std::vector<std::string>& paths,
                             std::function<void(const std::vector<AssetFile>&)> then) {
    const std::string root = Paths::ResourcesPath();
    std::vector<std::pair<std::shared_ptr<ReadAhead>, std::string>> work;
    for (const std::string& path : paths) {
        if (!detail::IsSafeRelative(path)) continue;
        auto ahead = std::make_shared<ReadAhead>();
        ahead->root = root;
        prepared().Put(path, ahead);
        work.emplace_back(std::move(ahead), path);
    }
    if (work.empty()) return;
    // The paths are put together on the worker too: this runs in the launch's frame.
    engine::Worker::Run([work = std::move(work), then = std::move(then)] {
        for (const auto& [ahead, path] : work) ahead->Read(path, then);
    });
}

std::optional<std::vector<AssetFile>> Resources::TakePrepared(const std::string& path) {
    std::shared_ptr<ReadAhead> ahead = TakePreparedAhead(path);
    return ahead ? TakeReadAhead(ahead.get()) : std::nullopt;
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, const AssetType& type) {
    std::shared_ptr<ReadAhead> ahead = TakePreparedAhead(path);
    return Load(path, type, ahead.get());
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
    for (const std::string& file : ResourceFiles(Paths::ResourcesPath(), path)) {
        std::optional<AssetFile> read = detail::ReadAssetFile(file);
        if (!read) continue;
        if (std::shared_ptr<Asset> asset = import(*read)) return asset;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const AssetType& type) {
    auto request = std::make_shared<ResourceRequest>();
    std::shared_ptr<ReadAhead> ahead = TakePreparedAhead(path);
    if (!ahead && detail::IsSafeRelative(path)) {
        ahead = std::make_shared<ReadAhead>();
        ahead->root = Paths::ResourcesPath();
        engine::Worker::Run([ahead, path] { ahead->Read(path); });
    }
    LoadOperation::Finish(request, [path, type, ahead](LoadOperation& op) {
        static_cast<ResourceRequest&>(op).asset_ = Load(path, type, ahead.get());
    });
    return request;
}

}  // namespace assets
