#pragma once
// The built-in resources: files under <root>/Resources, addressed by their path without extension
// ("Config/LevelConfig", "Audio/AudioPlayer"). A path may match several files of different kinds; a
// load takes the first (by file name) that is an asset of the type asked for.
//
// An asset stays the same object for as long as somebody holds it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/LoadOperation.h"

namespace assets {

struct ReadAhead;

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, TypeOf<T>()));
    }
    // nullptr for a missing resource or one of another kind. Logs nothing: callers word their own lines.
    static std::shared_ptr<Asset> Load(const std::string& path, const AssetType& type);

    // Finished at the start of the next frame (see LoadOperation.h).
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsync(path, TypeOf<T>());
    }
    // The files are read on a worker meanwhile (or were, when prepared ahead); the next frame imports
    // them.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, const AssetType& type);

    // Starts reading the files of these resources on a worker, for a synchronous load to come: that
    // load then imports what was read instead of searching the folder and reading on its own thread.
    // A load that comes first, or finds a file changed since, reads for itself.
    static void PrepareAhead(const std::vector<std::string>& paths);
    // The same for one resource, and then, on that worker, hands the files it read to then (before a
    // load can take them): for work on their contents that can be done ahead as well.
    static void PrepareAhead(const std::string& path,
                             std::function<void(const std::vector<AssetFile>&)> then);
    // The files of a prepared resource, read and unchanged since, taken once; none when it was not
    // prepared, is not read yet or has changed (the caller then reads for itself).
    static std::optional<std::vector<AssetFile>> TakePrepared(const std::string& path);

private:
    static void PrepareAhead(const std::vector<std::string>& paths,
                             std::function<void(const std::vector<AssetFile>&)> then);
    static std::shared_ptr<Asset> Load(const std::string& path, const AssetType& type, ReadAhead* ahead);
};

}  // namespace assets
