#pragma once
#include "framework/config/BaseLocalConfigManager.h"

namespace fw {

// The game's configuration-table module, priority 7, with the game's seven tables.
class ConfigManager : public BaseLocalConfigManager {
public:
    std::string Name() const override { return "ConfigManager"; }
    int Priority() const override { return 7; }

protected:
    std::vector<ConfigType> ConfigTypes() const override;
};

}  // namespace fw
