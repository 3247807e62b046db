#pragma once
// Where the game's asset folders are: <root>/Resources (built-in resources) and
// <root>/StreamingAssets (asset bundles).
//
// The root is, in this order: the folder the app (or a test) gives to SetRoot; the environment variable
// PT_ASSETS; the build's folder (the compile definition PT_ASSETS_DIR); "assets" below the working
// folder.
#include <string>

namespace assets {

class Paths {
public:
    static std::string Root();
    // An empty text forgets an earlier SetRoot. Loaded resources are not kept across a change.
    static void SetRoot(std::string root);

    static std::string ResourcesPath() { return Root() + "/Resources"; }
    static std::string StreamingAssetsPath() { return Root() + "/StreamingAssets"; }

    // Bumped by every change of the root, so caches can tell they are stale.
    static int Generation();
};

}  // namespace assets
