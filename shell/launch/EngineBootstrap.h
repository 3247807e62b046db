#pragma once
// A bootstrap that sits in the start scene as an engine component, so the launcher can list it.
#include "framework/core/IGameModule.h"
#include "platform/engine/GameObject.h"

namespace game {

class EngineBootstrap : public engine::Component, public fw::IBootstrap {
public:
    void Bootstrap() override = 0;
};

}  // namespace game
