#pragma once
// What every ad rule reaches: the event bus for the configuration's arrival, the configuration's slot
// lists and the bridge in use.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/LogUtil.h"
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
// The index of a slot position in a list of size slots: a negative one, and one past the end, mean
// the first slot.
std::size_t PositionIndex(int idPosition, std::size_t size);

// Shows the slot of code through the bridge: a copy of the caller's request (or a fresh one) with the
// code, which logs the slot if it fails.
template <class Info>
void ShowSlot(std::string_view tag, const std::shared_ptr<Info>& info, std::string code,
              void (IPlatformBridge::*show)(std::shared_ptr<Info>)) {
    std::shared_ptr<Info> request = info ? info->Clone() : std::make_shared<Info>();
    const std::string tagText(tag);
    request->Code = code;
    request->Error = [tagText, code] { fw::LogUtil::Log(tagText + "::showNext::error->" + code); };
    fw::LogUtil::Log(tagText + "::_showNext->" + code);
    (Bridge()->*show)(request);
}

}  // namespace game::rules
