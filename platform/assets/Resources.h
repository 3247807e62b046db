#pragma once
// The built-in resources: files under <root>/Resources, addressed by their path without extension
// ("Config/LevelConfig", "Audio/AudioPlayer"). A path may match several files of different kinds; a
// load takes the first (by file name) that is an asset of the type asked for.
//
// An asset stays the same object for as long as somebody holds it.
#include <memory>
#include <string>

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
    // The files are read on a worker meanwhile; the next frame imports them.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, const AssetType& type);

private:
    static std::shared_ptr<Asset> Load(const std::string& path, const AssetType& type, ReadAhead* ahead);
};

}  // namespace assets
