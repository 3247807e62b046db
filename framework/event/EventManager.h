#pragma once
#include "framework/event/BaseEventManager.h"

namespace fw {

// The game's event module, priority 5.
class EventManager : public BaseEventManager {
public:
    std::string Name() const override { return "EventManager"; }
};

}  // namespace fw
