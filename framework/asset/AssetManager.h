#pragma once
#include "framework/asset/BaseAssetManager.h"

namespace fw {

// The game's asset module, priority 2.
class AssetManager : public BaseAssetManager {
public:
    std::string Name() const override { return "AssetManager"; }
    int Priority() const override { return 2; }
};

}  // namespace fw
