/*
 * Gives the ad rules their way to the event bus, the configuration and the bridge, and looks up
 * slots without running past a list.
 */
#include "sdk/rule/RuleSupport.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "lang/Json.h"
#include "sdk/facade/PL.h"

namespace game::rules {

fw::IEventManager* Bus(std::string_view tag) {
    fw::IEventManager* bus = fw::App::Module<fw::IEventManager>();
    if (!bus) fw::LogUtil::LogError(std::string(tag) + "->没有事件模块");
    return bus;
}

// Null when the configuration in use is not a PLConfig, so callers check it.
PLConfig* Config() { return dynamic_cast<PLConfig*>(PL::PLConfig()); }

IPlatformBridge* Bridge() { return PL::PlatformBridge(); }

const ConfigAdBean* SlotAt(const std::optional<ConfigAdList>& list, std::size_t index) {
    if (!list || index >= list->size() || !(*list)[index]) return nullptr;
    return &*(*list)[index];
}

std::string ListText(const std::optional<ConfigAdList>& list) {
    return list ? lang::json::Write(*list) : std::string();
}

std::size_t PositionIndex(int idPosition, std::size_t size) {
    const std::size_t index = idPosition < 0 ? 0 : static_cast<std::size_t>(idPosition);
    // In a list of 5, position 4 stays 4, while 5 and -1 give 0; an empty list also gives 0, which
    // SlotAt then rejects.
    return index < size ? index : 0;
}

}  // namespace game::rules
