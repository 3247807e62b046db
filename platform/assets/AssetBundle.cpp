/*
 * Serves the files of a folder as assets, importing each on request and keeping the result per
 * file and type. PrepareAhead can have a worker read folders beforehand; a later LoadFromFile on
 * the main thread takes that entry and uses it only if the worker has finished and the folder's
 * stamp still matches, and otherwise lists the folder itself. LoadFile then imports the bytes read
 * ahead, or reads the disk when there are none or the file has changed. Once Unload has run, asset
 * loads give nullptr.
 */
#include "platform/assets/AssetBundle.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/assets/Files.h"
#include "platform/engine/MainThread.h"

namespace assets {

struct AssetBundle::Prepared {
    // Guards the fields below while the worker may still be filling them. After done is set the
    // worker no longer touches them, so the bundle that took them reads without locking.
    std::mutex mutex;
    bool done = false;
    bool found = false;
    std::int64_t size = 0;  // the folder's stamp: adding or removing a file changes it
    std::int64_t changed = 0;
    std::vector<std::string> files;
    std::map<std::string, detail::StampedFile> read;
};

namespace {

detail::TakeOnce<AssetBundle::Prepared>& preparedFolders() {
    // Allocated once and never deleted, so it stays usable while static objects are being
    // destroyed at exit.
    static auto* p = new detail::TakeOnce<AssetBundle::Prepared>();
    return *p;
}

}  // namespace

void AssetBundle::PrepareAhead(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::shared_ptr<Prepared>>> work;
    for (const std::string& path : paths) {
        auto ahead = std::make_shared<Prepared>();
        // Registered before the worker starts: a load that comes too early takes the unfinished
        // entry, sees done still false and lists the folder itself. The worker shares ownership,
        // so it can still fill the abandoned entry.
        preparedFolders().Put(path, ahead);
        work.emplace_back(path, std::move(ahead));
    }
    if (work.empty()) return;
    engine::Worker::Run([work = std::move(work)] {
        for (const auto& [path, ahead] : work) {
            std::int64_t size = 0, changed = 0;
            // The stamp is taken before the listing, so a change to the folder during the listing
            // shows as a different stamp at load time.
            const bool found = detail::FolderStamp(path, size, changed);
            std::vector<std::string> files = found ? detail::FilesBelow(path) : std::vector<std::string>{};
            std::map<std::string, detail::StampedFile> read;
            for (const std::string& file : files)
                if (std::optional<detail::StampedFile> f = detail::ReadStamped(file))
                    read.emplace(file, std::move(*f));
            // Locked only after all the reading, so a load on the main thread waits for a few
            // moves and not for the disk.
            std::lock_guard lock(ahead->mutex);
            ahead->found = found;
            ahead->size = size;
            ahead->changed = changed;
            ahead->files = std::move(files);
            ahead->read = std::move(read);
            ahead->done = true;
        }
    });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    // What was read ahead is for the main thread's loads; a worker's own load reads for itself.
    std::shared_ptr<Prepared> ahead =
        engine::MainThread::IsMainThread() ? preparedFolders().Take(path) : nullptr;
    std::int64_t size = 0, changed = 0;
    // Checked even when an entry was read ahead, so a folder that has since vanished gives
    // nullptr. The entry has been used up by then in either case.
    if (!detail::FolderStamp(path, size, changed)) return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->path_ = path;
    bundle->SetName(detail::LastSegment(path));
    if (ahead) {
        std::lock_guard lock(ahead->mutex);
        if (ahead->done && ahead->found && ahead->size == size && ahead->changed == changed) {
            bundle->files_ = std::move(ahead->files);
            // Only the pointer moves; the bundle now owns the mutex that the lock above still
            // holds, which keeps it alive until the lock is released.
            bundle->prepared_ = std::move(ahead);
            return bundle;
        }
    }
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
    // Compares names only, so true does not promise that the asset loads as a given type. The file
    // list outlasts Unload, so this still answers afterwards.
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
    // A file that the type's importer refuses does not end the search. With "bgm.json" and
    // "bgm.ogg", a request for "bgm" tries the .json first and moves on to the .ogg if that gives
    // nothing.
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
    // The name is copied because the caller's view may end before the load runs. For a bundle that
    // no shared_ptr owns, self is null and the caller must keep the bundle alive.
    LoadOperation::Finish(request, [self, bundle = this, name = std::string(name), type](LoadOperation& op) {
        static_cast<AssetBundleRequest&>(op).asset_ = bundle->LoadAsset(name, type);
    });
    return request;
}

std::shared_ptr<Asset> AssetBundle::LoadFile(const std::string& file, const AssetType& type) {
    if (unloaded_) return nullptr;
    // The type is part of the key, so one file loaded as two types gives two separate assets. The
    // key holds only a view of the type name, whose text must outlive this map.
    auto key = std::make_pair(file, type.name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    std::optional<AssetFile> read;
    if (prepared_) {
        // Only the main thread touches a bundle's own copy: the worker was done before it was taken.
        if (auto it = prepared_->read.find(file); it != prepared_->read.end()) {
            if (detail::Unchanged(it->second)) read = std::move(it->second.file);
            // Erased whether used or stale: the bytes may have been moved out, so a later load of
            // this file as another type reads the disk.
            prepared_->read.erase(it);
        }
    }
    if (!read) read = detail::ReadAssetFile(file);
    if (!read) return nullptr;
    std::shared_ptr<Asset> asset = type.import(*read);
    // A failed import is not remembered, so asking again reads the file again.
    if (asset) loaded_[key] = asset;
    return asset;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    // Destroying only sets a flag, so pointers held elsewhere stay valid and can check
    // IsDestroyed. A second Unload returns early, so Unload(true) after Unload(false) destroys
    // nothing.
    if (unloadAllLoadedObjects)
        for (auto& [key, asset] : loaded_) asset->Destroy();
    loaded_.clear();
}

}  // namespace assets
