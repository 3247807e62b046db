#pragma once
// Text resources among the built-in resources, by path without extension ("Setting/GameSetting").
// Until the asset module installs its loader, files are read straight from the resources folder:
// $PT_ASSETS/Resources, else the build's assets folder, trying the text extensions in turn.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace fw {

class BuiltinText {
public:
    using Loader = std::function<std::optional<std::string>(const std::string& resPath)>;
    // Among a resource's files (as the resources read them), the one its text is in; none for none.
    static std::optional<std::size_t> TextAmong(const std::vector<assets::AssetFile>& files,
                                                const std::string& resPath);

    // The resource's text; nullopt (logged as a missing resource) when there is none.
    static std::optional<std::string> Load(const std::string& resPath);
    // nullptr restores the direct reader.
    static void SetLoader(Loader loader);

    static std::string ResourcesRoot();
    // The direct reader, without logging.
    static std::optional<std::string> ReadFromFolder(const std::string& resPath);
};

}  // namespace fw
