/*
 * Builds a table of bundle dependencies from JSON and answers queries on it. Import hands the
 * file's bytes to Parse, which checks their shape and passes the map to Create. Names are lowered
 * there and again in each look-up, so letter case never matters.
 */
#include "platform/assets/AssetBundleManifest.h"

#include <functional>
#include <set>

#include "lang/Json.h"

namespace assets {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Import(const AssetFile& file) {
    if (ToLower(file.fileName) != "manifest.json") return nullptr;
    return Parse(file.bytes);
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* error) {
    std::optional<lang::json::Json> tree = lang::json::Parse(text, error);
    if (!tree) return nullptr;
    if (!tree->is_object() || !tree->contains("bundles")) {
        if (error) *error = "a manifest is an object with \"bundles\"";
        return nullptr;
    }
    auto bundles =
        lang::json::FromJson<std::map<std::string, std::vector<std::string>>>(tree->at("bundles"), error);
    if (!bundles) return nullptr;
    return Create(std::move(*bundles));
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Create(
    std::map<std::string, std::vector<std::string>> bundles) {
    auto manifest = std::make_shared<AssetBundleManifest>();
    manifest->SetName("AssetBundleManifest");
    for (auto& [name, dependencies] : bundles) {
        // The look-up creates the entry, so a bundle without dependencies is still listed. Names
        // differing only in case share one entry, and their dependencies are joined.
        std::vector<std::string>& list = manifest->bundles_[ToLower(name)];
        for (const std::string& dependency : dependencies) list.push_back(ToLower(dependency));
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, dependencies] : bundles_) names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    auto it = bundles_.find(ToLower(bundle));
    return it == bundles_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    const std::string root = ToLower(bundle);
    std::vector<std::string> order;
    // Seeding the set with the root keeps it out of the result when a cycle leads back to it.
    std::set<std::string> seen{root};
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        for (const std::string& dependency : GetDirectDependencies(name)) {
            // Marked before descending, so a cycle ends here instead of recursing forever.
            if (!seen.insert(dependency).second) continue;
            visit(dependency);
            // Added after its own dependencies: if a needs b and c, and b needs c, the visit to b
            // adds c and then b, and the later c is skipped, giving c, b.
            order.push_back(dependency);
        }
    };
    visit(root);
    return order;
}

}  // namespace assets
