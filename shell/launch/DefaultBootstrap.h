#pragma once
// The game's one bootstrap: registers the eleven application modules.
#include <memory>
#include <vector>

#include "shell/launch/EngineBootstrap.h"

namespace game {

class DefaultBootstrap : public EngineBootstrap {
public:
    void Bootstrap() override;

protected:
    void InitializeModule();
    // A new set of module instances on every call, in creation order; App sorts them by priority.
    virtual std::vector<std::unique_ptr<fw::IGameModule>> GetModules();
};

}  // namespace game
