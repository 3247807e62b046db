#pragma once
#include "framework/pool/BaseObjectPoolManager.h"

namespace fw {

// The game's pool module, priority 1.
class ObjectPoolManager : public BaseObjectPoolManager {
public:
    std::string Name() const override { return "ObjectPoolManager"; }
};

}  // namespace fw
