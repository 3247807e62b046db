#pragma once
// Fixed asset locations.
#include <string>

namespace fw {

class AssetPath {
public:
    // Every bundle is read from here: the streaming-assets folder + "/Android/Assets".
    static std::string AssetBundlePath();
    // The persistent-data folder + "/Android/Assets". Nothing reads from it.
    static std::string RemoteAssetBundlePath();

    static constexpr const char* AssetBundleEditorPath = "Assets/AssetBundle/";
    static constexpr const char* AudioClipRelativePath = "Audio/Clip";
    static constexpr const char* UIRelativePath = "UI/";
};

}  // namespace fw
