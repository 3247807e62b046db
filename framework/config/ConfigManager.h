#pragma once
#include "framework/config/BaseLocalConfigManager.h"

namespace fw {

// The game's configuration-table module, priority 7, with the game's seven tables.
class ConfigManager : public BaseLocalConfigManager {
public:
    std::string Name() const override { return "ConfigManager"; }
    int Priority() const override { return 7; }

    // The game's tables.
    static std::vector<ConfigType> Tables();
    // Starts reading the tables' files on a worker, for the loads that Initialize starts.
    static void PrepareAhead();

protected:
    std::vector<ConfigType> ConfigTypes() const override;
};

}  // namespace fw
