#pragma once
// A fresh asset root per test (Resources/ and StreamingAssets/ below it), removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Paths.h"

namespace testing_assets {

class AssetFolder {
public:
    AssetFolder() {
        char pattern[] = "/tmp/pt-assets-XXXXXX";
        if (mkdtemp(pattern)) root_ = pattern;
        assets::Paths::SetRoot(root_);
    }
    ~AssetFolder() {
        assets::Paths::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& Root() const { return root_; }

    // A file below the root, folders made as needed.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Resource(const std::string& relative, const std::string& text) const {
        Write("Resources/" + relative, text);
    }
    // A file of a bundle under the folder the asset module reads bundles from.
    void BundleFile(const std::string& bundle, const std::string& file, const std::string& text) const {
        Write("StreamingAssets/Android/Assets/" + bundle + "/" + file, text);
    }
    void Manifest(const std::string& json) const { BundleFile("Assets", "manifest.json", json); }
    void Remove(const std::string& relative) const {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(root_) / relative, ec);
    }
    // Copies a folder of the shipped assets (e.g. "Resources/Config") into this root.
    void CopyShipped(const std::string& relative) const {
        const char* shipped = std::getenv("PT_ASSETS");
        std::string from = std::string(shipped && *shipped ? shipped : PT_ASSETS_DIR) + "/" + relative;
        std::filesystem::path to = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(to);
        std::filesystem::copy(
            from, to,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string root_;
};

}  // namespace testing_assets
