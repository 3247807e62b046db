#pragma once
// The int-keyed event bus. Sender and argument are untyped; receivers std::any_cast and ignore a
// wrong type. A text argument given as a literal arrives as std::string.
#include <any>

#include "lang/Delegate.h"

namespace fw {

using EventDelegate = lang::Delegate<void()>;
using EventDelegate1 = lang::Delegate<void(const std::any& args)>;
using EventDelegate2 = lang::Delegate<void(const std::any& sender, const std::any& args)>;

class IEventManager {
public:
    virtual ~IEventManager() = default;

    virtual void Once(int key, EventDelegate2 action) = 0;
    virtual void Once(int key, EventDelegate1 action) = 0;
    virtual void Once(int key, EventDelegate action) = 0;
    virtual void Subscribe(int key, EventDelegate2 action) = 0;
    virtual void Subscribe(int key, EventDelegate1 action) = 0;
    virtual void Subscribe(int key, EventDelegate action) = 0;
    virtual void Unsubscribe(int key, EventDelegate2 action) = 0;
    virtual void Unsubscribe(int key, EventDelegate1 action) = 0;
    virtual void Unsubscribe(int key, EventDelegate action) = 0;
    // Queued: delivered in the event module's next drain.
    virtual void Dispatch(int key) = 0;
    virtual void Dispatch(int key, std::any args) = 0;
    virtual void Dispatch(int key, std::any sender, std::any args) = 0;
    // Delivered at once.
    virtual void DispatchNow(int key) = 0;
    virtual void DispatchNow(int key, std::any args) = 0;
    virtual void DispatchNow(int key, std::any sender, std::any args) = 0;
    virtual void Clear() = 0;
};

}  // namespace fw
