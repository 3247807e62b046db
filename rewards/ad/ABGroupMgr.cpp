/*
 * Resolves an integer switch for the user's group from the remote configuration, read afresh on
 * each call. A missing level yields 0, so callers cannot tell an absent switch from one set to 0.
 */
#include "rewards/ad/ABGroupMgr.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "framework/core/LogUtil.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"

namespace game {

int ABGroupMgr::getGroup() const {
    auto global = PL::GlobalData();
    return global ? global->vksGroup : 0;
}

template <>
int ABGroupMgr::getConfigByKey<int>(const std::string& key) {
    auto config = PL::PLConfig()->ConfigJObject();
    if (!config || !config->is_object()) return 0;
    auto abtest = config->find("abtest");
    if (abtest == config->end() || !abtest->is_object()) return 0;
    auto entry = abtest->find(key);
    if (entry == abtest->end() || !entry->is_object()) return 0;

    // Group 3 tries "3", then "default". A group entry that is present but not an integer yields 0
    // without trying "default".
    auto value = entry->find(std::to_string(getGroup()));
    if (value == entry->end()) value = entry->find("default");
    if (value == entry->end()) {
        fw::LogUtil::LogError("ABGroupMgr::getConfigByKey->没有对应配置");
        return 0;
    }
    std::optional<int> number = RemoteConfigValue::ToInt(*value);
    if (!number) {
        fw::LogUtil::LogError("ABGroupMgr::getConfigByKey->" + key + "的配置不是整数: " + value->dump());
        return 0;
    }
    return *number;
}

}  // namespace game
