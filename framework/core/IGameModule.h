#pragma once
#include <string>

namespace fw {

// A service module: sorted by Priority, initialized and updated in that order, terminated in reverse.
class IGameModule {
public:
    virtual ~IGameModule() = default;
    virtual std::string Name() const = 0;
    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Terminate() = 0;
};

// Registers modules before the App initializes.
class IBootstrap {
public:
    virtual ~IBootstrap() = default;
    virtual void Bootstrap() = 0;
};

}  // namespace fw
