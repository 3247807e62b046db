#pragma once
// The manifest of all bundles: each bundle's direct dependencies. Its file is "manifest.json" in the
// manifest bundle:
//     {"bundles": {"rig/game": ["rig/common"], "rig/common": []}}
// Bundle names are kept in lower case and looked up without regard to letter case.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace assets {

class AssetBundleManifest : public Asset {
public:
    static std::shared_ptr<AssetBundleManifest> Import(const AssetFile& file);
    // nullptr (with the reason in error) when the text is not a manifest.
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view text, std::string* error = nullptr);
    static std::shared_ptr<AssetBundleManifest> Create(
        std::map<std::string, std::vector<std::string>> bundles);

    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Every dependency at any depth, each once and after its own dependencies; the bundle itself is
    // never among them, even when a cycle leads back to it.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
    std::map<std::string, std::vector<std::string>> bundles_;
};

}  // namespace assets
