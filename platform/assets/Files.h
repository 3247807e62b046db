#pragma once
// File helpers of the asset layer (internal).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace assets::detail {

// A relative path that stays inside its folder: not empty, not absolute, no "..".
bool IsSafeRelative(std::string_view path);
// The part after the last '/', or the whole text.
std::string LastSegment(std::string_view path);
std::optional<std::string> ReadFile(const std::string& path);
// The regular files below a folder (every depth), sorted by path.
std::vector<std::string> FilesBelow(const std::string& folder);
// The regular files of one folder whose name without extension is stem, sorted by name.
std::vector<std::string> FilesWithStem(const std::string& folder, std::string_view stem);
// The file read and described for the importers; nullopt when it cannot be read.
std::optional<AssetFile> ReadAssetFile(const std::string& path);

// A file read ahead on a worker, with its size and change time from just before the read: a later
// stamp that differs means it changed since.
struct StampedFile {
    AssetFile file;
    std::int64_t size = 0;
    std::int64_t changed = 0;
};
// Size and change time (nanoseconds); false when there is no such file or folder.
bool Stamp(const std::string& path, std::int64_t& size, std::int64_t& changed);
// The same for a folder, in one look-up; false when there is no such folder.
bool FolderStamp(const std::string& path, std::int64_t& size, std::int64_t& changed);
std::optional<StampedFile> ReadStamped(const std::string& path);
// Whether the file is as it was when read.
bool Unchanged(const StampedFile& file);

// What workers read ahead for loads to come, by path; each entry is taken once, by any thread.
template <class T>
class TakeOnce {
public:
    void Put(const std::string& path, std::shared_ptr<T> ahead) {
        std::lock_guard lock(mutex_);
        byPath_[path] = std::move(ahead);
    }
    std::shared_ptr<T> Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        if (byPath_.empty()) return nullptr;
        auto it = byPath_.find(path);
        if (it == byPath_.end()) return nullptr;
        std::shared_ptr<T> ahead = std::move(it->second);
        byPath_.erase(it);
        return ahead;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<T>> byPath_;
};

}  // namespace assets::detail
