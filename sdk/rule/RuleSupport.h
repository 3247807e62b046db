#pragma once
// What every ad rule reaches: the event bus for the configuration's arrival, the configuration's slot
// lists and the bridge in use.
#include <string>
#include <string_view>

#include "framework/event/IEventManager.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/config/PLConfig.h"

namespace game::rules {

// The event bus; null (logged with the rule's tag) when there is none.
fw::IEventManager* Bus(std::string_view tag);
// The configuration with its slot readers.
PLConfig* Config();
IPlatformBridge* Bridge();
// The slot at index, or null when the list, the index or the entry is missing.
const ConfigAdBean* SlotAt(const std::optional<ConfigAdList>& list, std::size_t index);
// The list as a text for the log; empty when there is none.
std::string ListText(const std::optional<ConfigAdList>& list);

}  // namespace game::rules
