#include "framework/config/ConfigManager.h"

#include "framework/config/ConfigRecords.h"
#include "framework/config/ConfigType.h"

namespace fw {

std::vector<ConfigType> ConfigManager::ConfigTypes() const {
    return {
        ConfigType::Of<CashSign>(),    ConfigType::Of<MapDataHigh>(), ConfigType::Of<MapDataNormal>(),
        ConfigType::Of<LevelConfig>(), ConfigType::Of<TaskConfig>(),  ConfigType::Of<CashAchievementTask>(),
        ConfigType::Of<CashTask>(),
    };
}

}  // namespace fw
