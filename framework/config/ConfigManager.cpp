/*
 * Keeps the game's list of local tables in one place, which both the inherited loading and
 * PrepareAhead draw on.
 */
#include "framework/config/ConfigManager.h"

#include "framework/config/ConfigRecords.h"
#include "framework/config/ConfigType.h"
#include "platform/assets/Resources.h"

namespace fw {

std::vector<ConfigType> ConfigManager::ConfigTypes() const { return Tables(); }

void ConfigManager::PrepareAhead() {
    std::vector<std::string> paths;
    for (const ConfigType& type : Tables()) paths.push_back(TablePath(type.name));
    assets::Resources::PrepareAhead(paths);
}

// A record type left out here is not loaded, so a lookup by its name answers nullptr.
std::vector<ConfigType> ConfigManager::Tables() {
    return {
        ConfigType::Of<CashSign>(),    ConfigType::Of<MapDataHigh>(), ConfigType::Of<MapDataNormal>(),
        ConfigType::Of<LevelConfig>(), ConfigType::Of<TaskConfig>(),  ConfigType::Of<CashAchievementTask>(),
        ConfigType::Of<CashTask>(),
    };
}

}  // namespace fw
